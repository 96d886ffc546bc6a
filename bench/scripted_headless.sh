#!/usr/bin/env bash
# A scripted headless run against the same run without a script: 13 simulated seconds of the
# letter quiz with three taps, then without them; whole-process wall time, pair by pair.
#   bench/scripted_headless.sh BUILD_DIR [PAIRS]
set -euo pipefail
BUILD=$(realpath "$1") PAIRS=${2:-9}
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'wait 2\ntap card_a\nwait 3\ntap card_b\nwait 3\ntap card_c\n' >"$tmp/taps"
ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1 || true; t1=$(date +%s%N); echo $(((t1 - t0) / 1000000)); }
for _ in $(seq "$PAIRS"); do
  a=$(ms "$BUILD/qalamora" --headless --scene "kuis huruf" --seed 1 --seconds 13 --script "$tmp/taps")
  b=$(ms "$BUILD/qalamora" --headless --scene "kuis huruf" --seed 1 --seconds 13)
  echo "$a $b" >>"$tmp/runs"
done
med() { awk -v c="$1" '{print $c}' "$tmp/runs" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
rat() { awk '{print $1 / $2}' "$tmp/runs" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "letter quiz, 13 simulated s, ms (median of $PAIRS): three taps by script $(med 1), no script $(med 2), ratio $(rat)"
