#!/usr/bin/env bash
# The child's record through the real program: copies of the app sharing one folder keep every
# note of each other, and the record stays where it lives, whatever that folder holds, without
# writing anything outside the app's folders or waiting without end.
set -u
app=$(realpath "$1")
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Answers as a child taps them: a, b, c, d over and over. Each tap is a note (right or wrong);
# each right answer ends a question, and is a checkpoint.
answers() {
  echo "wait 0.5"
  for _ in $(seq "$1"); do printf 'tap a\nwait 1.4\ntap b\nwait 1.4\ntap c\nwait 1.4\ntap d\nwait 1.4\n'; done
}
answers 4 >"$tmp/quiz.txt"

# The answers the traces noted, and the ones the record kept, per letter ("LETTER right wrong").
traced() { cat "$@" | awk -F'\t' '$2 == "record" && ($3 == "right" || $3 == "wrong") { n[$4 " " $3]++ }
  END { for (k in n) print k, n[k] }' | sort; }
kept() {
  [ -f "$1" ] && /usr/bin/python3 - "$1" <<'PY'
import json, sys
record = json.load(open(sys.argv[1]))
letters = record["children"][0]["letters"] if record.get("version", 1) >= 2 else record["letters"]
for letter, t in letters.items():
    for kind in ("right", "wrong"):
        if t.get(kind):
            print(letter, kind, t[kind])
PY
}
kept_sorted() { kept "$1" | sort; }

# Two and three copies at once, headless and in windows (no display needed), each answering its
# own quiz: every note any of them traced is in the record they share.
copies() {  # copies NAME COUNT [window]
  local name=$1 count=$2 mode=${3:-headless} dir="$tmp/copies-$1"
  mkdir -p "$dir"
  local pids=()
  for i in $(seq "$count"); do
    if [ "$mode" = window ]; then
      SDL_VIDEODRIVER=dummy "$app" --scene "kuis huruf" --seed "$i" --prefs "$dir/prefs.json" --trace \
        --script "$tmp/quiz.txt" >"$dir/trace.$i" 2>/dev/null &
    else
      "$app" --headless --scene "kuis huruf" --seed "$i" --prefs "$dir/prefs.json" --trace \
        --script "$tmp/quiz.txt" >"$dir/trace.$i" 2>/dev/null &
    fi
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || fail "$name: a copy ended with exit $?"; done
  traced "$dir"/trace.* >"$dir/traced"
  kept_sorted "$dir/record.json" >"$dir/kept"
  [ -s "$dir/traced" ] || fail "$name: no notes were traced"
  cmp -s "$dir/traced" "$dir/kept" || {
    fail "$name: the record lost notes ($(awk '{s+=$3} END {print s}' "$dir/traced") traced, $(awk '{s+=$3} END {print s}' "$dir/kept") kept)"
  }
  ls -A "$dir" | grep -q '^\.' && fail "$name: temporary files were left: $(ls -A "$dir")"
}
copies "two copies" 2
copies "three copies" 3
copies "two windows" 2 window

# Where the record lives: in the window, the app's data folder, $XDG_DATA_HOME/Qalamora/qalamora
# ($HOME/.local/share/... when that is unset or not absolute). A record that cannot be stored
# there stays in memory for the run with one log line; it never moves to another folder.
printf 'wait 0.5\ntap 2_ba\nwait 2\n' >"$tmp/heard.txt"
window() {  # window HOME DATA_HOME TRACE: the letter page, a letter heard, the run ends
  (cd "$tmp/cwd" && SDL_VIDEODRIVER=dummy HOME="$1" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$2" \
    timeout -k 2 20 "$app" --scene huruf --trace --script "$tmp/heard.txt" >"$3" 2>/dev/null)
}
heard_ba() { [ -f "$1" ] && /usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["children"][0]["letters"]["2_ba"]["heard"])' "$1" 2>/dev/null; }
in_memory() {  # in_memory TRACE NAME
  [ "$(grep -c 'it is kept in memory for this run' "$1")" = 1 ] || fail "$2: no single 'kept in memory' log line"
}
no_record_in() {  # no_record_in FOLDER NAME
  [ -z "$(find "$1" -name '*record*' 2>/dev/null)" ] || fail "$2: a record turned up in $1: $(find "$1" -name '*record*')"
}
fresh() { rm -rf "$tmp/home" "$tmp/cwd"; mkdir -p "$tmp/home" "$tmp/cwd"; }
data="$tmp/home/.local/share/Qalamora/qalamora"

fresh
window "$tmp/home" "relative/data" "$tmp/t" || fail "relative XDG_DATA_HOME: exit $?"
[ "$(heard_ba "$data/record.json")" = 1 ] || fail "relative XDG_DATA_HOME: no record in $data"
[ -z "$(ls -A "$tmp/cwd")" ] || fail "relative XDG_DATA_HOME: files under the current folder: $(find "$tmp/cwd")"

fresh
printf 'a file\n' >"$tmp/home/afile"
window "$tmp/home" "$tmp/home/afile" "$tmp/t" || fail "a file in place of the data folder: exit $?"
in_memory "$tmp/t" "a file in place of the data folder"
no_record_in "$tmp/home" "a file in place of the data folder"
[ "$(cat "$tmp/home/afile")" = "a file" ] || fail "a file in place of the data folder: the file changed"

fresh
long="$tmp/home/$(printf 'x%.0s' $(seq 300))"
window "$tmp/home" "$long" "$tmp/t" || fail "a data folder name too long: exit $?"
in_memory "$tmp/t" "a data folder name too long"
no_record_in "$tmp/home" "a data folder name too long"

# A link in place of the record: what it leads to (outside the app's folders) is left as it was.
fresh
mkdir -p "$data"
"$app" --headless --scene huruf --prefs "$tmp/outside-prefs.json" --script "$tmp/heard.txt" >/dev/null 2>&1
mv "$tmp/outside-prefs.record.json" "$tmp/outside.json"
cp "$tmp/outside.json" "$tmp/outside.before"
ln -s "$tmp/outside.json" "$data/record.json"
window "$tmp/home" "" "$tmp/t" || fail "a link in place of the record: exit $?"
cmp -s "$tmp/outside.json" "$tmp/outside.before" || fail "a link in place of the record: its target was written"
[ -f "$data/record.json" ] && [ ! -L "$data/record.json" ] || fail "a link in place of the record: no record of its own"
[ "$(heard_ba "$data/record.json")" = 2 ] || fail "a link in place of the record: its record was not carried over"
[ -L "$data/record.json.damaged" ] || fail "a link in place of the record: the link was not set aside"

# Temporary files an earlier run's cut-short writes left (a kill between writing and renaming)
# go at the next start; other files of such a name are left alone.
fresh
mkdir -p "$data" "$tmp/home/config/qalamora"
printf '{"app": "qalamora rec' >"$data/.record.json.Ab12Cd"
printf '{"langu' >"$tmp/home/config/qalamora/.prefs.json.xY98zW"
printf 'mine' >"$data/.record.json.notes"
window "$tmp/home" "" "$tmp/t" || fail "leftovers: exit $?"
[ "$(ls -A "$data")" = "$(printf '.record.json.notes\nrecord.json')" ] || fail "leftovers: the data folder holds $(ls -A "$data" | tr '\n' ' ')"
[ -z "$(ls -A "$tmp/home/config/qalamora")" ] || fail "leftovers: the config folder holds $(ls -A "$tmp/home/config/qalamora")"

# A preference link to a file that is not a preference file: the choice lasts for the run, the
# file is left as it was.
printf 'my own notes\n' >"$tmp/notes.txt"
mkdir -p "$tmp/linked"
ln -s "$tmp/notes.txt" "$tmp/linked/prefs.json"
printf 'wait 0.2\ntap lang_eng\nwait 0.5\n' >"$tmp/lang.txt"
"$app" --headless --scene "main menu" --prefs "$tmp/linked/prefs.json" --locale in --trace --script "$tmp/lang.txt" >"$tmp/t" 2>&1 ||
  fail "a preference link: exit $?"
[ "$(cat "$tmp/notes.txt")" = "my own notes" ] || fail "a preference link: its target was overwritten: $(cat "$tmp/notes.txt")"
grep -q 'choices last for this run only' "$tmp/t" || fail "a preference link: no log line"

# A FIFO in place of the record: set aside, never opened for a wait.
fresh
mkdir -p "$data"
mkfifo "$data/record.json"
window "$tmp/home" "" "$tmp/t" || fail "a FIFO in place of the record: exit $?"
[ -p "$data/record.json.damaged" ] || fail "a FIFO in place of the record: not set aside"
[ "$(heard_ba "$data/record.json")" = 1 ] || fail "a FIFO in place of the record: no new record"

# Another program holding the folder's lock: the save gives up after a while (the run ends),
# and the record that program guards is left as it was.
fresh
mkdir -p "$data"
printf '{"app": "qalamora record", "version": 1}\n' >"$data/record.json"
cp "$data/record.json" "$tmp/locked.before"
exec 8<"$data" && flock 8  # the lock held by this shell, as by another program
window "$tmp/home" "" "$tmp/t" || fail "a locked data folder: exit $?"
in_memory "$tmp/t" "a locked data folder"
cmp -s "$data/record.json" "$tmp/locked.before" || fail "a locked data folder: the record was written under another's lock"
flock -u 8
# The same lock on the preferences' folder holds a choice back a second, not for ever.
mkdir -p "$tmp/home/config/qalamora"
exec 9<"$tmp/home/config/qalamora" && flock 9
(cd "$tmp/cwd" && SDL_VIDEODRIVER=dummy HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" \
  timeout -k 2 20 "$app" --scene "main menu" --locale in --trace --script "$tmp/lang.txt" >"$tmp/t" 2>/dev/null)
status=$?
[ "$status" = 0 ] || fail "a locked preferences folder: exit $status (124: it waited without end)"
grep -q 'locked by another program' "$tmp/t" || fail "a locked preferences folder: no log line"
flock -u 9
exec 8<&- 9<&-

# A full disk: with no room for a byte the save fails and says so, the record it had stays whole
# and nothing is left behind; with no room for the data folder the record stays in memory, and
# goes nowhere else. (Needs a small file system of its own: skipped where none can be mounted.)
full() {  # full MAKE-DATA-FOLDER: runs the window on a full 64 KB file system mounted at $tmp/home
  unshare -rm sh -c '
    mount -t tmpfs -o size=64k,nr_inodes=16 tmpfs "$1" || exit 77
    mkdir -p "$1/config"
    if [ "$2" = yes ]; then
      mkdir -p "$1/.local/share/Qalamora/qalamora"
      printf "{\"app\": \"qalamora record\", \"version\": 1}\n" >"$1/.local/share/Qalamora/qalamora/record.json"
    fi
    dd if=/dev/zero of="$1/filler" bs=1k count=1000 2>/dev/null
    i=0; while mkdir "$1/d$i" 2>/dev/null; do i=$((i + 1)); done
    cd "$3" && SDL_VIDEODRIVER=dummy HOME="$1" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME= \
      timeout -k 2 20 "$4" --scene huruf --trace --script "$5" >"$6" 2>/dev/null
    status=$?
    find "$1" -name "*record*" >"$6.found"
    cat "$1/.local/share/Qalamora/qalamora/record.json" >"$6.record" 2>/dev/null
    exit $status' sh "$tmp/home" "$1" "$tmp/cwd" "$app" "$tmp/heard.txt" "$tmp/t"
}
fresh
full yes
status=$?
if [ "$status" = 77 ]; then
  echo "skipped: no small file system could be mounted for the full-disk cases"
else
  [ "$status" = 0 ] || fail "a full disk: exit $status"
  in_memory "$tmp/t" "a full disk"
  [ "$(cat "$tmp/t.record")" = '{"app": "qalamora record", "version": 1}' ] || fail "a full disk: the record it had changed"
  [ "$(cat "$tmp/t.found")" = "$tmp/home/.local/share/Qalamora/qalamora/record.json" ] ||
    fail "a full disk: files were left: $(cat "$tmp/t.found")"
  fresh
  full no || fail "a full disk with no data folder: exit $?"
  in_memory "$tmp/t" "a full disk with no data folder"
  [ -z "$(cat "$tmp/t.found")" ] || fail "a full disk with no data folder: a record turned up in $(cat "$tmp/t.found")"
fi

[ "$failures" = 0 ] && echo "record: all passed"
exit $((failures > 0))
