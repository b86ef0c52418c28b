#!/usr/bin/env bash
# Prints how many compile jobs the build may run at once: SPIDER_JOBS, or every core when unset.
set -euo pipefail
jobs="${SPIDER_JOBS:-$(nproc)}"
if [[ ! "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "error: SPIDER_JOBS must be a whole number above 0, not \"$jobs\"" >&2
    exit 2
fi
echo "$jobs"
