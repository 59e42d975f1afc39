"""The system's German messages, read from the C++ headers that define them,
so that the stress scripts never carry a copy that could drift."""

import pathlib
import re

_ROOT = pathlib.Path(__file__).resolve().parents[2]
_HEADERS = ("words/messages.h",)
_CONSTANT = re.compile(r'inline constexpr std::string_view (\w+) =\s*"([^"]*)";')


def _read():
    found = {}
    for header in _HEADERS:
        for name, text in _CONSTANT.findall((_ROOT / header).read_text(encoding="utf-8")):
            found[name] = text
    return found


_MESSAGES = _read()


def message(name):
    """The message called `name` in the headers."""
    return _MESSAGES[name]


def error_box(name):
    """The message as the error box and korventa-solve show it: a period is
    appended when its last character's code is above that of the period."""
    text = message(name)
    return text + "." if text and ord(text[-1]) > ord(".") else text
