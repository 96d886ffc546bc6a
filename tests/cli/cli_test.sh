#!/usr/bin/env bash
# The command line as outside checks use it: exit codes, the trace format, input scripts.
. "$(dirname "$0")/cli_lib.sh" "$@"
expect() {  # expect CODE DESCRIPTION -- command...
  local want=$1 what=$2; shift 3
  "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$tmp/err"; failures=$((failures + 1))
  fi
}
contains() {  # contains FILE TEXT DESCRIPTION
  if ! grep -qF -- "$2" "$1"; then echo "FAIL: $3: no '$2' in $1:"; head -20 "$1"; failures=$((failures + 1)); fi
}

expect 0 "help" -- "$app" --help
contains "$tmp/out" "--headless" "help lists the options"
expect 0 "version" -- "$app" --version
contains "$tmp/out" "qalamora " "version"
expect 2 "unknown option" -- "$app" --no-such-option
contains "$tmp/err" "unknown option" "unknown option message"
[ "$(wc -l <"$tmp/err")" = 1 ] || { echo "FAIL: the bad-option message is not one line"; failures=$((failures + 1)); }
expect 2 "bad size" -- "$app" --headless --size 12x
expect 2 "bad frames" -- "$app" --headless --frames -3
expect 2 "missing value" -- "$app" --headless --seconds
for day in 2026-02-30 2026-3-02 yesterday ""; do
  expect 2 "--today $day" -- "$app" --headless --today "$day" --frames 1
  contains "$tmp/err" "--today wants a date YYYY-MM-DD" "--today $day: its message"
done
# Practice on a given day: its first round meets the alphabet's first letters, each question
# traced with its letter and its four choices.
expect 0 "practice on a given day" -- "$app" --headless --scene latihan --today 2026-03-02 --seed 5 --trace --seconds 0.5
grep -qE $'^0\.000\tpractice\tasked\t(1_alif|2_ba|3_ta|4_tsa|5_ja|6_kha|7_kho|8_dal|9_dzal|10_ro)\t[0-9a-z_]+,[0-9a-z_]+,[0-9a-z_]+,[0-9a-z_]+$' "$tmp/out" ||
  { echo "FAIL: practice: no first question traced"; head -5 "$tmp/out"; failures=$((failures + 1)); }
# Practice keeps its schedule in the record beside --prefs: the letter asked first, on the day
# --today gives, is met and due the next day.
mkdir -p "$tmp/practice"
printf 'wait 0.5\ntap a\nwait 1.4\ntap b\nwait 1.4\ntap c\nwait 1.4\ntap d\nwait 3\n' >"$tmp/practice.txt"
expect 0 "practice with a record" -- "$app" --headless --scene latihan --today 2026-03-02 --seed 5 \
  --prefs "$tmp/practice/prefs.json" --trace --script "$tmp/practice.txt"
first=$(grep -P '\tpractice\tasked\t' "$tmp/out" | head -1 | cut -f4)
/usr/bin/python3 - "$tmp/practice/record.json" "$first" <<'PY' || { echo "FAIL: practice: the record beside --prefs"; failures=$((failures + 1)); }
import json, sys
record = json.load(open(sys.argv[1]))
letter = record["children"][0]["practice"]["letters"][sys.argv[2]]
assert record["version"] == 2, record["version"]
assert letter["lastAsked"] == "2026-03-02" and letter["due"] == "2026-03-03" and letter["box"] == 1, letter
PY
expect 1 "a first screen that does not exist" -- "$app" --headless --scene "no such screen" --frames 1

# The splash opens the main menu after its delay, in simulated time.
expect 0 "splash to main menu" -- "$app" --headless --trace --seconds 3.5
contains "$tmp/out" $'0.000\tscene\tsplash' "trace: first scene"
contains "$tmp/out" $'scene\tmain menu' "trace: main menu after the splash"

# A script: open the quiz menu and the letter quiz by tapping, then come back.
cat >"$tmp/play.txt" <<'SCRIPT'
# from the main menu
wait 0.2
tap button_kuis
wait 0.5
tap button_kuis_huruf
wait 1
key back
wait 0.5
SCRIPT
expect 0 "scripted taps" -- "$app" --headless --scene "main menu" --trace --seed 4 --script "$tmp/play.txt"
contains "$tmp/out" $'scene\tmenu kuis' "tap opens the quiz menu"
contains "$tmp/out" $'scene\tkuis huruf' "tap opens the letter quiz"
contains "$tmp/out" $'log\tSoal ke: 1' "the quiz poses its first question"
contains "$tmp/out" $'text\tstringSoal\t' "the question text is traced"
contains "$tmp/out" $'clip\taudio/ui/click.ogg\tbutton_kuis' "the tile clicks"
grep -qE $'^[0-9]+\\.[0-9]{3}\tscene\tmenu kuis$' "$tmp/out" || { echo "FAIL: trace line format"; failures=$((failures + 1)); }
[ "$(grep -c $'\tscene\tmenu kuis' "$tmp/out")" = 2 ] || { echo "FAIL: back key did not return to the quiz menu"; failures=$((failures + 1)); }

# Same seed, same run.
"$app" --headless --scene "kuis huruf" --trace --seed 9 --seconds 1 >"$tmp/a" 2>/dev/null
"$app" --headless --scene "kuis huruf" --trace --seed 9 --seconds 1 >"$tmp/b" 2>/dev/null
cmp -s "$tmp/a" "$tmp/b" || { echo "FAIL: --seed does not repeat the run"; failures=$((failures + 1)); }

printf 'wait 0.1\ntap nothing_here\n' >"$tmp/bad.txt"
expect 3 "tap on an object that is not shown" -- "$app" --headless --scene "main menu" --script "$tmp/bad.txt"
contains "$tmp/err" "line 2" "the script error names its line"
printf 'wiggle 3\n' >"$tmp/bad2.txt"
expect 3 "unknown script command" -- "$app" --headless --script "$tmp/bad2.txt"

# The parents' gate: a script answers it as a parent would, with the same answer under the same
# seed; where no gate asks, `gate pass` is a script error. The corner's record is written beside
# the preferences file, and shows what the script played.
printf 'wait 0.3\ntap button_parents\ngate pass\nwait 0.5\n' >"$tmp/gate.txt"
expect 0 "gate pass" -- "$app" --headless --scene "main menu" --locale in --trace --seed 4 --script "$tmp/gate.txt"
contains "$tmp/out" $'gate\tasked\torang tua' "the gate asks before the corner"
contains "$tmp/out" $'gate\tpassed\torang tua' "the script passes it"
contains "$tmp/out" $'scene\torang tua' "the corner opens"
cp "$tmp/out" "$tmp/gate-a"
"$app" --headless --scene "main menu" --locale in --trace --seed 4 --script "$tmp/gate.txt" >"$tmp/gate-b" 2>/dev/null
cmp -s "$tmp/gate-a" "$tmp/gate-b" || { echo "FAIL: the gate's question does not repeat under --seed"; failures=$((failures + 1)); }
printf 'wait 0.3\ngate pass\n' >"$tmp/nogate.txt"
expect 3 "gate pass where no gate asks" -- "$app" --headless --scene "main menu" --script "$tmp/nogate.txt"
contains "$tmp/err" "no parents' gate asked" "the gate error says why"
mkdir "$tmp/rec"
printf 'wait 0.5\ntap 2_ba\nwait 2\n' >"$tmp/heard.txt"
expect 0 "a letter heard" -- "$app" --headless --scene huruf --prefs "$tmp/rec/prefs.json" --script "$tmp/heard.txt"
contains "$tmp/rec/record.json" '"2_ba"' "the record beside the preferences holds the letter heard"

# --trace-places: where each object that takes taps is, once a screen shows it, as it moves and
# when it goes (the settings panel coming down, the parents' gate's keys while it asks).
printf 'wait 0.3\ntap button_setting\nwait 1.5\ntap close\nwait 1.5\ntap button_parents\nwait 1\ntap gate_close\nwait 0.3\n' >"$tmp/places.txt"
expect 0 "places traced" -- "$app" --headless --scene "main menu" --locale in --trace --trace-places --script "$tmp/places.txt"
contains "$tmp/out" $'0.000\tat\tbutton_parents\t56 56' "a tile is placed on the first frame"
last_at() { awk -F'\t' -v n="$1" '$2 == "at" && $3 == n { a = $4 } END { print a }' "$tmp/out"; }
grep -qP '\tat\tclose\t996 1\d\d$' "$tmp/out" || { echo "FAIL: the panel's close button was never placed on the window"; failures=$((failures + 1)); }
[ "$(last_at close)" = "996 -708" ] || { echo "FAIL: the panel's close button went back to '$(last_at close)'"; failures=$((failures + 1)); }
[ "$(grep -c $'\tat\tclose\t' "$tmp/out")" -gt 20 ] || { echo "FAIL: the sliding close button was not placed as it moved"; failures=$((failures + 1)); }
grep -qP '\tat\tgate_7\t\d+ \d+$' "$tmp/out" && grep -qP '\tat\tgate_7\t$' "$tmp/out" ||
  { echo "FAIL: the gate's keys were not placed while it asked, then gone"; failures=$((failures + 1)); }
"$app" --headless --scene "main menu" --trace --seconds 0.5 >"$tmp/plain" 2>/dev/null
! grep -qP '\tat\t' "$tmp/plain" || { echo "FAIL: places traced without --trace-places"; failures=$((failures + 1)); }

# Exit quits, and says so.
printf 'wait 0.2\ntap button_exit\nwait 0.2\n' >"$tmp/exit.txt"
expect 0 "exit button" -- "$app" --headless --scene "main menu" --trace --script "$tmp/exit.txt"
contains "$tmp/out" $'\tquit\t' "quit is traced"

# A headless screenshot needs no display.
expect 0 "headless screenshot" -- "$app" --headless --scene "main menu" --screenshot "$tmp/menu.png" --seconds 0.2
[ -s "$tmp/menu.png" ] || { echo "FAIL: no screenshot written"; failures=$((failures + 1)); }

# The language preference file survives a restart.
printf 'wait 0.2\ntap lang_eng\nwait 0.5\n' >"$tmp/lang.txt"
expect 0 "choose English" -- "$app" --headless --scene "main menu" --prefs "$tmp/prefs.json" --locale in --trace --script "$tmp/lang.txt"
contains "$tmp/out" $'pref\tlanguage=English' "the choice is written"
contains "$tmp/prefs.json" '"English"' "the file holds the choice"
# After a restart on an Indonesian system the stored choice still decides.
expect 0 "restart in English" -- "$app" --headless --scene Scoreboard --prefs "$tmp/prefs.json" --locale in --trace --seconds 0.2
contains "$tmp/out" $'text\ttxtScoreBenar\tCorrect Answer: 0' "the stored English survives a restart"
# A garbled file is no choice: the system's language holds, and the file is left as it was.
printf '{"language": "Engl' >"$tmp/bad.json"
expect 0 "garbled preferences" -- "$app" --headless --scene Scoreboard --prefs "$tmp/bad.json" --locale in --trace --seconds 0.2
contains "$tmp/out" $'text\ttxtScoreBenar\tJawaban Benar: 0' "a garbled file counts as no choice"
[ "$(cat "$tmp/bad.json")" = '{"language": "Engl' ] || { echo "FAIL: the garbled file was rewritten"; failures=$((failures + 1)); }

# --scene starts a screen as the menus reach it: the same first frame and the same language.
first_label() { grep -m1 $'\ttext\ttextWrongScore\t' "$1" | cut -f4; }
printf 'wait 0.3\ntap board_8\nwait 0.5\n' >"$tmp/memory.txt"
expect 0 "memory game from its menu" -- "$app" --headless --scene "menu memori" --trace --script "$tmp/memory.txt"
cp "$tmp/out" "$tmp/road"
expect 0 "memory game started on" -- "$app" --headless --scene "puzzle memory" --trace --seconds 0.2
[ "$(first_label "$tmp/out")" = 30 ] && [ "$(first_label "$tmp/road")" = 30 ] ||
  { echo "FAIL: first time label: $(first_label "$tmp/out") started on, $(first_label "$tmp/road") from the menu"; failures=$((failures + 1)); }
# Four taps answer the first question right once, whichever answer it is.
answers='wait 0.5\ntap a\nwait 2.5\ntap b\nwait 2.5\ntap c\nwait 2.5\ntap d\nwait 2.5\n'
printf "wait 0.5\ntap button_kuis\nwait 0.6\ntap button_kuis_huruf\n$answers" >"$tmp/road.txt"
printf "$answers" >"$tmp/quiz.txt"
expect 0 "quiz from the menus" -- "$app" --headless --locale en --scene "main menu" --trace --seed 9 --script "$tmp/road.txt"
grep -o 'praise_[a-z]*' "$tmp/out" >"$tmp/road"
expect 0 "quiz started on" -- "$app" --headless --locale en --scene "kuis huruf" --trace --seed 9 --script "$tmp/quiz.txt"
grep -o 'praise_[a-z]*' "$tmp/out" >"$tmp/direct"
[ "$(cat "$tmp/road")" = praise_en ] && cmp -s "$tmp/road" "$tmp/direct" ||
  { echo "FAIL: praise: $(cat "$tmp/direct") started on, $(cat "$tmp/road") from the menus"; failures=$((failures + 1)); }

# With no display the window says so in one line and ends; a headless run needs none.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$@"; }
expect 1 "a window with no display" -- nodisplay "$app" --seconds 5
contains "$tmp/err" "no display to open a window on; use --headless" "the no-display message"
[ "$(wc -l <"$tmp/err")" = 1 ] || { echo "FAIL: the no-display message is not one line:"; cat "$tmp/err"; failures=$((failures + 1)); }
expect 0 "headless with no display" -- nodisplay "$app" --headless --seconds 0.2 --screenshot "$tmp/nodisplay.png"

# Damaged scene files: the content check reports each one, the app never aborts or hangs on them.
shipped=$(cd "$(dirname "$0")/../../assets" && pwd)
mkdir -p "$tmp/assets/scenes"
for entry in "$shipped"/*; do [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$tmp/assets/"; done
cp "$shipped"/scenes/*.json "$tmp/assets/scenes/"
sed -i 's/"layer": [0-9-]*/"layer": 1e400/' "$tmp/assets/scenes/huruf.json"
printf '{"objects": [{"name": "m", "keepAlive": true, "scripts": [{"class": "LanguageSetting"}]}]}' >"$tmp/assets/scenes/kept.json"
expect 1 "check-content on a number too large and a kept-alive script" -- "$app" --check-content --assets "$tmp/assets"
contains "$tmp/out" "scenes/huruf.json: " "the content check names the damaged file"
contains "$tmp/out" "number overflow" "the content check reports the number"
contains "$tmp/out" "scenes/kept.json: object 'm': keepAlive objects move to the next screen" "the content check refuses kept-alive scripts"
expect 1 "opening a damaged first screen" -- "$app" --headless --assets "$tmp/assets" --scene huruf --frames 1
rm "$tmp/assets/scenes/huruf.json" "$tmp/assets/scenes/kept.json"
mkfifo "$tmp/assets/scenes/piped.json"
expect 1 "a FIFO in place of a scene file" -- timeout 20 "$app" --headless --assets "$tmp/assets" --scene piped --frames 1
contains "$tmp/err" "piped" "the FIFO scene is reported"

# A picture that fails only in its body (its header reads) is left out when the screen is drawn,
# and that is a line of the trace, not only of standard error.
mkdir -p "$tmp/pictures/sprites/ui"
for entry in "$shipped"/*; do [ "$(basename "$entry")" = sprites ] || ln -s "$entry" "$tmp/pictures/"; done
for entry in "$shipped"/sprites/*; do [ "$(basename "$entry")" = ui ] || ln -s "$entry" "$tmp/pictures/sprites/"; done
for entry in "$shipped"/sprites/ui/*; do ln -s "$entry" "$tmp/pictures/sprites/ui/"; done
rm "$tmp/pictures/sprites/ui/button_setting.png" "$tmp/pictures/sprites/ui/button_setting@2x.png"
python3 - "$shipped/sprites/ui/button_setting.png" "$tmp/pictures/sprites/ui/button_setting.png" <<'PY'
import sys
b = bytearray(open(sys.argv[1], "rb").read())
for i in range(64): b[len(b) // 2 + i] ^= 0xFF
open(sys.argv[2], "wb").write(b)
PY
expect 0 "a picture damaged in its body" -- "$app" --headless --assets "$tmp/pictures" --scene "main menu" --trace --frames 3 --screenshot "$tmp/damaged.png"
contains "$tmp/out" $'\tlog\tcannot load image sprites/ui/button_setting.png' "the picture's failure is in the trace"

# Small command-line faults.
mkdir "$tmp/folder"
expect 2 "a script that is a folder" -- "$app" --headless --script "$tmp/folder"
contains "$tmp/err" "folder" "the folder script is named"
printf 'frames 2.5\n' >"$tmp/frac.txt"
expect 3 "a fractional frame count" -- "$app" --headless --script "$tmp/frac.txt"
contains "$tmp/err" "line 1" "the fractional frame count names its line"
# With no room to write a byte, the preference write fails and is reported; nothing is left behind.
mkdir "$tmp/full"
( ulimit -f 0; "$app" --headless --scene "main menu" --prefs "$tmp/full/prefs.json" --locale in --script "$tmp/lang.txt" 2>/dev/null >/dev/null )
status=$?
[ "$status" = 0 ] || { echo "FAIL: a preference write past the file size limit: exit $status"; failures=$((failures + 1)); }
[ -z "$(ls -A "$tmp/full")" ] || { echo "FAIL: a failed preference write left files:"; ls -la "$tmp/full"; failures=$((failures + 1)); }

# What a frame may cost: a camera close enough to make a sprite thousands of screens large, and
# the largest screens, stay within a modest memory bound (not measured under the sanitizers).
expect 2 "a screen too large to draw" -- "$app" --headless --size 16384x16384 --frames 1
contains "$tmp/err" "too large" "the screen size limit is explained"
python3 - "$tmp/assets/scenes" <<'PY'
import json, sys
d = json.load(open(sys.argv[1] + "/main menu.json"))
d["camera"] = {"size": 0.1}
json.dump(d, open(sys.argv[1] + "/close.json", "w"))
PY
if [ -z "${ASAN_OPTIONS:-}" ]; then
  ( ulimit -v 1500000; "$app" --headless --assets "$tmp/assets" --scene close --frames 5 --screenshot "$tmp/close.png" >/dev/null 2>&1 )
  status=$?
  [ "$status" = 0 ] && [ -s "$tmp/close.png" ] || { echo "FAIL: a close camera within 1.5 GB: exit $status"; failures=$((failures + 1)); }
  ( ulimit -v 1500000; "$app" --headless --scene "main menu" --size 4096x4096 --frames 2 --screenshot "$tmp/big.png" >/dev/null 2>&1 )
  status=$?
  [ "$status" = 0 ] && [ -s "$tmp/big.png" ] || { echo "FAIL: the largest screen within 1.5 GB: exit $status"; failures=$((failures + 1)); }
fi

# A screenshot that cannot be written is exit 1, and leaves the old picture (or none) whole.
expect 1 "a screenshot onto a full device" -- "$app" --headless --scene "main menu" --frames 2 --screenshot /dev/full
mkdir "$tmp/shots"
printf 'old picture' >"$tmp/shots/menu.png"
( ulimit -f 1; "$app" --headless --scene "main menu" --frames 2 --screenshot "$tmp/shots/menu.png" >/dev/null 2>&1 )
status=$?
[ "$status" = 1 ] || { echo "FAIL: a screenshot past the file size limit: exit $status, wanted 1"; failures=$((failures + 1)); }
[ "$(cat "$tmp/shots/menu.png")" = 'old picture' ] || { echo "FAIL: a failed screenshot damaged the old one"; failures=$((failures + 1)); }
[ "$(ls -A "$tmp/shots")" = menu.png ] || { echo "FAIL: a failed screenshot left files:"; ls -la "$tmp/shots"; failures=$((failures + 1)); }

# A screen's block names the helpers its scripts include and the tests that open it.
expect 0 "list screens" -- "$app" --list-screens
awk '/^puzzle$/{f=1; next} /^[^ ]/{f=0} f' "$tmp/out" >"$tmp/puzzle"
contains "$tmp/puzzle" "  helper: games/PuzzleBoard.h" "the puzzle's block names its board helper"
contains "$tmp/puzzle" "  helper: frame/Animate.h" "the puzzle's block names the bounce helper"
contains "$tmp/puzzle" "  test: tests/games/matching_puzzle_test.cpp" "the puzzle's block names its test"
awk '/^main menu$/{f=1; next} /^[^ ]/{f=0} f' "$tmp/out" >"$tmp/menu"
contains "$tmp/menu" "  helper: frame/PressButton.h" "the menu's block names the base its buttons are built on"
# The same through a link to the assets, as a build folder outside the tree has.
ln -s "$shipped" "$tmp/linked-assets"
expect 0 "list screens through a link to the assets" -- "$app" --list-screens --assets "$tmp/linked-assets"
contains "$tmp/out" "  helper: games/PuzzleBoard.h" "the screens' helpers are found through a link to the assets"

echo "cli: $failures failed"
[ "$failures" = 0 ]
