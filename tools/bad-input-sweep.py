#!/usr/bin/env python3
"""Throws generated bad input at the spider program and counts how each case ended.

    python3 tools/bad-input-sweep.py [SPIDER] [--cases N] [--seed S] [--jobs J]

Three areas, N cases each (default 60): mutated content files (a shipped scene, template, data
asset or level with one value replaced by an out-of-range number, a wrong type, a deep nest or a
self-instancing template), generated --input files, and generated command lines. A case is handled
when the program ends by itself within its time with exit 0, or with exit 2 and one error line
(content is run through --check-content, which prints every error it finds), and no sanitiser
report. Prints one line per area and each case that was not handled.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
SECONDS = 120  # a case that runs longer counts as a hang

BAD_NUMBERS = ["1e36", "-1e36", "1e999", "18446744073709551615", "4e9", "-2147483649", "1e20", "1e39", "-1"]
BAD_VALUES = ['"x"', "null", "true", "[]", "{}", "[[[[1]]]]", "1e308"]


def shipped(folder):
    out = []
    for base, _, files in os.walk(os.path.join(ASSETS, folder)):
        out += [os.path.relpath(os.path.join(base, f), ASSETS) for f in files if f.endswith(".json")]
    return sorted(out)


def spots(value, path=()):
    """Every place in a JSON value: (path, value)."""
    yield path, value
    if isinstance(value, dict):
        for k, v in value.items():
            yield from spots(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from spots(v, path + (i,))


def replaced(value, path, new):
    if not path:
        return new
    head, rest = path[0], path[1:]
    if isinstance(value, dict):
        value = dict(value)
    else:
        value = list(value)
    value[head] = replaced(value[head], rest, new)
    return value


MARK = "\u0000MUTATION\u0000"


def mutate_content(rng, files):
    rel = rng.choice(files)
    with open(os.path.join(ASSETS, rel)) as f:
        doc = json.load(f)
    kind = rng.choice(["number", "value", "nest", "self", "empty-template"])
    places = list(spots(doc))
    if kind == "number":
        numbers = [p for p, v in places if isinstance(v, (int, float)) and not isinstance(v, bool)] or [()]
        path, text = rng.choice(numbers), rng.choice(BAD_NUMBERS)
    elif kind == "value":
        path, text = rng.choice(places)[0], rng.choice(BAD_VALUES)
    elif kind == "nest":
        path, text = rng.choice(places)[0], "[" * 100000 + "0" + "]" * 100000
    else:
        objects = [p for p, v in places if isinstance(v, dict) and ("components" in v or "template" in v)] or [()]
        path = rng.choice(objects)
        here = "templates/" + os.path.splitext(os.path.relpath(rel, "templates"))[0] if rel.startswith("templates") else ""
        text = json.dumps({"template": here if kind == "self" else ""})
    body = json.dumps(replaced(doc, path, MARK)).replace(json.dumps(MARK), text)
    return rel, body, f"{rel} {kind} at {'/'.join(map(str, path)) or '(root)'}"


def input_line(rng):
    t = rng.choice(["0", "0.5", "1", "1e300", "-1", "nan", "inf", "1.5", "x", ""])
    verb = rng.choice(["down", "move", "up", "drag", "tap", "key", "wiggle"])
    n = lambda: rng.choice(["0", "540", "1000", "1e9", "-1e9", "nan", "inf", "1e39", "5"])
    args = {"down": 2, "move": 2, "up": 0, "drag": 5, "tap": 1, "key": 1, "wiggle": 1}[verb]
    words = [t, verb] + [rng.choice(["PlayButton", "Nowhere", "escape"]) if verb in ("tap", "key") else n()
                         for _ in range(args + rng.choice([0, 0, 0, 1, -1]))]
    return " ".join(words)


def make_input(rng, folder):
    path = os.path.join(folder, "input.txt")
    kind = rng.choice(["lines", "drags", "folder"])
    if kind == "folder":
        return folder, "a folder"
    if kind == "drags":
        lines = [f"{rng.random():.3f} drag 0 0 {rng.randint(0, 1000)} 500 {rng.random() * 2:.3f}"
                 for _ in range(rng.choice([1000, 100000]))]
    else:
        lines = [input_line(rng) for _ in range(rng.randint(1, 20))]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path, f"{kind}: {lines[0] if lines else ''}"


def make_command(rng, folder):
    options = [
        ["--seconds", rng.choice(["inf", "nan", "1e300", "-1", "0.5", "x"])],
        ["--frames", rng.choice(["99999999999999999999", "-3", "30", "1e3"])],
        ["--fps", rng.choice(["0", "1001", "60", "x"])],
        ["--scene", rng.choice(["99999999999", "-1", "Nowhere", "1", "0", ""])],
        ["--runs", rng.choice(["4294967297", "0", "2"])],
        ["--autoplay"],
        ["--pref", rng.choice(["Level=2147483648", "Level=1", "=3", "Levle=1", "Level"])],
        ["--size", rng.choice(["10", "0x0", "540x960", "99999x2"])],
        ["--seed", rng.choice(["4294967296", "-1", "7"])],
        ["--input", folder],
        ["--at", rng.choice(["1", "inf"])],
        ["--watch", "Spider"],
    ]
    args = ["--headless", "--frames", "30"] + sum(rng.sample(options, rng.randint(1, 4)), [])
    return args, " ".join(args)


def run(spider, args, many_errors=False):
    try:
        p = subprocess.run([spider] + args, capture_output=True, text=True, timeout=SECONDS)
    except subprocess.TimeoutExpired:
        return "hang"
    errors = [l for l in (p.stdout + p.stderr).splitlines() if l.startswith("error:")]
    if "Sanitizer" in p.stderr or "runtime error" in p.stderr:
        return "sanitiser report"
    if p.returncode == 0:
        return "played"
    if p.returncode == 2 and (len(errors) == 1 or (many_errors and errors)):
        return "refused"
    return f"exit {p.returncode} with {len(errors)} error lines"


def content_case(spider, i, seed):
    rng = random.Random(seed * 1000003 + i)
    rel, body, what = mutate_content(rng, CONTENT_FILES)
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(ASSETS, assets, copy_function=os.symlink)
        os.remove(os.path.join(assets, rel))
        with open(os.path.join(assets, rel), "w") as f:
            f.write(body)
        # The check loads every scene, level, template and data asset: the mutated file is reached.
        return what, run(spider, ["--check-content", "--assets", assets, "--data-dir", os.path.join(tmp, "d")],
                         many_errors=True)


def input_case(spider, i, seed):
    rng = random.Random(seed * 2000003 + i)
    with tempfile.TemporaryDirectory() as tmp:
        path, what = make_input(rng, tmp)
        args = ["--headless", "--scene", "1", "--seconds", "2", "--input", path, "--data-dir", os.path.join(tmp, "d")]
        return what, run(spider, args)


def command_case(spider, i, seed):
    rng = random.Random(seed * 3000003 + i)
    with tempfile.TemporaryDirectory() as tmp:
        args, what = make_command(rng, tmp)
        return what, run(spider, args + ["--data-dir", os.path.join(tmp, "d")])


CONTENT_FILES = ["scenes/Level.json", "scenes/Startup.json"] + shipped("templates")[:40] + shipped("data")[:40] + \
    shipped("levels")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("spider", nargs="?", default=os.path.join(ROOT, "build/ci/app/spider"))
    parser.add_argument("--cases", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("SPIDER_JOBS", "4")))
    a = parser.parse_args()
    failed = 0
    for area, case in (("content files", content_case), ("input files", input_case),
                       ("command lines", command_case)):
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            results = list(pool.map(lambda i: case(a.spider, i, a.seed), range(a.cases)))
        bad = [(what, why) for what, why in results if why not in ("played", "refused")]
        refused = sum(why == "refused" for _, why in results)
        print(f"{area}: {len(results)} cases tried, {len(results) - len(bad)} handled "
              f"({refused} refused with an error line and exit 2, {len(results) - len(bad) - refused} played or ran)")
        for what, why in bad:
            print(f"  not handled ({why}): {what[:200]}")
        failed += len(bad)
    return 1 if failed else 0


if __name__ == "__main__":
    raise SystemExit(main())
