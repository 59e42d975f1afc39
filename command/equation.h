#pragma once
// The equation as typed: eleven coefficient texts read into the doubles the
// root finder works on and the exact decimals the verification works on.
//
// The texts are read constant term first, each scanned once; the first text
// that is not a number ends the reading before any higher power is read, so
// a message always quotes the lowest bad text (EConvertError). A value beyond
// the double range is EOverflow.

#include "command/textreal.h"
#include "solver/rootfinder.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace korventa::command {

inline constexpr int CoefficientCount = solver::MaxDegree + 1;

// The eleven coefficient texts, [k] the one of x^k, as Coeffs[k] holds its
// value: text, value and exact decimal of a power share one index, and the
// equation is read in that order, constant term first. Texts travel inside
// in this order only; a column of fields or a list of arguments, highest
// power first and one to eleven long, is turned into it where it comes in
// (textsByPower) and back where it goes out.
using CoefficientTexts = std::array<std::string, CoefficientCount>;
// The same order as views, as the calculation reads them.
using TextsByPower = std::span<const std::string_view, CoefficientCount>;

// Views of `texts`, valid while they are.
std::array<std::string_view, CoefficientCount> viewsOf(const CoefficientTexts& texts);

// The exact polynomial, taken apart once: coefficient k is
// (-1)^negative * digits * 10^digits.exponent (its significant digits,
// pointing into the texts; empty for 0), and every coefficient is an integer
// over 10^scale. The exact roots, the inclusion and the exact forms all start
// from it.
struct ExactPolynomial {
    struct Coefficient {
        bool negative = false;
        SignificantDigits digits;
    };
    std::array<Coefficient, CoefficientCount> byPower{};
    int degree = 0; // the highest power with a nonzero digit; 0 for none
    long scale = 0; // the power of ten of the lowest significant digit of all
    long width = 0; // digits from 10^scale to the highest significant digit of all
};

// The exact polynomial of decimals given per power.
ExactPolynomial exactPolynomial(std::span<const NumberText, CoefficientCount> byPower);

struct Equation {
    // Each text's value as the double it is stored as.
    solver::CoeffArray Coeffs{};
    // Each text's exact decimal, pointing into the texts. A text whose double
    // is 0 counts as 0 (an empty NumberText), so the exact equation has the
    // degree that the root finder sees.
    std::array<NumberText, CoefficientCount> exact{};
    // The same, as one exact polynomial.
    ExactPolynomial polynomial;
};

// Reads the texts with `separator` as decimal separator. Throws
// EConvertError or EOverflow.
Equation readEquation(TextsByPower texts, std::string_view separator);

// Texts given highest power first, as the equation reads (one to eleven),
// indexed by power; missing higher powers are "0".
std::array<std::string_view, CoefficientCount>
textsByPower(std::span<const std::string_view> highestFirst);

// Reads texts given highest power first in that order and throws the failure
// (EConvertError, EOverflow) of the first that is not a coefficient. The
// equation is read constant term first, as the window reads its fields; a
// list given highest power first names its first bad text, so after
// readEquation failed on such a list, this finds the text to name.
void readInOrderGiven(std::span<const std::string_view> highestFirst, std::string_view separator);

} // namespace korventa::command
