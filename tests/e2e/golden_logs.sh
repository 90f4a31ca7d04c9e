#!/usr/bin/env bash
# The program's own event log (--log-events) of four autoplayed matches equals the expected files in
# tests/game/golden/ byte for byte. scripts/update-golden rewrites them with the program.
# Usage: golden_logs.sh PROGRAM GOLDEN_FOLDER
set -uo pipefail
program="$1"
golden="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/golden_cases.sh"
status=0
for case in "${golden_cases[@]}"; do
    read -r level seed <<<"$case"
    if ! out="$(golden_run "$program" "$level" "$seed" "$dir/level$level.txt" "$dir/data$level" 2>&1)"; then
        echo "level $level, seed $seed: the run failed:"
        echo "$out"
        status=1
        continue
    fi
    if ! cmp -s "$golden/level$level.txt" "$dir/level$level.txt"; then
        echo "level $level, seed $seed: the event log differs from $golden/level$level.txt:"
        diff "$golden/level$level.txt" "$dir/level$level.txt" | head -n 20
        status=1
    fi
done
exit "$status"
