#!/usr/bin/env bash
# End to end in a real window under Xvfb: past the parents' gate (answered from the question the
# trace shows), the parents' corner hands its web page, store page and feedback mail to the
# system's opener, each as one whole argument (no shell in between).
# A stand-in opener on PATH records what it was given instead of starting a browser.
set -u
app=$1
. "$(dirname "$0")/window_lib.sh" "$@"
trace=$tmp/trace
mkdir "$tmp/bin"
cat >"$tmp/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s|%s\n' "$#" "$1" >>"$OPENED"
OPENER
chmod +x "$tmp/bin/xdg-open"
export OPENED=$tmp/opened PATH="$tmp/bin:$PATH"
"$app" --scene "main menu" --locale in --trace --seconds 60 >"$trace" 2>"$tmp/err" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT

await() { await_in "$1" "$2" "$trace" "$tmp/err" "$OPENED"; }  # await FILE TEXT

# pass_gate N: once the N-th question of the parents' gate is on screen, reads it from the trace
# ("... Berapa tujuh kali tiga? ...") and clicks the keys of its answer, as a parent would.
pass_gate() {
  local n=$1 words question a b answer d i
  for _ in $(seq 100); do
    [ "$(grep -cP '\ttext\tgate_question\t' "$trace")" -ge "$n" ] && break
    sleep 0.1
  done
  question=$(grep -P '\ttext\tgate_question\t' "$trace" | sed -n "${n}p")
  [ -n "$question" ] || { echo "FAIL: the parents' gate did not ask"; tail -20 "$trace"; exit 1; }
  words=(nol satu dua tiga empat lima enam tujuh delapan sembilan)
  a=$(sed -E 's/.*Berapa ([a-z]+) kali.*/\1/' <<<"$question")
  b=$(sed -E 's/.*kali ([a-z]+)\?.*/\1/' <<<"$question")
  for i in "${!words[@]}"; do
    [ "${words[$i]}" = "$a" ] && a=$i
    [ "${words[$i]}" = "$b" ] && b=$i
  done
  answer=$((a * b))
  sleep 0.3
  for d in $(grep -o . <<<"$answer"); do
    i=$(( (d + 9) % 10 ))                  # keys 1..9 then 0, five to a row
    click $((400 + (i % 5) * 120)) $((440 + (i / 5) * 116))
    sleep 0.2
  done
}

await "$trace" $'scene\tmain menu'
find_window
sleep 0.3
click 56 56            # the parents' button in the top-left corner
pass_gate 1
await "$trace" $'scene\torang tua'
sleep 0.3
n=2
for at in "144 712" "392 712" "640 712"; do
  click $at
  pass_gate $n
  n=$((n + 1))
done
await "$trace" $'\tmail\tmailto:'
web=$(grep -P '\turl\t' "$trace" | head -1 | cut -f3)
store=$(grep -P '\turl\t' "$trace" | sed -n 2p | cut -f3)
mail=$(grep -P '\tmail\t' "$trace" | head -1 | cut -f3)
for link in "$web" "$store" "$mail"; do
  await "$OPENED" "1|$link"
done
[ "$(wc -l <"$OPENED")" = 3 ] || { echo "FAIL: the opener ran $(wc -l <"$OPENED") times, wanted 3"; cat "$OPENED"; exit 1; }
echo "window: the parents' corner opened $web, $store and $mail"
