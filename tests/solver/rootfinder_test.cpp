#include "rootfinder.h"

#include "calculation.h"
#include "collectingsink.h"
#include "jsonlines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

using korventa::solver::CoeffArray;
using korventa::solver::FindRoots;
using korventa::testing::CollectingSink;
using Lines = std::vector<std::string>;

// Coefficients highest power first, as the equation reads.
CoeffArray Poly(std::initializer_list<double> highestFirst)
{
    CoeffArray c{};
    int power = static_cast<int>(highestFirst.size()) - 1;
    for (const double a : highestFirst)
        c[static_cast<std::size_t>(power--)] = a;
    return c;
}

std::string Pair(const std::string& x, const std::string& y)
{
    return x + "\t" + y + "\u00B7i";
}

CollectingSink Solve(CoeffArray c)
{
    CollectingSink sink;
    FindRoots(c, sink);
    return sink;
}

struct SolverCase {
    const char* name;
    CoeffArray coeffs;
    Lines lines;
    std::vector<int> steps; // empty: not checked
};

void PrintTo(const SolverCase& c, std::ostream* os)
{
    *os << c.name;
}

class Solving : public ::testing::TestWithParam<SolverCase> {};

TEST_P(Solving, ListsTheRootsInOrderOfDiscovery)
{
    const SolverCase& c = GetParam();
    const CollectingSink sink = Solve(c.coeffs);
    EXPECT_EQ(sink.lines, c.lines);
    if (!c.steps.empty()) {
        EXPECT_EQ(sink.steps, c.steps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Solving,
    ::testing::Values(
        SolverCase{
            "default_cubic",
            Poly({1, -1, -1, -3}),
            {"2.1303954", Pair("-0.5651977", "+1.0434274"), Pair("-0.5651977", "-1.0434274")},
            {14, 7}},
        SolverCase{"x2_minus_1", Poly({1, 0, -1}), {"1", "-1"}, {6, 2}},
        SolverCase{"normalised_2x2_minus_2", Poly({2, 0, -2}), {"1", "-1"}, {6, 2}},
        SolverCase{"x3_minus_x", Poly({1, 0, -1, 0}), {"1", "0", "-1"}, {13, 7, 2}},
        SolverCase{"x2_plus_1", Poly({1, 0, 1}), {Pair("0", "+1"), Pair("0", "-1")}, {}},
        SolverCase{"x_plus_1", Poly({1, 1}), {"-1"}, {}},
        SolverCase{"2x_minus_4", Poly({2, -4}), {"2"}, {2}},
        SolverCase{"minus_x2_plus_4", Poly({-1, 0, 4}), {"2", "-2"}, {}},
        // The iterate approaches the double root 1 as 1 + 2^-k i: listed as a pair.
        SolverCase{"double_root",
                   Poly({1, -2, 1}),
                   {Pair("1", "+0.0000001"), Pair("1", "-0.0000001")},
                   {24}},
        SolverCase{"x2", Poly({1, 0, 0}), {Pair("0", "+0"), Pair("0", "+0")}, {25}},
        // |y| ends between 1e-10 and 1e-8: one line, quadratic divisor.
        SolverCase{"x4_minus_x2", Poly({1, 0, -1, 0, 0}), {"0", "1", "-1"}, {26, 6, 2}},
        SolverCase{
            "root_at_start_point", Poly({1, -2, 2}), {Pair("1", "+1"), Pair("1", "-1")}, {1}},
        SolverCase{"x10_minus_1",
                   Poly({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}),
                   {Pair("0.809017", "+0.5877853"), Pair("0.809017", "-0.5877853"), "-1",
                    Pair("0.309017", "+0.9510565"), Pair("0.309017", "-0.9510565"),
                    Pair("-0.809017", "+0.5877853"), Pair("-0.809017", "-0.5877853"), "1",
                    Pair("-0.309017", "+0.9510565"), Pair("-0.309017", "-0.9510565")},
                   {}},
        SolverCase{"all_zero", CoeffArray{}, {}, {}},
        SolverCase{"constant_only", Poly({7}), {}, {}},
        // Searches from 1 + 1i that do not settle are done again from the
        // further start points: x^2 - 2x - 2 cycles between 1 + i and 1 - i,
        // and 3x^2 - 6x + 6 vanishes at 1 + i.
        SolverCase{"cycling_quadratic", Poly({1, -2, -2}), {"-0.7320508", "2.7320508"}, {}},
        // Roots of about 100: the further start points on the circle through
        // 1 + 1i all fail; the same directions at the roots' scale settle.
        SolverCase{"roots_far_from_the_unit_circle",
                   Poly({0.028089748554220417, -7.7637972205802068, -24.621157915045512,
                         53480.682351868025, -3830132.9163519205}),
                   {"-95.7508323", Pair("56.434678", "+48.0370252"),
                    Pair("56.434678", "-48.0370252"), "259.274026"},
                   {}},
        SolverCase{"zero_slope_at_start",
                   Poly({1, -3, 6, -4}),
                   {"1", Pair("1", "+1.7320508"), Pair("1", "-1.7320508")},
                   {}}),
    [](const ::testing::TestParamInfo<SolverCase>& param) {
        return std::string(param.param.name);
    });

TEST(Solving, DefaultCubicEndsEachCycleOnTheExpectedDoubles)
{
    const CollectingSink sink = Solve(Poly({1, -1, -1, -3}));
    ASSERT_EQ(sink.cycles.size(), 2u);
    EXPECT_EQ(sink.cycles[0].x, 2.1303954347672787);
    EXPECT_LT(std::fabs(sink.cycles[0].y), 1e-10);
    EXPECT_EQ(sink.cycles[1].x, -0.5651977173836393);
    EXPECT_EQ(sink.cycles[1].y, 1.043427435893032);
}

TEST(Solving, RestartsOnlyWhereTheFirstSearchDoesNotSettle)
{
    const CollectingSink cycling = Solve(Poly({1, -2, -2}));
    ASSERT_EQ(cycling.cycles.size(), 2u);
    EXPECT_GT(cycling.cycles[0].start, 0);
    EXPECT_TRUE(cycling.cycles[0].settled);

    for (const auto& cycle : Solve(Poly({1, -1, -1, -3})).cycles)
        EXPECT_EQ(cycle.start, 0);
}

TEST(Solving, HighMultiplicityStillListsTheLastIterateOfTheFirstSearch)
{
    const CollectingSink sink = Solve(Poly({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_FALSE(sink.lines.empty());
    EXPECT_LE(sink.lines.size(), 10u);
    for (const auto& cycle : sink.cycles) {
        EXPECT_LT(std::hypot(cycle.x, cycle.y), 0.1);
        if (!cycle.settled) {
            EXPECT_EQ(cycle.start, 0);
        }
    }
}

TEST(Failures, OverflowInTheFirstSearchEndsTheCalculation)
{
    CollectingSink sink;
    CoeffArray c = Poly({1, 0, 1e300});
    EXPECT_THROW(FindRoots(c, sink), korventa::EOverflow);
    EXPECT_TRUE(sink.lines.empty());
}

TEST(Failures, OverflowInTheNormalisationEndsTheCalculation)
{
    CollectingSink sink;
    CoeffArray c = Poly({1e-300, 0, 1e300});
    EXPECT_THROW(FindRoots(c, sink), korventa::EOverflow);
}

TEST(Evaluation, HornerGivesTheComplexValueAndSlope)
{
    const CoeffArray c = Poly({1, -1, -1, -3});
    const auto v = korventa::solver::EvalPoly(c, 1.0, 1.0);
    const std::complex<double> z(1.0, 1.0);
    const std::complex<double> expected = z * z * z - z * z - z - 3.0;
    EXPECT_EQ(v.re, expected.real());
    EXPECT_EQ(v.im, expected.imag());

    const CoeffArray slope = Poly({3, -2, -1});
    const auto s = korventa::solver::EvalSlope(slope, 1.0, 1.0);
    const std::complex<double> ds = 3.0 * z * z - 2.0 * z - 1.0;
    EXPECT_EQ(s.re, ds.real());
    EXPECT_EQ(s.im, ds.imag());
}

TEST(ReferenceVectors, EveryCaseMatchesTheExactModel)
{
    const auto rows = korventa::testing::ReadJsonLines("roots.jsonl");
    ASSERT_EQ(rows.size(), 300u);
    int mismatches = 0;
    for (const auto& row : rows) {
        std::array<std::string, 11> texts;
        std::array<std::string_view, 11> byPower;
        const auto& highestFirst = row["coefficients_highest_first"];
        for (int power = 0; power <= 10; ++power) {
            texts[static_cast<std::size_t>(power)] =
                highestFirst[static_cast<std::size_t>(10 - power)].get<std::string>();
            byPower[static_cast<std::size_t>(power)] = texts[static_cast<std::size_t>(power)];
        }
        CollectingSink sink;
        std::string error;
        try {
            korventa::app::Calculate(byPower, ".", sink);
        } catch (const std::exception& e) {
            error = korventa::app::ErrorBoxText(e);
        }
        const bool ok =
            sink.lines == row["lines"].get<Lines>() &&
            sink.steps == row["steps"].get<std::vector<int>>() &&
            (row["error"].is_null() ? error.empty() : error == row["error"].get<std::string>());
        if (!ok && ++mismatches <= 5) {
            std::string got;
            for (const auto& l : sink.lines)
                got += l + " | ";
            ADD_FAILURE() << row.dump() << "\n got " << got << " steps " << sink.steps.size()
                          << " error " << error;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
