#!/usr/bin/env bash
# --panel opens a panel by its type name once the first screen is shown: a name that is no panel type is
# refused as any bad option is, a panel the screen lacks ends the run with status 2, and the new-monster
# panel opened over a battle sends the ad-shown event of its speed-up offer.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail()
{
    echo "$1"
    echo "$output"
    exit 1
}

output="$("$program" --headless --frames 10 --data-dir "$dir/a" --panel PanelNope 2>&1)"
rc=$?
[ "$rc" -ne 0 ] || fail "an unknown panel was accepted:"
grep -q -- "--panel: PanelNope not in {.*PanelSettings" <<<"$output" || fail "no list of the panels:"

output="$("$program" --headless --frames 60 --seed 2 --data-dir "$dir/b" --panel PanelWin 2>&1)"
rc=$?
[ "$rc" -eq 2 ] || fail "a battle panel on the home screen gave status $rc, not 2:"
grep -q -- "--panel: the home screen has no panel PanelWin" <<<"$output" || fail "no reason given:"

output="$("$program" --headless --frames 60 --seed 2 --data-dir "$dir/c" --panel PanelSettings 2>&1)" ||
    fail "the settings panel did not open on the home screen:"
grep -q 'scene 1 "Home"' <<<"$output" || fail "the run did not end at home:"

output="$("$program" --headless --frames 150 --seed 2 --level 1 --data-dir "$dir/d" --panel PanelNewMonster \
    --events 2>&1)" || fail "the new-monster panel did not open over the battle:"
grep -q $'\tUmeng\tad_button_show.*end_speedup' <<<"$output" || fail "no speed-up offer shown:"
# The win panel opened for a picture pays nothing and notes no review: only a real result does.
output="$("$program" --headless --frames 150 --seed 2 --level 1 --data-dir "$dir/e" --panel PanelWin 2>&1)" ||
    fail "the win panel did not open over the battle:"
stored="$(python3 - "$dir/e/fortdig.db" <<'EOF2'
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select json from records where key = 'PlayerData'").fetchone()
record = json.loads(row[0])
print(record["mCurLevel"], record["mCoin"], record["mHasShowComment"], record["mMonsterSkinProgress"])
EOF2
)" || fail "no player record after the win panel:"
[ "$stored" = "1 100 False 0" ] || fail "the win panel opened for a picture stored '$stored', not '1 100 False 0':"
echo "panels opened by name, bad names refused"
