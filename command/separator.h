#pragma once
// The decimal separator of the coefficient texts, one rule for the window
// and the tool.
//
// By default it is the decimal point of the C library's LC_NUMERIC locale
// as the environment names it (LC_ALL, LC_NUMERIC, LANG), read afresh at
// every call. When that locale cannot be loaded (a name that was never
// generated on this machine), or its point is not a usable separator, the
// separator is ".". The window and korventa-solve both ask here, so they
// read every text alike on every machine.

#include <string>
#include <string_view>

namespace korventa::command {

// True when `candidate` is exactly one well-formed UTF-8 character that
// cannot be taken for a part of a number's syntax or of a batch line's
// layout, nor one that cannot be seen: not a digit, "E", "e", "+", "-", a
// blank, nor a hidden character (command::isHiddenCharacter: a control, a
// format character such as U+202E, an unusual space).
bool isDecimalSeparator(std::string_view candidate);

// `candidate` when it is a decimal separator by isDecimalSeparator, else ".".
std::string_view decimalSeparatorOrPoint(std::string_view candidate);

// The decimal separator of the user's locale, by the rule above.
std::string localeDecimalSeparator();

} // namespace korventa::command
