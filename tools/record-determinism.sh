#!/usr/bin/env bash
# Records the determinism test's expected lines (tests/app/determinism.txt): the run its `args:`
# line names, on a fresh data folder. Run it when play changes on purpose, and commit the file.
# With no argument it builds and uses the release program; a program path may be given instead.
set -euo pipefail
cd "$(dirname "$0")/.."
recording=tests/app/determinism.txt
# A fresh data folder would show the consent form; the pref answers it as a choice saved at an
# earlier launch (consent), so the pinned run plays through the launch's ads as well.
args="--headless --autoplay --runs 2 --seed 1 --trace-hash --pref AdConsent=1"
[[ -f $recording ]] && args=$(sed -n 's/^args: //p' "$recording")
if [[ $# -gt 0 ]]; then
    program=$1
else
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target spider
    program=build/release/app/spider
fi
data=$(mktemp -d)
trap 'rm -rf "$data" "$recording.new"' EXIT
# Word splitting of $args is wanted: it is a plain list of options.
# shellcheck disable=SC2086
output=$("$program" $args --data-dir "$data")
{
    echo "# The determinism test plays this run on a fresh --data-dir and compares its hash and run"
    echo "# lines with these. Record them again after a change of play made on purpose:"
    echo "#   bash tools/record-determinism.sh"
    echo "args: $args"
    grep -E '^(hash: |run [0-9]+: )' <<<"$output"
} >"$recording.new"
mv "$recording.new" "$recording"
echo "recorded $(grep -c '^hash: ' "$recording") seconds in $recording"
