#!/usr/bin/env bash
# End to end in a real window under Xvfb: click a main-menu tile, the quiz tile, then answer
# the first question of the letter quiz, and watch the screens change through --trace.
set -u
app=$1
export XVFB_SCREEN=2560x1440x24  # room for every window size below
. "$(dirname "$0")/window_lib.sh" "$@"
trace=$tmp/trace
"$app" --scene "main menu" --locale in --seed 1 --trace --trace-places --seconds 60 >"$trace" 2>"$tmp/err" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT

await() { await_in "$trace" "$1" "$tmp/err"; }  # await TEXT: until the trace holds TEXT

await $'scene\tmain menu'
find_window
click_on button_kuis
await $'scene\tmenu kuis'
click_on button_kuis_huruf
await $'scene\tkuis huruf'
await $'text\tstringSoal\t'
question=$(grep -F $'text\tstringSoal\t' "$trace" | tail -1 | cut -f4)
declare -A key=([Ta]=c [Syin]=b [Kha]=d [Ro]=b [Jim]=a [Fa]=b [Nun]=c [Ya]=d [Sin]=d [Shod]=a [Mim]=c
  [Lam]=b [Qof]=c [Tsa]=b [Dzal]=b [Zai]=d [Tho]=c ["'Ain"]=d [Ghoin]=a [Wawu]=c)
k=${key[$question]:-}
[ -n "$k" ] || { echo "FAIL: unknown question '$question'"; exit 1; }
click_on "$k"
await $'log\tSoal ke: 2'
echo "window: clicked through to the letter quiz and answered '$question' with '$k'"
# The mouse rests on the answer it clicked: the back key still goes back to the quiz menu.
xdotool windowfocus --sync "$win" key Escape
for _ in $(seq 50); do [ "$(grep -c $'\tscene\tmenu kuis' "$trace")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c $'\tscene\tmenu kuis' "$trace")" -ge 2 ] || { echo "FAIL: the back key did nothing with the mouse on an answer"; tail -5 "$trace"; exit 1; }
echo "window: the back key went back with the mouse resting on an answer"

# The back key arrives as a key press (the app opens no input method): the quiz menu goes back
# to the main menu. Then the window destroyed from outside (as a window manager may): a normal
# quit, status 0.
"$app" --scene "menu kuis" --trace --seconds 60 >"$tmp/closed" 2>"$tmp/closed-err" &
closing=$!
await_in "$tmp/closed" $'scene\tmenu kuis' "$tmp/closed-err"
closed=$(xdotool search --sync --pid "$closing" | head -1)
[ -n "$closed" ] || { echo "FAIL: no second window"; exit 1; }
sleep 0.3
xdotool windowfocus --sync "$closed" key Escape
await_in "$tmp/closed" $'scene\tmain menu' "$tmp/closed-err"
echo "window: the back key went back to the main menu"
xdotool windowclose "$closed"
wait "$closing"
status=$?
[ "$status" = 0 ] || { echo "FAIL: a window closed from outside: exit $status, wanted 0"; cat "$tmp/closed-err"; exit 1; }
echo "window: a window closed from outside quits with status 0"

# The keyboard: F11 puts the window in full screen and back (the corner buttons follow it),
# Tab moves the focus onto the letters' tile and Enter opens it.
trace=$tmp/keys
"$app" --scene "main menu" --locale in --trace --trace-places --seconds 60 >"$trace" 2>"$tmp/keys-err" &
keys=$!
await $'scene\tmain menu'
win=$(xdotool search --sync --pid "$keys" | head -1)
locate button_exit
xdotool windowfocus --sync "$win" key F11
for _ in $(seq 50); do
  at=$(awk -F'\t' '$2 == "at" && $3 == "button_exit" { a = $4 } END { print a }' "$trace")
  [ "${at%% *}" -gt 1280 ] && break
  sleep 0.1
done
[ "${at%% *}" -gt 1280 ] || { echo "FAIL: F11 did not put the window in full screen (exit button at $at)"; exit 1; }
xdotool key F11
for _ in $(seq 50); do
  at=$(awk -F'\t' '$2 == "at" && $3 == "button_exit" { a = $4 } END { print a }' "$trace")
  [ "$at" = "$x $y" ] && break
  sleep 0.1
done
[ "$at" = "$x $y" ] || { echo "FAIL: F11 again did not bring the window back (exit button at $at, was $x $y)"; exit 1; }
# One Tab at a time, each seen to move the focus before the next, until it is on the letters'
# tile: a key sent while the window is still coming back from full screen is not lost to the
# test's timing.
focused() { awk -F'\t' '$2 == "focus" { n++; f = $3 } END { print n + 0, f }' "$trace"; }
for _ in 1 2 3 4; do
  read -r seen _ <<<"$(focused)"
  xdotool key Tab
  for _ in $(seq 40); do
    read -r now on <<<"$(focused)"
    [ "$now" -gt "$seen" ] && break
    sleep 0.05
  done
  [ "$on" = button_huruf ] && break
done
[ "$on" = button_huruf ] || { echo "FAIL: Tab did not bring the focus to the letters' tile"; grep -P '\tfocus\t' "$trace"; exit 1; }
xdotool key Return
await $'scene\thuruf'
kill $keys
echo "window: F11 toggles full screen; Tab and Enter open the letters' tile"

# The first frame the window shows is the finished screen at every size: the same picture as
# a second later, the buttons pinned to corners already in their corners.
for size in 1280x800 1920x1080 2560x1440; do
  "$app" --size $size --scene "main menu" --frames 1 --screenshot "$tmp/first.png" 2>"$tmp/shot-err" &&
    "$app" --size $size --scene "main menu" --seconds 1 --screenshot "$tmp/later.png" 2>>"$tmp/shot-err" ||
    { echo "FAIL: no screenshots at $size"; cat "$tmp/shot-err"; exit 1; }
  cmp -s "$tmp/first.png" "$tmp/later.png" || { echo "FAIL: at $size the first frame shown is not the finished screen"; exit 1; }
done
echo "window: the first frame shown is the finished screen at 1280x800, 1920x1080 and 2560x1440"

# A screenshot at the end of a run in the window keeps the run in real time: --seconds are the
# wall clock's, and the puzzle's clock counts them down.
t0=$(date +%s%N)
"$app" --scene puzzle --locale in --trace --seconds 2.5 --screenshot "$tmp/puzzle.png" >"$tmp/shot-trace" 2>"$tmp/shot-err" ||
  { echo "FAIL: no screenshot of the puzzle"; cat "$tmp/shot-err"; exit 1; }
t1=$(date +%s%N)
[ $(( (t1 - t0) / 1000000 )) -ge 2500 ] || { echo "FAIL: a 2.5-second run with a screenshot ended after $(( (t1 - t0) / 1000000 )) ms"; exit 1; }
grep -qF $'text\ttextWrongScore\t29' "$tmp/shot-trace" && [ -s "$tmp/puzzle.png" ] ||
  { echo "FAIL: the puzzle's clock did not count the run's seconds"; tail -5 "$tmp/shot-trace"; exit 1; }
echo "window: a run with a screenshot keeps wall time"

# No input method is opened: its compose table is half a megabyte parsed at every start.
if command -v strace >/dev/null; then
  # (LeakSanitizer cannot run under a tracer.)
  env -u XMODIFIERS ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -e trace=openat,execve -o "$tmp/opened" \
    "$app" --scene "main menu" --frames 1 >/dev/null 2>"$tmp/strace-err" ||
    { echo "FAIL: the app did not run under strace"; cat "$tmp/strace-err"; exit 1; }
  if grep -i compose "$tmp/opened"; then echo "FAIL: the app read an X compose table"; exit 1; fi
  echo "window: no input method and its compose table opened"
fi
