#!/usr/bin/env bash
# The terminal shows warnings and errors; debug lines go to fortdig.log in the data folder, and to the
# terminal as well only with --verbose.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0
run() {
    "$program" --headless --autoplay --frames 600 --seed 1 --data-dir "$dir/$1" "${@:2}" 2>&1
}
output="$(run quiet)" || { echo "the run failed:"; echo "$output"; exit 1; }
if grep -q '^\[D\]' <<<"$output" || ! grep -q '^Ran 600 frames' <<<"$output"; then
    echo "a plain run should print its summary and no debug line:"
    grep -m 5 '^\[D\]' <<<"$output"
    status=1
fi
log="$dir/quiet/fortdig.log"
if [ ! -f "$log" ] || [ "$(grep -c '\] \[D\] ' "$log")" -lt 20 ]; then
    echo "fortdig.log should hold the run's debug lines:"
    ls -l "$dir/quiet"
    status=1
elif ! grep -Eq '^\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+\] \[D\] ' "$log"; then
    echo "log file lines should carry their time:"
    head -n 3 "$log"
    status=1
fi
verbose="$(run loud --verbose)" || { echo "the verbose run failed:"; echo "$verbose"; exit 1; }
if [ "$(grep -c '^\[D\]' <<<"$verbose")" -lt 20 ]; then
    echo "--verbose should show the debug lines on the terminal:"
    echo "$verbose" | head -n 20
    status=1
fi
# The same lines, terminal and file, in a verbose run.
if ! diff <(grep '^\[D\]' <<<"$verbose") <(sed -nE 's/^\[[^]]*\] (\[D\] .*)$/\1/p' "$dir/loud/fortdig.log") >/dev/null; then
    echo "the verbose terminal and the log file should hold the same debug lines"
    status=1
fi
[ "$status" -eq 0 ] && echo "debug lines in fortdig.log, on the terminal with --verbose"
exit "$status"
