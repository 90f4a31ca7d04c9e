#!/usr/bin/env bash
# --screenshot reports a failed write (a full device, a missing folder, a folder in the way, a file in the
# path) in one error line with a non-zero status and leaves no partial file; a good write replaces the
# target whole. Needs a display (ctest runs it under xvfb-run; without one it is skipped).
set -uo pipefail
program="$1"
if [ -z "${DISPLAY:-}" ]; then
    echo "no display: skipped"
    exit 77
fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0
shoot() {
    "$program" --frames 3 --seed 1 --window 200x300 --data-dir "$dir/data" --screenshot "$1" 2>"$dir/stderr"
}
mkdir "$dir/shots" "$dir/shots/folder"
: >"$dir/shots/file"
for target in /dev/full "$dir/shots/missing/a.png" "$dir/shots/folder" "$dir/shots/file/a.png"; do
    shoot "$target" >/dev/null
    rc=$?
    lines="$(grep -c 'Cannot write the screenshot' "$dir/stderr")"
    if [ "$rc" -eq 0 ] || [ "$lines" -ne 1 ]; then
        echo "writing to $target: exit $rc with $lines error lines:"
        cat "$dir/stderr"
        status=1
    fi
done
leftover="$(find "$dir/shots" -mindepth 1 -not -path "$dir/shots/folder" -not -path "$dir/shots/file")"
if [ -n "$leftover" ]; then
    echo "failed writes left files behind:"
    echo "$leftover"
    status=1
fi
# A good write over an old file: a whole PNG and nothing beside it.
echo "old" >"$dir/shots/good.png"
if ! shoot "$dir/shots/good.png" >/dev/null || [ "$(head -c 4 "$dir/shots/good.png" | od -An -c | tr -d ' ')" != "211PNG" ]; then
    echo "the screenshot was not written:"
    cat "$dir/stderr"
    status=1
fi
if [ "$(find "$dir/shots" -name '*.part' | wc -l)" -ne 0 ]; then
    echo "a temporary file was left beside the screenshot"
    status=1
fi
[ "$status" -eq 0 ] && echo "failed screenshot writes reported, good ones whole"
exit "$status"
