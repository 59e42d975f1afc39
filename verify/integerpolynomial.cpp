#include "verify/integerpolynomial.h"

#include "verify/decimal.h"
#include "text/powersoften.h"

#include <flint/fmpz.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace korventa::verify {

using text::WordPowersOfTen;

bool integerPolynomial(Coefficients coefficientsByPower, fmpz_poly_struct* poly, long budgetBits)
{
    std::array<command::SignificantDigits, solver::MaxDegree + 1> digits;
    for (std::size_t k = 0; k < digits.size(); ++k)
        digits[k] = command::significantDigits(coefficientsByPower[k]);

    // Over the common power of ten each coefficient has count + exponent -
    // minScale digits.
    long minScale = std::numeric_limits<long>::max();
    long maxTop = std::numeric_limits<long>::min();
    for (const command::SignificantDigits& d : digits) {
        if (d.empty())
            continue;
        minScale = std::min(minScale, d.exponent);
        maxTop = std::max(maxTop, static_cast<long>(d.count()) + d.exponent);
    }
    if (minScale == std::numeric_limits<long>::max()) {
        fmpz_poly_zero(poly);
        return true;
    }
    // An integer of L digits is at least 10^(L-1), so it has more than
    // (L - 1) * 3.321928 bits.
    const long longest = maxTop - minScale;
    if ((longest - 1) * 3321928 / 1000000 + 1 > budgetBits)
        return false;

    fmpz_t value, power;
    fmpz_init(value);
    fmpz_init(power);
    fmpz_poly_zero(poly);
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const command::SignificantDigits& d = digits[k];
        if (d.empty())
            continue;
        // The usual coefficient has at most 19 digits and a power of ten
        // close to the others': a word, times a power of ten that is one.
        if (d.count() <= command::SignificantDigits::MaxWordDigits)
            fmpz_set_ui(value, d.word());
        else
            fmpz_set_str(value, d.digits().c_str(), 10);
        const auto shift = static_cast<ulong>(d.exponent - minScale);
        if (shift < WordPowersOfTen.size()) {
            fmpz_mul_ui(value, value, WordPowersOfTen[shift]);
        } else {
            fmpz_set_ui(power, 10);
            fmpz_pow_ui(power, power, shift);
            fmpz_mul(value, value, power);
        }
        if (coefficientsByPower[k].negative)
            fmpz_neg(value, value);
        fmpz_poly_set_coeff_fmpz(poly, static_cast<slong>(k), value);
    }
    fmpz_clear(value);
    fmpz_clear(power);
    return std::labs(fmpz_poly_max_bits(poly)) <= budgetBits;
}

} // namespace korventa::verify
