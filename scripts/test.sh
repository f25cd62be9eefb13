#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors and runs every test:
# a normal build, then an AddressSanitizer + UndefinedBehaviorSanitizer build. GL tests run under
# xvfb-run.
# Usage: scripts/test.sh [normal|sanitize]...   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/check-format.sh
scripts/check-layers.sh
scripts/check-make-token.py

jobs=$(nproc 2>/dev/null || echo 2)
modes=("$@")
[[ ${#modes[@]} -eq 0 ]] && modes=(normal sanitize)

# A clean normal build takes about 3.5 GB, a clean sanitizer build about 5.2 GB; a run short of disk
# fails only at its last links, so say so at the start (what a build folder holds already counts).
held_mb() { if [[ -d $1 ]]; then du -sm "$1" | cut -f1; else echo 0; fi; }
need_mb=0
for mode in "${modes[@]}"; do
  case "$mode" in
    normal) need_mb=$((need_mb + 3600 - $(held_mb build/test))) ;;
    sanitize) need_mb=$((need_mb + 5300 - $(held_mb build/sanitize))) ;;
  esac
done
free_mb=$(df -Pm . | awk 'NR == 2 {print $4}')
if [[ -n "$free_mb" && "$free_mb" -lt "$need_mb" ]]; then
  echo "test.sh: warning: about $need_mb MB of free disk may be needed here, $free_mb MB free" >&2
fi

for mode in "${modes[@]}"; do
  case "$mode" in
    normal)   dir=build/test;     flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTHROP_SANITIZE=OFF) ;;
    # Line tables are all the sanitizers' reports need, at a fraction of full debug info's size.
    sanitize) dir=build/sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DZANTHROP_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
                                         -DCMAKE_C_FLAGS_DEBUG=-g1) ;;
    *) echo "test.sh: unknown mode '$mode' (normal or sanitize)" >&2; exit 2 ;;
  esac
  echo "== $mode build"
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" -DZANTHROP_TESTS=ON -DZANTHROP_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $mode tests"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" UBSAN_OPTIONS="print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  ctest --test-dir "$dir" -L unit -j "$jobs" --output-on-failure --no-tests=ignore
  if [[ "$mode" == normal ]]; then
    # ctest runs every test in a process of its own. Here each unit test program also runs whole,
    # its tests in a random order and twice, so a test that relies on what another left behind
    # (or on running first) fails.
    echo "== unit test programs, shuffled and repeated"
    (cd "$dir/tests" && find . -maxdepth 1 -name 'test_*' -type f -executable ! -name '*_gl' -print0 |
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy xargs -0 -P "$jobs" -I{} sh -c \
        '"$1" --gtest_shuffle --gtest_repeat=2 --gtest_brief=1 >"$1.shuffled.log" 2>&1 ||
         { cat "$1.shuffled.log"; echo "shuffled run of $1 failed" >&2; exit 1; }' sh {})
  fi
  # The GL driver keeps allocations alive until exit; leak checking there reports the driver, not us.
  ASAN_OPTIONS="detect_leaks=0" xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$dir" -L gl --output-on-failure --no-tests=ignore
done

# Fuzz targets: each reader of outside bytes runs over its seed corpus (tests/fuzz/corpus/<name>)
# in the sanitizer build, through the replay program where there is no fuzzing engine.
for mode in "${modes[@]}"; do
  [[ "$mode" == sanitize ]] || continue
  echo "== fuzz corpora (sanitize build)"
  cmake -S . -B build/sanitize -DZANTHROP_FUZZ=ON >/dev/null
  cmake --build build/sanitize -j "$jobs" --target fuzz_targets
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir build/sanitize -L fuzz --output-on-failure --no-tests=error
done
