#!/usr/bin/env bash
# --autoplay --matches K: an AI plays each side, the result panels are answered as a player would, and
# the program prints one line per match and quits; the same seed prints the same lines, no error is
# logged, and the next start goes on from the level the run reached.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/match_lines.sh"
run() {
    "$program" --headless --autoplay --matches 4 --seed 1 --data-dir "$dir/$1" 2>&1
}
first="$(run a)" || { echo "the run failed:"; echo "$first"; exit 1; }
expect_match_lines "$first" 4 || exit 1
lines="$(grep '^level ' <<<"$first")"
# Level 1 is won, so the run moves on.
if ! grep -q '^level 1: Blue won' <<<"$lines" || ! grep -q '^level 2: ' <<<"$lines"; then
    echo "level 1 should be won and level 2 played:"
    echo "$lines"
    exit 1
fi
expect_same_lines "$lines" "$(run b | grep '^level ')" || exit 1
# The record keeps the level reached: a further match starts from there.
last="$(tail -n 1 <<<"$lines" | sed -E 's/^level ([0-9]+):.*/\1/')"
reached=$last
if grep -q "^level $last: Blue won" <<<"$lines"; then
    reached=$((last + 1))
fi
again="$("$program" --headless --autoplay --matches 1 --seed 1 --data-dir "$dir/a" 2>&1 | grep '^level ')"
if ! grep -q "^level $reached: " <<<"$again"; then
    echo "after reaching level $reached the next run played: $again"
    exit 1
fi
echo "$lines"
