#!/usr/bin/env bash
# CPU of a still screen: each screen is opened in the window, left to settle, then its CPU time
# is read over SECONDS; the bare SDL2 window is measured the same way right after it.
#   bench/idle_cpu.sh BUILD_DIR BARE_SDL [SECONDS] [SETTLE]
set -euo pipefail
BUILD=$(realpath "$1") BARE=$(realpath "$2") SECONDS_=${3:-20} SETTLE=${4:-3}
. "$(dirname "$0")/display.sh"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# percent of one core used by PID over SECONDS_, after SETTLE seconds
measure() {
  local pid=$1
  sleep "$SETTLE"
  local t0; t0=$(ticks "$pid")
  sleep "$SECONDS_"
  local t1; t1=$(ticks "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$SECONDS_" 'BEGIN {printf "%.2f", 100 * d / hz / s}'
}
for scene in "main menu" huruf "kuis huruf"; do
  "$BUILD/qalamora" --scene "$scene" --seed 1 >/dev/null 2>&1 &
  app=$(measure $!)
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$BARE" >/dev/null 2>&1 &
  ref=$(measure $!)
  echo "still '$scene': app $app % of one core, bare window $ref % ($SECONDS_ s after $SETTLE s)"
done
