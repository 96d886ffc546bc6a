#!/usr/bin/env bash
# The built program's advertising, as its trace shows it: with ads built in, the main menu asks
# for a banner and an interstitial, every load directed at children; built without, nothing.
# The content rating of the same build (its AppStream metadata) declares advertising exactly then.
set -u
app=$1 ads=$2 metainfo=${3:-}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'tap button_parents\ngate pass\nwait 0.5\ntap button_corner_back\nwait 0.5\n' >"$tmp/play.txt"
"$app" --headless --trace --scene "main menu" --script "$tmp/play.txt" >"$tmp/out" || { echo "FAIL: the run"; exit 1; }
grep -P '^[0-9.]+\tad\t' "$tmp/out" >"$tmp/ads"
case "$ads" in
  ON|on|1|TRUE|true|YES|yes)
    loads=$(grep -cP '\tad\tload' "$tmp/ads")
    tagged=$(grep -cP '\tad\tload[A-Za-z]+\t[^\t]*\tchild-directed$' "$tmp/ads")
    [ "$loads" = 4 ] || { echo "FAIL: $loads ad loads, wanted 4"; cat "$tmp/out"; exit 1; }
    [ "$tagged" = "$loads" ] || { echo "FAIL: a load is not child-directed"; cat "$tmp/ads"; exit 1; }
    rated=1
    ;;
  *)
    [ ! -s "$tmp/ads" ] || { echo "FAIL: ads built out, yet the app asked:"; cat "$tmp/ads"; exit 1; }
    rated=0
    ;;
esac
grep -qP '\tscene\torang tua$' "$tmp/out" || { echo "FAIL: the parents' corner did not open"; exit 1; }
if [ -n "$metainfo" ]; then
  declared=$(grep -c 'id="money-advertising"' "$metainfo")
  [ "$declared" = "$rated" ] || { echo "FAIL: the content rating declares advertising $declared times, wanted $rated"; exit 1; }
fi
echo "advertising built ${ads}: as it should be"
