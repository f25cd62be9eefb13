#!/usr/bin/env bash
# Installs the Debian 12 packages Zanthrop needs: "play" installs what building and playing the
# game needs (scripts/run.sh); "test" (the default) adds the test and formatting tools
# (scripts/test.sh).
# Idempotent: prints nothing and installs nothing when everything is present.
# Usage: scripts/setup-deps.sh [play|test] [extra packages...]   (scripts/fuzz.sh adds clang)
set -euo pipefail

# Building and playing: the tool chain, the libraries the game links, the GL drivers, the web
# browser launcher the game opens links with, and the certificate authorities of the score service.
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libcairo2-dev libfreetype-dev libstb-dev libpng-dev
  libvorbis-dev libogg-dev libmbedtls-dev libpcre2-dev nlohmann-json3-dev libpugixml-dev
  libgl1-mesa-dri libglx-mesa0 xdg-utils ca-certificates
)
# Testing on top: the format check, the test and benchmark libraries (valgrind for the client
# requests the benchmarks make under callgrind), the font the text tests measure, and the virtual X
# display with pointer input and screen capture for the GL tests.
TEST_PACKAGES=(
  clang-format
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  fonts-dejavu-core
  xvfb xauth xdotool imagemagick
)

case "${1:-test}" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  test) PACKAGES=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "setup-deps: unknown set '$1' (play or test)" >&2; exit 2 ;;
esac
PACKAGES+=("${@:2}")

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup-deps: these packages are missing: ${missing[*]}" >&2
  echo "setup-deps: run this script as root or install sudo to install them." >&2
  exit 1
fi

echo "setup-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
