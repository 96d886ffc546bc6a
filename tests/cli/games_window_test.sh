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
  "$app" --scene "$1" --locale in --seed 1 --trace --trace-places --seconds 60 >"$trace" 2>"$tmp/err" &
  pid=$!
  await $'scene\t'"$1"
  find_window
}
await() { await_in "$trace" "$1" "$tmp/err"; }  # await TEXT: until the trace holds TEXT
drag() {  # drag FROM TO: press on object FROM, move in steps onto object TO, release
  local x0 y0 x1 y1
  locate "$1"; x0=$x y0=$y
  locate "$2"; x1=$x y1=$y
  xdotool mousemove --sync --window "$win" "$x0" "$y0" mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --sync --window "$win" $((x0 + (x1 - x0) * i / 6)) $((y0 + (y1 - y0) * i / 6))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.2
}

open "menu memori"
click_on board_4
await $'scene\tpuzzle memory'
click_on 0                        # the first two cards
sleep 0.1
click_on 1
for _ in $(seq 50); do grep -qE $'clip\taudio/ui/(match|wrong).ogg' "$trace" && break; sleep 0.1; done
grep -qE $'clip\taudio/ui/(match|wrong).ogg' "$trace" || { echo "FAIL: two cards turned, no pair check"; exit 1; }

open "puzzle"
for piece in piece_1_0 piece_1_1 piece_1_2; do   # each piece of the first panel into the box
  drag $piece box_1
  grep -qF $'text\tscoreText\t1' "$trace" && break
done
await $'text\tscoreText\t1'
echo "window: turned two memory cards and dragged the right letter into the puzzle's box"
