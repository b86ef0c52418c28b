#!/usr/bin/env bash
# Checks C++ sources against .clang-format: those changed since BASE (a commit) when given, else
# every tracked .h and .cpp file. Prints the first differences and fails when a file is off;
# `bash tools/format.sh` formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.h' '*.cpp')
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
[ ${#files[@]} -eq 0 ] && exit 0
if ! report="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
  printf '%s\n' "$report" | head -40
  echo "error: these files differ from .clang-format; bash tools/format.sh formats them" >&2
  exit 1
fi
