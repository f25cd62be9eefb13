#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --window-width=1024 --window-height=768).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTHROP_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc 2>/dev/null || echo 2)" --target zanthrop
exec build/release/zanthrop "$@"
