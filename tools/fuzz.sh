#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitisers (build/fuzz) and runs each for SECONDS
# (default 60) from the shipped content, input files and a saved-progress file as seeds. A fault
# leaves the input that caused it in build/fuzz/findings/ and fails the script.
#   bash tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${SPIDER_JOBS:-$(nproc)}" >/dev/null

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out" build/fuzz/findings
seeds() { # TARGET: a folder of seed files for it
  local dir="$out/seeds-$1"
  mkdir -p "$dir"
  case "$1" in
    fuzz_content) find assets -name '*.json' ! -name build.json -exec cp --backup=numbered -t "$dir" {} + ;;
    fuzz_input_script) cp docs/*.txt fuzz/seeds/input/* "$dir" ;;
    fuzz_save_reader) cp fuzz/seeds/save/* "$dir" ;;
  esac
  echo "$dir"
}

for target in fuzz_content fuzz_input_script fuzz_save_reader; do
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  if ! build/fuzz/fuzz/"$target" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$target"- "$corpus" "$(seeds "$target")" \
      >"$out/$target.log" 2>&1; then
    tail -40 "$out/$target.log"
    echo "error: $target found a fault; its input is in build/fuzz/findings/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log")
  echo "$target: $runs inputs in ${seconds} s, no fault"
done
