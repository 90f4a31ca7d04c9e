# The golden matches: level and seed of each, and the run that logs one (sourced by golden_logs.sh and
# scripts/update-golden).
golden_cases=("1 1" "5 7" "10 3" "40 2")

# golden_run PROGRAM LEVEL SEED LOG_FILE DATA_FOLDER: one autoplayed match of the level, its log written.
# Offline, as the in-process golden test plays: no ad network starts.
golden_run() {
    "$1" --headless --autoplay --level "$2" --matches 1 --offline --seed "$3" --log-events "$4" --data-dir "$5"
}
