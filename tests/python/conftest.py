"""What the module's tests share: korventa-solve's batch as the reference,
a seeded set of batch lines, and the comparison of a korventa.Batch row with
the tool's JSON object for the same line."""

import json
import math
import os
import random
import subprocess

import pytest


def run_batch(lines, *options):
    """korventa-solve --batch on `lines` (bytes or str, without line ends):
    one JSON object per line."""
    data = b"".join((line if isinstance(line, bytes) else line.encode()) + b"\n" for line in lines)
    done = subprocess.run(
        [os.environ["KORVENTA_SOLVE"], "--batch", "--decimal-separator", ".", *options],
        input=data, stdout=subprocess.PIPE, check=True)
    return [json.loads(line) for line in done.stdout.decode().splitlines()]


def seeded_lines(count, seed=20261216):
    """Batch lines of every kind: random coefficients of degree 0 to 10 as
    shortest texts and as integers, expressions, repeated roots, and lines
    the tool refuses or fails on."""
    generator = random.Random(seed)
    special = ["x^2 - 2", "(x - 1.1)^3", "2x^2 + 3x - 1", "1 -7 21 -35 35 -21 7 -1",
               "0 0 0", "", "abc 1", "1 2 3 4 5 6 7 8 9 10 11 12", "1E400 1", "1 0 1e300",
               "x^11", "(x - 1", "  1\t-1  ", "1,5 2"]
    lines = []
    for i in range(count):
        kind = i % 10
        if kind == 9:
            lines.append(special[(i // 10) % len(special)])
        elif kind == 8:
            lines.append(" ".join(str(generator.randint(-9, 9)) for _ in range(generator.randint(1, 11))))
        else:
            degree = generator.randint(0, 10)
            lines.append(" ".join(repr(generator.uniform(-10, 10)) for _ in range(degree + 1)))
    return lines


def assert_row(answers, row, expected):
    """Row `row` of a solve_many answer (korventa.Batch or a dict of its
    arrays) says what korventa-solve's JSON object `expected` says."""
    field = (lambda name: answers[name]) if isinstance(answers, dict) else (
        lambda name: getattr(answers, name))
    roots = expected["roots"]
    assert field("line_counts")[row] == len(roots), (row, expected)
    for column, root in enumerate(roots):
        assert field("roots")[row, column] == complex(root["re"], root["im"]), (row, expected)
        radius = field("radii")[row, column]
        assert (math.isnan(radius) if root["radius"] is None else radius == root["radius"]), row
        assert field("multiplicities")[row, column] == (root["multiplicity"] or 0), row
        assert field("counts")[row, column] == root["count"], row
        if "exact" in root:
            assert field("exact")[row, column] == root["exact"], row
    for column in range(len(roots), 10):
        assert math.isnan(field("roots")[row, column].real), row
        assert field("counts")[row, column] == 0, row
    assert bool(field("verified")[row]) == expected["verified"], row
    assert bool(field("mended")[row]) == expected["mended"], row
    assert bool(field("every_number")[row]) == expected.get("everyNumber", False), row
    assert field("messages")[row] == expected["error"], row
    assert (field("status")[row] != 0) == (expected["error"] is not None), row


@pytest.fixture(scope="session")
def lines():
    return seeded_lines(1000)


@pytest.fixture(scope="session")
def expected(lines):
    return run_batch(lines)
