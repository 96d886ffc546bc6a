#!/usr/bin/env bash
# The window tests over and over, on a loaded machine: each of tests/cli/window*_test.sh RUNS
# times in a row (default 50) with LOAD busy processes beside them (default: one a core), to
# show they pass every time, not only on a quiet machine. Prints each test's count of passes;
# a failed run's output is kept in the folder it names. Exit 1 when any run failed.
#   bench/window_steady.sh BUILD_DIR [RUNS] [LOAD]
set -uo pipefail
HERE=$(realpath "$(dirname "$0")")
BUILD=$(realpath "$1") RUNS=${2:-50} LOAD=${3:-$(nproc)}
app=$BUILD/qalamora
tests=("$HERE"/../tests/cli/window_test.sh "$HERE"/../tests/cli/games_window_test.sh
  "$HERE"/../tests/cli/window_links_test.sh "$HERE"/../tests/cli/window_away_test.sh)
logs=$(mktemp -d /tmp/window_steady.XXXXXX)
busy=()
stop_load() { for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done; }
trap stop_load EXIT
for _ in $(seq "$LOAD"); do
  ( while :; do :; done ) &
  busy+=($!)
done
export SDL_AUDIODRIVER=dummy
declare -A passed
failed=0
start=$(date +%s)
for run in $(seq "$RUNS"); do
  for t in "${tests[@]}"; do
    name=$(basename "$t" .sh)
    if "$t" "$app" >"$logs/$name.$run" 2>&1; then
      passed[$name]=$((${passed[$name]:-0} + 1))
      rm "$logs/$name.$run"
    else
      failed=$((failed + 1))
      echo "run $run: $name FAILED (output in $logs/$name.$run)"
    fi
  done
done
echo "$RUNS runs of ${#tests[@]} window tests in $(($(date +%s) - start)) s beside $LOAD busy processes (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
for t in "${tests[@]}"; do
  name=$(basename "$t" .sh)
  echo "  $name: ${passed[$name]:-0} of $RUNS passed"
done
[ "$failed" = 0 ] && rmdir "$logs"
[ "$failed" = 0 ]
