#!/usr/bin/env bash
# The window at every size, each run against 1280x800 in the same round: CPU of a still screen
# (main menu, letter quiz), CPU of the letter quiz's feedback run (bench/quiz_feedback.script,
# whole process, simulated time, so every frame is drawn as fast as it can be), and peak
# resident memory of the letter quiz, with its growth over 1280x800 per megapixel of window.
#   bench/sizes.sh BUILD_DIR [ROUNDS] [STILL_SECONDS] [SIZES...]
set -euo pipefail
HERE=$(realpath "$(dirname "$0")")
export XVFB_SCREEN=${XVFB_SCREEN:-3840x2160x24}
. "$HERE/display.sh"
BUILD=$(realpath "$1") ROUNDS=${2:-5} STILL=${3:-10}
shift $(($# < 3 ? $# : 3))
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1024x768 1920x1080 2560x1440 3840x2160)
app=$BUILD/qalamora probe=$BUILD/bench/libqalamora_present_probe.so run=$BUILD/bench/qalamora_first_present
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# percent of one core a still screen uses over STILL seconds, after 3 to settle
still() {
  "$app" --size "$1" --scene "$2" --seed 1 >/dev/null 2>&1 &
  local pid=$! t0 t1
  sleep 3
  t0=$(ticks "$pid")
  sleep "$STILL"
  t1=$(ticks "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$STILL" 'BEGIN {printf "%.2f", 100 * d / hz / s}'
}
# CPU seconds (user + system) of the whole feedback run
feedback() {
  local TIMEFORMAT='%U %S'
  { time "$app" --size "$1" --scene "kuis huruf" --seed 1 --script "$HERE/quiz_feedback.script" >/dev/null 2>&1; } 2>&1 |
    awk '{printf "%.3f", $1 + $2}'
}
rss() { "$run" "$probe" "$app" --size "$1" --scene "kuis huruf" --seed 1 --seconds 3 | awk '{print $3}'; }
for _ in $(seq "$ROUNDS"); do
  ref=(1280x800 "$(still 1280x800 "main menu")" "$(still 1280x800 "kuis huruf")" "$(feedback 1280x800)" "$(rss 1280x800)")
  for size in "${SIZES[@]}"; do
    echo "$size $(still "$size" "main menu") $(still "$size" "kuis huruf") $(feedback "$size") $(rss "$size") ${ref[*]:1}" >>"$tmp/runs"
  done
done
col() { awk -v s="$1" -v c="$2" '$1 == s {print $c}' "$tmp/runs" | median; }
ratio() { awk -v s="$1" -v a="$2" -v b="$3" '$1 == s {print $a / $b}' "$tmp/runs" | median; }
perMp() {  # MiB of peak RSS over 1280x800 per megapixel more than it
  awk -v s="$1" '$1 == s {split(s, d, "x"); mp = (d[1] * d[2] - 1024000) / 1e6; print (mp == 0) ? 0 : ($5 - $9) / 1024 / mp}' "$tmp/runs" | median
}
echo "medians of $ROUNDS rounds, each size against 1280x800 in the same round"
printf '%-10s %-22s %-22s %-28s %s\n' size "still main menu, %" "still letter quiz, %" "feedback CPU s (x 1280x800)" "peak RSS MiB (MiB/MP more)"
for size in "${SIZES[@]}"; do
  printf '%-10s %-22s %-22s %-28s %s\n' "$size" "$(col "$size" 2) ($(col "$size" 6))" "$(col "$size" 3) ($(col "$size" 7))" \
    "$(col "$size" 4) ($(ratio "$size" 4 8)x of $(col "$size" 8))" \
    "$(awk -v k="$(col "$size" 5)" 'BEGIN {printf "%.1f", k / 1024}') ($(perMp "$size" | awk '{printf "%.2f", $1}') over $(awk -v k="$(col "$size" 9)" 'BEGIN {printf "%.1f", k / 1024}'))"
done
