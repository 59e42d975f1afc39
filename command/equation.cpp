/*
 * Turns coefficient texts into an Equation whose doubles and exact decimals come from the same
 * single scan of each text. The exact decimals are then condensed into one polynomial with a
 * common power of ten. Both the decimals and the views made here point into the caller's texts,
 * which must outlive them.
 */
#include "command/equation.h"

#include <algorithm>
#include <limits>

namespace korventa::command {

ExactPolynomial exactPolynomial(std::span<const NumberText, CoefficientCount> byPower)
{
    ExactPolynomial p;
    long scale = std::numeric_limits<long>::max();
    long top = std::numeric_limits<long>::min();
    // For 12 and 0.25 the lowest digit stands at 10^-2 and the highest just below 10^2, so scale
    // is -2 and width 4: the coefficients are 1200 and 25 over 100.
    for (std::size_t power = 0; power < byPower.size(); ++power) {
        ExactPolynomial::Coefficient& c = p.byPower[power];
        c.negative = byPower[power].negative;
        c.digits = significantDigits(byPower[power]);
        if (c.digits.empty())
            continue;
        // Powers rise through the loop, so the last nonzero one stays as the degree.
        p.degree = static_cast<int>(power);
        scale = std::min(scale, c.digits.exponent);
        top = std::max(top, static_cast<long>(c.digits.count()) + c.digits.exponent);
    }
    // An untouched top means that every coefficient is zero; scale and width then keep their 0
    // instead of the start values.
    if (top != std::numeric_limits<long>::min()) {
        p.scale = scale;
        p.width = top - scale;
    }
    return p;
}

Equation readEquation(TextsByPower texts, std::string_view separator)
{
    Equation equation;
    for (std::size_t power = 0; power < texts.size(); ++power) {
        const NumberText number = scanNumber(texts[power], separator);
        equation.Coeffs[power] = toCoefficient(numberToReal(number, texts[power]));
        if (equation.Coeffs[power] != 0.0)
            equation.exact[power] = number;
    }
    equation.polynomial = exactPolynomial(equation.exact);
    return equation;
}

std::array<std::string_view, CoefficientCount> viewsOf(const CoefficientTexts& texts)
{
    std::array<std::string_view, CoefficientCount> views;
    std::copy(texts.begin(), texts.end(), views.begin());
    return views;
}

std::array<std::string_view, CoefficientCount>
textsByPower(std::span<const std::string_view> highestFirst)
{
    std::array<std::string_view, CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = highestFirst.size();
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = highestFirst[i];
    return byPower;
}

void readInOrderGiven(std::span<const std::string_view> highestFirst, std::string_view separator)
{
    // The values are dropped; the call matters for the exception it throws.
    for (const std::string_view text : highestFirst)
        textToCoefficient(text, separator);
}

} // namespace korventa::command
