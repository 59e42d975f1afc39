"""korventa.solve_many: the answers of korventa-solve --batch on the same
lines, row by row, from texts and from tables; bad rows marked, every other
row answered; refusals of the whole argument with the tool's codes."""

import threading

import numpy
import pytest

import korventa
from conftest import assert_row, run_batch, seeded_lines


def test_lines_answer_as_the_batch(lines, expected):
    batch = korventa.solve_many(lines)
    assert len(batch) == len(lines)
    for row, answer in enumerate(expected):
        assert_row(batch, row, answer)
    # Texts made on the way, which only the module holds while it solves.
    fresh = korventa.solve_many(line + "" if not line else line.strip() + " " for line in lines)
    assert numpy.array_equal(fresh.roots, batch.roots, equal_nan=True)
    assert fresh.messages == batch.messages


def test_exact_forms_and_unverified_rows_as_the_batch():
    lines = seeded_lines(200, seed=7)
    for options, tool_options in (({"exact_forms": True}, ["--exact-forms"]),
                                  ({"verify": False}, ["--no-verify"])):
        batch = korventa.solve_many(lines, **options)
        for row, answer in enumerate(run_batch(lines, *tool_options)):
            assert_row(batch, row, answer)


def test_a_table_answers_as_the_batch_on_its_shortest_texts():
    generator = numpy.random.default_rng(11)
    table = generator.uniform(-10, 10, (500, 11))
    table[::7, :3] = 0
    table[5, 4] = numpy.nan
    table[6, 0] = numpy.inf
    expected = run_batch([" ".join(repr(float(c)) for c in row) for row in table])
    batch = korventa.solve_many(table)
    for row, answer in enumerate(expected):
        assert_row(batch, row, answer)
    assert batch.status[5] == korventa.ErrorCode.NOT_A_REAL
    assert batch.messages[6] == "'inf' ist kein gültiger Gleitkommawert."
    # The same rows as lists, as float32 (each row's doubles) and as integers.
    assert numpy.array_equal(korventa.solve_many(table.tolist()).roots, batch.roots,
                             equal_nan=True)
    small = table.astype(numpy.float32)
    assert numpy.array_equal(korventa.solve_many(small).roots,
                             korventa.solve_many(small.astype(numpy.float64)).roots,
                             equal_nan=True)
    integers = numpy.array([[1, 0, -2], [1, -(2**62), 3], [0, 0, 0]], dtype=numpy.int64)
    expected = run_batch([" ".join(str(c) for c in row) for row in integers.tolist()])
    for dtype in (numpy.int64, numpy.uint64, numpy.int8):
        if dtype is not numpy.int64:
            integers = numpy.array([[1, 0, 2], [1, 2, 1], [3, 0, 0]], dtype=dtype)
            expected = run_batch([" ".join(str(c) for c in row) for row in integers.tolist()])
        batch = korventa.solve_many(integers)
        for row, answer in enumerate(expected):
            assert_row(batch, row, answer)


def test_threads_give_the_same_answers(lines):
    one = korventa.solve_many(lines, jobs=1)
    two = korventa.solve_many(lines, jobs=2)
    for name in ("roots", "radii", "multiplicities", "counts", "status"):
        assert numpy.array_equal(getattr(one, name), getattr(two, name), equal_nan=True), name
    assert one.messages == two.messages


def test_bad_rows_are_marked_and_the_others_answered():
    rows = ["x^2 - 2", None, "1 0 -2", 17, b"1 0 -2", "1 " * 12, "q", [1, 0, -2],
            "1 " * (1 << 20)]
    batch = korventa.solve_many(rows)
    assert list(batch.status) == [0, 8, 0, 8, 0, 7, 1, 8, 6]
    assert batch.messages[1] == "Kein Polynom: ein Wert vom Typ 'NoneType' statt eines Textes."
    assert batch.messages[3] == "Kein Polynom: ein Wert vom Typ 'int' statt eines Textes."
    assert batch.messages[5] == "Mehr als 11 Koeffizienten in der Zeile."
    assert batch.messages[8] == "Zeile zu lang."
    for row in (0, 2, 4):
        assert batch.line_counts[row] == 2 and batch.verified[row]
        assert batch.roots[row, 0] == pytest.approx(2**0.5)
    # Rows of coefficients of unequal lengths, texts among them.
    ragged = [[1, 0, -2], ["1", "-1"], 5, [1] * 12, []]
    for rows in (ragged, numpy.array(ragged, dtype=object)):
        batch = korventa.solve_many(rows)
        assert list(batch.status) == [0, 0, 8, 7, 7]
        assert batch.roots[1, 0] == 1


@pytest.mark.parametrize("coefficients, code, message", [
    ("1 0 -2", korventa.ErrorCode.USAGE, None),
    (numpy.zeros(3), korventa.ErrorCode.USAGE, None),
    (numpy.zeros((2, 3, 1)), korventa.ErrorCode.USAGE, None),
    (numpy.zeros((2, 3), dtype=complex), korventa.ErrorCode.USAGE, None),
    ([1, 2, 3], korventa.ErrorCode.USAGE, None),
    ([[[1, 2]]], korventa.ErrorCode.USAGE, None),
    (None, korventa.ErrorCode.USAGE, None),
    (numpy.zeros((2, 12)), korventa.ErrorCode.COEFFICIENT_COUNT,
     "Mehr als 11 Koeffizienten angegeben."),
    (numpy.zeros((2, 0)), korventa.ErrorCode.COEFFICIENT_COUNT, "Keine Koeffizienten angegeben."),
])
def test_arguments_that_are_no_polynomials_are_refused(coefficients, code, message):
    with pytest.raises(korventa.Error) as raised:
        korventa.solve_many(coefficients)
    assert raised.value.code == code
    if message is not None:
        assert raised.value.message == message


def test_no_rows_give_empty_arrays():
    for empty in ([], numpy.empty((0, 11)), numpy.array([], dtype=object)):
        batch = korventa.solve_many(empty)
        assert batch.roots.shape == (0, 10) and batch.status.shape == (0,)


def test_the_interpreter_runs_on_while_rows_are_solved():
    table = numpy.random.default_rng(3).uniform(-10, 10, (40000, 11))
    ticks = []
    solver = threading.Thread(target=korventa.solve_many, args=(table,))
    solver.start()
    while solver.is_alive():
        ticks.append(1)
        solver.join(0.001)
    assert len(ticks) > 1
