"""A small balance lab on the shipped levels: the `new` bot plays the first levels on a few seeds and must
win each of them nine times in ten, as a player in their first minutes should.

Usage: first_levels_band.py PROGRAM [--seeds N] [--levels 1-3]. Runs tools/balance with two workers and
fails (status 1) naming each level that falls short, or when a match fails to run.
"""

import argparse
import csv
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The share of a level's matches `new` must win; with ten seeds, one loss or time-out is allowed.
WIN_SHARE = 0.9


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--levels", default="1-3")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="fortdig-band-") as out:
        # Seeds from 5000: away from the ones the levels were tuned on and the ones the README reports.
        command = [sys.executable, os.path.join(ROOT, "tools", "balance"), "--profiles", "new", "--levels",
                   args.levels, "--random-levels", "0", "--seeds", str(args.seeds), "--seed-base", "5000",
                   "--jobs", "2", "--program", args.program, "--out", out]
        run = subprocess.run(command, capture_output=True, text=True)
        print(run.stdout)
        # The lab exits 1 without matplotlib too (no curve); only failed matches matter here.
        if "failed to run" in run.stderr or run.returncode not in (0, 1):
            print(run.stderr, file=sys.stderr)
            return 1
        with open(os.path.join(out, "balance.csv")) as source:
            rows = list(csv.DictReader(source))
    short = []
    for row in rows:
        matches = int(row["matches"])
        wins = int(row["wins"])
        if matches < args.seeds or wins < WIN_SHARE * matches:
            short.append(f"level {row['level']}: new won {wins} of {matches}")
    if not rows:
        short.append("no level was played")
    for line in short:
        print(f"first_levels_band: {line}, fewer than {WIN_SHARE:.0%}", file=sys.stderr)
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main())
