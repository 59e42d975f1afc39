#pragma once
// The signs that root lines, certificates and the plot share: the middle dot
// of a product, the imaginary unit and powers of ten with a superscript
// exponent.

#include <string>
#include <string_view>

namespace korventa::text {

inline constexpr std::string_view MiddleDot = "\u00B7";
// After the imaginary part of a root: "+1.0434274·i".
inline constexpr std::string_view ImaginaryUnit = "\u00B7i";

// "10" with `exponent` in superscript digits: "10⁻¹⁶", "10³⁰⁰", "10⁰".
std::string superscriptPowerOfTen(int exponent);

} // namespace korventa::text
