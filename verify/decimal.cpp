#include "verify/decimal.h"

#include "text/powersoften.h"

#include <array>

namespace korventa::verify {

namespace {

constexpr int MaxFastDigits = 19;
constexpr int ExactPowers = text::LargestExactPowerOfTen;
constexpr int MaxFastScale = 400;
constexpr long double Unit = 0x1p-64L;

using text::SmallPowersOfTen;

} // namespace

SignificantDigits significant(const DecimalText& text)
{
    SignificantDigits s;
    s.text = &text;
    const std::size_t total = text.integerDigits.size() + text.fractionDigits.size();
    std::size_t first = 0;
    while (first < total && s.digit(first) == '0')
        ++first;
    if (first == total)
        return s;
    std::size_t last = total - 1;
    while (s.digit(last) == '0')
        --last;
    s.zero = false;
    s.negative = text.negative;
    s.first = first;
    s.last = last;
    s.scale = static_cast<std::int64_t>(text.exponent) -
              static_cast<std::int64_t>(text.fractionDigits.size()) +
              static_cast<std::int64_t>(total - 1 - last);
    return s;
}

std::optional<Enclosure80> enclose80(const SignificantDigits& digits)
{
    if (digits.zero)
        return Enclosure80{0.0L, 0.0L};
    if (digits.count() > MaxFastDigits || digits.scale > MaxFastScale ||
        digits.scale < -MaxFastScale)
        return std::nullopt;
    std::uint64_t s = 0;
    for (std::size_t i = digits.first; i <= digits.last; ++i)
        s = s * 10 + static_cast<std::uint64_t>(digits.digit(i) - '0');
    const auto magnitude =
        static_cast<std::size_t>(digits.scale < 0 ? -digits.scale : digits.scale);
    const std::size_t products = magnitude / ExactPowers;
    long double power = SmallPowersOfTen[magnitude % ExactPowers];
    for (std::size_t q = 0; q < products; ++q)
        power *= SmallPowersOfTen[ExactPowers];
    const auto exact = static_cast<long double>(s);
    const long double value = digits.scale < 0 ? exact / power : exact * power;
    // (1 - u)^-(q + 1) - 1 <= (q + 2) u for these q.
    const long double error =
        products == 0 ? Unit * (1.0L + 4.0L * Unit) : static_cast<long double>(products + 2) * Unit;
    return Enclosure80{digits.negative ? -value : value, error};
}

} // namespace korventa::verify
