#!/usr/bin/env bash
# The battle prefabs in assets/ are what tools/make_battle_prefabs.py writes: an edit by hand that the
# generator would undo, or a generator change not run, fails here.
set -uo pipefail
root="$1"
if ! command -v python3 >/dev/null; then
    echo "python3 is missing: scripts/setup installs it"
    exit 1
fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
python3 "$root/tools/make_battle_prefabs.py" "$dir" || exit 1
status=0
while IFS= read -r -d '' file; do
    relative="${file#"$dir"/}"
    if ! cmp -s "$file" "$root/assets/$relative"; then
        echo "assets/$relative differs from what tools/make_battle_prefabs.py writes"
        status=1
    fi
done < <(find "$dir" -type f -print0)
[ "$status" -eq 0 ] && echo "$(find "$dir" -type f | wc -l) generated prefabs are up to date"
exit "$status"
