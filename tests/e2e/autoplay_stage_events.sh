#!/usr/bin/env bash
# --autoplay --matches 3 loads each battle once: one stage_start and one use_building event per match,
# even when the stage-end interstitial is shown between matches and the result panel stays open under it.
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# Seed 3: with the shipped levels and ad pacing a stage-end interstitial falls inside these three matches.
output="$("$program" --headless --autoplay --matches 3 --seed 3 --data-dir "$dir" --events 2>&1)" ||
    { echo "the run failed:"; echo "$output" | grep -v '^\[D\]'; exit 1; }
matches="$(grep -c '^level ' <<<"$output")"
starts="$(grep -Pc '\tUmeng\tstage_start\t' <<<"$output")"
buildings="$(grep -Pc '\tUmeng\tuse_building\t' <<<"$output")"
shown="$(grep -Pc '\tUmeng\tiv_ad_show\tad_position=stage_end$' <<<"$output")"
if [ "$matches" -ne 3 ] || [ "$starts" -ne 3 ] || [ "$buildings" -ne 3 ]; then
    echo "3 matches should send 3 stage_start and 3 use_building events;" \
        "got $matches matches, $starts stage_start, $buildings use_building:"
    grep -P '^level |\tUmeng\t(stage_|use_building|iv_ad_show)' <<<"$output"
    exit 1
fi
# The case under test: at least one stage-end interstitial was on screen while its panel stayed open.
if [ "$shown" -lt 1 ]; then
    echo "no stage_end interstitial was shown, so the run proves nothing:"
    grep -P '\tUmeng\t' <<<"$output"
    exit 1
fi
echo "3 matches, 3 stage_start events, $shown stage_end interstitials shown"
