#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the generators need, only those missing.
#   tools/setup.sh            the build's and the tests' packages
#   tools/setup.sh --generators  what every asset generator needs (tools/check_generated.py --all)
#   tools/setup.sh PKG...     those packages instead (the package check, the browser build)
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev
  nlohmann-json3-dev doctest-dev libbenchmark-dev libstb-dev libpng-dev libvorbis-dev xvfb xauth xdotool strace groff-base espeak-ng
  python3-pil libraqm0 sox pocketsphinx pocketsphinx-en-us fonts-noto-color-emoji fonts-hosny-amiri fonts-comic-neue default-jdk-headless libharfbuzz-bin librsvg2-bin)
if [ "${1:-}" = --generators ]; then
  packages=(python3-pil libraqm0 python3-fonttools espeak-ng sox libsox-fmt-base festival festvox-us-slt-hts
    fonts-noto-color-emoji fonts-hosny-amiri fonts-comic-neue)
  command -v npm >/dev/null || packages+=(npm)  # the surah and quiz generators fetch quran-json with it
elif [ $# -gt 0 ]; then
  packages=("$@")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
