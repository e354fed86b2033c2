#!/usr/bin/env python3
"""The progress line of a long solve: shown on a terminal (a pseudo-terminal
here), rewritten in place and erased at the end; never in a pipe, never with
--quiet. The report on stdout is the same in every case.

    tests/cli/progress_line_test.py build/src/cli/gradijent-cli
"""

import os
import pty
import signal
import subprocess
import sys

# A penalised run long enough for several tenths of a second.
TASK = ["solve", "--objective", "-X^2+Y", "--constraint", "X+Y<=0.5", "--x0", "0.5",
        "--y0", "0", "--accuracy", "0", "--constant", "0", "--max",
        "--max-iterations", "5000"]


def run_on_terminal(cli, extra):
    """stderr on a pseudo-terminal, stdout in a pipe."""
    master, slave = pty.openpty()
    p = subprocess.Popen([cli] + TASK + extra, stdout=subprocess.PIPE, stderr=slave)
    os.close(slave)
    err = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the other end is closed
            break
        if not chunk:
            break
        err += chunk
    out = p.stdout.read()
    p.wait()
    os.close(master)
    return out, err.decode("ascii", "replace"), p.returncode


def main():
    cli = sys.argv[1]
    failures = []

    piped = subprocess.run([cli] + TASK, capture_output=True)
    if "Iteracija" in piped.stderr.decode() or "\r" in piped.stderr.decode():
        failures.append("a pipe got a progress line: %r" % piped.stderr[:200])

    out, err, status = run_on_terminal(cli, [])
    if status != piped.returncode or out != piped.stdout:
        failures.append("the report on a terminal differs from the piped one")
    if "Iteracija " not in err or ", clanova funkcije " not in err or "|dF|=" not in err:
        failures.append("no progress line on a terminal: %r" % err[:200])
    updates = err.count("\rIteracija ")
    if updates < 1:
        failures.append("the line is not rewritten in place: %r" % err[:200])
    # Erased at the end: blanks over the line, the cursor back at its start, and
    # nothing after but the ending's box text.
    last = err.rfind("\rIteracija ")
    erase = err.find("\r", last + 1)
    if erase < 0 or err[erase + 1:].split("\r")[0].strip() != "":
        failures.append("the line is not erased: %r" % err[last:last + 200])

    quiet_out, quiet, quiet_status = run_on_terminal(cli, ["--quiet"])
    if quiet_status != piped.returncode or quiet_out != piped.stdout:
        failures.append("--quiet changes the report: %r" % quiet[:200])
    if "Iteracija " in quiet:
        failures.append("--quiet still shows the line: %r" % quiet[:200])

    # The literal engine writes the same report.
    short = TASK[:-1] + ["300"]
    literal = subprocess.run([cli] + short + ["--engine", "literal"], capture_output=True)
    fast = subprocess.run([cli] + short + ["--engine", "fast"], capture_output=True)
    if literal.returncode != 4 or literal.stdout != fast.stdout or fast.returncode != 4:
        failures.append("--engine literal reports otherwise than the fast engine")

    # A long exercise set shows how far it is on a terminal, and nothing in a pipe.
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        # A set whose generation takes seconds on any machine (15 iterations exactly are
        # rare). Once its progress shows, Ctrl+C stops it with nothing written, which keeps
        # the test short under the sanitizers too.
        request = ["exercises", "--count", "999", "--seed", "3", "--iterations", "15-15", "--out"]
        master, slave = pty.openpty()
        # The summary goes nowhere: a pipe nobody reads would hold the program.
        p = subprocess.Popen([cli] + request + [os.path.join(folder, "a")],
                             stdout=subprocess.DEVNULL, stderr=slave)
        os.close(slave)
        err = b""
        interrupted = False
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            err += chunk
            if not interrupted and b" od 999, ispitano " in err:
                p.send_signal(signal.SIGINT)
                interrupted = True
        p.wait()
        os.close(master)
        err = err.decode("ascii", "replace")
        if "\rZadataka " not in err or " od 999, ispitano " not in err:
            failures.append("no progress line for a long set: %r" % err[:200])
        if (p.returncode != 4 or "Nista nije snimljeno." not in err or
                (os.path.isdir(os.path.join(folder, "a")) and
                 any(n.startswith("zad") for n in os.listdir(os.path.join(folder, "a"))))):
            failures.append("Ctrl+C during a set: status %d, %r" % (p.returncode, err[-200:]))
        piped = subprocess.run([cli, "exercises", "--count", "30", "--seed", "3", "--out",
                                os.path.join(folder, "b")], capture_output=True)
        if piped.returncode != 0 or piped.stderr:
            failures.append("a pipe got the set's progress: %r" % piped.stderr[:200])

    for f in failures:
        print("FAIL:", f)
    print("%d updates on the terminal; %d failures" % (updates, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
