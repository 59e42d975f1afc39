#pragma once
// The root finder's method with nothing around it: Newton's iteration from
// 1 + 1i with deflation, every operation in the 80-bit extended format and
// every store rounded to a double at the same places as FindRoots, each
// Horner scheme from the working degree down as there, but with
// no fault checks, no further start points and no root texts. It is the
// yardstick for what the checks, the restarts and the texts of FindRoots
// cost; it is not meant to be used on its own (a fault here goes unnoticed
// and yields NaNs).

#include "solver/rootfinder.h"

#include <array>

namespace korventa::bench {

struct BareRoot {
    double x;
    double y;
    int steps;
};

using BareRoots = std::array<BareRoot, solver::MaxDegree>;

// Finds the roots of `Coeffs` (a copy: it is made monic and deflated) and
// returns how many cycles ran; one BareRoot per cycle, a pair counting once.
int bareFindRoots(solver::CoeffArray Coeffs, BareRoots& roots);

} // namespace korventa::bench
