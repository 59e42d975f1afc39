#pragma once
// The typed equation as an integer polynomial, for verify's own files (it
// names FLINT's types): each coefficient's exact decimal value times the
// common power of ten that makes every one an integer.

#include "verify/verify.h"

#include <flint/fmpz_poly.h>

namespace korventa::verify {

// Sets `poly` to the integer polynomial of the coefficients. False when a
// coefficient needs more than `budgetBits` bits (`poly` then holds nothing
// of use); that is mostly decided by counting digits before any big number
// is made, so texts of any length answer at once.
bool integerPolynomial(Coefficients coefficientsByPower, fmpz_poly_struct* poly, long budgetBits);

} // namespace korventa::verify
