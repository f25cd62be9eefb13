#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the project's clang-format style, and lists the files.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over every file; each difference is reported as "file:line:col: error: code should be clang-formatted".
# clang-format fails on a badly formatted file; the list below says which, so its status is not ours.
bad=$({ clang-format --dry-run --Werror "${files[@]}" 2>&1 || true; } | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [[ -n "$bad" ]]; then
  echo "check-format: these files differ from .clang-format (fix with scripts/check-format.sh --fix):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files match .clang-format"
