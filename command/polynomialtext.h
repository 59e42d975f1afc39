#pragma once
// Polynomials as one line of text, the form korventa-solve takes on its
// command line: the coefficient texts highest power first, as the window's
// column reads from top to bottom. The window pastes and copies polynomials
// in this form, so the two exchange them both ways.

#include "command/equation.h"

#include "solver/faults.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korventa::command {

// A pasted or typed text that cannot fill the fields: message() is the
// German reason, what() names the fault.
class RefusedText : public Fault {
public:
    const std::string& message() const { return m_message; }

protected:
    RefusedText(FaultCode code, std::string message) : Fault(code), m_message(std::move(message)) {}

private:
    std::string m_message;
};

// A polynomial text that cannot fill the fields.
class PolynomialTextError : public RefusedText {
public:
    explicit PolynomialTextError(std::string message)
        : RefusedText(FaultCode::PolynomialText, std::move(message))
    {}
    const char* what() const noexcept override { return "PolynomialTextError"; }
};

// Splits `text` at blanks, tabs, semicolons and line breaks (spreadsheets
// separate cells by tabs, and a comma may be the decimal separator) into at
// most eleven numbers, the last one the constant term, and gives them by
// power; missing higher powers become "0". Each number must read as a
// coefficient with `separator`.
// A line that holds a tab or a semicolon is a row of cells, and each of its
// cells must hold a number: an empty cell ("1\t\t-2", "1;;-2", "1;2;") is
// refused rather than skipped.
// Throws PolynomialTextError for an empty cell, no number or more than
// eleven, and EConvertError or EOverflow for a text that is not a
// coefficient.
CoefficientTexts textsFromPolynomialText(std::string_view text, std::string_view separator);

// The texts of a line of korventa-solve's batch: `line` split at blanks and
// tabs into `texts`. No more than one beyond the eleven a polynomial can
// have is collected, which is enough to tell that there are too many.
void splitBlanks(std::string_view line, std::vector<std::string_view>& texts);

// The texts, highest power first, without blanks around them and separated
// by single blanks. Throws
// PolynomialTextError when the text would not paste back into the same
// fields with `separator` (an empty field, one holding a blank or no
// number), rather than hand out a text that pastes as another polynomial.
std::string polynomialText(const CoefficientTexts& texts, std::string_view separator);

} // namespace korventa::command
