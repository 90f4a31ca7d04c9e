#!/usr/bin/env bash
# --level N builds that level's board, lets its forts run and prints each camp's forts and troops; the
# same seed prints the same line, and the level is kept as the record's current level.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {
    "$program" --headless --level "$1" --frames 600 --seed 11 --data-dir "$dir/$2" 2>&1
}
first="$(run 3 a)" || { echo "level 3 failed:"; echo "$first"; exit 1; }
line="$(grep '^Level 3 after 600 frames: ' <<<"$first")"
if ! grep -Eq '^Level 3 after 600 frames: ((Blue|Red|Empty) [0-9]+ forts? [0-9]+ troops(, )?)+\.$' <<<"$line"; then
    echo "no camp line for level 3:"
    echo "$first"
    exit 1
fi
if ! grep -q 'Blue' <<<"$line" || ! grep -q 'Red' <<<"$line"; then
    echo "level 3 should have blue and red forts: $line"
    exit 1
fi
second="$(run 3 b | grep '^Level 3 after')"
if [ "$line" != "$second" ]; then
    echo "the same seed gave two results:"
    echo "$line"
    echo "$second"
    exit 1
fi
# A level past the designed ones is laid out at random and still runs.
random="$(run 5000 c)" || { echo "level 5000 failed:"; echo "$random"; exit 1; }
grep -q '^Level 5000 after 600 frames: ' <<<"$random" || { echo "$random"; exit 1; }
if grep -q '^\[E\]' <<<"$first$random"; then
    echo "errors were logged:"
    grep '^\[E\]' <<<"$first$random"
    exit 1
fi
echo "$line"
