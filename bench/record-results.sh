#!/usr/bin/env bash
# Runs benchmark programs of the release build and keeps their figures as CSV, one folder per
# machine: bench/results/MACHINE/BENCH.csv (Google Benchmark's CSV, counters as columns), with the
# commit and date on the lines above the table. MACHINE is $SPIDER_MACHINE, else the host name.
#
#   bash bench/record-results.sh                       # every bench
#   bash bench/record-results.sh track_triggers game_length
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release/bench
[ -d "$build" ] || { echo "error: no $build; build the release preset first" >&2; exit 2; }
machine="${SPIDER_MACHINE:-$(hostname)}"
out="bench/results/$machine"
mkdir -p "$out"
if [ $# -eq 0 ]; then
  set -- $(cd "$build" && ls bench_* | sed 's/^bench_//')
fi
for name in "$@"; do
  program="$build/bench_$name"
  [ -x "$program" ] || { echo "error: no benchmark program $program" >&2; exit 2; }
  csv="$out/$name.csv"
  {
    echo "# commit $(git rev-parse --short HEAD), $(date -u +%Y-%m-%dT%H:%MZ), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
    "$program" --benchmark_format=csv 2>/dev/null
  } > "$csv"
  echo "wrote $csv"
done
