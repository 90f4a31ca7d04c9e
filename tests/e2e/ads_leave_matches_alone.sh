#!/usr/bin/env bash
# A run with ads (the interstitials in a match and between matches are shown) and the same run --offline
# (none can load) write the same event log: an ad pauses the game, and a pause changes nothing of a match.
# The lines between a match's result and the next start are left out: units still on the roads walk on
# while the stage-end ad is up, as long as it lasts.
# Usage: ads_leave_matches_alone.sh PROGRAM
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# Each case shows at least one interstitial online: in a match that outlasts the pacing's spacing, or
# between matches at a stage end, into the next match.
cases=(
    "--autoplay --level 10 --matches 3 --seed 3"
    "--autoplay --level 16 --matches 2 --seed 5"
    "--bot new --level 3 --matches 4 --seed 1"
    "--bot expert --level 27 --matches 2 --seed 1"
)
status=0
n=0
for case in "${cases[@]}"; do
    n=$((n + 1))
    read -r -a options <<<"$case"
    for mode in online offline; do
        extra=()
        [ "$mode" = offline ] && extra=(--offline)
        if ! out="$("$program" --headless "${options[@]}" "${extra[@]}" --data-dir "$dir/$n-$mode" \
            --log-events "$dir/$n-$mode.txt" 2>&1)"; then
            echo "$case ($mode): the run failed:"
            echo "$out"
            status=1
        fi
    done
    if ! grep -q 'iv_ad_show' "$dir/$n-online/fortdig.log"; then
        echo "$case: no interstitial was shown online, so the case shows nothing"
        status=1
    fi
    for mode in online offline; do
        awk '/ start level /{over=0} !over{print} /^result /{over=1}' "$dir/$n-$mode.txt" >"$dir/$n-$mode.matches"
    done
    if ! grep -q '^result ' "$dir/$n-offline.matches"; then
        echo "$case: no match ended"
        status=1
    fi
    if ! cmp -s "$dir/$n-online.matches" "$dir/$n-offline.matches"; then
        echo "$case: the event logs differ (< online, > offline):"
        diff "$dir/$n-online.matches" "$dir/$n-offline.matches" | head -n 20
        status=1
    fi
done
exit "$status"
