#!/usr/bin/env bash
# Frames a second of the settings panel's slide in the real window, at each size: the main
# menu in real time (as a child's run draws it) under Xvfb, the settings button clicked where
# the app places it, the panel left to come down, then its close button clicked and the panel
# left to go up. Each present is timed by the preloaded frame probe (bench/probe); a slide is
# the run of presents with no gap over 250 ms. Prints, per size and slide: its frames, its
# frames a second and its longest gap between two frames.
#   bench/panel_fps.sh BUILD_DIR [ROUNDS] [SIZES...]
set -euo pipefail
HERE=$(realpath "$(dirname "$0")")
export XVFB_SCREEN=${XVFB_SCREEN:-3840x2160x24}
. "$HERE/display.sh"
BUILD=$(realpath "$1") ROUNDS=${2:-3}
shift $(($# < 2 ? $# : 2))
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1280x800 1920x1080 2560x1440 3840x2160)
app=$BUILD/qalamora probe=$BUILD/bench/libqalamora_frame_probe.so
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 2; }
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# place NAME: where the trace last placed NAME, once it stands still on the window
place() {
  local at last=
  for _ in $(seq 100); do
    at=$(awk -F'\t' -v n="$1" '$2 == "at" && $3 == n { a = $4 } END { print a }' "$tmp/trace")
    if [ -n "$at" ] && [ "$at" = "$last" ] && [ "${at#-}" = "$at" ] && [[ $at != *" -"* ]]; then echo "$at"; return; fi
    last=$at
    sleep 0.1
  done
  echo "never placed: $1" >&2; exit 1
}
click() { xdotool mousemove --sync --window "$win" $(place "$1") click 1; }
for _ in $(seq "$ROUNDS"); do
  for size in "${SIZES[@]}"; do
    QALAMORA_FRAMES_OUT=$tmp/frames LD_PRELOAD=$probe "$app" --size "$size" --scene "main menu" --trace --trace-places \
      --seconds 30 >"$tmp/trace" 2>/dev/null &
    pid=$!
    win=$(xdotool search --sync --pid "$pid" | head -1)
    place button_setting >/dev/null
    sleep 1
    click button_setting
    sleep 2
    click close
    sleep 2
    kill "$pid"; wait "$pid" 2>/dev/null || true
    pid=
    awk -v size="$size" '
      function report() { if (n >= 20) printf "%s: %d frames, %.1f frames a second, longest gap %.1f ms\n", size, n, (n - 1) * 1000 / (last - first), gap }
      { if (n > 0 && $1 - last > 250) { report(); n = 0 }
        if (n == 0) { first = $1; gap = 0 } else if ($1 - last > gap) gap = $1 - last
        last = $1; n++ }
      END { report() }' "$tmp/frames"
  done
done
