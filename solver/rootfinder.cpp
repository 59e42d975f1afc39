#include "solver/rootfinder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace korventa::solver {

namespace {

using Extended = long double;

// The rounding of an extended value to the double that is stored. A value
// beyond the double range rounds to an infinity: that store is an overflow.
inline double store(Extended v)
{
    const auto d = static_cast<double>(v);
    if (!std::isfinite(d)) [[unlikely]]
        throw EOverflow();
    return d;
}

// One pass of the complex Horner scheme: (P + Qi) * (x + yi) + c, each of
// the three results stored as a double.
inline void hornerPass(double& P, double& Q, double c, Extended ex, Extended ey)
{
    const Extended s = P;
    P = static_cast<double>(s * ex - static_cast<Extended>(Q) * ey);
    Q = static_cast<double>(s * ey + ex * static_cast<Extended>(Q));
    P = static_cast<double>(static_cast<Extended>(P) + c);
}

// A value that overflows turns the rest of its Horner scheme into
// infinities or NaNs (nothing there divides), so one test of the results
// finds every overflow of the scheme.
inline void checkHornerResult(double P, double Q)
{
    if (!std::isfinite(P) || !std::isfinite(Q)) [[unlikely]]
        throw EOverflow();
}

// The highest index up to `top` whose coefficient is not zero, 0 when all are.
int degreeOf(const CoeffArray& c, int top = MaxDegree)
{
    int n = top;
    while (c[n] == 0.0 && n > 0)
        --n;
    return n;
}

// Every Horner scheme starts at the degree of its polynomial, not at index
// 10: the zeros that deflation leaves on top would otherwise cost up to half
// of the passes. No line, step, restart or fault changes; only the sign of
// a zero can.
//
// Above the degree n the coefficients are zeros of either sign (a typed -0
// keeps its sign, deflation leaves +0), and x and y are finite. Passes over
// them multiply zeros by the finite x and y and add zeros, so P and Q stay
// zeros and nothing overflows; the pass that adds c[n] != 0 leaves exactly
// P = c[n] and Q a zero, where a scheme started at n has P = c[n], Q = +0.
// From there on every value, in both ways, is the same bits or a zero in
// both: a product of a zero and a finite value is a zero, a zero added to a
// nonzero value (an infinity or NaN included) leaves that value, and an
// exact zero sum or a result too small for a double may take either sign.
//
// That holds through the whole calculation. The Newton update squares dP
// and dQ (M is the same bits), meets P and Q only with the finite dP and dQ,
// and subtracts; the step and every tolerance test take absolute values;
// the overflow tests look at finiteness; the real-or-pair decision and the
// divisor take |y|, x^2 and y^2; the division only multiplies and
// subtracts; degree, monic and end tests compare values. So the iterates,
// steps, restarts, faults and quotients are those of passes over all eleven
// coefficients, except that a zero may be -0 in one and +0 in the other.
// Such a zero reaches a cycle's report only as a root part that is zero, in
// practice the y of an iterate on the real axis (where Q stays a zero), and
// a line writes a zero part as "0" with no sign, so the lines are the same
// too. detail::findRootsOverAllCoefficients keeps the passes over all
// eleven coefficients, so that fuzzing can compare the two.
ComplexValue hornerFrom(const CoeffArray& c, int top, double x, double y)
{
    const Extended ex = x;
    const Extended ey = y;
    double P = c[top];
    double Q = 0.0;
    for (int j = top - 1; j >= 0; --j)
        hornerPass(P, Q, c[j], ex, ey);
    checkHornerResult(P, Q);
    return {P, Q};
}

// f and f' at x + yi together for a polynomial of degree `Degree`: the two
// chains of dependent x87 operations are independent of each other, so
// interleaving them lets one run while the other waits. The digits are
// those of EvalPoly and EvalSlope.
struct ValueAndSlope {
    ComplexValue f;
    ComplexValue df;
};

template <int Degree>
ValueAndSlope evalBoth(const CoeffArray& Coeffs, const CoeffArray& SlopeCoeffs, double x, double y)
{
    static_assert(Degree >= 1 && Degree <= MaxDegree);
    const Extended ex = x;
    const Extended ey = y;
    double P = Coeffs[Degree], Q = 0.0;
    double dP = SlopeCoeffs[Degree - 1], dQ = 0.0;
    hornerPass(P, Q, Coeffs[Degree - 1], ex, ey);
    for (int j = Degree - 2; j >= 0; --j) {
        hornerPass(P, Q, Coeffs[j], ex, ey);
        hornerPass(dP, dQ, SlopeCoeffs[j], ex, ey);
    }
    checkHornerResult(P, Q);
    checkHornerResult(dP, dQ);
    return {{P, Q}, {dP, dQ}};
}

void buildSlope(const CoeffArray& Coeffs, CoeffArray& SlopeCoeffs)
{
    SlopeCoeffs[MaxDegree] = 0.0;
    for (int j = MaxDegree - 1; j >= 0; --j)
        SlopeCoeffs[j] = store(static_cast<Extended>(j + 1) * Coeffs[j + 1]);
}

enum class SearchEnd { Settled, OutOfSteps, ZeroSlope };

struct Search {
    double x;
    double y;
    int steps;
    SearchEnd end;
};

// One Newton search: z = z - f(z) * conj(f'(z)) / |f'(z)|^2 until the step is
// below the step tolerance or the step limit is reached. Overflows throw.
// Coeffs has the degree `Degree`, or less with the passes over zeros on top.
template <int Degree>
Search newtonSearch(const CoeffArray& Coeffs, const CoeffArray& SlopeCoeffs, StartPoint start)
{
    double x = start.x;
    double y = start.y;
    int i = 0;
    for (;;) {
        const auto [f, df] = evalBoth<Degree>(Coeffs, SlopeCoeffs, x, y);
        const Extended P = f.re, Q = f.im, dP = df.re, dQ = df.im;
        const Extended M = dP * dP + dQ * dQ;
        // M is zero only when f' is: the update would divide 0 by 0.
        if (M == 0.0L) [[unlikely]]
            return {x, y, i, SearchEnd::ZeroSlope};
        const double x1 = store(x - (P * dP + Q * dQ) / M);
        const double y1 = store(y - (dP * Q - dQ * P) / M);
        const double step = store(std::fabs(y - static_cast<Extended>(y1)) +
                                  std::fabs(x - static_cast<Extended>(x1)));
        x = x1;
        y = y1;
        ++i;
        if (step < StepTolerance)
            return {x, y, i, SearchEnd::Settled};
        if (i > StepLimit)
            return {x, y, i, SearchEnd::OutOfSteps};
    }
}

using NewtonSearch = Search (*)(const CoeffArray&, const CoeffArray&, StartPoint);

template <std::size_t... Index>
constexpr std::array<NewtonSearch, sizeof...(Index)> searchesByDegree(std::index_sequence<Index...>)
{
    return {&newtonSearch<static_cast<int>(Index) + 1>...};
}

// The search for a working polynomial of degree n is SearchesByDegree[n - 1].
constexpr auto SearchesByDegree = searchesByDegree(std::make_index_sequence<MaxDegree>{});

// The power of two nearest in exponent to the geometric mean of the moduli
// of the nonzero roots: |c_k|^(1 / (n - k)) for the lowest nonzero c_k of the
// monic working polynomial of degree n. Integer exponent arithmetic only, so
// it is the same on every machine.
double rootScale(const CoeffArray& Coeffs)
{
    const int n = degreeOf(Coeffs);
    int k = 0;
    while (k < n && Coeffs[k] == 0.0)
        ++k;
    if (k == n)
        return 1.0;
    const int exponent = std::clamp(std::ilogb(Coeffs[k]) / (n - k), -1000, 1000);
    return std::ldexp(1.0, exponent);
}

// A search from one further start point; a fault ends only this search.
std::optional<Search> settledSearch(NewtonSearch newtonSearch, const CoeffArray& Coeffs,
                                    const CoeffArray& SlopeCoeffs, StartPoint start)
{
    try {
        const Search search = newtonSearch(Coeffs, SlopeCoeffs, start);
        if (search.end == SearchEnd::Settled)
            return search;
    } catch (const EOverflow&) {
        // This start point led the iterate out of range.
    }
    return std::nullopt;
}

// The search of one cycle, with the further start points when the search
// from 1 + 1i does not settle.
CycleReport searchRoot(NewtonSearch newtonSearch, const CoeffArray& Coeffs,
                       const CoeffArray& SlopeCoeffs)
{
    const Search first = newtonSearch(Coeffs, SlopeCoeffs, FirstStartPoint);
    if (first.end == SearchEnd::Settled)
        return {first.x, first.y, first.steps, false, true};

    const auto startCount = static_cast<int>(FurtherStartPoints.size());
    for (int k = 0; k < startCount; ++k) {
        if (const auto again =
                settledSearch(newtonSearch, Coeffs, SlopeCoeffs, FurtherStartPoints[k]))
            return {again->x, again->y, again->steps, false, true, StartKind::Further, k};
    }
    // Roots far from the unit circle: the same directions at their scale.
    if (const double scale = rootScale(Coeffs); scale > 2.0 || scale < 0.5) {
        for (int k = 0; k < startCount; ++k) {
            const StartPoint start{FurtherStartPoints[k].x * scale,
                                   FurtherStartPoints[k].y * scale};
            if (const auto again = settledSearch(newtonSearch, Coeffs, SlopeCoeffs, start))
                return {again->x, again->y, again->steps, false, true, StartKind::ScaledFurther, k};
        }
    }

    if (first.end == SearchEnd::ZeroSlope)
        throw EInvalidOp();
    return {first.x, first.y, first.steps, false, false};
}

void listRoot(CycleReport& root, RootSink& sink)
{
    root.pair = std::fabs(static_cast<Extended>(root.y)) >= RealRootTolerance;
    sink.cycleEnded(root);
}

// Divides Coeffs by the real factor of the root x + yi and leaves the
// quotient in Coeffs; the remainder is dropped.
void divideOut(CoeffArray& Coeffs, double x, double y)
{
    CoeffArray QuotientCoeffs{};
    CoeffArray DivisorCoeffs{};
    if (!dividesQuadratic(y)) {
        DivisorCoeffs[1] = 1.0;
        DivisorCoeffs[0] = -x;
    } else {
        DivisorCoeffs[2] = 1.0;
        DivisorCoeffs[1] = store(-2.0L * x);
        DivisorCoeffs[0] = store(static_cast<Extended>(x) * x + static_cast<Extended>(y) * y);
    }

    int n = degreeOf(Coeffs);
    const int m = degreeOf(DivisorCoeffs);
    if (m > 0 && n >= m) {
        do {
            const int k = n - m;
            QuotientCoeffs[k] = store(static_cast<Extended>(Coeffs[n]) / DivisorCoeffs[m]);
            Coeffs[n] = 0.0;
            for (int j = 1; j <= m; ++j)
                Coeffs[n - j] = store(Coeffs[n - j] - static_cast<Extended>(QuotientCoeffs[k]) *
                                                          DivisorCoeffs[m - j]);
            --n;
        } while (n >= m);
    }
    Coeffs = QuotientCoeffs;
}

bool isConstantOne(const CoeffArray& c)
{
    if (c[0] != 1.0)
        return false;
    for (int j = 1; j <= MaxDegree; ++j)
        if (c[j] != 0.0)
            return false;
    return true;
}

// Horner schemes from index 10 down, over the zeros on top: the loop as it
// was before the schemes started at the degree.
enum class Passes { FromDegree, OverAllCoefficients };

void findRoots(CoeffArray& Coeffs, RootSink& sink, Passes passes)
{
    const int n = degreeOf(Coeffs);
    if (n <= 0)
        return;
    if (Coeffs[n] != 1.0) {
        const Extended lead = Coeffs[n];
        for (int j = n - 1; j >= 0; --j)
            Coeffs[j] = store(Coeffs[j] / lead);
        Coeffs[n] = 1.0;
    }

    CoeffArray SlopeCoeffs;
    buildSlope(Coeffs, SlopeCoeffs);
    for (;;) {
        // A quotient of degree 0 other than 1 is searched as one of degree 1
        // with a zero top, which meets a vanishing slope as before.
        const NewtonSearch search = passes == Passes::FromDegree
                                        ? SearchesByDegree[std::max(degreeOf(Coeffs), 1) - 1]
                                        : newtonSearch<MaxDegree>;
        CycleReport root = searchRoot(search, Coeffs, SlopeCoeffs);
        listRoot(root, sink);
        divideOut(Coeffs, root.x, root.y);
        buildSlope(Coeffs, SlopeCoeffs);
        if (isConstantOne(Coeffs))
            return;
    }
}

} // namespace

ComplexValue EvalPoly(const CoeffArray& Coeffs, double x, double y)
{
    return hornerFrom(Coeffs, degreeOf(Coeffs), x, y);
}

ComplexValue EvalSlope(const CoeffArray& SlopeCoeffs, double x, double y)
{
    return hornerFrom(SlopeCoeffs, degreeOf(SlopeCoeffs, MaxDegree - 1), x, y);
}

void FindRoots(CoeffArray& Coeffs, RootSink& sink)
{
    findRoots(Coeffs, sink, Passes::FromDegree);
}

void detail::findRootsOverAllCoefficients(CoeffArray& Coeffs, RootSink& sink)
{
    findRoots(Coeffs, sink, Passes::OverAllCoefficients);
}

} // namespace korventa::solver
