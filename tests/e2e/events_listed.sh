#!/usr/bin/env bash
# The program started on a data folder with remote values lists the events of its start-up with --events,
# and no account value from publisher.json appears in its output.
set -euo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf '{"IV1_PerM": "2"}\n' > "$dir/remote_config.json"
printf '{"UMENG_APPKEY": "feedfacefeedfacefeedface", "TENJIN_KEY": "SECRETTENJINKEY0123456789ABCDEF"}\n' \
    > "$dir/publisher.json"
output="$("$program" --headless --frames 30 --seed 1 --data-dir "$dir" --events 2>&1)"
grep -q $'\tUmeng\tIV1_PerM_2' <<<"$output" || { echo "no IV1_PerM_2 event in:"; echo "$output"; exit 1; }
if grep -q -e feedfacefeedface -e SECRETTENJINKEY <<<"$output"; then
    echo "an account value reached the output"
    exit 1
fi
echo "events listed, no account value shown"
