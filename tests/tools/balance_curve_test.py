#!/usr/bin/env python3
"""The balance report in small, on the shipped levels: which way the difficulty curve runs, not its
figures. A player of skill 0.3 with no upgrades completes an early level more often than the late
ones and takes more hits late; a practised player (skill 1) completes the late levels more often
than it does.

usage: balance_curve_test.py SPIDER SOURCE_DIR
"""
import csv
import os
import subprocess
import sys
import tempfile

EARLY, LATE = 1, (15, 19)


def main():
    spider, root = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(root, "tools/balance-report"), "--spider", spider, "--assets",
                        os.path.join(root, "assets"), "--skills", "0.3,1", "--seeds", "3", "--levels",
                        ",".join(str(n) for n in (EARLY, *LATE)), "--upgrades", "none", "--jobs", "2", "--out", out,
                        "--no-plot"], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(out, "balance.csv"), newline="") as f:
            rows = {(float(r["skill"]), int(r["level"])): r for r in csv.DictReader(f)}

    def late(skill, column):
        return sum(float(rows[(skill, n)][column]) for n in LATE) / len(LATE)

    failures = []
    def expect(ok, what):
        if not ok:
            failures.append(what)

    for (skill, level), row in sorted(rows.items()):
        print(f"skill {skill} level {level}: completion {row['completion']} hits {row['hits']}")
        expect(int(row["runs"]) == 3, f"skill {skill} level {level}: every seed reports one run")
    early = float(rows[(0.3, EARLY)]["completion"])
    expect(early > late(0.3, "completion"), "skill 0.3 completes the early level more often than the late ones")
    expect(float(rows[(0.3, EARLY)]["hits"]) < late(0.3, "hits"), "skill 0.3 takes more hits on the late levels")
    expect(late(1.0, "completion") > late(0.3, "completion"), "skill 1 completes the late levels more often")
    for what in failures:
        print(f"error: {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
