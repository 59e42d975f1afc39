"""The Python module against numpy and against the library it binds, in one
process and one run:

  - korventa.solve_many on COUNT random polynomials of degree 10 (the set of
    bench/batch_vs_numpy.sh: coefficients uniform in [-10, 10], seeded),
    verified, on every core, against numpy.linalg.eigvals on the N x 10 x 10
    stack of their companion matrices (built beforehand, not timed) and
    against a Python loop over numpy.roots;
  - solve_many on one thread against every core;
  - one korventa.solve call (a list of eleven floats in, the Solution out)
    against one call of the C++ library on the same polynomial
    (apicall_bench: a Solver kept from call to call, and the free function
    korventa::solve), with exact forms (solve's default) and without.

Before any timing, solve_many's answers are checked: every row verified and
equal to korventa-solve --batch's on the same lines. The rounds alternate,
so that a busy spell of the machine hits every candidate alike; the ratios
are those of the medians, with the best runs' after them. Every ratio is
"how many times faster" (for the single call: korventa.solve's time over
the library's, so lower is better).

On a busy machine the clock says little about two threads, so the CPU time
of the process is given too, and how one solve_many call's CPU time falls
on its threads. From these: numpy's CPU time against solve_many's per core,
which is what every core gives where each thread has a core of its own.

    python3 bench/module_vs_numpy.py BUILD [COUNT]

BUILD is a build tree of the bench preset (build/bench): its python/
package, cli/korventa-solve and bench/apicall_bench.
"""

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
ROOTS_LOOP_LIMIT = 20000
SINGLE_CALLS = 2000

build, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 100000
sys.path.insert(0, os.path.join(build, "python"))
import korventa  # noqa: E402

generator = random.Random(SEED)
table = numpy.array([[generator.uniform(-BOUND, BOUND) for _ in range(DEGREE + 1)]
                     for _ in range(count)])

with tempfile.TemporaryDirectory() as work:
    path = os.path.join(work, "polynomials.txt")
    with open(path, "w", encoding="ascii") as out:
        for row in table:
            out.write(" ".join(repr(float(c)) for c in row) + "\n")

    # The answers first: a module that fails fast cannot pass for a fast one.
    batch = korventa.solve_many(table)
    with open(path, "rb") as polynomials:
        tool = subprocess.run([os.path.join(build, "cli", "korventa-solve"), "--batch",
                               "--decimal-separator", "."], stdin=polynomials,
                              stdout=subprocess.PIPE, check=True).stdout.decode().splitlines()
    for row, line in enumerate(tool):
        expected = json.loads(line)
        roots = [complex(r["re"], r["im"]) for r in expected["roots"]]
        if (list(batch.roots[row, :len(roots)]) != roots or not batch.verified[row]
                or not expected["verified"] or batch.status[row] != 0):
            sys.exit(f"row {row}: solve_many and korventa-solve --batch differ or fail")

    stack = numpy.zeros((count, DEGREE, DEGREE))
    stack[:, 0, :] = -table[:, 1:] / table[:, :1]
    stack[:, numpy.arange(1, DEGREE), numpy.arange(0, DEGREE - 1)] = 1.0
    rows = [list(map(float, row)) for row in table[:SINGLE_CALLS]]
    single_path = os.path.join(work, "single.txt")
    with open(single_path, "w", encoding="ascii") as out:
        for row in rows:
            out.write(" ".join(repr(c) for c in row) + "\n")
    roots_count = min(count, ROOTS_LOOP_LIMIT)

    def timed(action, cpu=None):
        start, start_cpu = time.perf_counter(), time.process_time()
        action()
        if cpu is not None:
            cpu.append(time.process_time() - start_cpu)
        return time.perf_counter() - start

    def thread_times():
        """CPU seconds of each thread of this process, by thread id."""
        ticks = os.sysconf("SC_CLK_TCK")
        times = {}
        for task in os.listdir("/proc/self/task"):
            try:
                with open(f"/proc/self/task/{task}/stat", encoding="ascii") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            times[task] = (int(fields[11]) + int(fields[12])) / ticks
        return times

    # How evenly solve_many shares its rows between the threads: each
    # thread's CPU time during one call, busiest first.
    korventa.solve_many(table)  # the threads exist before they are counted
    before = thread_times()
    korventa.solve_many(table)
    after = thread_times()
    shares = sorted((after[t] - before.get(t, 0.0) for t in after), reverse=True)
    shares = [share for share in shares if share > 0.0][:len(os.sched_getaffinity(0))]

    times = {name: [] for name in ("many", "many1", "eigvals", "roots", "solve", "solve_plain",
                                   "api_solver", "api_solve", "api_solver_plain",
                                   "api_solve_plain")}
    # CPU time of the whole process, which a busy machine inflates far less
    # than the time on the clock.
    cpu = {name: [] for name in ("many", "many1", "eigvals", "roots")}

    def api(exact):
        done = subprocess.run([os.path.join(build, "bench", "apicall_bench"), single_path, "3",
                               "1" if exact else "0"], stdout=subprocess.PIPE, check=True)
        values = dict(line.split() for line in done.stdout.decode().splitlines())
        return float(values["solver"]) * 1e-9, float(values["solve"]) * 1e-9

    def solve_each(**options):
        for row in rows:
            korventa.solve(row, **options)

    for _ in range(ROUNDS):
        times["many"].append(timed(lambda: korventa.solve_many(table), cpu["many"]) / count)
        times["many1"].append(
            timed(lambda: korventa.solve_many(table, jobs=1), cpu["many1"]) / count)
        times["eigvals"].append(
            timed(lambda: numpy.linalg.eigvals(stack), cpu["eigvals"]) / count)
        times["roots"].append(timed(lambda: [numpy.roots(row) for row in table[:roots_count]],
                                    cpu["roots"]) / roots_count)
        times["solve"].append(timed(solve_each) / SINGLE_CALLS)
        times["solve_plain"].append(timed(lambda: solve_each(exact_forms=False)) / SINGLE_CALLS)
        solver, solve = api(True)
        times["api_solver"].append(solver)
        times["api_solve"].append(solve)
        solver, solve = api(False)
        times["api_solver_plain"].append(solver)
        times["api_solve_plain"].append(solve)

cpu["roots"] = [seconds * count / roots_count for seconds in cpu["roots"]]
median = {name: statistics.median(values) for name, values in times.items()}
median_cpu = {name: statistics.median(values) / count for name, values in cpu.items()}
best = {name: min(values) for name, values in times.items()}
cores = len(os.sched_getaffinity(0))
print(f"{count} polynomials of degree {DEGREE}, coefficients uniform in [-{BOUND:g}, {BOUND:g}], "
      f"seed {SEED}; {cores} cores; numpy {numpy.__version__}; all verified, as the batch's")
for name, label in (("many", "korventa.solve_many (every core)"),
                    ("many1", "korventa.solve_many (jobs=1)"),
                    ("eigvals", "numpy.linalg.eigvals on the stack"),
                    ("roots", f"numpy.roots loop (first {roots_count})"),
                    ("solve", "korventa.solve, one call"),
                    ("api_solver", "C++ Solver::solveNumbers, one call"),
                    ("api_solve", "C++ korventa::solve, one call"),
                    ("solve_plain", "korventa.solve, no exact forms"),
                    ("api_solver_plain", "C++ Solver::solveNumbers, no exact forms"),
                    ("api_solve_plain", "C++ korventa::solve, no exact forms")):
    print(f"  {label:<42} {median[name] * 1e6:8.2f} us (median of {ROUNDS})")


def ratio(label, top, bottom):
    print(f"  {label:<55} = {median[top] / median[bottom]:.2f}  "
          f"(best runs {best[top] / best[bottom]:.2f})")


print("  CPU time of the process per polynomial (median): " + ", ".join(
    f"{name} {median_cpu[name] * 1e6:.2f} us" for name in ("many", "many1", "eigvals", "roots")))
print("  one solve_many's CPU time by thread: " + ", ".join(f"{share:.2f} s" for share in shares)
      + f" (the busiest thread's share {shares[0] / sum(shares):.2f})")
ratio("numpy.linalg.eigvals / solve_many", "eigvals", "many")
ratio("numpy.roots loop / solve_many", "roots", "many")
ratio("solve_many jobs=1 / every core", "many1", "many")
# What every core would give with the rows shared as measured and a core
# free for each thread: CPU time against CPU time, per core.
per_core = median_cpu["many"] * max(shares) / sum(shares)
for name, label in (("eigvals", "numpy.linalg.eigvals"), ("roots", "numpy.roots loop")):
    print(f"  {label + ' / solve_many, CPU time per core':<55} = "
          f"{median_cpu[name] / per_core:.2f}")
ratio("korventa.solve / C++ Solver call", "solve", "api_solver")
ratio("korventa.solve / C++ korventa::solve", "solve", "api_solve")
ratio("korventa.solve / C++ Solver call, no exact forms", "solve_plain", "api_solver_plain")
ratio("korventa.solve / C++ korventa::solve, no exact forms", "solve_plain", "api_solve_plain")
