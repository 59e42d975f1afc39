/*
 * Spells a power of ten by swapping each digit of the exponent for its superscript string.
 */
#include "text/notation.h"

#include <array>

namespace korventa::text {

std::string superscriptPowerOfTen(int exponent)
{
    static constexpr std::array<std::string_view, 10> Digits{"⁰", "¹", "²", "³", "⁴",
                                                             "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    if (exponent < 0)
        text += "⁻";
    // The negation is done in long, since negating the least int would overflow int.
    for (const char digit : std::to_string(exponent < 0 ? -static_cast<long>(exponent) : exponent))
        text += Digits[static_cast<std::size_t>(digit - '0')];
    return text;
}

} // namespace korventa::text
