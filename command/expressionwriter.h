#pragma once
// The writer of expressions: an expansion's coefficients as field texts in
// the conversion's syntax, and fields as an expression (command/expression.h).

#include "command/polynomialtext.h"

#include <string>
#include <string_view>

namespace korventa::command::detail {

class WordPolynomial;
struct DecimalPolynomial;

// The field texts, E5 (x^10) first, of an expansion. Throws ExpressionError
// for a coefficient that the fields could not hold.
FieldTexts fieldTexts(DecimalPolynomial p, std::string_view separator);
FieldTexts fieldTexts(const WordPolynomial& p, std::string_view separator);

} // namespace korventa::command::detail
