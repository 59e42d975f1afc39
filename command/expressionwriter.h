#pragma once
// The writer of expressions: an expansion's coefficients as texts in the
// conversion's syntax, and texts as an expression (command/expression.h).

#include "command/polynomialtext.h"

#include <string>
#include <string_view>

namespace korventa::command::detail {

class WordPolynomial;
struct DecimalPolynomial;

// The coefficient texts of an expansion. Throws ExpressionError for a
// coefficient that the fields could not hold.
CoefficientTexts coefficientTexts(DecimalPolynomial p, std::string_view separator);
CoefficientTexts coefficientTexts(const WordPolynomial& p, std::string_view separator);

} // namespace korventa::command::detail
