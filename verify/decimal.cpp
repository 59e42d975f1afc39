/*
 * Turns a coefficient's digits and power of ten into a long double by a single multiplication or
 * division, counting the roundings on the way so that the error bound follows from that count
 * alone.
 */
#include "verify/decimal.h"

#include "text/powersoften.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korventa::verify {

namespace {

constexpr std::size_t MaxFastDigits = command::SignificantDigits::MaxWordDigits;
constexpr int ExactPowers = text::LargestExactPowerOfTen;
constexpr int MaxFastScale = 400;
constexpr long double Unit = 0x1p-64L;

using text::SmallPowersOfTen;

} // namespace

std::optional<Enclosure80> enclose80(const command::ExactPolynomial::Coefficient& coefficient)
{
    const command::SignificantDigits& digits = coefficient.digits;
    if (digits.empty())
        return Enclosure80{0.0L, 0.0L};
    if (digits.count() > MaxFastDigits || digits.exponent > MaxFastScale ||
        digits.exponent < -MaxFastScale)
        return std::nullopt;
    const std::uint64_t s = digits.word();
    const auto magnitude =
        static_cast<std::size_t>(digits.exponent < 0 ? -digits.exponent : digits.exponent);
    // For the exponent -60, 60 = 2 * 27 + 6: the power starts at 10^6 and takes two products with
    // 10^27, so with the final division the bound is (2 + 2) * 2^-64.
    const std::size_t products = magnitude / ExactPowers;
    long double power = SmallPowersOfTen[magnitude % ExactPowers];
    for (std::size_t q = 0; q < products; ++q)
        power *= SmallPowersOfTen[ExactPowers];
    const auto exact = static_cast<long double>(s);
    // A negative exponent divides by the positive power, because 10^-n has no exact binary value
    // to start from.
    const long double value = digits.exponent < 0 ? exact / power : exact * power;
    // (1 - u)^-(q + 1) - 1 <= (q + 2) u for these q.
    const long double error =
        products == 0 ? Unit * (1.0L + 4.0L * Unit) : static_cast<long double>(products + 2) * Unit;
    return Enclosure80{coefficient.negative ? -value : value, error};
}

} // namespace korventa::verify
