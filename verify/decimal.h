#pragma once
// A coefficient's exact decimal value in the 80-bit format, with a bound on
// the error, for the inclusion.

#include "verify/verify.h"

#include <optional>

namespace korventa::verify {

// An 80-bit value near a coefficient's exact value a, with a bound on the
// distance: |a - value| <= relativeError * |value|.
struct Enclosure80 {
    long double value;
    long double relativeError;
};

// The enclosure of a coefficient of at most 19 significant digits S whose
// last one stands for 10^scale, |scale| <= 400: S < 2^64 and 10^r for
// r <= 27 are exact, 10^|scale| is built from them by q = |scale| / 27
// rounded products, and one more rounded
// operation applies it, so value = a * prod (1 + d_i)^(+-1) over q + 1
// roundings |d_i| <= 2^-64, with the range far from the 80-bit limits.
// nullopt for other texts.
std::optional<Enclosure80> enclose80(const command::ExactPolynomial::Coefficient& coefficient);

} // namespace korventa::verify
