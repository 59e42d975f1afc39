#pragma once
// The root finder: Newton's iteration in the complex plane with deflation.
//
// FindRoots takes a polynomial of degree at most 10 with real coefficients,
// makes it monic, and finds one root per cycle by Newton's iteration from
// 1 + 1i. A root whose imaginary part is below 1e-8 is listed as one real
// line, any other as the two lines of its conjugate pair; the matching real
// factor (linear below 1e-10, otherwise quadratic) is divided out and the
// next cycle runs on the quotient, until the quotient is the constant 1.
//
// Arithmetic: values are kept as doubles, every operation between two stores
// runs in the 80-bit extended format, and every store rounds to a double at
// a fixed place, so the digits of the listed roots are reproducible to the
// last one. The tolerances are extended values:
//   step tolerance 1e-7 (a search has settled when its step is below it),
//   real-root tolerance 1e-8, linear-divisor tolerance 1e-10,
//   step limit: a search ends after at most 101 steps.
//
// When the search from 1 + 1i does not settle within the step limit, or meets
// a vanishing derivative, the cycle searches again from the further start
// points below, in their order, and then, when the roots lie far from the
// unit circle, from the same points scaled by a power of two near the
// geometric mean of the roots' moduli; the first search that settles gives
// the cycle's root. Only when none settles does the cycle list the last iterate
// of the search from 1 + 1i (or, if that search met a vanishing derivative,
// fail with EInvalidOp). This keeps cycling iterates, such as the exact
// alternation between 1 + i and 1 - i for x^2 - 2x - 2, out of the list.
//
// Failures (see faults.h): storing a value beyond the double range in the
// search from 1 + 1i, in the normalisation or in a division ends the
// calculation with EOverflow; lines listed before stay listed. A fault in a
// search from a further start point only ends that search. No NaN or
// infinity is ever compared, listed or stored.
//
// No heap allocation happens inside FindRoots. It reports numbers only: the
// lines that the list shows are written from them (text/roottext.h) by the
// calculation that runs it.

#include "solver/faults.h"

#include <array>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the root finder's digits are defined in the 80-bit extended format");

namespace korventa::solver {

inline constexpr int MaxDegree = 10;

// The method's constants. The tolerances are the 80-bit extended values
// nearest to their powers of ten and are compared as such: a double step
// equal to the double nearest 1e-7 (which lies below 1e-7) has settled.
inline constexpr long double StepTolerance = 1e-7L;
inline constexpr long double RealRootTolerance = 1e-8L;
inline constexpr long double LinearDivisorTolerance = 1e-10L;
// A search ends once its step counter exceeds this: after at most 101 steps.
inline constexpr int StepLimit = 100;

// Coefficients indexed by the power of x: [0] is the constant term.
using CoeffArray = std::array<double, MaxDegree + 1>;

// A start point of a Newton search.
struct StartPoint {
    double x;
    double y;
};

// The start point of every cycle.
inline constexpr StartPoint FirstStartPoint{1.0, 1.0};

// Further start points, tried in this order when the search from 1 + 1i does
// not settle: sqrt(2) * (cos t_k, sin t_k) with t_k = 45 deg + k * 137.5077640500378 deg
// (the golden angle), k = 1..12, rounded to doubles. They lie on the circle
// through 1 + 1i, spread evenly round it, none on the real axis and none the
// conjugate of another.
inline constexpr std::array<StartPoint, 12> FurtherStartPoints{{
    {-1.4128591723398436, -0.061878583816795850},
    {1.0835967655817877, -0.90874531614786790},
    {-0.18516189031283334, 1.4020396122705587},
    {-0.81053153493611820, -1.1588954356947396},
    {1.3804833474387200, 0.30702724218607570},
    {-1.2253193792772676, 0.70611076947428870},
    {0.42654140453188655, -1.3483554539586236},
    {0.59628266545001500, 1.2823599271982207},
    {-1.3059019646127408, -0.54278914766286960},
    {1.3295802676035247, -0.48188827750770170},
    {-0.65488025586302510, 1.2534479847527695},
    {-0.36380362852080230, -1.3666187909856569},
}};

// Where the search that gave a cycle's root started.
enum class StartKind {
    First,        // 1 + 1i
    Further,      // FurtherStartPoints[startIndex]
    ScaledFurther // FurtherStartPoints[startIndex], scaled to the roots' size
};

// What one cycle found: the root that it lists, as one line or two.
struct CycleReport {
    double x;     // the root's real part
    double y;     // its imaginary part, as the iteration left it
    int steps;    // Newton steps of the search whose iterate was taken
    bool pair;    // listed as a conjugate pair (two lines), else as one real line
    bool settled; // false: the step limit ran out in every search
    StartKind start = StartKind::First;
    int startIndex = 0; // which further start point, for Further and ScaledFurther
};

// Receives the roots in the order the root finder finds them.
class RootSink {
public:
    virtual ~RootSink() = default;
    // Called at the end of each cycle's search, before its division.
    virtual void cycleEnded(const CycleReport& cycle) = 0;
};

struct ComplexValue {
    double re;
    double im;
};

// The value of each line a cycle listed, in order: x + 0i for a real line;
// x + yi, then x - yi for the two lines of a pair.
template <typename Visit> void forEachLineValue(const CycleReport& cycle, Visit visit)
{
    if (cycle.pair) {
        visit(ComplexValue{cycle.x, cycle.y});
        visit(ComplexValue{cycle.x, -cycle.y});
    } else {
        visit(ComplexValue{cycle.x, 0.0});
    }
}

// Whether the cycle of a root with imaginary part y divides out the real
// quadratic factor of x ± yi (two roots) rather than the linear factor of x:
// so for every pair, and for a real line whose iterate kept an imaginary
// part of at least LinearDivisorTolerance.
inline bool dividesQuadratic(double y)
{
    return std::fabs(static_cast<long double>(y)) >= LinearDivisorTolerance;
}

// The value of Coeffs at a finite x + yi, by the complex Horner scheme from
// the highest nonzero coefficient down to index 0; over zeros above it the
// scheme would give the same value (a zero part at most with the other sign).
// Throws EOverflow when a pass stores a value beyond the double range.
ComplexValue EvalPoly(const CoeffArray& Coeffs, double x, double y);

// The same over SlopeCoeffs, from index 9 at most.
ComplexValue EvalSlope(const CoeffArray& SlopeCoeffs, double x, double y);

// Finds and lists the roots of Coeffs, which it makes monic and then replaces
// by each quotient. A constant polynomial (zero or not) lists nothing.
void FindRoots(CoeffArray& Coeffs, RootSink& sink);

namespace detail {
// FindRoots with every Horner scheme run from index 10 down, over the zeros
// above the working degree, as the root finder once did. It lists the same
// lines and throws the same faults, and it reports the same cycles up to the
// sign of a zero root part (rootfinder.cpp says why); the fuzzer and the
// tests hold the two side by side.
void findRootsOverAllCoefficients(CoeffArray& Coeffs, RootSink& sink);
} // namespace detail

} // namespace korventa::solver
