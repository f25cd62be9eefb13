#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own, and lists the includes.
# Layers, bottom up (docs/CONVENTIONS.md): runtime, hostkit, displaykit, pxl, quorlib, source (the
# game). Tests and benchmarks of a layer (tests/<layer>/, bench/<layer>/; tests/game/ for the game)
# are held to the same order; their shared helpers (tests/support/) sit above every layer.
# Usage: scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.c')
bad=$(printf '%s\0' "${files[@]}" | xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk '
    BEGIN {
      n = split("runtime hostkit displaykit pxl quorlib source", names, " ")
      for (i = 1; i <= n; ++i) rank[names[i]] = i
      rank["game"] = rank["source"]
    }
    {
      file = $0; sub(/:.*/, "", file)
      split(file, part, "/")
      own = ""
      if (part[1] in rank) own = part[1]
      else if ((part[1] == "tests" || part[1] == "bench") && (part[2] in rank)) own = part[2]
      if (own == "") next
      header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      split(header, hpart, "/")
      if (!(hpart[1] in rank) || hpart[1] == "game") next
      if (rank[hpart[1]] > rank[own]) {
        line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
        printf "%s:%s: %s includes %s, a header of %s\n", file, line, own, header, hpart[1]
      }
    }')
if [[ -n "$bad" ]]; then
  echo "check-layers: these includes reach a layer above the file's own (order in docs/CONVENTIONS.md):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  exit 1
fi
echo "check-layers: ${#files[@]} files include only their own layer and those below"
