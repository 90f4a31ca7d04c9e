# Sourced by the e2e scripts of runs that play matches by themselves (--autoplay, --bot): the checks of
# their printed result lines.

# Checks that run output $1 holds exactly $2 well-formed result lines and no error line; prints what is
# wrong and returns 1 otherwise.
expect_match_lines()
{
    local output="$1" count="$2" lines
    lines="$(grep '^level ' <<<"$output")"
    local pattern='^level [0-9]+: (Blue won|Red won|time over) after [0-9]+\.[0-9] s; forts ((Blue|Red|Empty) [0-9]+(, )?)+; coins [0-9]+$'
    if [ "$(grep -c . <<<"$lines")" -ne "$count" ] || [ "$(grep -Ec "$pattern" <<<"$lines")" -ne "$count" ]; then
        echo "expected $count result lines:"
        echo "$output" | grep -v '^\[D\]'
        return 1
    fi
    if grep -q '^\[E\]' <<<"$output"; then
        echo "errors were logged:"
        grep '^\[E\]' <<<"$output"
        return 1
    fi
}

# Checks that $1 and $2, the result lines of two runs with one seed, are the same.
expect_same_lines()
{
    if [ "$1" != "$2" ]; then
        echo "the same seed gave other lines:"
        diff <(echo "$1") <(echo "$2")
        return 1
    fi
}
