#pragma once
// A coefficient text reduced to its significant digits, shared by the
// inclusion and the exact roots.

#include "verify/verify.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korventa::verify {

// value = (-1)^negative * S * 10^scale, where S is the integer of the digits
// at positions first..last of integerDigits followed by fractionDigits
// (first and last nonzero). Zero has zero set and nothing else.
struct SignificantDigits {
    bool zero = true;
    bool negative = false;
    std::size_t first = 0;
    std::size_t last = 0;
    std::int64_t scale = 0;
    const DecimalText* text = nullptr;

    std::size_t count() const { return last - first + 1; }
    char digit(std::size_t position) const
    {
        const std::size_t n = text->integerDigits.size();
        return position < n ? text->integerDigits[position] : text->fractionDigits[position - n];
    }
};

SignificantDigits significant(const DecimalText& text);

// An 80-bit value near a coefficient's exact value a, with a bound on the
// distance: |a - value| <= relativeError * |value|.
struct Enclosure80 {
    long double value;
    long double relativeError;
};

// The enclosure of a coefficient of at most 19 significant digits and
// |scale| <= 400: S < 2^64 and 10^r for r <= 27 are exact, 10^|scale| is
// built from them by q = |scale| / 27 rounded products, and one more rounded
// operation applies it, so value = a * prod (1 + d_i)^(+-1) over q + 1
// roundings |d_i| <= 2^-64, with the range far from the 80-bit limits.
// nullopt for other texts.
std::optional<Enclosure80> enclose80(const SignificantDigits& digits);

} // namespace korventa::verify
