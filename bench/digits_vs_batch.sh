#!/usr/bin/env bash
# What proven digits cost: `korventa-solve --batch --digits 30` against the
# default `--batch` on one file of random polynomials of degree 10
# (coefficients uniform in [-10, 10], seeded as in batch_vs_numpy.sh), and
# against MPSolve (Debian package mpsolve) asked for 30 digits of the same
# polynomials:
#
#   - `--digits 30` / the default batch, CPU time and wall time of the whole
#     process (start-up, reading, solving, writing JSON to /dev/null);
#   - the default batch of this build / that of BASELINE, another
#     korventa-solve (an earlier build, the same preset), when given;
#   - MPSolve's time per polynomial / Korventa's with `--digits 30`, CPU
#     time: MPSolve reads one polynomial per process, so it runs once per
#     polynomial of the first MPSOLVE_COUNT (default 300), each written with
#     its exact rational coefficients, `mpsolve -Ga -o30` (the goal
#     "approximate" to 30 guaranteed digits; its default goal, isolation,
#     stops before the digits are reached).
#
#   bench/digits_vs_batch.sh <build>/cli/korventa-solve [COUNT]
#   BASELINE=<older build>/cli/korventa-solve bench/digits_vs_batch.sh ...
#
# The processes take turns in each of ROUNDS rounds (default 5); the ratios
# are those of the medians. Every ratio is "how many times the time of".
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 PATH/TO/korventa-solve [COUNT]" >&2
    exit 2
fi
solver=$1
count=${2:-10000}
for program in "$solver" ${BASELINE:+"$BASELINE"}; do
    if [[ ! -x $program ]]; then
        echo "$0: $program is not an executable file" >&2
        exit 2
    fi
done
if ! command -v mpsolve >/dev/null; then
    echo "$0: mpsolve is missing (Debian: apt-get install mpsolve)" >&2
    exit 2
fi

exec python3 - "$solver" "$count" "${BASELINE:-}" "${MPSOLVE_COUNT:-300}" "${ROUNDS:-5}" <<'PYTHON'
import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

SEED = 20240611
BOUND = 10.0
DEGREE = 10

solver, count, baseline = sys.argv[1], int(sys.argv[2]), sys.argv[3]
mpsolve_count, rounds = int(sys.argv[4]), int(sys.argv[5])


def timed(argv, stdin_path=None):
    """CPU seconds (user + system) and wall seconds of one process."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(stdin_path or os.devnull, "rb") as stdin:
        subprocess.run(argv, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def pol_file(path, texts):
    """MPSolve's dense input with the exact rational coefficients, lowest
    power first."""
    with open(path, "w", encoding="ascii") as out:
        out.write("Dense;\nReal;\nRational;\nDegree = %d;\n" % (len(texts) - 1))
        for text in reversed(texts):
            q = Fraction(text)
            out.write("%d/%d\n" % (q.numerator, q.denominator))


with tempfile.TemporaryDirectory() as work:
    path = os.path.join(work, "polynomials.txt")
    generator = random.Random(SEED)
    polynomials = []
    with open(path, "w", encoding="ascii") as out:
        for _ in range(count):
            texts = [repr(generator.uniform(-BOUND, BOUND)) for _ in range(DEGREE + 1)]
            polynomials.append(texts)
            out.write(" ".join(texts) + "\n")

    runs = {"default": [solver, "--batch", path],
            "digits 30": [solver, "--batch", "--digits", "30", path]}
    if baseline:
        runs["baseline default"] = [baseline, "--batch", path]
    cpu = {name: [] for name in runs}
    wall = {name: [] for name in runs}
    for _ in range(rounds):
        for name, argv in runs.items():
            c, w = timed(argv)
            cpu[name].append(c)
            wall[name].append(w)

    pol = os.path.join(work, "one.pol")
    mp_cpu = 0.0
    mp_wall = 0.0
    for texts in polynomials[:mpsolve_count]:
        pol_file(pol, texts)
        c, w = timed(["mpsolve", "-Ga", "-o30", "-Ob", pol])
        mp_cpu += c
        mp_wall += w

median_cpu = {name: statistics.median(v) for name, v in cpu.items()}
median_wall = {name: statistics.median(v) for name, v in wall.items()}
print("%d polynomials, %d rounds; medians, CPU seconds (wall):" % (count, rounds))
for name in runs:
    print("  %-17s %.3f (%.3f)" % (name, median_cpu[name], median_wall[name]))
print("--digits 30 / default batch: %.2f CPU, %.2f wall" % (
    median_cpu["digits 30"] / median_cpu["default"],
    median_wall["digits 30"] / median_wall["default"]))
if baseline:
    print("default batch / baseline's: %.3f CPU, %.3f wall" % (
        median_cpu["default"] / median_cpu["baseline default"],
        median_wall["default"] / median_wall["baseline default"]))
per_korventa = median_cpu["digits 30"] / count
per_mpsolve = mp_cpu / mpsolve_count
print("MPSolve -Ga -o30: %.0f µs CPU per polynomial (%d processes, %.0f µs wall each); "
      "korventa-solve --digits 30: %.1f µs CPU per polynomial" % (
          per_mpsolve * 1e6, mpsolve_count, mp_wall / mpsolve_count * 1e6, per_korventa * 1e6))
print("MPSolve / korventa-solve --digits 30 (CPU per polynomial): %.1f" % (
    per_mpsolve / per_korventa))
PYTHON
