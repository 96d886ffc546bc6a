#!/usr/bin/env bash
# Builds the Debian source and binary packages from a clean copy of the tree (the build runs the
# headless test suite), checks them as the distribution would (lintian --pedantic,
# hardening-check, desktop-file-validate, appstreamcli), runs their autopkgtest (debian/tests/:
# installed, the content check, a headless screenshot, the window under Xvfb), then purges them
# and checks that nothing they brought is left. Run as root, or with sudo for the install steps.
#   packaging/check.sh [BUILD]   BUILD: where the packages are built (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-deb}")
tools/setup.sh debhelper devscripts dpkg-dev lintian desktop-file-utils appstream autopkgtest \
  fonts-comic-neue fonts-hosny-amiri cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev \
  nlohmann-json3-dev libstb-dev libpng-dev doctest-dev python3 xvfb xauth
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

version=$(dpkg-parsechangelog -S Version)
project=$(sed -n 's/^project(qalamora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$version" = "$project" ] || { echo "package: debian/changelog says $version, CMakeLists.txt $project"; exit 1; }

# A clean tree: what git tracks, plus new files not ignored; no build folder comes along.
rm -rf "$out"
mkdir -p "$out/qalamora-$version"
git ls-files -z --cached --others --exclude-standard \
  | tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$out/qalamora-$version"
(cd "$out/qalamora-$version" && dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) \
  || { tail -40 "$out/build.log"; echo "package: dpkg-buildpackage failed (log: $out/build.log)"; exit 1; }

arch=$(dpkg --print-architecture)
program_deb="$out/qalamora_${version}_$arch.deb"
data_deb="$out/qalamora-data_${version}_all.deb"
for f in "$program_deb" "$data_deb" "$out/qalamora_${version}.dsc" "$out/qalamora_${version}_$arch.changes"; do
  [ -f "$f" ] || { echo "package: $f was not made"; exit 1; }
done
ls "$out"/qalamora-dbgsym_*.deb >/dev/null || { echo "package: no -dbgsym package"; exit 1; }

# lintian: no error and no warning (overrides in debian/*.lintian-overrides say why).
lintian --pedantic --fail-on error,warning --no-tag-display-limit "$out/qalamora_${version}_$arch.changes"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$program_deb" "$work/root"
dpkg-deb -x "$data_deb" "$work/root"
# Control flow protection needs every object linked in to carry it, and Debian 12's C start-up
# files do not, so no program there can have it; every other protection is required.
hardening-check --nocfprotection "$work/root/usr/bin/qalamora"
id=app.qalamora.Qalamora
desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml"
for size in 48x48 64x64 128x128 256x256; do
  [ -f "$work/root/usr/share/icons/hicolor/$size/apps/$id.png" ] || { echo "package: no $size icon"; exit 1; }
done
[ -f "$work/root/usr/share/man/man1/qalamora.1.gz" ] || { echo "package: no manual page"; exit 1; }
# Every library the program needs is a dependency, also the one it loads by name (SDL_ttf).
depends=$(dpkg-deb -f "$program_deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16; do
  grep -q "$lib" <<<"$depends" || { echo "package: $lib missing from Depends: $depends"; exit 1; }
done
! dpkg-deb -c "$data_deb" | grep -E '\.(ttf|otf)$' | grep -v -- '->' \
  || { echo "package: the data package carries its own copy of a font"; exit 1; }

# The installed packages as Debian tests its own: autopkgtest installs the two packages built here
# (and what debian/tests/control asks for) and runs debian/tests/. Its null virtualisation server
# tests this machine itself, with no container or chroot, so it needs root; the packages stay
# installed for the purge below.
if ! $sudo env -u QALAMORA_ASSETS autopkgtest --no-built-binaries --output-dir "$work/autopkgtest" \
    "$program_deb" "$data_deb" "$out/qalamora-$version/" -- null >"$work/autopkgtest.log" 2>&1; then
  tail -40 "$work/autopkgtest.log"
  echo "package: autopkgtest failed (log above)"
  exit 1
fi
grep -E '^(check-content|headless|window) +PASS' "$work/autopkgtest/summary" | grep -c PASS | grep -qx 3 \
  || { cat "$work/autopkgtest/summary"; echo "package: not every autopkgtest passed"; exit 1; }
files=$(dpkg -L qalamora qalamora-data | sort -u)
$sudo apt-get purge -y -qq qalamora qalamora-data >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; exit 1; }
left=()
while IFS= read -r f; do
  [ -n "$f" ] && [ ! -d "$f" ] && [ -e "$f" -o -L "$f" ] && left+=("$f")
done <<<"$files"
[ -e /usr/share/qalamora ] && left+=(/usr/share/qalamora)
[ ${#left[@]} -eq 0 ] || { printf 'package: left after purge: %s\n' "${left[@]}"; exit 1; }
echo "package: $(basename "$program_deb") and $(basename "$data_deb") build from source with their tests, pass" \
  "lintian --pedantic, hardening-check, desktop-file-validate, appstreamcli and autopkgtest, and purge cleanly"
