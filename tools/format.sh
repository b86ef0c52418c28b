#!/usr/bin/env bash
# Formats C++ sources with .clang-format: those changed since BASE (default HEAD, so the files you
# are editing), or every tracked .h and .cpp file with --all.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
else
  mapfile -t files < <(git diff --name-only --diff-filter=d "${1:-HEAD}" -- '*.h' '*.cpp')
fi
[ ${#files[@]} -eq 0 ] || clang-format -i "${files[@]}"
