/*
 * Runs the root finder on fixed polynomials and compares what it reports with expected text lines,
 * step counts and end points. The coefficient lists run from the highest power down to the
 * constant term. Results arrive through a CollectingSink, which gains one entry in cycles and one
 * in steps per finished search, while a conjugate pair from a single search adds two entries to
 * lines. Two parameterised suites hold tables of cases; the separate tests cover exact doubles,
 * the choice of start point, overflow, and agreement between two ways of evaluating the
 * polynomial.
 */
#include "solver/rootfinder.h"

#include "support/solving.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

namespace {

using korventa::solver::CoeffArray;
using korventa::solver::FindRoots;
using korventa::testing::CollectingSink;
using korventa::testing::Lines;
using korventa::testing::pairLine;
using korventa::testing::poly;
using korventa::testing::solve;

// The lines are compared as exact text and in order, so a case fixes the displayed digits and the
// order of discovery as well as the roots.
struct SolverCase {
    const char* name;
    CoeffArray coeffs;
    Lines lines;
    std::vector<int> steps; // empty: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SolverCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SolverCase& c, std::ostream* os)
{
    *os << c.name;
}

class Solving : public ::testing::TestWithParam<SolverCase> {};

TEST_P(Solving, ListsTheRootsInOrderOfDiscovery)
{
    const SolverCase& c = GetParam();
    const CollectingSink sink = solve(c.coeffs);
    EXPECT_EQ(sink.lines, c.lines);
    // There is one step count per search, not per line: default_cubic expects three lines but only
    // {14, 7}, since its second search yields both members of the pair.
    if (!c.steps.empty()) {
        EXPECT_EQ(sink.steps, c.steps);
    }
}

// Some cases are chosen for their arithmetic. 2x^2 - 2 must give the same lines and steps as x^2 -
// 1, because it is the same equation once divided by its leading coefficient. For x^2 - 2x + 2 the
// start 1 + 1i is already a root: 2i - 2 - 2i + 2 = 0, hence a single step.
INSTANTIATE_TEST_SUITE_P(
    Cases, Solving,
    ::testing::Values(
        SolverCase{"default_cubic",
                   poly({1, -1, -1, -3}),
                   {"2.1303954", pairLine("-0.5651977", "+1.0434274"),
                    pairLine("-0.5651977", "-1.0434274")},
                   {14, 7}},
        SolverCase{"x2_minus_1", poly({1, 0, -1}), {"1", "-1"}, {6, 2}},
        SolverCase{"normalised_2x2_minus_2", poly({2, 0, -2}), {"1", "-1"}, {6, 2}},
        SolverCase{"x3_minus_x", poly({1, 0, -1, 0}), {"1", "0", "-1"}, {13, 7, 2}},
        SolverCase{"x2_plus_1", poly({1, 0, 1}), {pairLine("0", "+1"), pairLine("0", "-1")}, {}},
        SolverCase{"x_plus_1", poly({1, 1}), {"-1"}, {}},
        SolverCase{"2x_minus_4", poly({2, -4}), {"2"}, {2}},
        SolverCase{"minus_x2_plus_4", poly({-1, 0, 4}), {"2", "-2"}, {}},
        SolverCase{"root_at_start_point",
                   poly({1, -2, 2}),
                   {pairLine("1", "+1"), pairLine("1", "-1")},
                   {1}},
        SolverCase{"x10_minus_1",
                   poly({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}),
                   {pairLine("0.809017", "+0.5877853"), pairLine("0.809017", "-0.5877853"), "-1",
                    pairLine("0.309017", "+0.9510565"), pairLine("0.309017", "-0.9510565"),
                    pairLine("-0.809017", "+0.5877853"), pairLine("-0.809017", "-0.5877853"), "1",
                    pairLine("-0.309017", "+0.9510565"), pairLine("-0.309017", "-0.9510565")},
                   {}},
        SolverCase{"all_zero", CoeffArray{}, {}, {}},
        SolverCase{"constant_only", poly({7}), {}, {}},
        // Searches from 1 + 1i that do not settle are done again from the
        // further start points: x^2 - 2x - 2 cycles between 1 + i and 1 - i,
        // and 3x^2 - 6x + 6 vanishes at 1 + i.
        SolverCase{"cycling_quadratic", poly({1, -2, -2}), {"-0.7320508", "2.7320508"}, {}},
        // Roots of about 100: the further start points on the circle through
        // 1 + 1i all fail; the same directions at the roots' scale settle.
        SolverCase{"roots_far_from_the_unit_circle",
                   poly({0.028089748554220417, -7.7637972205802068, -24.621157915045512,
                         53480.682351868025, -3830132.9163519205}),
                   {"-95.7508323", pairLine("56.434678", "+48.0370252"),
                    pairLine("56.434678", "-48.0370252"), "259.274026"},
                   {}},
        SolverCase{"zero_slope_at_start",
                   poly({1, -3, 6, -4}),
                   {"1", pairLine("1", "+1.7320508"), pairLine("1", "-1.7320508")},
                   {}}),
    [](const ::testing::TestParamInfo<SolverCase>& param) {
        // The name becomes part of the test's name, so it must be unique within the table and use
        // only letters, digits and underscores.
        return std::string(param.param.name);
    });

class MultipleRoots : public ::testing::TestWithParam<korventa::testing::MultipleRootCase> {};

// Unlike the table above, steps are compared unconditionally here, so an empty list in a case
// would demand that no search was reported.
TEST_P(MultipleRoots, ListTheLinesTheRulesGive)
{
    const auto& c = GetParam();
    const CollectingSink sink = solve(c.coeffs);
    EXPECT_EQ(sink.lines, c.lines);
    EXPECT_EQ(sink.steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultipleRoots,
                         ::testing::ValuesIn(korventa::testing::multipleRootCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Solving, DefaultCubicEndsEachCycleOnTheExpectedDoubles)
{
    const CollectingSink sink = solve(poly({1, -1, -1, -3}));
    ASSERT_EQ(sink.cycles.size(), 2u);
    // Exact equality is intended: reordering the floating-point operations can change the last
    // bits while the displayed lines stay the same, and this comparison would show it. The
    // imaginary part of the real root only has to be negligible, since the search runs in the
    // complex plane and need not end on an exact 0.
    EXPECT_EQ(sink.cycles[0].x, 2.1303954347672787);
    EXPECT_LT(std::fabs(sink.cycles[0].y), 1e-10);
    EXPECT_EQ(sink.cycles[1].x, -0.5651977173836393);
    EXPECT_EQ(sink.cycles[1].y, 1.043427435893032);
}

TEST(Solving, RestartsOnlyWhereTheFirstSearchDoesNotSettle)
{
    const CollectingSink cycling = solve(poly({1, -2, -2}));
    ASSERT_EQ(cycling.cycles.size(), 2u);
    EXPECT_EQ(cycling.cycles[0].start, korventa::solver::StartKind::Further);
    EXPECT_TRUE(cycling.cycles[0].settled);

    // The control case: the default cubic settles from the first start point, so no search may
    // report a further one.
    for (const auto& cycle : solve(poly({1, -1, -1, -3})).cycles)
        EXPECT_EQ(cycle.start, korventa::solver::StartKind::First);
}

TEST(Solving, HighMultiplicityStillListsTheLastIterateOfTheFirstSearch)
{
    // x^10 has the tenfold root 0, where a Newton step gives x - x^10 / (10x^9) = 0.9x. The
    // distance shrinks by only a tenth per step, so from 1 + 1i, about 1.414 away, some 26 steps
    // are needed just to get below 0.1. Hence the wide bound on the end points and the allowance
    // for searches that do not settle.
    const CollectingSink sink = solve(poly({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_FALSE(sink.lines.empty());
    EXPECT_LE(sink.lines.size(), 10u);
    for (const auto& cycle : sink.cycles) {
        EXPECT_LT(std::hypot(cycle.x, cycle.y), 0.1);
        // When no search settles, the reported point must come from the first start point, not
        // from one of the further ones.
        if (!cycle.settled) {
            EXPECT_EQ(cycle.start, korventa::solver::StartKind::First);
        }
    }
}

TEST(Failures, OverflowInTheFirstSearchEndsTheCalculation)
{
    CollectingSink sink;
    // At 1 + 1i the value is about 1e300 and the slope 2 + 2i, so the first Newton step has parts
    // of about 2.5e299. Squaring such an iterate exceeds the largest double, about 1.8e308, before
    // any root is listed.
    CoeffArray c = poly({1, 0, 1e300});
    EXPECT_THROW(FindRoots(c, sink), korventa::EOverflow);
    EXPECT_TRUE(sink.lines.empty());
}

TEST(Failures, OverflowInTheNormalisationEndsTheCalculation)
{
    CollectingSink sink;
    // Dividing by the leading coefficient would give 1e300 / 1e-300 = 1e600, beyond the range of a
    // double, although both coefficients are ordinary doubles.
    CoeffArray c = poly({1e-300, 0, 1e300});
    EXPECT_THROW(FindRoots(c, sink), korventa::EOverflow);
}

// Horner schemes from the working degree against schemes over all eleven
// coefficients: zero tops of both signs, subnormal and huge coefficients, an
// overflow, and an iterate that lands on the real axis with a zero of the
// other sign in one of the two.
TEST(Evaluation, SchemesFromTheDegreeListWhatSchemesOverAllCoefficientsList)
{
    // The smallest positive subnormal. As a leading coefficient it makes even 1 / tiny too large
    // for a double.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::vector<CoeffArray> polynomials{
        poly({1, -1, -1, -3}),
        poly({-0.0, -0.0, 1, 0, -2}),
        poly({-0.0, 3, -0.0, 2, 1, -7, 0, 0, 5, 1, -1}),
        poly({tiny, 1, 0, -tiny}),
        poly({1e300, -1e-300, 1, 1e300}),
        poly({1, 0, 1e300}),
        poly({0x1p+0, 0x1.f8p+65, 0x0p+0, 0x0p+0, 0x1p+0, 0x1p+0, 0x1p+0, 0x1.3131313131313p-718,
              0x1.3baba23bababap-718, 0x0p+0, 0x0p+0}),
    };
    for (const CoeffArray& c : polynomials) {
        CollectingSink fromDegree, overAll;
        // Each run gets its own copy, so nothing the first does to its coefficients can reach the
        // second.
        CoeffArray a = c, b = c;
        // Each string stays empty unless its run throws. Comparing them later therefore also
        // catches a fault in only one run, and whatever was reported before a fault is still
        // compared.
        std::string faultFromDegree, faultOverAll;
        try {
            FindRoots(a, fromDegree);
        } catch (const korventa::EMathError& fault) {
            faultFromDegree = fault.what();
        }
        try {
            korventa::solver::detail::findRootsOverAllCoefficients(b, overAll);
        } catch (const korventa::EMathError& fault) {
            faultOverAll = fault.what();
        }
        EXPECT_EQ(fromDegree.lines, overAll.lines);
        EXPECT_EQ(fromDegree.steps, overAll.steps);
        EXPECT_EQ(faultFromDegree, faultOverAll);
        // Must be an assertion that stops the test: the loop indexes both lists up to the size of
        // the first.
        ASSERT_EQ(fromDegree.cycles.size(), overAll.cycles.size());
        for (std::size_t k = 0; k < fromDegree.cycles.size(); ++k) {
            // Equal values: the same bits, or zeros that may differ in sign.
            EXPECT_EQ(fromDegree.cycles[k].x, overAll.cycles[k].x);
            EXPECT_EQ(fromDegree.cycles[k].y, overAll.cycles[k].y);
            EXPECT_EQ(fromDegree.cycles[k].start, overAll.cycles[k].start);
        }
    }
}

TEST(Evaluation, HornerGivesTheComplexValueAndSlope)
{
    const CoeffArray c = poly({1, -1, -1, -3});
    // At z = 1 + i, z^2 = 2i and z^3 = -2 + 2i, so the value is -6 - i. The intermediate results
    // are small integers, which doubles hold exactly, so equality needs no tolerance.
    const auto v = korventa::solver::EvalPoly(c, 1.0, 1.0);
    const std::complex<double> z(1.0, 1.0);
    const std::complex<double> expected = z * z * z - z * z - z - 3.0;
    EXPECT_EQ(v.re, expected.real());
    EXPECT_EQ(v.im, expected.imag());

    // EvalSlope is given the coefficients of the derivative, 3z^2 - 2z - 1, not those of the
    // cubic. At 1 + i this is 6i - 2 - 2i - 1 = -3 + 4i, again exact.
    const CoeffArray slope = poly({3, -2, -1});
    const auto s = korventa::solver::EvalSlope(slope, 1.0, 1.0);
    const std::complex<double> ds = 3.0 * z * z - 2.0 * z - 1.0;
    EXPECT_EQ(s.re, ds.real());
    EXPECT_EQ(s.im, ds.imag());
}

} // namespace
