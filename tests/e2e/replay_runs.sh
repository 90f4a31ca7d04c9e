#!/usr/bin/env bash
# --record then --replay: a scripted-drag run of level 1, a three-match autoplay run and a bot's match (whose
# recorded hand the replay plays instead of the bot), each replayed
# headless in a fresh data folder, print the same result lines and write the same event log; the replay
# checks its dig orders and results against the recording's. A damaged, cut-short, foreign or empty file,
# or one of other rules, is refused with one line and a non-zero status.
set -uo pipefail
program="$1"
here="$(dirname "$0")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0

# record NAME ARGS...: runs the program with ARGS recording NAME.replay and its event log; then replays it.
record_and_replay() {
    local name="$1"
    shift
    if ! "$program" "$@" --data-dir "$dir/$name-data" --record "$dir/$name.replay" \
        --log-events "$dir/$name.log" >"$dir/$name.out" 2>"$dir/$name.err"; then
        echo "$name: the recorded run failed:"
        cat "$dir/$name.out" "$dir/$name.err"
        status=1
        return
    fi
    if ! "$program" --headless --replay "$dir/$name.replay" --data-dir "$dir/$name-replay-data" \
        --log-events "$dir/$name-replay.log" >"$dir/$name-replay.out" 2>"$dir/$name-replay.err"; then
        echo "$name: the replay failed:"
        cat "$dir/$name-replay.out" "$dir/$name-replay.err"
        status=1
        return
    fi
    local results
    results="$(grep -c '^level ' "$dir/$name.out")"
    if [ "$results" -lt 1 ] || ! diff <(grep '^level ' "$dir/$name.out") <(grep '^level ' "$dir/$name-replay.out"); then
        echo "$name: the replay printed other result lines ($results recorded)"
        status=1
    fi
    if [ ! -s "$dir/$name.log" ] || ! cmp -s "$dir/$name.log" "$dir/$name-replay.log"; then
        echo "$name: the replay wrote another event log:"
        diff "$dir/$name.log" "$dir/$name-replay.log" | head -n 20
        status=1
    fi
}

record_and_replay drags --headless --level 1 --matches 1 --seed 4 --input "$here/level1_drags.txt"
if ! grep -q '^level 1: Blue won' "$dir/drags.out"; then
    echo "the scripted drags should win level 1:"
    cat "$dir/drags.out"
    status=1
fi
if ! grep -q '^check .* dig player ' "$dir/drags.replay"; then
    echo "the drags' dig orders should be checks of the recording"
    status=1
fi
record_and_replay autoplay --headless --autoplay --matches 3 --seed 9
# A headless recording plays back headless without being told, even where no display is.
if ! env -u DISPLAY -u WAYLAND_DISPLAY "$program" --replay "$dir/autoplay.replay" --data-dir "$dir/autoplay-again" \
    >"$dir/autoplay-again.out" 2>&1 ||
    ! diff <(grep '^level ' "$dir/autoplay.out") <(grep '^level ' "$dir/autoplay-again.out") >/dev/null; then
    echo "a headless recording should replay headless without --headless:"
    cat "$dir/autoplay-again.out"
    status=1
fi
if [ "$(grep -c '^level ' "$dir/autoplay.out")" -ne 3 ]; then
    echo "the autoplay run should print three result lines:"
    cat "$dir/autoplay.out"
    status=1
fi
record_and_replay bot --headless --bot regular --level 1 --matches 1 --seed 4

# refused NAME WORDS: replaying $dir/NAME.replay fails with one line that holds WORDS.
refused() {
    "$program" --headless --replay "$dir/$1.replay" --data-dir "$dir/refused-data" >"$dir/refused.out" 2>&1
    local rc=$?
    if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ] || [ "$(wc -l <"$dir/refused.out")" -ne 1 ] ||
        ! grep -q "cannot replay .*$2" "$dir/refused.out"; then
        echo "$1: exit $rc, expected one line about \"$2\":"
        cat "$dir/refused.out"
        status=1
    fi
}
good="$dir/autoplay.replay"
head -c "$(($(wc -c <"$good") / 2))" "$good" >"$dir/cut.replay"
sed '0,/^seed 9$/s//seed 8/' "$good" >"$dir/damaged.replay"
# reseal FILE: FILE, its end line dropped, gets a good one again (FNV-1a of the bytes before it).
reseal() {
    sed -i '/^end /d' "$1"
    python3 - "$1" <<'PY'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
h = 14695981039346656037
for b in data:
    h = ((h ^ b) * 1099511628211) % (1 << 64)
open(path, "ab").write(b"end %016x\n" % h)
PY
}
sed 's/^rules [0-9]*-/rules 999999-/' "$good" >"$dir/rules.replay"
reseal "$dir/rules.replay"
: >"$dir/empty.replay"
printf 'GIF89a\x01\x00\x01\x00\x00\xff\x00,' >"$dir/foreign.replay"
refused cut "cut short"
refused damaged "damaged"
refused rules "recorded under rules 999999-"
refused empty "empty"
refused foreign "not a fortdig replay"
refused missing "cannot be read"
sed 's/^option matches 3$/option turbo/' "$good" >"$dir/option.replay"
reseal "$dir/option.replay"
refused option "its option \"turbo\" is not one this program plays"

# A sound file whose input was changed: the first drag starts off the fort, so its dig order never comes;
# the replay tells where it went apart and fails.
sed '0,/^input \([0-9]*\) press .*/s//input \1 press 5 5/' "$dir/drags.replay" >"$dir/moved.replay"
reseal "$dir/moved.replay"
"$program" --headless --replay "$dir/moved.replay" --data-dir "$dir/moved-data" >"$dir/moved.out" 2>&1
rc=$?
if [ "$rc" -ne 4 ] || ! grep -q 'the replay went apart from its recording: at frame [0-9]* it logged' "$dir/moved.out"; then
    echo "a replay with other input: exit $rc, expected 4 and where it went apart:"
    cat "$dir/moved.out"
    status=1
fi
exit "$status"
