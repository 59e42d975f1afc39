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
    std::array<SignificantDigits, solver::MaxDegree + 1> digits;
    for (std::size_t k = 0; k < digits.size(); ++k)
        digits[k] = significant(coefficientsByPower[k]);

    // Over the common power of ten each coefficient has count + scale -
    // minScale digits.
    std::int64_t minScale = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxTop = std::numeric_limits<std::int64_t>::min();
    for (const SignificantDigits& d : digits) {
        if (d.zero)
            continue;
        minScale = std::min(minScale, d.scale);
        maxTop = std::max(maxTop, static_cast<std::int64_t>(d.count()) + d.scale);
    }
    if (minScale == std::numeric_limits<std::int64_t>::max()) {
        fmpz_poly_zero(poly);
        return true;
    }
    // An integer of L digits is at least 10^(L-1), so it has more than
    // (L - 1) * 3.321928 bits.
    const std::int64_t longest = maxTop - minScale;
    if ((longest - 1) * 3321928 / 1000000 + 1 > budgetBits)
        return false;

    fmpz_t value, power;
    fmpz_init(value);
    fmpz_init(power);
    fmpz_poly_zero(poly);
    std::string run;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const SignificantDigits& d = digits[k];
        if (d.zero)
            continue;
        // The usual coefficient has at most 19 digits and a scale close to
        // the others': a word, times a power of ten that is one.
        if (d.count() <= 19) {
            std::uint64_t m = 0;
            for (std::size_t i = d.first; i <= d.last; ++i)
                m = m * 10 + static_cast<std::uint64_t>(d.digit(i) - '0');
            fmpz_set_ui(value, m);
        } else {
            run.clear();
            for (std::size_t i = d.first; i <= d.last; ++i)
                run.push_back(d.digit(i));
            fmpz_set_str(value, run.c_str(), 10);
        }
        const auto shift = static_cast<ulong>(d.scale - minScale);
        if (shift < WordPowersOfTen.size()) {
            fmpz_mul_ui(value, value, WordPowersOfTen[shift]);
        } else {
            fmpz_set_ui(power, 10);
            fmpz_pow_ui(power, power, shift);
            fmpz_mul(value, value, power);
        }
        if (d.negative)
            fmpz_neg(value, value);
        fmpz_poly_set_coeff_fmpz(poly, static_cast<slong>(k), value);
    }
    fmpz_clear(value);
    fmpz_clear(power);
    return std::labs(fmpz_poly_max_bits(poly)) <= budgetBits;
}

} // namespace korventa::verify
