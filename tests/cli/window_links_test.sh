#!/usr/bin/env bash
# End to end in a real window under Xvfb: past the parents' gate (answered from each question the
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
# The corner's addresses are the test's own, on the .test domain (reserved for tests), whatever
# the build names: a copy of the assets whose corner names them.
shipped=$(cd "$(dirname "$0")/../../assets" && pwd)
mkdir -p "$tmp/assets/scenes"
for entry in "$shipped"/* "$shipped"/scenes/*; do
  [ "$entry" = "$shipped/scenes" ] || ln -s "$entry" "$tmp/assets/${entry#"$shipped"/}"
done
rm "$tmp/assets/scenes/orang tua.json"
sed -e 's|\${QALAMORA_WEB_URL}|https://qalamora.test/|' -e 's|\${QALAMORA_FEEDBACK_EMAIL}|feedback@qalamora.test|' \
  "$shipped/scenes/orang tua.json" >"$tmp/assets/scenes/orang tua.json"
# Seed 18 asks the same question twice in a row on the parents' corner: each asking must be seen.
"$app" --assets "$tmp/assets" --scene "main menu" --locale in --seed 18 --trace --trace-places --seconds 60 >"$trace" 2>"$tmp/err" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT

await() { await_in "$1" "$2" "$trace" "$tmp/err" "$OPENED"; }  # await FILE TEXT

await "$trace" $'scene\tmain menu'
find_window
click_on button_parents
pass_gate 1
await "$trace" $'scene\torang tua'
n=2
for button in button_parents_web button_parents_rate button_parents_mail; do
  click_on $button
  pass_gate $n
  n=$((n + 1))
done
await "$trace" $'\tmail\tmailto:'
web=$(grep -P '\turl\t' "$trace" | head -1 | cut -f3)
store=$(grep -P '\turl\t' "$trace" | sed -n 2p | cut -f3)
mail=$(grep -P '\tmail\t' "$trace" | head -1 | cut -f3)
[ "$web" = https://qalamora.test/ ] && [[ $mail == mailto:feedback@qalamora.test\?* ]] ||
  { echo "FAIL: the corner opened $web and $mail, not the test's addresses"; exit 1; }
for link in "$web" "$store" "$mail"; do
  await "$OPENED" "1|$link"
done
[ "$(wc -l <"$OPENED")" = 3 ] || { echo "FAIL: the opener ran $(wc -l <"$OPENED") times, wanted 3"; cat "$OPENED"; exit 1; }
echo "window: the parents' corner opened $web, $store and $mail"
