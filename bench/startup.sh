#!/usr/bin/env bash
# Start-up against the bare SDL2 window (bench/bare_window.c), at each window size, in RUNS runs
# of PAIRS interleaved pairs: exec to the first presented frame of the main menu, started as a
# child starts it (no options but the screen and the size), and the whole process for one frame
# (start, draw, exit). Both programs are timed by the same preloaded probe, and both open no X
# input method; each pair also times the bare window's build that stamps its first present
# itself, with nothing preloaded, which shows what the probe adds to a program. Then, for the
# app, the quit: from a press on its exit button (xdotool, where the app places it) to the end
# of the process.
#   bench/startup.sh BUILD_DIR [PAIRS] [RUNS] [SIZES...]     (21, 3, 1280x800 and 1920x1080 when not given)
set -euo pipefail
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 2; }
export XVFB_SCREEN=${XVFB_SCREEN:-1920x1080x24}
. "$(dirname "$0")/display.sh"
BUILD=$(realpath "$1") PAIRS=${2:-21} RUNS=${3:-3}
shift $(($# < 3 ? $# : 3))
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1280x800 1920x1080)
probe=$BUILD/bench/libqalamora_present_probe.so run=$BUILD/bench/qalamora_first_present
bare=$BUILD/bench/qalamora_bare_window stamped=$BUILD/bench/qalamora_bare_window_stamped
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
app() { "$run" "$probe" "$BUILD/qalamora" --size "$1" --scene "main menu" --frames 1; }
bare() { "$run" "$probe" "$bare" --size "$1" --frames 1; }
self() { "$run" - "$stamped" --size "$1" --frames 1; }
# milliseconds from a press on the exit button, a second after the start (the sound device
# open, the screen still), to the end of the process, as a child waits for it
quit() {
  local pid at= win t0 t1
  "$BUILD/qalamora" --size "$1" --scene "main menu" --trace --trace-places >"$tmp/trace" 2>/dev/null &
  pid=$!
  for _ in $(seq 100); do
    at=$(awk -F'\t' '$2 == "at" && $3 == "button_exit" { a = $4 } END { print a }' "$tmp/trace")
    [ -n "$at" ] && break
    sleep 0.05
  done
  win=$(xdotool search --sync --pid "$pid" | head -1)
  sleep 1
  # From the corner, so the move waited for is one (from where the last pair left it, a wait
  # for a move to where the pointer already is would never end).
  xdotool mousemove 0 0
  xdotool mousemove --sync --window "$win" $at
  t0=$(date +%s%N)
  xdotool mousedown 1
  wait "$pid" || true
  t1=$(date +%s%N)
  xdotool mouseup 1
  awk -v d=$((t1 - t0)) 'BEGIN {printf "%.1f", d / 1e6}'
}
col() { awk -v c="$1" '{print $c}' "$2" | median; }
ratio() { awk -v a="$1" -v b="$2" '{print $a / $b}' "$3" | median; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$RUNS"); do
  for size in "${SIZES[@]}"; do
    runs=$tmp/run$r.$size
    for i in $(seq "$PAIRS"); do
      # Who goes first alternates, so neither side always finds the caches the other left.
      if [ $((i % 2)) = 1 ]; then
        read -r af at _ < <(app "$size"); read -r bf bt _ < <(bare "$size"); read -r sf _ < <(self "$size")
      else
        read -r sf _ < <(self "$size"); read -r bf bt _ < <(bare "$size"); read -r af at _ < <(app "$size")
      fi
      echo "$af $bf $at $bt $sf $(quit "$size")" >>"$runs"
    done
    echo "run $r, $size, exec to first present, ms (median of $PAIRS pairs): app $(col 1 "$runs"), bare window $(col 2 "$runs"), app/bare $(ratio 1 2 "$runs")"
    echo "run $r, $size, the probe's cost: bare window with the probe $(col 2 "$runs"), stamping itself $(col 5 "$runs"), probe/self $(ratio 2 5 "$runs")"
    echo "run $r, $size, whole process, --frames 1, ms: app $(col 3 "$runs"), bare window $(col 4 "$runs"), app/bare $(ratio 3 4 "$runs")"
    echo "run $r, $size, the app's quit a second after its start, from a press on the exit button to the end of the process, ms: $(col 6 "$runs")"
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
