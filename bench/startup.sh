#!/usr/bin/env bash
# Start-up against the bare SDL2 window, pair by pair in the same run: exec to the first
# presented frame of the main menu, and the whole process for one frame (start, draw, exit).
#   bench/startup.sh BUILD_DIR BARE_SDL [PAIRS]      (BARE_SDL: the bare window program)
set -euo pipefail
BUILD=$(realpath "$1") BARE=$(realpath "$2") PAIRS=${3:-15}
. "$(dirname "$0")/display.sh"
probe=$BUILD/bench/libqalamora_present_probe.so run=$BUILD/bench/qalamora_first_present
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for _ in $(seq "$PAIRS"); do
  read -r af at _ < <("$run" "$probe" "$BUILD/qalamora" --scene "main menu" --frames 1)
  read -r bf bt _ < <(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$run" "$probe" "$BARE" --frames 1)
  echo "$af $bf $at $bt" >>"$tmp/runs"
done
col() { awk -v c="$1" '{print $c}' "$tmp/runs" | median; }
ratio() { awk -v a="$1" -v b="$2" '{print $a / $b}' "$tmp/runs" | median; }
echo "exec to first present, ms (median of $PAIRS): app $(col 1), bare window $(col 2), app/bare $(ratio 1 2)"
echo "whole process, --frames 1, ms (median of $PAIRS): app $(col 3), bare window $(col 4), app/bare $(ratio 3 4)"
