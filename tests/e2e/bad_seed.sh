#!/usr/bin/env bash
# Seeds outside 0 .. 2^64 - 1 are refused as any bad option is, never taken as some other seed.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for seed in -1 18446744073709551616 12abc ""; do
    output="$("$program" --headless --frames 1 --data-dir "$dir" --seed "$seed" 2>&1)"
    rc=$?
    if [ "$rc" -eq 0 ] || ! grep -q -- "--seed" <<<"$output"; then
        echo "--seed '$seed' was not refused (exit $rc):"
        echo "$output"
        exit 1
    fi
done
output="$("$program" --headless --frames 1 --data-dir "$dir" --seed 18446744073709551615 2>&1)" || {
    echo "the largest seed was refused:"
    echo "$output"
    exit 1
}
echo "bad seeds refused, the largest accepted"
