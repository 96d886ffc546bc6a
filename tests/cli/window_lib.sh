# The common part of the tests that drive the real window: run under Xvfb (or skip with 77 when
# it is missing), a temporary folder, and the steps that watch a trace and work the window with
# xdotool. Source it first thing, with the test's own arguments: . window_lib.sh "$@"
# Objects are clicked by name where the app places them: run it with --trace --trace-places, its
# trace in $trace.
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run/xdotool: skipped"; exit 77; }
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x800x24}" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
# A private X display has no session bus: with none named, SDL's start-up asks libdbus for one,
# which can hang there. An address that does not exist fails at once.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}
unset SDL_VIDEODRIVER
tmp=$(mktemp -d)

# await_in FILE TEXT [MORE...]: until FILE holds TEXT (10 s at most); on failure the ends of FILE
# and of the MORE files are shown.
await_in() {
  local file=$1 text=$2
  shift 2
  for _ in $(seq 100); do grep -qF -- "$text" "$file" 2>/dev/null && return 0; sleep 0.1; done
  echo "FAIL: never saw '$text' in $file"; tail -20 "$file" "$@" 2>/dev/null; exit 1
}
# find_window: the app's shown window, as $win.
find_window() {
  win=$(xdotool search --sync --onlyvisible --name '^Qalamora$' | head -1)
  [ -n "$win" ] || { echo "FAIL: no window"; exit 1; }
}
click() { xdotool mousemove --sync --window "$win" "$1" "$2" click 1; }

# locate NAME: where the trace last placed NAME on the screen shown now, as $x and $y, once NAME
# is on the window and has stood still for a tenth of a second (10 s at most).
locate() {
  local at last=
  for _ in $(seq 100); do
    at=$(awk -F'\t' -v name="$1" '$2 == "scene" { at = "" } $2 == "at" && $3 == name { at = $4 } END { print at }' "$trace")
    if [ -n "$at" ] && [ "$at" = "$last" ]; then
      read -r x y <<<"$at"
      [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -lt "${width:-1280}" ] && [ "$y" -lt "${height:-800}" ] && return 0
    fi
    last=$at
    sleep 0.1
  done
  echo "FAIL: '$1' is not on the window (last placed at '${at:-nowhere}')"; tail -20 "$trace"; exit 1
}
click_on() { locate "$1"; click "$x" "$y"; }  # click_on NAME: a click on the shown object NAME

# gate_keys QUESTION: the keys a parent taps to answer the parents' gate's QUESTION, as the trace
# shows it ("... Berapa tujuh kali tiga tambah empat? ..." in Indonesian).
gate_keys() {
  local words=(nol satu dua tiga empat lima enam tujuh delapan sembilan) a b c i
  a=$(sed -E 's/.*Berapa ([a-z]+) kali.*/\1/' <<<"$1")
  b=$(sed -E 's/.*kali ([a-z]+) tambah.*/\1/' <<<"$1")
  c=$(sed -E 's/.*tambah ([a-z]+)\?.*/\1/' <<<"$1")
  for i in "${!words[@]}"; do
    [ "${words[$i]}" = "$a" ] && a=$i
    [ "${words[$i]}" = "$b" ] && b=$i
    [ "${words[$i]}" = "$c" ] && c=$i
  done
  grep -o . <<<"$((a * b + c))" | sed 's/^/gate_/'
}
# pass_gate N: once the parents' gate has asked its N-th question of the run (the trace shows each
# question asked as a line of its own), clicks the keys of its answer, as a parent would.
pass_gate() {
  local question key
  for _ in $(seq 100); do
    [ "$(grep -cP '\ttext\tgate_question\t' "$trace")" -ge "$1" ] && break
    sleep 0.1
  done
  question=$(grep -P '\ttext\tgate_question\t' "$trace" | sed -n "${1}p")
  [ -n "$question" ] || { echo "FAIL: the parents' gate did not ask question $1"; tail -20 "$trace"; exit 1; }
  for key in $(gate_keys "$question"); do
    click_on "$key"
    sleep 0.2
  done
}
