#!/usr/bin/env bash
# The data folder: when the per-user one cannot be made the game still runs, after one warning that
# progress will not be kept; a folder name holding line breaks or terminal escapes reaches the log as
# visible escapes, never as a second line.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0
forged=$'\n[E] forged line \e[31m'

# The per-user folder lies below a plain file, so it cannot be made (as a read-only home would do).
blocker="$dir/home$forged"
: >"$blocker"
output="$(env XDG_DATA_HOME="$blocker/share" HOME="$blocker" "$program" --headless --frames 5 --seed 1 2>&1)"
rc=$?
warnings="$(grep -c 'progress will not be kept' <<<"$output")"
if [ "$rc" -ne 0 ] || [ "$warnings" -ne 1 ] || ! grep -q '^Ran 5 frames' <<<"$output"; then
    echo "without a data folder the run should go on after one warning (exit $rc, $warnings warnings):"
    echo "$output"
    status=1
fi
if ! grep -qF 'home\n[E] forged line \x1B[31m' <<<"$output"; then
    echo "the warning should name the folder with its line break and escape made visible:"
    echo "$output"
    status=1
fi

# A damaged save in a folder whose name holds the same: the error line names it escaped.
saves="$dir/saves$forged"
mkdir -p "$saves"
head -c 4096 /dev/zero | tr '\0' 'x' >"$saves/fortdig.db"
output="$("$program" --headless --frames 5 --seed 1 --data-dir "$saves" 2>&1)"
if ! grep -qF 'saves\n[E] forged line \x1B[31m/fortdig.db" could not be read' <<<"$output"; then
    echo "the damaged save's line should name its folder escaped:"
    echo "$output"
    status=1
fi
if grep -q '^\[E\] forged' <<<"$output" || grep -q $'\e' <<<"$output"; then
    echo "a folder name cut a log line or reached the terminal raw:"
    echo "$output"
    status=1
fi
[ "$status" -eq 0 ] && echo "data folder problems reported in one visible line each"
exit "$status"
