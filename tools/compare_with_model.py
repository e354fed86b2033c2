#!/usr/bin/env python3
"""Runs gradijent-cli and the reference model on random tasks and reports every
task on which the two differ in any text (log lines, messages, fault, result
fields) or in the exit status.

    tools/compare_with_model.py build/src/cli/gradijent-cli --tasks 300 --seed 1
    tools/compare_with_model.py build/src/cli/gradijent-cli --engine literal
"""

import argparse
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_model  # noqa: E402


def coefficient(rng):
    kind = rng.random()
    if kind < 0.4:
        return str(rng.randint(1, 9))
    if kind < 0.6:
        return ""
    if kind < 0.8:
        return "%d.%d" % (rng.randint(0, 9), rng.randint(1, 99))
    return "0.%s" % "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 6)))


def objective(rng):
    shapes = ["X^2", "Y^2", "XY", "X", "Y", "", "YX", "X^+2", "X^1"]
    terms = []
    for i in range(rng.randint(1, 5)):
        shape = rng.choice(shapes)
        c = coefficient(rng)
        if shape == "" and c == "":
            c = str(rng.randint(1, 20))
        sign = rng.choice(["+", "-"]) if i > 0 else rng.choice(["", "-", "+"])
        terms.append(sign + c + shape)
    return "".join(terms)


def side(rng):
    terms = []
    for i in range(rng.randint(1, 3)):
        shape = rng.choice(["X", "Y", ""])
        c = coefficient(rng)
        if shape == "" and c == "":
            c = str(rng.randint(0, 20))
        sign = rng.choice(["+", "-"]) if i > 0 else rng.choice(["", "-"])
        terms.append(sign + c + shape)
    return "".join(terms)


def constraint(rng):
    rel = rng.choice(["<=", ">=", "<", ">", "=<", "=>"])
    if rng.random() < 0.1:
        return side(rng)
    return side(rng) + rel + side(rng)


def number(rng):
    v = rng.choice([str(rng.randint(-5, 5)), "%.2f" % rng.uniform(-5, 5), "0", "1.5", "-2",
                    "+.5", "-0", "3.", "-0.000001", "%.7f" % rng.uniform(-3, 3)])
    return v


def typed(rng, text):
    """The same text as a person might type it: lower case, blanks around it."""
    if rng.random() < 0.2:
        text = text.lower()
    if rng.random() < 0.15:
        text = " " * rng.randint(1, 2) + text + "\t"
    return text


def well_posed(rng, maximize):
    """A convex objective for min (concave for max), so that runs end normally."""
    s = "-" if maximize else ""
    o = s + coefficient(rng) + "X^2" + ("+" if not maximize else "-") + coefficient(rng) + "Y^2"
    if rng.random() < 0.4:
        o += rng.choice(["+", "-"]) + "0.%d" % rng.randint(1, 5) + rng.choice(["XY", "YX"])
    for shape in ("X", "Y", ""):
        if rng.random() < 0.7:
            o += rng.choice(["+", "-"]) + str(rng.randint(1, 12)) + shape
    return o


def task(rng):
    maximize = rng.random() < 0.5
    lines = [constraint(rng) for _ in range(rng.randint(0, 4))]
    if not lines or rng.random() < 0.1:
        lines.append("")
    if rng.random() < 0.03:
        lines = [constraint(rng) for _ in range(5)]  # one too many
    return {
        "objective": typed(rng, well_posed(rng, maximize) if rng.random() < 0.6 else objective(rng)),
        "constraints": [typed(rng, line) for line in lines],
        "x0": typed(rng, number(rng)),
        "y0": typed(rng, number(rng)),
        "accuracy": typed(rng, rng.choice(["0", "0.001", "0.01", "0.1", "1", "10", "0.00001",
                                           ".5", "0.0000001"] + (["1e-3"] if rng.random() < 0.05 else []))),
        "constant": typed(rng, rng.choice(["1", "10", "-10", "100", "0", "-1", "2.5", "-100",
                                           "+3"] + (["1,5"] if rng.random() < 0.05 else []))),
        "maximize": maximize,
    }


def run_cli(cli, t, max_iterations, engine=None):
    args = [cli, "solve", "--json", "--max-iterations", str(max_iterations),
            "--objective", t["objective"], "--x0", t["x0"], "--y0", t["y0"],
            "--accuracy", t["accuracy"], "--constant", t["constant"],
            "--max" if t["maximize"] else "--min"]
    for c in t["constraints"]:
        args += ["--constraint", c]
    if engine:
        args += ["--engine", engine]
    p = subprocess.run(args, capture_output=True, text=True, timeout=600)
    return json.loads(p.stdout), p.returncode


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cli")
    ap.add_argument("--tasks", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--max-iterations", type=int, default=60)
    ap.add_argument("--engine", choices=["literal", "fast"], help="the CLI's engine (default: its own)")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    differences = 0
    outcomes = {}
    for n in range(args.tasks):
        # Mostly tasks whose start point is inside: those run the iteration.
        for _ in range(30):
            t = task(rng)
            probe, _ = reference_model.solve(t["objective"], t["constraints"], t["x0"], t["y0"],
                                             t["accuracy"], t["constant"], t["maximize"], 1)
            if probe["messages"] != ["Pocetna tacka ne ispunjava ogranicenja!"] or rng.random() < 0.05:
                break
        got, status = run_cli(args.cli, t, args.max_iterations, args.engine)
        want, want_status = reference_model.solve(t["objective"], t["constraints"], t["x0"], t["y0"],
                                                  t["accuracy"], t["constant"], t["maximize"],
                                                  args.max_iterations)
        outcomes[want_status] = outcomes.get(want_status, 0) + 1
        mismatch = [k for k in ("messages", "fault", "log", "solution", "iterations") if got[k] != want[k]]
        if status != want_status:
            mismatch.append("status %d != %d" % (status, want_status))
        if mismatch:
            differences += 1
            print("TASK %d differs in %s: %s" % (n, mismatch, json.dumps(t)))
            for k in mismatch:
                if k in got:
                    if k == "log":
                        for i, (a, b) in enumerate(zip(got["log"], want["log"])):
                            if a != b:
                                print("   log line %d: cli %r model %r" % (i, a, b))
                                break
                        if len(got["log"]) != len(want["log"]):
                            print("   log lengths: cli %d model %d" % (len(got["log"]), len(want["log"])))
                    else:
                        print("   %s: cli %r model %r" % (k, got[k], want[k]))
    print("%d tasks, %d differences; outcomes by exit status %s" % (args.tasks, differences,
                                                                    dict(sorted(outcomes.items()))))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
