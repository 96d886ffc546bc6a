#!/usr/bin/env bash
# Start-up against the bare SDL2 window (bench/bare_window.c), in RUNS runs of PAIRS interleaved
# pairs: exec to the first presented frame of the main menu, started as a child starts it
# (no options but the screen), and the whole process for one frame (start, draw, exit).
# Both programs are timed by the same preloaded probe; each pair also times the bare window's
# build that stamps its first present itself, with nothing preloaded, which shows what the
# probe adds to a program.
#   bench/startup.sh BUILD_DIR [PAIRS] [RUNS]        (21 and 3 when not given)
set -euo pipefail
BUILD=$(realpath "$1") PAIRS=${2:-21} RUNS=${3:-3}
. "$(dirname "$0")/display.sh"
probe=$BUILD/bench/libqalamora_present_probe.so run=$BUILD/bench/qalamora_first_present
bare=$BUILD/bench/qalamora_bare_window stamped=$BUILD/bench/qalamora_bare_window_stamped
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
app() { "$run" "$probe" "$BUILD/qalamora" --scene "main menu" --frames 1; }
bare() { "$run" "$probe" "$bare" --frames 1; }
self() { "$run" - "$stamped" --frames 1; }
col() { awk -v c="$1" '{print $c}' "$2" | median; }
ratio() { awk -v a="$1" -v b="$2" '{print $a / $b}' "$3" | median; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$RUNS"); do
  runs=$tmp/run$r
  for i in $(seq "$PAIRS"); do
    # Who goes first alternates, so neither side always finds the caches the other left.
    if [ $((i % 2)) = 1 ]; then
      read -r af at _ < <(app); read -r bf bt _ < <(bare); read -r sf _ < <(self)
    else
      read -r sf _ < <(self); read -r bf bt _ < <(bare); read -r af at _ < <(app)
    fi
    echo "$af $bf $at $bt $sf" >>"$runs"
  done
  echo "run $r, exec to first present, ms (median of $PAIRS pairs): app $(col 1 "$runs"), bare window $(col 2 "$runs"), app/bare $(ratio 1 2 "$runs")"
  echo "run $r, the probe's cost: bare window with the probe $(col 2 "$runs"), stamping itself $(col 5 "$runs"), probe/self $(ratio 2 5 "$runs")"
  echo "run $r, whole process, --frames 1, ms: app $(col 3 "$runs"), bare window $(col 4 "$runs"), app/bare $(ratio 3 4 "$runs")"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
