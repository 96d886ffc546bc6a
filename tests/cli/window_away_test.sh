#!/usr/bin/env bash
# A real window under Xvfb as the desktop treats it: its class is the desktop entry's id, it
# starts whatever the session bus does, and unmapped it holds its clock until it is mapped again.
set -u
app=$1
. "$(dirname "$0")/window_lib.sh" "$@"
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; for b in ${bus:-} ${userbus:-}; do kill $b 2>/dev/null; done; rm -rf "$tmp"' EXIT
await() { await_in "$trace" "$1" "$tmp/err"; }
start() {  # start SCREEN [env assignments...]: the app on SCREEN, its window as $win
  local screen=$1; shift
  [ -n "$pid" ] && kill $pid 2>/dev/null && wait $pid 2>/dev/null
  trace=$tmp/trace.$RANDOM
  env "$@" "$app" --scene "$screen" --locale in --trace --seconds 60 >"$trace" 2>"$tmp/err" &
  pid=$!
  await $'scene\t'"$screen"
  win=$(xdotool search --sync --pid "$pid" | head -1)
}

# The window's class is the desktop id, which the entry names for docks.
desktop=$(dirname "$0")/../../packaging/app.qalamora.Qalamora.desktop
grep -qx 'StartupWMClass=app.qalamora.Qalamora' "$desktop" || { echo "FAIL: the desktop entry names no StartupWMClass"; exit 1; }
start "main menu"
found=$(xdotool search --class '^app\.qalamora\.Qalamora$' | head -1)
[ "$found" = "$win" ] || { echo "FAIL: no window of class app.qalamora.Qalamora"; xprop -id "$win" WM_CLASS; exit 1; }

# No session bus named (and no user's bus), and one that takes the connection but never
# answers: the start goes on.
mkdir "$tmp/run"
start "main menu" -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$tmp/run"
await $'log\tno session bus named'
python3 -c "import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8); time.sleep(60)" "$tmp/bus" &
bus=$!
for _ in $(seq 50); do [ -S "$tmp/bus" ] && break; sleep 0.1; done
start "main menu" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
await $'log\tthe session bus does not answer'
# None named but the user's bus at $XDG_RUNTIME_DIR/bus, which answers: it is kept, for libdbus
# to find (the screen saver is held off through it).
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --address="unix:path=$tmp/run/bus" 2>/dev/null &
  userbus=$!
  for _ in $(seq 50); do [ -S "$tmp/run/bus" ] && break; sleep 0.1; done
  start "main menu" -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$tmp/run"
  sleep 0.5
  if grep -qF 'session bus' "$trace"; then echo "FAIL: the user's bus was not kept"; grep -F 'session bus' "$trace"; exit 1; fi
  kill $userbus
  echo "window: the user's session bus is kept"
fi

# Unmapped, the puzzle's clock holds; mapped again, it goes on from where it stood.
start "puzzle"
await $'text\ttextWrongScore\t29'
xdotool windowunmap --sync "$win"
await $'background\ton'
held=$(grep -F $'text\ttextWrongScore\t' "$trace" | tail -1 | cut -f4)
sleep 4.5
now=$(grep -F $'text\ttextWrongScore\t' "$trace" | tail -1 | cut -f4)
[ "$now" = "$held" ] || { echo "FAIL: the clock ran on while unmapped: $held, then $now"; exit 1; }
xdotool windowmap --sync "$win"
await $'background\toff'
next=$((held - 1))
await $'text\ttextWrongScore\t'"$next"
gone=$(grep -F $'background\t' "$trace" | cut -f1 | paste -sd' ')
echo "window: class app.qalamora.Qalamora; starts without an answering session bus; unmapped at $held the clock held ($gone)"
