#!/usr/bin/env bash
# Numbers on the command line are decimal: leading zeros change nothing, and hexadecimal, octal or binary
# prefixes, signs, spaces and exponents are refused as any bad value is (an error naming the option).
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0

# Accepted: the options, then a text the output must hold.
accepted=(
    "--frames 010|Ran 10 frames"
    "--frames 0000000000000000000007|Ran 7 frames"
    "--level 010 --frames 3|Level 10 after 3 frames"
    "--seed 010 --frames 1|seed 10."
    "--seed 0|seed 0."
)
for case in "${accepted[@]}"; do
    read -r -a arguments <<<"${case%%|*}"
    expected="${case#*|}"
    output="$("$program" --headless --data-dir "$dir/data" "${arguments[@]}" 2>&1)"
    rc=$?
    if [ "$rc" -ne 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
        echo "'${arguments[*]}' (exit $rc) should give \"$expected\":"
        echo "$output" | tail -n 5
        status=1
    fi
done

# Refused: the option and its value.
refused=(
    "--frames|0x10" "--frames|0X10" "--frames|0b11" "--frames|+5" "--frames| 5" "--frames|5 " "--frames|1e3"
    "--frames|5.0" "--frames|" "--level|0x10" "--level|0o7" "--level|-010" "--seed|0x10" "--seed|+1"
    "--matches|0x2" "--window|0x200x300" "--window|+540x960" "--window| 540x960" "--window|540x 960"
    "--window|540x960x" "--window|0540x0960x0"
)
for case in "${refused[@]}"; do
    option="${case%%|*}"
    value="${case#*|}"
    frames=(--frames 1)
    [ "$option" = "--frames" ] && frames=()
    output="$("$program" --headless "${frames[@]}" --data-dir "$dir/data" "$option" "$value" 2>&1)"
    rc=$?
    if [ "$rc" -eq 0 ] || ! grep -q -- "^$option: " <<<"$output" || grep -q '^Ran ' <<<"$output"; then
        echo "$option '$value' was not refused (exit $rc):"
        echo "$output" | tail -n 5
        status=1
    fi
done

# A window size with leading zeros is still decimal (checked without opening a window: the value is
# read before anything starts, so a bad --frames after it is what stops the run).
output="$("$program" --window 0540x0960 --frames 0x1 2>&1)"
if grep -q -- "^--window: " <<<"$output" || ! grep -q -- "^--frames: " <<<"$output"; then
    echo "--window 0540x0960 should be taken as 540x960:"
    echo "$output"
    status=1
fi
[ "$status" -eq 0 ] && echo "numbers are read as decimal, other forms refused"
exit "$status"
