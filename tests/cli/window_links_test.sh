#!/usr/bin/env bash
# End to end in a real window under Xvfb: the parents' corner hands its web page, store page
# and feedback mail to the system's opener, each as one whole argument (no shell in between).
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

await "$trace" $'scene\tmain menu'
find_window
sleep 0.3
click 56 56            # the parents' button in the top-left corner
await "$trace" $'scene\torang tua'
sleep 0.3
for at in "304 360" "640 360" "976 360"; do
  click $at
  sleep 0.2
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
