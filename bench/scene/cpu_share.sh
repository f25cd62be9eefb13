#!/bin/sh
# The share of one core, in per cent, a program uses (utime + stime of all its threads) over SECONDS,
# measured once it has run WAIT seconds; the program is stopped after.
#   bench/scene/cpu_share.sh WAIT SECONDS command...
set -eu
wait=$1 seconds=$2
shift 2
"$@" >/dev/null 2>&1 &
p=$!
sleep "$wait"
a=$(awk '{print $14 + $15}' /proc/$p/stat)
sleep "$seconds"
b=$(awk '{print $14 + $15}' /proc/$p/stat)
kill $p
wait $p 2>/dev/null || true
awk -v a="$a" -v b="$b" "BEGIN { printf \"%.2f\n\", (b - a) * 100 / $(getconf CLK_TCK) / $seconds }"
