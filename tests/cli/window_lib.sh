# The common part of the tests that drive the real window: run under Xvfb (or skip with 77 when
# it is missing), a temporary folder, and the steps that watch a trace and work the window with
# xdotool. Source it first thing, with the test's own arguments: . window_lib.sh "$@"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run/xdotool: skipped"; exit 77; }
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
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
