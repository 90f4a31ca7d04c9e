"""A small balance lab on the shipped levels: the `regular` bot plays a run of levels on a block of seeds and
its win rate must not drop by more than 15 points from one level to the next.

Usage: regular_steps_band.py PROGRAM [--seeds N] [--levels 34-37]. Runs tools/balance with two workers and
fails (status 1) naming each step that is too steep, or when a match fails to run.
"""

import argparse
import csv
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The largest drop of the win rate, in points, from one level to the next.
MAX_DROP = 15


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seeds", type=int, default=100)
    parser.add_argument("--levels", default="34-37")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="fortdig-steps-") as out:
        # Seeds from 5000: away from the ones the levels were tuned on and the ones the README reports.
        command = [sys.executable, os.path.join(ROOT, "tools", "balance"), "--profiles", "regular", "--levels",
                   args.levels, "--random-levels", "0", "--seeds", str(args.seeds), "--seed-base", "5000",
                   "--jobs", "2", "--program", args.program, "--out", out]
        run = subprocess.run(command, capture_output=True, text=True)
        print(run.stdout)
        # The lab exits 1 without matplotlib too (no curve); only failed matches matter here.
        if "failed to run" in run.stderr or run.returncode not in (0, 1):
            print(run.stderr, file=sys.stderr)
            return 1
        with open(os.path.join(out, "balance.csv")) as source:
            rows = sorted(csv.DictReader(source), key=lambda row: int(row["level"]))
    steep = []
    if len(rows) < 2:
        steep.append(f"{len(rows)} level(s) played, too few for a step")
    for row in rows:
        if int(row["matches"]) < args.seeds:
            steep.append(f"level {row['level']}: {row['matches']} of {args.seeds} matches played")
    for before, after in zip(rows, rows[1:]):
        # Whole matches, not the rounded rates: with equal match counts the points are exact.
        drop = 100 * (int(before["wins"]) / int(before["matches"]) - int(after["wins"]) / int(after["matches"]))
        if drop > MAX_DROP:
            steep.append(f"level {before['level']} -> {after['level']}: regular's win rate drops {drop:.0f} points")
    for line in steep:
        print(f"regular_steps_band: {line}, more than {MAX_DROP} allowed", file=sys.stderr)
    return 1 if steep else 0


if __name__ == "__main__":
    sys.exit(main())
