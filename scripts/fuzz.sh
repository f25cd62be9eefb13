#!/usr/bin/env bash
# Fuzzes one target with libFuzzer for a given time: installs clang and libFuzzer when missing,
# builds the target in build/fuzz (clang; every layer instrumented) and runs it from its seed
# corpus. New inputs it finds go to build/fuzz/corpus/<target>/, findings (crash-*, leak-*,
# timeout-*, oom-*) to build/fuzz/findings/<target>/.
# Usage: scripts/fuzz.sh <target> [seconds]    e.g. scripts/fuzz.sh fuzz_png 300
#        scripts/fuzz.sh --list                the targets
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 ]]; then
  echo "usage: scripts/fuzz.sh <target> [seconds] (scripts/fuzz.sh --list names the targets)" >&2
  exit 2
fi
scripts/setup-deps.sh test clang libclang-rt-14-dev

dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTHROP_FUZZ=ON \
  -DZANTHROP_TESTS=OFF >/dev/null
if [[ "$1" == --list ]]; then
  ctest --test-dir "$dir" -N -L fuzz | sed -n 's/.*Test *#[0-9]*: \(fuzz_.*\)_corpus$/\1/p'
  exit 0
fi

target=$1
seconds=${2:-300}
name=${target#fuzz_}
seeds=tests/fuzz/corpus/$name
[[ -d "$seeds" ]] || { echo "fuzz.sh: no target '$target' (no seed corpus $seeds)" >&2; exit 2; }
cmake --build "$dir" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "$target"

corpus=$dir/corpus/$name
findings=$dir/findings/$name
mkdir -p "$corpus" "$findings"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# An input that runs longer than this many seconds is reported as a hang.
timeout=10
case "$target" in
  # Lines within the console's own allowances (a million steps and 64 MB, each line run twice) take
  # up to about 16 s in this instrumented build on a quiet machine (a million numbers turned to
  # text: the sanitizer slows their formatting most), against 0.6 s a run in a normal build, where
  # the step charges keep every command within about a second.
  fuzz_script_console) timeout=30 ;;
esac
# The first folder takes what the fuzzer finds; the seed corpus in git is only read.
exec "$dir/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout="$timeout" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" "$seeds"
