#!/usr/bin/env bash
# The two games in a real window under Xvfb, with the mouse: pick the 4-card board and turn two
# cards, then drag letters of the puzzle into its box until the right one stays there.
set -u
app=$1
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run/xdotool: skipped"; exit 77; }
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT

open() {  # open SCREEN: start the app on SCREEN and find its window
  [ -n "$pid" ] && kill $pid 2>/dev/null && wait $pid 2>/dev/null
  trace=$tmp/trace.$1
  "$app" --scene "$1" --locale in --seed 1 --trace --seconds 60 >"$trace" 2>"$tmp/err" &
  pid=$!
  await $'scene\t'"$1"
  win=$(xdotool search --sync --onlyvisible --name '^Qalamora$' | head -1)
  [ -n "$win" ] || { echo "FAIL: no window"; exit 1; }
  sleep 0.3
}
await() {  # await TEXT: until the trace holds TEXT (10 s at most)
  for _ in $(seq 100); do grep -qF -- "$1" "$trace" && return 0; sleep 0.1; done
  echo "FAIL: never saw '$1'"; tail -20 "$trace" "$tmp/err"; exit 1
}
click() { xdotool mousemove --sync --window "$win" "$1" "$2" click 1; }
drag() {  # drag X0 Y0 X1 Y1: press, move in steps, release
  xdotool mousemove --sync --window "$win" "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --sync --window "$win" $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.2
}

open "menu memori"
click 152 440                     # the 4-card board
await $'scene\tpuzzle memory'
sleep 0.3
click 510 314                     # card 0
sleep 0.1
click 770 314                     # card 1
for _ in $(seq 50); do grep -qE $'clip\taudio/ui/(match|wrong).ogg' "$trace" && break; sleep 0.1; done
grep -qE $'clip\taudio/ui/(match|wrong).ogg' "$trace" || { echo "FAIL: two cards turned, no pair check"; exit 1; }

open "puzzle"
for x in 384 656 928; do          # each piece of the first panel into the box
  drag $x 620 656 364
  grep -qF $'text\tscoreText\t1' "$trace" && break
done
await $'text\tscoreText\t1'
echo "window: turned two memory cards and dragged the right letter into the puzzle's box"
