#!/usr/bin/env python3
"""Random input for `korventa-solve --batch`, with what each line must give.

    generate.py SEED COUNT SEPARATOR LINES_FILE EXPECT_FILE

Writes COUNT lines of coefficient texts (highest power first) to LINES_FILE
and, line for line, one JSON value to EXPECT_FILE: the exact error text that
reading the line's coefficients must end with (the first bad text's), null
when every text is a number within the double range and the root finder
decides the outcome, or {"expression": true} for a line that holds an x,
X, ( or ^, which the tool reads as an expression.

The polynomials cover every degree from 0 to 10, coefficient magnitudes from
1e-300 to 1e300 (independent per coefficient, or sharing a scale so that the
root finder gets to work), zero coefficients at random places, and leading
zero texts. About one line in twenty carries a text that is not a number:
random bytes (quotes, backslashes, control bytes, bytes that are not UTF-8),
texts that break the syntax only in their structure, and digit runs too long
for the extended range. Empty lines and lines with too many texts are mixed in
as well. Only the standard library is used, so that the run needs nothing
beyond python3.
"""

import json
import random
import sys

from messages import error_box, message

CONVERT_HEAD, CONVERT_TAIL = error_box("NotAReal").split("%1")
OVERFLOW = error_box("Overflow")
EMPTY_LINE = error_box("NoCoefficientsInLine")
TOO_MANY = error_box("TooManyCoefficientsInLine")
EXPRESSION = {"expression": True}

# Bytes that the number syntax can contain with either separator; a text with
# any byte outside this set is never a number.
SYNTAX_BYTES = set(b"0123456789+-eE.,")
# The batch mode splits a line at blanks and tabs, and LF, CR and CR LF end
# a line, so a field never holds those.
FIELD_FORBIDDEN = set(b" \t\n\r")


def utf8_length(data, i):
    """The length of the valid UTF-8 sequence at data[i], or 0."""
    lead = data[i]

    def cont(k):
        return i + k < len(data) and (data[i + k] & 0xC0) == 0x80

    if lead < 0x80:
        return 1
    if 0xC2 <= lead <= 0xDF:
        return 2 if cont(1) else 0
    if 0xE0 <= lead <= 0xEF:
        if not (cont(1) and cont(2)):
            return 0
        if (lead == 0xE0 and data[i + 1] < 0xA0) or (lead == 0xED and data[i + 1] > 0x9F):
            return 0
        return 3
    if 0xF0 <= lead <= 0xF4:
        if not (cont(1) and cont(2) and cont(3)):
            return 0
        if (lead == 0xF0 and data[i + 1] < 0x90) or (lead == 0xF4 and data[i + 1] > 0x8F):
            return 0
        return 4
    return 0


def as_json_text(data):
    """What the tool's JSON string holds for these bytes: valid UTF-8 kept,
    every other byte replaced by U+FFFD on its own."""
    out = []
    i = 0
    while i < len(data):
        n = utf8_length(data, i)
        if n == 0:
            out.append("\ufffd")
            i += 1
        else:
            out.append(data[i:i + n].decode("utf-8"))
            i += n
    return "".join(out)


def number_text(rng, value, sep):
    style = rng.randrange(6)
    if style == 0:
        text = repr(value)
    elif style == 1:
        text = "%.17g" % value
    elif style == 2:
        text = "%.3E" % value
    elif style == 3:
        text = "%.6e" % value
        text = text.replace("e", "e" if rng.random() < 0.5 else "E")
    elif style == 4 and abs(value) < 1e15:
        text = "%.9f" % value
    else:
        text = "%r" % value
    if rng.random() < 0.1 and not text.startswith("-"):
        text = "+" + text
    return text.replace(".", sep)


def polynomial(rng):
    """Coefficient values, highest power first; the first is not zero unless
    the degree is 0."""
    degree = rng.randrange(11)
    mode = rng.randrange(4)
    zero_chance = rng.choice((0.0, 0.2, 0.5))
    if mode == 0:  # every magnitude on its own, 1e-300 .. 1e300
        exps = [rng.uniform(-300, 300) for _ in range(degree + 1)]
    elif mode == 1:  # one scale for all, small spread
        base = rng.uniform(-297, 297)
        exps = [base + rng.uniform(-3, 3) for _ in range(degree + 1)]
    elif mode == 2:  # the roots share a scale: a_k ~ s^(n-k)
        root_scale = rng.uniform(-30, 30)
        lead = rng.uniform(-30, 30)
        exps = [lead + root_scale * k + rng.uniform(-1, 1) for k in range(degree + 1)]
        exps = [min(300.0, max(-300.0, e)) for e in exps]
    else:  # small integers: repeated roots and exact cancellations
        values = [float(rng.randint(-10, 10)) for _ in range(degree + 1)]
        if values[0] == 0.0:
            values[0] = 1.0
        return values
    values = []
    for k, e in enumerate(exps):
        if k > 0 and rng.random() < zero_chance:
            values.append(0.0)
            continue
        v = rng.uniform(1.0, 10.0) * 10.0 ** e
        values.append(-v if rng.random() < 0.5 else v)
    return values


def random_bad_bytes(rng):
    length = rng.randint(1, 24)
    alphabet = (list(b"0123456789+-eE.,'\"\\") + list(range(0x00, 0x20)) + [0x7F]
                + list(range(0x80, 0x100)) + list(b"abcXYZ%s{}"))
    data = bytearray(rng.choice(alphabet) for _ in range(length))
    # One byte outside the number syntax makes sure that the text is no number.
    poison = rng.choice([b"'", b'"', b"\\", b"\x01", b"\x1b", b"\x7f", b"\xff", b"\xc3",
                         b"\xe2\x82", b"\xed\xa0\x80", b"\xc0\xaf", b"\xf4\x90\x80\x80",
                         "ä".encode(), "€".encode(), b"x", b"%s", b"\x00"])
    at = rng.randint(0, len(data))
    data[at:at] = poison
    return bytes(b for b in data if b not in FIELD_FORBIDDEN)


def structural_bad(rng, sep):
    other = "," if sep == "." else "."
    return rng.choice([
        "+", "-", "E5", "e", "--1", "+-1", "1E5000", "1E4999", "1e99999", "1" + other + "5",
        "1" + sep + "2" + sep + "3", "1e+-2", "1E5E5", "1-", "0x10", "-E1",
        "1" * 5000, "9" * 4950, "0" + sep + "1" * 5000,
    ]).encode()


def bad_text(rng, sep):
    if rng.random() < 0.4:
        return structural_bad(rng, sep)
    # Keep one byte that no number can hold.
    text = random_bad_bytes(rng)
    if all(b in SYNTAX_BYTES for b in text):
        text = b"x" + text
    return text


def main():
    seed, count, sep = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    lines_path, expect_path = sys.argv[4], sys.argv[5]
    rng = random.Random(seed)
    with open(lines_path, "wb") as lines, open(expect_path, "w", encoding="utf-8") as expect:
        for _ in range(count):
            kind = rng.random()
            if kind < 0.002:
                lines.write(rng.choice([b"", b"   ", b"\t \t", b"\r"]) + b"\n")
                expect.write(json.dumps(EMPTY_LINE) + "\n")
                continue
            if kind < 0.004:
                fields = [b"1"] * rng.randint(12, 20)
                lines.write(b" ".join(fields) + b"\n")
                expect.write(json.dumps(TOO_MANY) + "\n")
                continue

            values = polynomial(rng)
            fields = [number_text(rng, v, sep).encode() for v in values]
            # state of each field: "ok", "overflow" or "invalid"
            states = ["ok"] * len(fields)
            if rng.random() < 0.1:
                pad = rng.randint(1, 11 - len(fields)) if len(fields) < 11 else 0
                fields = [rng.choice([b"0", b"-0", b"0" + sep.encode() + b"0", b"0E5"])] * pad + fields
                states = ["ok"] * pad + states
            if rng.random() < 0.05:
                bad_count = rng.randint(1, 2)
                for _ in range(bad_count):
                    at = rng.randrange(len(fields))
                    if rng.random() < 0.15:
                        fields[at] = rng.choice([b"1E400", b"-1E400", b"1E500", b"9" * 400])
                        states[at] = "overflow"
                    else:
                        fields[at] = bad_text(rng, sep)
                        states[at] = "invalid"
            if rng.random() < 0.02:
                fields = [rng.choice([b"1E-400", b"-1e-999", sep.encode(), b"0007",
                                      b"1E0000000000000001", b"1E"]) if s == "ok" and rng.random() < 0.3
                          else f for f, s in zip(fields, states)]

            expected = None
            # The first bad text is named, as the tool names the first.
            for field, state in zip(fields, states):
                if state == "invalid":
                    expected = CONVERT_HEAD + as_json_text(field) + CONVERT_TAIL
                    break
                if state == "overflow":
                    expected = OVERFLOW
                    break
            separators = [b" "] * (len(fields) - 1)
            if rng.random() < 0.05:
                separators = [rng.choice([b" ", b"\t", b"  ", b" \t "]) for _ in separators]
            line = bytearray(rng.choice([b"", b" ", b"\t"]))
            for i, field in enumerate(fields):
                line += field
                if i < len(separators):
                    line += separators[i]
            if rng.random() < 0.02:
                line += b"\r"
            # A line that holds an x, X, ( or ^ is read as an expression, whose
            # messages name a place: only its shape is checked.
            if any(b in line for b in b"xX(^"):
                expected = EXPRESSION
            lines.write(bytes(line) + b"\n")
            expect.write(json.dumps(expected) + "\n")


if __name__ == "__main__":
    main()
