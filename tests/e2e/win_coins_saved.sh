#!/usr/bin/env bash
# A won level and its coins (and its step of monster-skin progress) are stored together before the win
# panel shows: a run killed (SIGKILL) right after the win panel opens, and a run that quits there by
# itself (--matches 1), both leave a record that a restart loads with the next level and the win's coins.
set -uo pipefail
program="$1"
config="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail()
{
    echo "$1"
    exit 1
}

reward="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["NormalCoinReward"])' "$config")" ||
    fail "no NormalCoinReward in $config"
step="$(python3 -c 'import json, sys; print(min(json.load(open(sys.argv[1]))["MonsterSkinProgressDelta"], 100))' \
    "$config")" || fail "no MonsterSkinProgressDelta in $config"
# Level, coins and monster-skin progress of the stored player record of data folder $1.
record()
{
    python3 - "$1/fortdig.db" <<'EOF'
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select json from records where key = 'PlayerData'").fetchone()
record = json.loads(row[0])
print(record["mCurLevel"], record["mCoin"], record["mMonsterSkinProgress"])
EOF
}

# Killed as soon as the win panel says it is open (a debug line: --verbose shows it); the match would
# otherwise go on to the next level.
coproc GAME { exec "$program" --headless --verbose --autoplay --frames 200000 --seed 1 --data-dir "$dir/killed" 2>&1; }
pid=$GAME_PID
opened=""
while IFS= read -r line <&"${GAME[0]}"; do
    if [[ $line == *"[PanelWin] open"* ]]; then
        kill -9 "$pid"
        opened="$line"
        break
    fi
done
wait "$pid" 2>/dev/null
[ -n "$opened" ] || fail "the win panel never opened"
# A restart on the same folder loads the record (and stores it again).
"$program" --headless --frames 30 --seed 1 --data-dir "$dir/killed" >/dev/null 2>&1 || fail "the restart failed"
got="$(record "$dir/killed")" || fail "no player record after the kill"
want="2 $((100 + reward)) $step"
[ "$got" = "$want" ] ||
    fail "killed on the win panel ($opened), the record holds level, coins and progress '$got', not '$want'"

output="$("$program" --headless --autoplay --matches 1 --seed 1 --data-dir "$dir/quit" 2>&1)" ||
    fail "the one-match run failed"
coins="$(grep -E '^level 1: Blue won' <<<"$output" | sed -E 's/.*; coins ([0-9]+)$/\1/')"
[ -n "$coins" ] || fail "level 1 was not won: $(grep '^level ' <<<"$output")"
got="$(record "$dir/quit")" || fail "no player record after the match"
[ "${got% *}" = "2 $coins" ] || fail "the run printed coins $coins, the record holds level and coins '$got'"
echo "level 2 and $coins coins stored, killed or not"
