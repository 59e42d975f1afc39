#pragma once
// The exact roots of a typed equation.
//
// The coefficients, read as exact decimals, are brought over their common
// power of ten to an integer polynomial; its squarefree factorisation gives
// each distinct root's multiplicity, and every root of every squarefree factor
// is isolated in a complex ball (real roots in balls that are exactly real).
// Each root also gets the double nearest to each of its parts, each part
// decided on its own, however small it is beside the other: the balls are
// refined until both ends of each part round to the same double. A real root
// that is exactly halfway between two doubles is recognised by exact
// evaluation and rounded to even, and a purely imaginary root by an exact
// test; a non-real root with a part that is still open at PrecisionCap (a
// tie, which only coefficients of some thirty digits or more make) leaves the
// equation unverified rather than be shown with a digit that is not decided.
//
// Budget, deterministic and independent of the clock: no roots are computed
// when a coefficient of the integer polynomial needs more than BudgetBits bits
// (decided by counting digits first, so texts of any length answer at once),
// and the isolation works at PrecisionCap bits at most, with a bounded
// number of iterations at each precision, fixed by the degree; roots it
// cannot isolate there leave the equation unverified. Two roots closer
// together than about 2^-(PrecisionCap/4) times the largest root's modulus
// do that, since the iteration at the cap stops once its corrections fall
// below that: (x - 1)(x - 1 - 10^-70) is isolated, (x - 1)(x - 1 - 10^-80)
// is not. (x^10 - 2(10^15 x - 1)^2, whose two roots near 10^-15 lie about
// 10^-90 apart, is isolated by the second try below, which measures each
// root against its own size.) Larger clusters give up sooner (ten roots 10^-25 apart).
// Roots spread over many decades, where the usual starts leave them
// unresolved, are tried once more by magnitude: from circles of the radii
// of the Newton polygon, each root's iteration judged against its own size
// rather than the largest root's; the nine roots 10^-100, 10^-75, ...,
// 10^100 are isolated so. Roots isolated there whose parts are still open
// at the cap are refined on to RoundingCap, so that a part far smaller than
// its root (a real part 10^-301 of the root) is decided too.
// The hardest
// equations we know within these limits (bench/verify_bench.cpp) take well
// under 50 ms.

#include "verify/verify.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korventa::verify {

class ExactRoots {
public:
    // The size limit of the integer polynomial: about 660 decimal digits
    // between the highest and the lowest significant digit of all texts,
    // enough for coefficients of 17 digits anywhere from 10^-300 to 10^300.
    static constexpr long BudgetBits = 2200;
    // The highest working precision of the root isolation, in bits.
    static constexpr long PrecisionCap = 1024;
    // The highest precision at which isolated roots are refined further
    // until each part's nearest double is decided: a part of a root within
    // the double range can be some 2,100 bits smaller than the root (a tiny
    // real part of a huge non-real root), beyond the isolation's cap.
    static constexpr long RoundingCap = 4 * PrecisionCap;

    enum class Kind { Real, Upper, Lower };

    // A distinct root: the doubles nearest to its parts (y is 0 for a real
    // root). A pair's Upper root is followed by its Lower conjugate.
    struct Root {
        double x;
        double y;
        int multiplicity;
        Kind kind;
    };

    // What is proven about the distance from a point to root `root`: at
    // least `lower`, at most `upper` (0 when the point is the root exactly).
    // Both are doubles rounded outward.
    struct Distance {
        std::size_t root;
        double lower;
        double upper;
    };

    enum class Failure { None, DegreeZero, OverBudget, Unresolved, OutOfRange };

    // The roots of the equation; nullopt with `failure` set when the degree
    // is 0, the polynomial exceeds the budget, the roots are not isolated at
    // `precisionCap` bits, or a root's part lies beyond the double range. A
    // cap above PrecisionCap is for checking tools that may take their time.
    // `near`: approximations of the roots, such as the root finder's lines,
    // to start the isolation from. Good ones make it end sooner, and within
    // the cap more often; where they do not lead to the roots, it starts
    // again from its own points. The doubles found are the same.
    static std::optional<ExactRoots> find(const ExactEquation& equation, Failure* failure = nullptr,
                                          long precisionCap = PrecisionCap,
                                          std::span<const LineValue> near = {});

    ExactRoots(ExactRoots&&) noexcept;
    ExactRoots& operator=(ExactRoots&&) noexcept;
    ~ExactRoots();

    int degree() const { return m_degree; }
    // Real roots ascending, then pairs by real part, then imaginary part.
    std::span<const Root> roots() const { return m_roots; }

    // The bounds on the distance from `point` to roots()[root].
    Distance between(std::size_t root, LineValue point) const;

    // A proven lower bound on |roots()[root]|.
    double modulusBelow(std::size_t root) const;

    // A proven bound on the distance from roots()[root]'s doubles to the
    // exact root: 0 when they are exact, else at most about half an ulp.
    double roundingBound(std::size_t root) const;

    // The most significant digits a part of a root is written with.
    static constexpr int MaxDigits = 1000;

    // A root's parts as decimal texts, each correctly rounded to a number of
    // significant digits (a half away from zero, as the root lines do), "0"
    // for a part that is exactly 0 (decimaldigits.h: decimalText).
    struct PartTexts {
        std::string re;
        std::string im;
    };

    // The texts of every root of roots(), in that order, with `count`
    // significant digits (1 to MaxDigits), every digit proven: each root's
    // ball is refined, at doubling precision, until both ends of each part
    // round alike, or a real root is shown to lie exactly halfway. nullopt
    // when a part is still open at digitsPrecisionCap(count) bits, which a
    // part exactly halfway of a non-real root and parts far smaller than
    // their root do; the work is bounded by that cap and the degree.
    std::optional<std::vector<PartTexts>> digits(int count) const;
    static long digitsPrecisionCap(int count);

private:
    struct Balls;
    ExactRoots(std::unique_ptr<Balls> balls, std::vector<Root> roots, int degree);

    std::unique_ptr<Balls> m_balls;
    std::vector<Root> m_roots;
    int m_degree = 0;
};

// The digits of the roots of an answer as found, where each of `lines`
// stands for one root and none is 0: the iteration from the lines at the
// digits' precision, its n balls isolated (so the roots are simple), each
// line sound for its own ball's root, and the parts decided as
// ExactRoots::digits decides them. nullopt where that does not settle them;
// then the exact roots serve. The usual answer, at a fraction of their cost.
std::optional<std::vector<ExactRoots::PartTexts>>
digitsFromLines(const ExactEquation& equation, std::span<const LineValue> lines, int count);

// For each of `lines`, an exact root it is sound for (an index into
// exact.roots()), matched as the verification matches them: the roots its
// units stand for, counted with multiplicity, one to one; a line over two
// roots gets the first. nullopt when the lines do not account for the roots.
std::optional<std::vector<std::size_t>> exactRootsOfLines(const ExactRoots& exact,
                                                          std::span<const LineValue> lines);

} // namespace korventa::verify
