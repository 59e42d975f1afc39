/*
 * Writes polynomial coefficients as decimal text, in field form and as one expression. Both
 * coefficientTexts overloads reduce each coefficient to a sign, significant digits and a power of
 * ten, which fieldText checks for range and writtenDecimal lays out. expressionText starts from
 * finished field texts instead, scans them back into digits and reuses writtenDecimal for the
 * magnitudes. Arrays are indexed by power, constant term first, while the expression runs from the
 * highest power down.
 */
#include "command/expressionwriter.h"

#include "command/exactdecimal.h"
#include "command/expression.h"
#include "command/textreal.h"
#include "command/wordpolynomial.h"
#include "words/messages.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <exception>

namespace korventa::command {

namespace {

// A coefficient's text in the conversion's syntax: `digits` (no leading or
// trailing zeros; empty for zero) times 10^exponent.
std::string writtenDecimal(bool negative, std::string_view digits, long exponent,
                           std::string_view separator)
{
    // Returning before the sign is looked at keeps a negative zero from becoming "-0", and
    // digits.front() below needs at least one digit.
    if (digits.empty())
        return "0";
    std::string text = negative ? "-" : "";
    const auto count = static_cast<long>(digits.size());
    // The power of ten of the first digit: "15" with exponent -21 gives -20, so the text is
    // "1.5E-20".
    const long leading = count - 1 + exponent;
    if (leading < -7 || leading > 20) {
        text += digits.front();
        if (count > 1)
            text.append(separator).append(digits.substr(1));
        return text.append("E").append(std::to_string(leading));
    }
    if (exponent >= 0)
        return text.append(digits).append(static_cast<std::size_t>(exponent), '0');
    // The exponent is negative here, so whole is less than count and the fraction is never empty:
    // "1234" with exponent -2 gives "12.34".
    if (leading >= 0) {
        const auto whole = static_cast<std::size_t>(leading + 1);
        return text.append(digits.substr(0, whole)).append(separator).append(digits.substr(whole));
    }
    // "5" with exponent -3 has leading -3, so two zeros follow the separator: "0.005".
    return text.append("0")
        .append(separator)
        .append(static_cast<std::size_t>(-leading - 1), '0')
        .append(digits);
}

std::string powerName(int power)
{
    return power == 1 ? std::string("x") : "x^" + std::to_string(power);
}

// The field text of the coefficient of x^power, `digits` (no leading or
// trailing zeros; empty for zero) times 10^exponent.
std::string fieldText(int power, bool negative, std::string_view digits, long exponent,
                      std::string_view separator)
{
    const long leading = static_cast<long>(digits.size()) - 1 + exponent;
    // Tested before the conversion, because any failure there is reported as too large. Zero has
    // no leading digit and is exempt.
    if (!digits.empty() && leading < -4999)
        throw ExpressionError(words::filled(words::CoefficientTooSmall, {powerName(power)}));
    std::string written = writtenDecimal(negative, digits, exponent, separator);
    // Between 10^-300 and 10^301 every coefficient fits a double and the
    // conversion takes it; only beyond that is it asked.
    if (leading < -300 || leading > 300) {
        try {
            textToCoefficient(written, separator);
        } catch (const std::exception&) {
            throw ExpressionError(words::filled(words::CoefficientTooLarge, {powerName(power)}));
        }
    }
    return written;
}

} // namespace

namespace detail {

// Taken by value, since normalize changes the coefficients in place.
CoefficientTexts coefficientTexts(DecimalPolynomial p, std::string_view separator)
{
    CoefficientTexts texts;
    for (int power = 0; power < CoefficientCount; ++power) {
        Decimal& c = p.coefficients[static_cast<std::size_t>(power)];
        c.normalize();
        texts[static_cast<std::size_t>(power)] =
            fieldText(power, c.isNegative(), c.isZero() ? std::string() : c.digits(), c.exponent(),
                      separator);
    }
    return texts;
}

CoefficientTexts coefficientTexts(const WordPolynomial& p, std::string_view separator)
{
    CoefficientTexts texts;
    for (int power = 0; power < CoefficientCount; ++power) {
        auto [m, e] = p.coefficient(power);
        // The magnitude as unsigned, where even -2^63 has one.
        std::uint64_t magnitude =
            m < 0 ? 0 - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
        // Moves trailing zeros into the exponent, as fieldText expects: 1200 with e = 0 becomes 12
        // with e = 2. Without the test for 0 the loop would never end.
        while (magnitude != 0 && magnitude % 10 == 0) {
            magnitude /= 10;
            ++e;
        }
        char digits[24];
        // Zero must give empty digits, whereas to_chars would write "0". Its end pointer supplies
        // the length, as it writes no terminator; 64 bits need at most 20 digits.
        const char* end =
            magnitude == 0 ? digits : std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        texts[static_cast<std::size_t>(power)] = fieldText(
            power, m < 0, std::string_view(digits, static_cast<std::size_t>(end - digits)), e,
            separator);
    }
    return texts;
}

} // namespace detail

std::string expressionText(const CoefficientTexts& texts, std::string_view separator)
{
    std::array<NumberText, CoefficientCount> numbers;
    for (int power = 0; power < CoefficientCount; ++power) {
        const std::string& text = texts[static_cast<std::size_t>(power)];
        // Called only for its exception: a text that is no number stops the work before any term
        // is written.
        textToCoefficient(text, separator);
        numbers[static_cast<std::size_t>(power)] = scanNumber(text, separator);
    }
    std::string expression;
    for (int power = solver::MaxDegree; power >= 0; --power) {
        const NumberText& number = numbers[static_cast<std::size_t>(power)];
        const SignificantDigits s = significantDigits(number);
        if (s.empty())
            continue;
        if (!expression.empty())
            expression += number.negative ? " - " : " + ";
        else if (number.negative)
            expression += '-';
        // Written without its sign, which the joining above has already put in: 2 and -3 give
        // "2x^2 - 3x".
        const std::string magnitude = writtenDecimal(false, s.digits(), s.exponent, separator);
        if (power == 0) {
            expression += magnitude;
            continue;
        }
        // A factor of 1 is dropped before x, but the constant term above keeps it.
        if (magnitude != "1") {
            expression += magnitude;
            // "2x", but "1.5E-20*x", whose E could be taken for part of a name.
            if (magnitude.find('E') != std::string::npos)
                expression += '*';
        }
        expression += 'x';
        if (power > 1)
            expression.append("^").append(std::to_string(power));
    }
    // With every coefficient zero no term was written, so the result is "0".
    return expression.empty() ? std::string("0") : expression;
}

} // namespace korventa::command
