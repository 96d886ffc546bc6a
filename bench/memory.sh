#!/usr/bin/env bash
# Peak resident memory in the window: the main menu, the busiest screen (the letter quiz) and a
# tour of twenty screens (bench/tour.script), with the bare SDL2 window for reference.
#   bench/memory.sh BUILD_DIR BARE_SDL
set -euo pipefail
BUILD=$(realpath "$1") BARE=$(realpath "$2") HERE=$(realpath "$(dirname "$0")")
. "$HERE/display.sh"
probe=$BUILD/bench/libqalamora_present_probe.so run=$BUILD/bench/qalamora_first_present
peak() { "$run" "$probe" "$@" | awk '{printf "%.1f MiB", $3 / 1024}'; }
echo "peak RSS, main menu: $(peak "$BUILD/qalamora" --scene "main menu" --seed 1 --seconds 3)"
echo "peak RSS, letter quiz: $(peak "$BUILD/qalamora" --scene "kuis huruf" --seed 1 --seconds 3)"
echo "peak RSS, tour of twenty screens: $(peak "$BUILD/qalamora" --scene "main menu" --seed 1 --script "$HERE/tour.script")"
echo "peak RSS, bare window: $(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 peak "$BARE" --frames 60)"
