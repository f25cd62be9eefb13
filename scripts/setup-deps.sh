#!/usr/bin/env bash
# Installs the Debian 12 packages Zanthrop needs to build, run and test.
# Idempotent: prints nothing and installs nothing when everything is present.
# Usage: scripts/setup-deps.sh [extra packages...]   (scripts/fuzz.sh adds clang and libFuzzer)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libepoxy-dev libcairo2-dev libfreetype-dev libstb-dev libpng-dev
  libvorbis-dev libogg-dev libmbedtls-dev libpcre2-dev nlohmann-json3-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth xdotool imagemagick libgl1-mesa-dri libglx-mesa0 xdg-utils ca-certificates
  "$@"
)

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
