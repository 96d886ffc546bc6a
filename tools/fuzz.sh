#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them side by side for a bounded
# time, seeded from the shipped scene files, the test preference files and record, and the
# smaller shipped pictures and clips.
#   tools/fuzz.sh [SECONDS] [scene|prefs|record|png|ogg|vorbis|pack ...]     (default: 60 seconds, every target)
# "vorbis" runs the Vorbis decoder (stb_vorbis, not the app's code) in fork mode: its hangs and
# running out of memory are counted in its log (timeout-*, oom-* in its crash folder) and the
# search goes on; a crash still ends it.
# The corpus, logs and any crashing input go to $QALAMORA_FUZZ_DIR (default: a new temporary
# folder, printed). Exits 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene prefs record png ogg vorbis pack)
out=${QALAMORA_FUZZ_DIR:-$(mktemp -d /tmp/qalamora-fuzz-XXXXXX)}
mkdir -p "$out"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQALAMORA_FUZZ=ON -DQALAMORA_TESTS=OFF -DQALAMORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target $(printf '%s_fuzz ' "${targets[@]}")
# Seeds: each target's files, the smallest first (small inputs run fastest).
seedFiles() {
  case $1 in
    scene) ls assets/scenes/*.json ;;
    prefs) ls tests/data/prefs/*.json ;;
    record) ls tests/data/record/*.json ;;
    png) { ls tests/data/images/*.png; find assets -name '*.png' -size -12k | sort | head -n 60; } ;;
    ogg | vorbis) find assets -name '*.ogg' -size -16k | sort | head -n 40 ;;
    pack) ls tests/data/voice/*; find assets/audio/ui -name '*.ogg' -size -8k | sort | head -n 8 ;;
  esac
}
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/$t-corpus" "$out/$t-seeds" "$out/$t-crashes"
  i=0
  # Scene names hold spaces: one file a line.
  while IFS= read -r f; do cp "$f" "$out/$t-seeds/$((i++))-$(basename "$f")"; done < <(seedFiles "$t")
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  asan=detect_leaks=1
  # A request the allocator cannot meet fails as it does in the app (malloc returns null), and
  # the decoder has to cope.
  [ "$t" = vorbis ] && dict=(-dict=fuzz/ogg.dict -fork=1 -ignore_timeouts=1 -ignore_ooms=1) && asan=$asan:allocator_may_return_null=1
  echo "fuzz: $t for $seconds s, log $out/$t.log"
  ASAN_OPTIONS=$asan UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp \
    "./build-fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$out/$t-crashes/" "$out/$t-corpus" "$out/$t-seeds" >"$out/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  t=${targets[$i]}
  if [ "$t" = vorbis ]; then
    wait "${pids[$i]}" || true
    counts=$(grep -o 'oom/timeout/crash: [0-9/]*' "$out/$t.log" | tail -n1 | grep -o '[0-9/]*$' || echo 0/0/0)
    echo "fuzz: vorbis out of memory/hung/crashed: $counts (inputs in $out/$t-crashes/)"
    [ "${counts##*/}" = 0 ] || status=1
  elif wait "${pids[$i]}"; then
    echo "fuzz: $t found nothing ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $t FOUND A FAULT: see $out/$t.log and $out/$t-crashes/"
    status=1
  fi
done
exit $status
