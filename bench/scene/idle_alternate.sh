#!/bin/sh
# The game's title against the idle peer, blitting headless, measured in turns: game, peer, game,
# peer... so that both see the same load on a shared machine. Prints each pair's ratio
# (title / peer) and the median of the ratios.
#   bench/scene/idle_alternate.sh [BUILD] [ROUNDS]   BUILD: build/bench, ROUNDS: 5
# Each measure is the share of one core (utime + stime of all threads) over IDLE_S seconds (10),
# taken WAIT seconds after start (15 for the game, whose splashes and title intro end before then; 3
# for the peer), as bench/scene/run.sh takes it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/bench}
rounds=${2:-5}
IDLE_S=${IDLE_S:-10}

measure() { # wait, command...
  wait=$1
  shift
  "$here/cpu_share.sh" "$wait" "$IDLE_S" "$@"
}

saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
ratios=
echo "# load before: $(cut -d' ' -f1-3 /proc/loadavg)"
i=1
while [ "$i" -le "$rounds" ]; do
  game=$(measure 15 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$saves/$i" \
    "$build/zanthrop" --window-hardware=false)
  peer=$(measure 3 env SDL_VIDEODRIVER=dummy "$build/bench/peer_idle" software)
  ratio=$(awk -v g="$game" -v p="$peer" 'BEGIN { printf "%.2f", (p > 0 ? g / p : 0) }')
  echo "round $i title=$game% peer=$peer% ratio=$ratio"
  ratios="$ratios $ratio"
  i=$((i + 1))
done
echo "$ratios" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "median ratio %.2f over %d rounds\n", m, NR }'
echo "# load after: $(cut -d' ' -f1-3 /proc/loadavg)"
