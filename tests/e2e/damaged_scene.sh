#!/usr/bin/env bash
# A damaged home or battle scene in the --assets folder ends the run: one error line naming the file and a
# non-zero status, instead of frames of an empty scene until the frame limit.
set -uo pipefail
program="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for scene in Home Battle; do
    copy="$dir/assets-$scene"
    cp -r "$assets" "$copy"
    # Cut the scene file off in the middle, as a broken copy or download would.
    head -c 300 "$assets/Scenes/$scene.json" > "$copy/Scenes/$scene.json"
    output="$(timeout 120 "$program" --headless --autoplay --matches 2 --seed 1 --data-dir "$dir/data-$scene" \
        --assets "$copy" 2>&1)"
    status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        echo "with a damaged $scene scene the run ended with status $status (0: success, 124: still running):"
        echo "$output" | grep -v '^\[D\]' | tail -n 20
        exit 1
    fi
    errors="$(grep '^\[E\]' <<<"$output")"
    if [ "$(grep -c . <<<"$errors")" -ne 1 ] || ! grep -q "Scenes/$scene.json" <<<"$errors"; then
        echo "with a damaged $scene scene expected one error line naming Scenes/$scene.json, got:"
        echo "$errors"
        exit 1
    fi
    if grep -q '^level ' <<<"$output"; then
        echo "with a damaged $scene scene a match was still reported:"
        grep '^level ' <<<"$output"
        exit 1
    fi
    echo "$scene: status $status; $errors"
done
