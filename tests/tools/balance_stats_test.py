"""The balance lab's statistics: the Wilson interval, the parsing of a run's output and the per-level table,
from canned program output (the game itself is not run)."""

import csv
import importlib.machinery
import importlib.util
import os
import stat
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_loader = importlib.machinery.SourceFileLoader("balance", os.path.join(ROOT, "tools", "balance"))
_spec = importlib.util.spec_from_loader("balance", _loader)
balance = importlib.util.module_from_spec(_spec)
_loader.exec_module(balance)


def run_output(result, troops="", interstitials=0):
    lines = [result]
    if troops:
        lines.append(troops)
    lines.append('Ran 5792 frames; scene 2 "Battle" with 954 objects; seed 1.')
    lines.append("2027-01-04 12:23:19\tUmeng\tstage_start\tstage_level=3")
    lines += ["2027-01-04 12:23:19\tUmeng\tiv_ad_show\tad_position=in_game"] * interstitials
    lines.append("2027-01-04 12:23:19\tUmeng\tivrv_ad_show\t")
    return "\n".join(lines) + "\n"


def record(profile, level, seed, stdout):
    entry = {"profile": profile, "level": level, "seed": seed}
    entry.update(balance.parse_run(stdout))
    return entry


class WilsonTest(unittest.TestCase):
    def test_published_intervals(self):
        # Newcombe (1998), table I, the score method without continuity correction; then the edges.
        cases = [
            (81, 263, 0.2553, 0.3662),
            (15, 148, 0.0624, 0.1605),
            (0, 20, 0.0, 0.1611),
            (1, 29, 0.0061, 0.1718),
            (5, 10, 0.2366, 0.7634),
            (10, 10, 0.7225, 1.0),
            (0, 0, 0.0, 1.0),
            (0, 30, 0.0, 0.1135),
            (30, 30, 0.8865, 1.0),
        ]
        for successes, n, low, high in cases:
            with self.subTest(successes=successes, n=n):
                got_low, got_high = balance.wilson(successes, n)
                self.assertAlmostEqual(got_low, low, places=4)
                self.assertAlmostEqual(got_high, high, places=4)
                # The observed rate lies inside, exactly at an edge too (the curve's error bars need it).
                if n:
                    self.assertLessEqual(got_low, successes / n)
                    self.assertGreaterEqual(got_high, successes / n)


class ParseTest(unittest.TestCase):
    def test_outcomes_forts_troops_and_interstitials(self):
        cases = [
            ("level 3: Blue won after 41.2 s; forts Blue 3, Red 0, Empty 1; coins 150",
             "Level 3 after 2472 frames: Blue 3 forts 120 troops, Empty 1 fort 6 troops.", 0,
             "win", 41.2, {"Blue": 3, "Red": 0, "Empty": 1}, {"Blue": 120, "Empty": 6}),
            ("level 23: Red won after 77.5 s; forts Red 7; coins 100",
             "Level 23 after 4652 frames: Red 7 forts 590 troops.", 1,
             "loss", 77.5, {"Red": 7}, {"Red": 590}),
            ("level 3: time over after 91.5 s; forts Red 2, Blue 2; coins 100",
             "Level 3 after 5792 frames: Red 2 forts 155 troops, Blue 2 forts 100 troops.", 2,
             "timeout", 91.5, {"Red": 2, "Blue": 2}, {"Red": 155, "Blue": 100}),
            ("level 1: time over after 90.0 s; forts none; coins 0", "", 0, "timeout", 90.0, {}, {}),
        ]
        for result, troops, shown, outcome, seconds, forts, troop_counts in cases:
            with self.subTest(result=result):
                parsed = balance.parse_run(run_output(result, troops, shown))
                self.assertEqual(parsed["outcome"], outcome)
                self.assertAlmostEqual(parsed["seconds"], seconds)
                self.assertEqual(parsed["forts"], forts)
                self.assertEqual(parsed["troops"], troop_counts)
                self.assertEqual(parsed["interstitials"], shown)

    def test_output_without_a_result_line_is_refused(self):
        with self.assertRaises(balance.ParseError):
            balance.parse_run("Ran 10 frames; scene 0 \"Init\" with 3 objects; seed 1.\n")


class TableTest(unittest.TestCase):
    def setUp(self):
        even = "level 3: time over after 90.0 s; forts Red 2, Blue 2; coins 100"
        uneven = "level 3: time over after 90.0 s; forts Red 1, Blue 3; coins 100"
        won = "level 3: Blue won after 40.0 s; forts Blue 4; coins 150"
        lost = "level 3: Red won after 60.0 s; forts Red 4; coins 100"
        self.records = [
            record("new", 3, 1, run_output(won, "Level 3 after 2400 frames: Blue 4 forts 100 troops.")),
            record("new", 3, 2, run_output(lost, "Level 3 after 3600 frames: Red 4 forts 200 troops.", 1)),
            record("new", 3, 3, run_output(even, "Level 3 after 5400 frames: Red 2 forts 50 troops, "
                                           "Blue 2 forts 30 troops.", 1)),
            record("new", 3, 4, run_output(even, "", 1)),
            record("new", 3, 5, run_output(uneven, "", 0)),
            {"profile": "new", "level": 3, "seed": 6, "outcome": "failed", "error": "killed by SIGSEGV"},
            record("expert", 23, 7, run_output(won.replace("level 3", "level 23"))),
        ]
        self.rows = balance.summarize(self.records, designed=22)

    def test_rates_medians_interstitials_and_stalemate(self):
        row = self.rows[0]
        self.assertEqual((row["profile"], row["level"], row["layout"]), ("new", 3, "designed"))
        self.assertEqual((row["matches"], row["failed"]), (5, 1))
        self.assertEqual((row["wins"], row["losses"], row["timeouts"]), (1, 1, 3))
        self.assertAlmostEqual(row["win_rate"], 0.2)
        self.assertEqual((row["win_low"], row["win_high"]), balance.wilson(1, 5))
        self.assertEqual((row["timeout_low"], row["timeout_high"]), balance.wilson(3, 5))
        self.assertEqual(row["median_seconds"], 90.0)
        # Forts: Blue 4, 0, 2, 2, 3 and Red 0, 4, 2, 2, 1.
        self.assertEqual((row["median_blue_forts"], row["median_red_forts"]), (2, 2))
        # Troops only from the three runs that printed them: Blue 100, 0, 30 and Red 0, 200, 50.
        self.assertEqual((row["median_blue_troops"], row["median_red_troops"]), (30, 50))
        # Three interstitials in 40 + 60 + 3 x 90 = 370 s of play.
        self.assertAlmostEqual(row["interstitials_per_10min"], 3 / 370 * 600)
        self.assertEqual(row["equal_fort_timeouts"], 2)
        self.assertTrue(row["stalemate"])
        self.assertEqual((self.rows[1]["profile"], self.rows[1]["layout"]), ("expert", "random"))
        self.assertFalse(self.rows[1]["stalemate"])

    def test_one_even_time_out_of_two_is_no_stalemate(self):
        rows = balance.summarize([r for r in self.records if r["seed"] != 4], designed=22)
        self.assertEqual((rows[0]["timeouts"], rows[0]["equal_fort_timeouts"]), (2, 1))
        self.assertFalse(rows[0]["stalemate"])

    def test_rare_even_time_outs_are_no_stalemate(self):
        won = run_output("level 4: Blue won after 60.0 s; forts Blue 4; coins 150")
        even = run_output("level 4: time over after 91.5 s; forts Red 2, Blue 2; coins 100")
        records = [record("expert", 4, seed, won) for seed in range(10)] + [record("expert", 4, 10, even)]
        rows = balance.summarize(records, designed=22)
        self.assertEqual((rows[0]["timeouts"], rows[0]["equal_fort_timeouts"]), (1, 1))
        self.assertFalse(rows[0]["stalemate"])
        rows = balance.summarize(records[1:], designed=22)  # now one in ten
        self.assertTrue(rows[0]["stalemate"])

    def test_csv_and_table_carry_the_rows(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "balance.csv")
            balance.write_csv(self.rows, path)
            with open(path, newline="") as source:
                written = list(csv.DictReader(source))
        self.assertEqual(len(written), 2)
        self.assertEqual(written[0]["profile"], "new")
        self.assertEqual(written[0]["win_rate"], "0.2")
        self.assertEqual(written[0]["win_low"], f"{balance.wilson(1, 5)[0]:.4f}")
        self.assertEqual(written[0]["failed"], "1")
        self.assertEqual(written[0]["stalemate"], "yes")
        self.assertEqual(written[1]["median_blue_troops"], "")
        text = balance.format_table(self.rows)
        self.assertIn("bot new", text)
        self.assertIn("stalemate (2 of 3 time-outs even)", text)
        self.assertIn("1 failed", text)
        self.assertIn(" 20 (  4- 62)", text)


class FailedRunTest(unittest.TestCase):
    def test_a_crashing_program_is_counted_and_named(self):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "crashing")
            with open(program, "w") as out:
                out.write("#!/bin/sh\necho 'about to fail' >&2\nkill -SEGV $$\n")
            os.chmod(program, stat.S_IRWXU)
            got = balance.run_match((program, "new", 3, 9, 30))
        self.assertEqual(got["outcome"], "failed")
        self.assertIn("killed by SIGSEGV", got["error"])
        self.assertIn("about to fail", got["error"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:])
