#!/usr/bin/env bash
# The writing pad in a real window under Xvfb, with the mouse: alif written down its guide with
# xdotool drags earns the star (three, the first try), a scribble over it does not.
set -u
app=$1
. "$(dirname "$0")/window_lib.sh" "$@"
trace=$tmp/trace
"$app" --scene "tulis huruf" --locale in --seed 1 --trace --trace-places --seconds 60 >"$trace" 2>"$tmp/err" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT
await() { await_in "$trace" "$1" "$tmp/err"; }

# drag X0 Y0 X1 Y1 ...: the button held from the first point through the others, a few pixels a
# step, as a hand draws.
drag() {
  xdotool mousemove --sync --window "$win" "$1" "$2" mousedown 1
  local x=$1 y=$2
  shift 2
  while [ $# -ge 2 ]; do
    local dx=$(($1 - x)) dy=$(($2 - y))
    local n=$(((${dx#-} + ${dy#-}) / 6 + 1))
    for i in $(seq 1 "$n"); do
      xdotool mousemove --sync --window "$win" $((x + ($1 - x) * i / n)) $((y + ($2 - y) * i / n))
      sleep 0.012
    done
    x=$1 y=$2
    shift 2
  done
  xdotool mouseup 1
}

await $'scene\ttulis huruf'
find_window
locate button_clear  # the screen has laid itself out
sleep 0.3
# Alif's stroke from the shipped stroke file, on the guide picture (400 x 470, its middle at
# 640, 428 in the 1280 x 800 window), top to bottom.
alif=$(/usr/bin/python3 - "$(dirname "$0")/../../assets/data/menulis_strokes.json" <<'PY'
import json, sys
letters = {l["id"]: l["strokes"] for l in json.load(open(sys.argv[1]))["letters"]}
print(" ".join("%d %d" % (round(640 + (x - 0.5) * 400), round(428 + (y - 0.5) * 470)) for x, y in letters["1_alif"][0]))
PY
)
# shellcheck disable=SC2086
drag $alif
await $'record\twritten\t1_alif\t3'
echo "window: alif written down its guide with the mouse earned three stars"

click_on button_clear
sleep 1
drag 560 240 720 290 560 340 720 390 560 440 720 490
await $'log\twriting: 1_alif: a stroke missed'
sleep 3
[ "$(grep -c $'record\twritten\t1_alif' "$trace")" = 1 ] || { echo "FAIL: a scribble over alif earned the star"; tail -20 "$trace"; exit 1; }
echo "window: a scribble over alif faded, and earned no star"
