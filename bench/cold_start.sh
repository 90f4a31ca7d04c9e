#!/usr/bin/env bash
# Usage: bench/cold_start.sh [--rounds N] [--build DIR] [--compare OTHER_FORTDIG] [-- GAME_ARGS...]
# Times the game's cold start beside a bare SDL2 + OpenGL 3.3 window (bench/bare_window: clear, swap once,
# exit), both under one virtual X server with Mesa's software OpenGL. Each round runs every program once,
# in turn, each game run on a data folder of its own that does not exist yet; the report gives each
# program's median wall time and peak resident memory (/usr/bin/time's %M) over the rounds, and the game's
# ratio to the bare window. The game runs `--frames 2` by default: the init scene's frame, which loads the
# home scene, and the home scene's first drawn frame. Other game arguments (a level, autoplay, a number of
# frames) go after `--`. --compare adds a second game program (an older build) to every round.
# Defaults: 9 rounds, the release build (build/release; `SKIP_SETUP=1 scripts/build release` makes it).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds=9
build="$root/build/release"
compare=""
game_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --compare) compare="$2"; shift 2 ;;
        --) shift; game_args=("$@"); break ;;
        -h|--help) sed -n '2,10p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "cold_start: unknown argument $1 (see --help)" >&2; exit 2 ;;
    esac
done
[ ${#game_args[@]} -gt 0 ] || game_args=(--frames 2)

game="$build/app/fortdig"
bare="$build/bench/bare_window"
for exe in "$game" "$bare" ${compare:+"$compare"}; do
    if [ ! -x "$exe" ]; then
        echo "cold_start: $exe is missing; build it first" >&2
        exit 2
    fi
done
if [ ! -x /usr/bin/time ]; then
    echo "cold_start: /usr/bin/time is missing (Debian package time)" >&2
    exit 2
fi

# One X server for every run, so that no program pays for starting one.
if [ -z "${COLD_START_IN_XVFB:-}" ]; then
    export COLD_START_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "${BASH_SOURCE[0]}" --rounds "$rounds" --build "$build" \
        ${compare:+--compare "$compare"} -- "${game_args[@]}"
fi
export LIBGL_ALWAYS_SOFTWARE=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

names=(bare game)
programs=("$bare" "$game")
if [ -n "$compare" ]; then
    names+=(compared)
    programs+=("$compare")
fi

# Runs program pIndex once; appends "milliseconds kilobytes" to its results file.
run_once() {
    local index="$1" round="$2"
    local name="${names[$index]}" exe="${programs[$index]}"
    local args=()
    if [ "$name" != bare ]; then
        args=(--data-dir "$work/data-$name-$round" "${game_args[@]}")
    fi
    local start end
    start=$(date +%s%N)
    if ! /usr/bin/time -f %M -o "$work/rss" "$exe" "${args[@]}" >/dev/null 2>"$work/stderr"; then
        echo "cold_start: $name failed:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n 1 "$work/rss")" >>"$work/$name"
}

# A warm-up round that is not counted: the first run of each program reads its files from disk.
for index in "${!programs[@]}"; do
    run_once "$index" warmup
done
: >"$work/bare"
: >"$work/game"
[ -z "$compare" ] || : >"$work/compared"

for round in $(seq 1 "$rounds"); do
    # The order turns each round, so that no program always runs right after another.
    count=${#programs[@]}
    for step in $(seq 0 $((count - 1))); do
        run_once $(((round + step) % count)) "$round"
    done
done

median() { # column pColumn of file pFile
    sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "cold start, ${rounds} rounds, medians (game: ${game_args[*]}); load $(cut -d' ' -f1-3 /proc/loadavg)"
bare_us=$(median "$work/bare" 1)
bare_kb=$(median "$work/bare" 2)
for name in "${names[@]}"; do
    us=$(median "$work/$name" 1)
    kb=$(median "$work/$name" 2)
    low=$(sort -n "$work/$name" | head -n 1 | cut -d' ' -f1)
    high=$(sort -n "$work/$name" | tail -n 1 | cut -d' ' -f1)
    awk -v n="$name" -v us="$us" -v kb="$kb" -v lo="$low" -v hi="$high" -v b="$bare_us" -v bk="$bare_kb" \
        'BEGIN { printf "%-9s %7.1f ms (%.1f-%.1f), %5.2f x bare   peak RSS %6.1f MB, %5.2f x bare\n",
                 n, us / 1000, lo / 1000, hi / 1000, us / b, kb / 1024, kb / bk }'
done
