#include "command/textreal.h"

#include "words/messages.h"
#include "solver/faults.h"
#include "text/powersoften.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the conversion's rounding is defined in the 80-bit extended format");

namespace korventa::command {

namespace {

using Extended = long double;

constexpr int ExponentLimit = 500;

using text::BinaryPowersOfTen;
using text::SmallPowersOfTen;
constexpr std::int64_t LargestChunk = 4096;

// 10^p for 0 <= p < 8192 in extended, exact up to 10^27, otherwise within a
// few units of the last place; infinite beyond the extended range.
Extended powerOfTen(std::int64_t p)
{
    Extended r = SmallPowersOfTen[p % 32];
    std::int64_t chunks = p / 32;
    for (int j = 0; chunks != 0; ++j, chunks >>= 1)
        if (chunks & 1)
            r *= BinaryPowersOfTen[j];
    return r;
}

// M * 10^p for M >= 1. A positive power beyond 10^4932 overflows whatever M
// is. Large negative powers come in steps of 10^4096 so that the divisor
// stays in range; once the value is zero nothing changes it.
Extended scaleByPowerOfTen(Extended M, std::int64_t p)
{
    if (p >= 0)
        return p >= 2 * LargestChunk ? std::numeric_limits<Extended>::infinity()
                                     : M * powerOfTen(p);
    std::int64_t q = -p;
    for (; q > LargestChunk; q -= LargestChunk) {
        M /= BinaryPowersOfTen[7];
        if (M == 0.0L)
            return M;
    }
    return M / powerOfTen(q);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

} // namespace korventa::command

namespace korventa {

std::string EConvertError::message() const
{
    return words::notAReal(m_text);
}

} // namespace korventa

namespace korventa::command {

namespace {

// The number that starts at text[i] with its digits or separator (no blanks,
// no sign); leaves i after it. Throws EConvertError(quoted) when no digit or
// separator starts it.
NumberText scanDigits(std::string_view text, std::string_view separator, std::size_t& i,
                      std::string_view quoted)
{
    const std::size_t end = text.size();
    const auto digitRun = [&] {
        const std::size_t start = i;
        while (i < end && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };

    NumberText number;
    const std::size_t mantissaStart = i;
    number.integerDigits = digitRun();
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        number.fractionDigits = digitRun();
    }
    if (i == mantissaStart)
        throw EConvertError(quoted);

    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int exponent = 0;
        for (; i < end && isDigit(text[i]) && exponent < ExponentLimit; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    return number;
}

} // namespace

NumberText scanNumber(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    const std::size_t end = text.size();
    const auto skipBlanks = [&] {
        while (i < end && text[i] == ' ')
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    NumberText number = scanDigits(text, separator, i, text);
    number.negative = negative;
    skipBlanks();
    if (i != end)
        throw EConvertError(text);
    return number;
}

NumberPrefix scanNumberPrefix(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    NumberPrefix prefix{scanDigits(text, separator, i, text.substr(0, 1)), 0};
    // Exponent digits left over make the whole run no number ("1E5000").
    if (i < text.size() && isDigit(text[i])) {
        while (i < text.size() && isDigit(text[i]))
            ++i;
        throw EConvertError(text.substr(0, i));
    }
    prefix.length = i;
    return prefix;
}

std::string SignificantDigits::digits() const
{
    std::string text;
    text.reserve(count());
    return text.append(integer).append(fraction);
}

std::uint64_t SignificantDigits::word() const
{
    std::uint64_t m = 0;
    for (const char c : integer)
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
    for (const char c : fraction)
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
    return m;
}

SignificantDigits significantDigits(const NumberText& number)
{
    std::string_view integer = number.integerDigits;
    std::string_view fraction = number.fractionDigits;
    long exponent = number.exponent - static_cast<long>(fraction.size());
    // Trailing zeros go into the exponent, from the fraction first.
    const std::size_t lastInFraction = fraction.find_last_not_of('0');
    if (lastInFraction == std::string_view::npos) {
        exponent += static_cast<long>(fraction.size());
        fraction = {};
        const std::size_t lastInInteger = integer.find_last_not_of('0');
        if (lastInInteger == std::string_view::npos)
            return {};
        exponent += static_cast<long>(integer.size() - 1 - lastInInteger);
        integer = integer.substr(0, lastInInteger + 1);
    } else {
        exponent += static_cast<long>(fraction.size() - 1 - lastInFraction);
        fraction = fraction.substr(0, lastInFraction + 1);
    }
    const std::size_t firstInInteger = integer.find_first_not_of('0');
    if (firstInInteger == std::string_view::npos) {
        integer = {};
        fraction = fraction.substr(fraction.find_first_not_of('0'));
    } else {
        integer = integer.substr(firstInInteger);
    }
    return {integer, fraction, exponent};
}

long double numberToReal(const NumberText& number, std::string_view text)
{
    // The accumulation stops as soon as its outcome is fixed, so that a text
    // of any length is read at the speed of a scan: a zero while M is still
    // zero leaves it zero, and once M has overflowed no power of ten can
    // bring it back, since an infinite M stays infinite.
    Extended M = 0.0L;
    const auto accumulate = [&](std::string_view digits) {
        // A local copy keeps M in a register in the loop.
        Extended m = M;
        std::size_t k = 0;
        const std::size_t end = digits.size();
        if (m == 0.0L)
            while (k < end && digits[k] == '0')
                ++k;
        // While M stays below 10^19 < 2^64 every step m * 10 + digit is an
        // exact integer in the extended format, so the same steps in integer
        // arithmetic give the same M, and faster: the usual coefficient has
        // all its digits here.
        if (k < end && m < 1e18L) {
            auto u = static_cast<std::uint64_t>(m);
            for (; k < end && u < 1'000'000'000'000'000'000u; ++k)
                u = u * 10 + static_cast<std::uint64_t>(digits[k] - '0');
            m = static_cast<Extended>(u);
        }
        // Digits in runs of 64 with a look at M after each: M needs
        // thousands of digits to overflow, and the inner loop stays as
        // short as the plain accumulation.
        while (k < end) {
            const std::size_t runEnd = std::min(end, k + 64);
            for (; k < runEnd; ++k)
                m = m * 10 + (digits[k] - '0');
            if (std::isinf(m))
                throw EConvertError(text);
        }
        M = m;
    };
    accumulate(number.integerDigits);
    accumulate(number.fractionDigits);

    const auto fractionDigits = static_cast<std::int64_t>(number.fractionDigits.size());
    Extended value = M == 0.0L ? 0.0L : scaleByPowerOfTen(M, number.exponent - fractionDigits);
    if (!std::isfinite(value))
        throw EConvertError(text);
    return number.negative ? -value : value;
}

long double textToReal(std::string_view text, std::string_view separator)
{
    return numberToReal(scanNumber(text, separator), text);
}

double toCoefficient(long double value)
{
    const auto coefficient = static_cast<double>(value);
    if (!std::isfinite(coefficient))
        throw EOverflow();
    return coefficient;
}

double textToCoefficient(std::string_view text, std::string_view separator)
{
    return toCoefficient(textToReal(text, separator));
}

} // namespace korventa::command
