#!/usr/bin/env bash
# Time per polynomial of `korventa-solve --batch` on one file of random
# polynomials of degree 10 (coefficients uniform in [-10, 10], seeded, one
# polynomial per line, highest power first), against itself and numpy:
#
#   - `--jobs 2` against `--jobs 1`: the throughput the second thread adds;
#   - the default batch, which verifies every line, against `--no-verify`:
#     what the verification costs;
#   - the default batch (every core) against numpy.linalg.eigvals on the
#     N x 10 x 10 stack of the same polynomials' companion matrices, numpy's
#     vectorised solve, timed alone (the stack is built beforehand);
#   - the default batch against a Python loop over numpy.roots (reading the
#     file, converting the texts, numpy.roots), without interpreter start,
#     the numpy import or any output.
#
#   bench/batch_vs_numpy.sh <build>/cli/korventa-solve [COUNT]
#
# korventa-solve is timed as a whole process (start-up, reading, solving,
# writing JSON to /dev/null), numpy only for its solve; all of them take
# turns in each of a few rounds. The ratios are those of the medians of the
# rounds, with those of the best runs after them. Timing numpy's solve
# alone favours numpy, so the ratios printed for it are lower bounds. Every
# ratio is "how many times faster".
#
# Needs python3 with numpy (Debian: python3-numpy). PYTHON names the
# interpreter; without it python3 is used, or the system's python3 when the
# first has no numpy.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 PATH/TO/korventa-solve [COUNT]" >&2
    exit 2
fi
solver=$1
count=${2:-100000}
if [[ ! -x $solver ]]; then
    echo "$0: $solver is not an executable file" >&2
    exit 2
fi

python=${PYTHON:-python3}
if ! "$python" -c 'import numpy' 2>/dev/null; then
    if [[ -z ${PYTHON:-} ]] && /usr/bin/python3 -c 'import numpy' 2>/dev/null; then
        python=/usr/bin/python3
    else
        echo "$0: $python cannot import numpy (Debian: apt-get install python3-numpy)" >&2
        exit 2
    fi
fi

exec "$python" - "$solver" "$count" <<'PYTHON'
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

import numpy

SEED = 20240611
BOUND = 10.0
DEGREE = 10
ROUNDS = 5
# The numpy.roots loop is slow; it runs over the first polynomials only.
ROOTS_LOOP_LIMIT = 20000

solver, count = sys.argv[1], int(sys.argv[2])

with tempfile.TemporaryDirectory() as work:
    path = os.path.join(work, "polynomials.txt")
    generator = random.Random(SEED)
    with open(path, "w", encoding="ascii") as out:
        for _ in range(count):
            # repr() is the shortest text that reads back as the same double.
            coeffs = [generator.uniform(-BOUND, BOUND) for _ in range(DEGREE + 1)]
            out.write(" ".join(repr(c) for c in coeffs) + "\n")

    # The decimal separator is given, so the user's locale cannot change
    # what the tool reads.
    command = [solver, "--batch", "--decimal-separator", "."]

    # One run whose answers are looked at, so that a tool that fails fast
    # cannot pass for a fast one.
    with open(path, "rb") as polynomials:
        answers = subprocess.run(command, stdin=polynomials, stdout=subprocess.PIPE,
                                 check=False).stdout.decode("utf-8").splitlines()
    failed = sum(1 for line in answers if json.loads(line)["error"] is not None)
    if len(answers) != count:
        sys.exit(f"korventa-solve answered {len(answers)} lines for {count} polynomials")

    # The companion matrices of the monic polynomials, as numpy.roots builds
    # them: the negated coefficients in the first row, ones below the
    # diagonal.
    with open(path, encoding="ascii") as polynomials:
        coeffs = numpy.array([[float(text) for text in line.split()] for line in polynomials])
    stack = numpy.zeros((count, DEGREE, DEGREE))
    stack[:, 0, :] = -coeffs[:, 1:] / coeffs[:, :1]
    stack[:, numpy.arange(1, DEGREE), numpy.arange(0, DEGREE - 1)] = 1.0

    # The three settings of the tool and numpy's two ways take turns, so
    # that a busy spell of the machine hits them alike.
    settings = {"default": [], "1": ["--jobs", "1"], "2": ["--jobs", "2"],
                "no-verify": ["--no-verify"]}
    runs = {name: [] for name in settings}
    eigvals_times = []
    roots_count = min(count, ROOTS_LOOP_LIMIT)
    roots_times = []
    for _ in range(ROUNDS):
        for name, extra in settings.items():
            with open(path, "rb") as polynomials:
                start = time.perf_counter()
                subprocess.run(command + extra, stdin=polynomials, stdout=subprocess.DEVNULL,
                               check=True)
                runs[name].append(time.perf_counter() - start)
        start = time.perf_counter()
        numpy.linalg.eigvals(stack)
        eigvals_times.append(time.perf_counter() - start)
        start = time.perf_counter()
        with open(path, encoding="ascii") as polynomials:
            for _, line in zip(range(roots_count), polynomials):
                numpy.roots([float(text) for text in line.split()])
        roots_times.append(time.perf_counter() - start)
    solver_each = {jobs: statistics.median(times) / count for jobs, times in runs.items()}
    solver_best = {jobs: min(times) / count for jobs, times in runs.items()}

eigvals_each = statistics.median(eigvals_times) / count
roots_each = statistics.median(roots_times) / roots_count
eigvals_best = min(eigvals_times) / count
roots_best = min(roots_times) / roots_count
cores = len(os.sched_getaffinity(0))
print(f"{count} polynomials of degree {DEGREE}, coefficients uniform in [-{BOUND:g}, {BOUND:g}], "
      f"seed {SEED}; {cores} cores; numpy {numpy.__version__}")
print(f"  korventa-solve --batch --jobs 1:  {solver_each['1'] * 1e6:8.2f} us per polynomial "
      f"(median of {ROUNDS}; {failed} answered with an error)")
print(f"  korventa-solve --batch --jobs 2:  {solver_each['2'] * 1e6:8.2f} us per polynomial")
print(f"  korventa-solve --batch (default): {solver_each['default'] * 1e6:8.2f} us per polynomial")
print(f"  korventa-solve --batch --no-verify: {solver_each['no-verify'] * 1e6:6.2f} us per polynomial")
print(f"  numpy.linalg.eigvals on the stack: {eigvals_each * 1e6:7.2f} us per polynomial "
      f"(median of {ROUNDS})")
print(f"  numpy.roots loop:                 {roots_each * 1e6:8.2f} us per polynomial "
      f"(median of {ROUNDS}, first {roots_count} polynomials)")
def ratio(label, top, bottom, top_best, bottom_best):
    print(f"  {label:<45} = {top / bottom:.2f}  (best runs {top_best / bottom_best:.2f})")

ratio("throughput --jobs 2 / --jobs 1", solver_each['1'], solver_each['2'],
      solver_best['1'], solver_best['2'])
ratio("verification: default / --no-verify", solver_each['default'], solver_each['no-verify'],
      solver_best['default'], solver_best['no-verify'])
ratio("numpy.linalg.eigvals / korventa-solve default", eigvals_each, solver_each['default'],
      eigvals_best, solver_best['default'])
ratio("numpy.roots loop / korventa-solve default", roots_each, solver_each['default'],
      roots_best, solver_best['default'])
PYTHON
