#!/usr/bin/env bash
# Memory soak: a random session in the real window under Xvfb, resident memory sampled as it runs.
#   bench/soak.sh [MINUTES] [SEED]     (default: 30 minutes, seed 1)
# Needs a built app (build/qalamora, or $QALAMORA_APP), xvfb-run and the dummy audio driver.
# Prints one line per sample (minute, resident MB), the screens the monkey saw, and at the end the
# figure at 5 minutes, the one at the end and their difference.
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
DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent} \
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
echo "minute  resident MB"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] || break
  t=$(( $(date +%s) - start ))
  printf '%6.1f  %s\n' "$(awk -v s="$t" 'BEGIN {print s / 60}')" "$(awk -v k="$rss" 'BEGIN {printf "%.1f", k / 1024}')" |
    tee -a "$out/samples"
  sleep "$step"
done
wait "$runner" || { echo "soak: the app failed"; tail -5 "$out/log"; exit 1; }
grep -q "screen changes" "$out/log" && grep "screen changes" "$out/log"
# Resident memory swings by several megabytes with the screen shown, so each figure is the
# median of the samples around it: minutes 4 to 6, and the last two minutes.
awk -v end="$minutes" '
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { if ($1 >= 4 && $1 <= 6) five[++n5] = $2; if ($1 >= end - 2) last[++nl] = $2; if ($2 > peak) peak = $2 }
  END {
    if (!n5 || !nl) { print "soak: too short for the 5-minute figure"; exit }
    a = median(five, n5); b = median(last, nl)
    printf "soak: %d min: %.1f MB at 5 min, %.1f MB at the end (%+.1f MB), peak %.1f MB\n", end, a, b, b - a, peak
  }' "$out/samples"
