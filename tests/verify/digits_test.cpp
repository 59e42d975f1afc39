#include "verify/digits.h"

#include "verify/decimaldigits.h"
#include "verify/integerpolynomial.h"
#include "verify/newtonroots.h"
#include "verify/scopedvalue.h"

#include "support/finderrun.h"
#include "support/jsonlines.h"
#include "support/polynomials.h"

#include <acb_poly.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace korventa::testing;
using Parts = std::vector<std::pair<std::string, std::string>>;

// The digits of the lines as they finally stand, sorted; nullopt when none
// are given.
std::optional<Parts> digitsOf(std::vector<std::string> texts, int count)
{
    const Equation e = readEquation(std::move(texts));
    const FinderRun run = runFinder(e.coeffs());
    const Verification v = korventa::verify::verifyLines(e.decimals(), run.lines, run.failed);
    std::vector<LineValue> lines = run.lines;
    if (v.mended) {
        lines.clear();
        for (const MendedLine& m : v.mendedLines)
            lines.push_back({m.x, m.y});
    }
    const auto digits =
        korventa::verify::lineDigits(e.decimals(), lines, {v.verified, v.mended}, count);
    if (!digits)
        return std::nullopt;
    EXPECT_EQ(digits->size(), lines.size());
    Parts parts;
    for (const auto& d : *digits)
        parts.emplace_back(d.re, d.im);
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Reference digits computed once, independently, at more than twice the
// precision (tests/data/README.md).
TEST(Digits, AgreeWithValuesComputedIndependently)
{
    for (const nlohmann::json& row : readJsonLines("digits.jsonl")) {
        const auto texts = row["coefficients_highest_first"].get<std::vector<std::string>>();
        const int count = row["digits"].get<int>();
        Parts expected;
        for (const auto& root : row["roots"])
            expected.emplace_back(root[0].get<std::string>(), root[1].get<std::string>());
        std::sort(expected.begin(), expected.end());
        const auto digits = digitsOf(texts, count);
        ASSERT_TRUE(digits) << row.dump().substr(0, 120);
        EXPECT_EQ(*digits, expected) << row.dump().substr(0, 120);
    }
}

struct Case {
    std::vector<std::string> texts;
    int count;
    Parts digits;
};

TEST(Digits, ExactPartsHalvesAndMendedRoots)
{
    for (const Case& c : std::vector<Case>{
             // Exactly halfway: away from zero, as the root lines round.
             {{"4", "-1"}, 1, {{"0.3", "0"}}},
             {{"4", "1"}, 1, {{"-0.3", "0"}}},
             {{"8", "-1"}, 2, {{"0.13", "0"}}},
             {{"8", "-1"}, 3, {{"0.125", "0"}}},
             {{"1", "0.00000175", "0"}, 2, {{"-1.8E-6", "0"}, {"0", "0"}}},
             {{"1", "-9.95"}, 2, {{"10", "0"}}},
             // Parts that are exactly 0, and exact digits kept.
             {{"1", "0", "1"}, 4, {{"0", "-1.000"}, {"0", "1.000"}}},
             {{"1", "-2", "5"}, 3, {{"1.00", "-2.00"}, {"1.00", "2.00"}}},
             // Mended lines: the triple root, three times.
             {{"1", "-3", "3", "-1"}, 5, {{"1.0000", "0"}, {"1.0000", "0"}, {"1.0000", "0"}}},
             // A real line over the double root 0.
             {{"1", "0", "-1", "0", "0"}, 2, {{"-1.0", "0"}, {"0", "0"}, {"1.0", "0"}}},
             {{"1", "-123456"}, 3, {{"1.23E+5", "0"}}},
             // A real part some 10^-301 of its root: -b/2a, the imaginary
             // part sqrt(c/a - (b/2a)^2), both from Python's exact decimals.
             {{"4.3168000503758925E-15", "2.3971364391847452E-242", "0.81194851030841875E133"},
              20,
              {{"-2.7765201204721198311E-228", "-4.3369386444599174725E+73"},
               {"-2.7765201204721198311E-228", "4.3369386444599174725E+73"}}},
             // Two roots 10^-12 apart: each line is sound for both, so the
             // lines are matched as the verification matches them.
             {{"1", "-2.000000000001", "1.000000000001"},
              15,
              {{"1.00000000000000", "0"}, {"1.00000000000100", "0"}}}}) {
        const auto digits = digitsOf(c.texts, c.count);
        ASSERT_TRUE(digits) << c.texts[1];
        EXPECT_EQ(*digits, c.digits) << c.texts[0] << " " << c.texts[1] << " at " << c.count;
    }
}

// A ball's digits are decided exactly when both its ends round to the same
// digits, also for balls that end on or near the edge of a rounding cell,
// where the cheap test of one cell gives way to the two exact roundings.
TEST(Digits, DecidedWhereBothEndsRoundAlike)
{
    using korventa::verify::ArbValue;
    using korventa::verify::roundDecimal;
    for (const char* mid : {"1.25", "1.35", "0.995", "9.995", "-9.995", "1.0", "0.1", "99.95",
                            "1.2345", "-1.00005", "1e-7", "123456.5"}) {
        for (const int count : {1, 2, 3, 4, 5}) {
            for (const double radius : {0.0, 1e-30, 1e-6, 4.9e-3, 5e-3, 5.1e-3, 0.05}) {
                ArbValue ball;
                arb_set_str(ball.get(), mid, 200);
                arb_get_mid_arb(ball.get(), ball.get());
                ArbValue r;
                arb_set_d(r.get(), radius);
                arb_add_error(ball.get(), r.get());
                korventa::verify::RoundedDecimal out;
                const bool decided = korventa::verify::decidedDecimal(ball.get(), count, out);
                korventa::verify::ArfValue lo, hi;
                arb_get_lbound_arf(lo.get(), ball.get(), ARF_PREC_EXACT);
                arb_get_ubound_arf(hi.get(), ball.get(), ARF_PREC_EXACT);
                if (arb_contains_zero(ball.get())) {
                    EXPECT_FALSE(decided);
                    continue;
                }
                const auto low = roundDecimal(lo.get(), count);
                EXPECT_EQ(decided, low == roundDecimal(hi.get(), count))
                    << mid << " at " << count << " ± " << radius;
                if (decided) {
                    EXPECT_EQ(out, low) << mid << " at " << count << " ± " << radius;
                }
            }
        }
    }
}

// Digits of twenty and more, whose digit strings are written in two halves
// below 2^128: zeros that lead the lower half, the halves' edges at 10^19
// and 2^64, and 2^128 itself, against rounding the ball's ends exactly.
TEST(Digits, LongDigitStringsAsTheExactRounding)
{
    using korventa::verify::ArbValue;
    using korventa::verify::roundDecimal;
    for (const char* mid :
         {"10000000000000000000000000000007", "1.0000000000000000000900000000000000001",
          "-18446744073709551616", "18446744073709551615.5", "9999999999999999999.49",
          "340282366920938463463374607431768211456", "3.40282366920938463463374607431768211455",
          "0.000000000000000000000123456789012345678901234567890123"}) {
        for (const int count : {17, 19, 20, 21, 30, 38, 39, 40}) {
            ArbValue ball;
            arb_set_str(ball.get(), mid, 400);
            arb_get_mid_arb(ball.get(), ball.get());
            korventa::verify::RoundedDecimal out;
            ASSERT_TRUE(korventa::verify::decidedDecimal(ball.get(), count, out))
                << mid << " at " << count;
            EXPECT_EQ(out, roundDecimal(arb_midref(ball.get()), count)) << mid << " at " << count;
        }
    }
}

// Each simple root from its own line, at the precisions of 30 digits (the
// first step in pairs of doubles, f' in doubles) and of 60 (f' in Arb's
// numbers): every ball is narrow, holds one root and holds it truly, as
// Arb's own roots at 400 bits, started from the same lines, show.
TEST(Digits, EachSimpleRootRefinedFromItsOwnLine)
{
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    std::vector<std::vector<std::string>> equations{
        {"1", "0", "-2"}, {"1", "-1", "-1", "-3"}, {"3", "0", "0", "0", "0", "-7E-20"}};
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> texts;
        for (int k = 0; k <= 10; ++k)
            texts.push_back(text17(u(rng)));
        equations.push_back(texts);
    }
    int refined = 0;
    for (const auto& texts : equations) {
        const Equation e = readEquation(texts);
        const FinderRun run = runFinder(e.coeffs());
        const korventa::verify::ExactEquation exact(e.decimals());
        const fmpz_poly_struct* f = korventa::verify::integerPolynomial(exact);
        ASSERT_NE(f, nullptr);
        const auto n = static_cast<slong>(run.lines.size());
        if (n != fmpz_poly_degree(f))
            continue; // a line over two roots: not for this path
        acb_poly_struct reference[1];
        acb_poly_init(reference);
        acb_poly_set_fmpz_poly(reference, f, 400);
        const acb_ptr start = _acb_vec_init(n), truth = _acb_vec_init(n), roots = _acb_vec_init(n);
        for (slong j = 0; j < n; ++j)
            acb_set_d_d(start + j, run.lines[static_cast<std::size_t>(j)].x,
                        run.lines[static_cast<std::size_t>(j)].y);
        ASSERT_EQ(acb_poly_find_roots(truth, reference, start, 200, 400), n) << texts[0];
        for (const slong precision : {slong{120}, slong{220}}) {
            if (!korventa::verify::refineSimpleRoots(f, run.lines, precision, roots))
                continue;
            ++refined;
            for (slong j = 0; j < n; ++j) {
                EXPECT_GE(acb_rel_accuracy_bits(roots + j), precision - 40) << texts[0] << " " << j;
                int holds = 0;
                // A real root's ball is exactly real; Arb's has an
                // imaginary part about 0.
                for (slong k = 0; k < n; ++k)
                    holds += arb_contains(acb_realref(roots + j), acb_realref(truth + k)) &&
                             (arb_is_zero(acb_imagref(roots + j))
                                  ? arb_contains_zero(acb_imagref(truth + k))
                                  : arb_contains(acb_imagref(roots + j), acb_imagref(truth + k)));
                EXPECT_EQ(holds, 1) << texts[0] << " " << j << " at " << precision;
            }
        }
        _acb_vec_clear(start, n);
        _acb_vec_clear(truth, n);
        _acb_vec_clear(roots, n);
        acb_poly_clear(reference);
    }
    // The lines of almost every such equation are good starts.
    EXPECT_GE(refined, 40);
}

TEST(Digits, NoneWhereNothingIsProven)
{
    // Two roots 10^-80 apart: beyond the exact roots' reach.
    const std::string zeros(79, '0');
    EXPECT_FALSE(digitsOf({"1", "-2." + zeros + "1", "1." + zeros + "1"}, 10));
}

} // namespace
