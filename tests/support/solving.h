#pragma once
// Building polynomials, running the root finder and writing root lines, for
// the tests.

#include "solver/rootfinder.h"
#include "support/collectingsink.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace korventa::testing {

using Lines = std::vector<std::string>;

// Coefficients highest power first, as the equation reads.
inline solver::CoeffArray poly(std::initializer_list<double> highestFirst)
{
    solver::CoeffArray c{};
    auto power = highestFirst.size();
    for (const double a : highestFirst)
        c[--power] = a;
    return c;
}

// The line of one root of a pair from its two texts: x, a tab, y, "·i".
inline std::string pairLine(const std::string& x, const std::string& y)
{
    return x + "\t" + y + "\u00B7i";
}

// Runs the root finder on a copy of `c`.
inline CollectingSink solve(solver::CoeffArray c)
{
    CollectingSink sink;
    solver::FindRoots(c, sink);
    return sink;
}

// Polynomials with multiple roots whose lines follow from the method's rules
// alone, with the Newton steps of each cycle.
struct MultipleRootCase {
    const char* name;
    solver::CoeffArray coeffs;
    Lines lines;
    std::vector<int> steps;
};

// x^2 - 2x + 1: the iterate approaches 1 as 1 + 2^-k i; after 24 steps
// |y| = 2^-24 is not below 1e-8, so the double root is listed as a pair.
// x^4 - x^2: the first cycle ends near 0 with |y| between 1e-10 and 1e-8, so
// one line is listed and the quadratic divisor removes both roots 0.
inline const std::vector<MultipleRootCase>& multipleRootCases()
{
    static const std::vector<MultipleRootCase> cases{
        {"x2_minus_2x_plus_1",
         poly({1, -2, 1}),
         {pairLine("1", "+0.0000001"), pairLine("1", "-0.0000001")},
         {24}},
        {"x2", poly({1, 0, 0}), {pairLine("0", "+0"), pairLine("0", "+0")}, {25}},
        {"x4_minus_x2", poly({1, 0, -1, 0, 0}), {"0", "1", "-1"}, {26, 6, 2}},
    };
    return cases;
}

inline void PrintTo(const MultipleRootCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace korventa::testing
