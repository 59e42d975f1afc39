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

SignificantDigits Significant(const DecimalText& text);

// The coefficient as one correctly rounded 80-bit value when that is one
// rounded operation on exact operands: at most 19 significant digits and
// |scale| <= 27 (S < 2^64 and 10^27 < 2^64 * 2^27 are exact; the result lies
// between 1e-27 and 1e46, far inside the normal range). Then the exact value
// a satisfies |a - result| <= 2^-64 |a|. nullopt otherwise.
std::optional<long double> Rounded80(const SignificantDigits& digits);

} // namespace korventa::verify
