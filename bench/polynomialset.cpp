#include "bench/polynomialset.h"

#include "command/equation.h"

#include <charconv>
#include <random>
#include <stdexcept>
#include <utility>

namespace korventa::bench {

namespace {

// A uniform double in [-bound, bound) from the top 53 bits of one draw. The
// standard distributions differ between library implementations; this does
// not, so the set is the same wherever the benchmark is built.
double uniformCoefficient(std::mt19937_64& engine, double bound)
{
    const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
    return -bound + 2.0 * bound * unit;
}

} // namespace

PolynomialSet::PolynomialSet(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 engine(seed);
    // Offsets first: views into the store are taken once it stops growing.
    std::vector<std::array<std::pair<std::size_t, std::size_t>, command::CoefficientCount>> spans(
        count);
    for (auto& polynomial : spans) {
        // Drawn highest power first, the order in which the fields are laid out.
        for (int power = command::CoefficientCount - 1; power >= 0; --power) {
            char digits[32];
            const double value = uniformCoefficient(engine, CoefficientBound);
            const auto written = std::to_chars(digits, digits + sizeof digits, value);
            const std::size_t length = static_cast<std::size_t>(written.ptr - digits);
            polynomial[static_cast<std::size_t>(power)] = {m_textStore.size(), length};
            m_textStore.append(digits, length);
        }
    }

    m_texts.resize(count);
    m_coeffs.resize(count);
    const std::string_view store = m_textStore;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t power = 0; power < command::CoefficientCount; ++power) {
            const auto [offset, length] = spans[i][power];
            m_texts[i][power] = store.substr(offset, length);
        }
        m_coeffs[i] = command::readEquation(m_texts[i], ".").Coeffs;
        if (m_coeffs[i][solver::MaxDegree] == 0.0)
            throw std::logic_error("a polynomial of the set is not of degree 10");
    }
}

const PolynomialSet& benchmarkSet()
{
    static const PolynomialSet set(SetSize, SetSeed);
    return set;
}

} // namespace korventa::bench
