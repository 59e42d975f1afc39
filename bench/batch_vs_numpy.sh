#!/usr/bin/env bash
# Time per polynomial: `korventa-solve --batch` against a Python loop over
# numpy.roots, on one file of random polynomials of degree 10 (coefficients
# uniform in [-10, 10], seeded, one polynomial per line, highest power first).
#
#   bench/batch_vs_numpy.sh <build>/cli/korventa-solve [COUNT]
#
# korventa-solve is timed as a whole process (start-up, reading, solving,
# writing JSON to /dev/null); the Python side only for its loop (reading the
# file, converting the texts, numpy.roots), without interpreter start, the
# numpy import or any output. Both sides get the best of a few runs. Both
# choices favour numpy, so the ratio printed is a lower bound.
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
count=${2:-10000}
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
SOLVER_RUNS = 5
NUMPY_RUNS = 3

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

    solver_times = []
    for _ in range(SOLVER_RUNS):
        with open(path, "rb") as polynomials:
            start = time.perf_counter()
            subprocess.run(command, stdin=polynomials, stdout=subprocess.DEVNULL, check=False)
            solver_times.append(time.perf_counter() - start)

    numpy_times = []
    for _ in range(NUMPY_RUNS):
        start = time.perf_counter()
        with open(path, encoding="ascii") as polynomials:
            for line in polynomials:
                numpy.roots([float(text) for text in line.split()])
        numpy_times.append(time.perf_counter() - start)

solver_each = min(solver_times) / count
numpy_each = min(numpy_times) / count
print(f"{count} polynomials of degree {DEGREE}, coefficients uniform in [-{BOUND:g}, {BOUND:g}], seed {SEED}")
print(f"  korventa-solve --batch: {solver_each * 1e6:9.2f} us per polynomial "
      f"(best of {SOLVER_RUNS}, median {statistics.median(solver_times) / count * 1e6:.2f} us; "
      f"{failed} answered with an error)")
print(f"  numpy.roots loop:       {numpy_each * 1e6:9.2f} us per polynomial "
      f"(best of {NUMPY_RUNS}, median {statistics.median(numpy_times) / count * 1e6:.2f} us; "
      f"numpy {numpy.__version__})")
print(f"  numpy.roots / korventa-solve = {numpy_each / solver_each:.1f}")
PYTHON
