#!/usr/bin/env bash
# A window run (real frame times) with scripted drags over the window's own input, recorded, then replayed
# headless: the replay plays the recorded frame times and pointer on the recorded screen, so it ends in the
# same state and writes the same event log. Needs a display (ctest runs it under xvfb-run; without one it
# is skipped).
set -uo pipefail
program="$1"
if [ -z "${DISPLAY:-}" ]; then
    echo "no display: skipped"
    exit 77
fi
here="$(dirname "$0")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0
# The level 1 drags on a 540x960 window: half the headless screen's pixels.
awk '/^[0-9]/ { $3 = $3 / 2; $4 = $4 / 2 } { print }' "$here/level1_drags.txt" >"$dir/drags.txt"
if ! "$program" --window 540x960 --level 1 --offline --frames 700 --seed 4 --input "$dir/drags.txt" \
    --record "$dir/window.replay" --log-events "$dir/window.log" --data-dir "$dir/window-data" \
    >"$dir/window.out" 2>&1; then
    echo "the window run failed:"
    cat "$dir/window.out"
    exit 1
fi
if ! "$program" --headless --replay "$dir/window.replay" --log-events "$dir/replay.log" \
    --data-dir "$dir/replay-data" >"$dir/replay.out" 2>&1; then
    echo "the replay failed:"
    cat "$dir/replay.out"
    exit 1
fi
if [ "$(grep -c '^step ' "$dir/window.replay")" -eq 0 ]; then
    echo "the window run's real frame times should be recorded"
    status=1
fi
if ! grep -q 'dig player' "$dir/window.log"; then
    echo "the drags should order digs in the window:"
    cat "$dir/window.log"
    status=1
fi
if ! diff <(grep '^Level 1 after' "$dir/window.out") <(grep '^Level 1 after' "$dir/replay.out"); then
    echo "the replay ended in another state"
    status=1
fi
if ! cmp -s "$dir/window.log" "$dir/replay.log"; then
    echo "the replay wrote another event log:"
    diff "$dir/window.log" "$dir/replay.log" | head -n 20
    status=1
fi
exit "$status"
