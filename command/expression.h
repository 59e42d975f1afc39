#pragma once
// Polynomials as people write them: "x^3 - x^2 - x - 3", "2x² + 3x − 1",
// "(x − 1.1)^3", "(x^2 + 1)(x - 2) = 0".
//
// Syntax (blanks, tabs, line breaks and no-break spaces may stand between
// any two parts):
//   expression  sum, optionally followed by "=" and a number that is zero
//   sum         signs, a product, then more products each after "+" or "-"
//               (U+2212 and U+2013 count as "-") and signs
//   product     powers joined by "*", "·" (U+00B7), "⋅" (U+22C5) or nothing;
//               nothing joins only a power that starts with x or "("; signs
//               may follow "*", "·" and "⋅"
//   signs       none or more "+" and "-"; an odd number of "-" negates the
//               product or power that follows ("-x^2" is -(x^2))
//   power       a factor, optionally followed by "^" or "**" and digits, or
//               by superscript digits ("x²", "x¹⁰"); the power is 0 to 10
//   factor      x or X, a number, or a sum in parentheses
// A number is the conversion's syntax from its digits on (command/textreal.h,
// without blanks and sign) with "." or the decimal separator; it must be a
// coefficient the conversion accepts, and it has at most MaxDigits
// significant digits.
//
// Expansion is exact: every number is a decimal D * 10^k, and sums and
// products are formed on those without rounding, so "(x - 1.1)^3" gives the
// texts "1", "-3.3", "3.63", "-1.331" for x^3 down to the constant term. Every step keeps the
// degree at most 10 (a product's degree is the sum of its factors', so "x^12 - x^12" is refused
// like "x^12") and every coefficient within MaxDigits significant digits and a decimal exponent
// within MaxExponent, which bounds the work of each step. Texts are at most MaxCharacters long and
// parentheses at most MaxDepth deep, so a text of any length or nesting is answered in time linear
// in its length with a fixed stack.
//
// A coefficient text is written in the conversion's syntax with the decimal
// separator given: plainly when its leading digit lies between 10^-7 and
// 10^20 ("-3.3", "120"), otherwise as "1.5E-20"; every one reads back with
// its exact value and fits a double.

#include "command/polynomialtext.h"

#include <cstddef>
#include <string>
#include <utility>
#include <string_view>

namespace korventa::command {

// An expression that cannot fill the fields; message() names the place
// where reading stopped.
class ExpressionError : public RefusedText {
public:
    explicit ExpressionError(std::string message)
        : RefusedText(FaultCode::Expression, std::move(message))
    {}
    const char* what() const noexcept override { return "ExpressionError"; }
};

struct ExpressionLimits {
    static constexpr std::size_t MaxCharacters = 10000;
    static constexpr int MaxDepth = 100;
    static constexpr int MaxPower = 10;
    static constexpr std::size_t MaxDigits = 1000;
    static constexpr long MaxExponent = 100000;
};

// The coefficient texts of the expanded expression `text`. Throws
// ExpressionError.
CoefficientTexts textsFromExpression(std::string_view text, std::string_view separator);

namespace detail {
// textsFromExpression with every step on FLINT's integers, without its
// faster reading in machine words first: the same texts or the same error.
// For the tests that hold the two readings against each other.
CoefficientTexts exactTextsFromExpression(std::string_view text, std::string_view separator);
} // namespace detail

// The texts as an expression in the usual notation, highest power first,
// with each coefficient written as textsFromExpression writes it
// ("x^3 - x^2 - x - 3"; "0" when every text is zero), so it reads back to
// texts of the same values. Throws EConvertError or EOverflow for a text
// that is not a coefficient, the lowest power first, as the calculation does.
std::string expressionText(const CoefficientTexts& texts, std::string_view separator);

// Whether `text` holds an x, X, "(" or "^": no list of numbers does, and an
// expression that none of them is a constant.
bool looksLikeExpression(std::string_view text);

// A pasted polynomial: a list of numbers (textsFromPolynomialText) when
// the text is one, otherwise an expression. When it is neither, the failure
// is the expression's if the text looksLikeExpression, else the list's.
// A text with a tab or a semicolon is a list only.
CoefficientTexts textsFromPaste(std::string_view text, std::string_view separator);

} // namespace korventa::command
