#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them side by side for a bounded
# time, seeded from the shipped scene files and the test preference files.
#   tools/fuzz.sh [SECONDS] [scene|prefs ...]     (default: 60 seconds, both targets)
# The corpus, logs and any crashing input go to $QALAMORA_FUZZ_DIR (default: a new temporary
# folder, printed). Exits 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene prefs)
out=${QALAMORA_FUZZ_DIR:-$(mktemp -d /tmp/qalamora-fuzz-XXXXXX)}
mkdir -p "$out"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQALAMORA_FUZZ=ON -DQALAMORA_TESTS=OFF -DQALAMORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target $(printf '%s_fuzz ' "${targets[@]}")
declare -A seeds=([scene]=assets/scenes [prefs]=tests/data/prefs)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/$t-corpus" "$out/$t-seeds" "$out/$t-crashes"
  cp "${seeds[$t]}"/*.json "$out/$t-seeds/"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  echo "fuzz: $t for $seconds s, log $out/$t.log"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "./build-fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$out/$t-crashes/" "$out/$t-corpus" "$out/$t-seeds" >"$out/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t found nothing ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $t FOUND A FAULT: see $out/$t.log and $out/$t-crashes/"
    status=1
  fi
done
exit $status
