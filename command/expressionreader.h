#pragma once
// The reader of expressions: the syntax of command/expression.h on either
// arithmetic, the fast one in machine words (wordpolynomial.h) or the exact
// one (exactdecimal.h), with every message naming what went wrong and where.

#include <string_view>

namespace korventa::command::detail {

class WordPolynomial;
struct DecimalPolynomial;

// The expansion of `text`. Throws ExpressionError; on WordPolynomial also
// BeyondWords where a value would leave the machine words.
template <typename Poly> Poly readExpression(std::string_view text, std::string_view separator);

extern template WordPolynomial readExpression<WordPolynomial>(std::string_view, std::string_view);
extern template DecimalPolynomial readExpression<DecimalPolynomial>(std::string_view,
                                                                    std::string_view);

} // namespace korventa::command::detail
