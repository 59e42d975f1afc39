#pragma once
// The fixed set of polynomials that every benchmark solves: random
// polynomials of degree 10 whose coefficients are uniform in [-10, 10],
// drawn from a seeded generator so that each run and each machine solves the
// same set.
//
// Each polynomial is kept twice: as the eleven coefficient texts that a user
// would type (shortest round-trip decimal form, "." as separator), and as the
// doubles that the text-to-real conversion makes of them, so that the
// measurements starting from doubles solve exactly the polynomials that the
// measurement starting from texts solves.

#include "command/equation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::bench {

inline constexpr std::size_t SetSize = 10000;
inline constexpr std::uint64_t SetSeed = 20240611;
inline constexpr double CoefficientBound = 10.0;

using TextsByPower = std::array<std::string_view, command::CoefficientCount>;

class PolynomialSet {
public:
    PolynomialSet(std::size_t count, std::uint64_t seed);

    std::size_t size() const { return m_coeffs.size(); }
    const solver::CoeffArray& coeffs(std::size_t i) const { return m_coeffs[i]; }
    const TextsByPower& texts(std::size_t i) const { return m_texts[i]; }

private:
    std::string m_textStore; // all texts back to back; the views point into it
    std::vector<TextsByPower> m_texts;
    std::vector<solver::CoeffArray> m_coeffs;
};

// The set of the benchmarks, built on first use.
const PolynomialSet& benchmarkSet();

} // namespace korventa::bench
