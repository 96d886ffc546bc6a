#!/usr/bin/env bash
# The two games in a real window under Xvfb, with the mouse: pick the 4-card board and turn two
# cards, then drag letters of the puzzle into its box until the right one stays there.
set -u
app=$1
. "$(dirname "$0")/window_lib.sh" "$@"
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT

open() {  # open SCREEN: start the app on SCREEN and find its window
  [ -n "$pid" ] && kill $pid 2>/dev/null && wait $pid 2>/dev/null
  trace=$tmp/trace.$1
  "$app" --scene "$1" --locale in --seed 1 --trace --seconds 60 >"$trace" 2>"$tmp/err" &
  pid=$!
  await $'scene\t'"$1"
  find_window
  sleep 0.3
}
await() { await_in "$trace" "$1" "$tmp/err"; }  # await TEXT: until the trace holds TEXT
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
