#!/usr/bin/env bash
# Sets up what is missing, checks the formatting, builds with warnings fatal and the address and
# undefined-behaviour sanitisers, runs every test, then fuzzes each reader for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(bash tools/build-jobs.sh)"
bash tools/install-deps.sh
bash tools/format-check.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs" --timeout 600
bash tools/fuzz.sh 5
# The browser build, played in headless chromium; it bakes its glyphs with the build above.
SPIDER_GLYPH_BAKER="$PWD/build/ci/tools/glyph_baker" bash tools/web.sh --test
