#pragma once
// Polynomials as one line of text, the form korventa-solve takes on its
// command line: the coefficient texts highest power first, as the window's
// column reads from top to bottom. The window pastes and copies polynomials
// in this form, so the two exchange them both ways.

#include "command/calculation.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korventa::command {

// A polynomial text that cannot fill the fields; what() is the German reason.
class PolynomialTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The field texts, E5 (x^10) first.
using FieldTexts = std::array<std::string, CoefficientCount>;

// Splits `text` at blanks, tabs, semicolons and line breaks (spreadsheets
// separate cells by tabs, and a comma may be the decimal separator) into at
// most eleven numbers, the last one the constant term; missing higher powers
// become "0". Each number must read as a coefficient with `separator`.
// Throws PolynomialTextError for no number or more than eleven, and
// EConvertError or EOverflow for a text that is not a coefficient.
FieldTexts fieldTextsFromPolynomialText(std::string_view text, std::string_view separator);

// The field texts, E5 first, separated by single blanks.
std::string polynomialText(const FieldTexts& texts);

} // namespace korventa::command
