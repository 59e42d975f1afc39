#pragma once
// Exact binary values rounded to a number of significant decimal digits, for
// verify's own files (it names Arb's types): the digits of a root's part are
// proven when both ends of its ball round to the same digits.

#include <arb.h>
#include <flint/fmpz.h>

#include <string>

namespace korventa::verify {

// +-M * 10^(exponent - digits + 1) with 10^(digits - 1) <= M < 10^digits, or
// exactly 0 (M == 0): the leading digit stands for 10^exponent.
struct RoundedDecimal {
    bool negative = false;
    std::string digits; // M's digits; empty for 0
    long exponent = 0;

    bool operator==(const RoundedDecimal&) const = default;
};

enum class DecimalRounding { HalfAway, TowardZero };

// `x` to `count` significant digits: rounded a half away from zero (the
// rule of the root lines), or cut toward zero.
RoundedDecimal roundDecimal(const arf_struct* x, int count,
                            DecimalRounding rounding = DecimalRounding::HalfAway);

// The next `count`-digit number after `value`, away from zero.
RoundedDecimal nextAway(RoundedDecimal value);

// Whether every point of `part` rounds to the same `count` digits; then
// `out` holds them. An exact 0 is 0; a ball around 0 decides nothing.
bool decidedDecimal(const arb_struct* part, int count, RoundedDecimal& out);

// The exact value halfway between `lower` and the next `count`-digit number
// away from zero, as a fraction num / den (den > 0).
void halfwayAbove(const RoundedDecimal& lower, fmpz_t num, fmpz_t den);

// The text of a rounded number: "0"; positional while the exponent lies
// from -5 to count - 1 ("1.41421356", "-0.000012300", "12.50"); else
// mantissa, "E" and the exponent ("1.0000000E-100", "6.02E+23"). Every digit
// is shown, trailing zeros included: they are proven digits too.
std::string decimalText(const RoundedDecimal& value);

} // namespace korventa::verify
