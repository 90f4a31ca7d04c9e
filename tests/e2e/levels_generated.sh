#!/usr/bin/env bash
# assets/Resources/LevelData.json is what tools/make_levels.py writes from its table: a level edited by
# hand in the document, or a table change not written out, fails here.
set -uo pipefail
root="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
python3 "$root/tools/make_levels.py" "$dir/LevelData.json" >/dev/null || exit 1
if ! cmp -s "$dir/LevelData.json" "$root/assets/Resources/LevelData.json"; then
    echo "assets/Resources/LevelData.json differs from what tools/make_levels.py writes"
    exit 1
fi
echo "the level document is up to date"
