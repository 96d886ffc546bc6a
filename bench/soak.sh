#!/usr/bin/env bash
# Memory soak: a random session in the real window under Xvfb, resident memory sampled as it runs.
#   bench/soak.sh [MINUTES] [SEED]     (default: 30 minutes, seed 1)
# Needs a built app (build/qalamora, or $QALAMORA_APP), xvfb-run and the dummy audio driver.
# Prints one line per sample (minute, resident MB) and at the end the figure at 5 minutes, the last
# one and their difference.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
seed=${2:-1}
app=${QALAMORA_APP:-build/qalamora}
step=${SOAK_STEP:-10}  # seconds between samples
[ -x "$app" ] || { echo "soak: no app at $app (build first)"; exit 2; }
seconds=$((minutes * 60))
export SDL_AUDIODRIVER=dummy
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
xvfb-run -a -s "-screen 0 1280x800x24" "$app" --monkey $((seconds * 70)) --seed "$seed" --seconds "$seconds" \
  --prefs "$out/prefs.json" >"$out/log" 2>&1 &
runner=$!
pid=""
for _ in $(seq 100); do
  for p in $(pgrep -f "$out/prefs.json" || true); do
    name=$(basename "$app")
    [ "$(cat "/proc/$p/comm" 2>/dev/null)" = "${name:0:15}" ] && pid=$p  # the kernel keeps 15 characters
  done
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "soak: the app did not start"; cat "$out/log"; exit 1; }
start=$(date +%s)
at5="" last=""
echo "minute  resident MB"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] || break
  t=$(( $(date +%s) - start ))
  mb=$(awk -v k="$rss" 'BEGIN {printf "%.1f", k / 1024}')
  printf '%6.1f  %s\n' "$(awk -v s="$t" 'BEGIN {print s / 60}')" "$mb"
  [ -z "$at5" ] && [ "$t" -ge 300 ] && at5=$mb
  last=$mb
  sleep "$step"
done
wait "$runner" || { echo "soak: the app failed"; tail -5 "$out/log"; exit 1; }
echo "soak: $minutes min, seed $seed: ${at5:-n/a} MB at 5 min, $last MB at the end" \
  "($(awk -v a="${at5:-$last}" -v b="$last" 'BEGIN {printf "%+.1f", b - a}') MB)"
