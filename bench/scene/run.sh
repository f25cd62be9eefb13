#!/bin/sh
# The sprite scene drawn by the engine and by SDL2's renderers (our copies in bench/peers/), each
# program in a fresh Xvfb, beside the memory traffic of the engine's sprites alone
# (bench/peers/lines_ref.cpp), then the idle CPU of the game's title, the engine's empty state and the
# peers' idle program (blitting headless, GL under Xvfb); prints one table of both with the ratios.
#   bench/scene/run.sh [BUILD]     BUILD: a folder configured with -DZANTHROP_BENCH=ON (build/bench)
# and built whole, e.g.
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANTHROP_BENCH=ON
#   cmake --build build/bench -j 2
# Needs xvfb-run (scripts/test.sh installs it) and python3. Tunable through the environment: F (timed
# frames, 600), NS (sprite counts, "0 1000 10000 50000"), ROUNDS (turns of every scene program at each
# count, 3: the table gives the median of their medians, so one slow phase of a shared machine does
# not decide a ratio), IDLE_S (seconds of idle CPU measured, 10),
# LIMIT (seconds one scene program may take before it counts as failed, 600; GL under a software
# driver takes minutes at 50,000 sprites), OUT (where the log goes, /tmp). Machines are noisy: compare
# the ratios of one run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/bench}
F=${F:-600}
ROUNDS=${ROUNDS:-3}
NS=${NS:-"0 1000 10000 50000"}
IDLE_S=${IDLE_S:-10}
LIMIT=${LIMIT:-600}
OUT=${OUT:-/tmp}
SCREEN="-screen 0 1024x768x24"
bin=$build/bench
for program in bench_scene bench_pxl_scene bench_pxl bench_pxl_gl peer_sdl peer_idle memcpy_ref lines_ref; do
  [ -x "$bin/$program" ] || { echo "run.sh: $bin/$program is missing: build $build with -DZANTHROP_BENCH=ON" >&2; exit 1; }
done
[ -x "$build/zanthrop" ] || { echo "run.sh: $build/zanthrop is missing: build $build whole" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "run.sh: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

log="$OUT/scene-$(date -u +%Y%m%dT%H%M%SZ).log"
{
  echo "# sprite scene and idle, engine and peers  $(date -u +%Y-%m-%dT%H:%M:%SZ)  F=$F warmup=60 rounds=$ROUNDS idle=${IDLE_S}s"
  echo "# nproc=$(nproc) load_before=\"$(cut -d' ' -f1-3 /proc/loadavg)\""
} | tee "$log"
"$bin/memcpy_ref" | sed 's/^/start /' | tee -a "$log"
x() { xvfb-run -a -s "$SCREEN" "$@"; }
# The rounds take turns within each count, so the programs compared share the machine's phases.
for n in $NS; do
  for round in $(seq "$ROUNDS"); do
    for cmd in "peer_sdl software" "peer_sdl opengl" "bench_scene software" "lines_ref alone" \
               "bench_pxl_scene blit" "bench_pxl_scene gl" "bench_pxl_scene gl-window"; do
      set -- $cmd
      extra=
      [ "$1" = bench_scene ] && extra=percall # the platform's own cost of one drawing call per sprite
      if res=$(x timeout -s KILL "$LIMIT" "$bin/$1" "$2" "$n" "$F" $extra 2>/dev/null); then
        echo "$res"
      else
        echo "FAILED $cmd N=$n"
      fi | tee -a "$log"
    done
  done
done
"$bin/memcpy_ref" | sed 's/^/end   /' | tee -a "$log"

# Idle: the share of one core a program uses (utime + stime, all threads) over IDLE_S seconds, once
# it has started (WAIT seconds). Lines: idle <name> cpu_percent=<p>
idle() { # name, wait, command...
  name=$1 wait=$2
  shift 2
  echo "idle $name cpu_percent=$(x "$here/cpu_share.sh" "$wait" "$IDLE_S" "$@")" | tee -a "$log"
}
# GL idles under Xvfb; blit idles headless (SDL's dummy video driver): under X, SDL2's software
# renderer spends far more on putting each frame into the X server than on the frame itself.
headless="env SDL_VIDEODRIVER=dummy"
idle peer-gl 3 "$bin/peer_idle" opengl
idle peer-blit 3 $headless "$bin/peer_idle" software
# The game from start-up to its title screen at rest (the splashes and the title's intro are over
# within 14 s), a fresh save folder.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
idle title-gl 15 env XDG_DATA_HOME="$saves/gl" SDL_AUDIODRIVER=dummy "$build/zanthrop"
idle title-blit 15 $headless XDG_DATA_HOME="$saves/blit" SDL_AUDIODRIVER=dummy "$build/zanthrop" --window-hardware=false
# The same without a sound device (SDL finds no driver of that name, so the game plays silent): the
# peer plays no sound, and the title's music, decoded as it plays, is most of what the game's idle
# costs beyond the peer's.
idle title-blit-silent 15 $headless XDG_DATA_HOME="$saves/silent" SDL_AUDIODRIVER=none "$build/zanthrop" --window-hardware=false
# The engine on an empty state (bench_pxl, bench_pxl_gl), in the same form.
engine_idle() { # name, benchmark filter, command...
  name=$1 filter=$2
  shift 2
  x "$@" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
print("idle %s cpu_percent=%.2f" % (sys.argv[1], b["cpu_percent_of_one_core"]))' "$name" | tee -a "$log"
}
engine_idle empty-gl EmptyStateTiles "$bin/bench_pxl_gl"
engine_idle empty-blit EmptyStateBlit $headless "$bin/bench_pxl"
echo "# load_after=\"$(cut -d' ' -f1-3 /proc/loadavg)\"  log: $log" | tee -a "$log"
echo
python3 "$here/table.py" "$log"
