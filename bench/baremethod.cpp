/*
 * Finds roots one after another: Newton's iteration yields a root, the polynomial is divided by
 * its factor, and the next cycle works on the quotient until the constant 1 is left. Coefficients
 * are indexed by power, and the derivative must be rebuilt after a division, because the iteration
 * reads both arrays. The iteration is instantiated per degree and picked from a table, so its
 * Horner loops have fixed lengths.
 */
#include "bench/baremethod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the yardstick must compute in the same 80-bit extended format as FindRoots");

namespace korventa::bench {

namespace {

using Extended = long double;
using solver::CoeffArray;
using solver::LinearDivisorTolerance;
using solver::MaxDegree;
using solver::StepLimit;
using solver::StepTolerance;

template <int Top> void horner(const CoeffArray& c, double x, double y, double& P, double& Q)
{
    P = c[Top];
    Q = 0.0;
    for (int j = Top - 1; j >= 0; --j) {
        // Keeps the old real part, because P is overwritten before Q needs it. For x² + 1 at 1 +
        // 1i, P and Q go from 1, 0 to 1, 1 and end at 1, 2.
        const Extended s = P;
        P = static_cast<double>(s * x - static_cast<Extended>(Q) * y);
        Q = static_cast<double>(s * y + static_cast<Extended>(x) * Q);
        P = static_cast<double>(static_cast<Extended>(P) + c[j]);
    }
}

int degreeOf(const CoeffArray& c)
{
    int n = MaxDegree;
    while (c[n] == 0.0 && n > 0)
        --n;
    return n;
}

void buildSlope(const CoeffArray& Coeffs, CoeffArray& SlopeCoeffs)
{
    SlopeCoeffs[MaxDegree] = 0.0;
    for (int j = MaxDegree - 1; j >= 0; --j)
        SlopeCoeffs[j] = static_cast<double>(static_cast<Extended>(j + 1) * Coeffs[j + 1]);
}

// Every scheme starts at the working degree, as in FindRoots.
template <int Degree> BareRoot newton(const CoeffArray& Coeffs, const CoeffArray& SlopeCoeffs)
{
    double x = 1.0;
    double y = 1.0;
    int i = 0;
    for (;;) {
        double p, q, dp, dq;
        horner<Degree>(Coeffs, x, y, p, q);
        horner<Degree - 1>(SlopeCoeffs, x, y, dp, dq);
        const Extended P = p, Q = q, dP = dp, dQ = dq;
        // Dividing by the complex slope means multiplying by its conjugate and dividing by M, its
        // squared magnitude.
        const Extended M = dP * dP + dQ * dQ;
        const double x1 = static_cast<double>(x - (P * dP + Q * dQ) / M);
        const double y1 = static_cast<double>(y - (dP * Q - dQ * P) / M);
        const double step = static_cast<double>(std::fabs(y - static_cast<Extended>(y1)) +
                                                std::fabs(x - static_cast<Extended>(x1)));
        x = x1;
        y = y1;
        ++i;
        // A NaN step fails the comparison, so the count ends the loop then, after StepLimit + 1
        // steps.
        if (step < StepTolerance || i > StepLimit)
            return {x, y, i};
    }
}

using Newton = BareRoot (*)(const CoeffArray&, const CoeffArray&);

template <std::size_t... Index>
constexpr std::array<Newton, sizeof...(Index)> newtonByDegree(std::index_sequence<Index...>)
{
    // Slot 0 holds newton<1>, so degree d is found at d - 1.
    return {&newton<static_cast<int>(Index) + 1>...};
}

constexpr auto NewtonByDegree = newtonByDegree(std::make_index_sequence<MaxDegree>{});

void divideOut(CoeffArray& Coeffs, double x, double y)
{
    CoeffArray QuotientCoeffs{};
    CoeffArray DivisorCoeffs{};
    // A root this near the real axis is divided out alone; any other takes its conjugate along, so
    // 1 + 1i gives the divisor X² - 2X + 2.
    if (std::fabs(static_cast<Extended>(y)) < LinearDivisorTolerance) {
        DivisorCoeffs[1] = 1.0;
        DivisorCoeffs[0] = -x;
    } else {
        DivisorCoeffs[2] = 1.0;
        DivisorCoeffs[1] = static_cast<double>(-2.0L * x);
        DivisorCoeffs[0] =
            static_cast<double>(static_cast<Extended>(x) * x + static_cast<Extended>(y) * y);
    }
    int n = degreeOf(Coeffs);
    const int m = degreeOf(DivisorCoeffs);
    if (m > 0 && n >= m) {
        // Long division from the top; the remainder left in Coeffs is dropped. X² - 3X + 2 by X -
        // 1 gives the quotient coefficients 1, then -2.
        do {
            const int k = n - m;
            QuotientCoeffs[k] =
                static_cast<double>(static_cast<Extended>(Coeffs[n]) / DivisorCoeffs[m]);
            Coeffs[n] = 0.0;
            for (int j = 1; j <= m; ++j)
                Coeffs[n - j] =
                    static_cast<double>(Coeffs[n - j] - static_cast<Extended>(QuotientCoeffs[k]) *
                                                            DivisorCoeffs[m - j]);
            --n;
        } while (n >= m);
    }
    Coeffs = QuotientCoeffs;
}

// An exact test suffices: dividing a monic polynomial by a monic divisor keeps the leading
// coefficient at exactly 1.
bool isConstantOne(const CoeffArray& c)
{
    if (c[0] != 1.0)
        return false;
    for (int j = 1; j <= MaxDegree; ++j)
        if (c[j] != 0.0)
            return false;
    return true;
}

} // namespace

int bareFindRoots(CoeffArray Coeffs, BareRoots& roots)
{
    const int n = degreeOf(Coeffs);
    if (n <= 0)
        return 0;
    if (Coeffs[n] != 1.0) {
        const Extended lead = Coeffs[n];
        for (int j = n - 1; j >= 0; --j)
            Coeffs[j] = static_cast<double>(Coeffs[j] / lead);
        Coeffs[n] = 1.0;
    }
    CoeffArray SlopeCoeffs;
    buildSlope(Coeffs, SlopeCoeffs);
    // Without fault checks a NaN would keep the end test from ever holding;
    // each cycle lowers the degree, so at most MaxDegree cycles run anyway.
    int cycles = 0;
    while (cycles < MaxDegree) {
        // The lower bound of 1 keeps the table index from becoming -1 for a constant.
        const BareRoot root =
            NewtonByDegree[std::max(degreeOf(Coeffs), 1) - 1](Coeffs, SlopeCoeffs);
        roots[static_cast<std::size_t>(cycles++)] = root;
        divideOut(Coeffs, root.x, root.y);
        buildSlope(Coeffs, SlopeCoeffs);
        if (isConstantOne(Coeffs))
            break;
    }
    return cycles;
}

} // namespace korventa::bench
