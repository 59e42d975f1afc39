#include "verify/integerpolynomial.h"

#include "text/powersoften.h"
#include "verify/exactroots.h"

#include <flint/fmpz.h>

#include <cstdlib>

namespace korventa::verify {

using text::WordPowersOfTen;

namespace {

// Sets `poly` to the integer polynomial of `p`; false when a coefficient
// needs more than `budgetBits` bits (`poly` then holds nothing of use).
bool makeIntegers(const command::ExactPolynomial& p, fmpz_poly_struct* poly, long budgetBits)
{
    fmpz_poly_zero(poly);
    if (p.width == 0)
        return true;
    // An integer of L digits is at least 10^(L-1), so it has more than
    // (L - 1) * 3.321928 bits.
    if ((p.width - 1) * 3321928 / 1000000 + 1 > budgetBits)
        return false;

    FmpzValue value, power;
    for (std::size_t k = 0; k < p.byPower.size(); ++k) {
        const command::SignificantDigits& d = p.byPower[k].digits;
        if (d.empty())
            continue;
        // The usual coefficient has at most 19 digits and a power of ten
        // close to the others': a word, times a power of ten that is one.
        if (d.count() <= command::SignificantDigits::MaxWordDigits)
            fmpz_set_ui(value.get(), d.word());
        else
            fmpz_set_str(value.get(), d.digits().c_str(), 10);
        const auto shift = static_cast<ulong>(d.exponent - p.scale);
        if (shift < WordPowersOfTen.size()) {
            fmpz_mul_ui(value.get(), value.get(), WordPowersOfTen[shift]);
        } else {
            fmpz_set_ui(power.get(), 10);
            fmpz_pow_ui(power.get(), power.get(), shift);
            fmpz_mul(value.get(), value.get(), power.get());
        }
        if (p.byPower[k].negative)
            fmpz_neg(value.get(), value.get());
        fmpz_poly_set_coeff_fmpz(poly, static_cast<slong>(k), value.get());
    }
    return std::labs(fmpz_poly_max_bits(poly)) <= budgetBits;
}

} // namespace

ExactEquation::ExactEquation(const command::ExactPolynomial& polynomial) : m_polynomial(polynomial)
{}

ExactEquation::ExactEquation(Coefficients coefficientsByPower)
    : m_polynomial(command::exactPolynomial(coefficientsByPower))
{}

ExactEquation::ExactEquation(
    const std::array<DecimalText, solver::MaxDegree + 1>& coefficientsByPower)
    : ExactEquation(Coefficients(coefficientsByPower))
{}

ExactEquation::ExactEquation(ExactEquation&&) noexcept = default;
ExactEquation& ExactEquation::operator=(ExactEquation&&) noexcept = default;
ExactEquation::~ExactEquation() = default;

ExactEquation::Integers& ExactEquation::integers() const
{
    if (!m_integers) {
        m_integers = std::make_unique<Integers>();
        m_integers->withinBudget =
            makeIntegers(m_polynomial, m_integers->poly.get(), ExactRoots::BudgetBits);
    }
    return *m_integers;
}

const fmpz_poly_struct* integerPolynomial(const ExactEquation& equation)
{
    const ExactEquation::Integers& integers = equation.integers();
    return integers.withinBudget ? integers.poly.get() : nullptr;
}

} // namespace korventa::verify
