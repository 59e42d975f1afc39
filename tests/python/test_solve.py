"""korventa.solve: one polynomial from a list, a text or an expression, with
the tool's answers, and each refusal with the tool's code and message."""

import decimal
import math

import numpy
import pytest

import korventa
from conftest import run_batch

CUBIC_LINES = ["2.1303954", "-0.5651977\t+1.0434274·i", "-0.5651977\t-1.0434274·i"]


@pytest.mark.parametrize("coefficients", [
    [1, -1, -1, -3],
    (1.0, -1.0, -1.0, -3.0),
    ["1", "-1", "-1", "-3"],
    [numpy.int64(1), numpy.float32(-1), decimal.Decimal("-1"), "-3"],
    numpy.array([1, -1, -1, -3]),
    numpy.array([1.0, -1.0, -1.0, -3.0]),
    [0, 0, 1, -1, -1, -3],
    "1 -1 -1 -3",
    "x^3 - x^2 - x - 3",
    "x³ − x² − x − 3 = 0",
])
def test_every_form_of_the_cubic_gives_the_tools_lines(coefficients):
    solution = korventa.solve(coefficients)
    assert solution.lines == CUBIC_LINES
    assert solution.roots.dtype == numpy.complex128
    assert solution.roots[0] == pytest.approx(2.1303954347673, abs=1e-12)
    assert solution.roots[1] == solution.roots[2].conjugate()
    assert solution.verified and not solution.mended
    assert list(solution.multiplicities) == [1, 1, 1]
    assert list(solution.counts) == [1, 1, 1]
    assert all(0 <= radius < 1e-14 for radius in solution.radii)
    assert solution.coefficients == ("0",) * 7 + ("1", "-1", "-1", "-3")


@pytest.mark.parametrize("text, options", [
    ("(x - 1.1)^3", []),
    ("x^2 - 2", []),
    ("2x^2 + 3x - 1", []),
    ("1 -7 21 -35 35 -21 7 -1", []),
    ("1 -2 1", ["--no-verify"]),
])
def test_a_text_answers_as_the_tools_json(text, options):
    expected, = run_batch([text], *options, "--exact-forms")
    solution = korventa.solve(text, verify=not options)
    assert solution.lines == expected["lines"]
    assert [complex(r["re"], r["im"]) for r in expected["roots"]] == list(solution.roots)
    for radius, root in zip(solution.radii, expected["roots"]):
        assert math.isnan(radius) if root["radius"] is None else radius == root["radius"]
    assert list(solution.multiplicities) == [r["multiplicity"] or 0 for r in expected["roots"]]
    assert solution.exact == [r["exact"] for r in expected["roots"]]
    assert (solution.verified, solution.mended) == (expected["verified"], expected["mended"])


def test_texts_are_exact_decimals_and_floats_their_shortest_texts():
    # 1.1 typed is 11/10: the triple root is mended to the double nearest 1.1.
    assert korventa.solve(["1", "-3.3", "3.63", "-1.331"]).lines == ["1.1"] * 3
    assert korventa.solve([1, -3.3, 3.63, -1.331]).lines == ["1.1"] * 3
    assert korventa.solve([1, 0, -2]).exact == ["sqrt(2)", "-sqrt(2)"]
    assert korventa.solve([1, 0, -2], exact_forms=False).exact == [None, None]
    # An integer is read in full, beyond what a double holds.
    assert korventa.solve([1, -(2**64 + 1)]).coefficients[-1] == "-18446744073709551617"


def test_options():
    assert korventa.solve([1, 0, -2], digits=20).re_digits == [
        "1.4142135623730950488", "-1.4142135623730950488"]
    assert korventa.solve(["1", "0", "-2,25"], decimal_separator=",").lines == ["1.5", "-1.5"]
    unverified = korventa.solve([1, -3.3, 3.63, -1.331], verify=False)
    assert not unverified.verified and unverified.lines != ["1.1"] * 3
    assert all(math.isnan(radius) for radius in unverified.radii)
    assert korventa.solve([0, 0]).every_number


@pytest.mark.parametrize("coefficients, options, code, message", [
    (["1", "a"], {}, korventa.ErrorCode.NOT_A_REAL, "'a' ist kein gültiger Gleitkommawert."),
    ([1, float("nan")], {}, korventa.ErrorCode.NOT_A_REAL, "'nan' ist kein gültiger Gleitkommawert."),
    (numpy.array([1, -numpy.inf]), {}, korventa.ErrorCode.NOT_A_REAL,
     "'-inf' ist kein gültiger Gleitkommawert."),
    ([1, None], {}, korventa.ErrorCode.NOT_A_REAL, "'None' ist kein gültiger Gleitkommawert."),
    ([1, 2j], {}, korventa.ErrorCode.NOT_A_REAL, "'2j' ist kein gültiger Gleitkommawert."),
    (["1E400", "1"], {}, korventa.ErrorCode.OVERFLOW, "Gleitkommaüberlauf."),
    ([1, 0, 1e300], {}, korventa.ErrorCode.OVERFLOW, "Gleitkommaüberlauf."),
    ([1, -6, 18, -32, 36, -24, 8], {"verify": False}, korventa.ErrorCode.INVALID_OP,
     "Ungültige Gleitkommaoperation."),
    ("x^11", {}, korventa.ErrorCode.EXPRESSION, "Grad 11 ist größer als 10."),
    ([], {}, korventa.ErrorCode.COEFFICIENT_COUNT, "Keine Koeffizienten angegeben."),
    ([1] * 12, {}, korventa.ErrorCode.COEFFICIENT_COUNT, "Mehr als 11 Koeffizienten angegeben."),
    ("", {}, korventa.ErrorCode.COEFFICIENT_COUNT, "Keine Koeffizienten in der Zeile."),
    ([1, 2], {"digits": 1001}, korventa.ErrorCode.USAGE, None),
    ([1, 2], {"decimal_separator": "e"}, korventa.ErrorCode.USAGE, None),
    (None, {}, korventa.ErrorCode.USAGE, None),
    (5, {}, korventa.ErrorCode.USAGE, None),
    (numpy.zeros((2, 3)), {}, korventa.ErrorCode.USAGE, None),
])
def test_refusals_carry_the_tools_code_and_message(coefficients, options, code, message):
    with pytest.raises(korventa.Error) as raised:
        korventa.solve(coefficients, **options)
    assert raised.value.code == code
    assert isinstance(raised.value, ValueError)
    assert str(raised.value) == raised.value.message
    if message is not None:
        assert raised.value.message == message


def test_a_failure_keeps_the_lines_found_before_it():
    with pytest.raises(korventa.Error) as raised:
        korventa.solve([1, -6, 18, -32, 36, -24, 8], verify=False)
    assert raised.value.solution is not None
    assert len(raised.value.solution.lines) == len(raised.value.solution.roots)
