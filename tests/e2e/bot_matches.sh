#!/usr/bin/env bash
# --bot regular --matches 3: the bot plays the blue camp through the pointer, the screens are answered as
# with --autoplay, and the program prints one line per match and quits; the same seed prints the same
# lines, and no error is logged.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {
    "$program" --headless --bot regular --matches 3 --seed 1 --data-dir "$dir/$1" 2>&1
}
first="$(run a)" || { echo "the run failed:"; echo "$first"; exit 1; }
lines="$(grep '^level ' <<<"$first")"
pattern='^level [0-9]+: (Blue won|Red won|time over) after [0-9]+\.[0-9] s; forts ((Blue|Red|Empty) [0-9]+(, )?)+; coins [0-9]+$'
if [ "$(grep -c . <<<"$lines")" -ne 3 ] || [ "$(grep -Ec "$pattern" <<<"$lines")" -ne 3 ]; then
    echo "expected three result lines:"
    echo "$first" | grep -v '^\[D\]'
    exit 1
fi
if grep -q '^\[E\]' <<<"$first"; then
    echo "errors were logged:"
    grep '^\[E\]' <<<"$first"
    exit 1
fi
second="$(run b | grep '^level ')"
if [ "$lines" != "$second" ]; then
    echo "the same seed gave other lines:"
    diff <(echo "$lines") <(echo "$second")
    exit 1
fi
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
