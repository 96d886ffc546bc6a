#!/usr/bin/env bash
# Peak resident memory in the window: the main menu, the busiest screen (the letter quiz), every
# shipped screen opened alone (the worst of them; each one with `list`), the writing pad drawn
# all over (bench/writing.script) and a tour of twenty screens (bench/tour.script), with the
# bare SDL2 window for reference.
#   bench/memory.sh BUILD_DIR BARE_SDL [list]
set -euo pipefail
BUILD=$(realpath "$1") BARE=$(realpath "$2") LIST=${3:-} HERE=$(realpath "$(dirname "$0")")
. "$HERE/display.sh"
probe=$BUILD/bench/libqalamora_present_probe.so run=$BUILD/bench/qalamora_first_present
kib() { "$run" "$probe" "$@" | awk '{print $3}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
peak() { mib "$(kib "$@")"; }
echo "peak RSS, main menu: $(peak "$BUILD/qalamora" --scene "main menu" --seed 1 --seconds 3)"
echo "peak RSS, letter quiz: $(peak "$BUILD/qalamora" --scene "kuis huruf" --seed 1 --seconds 3)"
worst=0 worstName=
while IFS= read -r screen; do
  k=$(kib "$BUILD/qalamora" --scene "$screen" --seed 1 --seconds 3)
  [ "$LIST" = list ] && echo "  alone, $screen: $(mib "$k")"
  if [ "$k" -gt "$worst" ]; then worst=$k worstName=$screen; fi
done < <("$BUILD/qalamora" --list-screens | grep -v '^ ')
echo "peak RSS, worst screen opened alone: $(mib "$worst") ($worstName)"
echo "peak RSS, writing pad drawn all over: $(peak "$BUILD/qalamora" --scene "tulis huruf" --seed 1 --script "$HERE/writing.script")"
echo "peak RSS, tour of twenty screens: $(peak "$BUILD/qalamora" --scene "main menu" --seed 1 --script "$HERE/tour.script")"
echo "peak RSS, bare window: $(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 peak "$BARE" --frames 60)"
