#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at many moments of autoplay and checks that nothing saved is lost.

Each worker is a player whose phone ends the game again and again: on its own data folder it starts
`spider --headless --autoplay --trace-saves`, kills it after a random time and checks the save
against what the game said it wrote (its `saving: KEY=VALUE ...` and `saved` lines):

- the file opens without damage, no copy was moved aside and the game wrote no error line;
- it holds exactly the values of every transaction that said `saved`, and of the one in flight
  at the kill all or none;
- every transaction that raises the level, or seeds a new player, also saves the balance.

The next start plays on from that save. The panel shown at the kill is read from `--watch` lines.
Every --fail-every'th start is a run that taps play and never steers (docs/play.txt), so kills also
land on the fail panel, which the autoplay player seldom reaches.
Prints one line of figures; exits 1 at the first loss.

  python3 tools/kill-test.py --kills 1000 --jobs 4 --spider build/release/app/spider
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

PANELS = ["HomePanel", "GameplayPanel", "CompletePanel", "FailPanel"]
LEVEL_KEY = "Level"  # the level scene's name is its level counter


def read_save(folder):
    """The saved values, read the way SQLite opens a file after a crash (a hot journal is rolled back)."""
    path = os.path.join(folder, "prefs.sqlite")
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(path)
    try:
        if db.execute("PRAGMA quick_check").fetchone()[0] != "ok":
            raise RuntimeError("the save is damaged")
        table = db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").fetchone()
        return dict(db.execute("SELECT key, value FROM prefs").fetchall()) if table else {}
    finally:
        db.close()


def parse_changes(line):
    changes, clears = {}, False
    for item in line.split()[1:]:
        key, _, value = item.rpartition("=")
        if key == "*":
            clears = True
        else:
            changes[key] = None if value == "deleted" else int(value)
    return changes, clears


def applied(values, changes, clears):
    out = {} if clears else dict(values)
    for key, value in changes.items():
        if value is None:
            out.pop(key, None)
        else:
            out[key] = value
    return out


class Figures:
    def __init__(self):
        self.lock = threading.Lock()
        self.kills = 0
        self.panels = {}
        self.transactions = 0
        self.in_flight = 0
        self.results = 0
        self.failure = None

    def add(self, panel, transactions, in_flight, results):
        with self.lock:
            self.kills += 1
            self.panels[panel] = self.panels.get(panel, 0) + 1
            self.transactions += transactions
            self.in_flight += in_flight
            self.results += results


def one_kill(args, folder, seed, rng, figures, failing):
    before = read_save(folder)
    if failing:
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "play.txt")
        command = [args.spider, "--headless", "--scene", "1", "--input", script, "--seconds", "40"]
        wait = rng.uniform(0.0, args.fail_seconds)
    else:
        command = [args.spider, "--headless", "--autoplay", "--runs", "100000", "--seed", str(seed)]
        wait = rng.uniform(args.min_seconds, args.max_seconds)
    command += ["--data-dir", folder, "--trace-saves"]
    if args.assets:
        command += ["--assets", args.assets]
    for panel in PANELS:
        command += ["--watch", panel]
    with tempfile.TemporaryFile("w+") as out:
        game = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)
        time.sleep(wait)
        game.send_signal(signal.SIGKILL)
        game.wait()
        out.seek(0)
        lines = out.read().splitlines()

    values, pending, transactions, results, panel = dict(before), None, 0, 0, "loading"
    for line in lines:
        if line.startswith("saving:"):
            pending = parse_changes(line)
            if LEVEL_KEY in pending[0]:
                results += 1
                if "savedcoins" not in pending[0]:
                    return f"the level was saved without the balance: {line}"
            if "InitialCash" in pending[0] and "savedcoins" not in pending[0]:
                return f"a new player's seed was saved without the balance: {line}"
        elif line in ("saved", "not saved"):
            if line == "saved" and pending:
                values = applied(values, *pending)
                transactions += 1
            pending = None
        elif line.startswith("watch:") and line.endswith("active 1"):
            panel = line.split()[2]
        elif line.startswith("error:") or "Progress cannot be saved" in line:
            return f"the game said: {line}"
    if any(name.startswith("prefs.sqlite.damaged") for name in os.listdir(folder)):
        return "a save was moved aside as damaged"
    try:
        after = read_save(folder)
    except (RuntimeError, sqlite3.DatabaseError) as e:
        return f"the save does not open: {e}"
    in_flight = pending is not None and after == applied(values, *pending) and after != values
    if after != values and not in_flight:
        lost = {k: (values.get(k), after.get(k)) for k in set(values) | set(after) if values.get(k) != after.get(k)}
        return f"the save differs from what the game wrote (key: written, found): {lost}"
    figures.add(panel, transactions, int(in_flight), results)
    return None


def worker(args, index, kills, figures):
    rng = random.Random(args.seed * 1000 + index)
    with tempfile.TemporaryDirectory(prefix="spider-kill-") as folder:
        for k in range(kills):
            if figures.failure:
                return
            failing = args.fail_every > 0 and k % args.fail_every == args.fail_every - 1
            problem = one_kill(args, folder, args.seed * 100000 + index * 1000 + k, rng, figures, failing)
            if problem:
                figures.failure = f"kill {k + 1} of worker {index}: {problem}"
                return
        with figures.lock:
            save = read_save(folder)
            figures.finalLevels = getattr(figures, "finalLevels", []) + [save.get(LEVEL_KEY, 0)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--spider", default="build/release/app/spider")
    parser.add_argument("--assets", default="")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--min-seconds", type=float, default=0.05, help="shortest time before a kill")
    parser.add_argument("--max-seconds", type=float, default=4.0, help="longest time before a kill")
    parser.add_argument("--fail-every", type=int, default=5, help="every Nth start is a run that fails (0: none)")
    parser.add_argument("--fail-seconds", type=float, default=0.15, help="longest time before killing that run")
    args = parser.parse_args()

    figures = Figures()
    jobs = max(1, min(args.jobs, args.kills))
    threads = [threading.Thread(target=worker, args=(args, i, args.kills // jobs + (i < args.kills % jobs), figures))
               for i in range(jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if figures.failure:
        print(f"kill test: LOST PROGRESS at {figures.failure}")
        return 1
    panels = ", ".join(f"{name} {count}" for name, count in sorted(figures.panels.items()))
    print(f"kill test: {figures.kills} kills ({panels}), {figures.transactions} transactions checked, "
          f"{figures.in_flight} caught in flight, {figures.results} run results saved with their balance, "
          f"levels reached {getattr(figures, 'finalLevels', [])}: nothing lost")
    return 0


if __name__ == "__main__":
    sys.exit(main())
