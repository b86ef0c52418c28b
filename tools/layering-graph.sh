#!/usr/bin/env bash
# Draws the build's layering (docs/layering.png) from `cmake --graphviz`: our libraries and the
# game program, each edge a "may include" (redundant edges removed, so the layers read top down).
# Needs graphviz (apt-get install graphviz).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/layering.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -S . -B "$work/build" --graphviz="$work/spider.dot" >/dev/null
# Drop the legend and the aliases' second label lines, shorten names, then reduce and draw.
sed -e '/subgraph clusterLegend/,/^}/d' -e 's/\\n(spider::[a-z_]*)//' -e 's/label = "spider_/label = "/' \
    -e 's/shape = pentagon/shape = box, style = rounded/' "$work/spider.dot" |
  tred | dot -Grankdir=TB -Gnodesep=0.3 -Granksep=0.45 -Nfontname="DejaVu Sans" -Tpng -o "$out"
echo "wrote $out"
