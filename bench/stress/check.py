#!/usr/bin/env python3
"""Checks what `korventa-solve --batch` wrote for the lines of generate.py.

    check.py LINES_FILE EXPECT_FILE OUTPUT_FILE

Every output line must be one valid JSON object (UTF-8, no NaN or Infinity)
with "lines", "roots", "verified", "mended" and "error", and else only
"everyNumber" (true, with no lines and not verified), "digitsProven" (with
--digits) and "coefficients" (for an expression); at most 10 root lines, each
in the shape of a root line and free of "nan" and "inf"; one root per line,
each with finite "re" and "im", "radius" (null or at least 0),
"multiplicity" (null or at least 1), "count" (1 or 2), and with --digits
"reDigits" and "imDigits" (decimal strings where the digits are proven, null
otherwise), and "exact" only with --exact-forms; every root's radius and
multiplicity given when the answer is verified; an error that is
exactly the one the input forces (any, for an expression), or, where the root
finder decides, one of the floating-point messages; no lines when reading the texts failed; and as
many objects as input lines.

Prints one JSON object of figures on standard output and the first problems
on standard error; exits 1 when there is a problem.
"""

import json
import math
import re
import sys
from collections import Counter

from messages import error_box

SOLVER_ERRORS = {None, error_box("Overflow"), error_box("InvalidOp"), error_box("ZeroDivide")}
REAL = r"-?[0-9]+(?:\.[0-9]{1,7})?|-?[0-9](?:\.[0-9]{1,7})?E[+-][0-9]+"
SIGNED = r"[+-][0-9]+(?:\.[0-9]{1,7})?|[+-][0-9](?:\.[0-9]{1,7})?E[+-][0-9]+"
ROOT_LINE = re.compile("(?:%s)(?:\t(?:%s)\u00b7i)?" % (REAL, SIGNED))
DIGITS = re.compile(r"0|-?[0-9]+(?:\.[0-9]+)?(?:E[+-][0-9]+)?")
OBJECT_KEYS = {"lines", "roots", "verified", "mended", "error"}
OPTIONAL_OBJECT_KEYS = {"everyNumber", "digitsProven", "coefficients"}
ROOT_KEYS = {"re", "im", "radius", "multiplicity", "count"}
SHOWN_LIMIT = 20
NUL_CUT = "conversion message cut at the NUL byte of the text"


def cut_at_nul(message):
    """The error box text of `message` when it ends at its first NUL, as a
    C string would."""
    if "\x00" not in message:
        return None
    cut = message[:message.index("\x00")]
    if cut and ord(cut[-1]) > ord("."):
        cut += "."
    return cut


def reject_constant(name):
    raise ValueError("non-finite number " + name)


def is_number(value):
    return (isinstance(value, (int, float)) and not isinstance(value, bool)
            and math.isfinite(value))


def root_problems(root, obj):
    """What is wrong with one member of "roots"."""
    if not isinstance(root, dict):
        return ["bad root %r" % (root,)]
    digits = "digitsProven" in obj
    keys = ROOT_KEYS | ({"reDigits", "imDigits"} if digits else set())
    if not keys <= set(root) or not set(root) <= keys | {"exact"}:
        return ["bad root members %r" % sorted(root)]
    problems = []
    if not is_number(root["re"]) or not is_number(root["im"]):
        problems.append("bad root value %r" % (root,))
    if root["radius"] is not None and not (is_number(root["radius"]) and root["radius"] >= 0):
        problems.append("bad radius %r" % (root["radius"],))
    if root["multiplicity"] is not None and not (
            isinstance(root["multiplicity"], int) and not isinstance(root["multiplicity"], bool)
            and root["multiplicity"] >= 1):
        problems.append("bad multiplicity %r" % (root["multiplicity"],))
    if root["count"] not in (1, 2) or isinstance(root["count"], bool):
        problems.append("bad count %r" % (root["count"],))
    if obj.get("verified") is True and (root["radius"] is None or root["multiplicity"] is None):
        problems.append("a verified answer's root without its certificate")
    if digits:
        for key in ("reDigits", "imDigits"):
            value = root[key]
            if obj["digitsProven"] is True:
                if not isinstance(value, str) or not DIGITS.fullmatch(value):
                    problems.append("bad %s %r" % (key, value))
            elif value is not None:
                problems.append("%s %r although the digits are not proven" % (key, value))
    if "exact" in root and root["exact"] is not None and not isinstance(root["exact"], str):
        problems.append("bad exact form %r" % (root["exact"],))
    return problems


def answer_problems(obj):
    """What is wrong with the members about the whole answer."""
    problems = []
    for key in ("verified", "mended"):
        if not isinstance(obj[key], bool):
            problems.append("%s is not true or false" % key)
    if obj["mended"] is True and obj["verified"] is not True:
        problems.append("mended but not verified")
    if "everyNumber" in obj and (obj["everyNumber"] is not True or obj["lines"]
                                 or obj["verified"] is not False):
        problems.append("everyNumber with lines, verified or other than true")
    if "digitsProven" in obj:
        if not isinstance(obj["digitsProven"], bool):
            problems.append("digitsProven is not true or false")
        elif obj["digitsProven"] and obj["verified"] is not True:
            problems.append("digits proven for an answer that is not verified")
    return problems


def problems_of(raw, expected):
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["not UTF-8: %s" % e], None
    try:
        obj = json.loads(text, parse_constant=reject_constant)
    except ValueError as e:
        return ["invalid JSON: %s" % e], None
    if (not isinstance(obj, dict) or not OBJECT_KEYS <= set(obj)
            or not set(obj) <= OBJECT_KEYS | OPTIONAL_OBJECT_KEYS):
        return ["unexpected object %r" % text[:200]], None
    problems = []
    lines, roots, error = obj["lines"], obj["roots"], obj["error"]
    if not isinstance(lines, list) or not all(isinstance(l, str) for l in lines):
        return ["lines is not a list of strings"], None
    if len(lines) > 10:
        problems.append("%d root lines" % len(lines))
    for line in lines:
        if "nan" in line.lower() or "inf" in line.lower():
            problems.append("non-finite text in %r" % line)
        elif not ROOT_LINE.fullmatch(line):
            problems.append("malformed root line %r" % line)
    if not isinstance(roots, list) or len(roots) != len(lines):
        problems.append("%s roots for %d lines" % (
            len(roots) if isinstance(roots, list) else "no", len(lines)))
    else:
        for root in roots:
            problems.extend(root_problems(root, obj))
    problems.extend(answer_problems(obj))
    if error is not None and not isinstance(error, str):
        problems.append("error is neither null nor a string")
    elif isinstance(expected, dict):
        # An expression: its message names a place; it gives its coefficients.
        if "coefficients" not in obj:
            problems.append("an expression's line without its coefficients")
    elif expected is not None:
        if error != expected:
            if error == cut_at_nul(expected):
                problems.append(NUL_CUT)
            else:
                problems.append("error %r, expected %r" % (error, expected))
        if lines:
            problems.append("root lines after a failure while reading the texts")
    elif error not in SOLVER_ERRORS:
        problems.append("unexpected error %r" % error)
    return problems, obj


def main():
    lines_path, expect_path, output_path = sys.argv[1:4]
    with open(lines_path, "rb") as f:
        inputs = f.read().split(b"\n")
    if inputs and inputs[-1] == b"":
        inputs.pop()
    with open(expect_path, encoding="utf-8") as f:
        expectations = [json.loads(l) for l in f]
    with open(output_path, "rb") as f:
        outputs = f.read().split(b"\n")
    if outputs and outputs[-1] == b"":
        outputs.pop()

    figures = Counter()
    outcomes = Counter()
    shown = 0
    for number, raw in enumerate(outputs, start=1):
        expected = expectations[number - 1] if number <= len(expectations) else None
        problems, obj = problems_of(raw, expected)
        if obj is None:
            figures["invalid_json_lines"] += 1
        if problems == [NUL_CUT]:
            figures["messages_cut_at_nul"] += 1
            show = figures["messages_cut_at_nul"] <= 3
        else:
            figures["lines_with_problems"] += bool(problems)
            show = bool(problems) and shown < SHOWN_LIMIT
        if problems and show:
            shown += 1
            source = inputs[number - 1] if number <= len(inputs) else b"<no input>"
            print("line %d: %s\n  input: %r\n  output: %r"
                  % (number, "; ".join(problems), source[:300], raw[:300]), file=sys.stderr)
        if obj is not None:
            error = obj.get("error")
            if error is None:
                outcomes["solved"] += 1
            elif isinstance(error, str) and error.endswith(error_box("NotAReal").split("%1")[1]):
                outcomes["not a number"] += 1
            elif isinstance(error, str) and error.startswith("'"):
                outcomes["not a number (message cut at NUL)"] += 1
            else:
                outcomes[str(error)] += 1
            if isinstance(obj.get("lines"), list):
                figures["root_lines"] += len(obj["lines"])

    figures["input_lines"] = len(inputs)
    figures["output_objects"] = len(outputs)
    ok = (figures["lines_with_problems"] == 0 and figures["messages_cut_at_nul"] == 0
          and len(outputs) == len(inputs))
    if len(outputs) != len(inputs):
        print("%d input lines but %d output lines" % (len(inputs), len(outputs)), file=sys.stderr)
    print(json.dumps({"figures": dict(figures), "outcomes": dict(outcomes), "ok": ok},
                     ensure_ascii=False, sort_keys=True))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
