#!/usr/bin/env bash
# --bot regular --matches 3: the bot plays the blue camp through the pointer, the screens are answered as
# with --autoplay, and the program prints one line per match and quits; the same seed prints the same
# lines, and no error is logged.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/match_lines.sh"
run() {
    "$program" --headless --bot regular --matches 3 --seed 1 --data-dir "$dir/$1" 2>&1
}
first="$(run a)" || { echo "the run failed:"; echo "$first"; exit 1; }
expect_match_lines "$first" 3 || exit 1
lines="$(grep '^level ' <<<"$first")"
expect_same_lines "$lines" "$(run b | grep '^level ')" || exit 1
# The orders went through the player's finger, not an AI's door.
verbose="$("$program" --headless --bot regular --matches 1 --seed 1 --verbose --data-dir "$dir/c" 2>&1)"
if ! grep -q '^\[D\] 都没有，挖新的$' <<<"$verbose"; then
    echo "the bot's run logged no dig of the player's finger"
    exit 1
fi
# A name outside the table is refused as CLI11 refuses any value outside its set.
refused="$("$program" --headless --bot master --matches 1 --data-dir "$dir/d" 2>&1)"
if [ $? -eq 0 ] || ! grep -q -- '--bot: master not in {new,regular,expert}' <<<"$refused"; then
    echo "--bot master was not refused:"
    echo "$refused"
    exit 1
fi
echo "$lines"
