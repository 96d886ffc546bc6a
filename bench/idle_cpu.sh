#!/usr/bin/env bash
# CPU of a still screen: each screen is opened in the window at each size, left to settle, then
# its CPU time is read over SECONDS, thread by thread; the bare SDL2 window runs beside it over
# the same seconds, so both see the same machine.
#   bench/idle_cpu.sh BUILD_DIR BARE_SDL [SECONDS] [SETTLE] [SIZES...]
# Each line: the app's share of one core from utime + stime (/proc/PID/task/*/stat, in ticks
# of 1/CLK_TCK s) and from the run time the scheduler counts (schedstat, in ns), the bare
# window's the same two ways, then each thread: ticks / ms of run time / times it woke.
set -euo pipefail
BUILD=$(realpath "$1") BARE=$(realpath "$2") SECONDS_=${3:-20} SETTLE=${4:-3}
SIZES=("${@:5}")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1280x800)
max=$(printf '%s\n' "${SIZES[@]}" | awk -Fx '{w = $1 > w ? $1 : w; h = $2 > h ? $2 : h} END {print w "x" h}')
export XVFB_SCREEN=${XVFB_SCREEN:-${max}x24}
. "$(dirname "$0")/display.sh"
hz=$(getconf CLK_TCK)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# one line a thread: id, name, ticks, ns of run time, wake-ups
threads() {
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(tr ' ' _ <"$t/comm") $(awk '{print $14 + $15}' "$t/stat") $(awk '{print $1}' "$t/schedstat")" \
      "$(awk '/voluntary_ctxt_switches/ {s += $2} END {print s}' "$t/status")"
  done | sort
}
total() { awk '{t += $3; n += $4} END {print t, n}' "$1"; }
for size in "${SIZES[@]}"; do
  for scene in "main menu" huruf "kuis huruf"; do
    "$BUILD/qalamora" --size "$size" --scene "$scene" --seed 1 >/dev/null 2>&1 &
    app=$!
    SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$BARE" >/dev/null 2>&1 &
    bare=$!
    sleep "$SETTLE"
    threads "$app" >"$tmp/a0"
    threads "$bare" >"$tmp/b0"
    sleep "$SECONDS_"
    threads "$app" >"$tmp/a1"
    threads "$bare" >"$tmp/b1"
    kill "$app" "$bare"
    wait "$app" "$bare" 2>/dev/null || true
    read -r at0 an0 < <(total "$tmp/a0")
    read -r at1 an1 < <(total "$tmp/a1")
    read -r bt0 bn0 < <(total "$tmp/b0")
    read -r bt1 bn1 < <(total "$tmp/b1")
    each=$(join "$tmp/a0" "$tmp/a1" | awk '{printf " %s %d/%.1f/%d", $2, $7 - $3, ($8 - $4) / 1e6, $9 - $5}')
    awk -v size="$size" -v scene="$scene" -v s="$SECONDS_" -v hz="$hz" -v at=$((at1 - at0)) -v an=$((an1 - an0)) \
      -v bt=$((bt1 - bt0)) -v bn=$((bn1 - bn0)) -v each="$each" 'BEGIN {
        printf "%-9s still %-12s app %.2f %% (run time %.3f %%), bare window %.2f %% (%.3f %%) of one core over %d s;%s\n",
          size, "'"'"'" scene "'"'"'", 100 * at / hz / s, 100 * an / 1e9 / s, 100 * bt / hz / s, 100 * bn / 1e9 / s, s, each }'
  done
done
