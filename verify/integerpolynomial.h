#pragma once
// The typed equation as an integer polynomial, for verify's own files (it
// names FLINT's types): each coefficient's exact decimal value times the
// common power of ten that makes every one an integer. Made once per
// equation, when a step first needs it, and kept for the others.

#include "verify/scopedvalue.h"
#include "verify/verify.h"

#include <flint/fmpz_poly.h>

namespace korventa::verify {

struct ExactEquation::Integers {
    FmpzPolyValue poly;
    bool withinBudget = false;
};

// The integer polynomial of the equation; nullptr when a coefficient needs
// more than ExactRoots::BudgetBits bits. That is mostly decided by counting
// digits before any big number is made, so texts of any length answer at
// once.
const fmpz_poly_struct* integerPolynomial(const ExactEquation& equation);

} // namespace korventa::verify
