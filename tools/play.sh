#!/usr/bin/env bash
# Sets up what is missing, builds the release program and plays. Arguments go to spider.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(bash tools/build-jobs.sh)"
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target spider
exec build/release/app/spider "$@"
