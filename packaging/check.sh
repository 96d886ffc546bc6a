#!/usr/bin/env bash
# Builds the Debian package in a build folder (default: build) and checks it as a software
# centre would: the desktop entry and AppStream metadata validate, lintian finds no error, and
# the package unpacked into an empty folder runs from any working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
tools/setup.sh desktop-file-utils appstream lintian dpkg-dev help2man

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake "$build" >/dev/null   # picks up help2man if it was just installed
cmake --build "$build" --target qalamora qalamora_docs
(cd "$build" && cpack -G DEB >/dev/null)
version=$("$build/qalamora" --version | awk '{print $2}')
deb="$build/qalamora_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package: $deb was not made"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
id=app.qalamora.Qalamora
desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml"
for size in 48x48 64x64 128x128 256x256; do
  [ -f "$work/root/usr/share/icons/hicolor/$size/apps/$id.png" ] || { echo "package: no $size icon"; exit 1; }
done
[ -f "$work/root/usr/share/man/man6/qalamora.6.gz" ] || { echo "package: no manual page"; exit 1; }
# lintian's errors fail the check; its warnings are shown.
lintian --fail-on error "$deb"

# The unpacked program finds its assets next to itself, whatever the working folder.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u QALAMORA_ASSETS SDL_AUDIODRIVER=dummy "$work/root/usr/bin/qalamora" --check-content >/dev/null)
(cd "$work/elsewhere" && env -u QALAMORA_ASSETS SDL_AUDIODRIVER=dummy "$work/root/usr/bin/qalamora" --headless \
  --scene "main menu" --frames 5 --screenshot "$work/shot.png")
[ -s "$work/shot.png" ] || { echo "package: the unpacked program wrote no screenshot"; exit 1; }
echo "package: $(basename "$deb") passes desktop-file-validate, appstreamcli, lintian, and runs unpacked"
