#!/bin/sh
# Runs the sprite scene (bench_scene) and the peers of ../shared/peers in one log, each program in a
# fresh Xvfb, then measures idle CPU of the game against the peers' idle program.
#   bench/scene/run.sh BENCH_BIN_DIR [LABEL]   e.g. bench/scene/run.sh build/bench/bench after
# BENCH_BIN_DIR holds bench_scene and bench_pxl_scene (configure with -DZANTHROP_BENCH=ON, Release), and
# for the engine's idle figures bench_pxl and bench_pxl_gl.
# Environment: F (timed frames, 600), NS (sprite counts, "0 1000 10000 50000"), PEERS (the peers'
# folder, /work/shared/peers), OUT (log folder, /tmp), IDLE_S (seconds of idle CPU measured, 10).
# Summarise with: python3 "$PEERS/table.py" LOG
set -eu
build=$1
label=${2:-zanth}
F=${F:-600}
NS=${NS:-"0 1000 10000 50000"}
PEERS=${PEERS:-/work/shared/peers}
OUT=${OUT:-/tmp}
IDLE_S=${IDLE_S:-10}
SCREEN="-screen 0 1024x768x24"
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
FLAGS="-O2 -std=c++17"
g++ $FLAGS -o "$bin/peer_sdl" "$PEERS/peer_sdl.cpp" $(sdl2-config --cflags --libs)
g++ $FLAGS -o "$bin/peer_idle" "$PEERS/peer_idle.cpp" $(sdl2-config --cflags --libs)
g++ $FLAGS -o "$bin/memcpy_ref" "$PEERS/memcpy_ref.cpp"

log="$OUT/scene-$label-$(date -u +%Y%m%dT%H%M%SZ).log"
{
  echo "# sprite scene, engine ($label) and peers  $(date -u +%Y-%m-%dT%H:%M:%SZ)  F=$F warmup=60"
  echo "# nproc=$(nproc) load_before=\"$(cut -d' ' -f1-3 /proc/loadavg)\""
} | tee "$log"
"$bin/memcpy_ref" | sed 's/^/start /' | tee -a "$log"
for n in $NS; do
  for cmd in "$bin/peer_sdl software" "$bin/peer_sdl opengl" "$build/bench_scene software" \
             "$build/bench_scene gl" "$build/bench_scene software-percall" \
             "$build/bench_pxl_scene blit" "$build/bench_pxl_scene gl"; do
    set -- $cmd
    prog=$1 mode=$2 extra=
    [ "$mode" = software-percall ] && mode=software extra=percall
    if res=$(xvfb-run -a -s "$SCREEN" "$prog" "$mode" "$n" "$F" $extra 2>/dev/null); then
      echo "$res"
    else
      echo "FAILED $cmd N=$n"
    fi | sed "s/^zanth /$label /" | tee -a "$log"
  done
done
"$bin/memcpy_ref" | sed 's/^/end   /' | tee -a "$log"

# Idle: CPU time (utime + stime, all threads) over IDLE_S seconds after 3 s of start-up.
idle() { # name, command...
  name=$1; shift
  xvfb-run -a -s "$SCREEN" sh -c "\"\$@\" & p=\$!; sleep 3; a=\$(awk '{print \$14 + \$15}' /proc/\$p/stat);
    sleep $IDLE_S; b=\$(awk '{print \$14 + \$15}' /proc/\$p/stat); kill \$p; wait \$p 2>/dev/null;
    echo \"idle $name cpu_percent=\$(echo \"scale=2; (\$b - \$a) * 100 / $(getconf CLK_TCK) / $IDLE_S\" | bc)\"" sh "$@" |
    tee -a "$log"
}
idle "peer_idle-opengl" "$bin/peer_idle" opengl
idle "peer_idle-software" "$bin/peer_idle" software
for m in gl software; do
  xvfb-run -a -s "$SCREEN" "$build/bench_scene" idle-$m "$IDLE_S" | sed "s/zanth-/$label-/" | tee -a "$log"
done
SDL_VIDEODRIVER=dummy "$build/bench_scene" idle-software "$IDLE_S" | sed "s/zanth-software/$label-dummy/" | tee -a "$log"
# The engine on an empty state (bench_pxl, bench_pxl_gl), in the same "idle" form.
engine_idle() { # name, benchmark filter, command...
  name=$1 filter=$2; shift 2
  "$@" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
print("idle %s cpu_percent=%.2f frames_shown=%d" % (sys.argv[1], b["cpu_percent_of_one_core"], b["frames_shown"]))' "$name" |
    tee -a "$log"
}
if [ -x "$build/bench_pxl" ]; then
  engine_idle "$label-pxl-blit-x11" EmptyStateBlit xvfb-run -a -s "$SCREEN" "$build/bench_pxl"
  engine_idle "$label-pxl-blit-dummy" EmptyStateBlit env SDL_VIDEODRIVER=dummy "$build/bench_pxl"
fi
if [ -x "$build/bench_pxl_gl" ]; then
  engine_idle "$label-pxl-tiles" EmptyStateTiles xvfb-run -a -s "$SCREEN" "$build/bench_pxl_gl"
fi
echo "# log: $log"
