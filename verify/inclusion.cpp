#include "verify/inclusion.h"

#include "verify/decimal.h"
#include "verify/exactroots.h"
#include "verify/integerpolynomial.h"
#include "verify/scopedvalue.h"

#include <flint/fmpz_poly.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>

namespace korventa::verify {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the error bounds assume the 80-bit extended format");

using Extended = long double;
using solver::MaxDegree;

constexpr Extended Unit = 0x1p-64L; // unit roundoff of the 80-bit format
constexpr Extended Widen = 1.0L + 0x1p-40L;
constexpr Extended Narrow = 1.0L - 0x1p-40L;
// More than half the spacing of the 80-bit subnormals (2^-16445), the
// absolute error of one rounded product in the underflow range: taken as
// the least normal value, so that the bound itself is never computed on
// subnormals, which the x87 unit handles a hundred times slower.
constexpr Extended UnderflowError = 0x1p-16382L;
// The most Weierstrass steps spent on bringing the points to the roots.
// Towards a cluster a step converges only linearly, but by a factor of at
// most about 1 - 1/m for a cluster of m roots, so this reaches the
// neighbourhood that matters from lines the root finder lists.
constexpr int MaxApproachSteps = 64;

// Sqrt(re^2 + im^2) without overflow for parts up to the 80-bit range; the
// relative error is a few units, covered by the caller's widening.
Extended modulus(Extended re, Extended im)
{
    re = std::fabs(re);
    im = std::fabs(im);
    const Extended big = re > im ? re : im;
    const Extended small = re > im ? im : re;
    if (big == 0.0L)
        return 0.0L;
    const Extended q = small / big;
    return big * std::sqrt(1.0L + q * q);
}

double roundedUp(Extended v)
{
    double d = static_cast<double>(v);
    if (static_cast<Extended>(d) < v)
        d = std::nextafter(d, std::numeric_limits<double>::infinity());
    return d;
}

using Point = std::complex<Extended>;

struct Polynomial {
    std::array<Extended, MaxDegree + 1> a{};
    Extended coefficientError = 0.0L; // the largest relative error of the a_k
    std::size_t n = 0;
};

// Discs D(z_k, radius[k]) with radius[k] >= n|W_k|, and lower bounds of the
// distances between the points; false when the points are not distinct or a
// bound leaves the range.
struct Discs {
    std::array<Extended, MaxDegree> radius{};
    std::array<std::array<Extended, MaxDegree>, MaxDegree> apart{};

    bool meet(std::size_t k, std::size_t j) const
    {
        return !(apart[k][j] > (radius[k] + radius[j]) * Widen);
    }
};

bool discsAround(const Polynomial& p, const std::array<Point, MaxDegree>& z, Discs& discs)
{
    const std::size_t n = p.n;
    const auto degree = static_cast<Extended>(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = k + 1; j < n; ++j) {
            const Extended dx = z[k].real() - z[j].real();
            const Extended dy = z[k].imag() - z[j].imag();
            const Extended d = std::sqrt(dx * dx + dy * dy) * Narrow;
            if (!(d > 0.0L))
                return false;
            discs.apart[k][j] = discs.apart[j][k] = d;
        }
    }

    const Extended leadBelow = std::fabs(p.a[n]) * (1.0L - p.coefficientError) * Narrow;
    for (std::size_t k = 0; k < n; ++k) {
        const Extended x = z[k].real();
        const Extended y = z[k].imag();
        const Extended rUp = std::sqrt(x * x + y * y) * Widen;

        Extended re = p.a[n], im = 0.0L, sum = std::fabs(p.a[n]);
        for (std::size_t i = n; i-- > 0;) {
            const Extended s = re;
            re = (s * x - im * y) + p.a[i];
            im = s * y + im * x;
            sum = sum * rUp + std::fabs(p.a[i]);
        }
        if (!std::isfinite(re) || !std::isfinite(im) || !std::isfinite(sum))
            return false;

        Extended scale = 1.0L;
        for (std::size_t i = 0; i < n; ++i)
            scale *= (rUp > 1.0L ? rUp : 1.0L);
        const Extended error = ((4.0L * degree + 1.0L) * Unit + p.coefficientError) * sum * Widen +
                               8.0L * degree * degree * UnderflowError * scale * Widen;
        const Extended valueAbove = (modulus(re, im) * Widen + error) * Widen;

        Extended product = leadBelow;
        for (std::size_t j = 0; j < n; ++j)
            if (j != k)
                product *= discs.apart[k][j];
        product *= Narrow;
        if (!(product > 0.0L))
            return false;
        discs.radius[k] = degree * (valueAbove / product) * Widen * Widen;
        if (!(discs.radius[k] <= static_cast<Extended>(std::numeric_limits<double>::max())))
            return false;
    }
    return true;
}

// The discs that meet, directly or through others, share a component; a
// union of discs disjoint from the others holds as many roots as it has
// discs.
std::array<std::size_t, MaxDegree> componentsOf(const Discs& discs, std::size_t n)
{
    std::array<std::size_t, MaxDegree> component{};
    for (std::size_t k = 0; k < n; ++k)
        component[k] = k;
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t j = k + 1; j < n; ++j)
                if (component[k] != component[j] && discs.meet(k, j)) {
                    const std::size_t from = std::max(component[k], component[j]);
                    const std::size_t to = std::min(component[k], component[j]);
                    for (std::size_t i = 0; i < n; ++i)
                        if (component[i] == from)
                            component[i] = to;
                    merged = true;
                }
    }
    return component;
}

// Weierstrass steps z_k -= p(z_k) / (a_n prod_{j != k} (z_k - z_j)) on all
// points. Any distinct points will do for the discs, so these steps need no
// error bound: they bring the points close to the roots, so that the discs
// of a cluster shrink to the cluster's size and the others to their roots'
// neighbourhood, and each line's bound comes near its distance to its root.
void approachRoots(const Polynomial& p, std::array<Point, MaxDegree>& z)
{
    const std::size_t n = p.n;
    for (int step = 0; step < MaxApproachSteps; ++step) {
        std::array<Point, MaxDegree> correction{};
        bool settled = true;
        for (std::size_t k = 0; k < n; ++k) {
            Point value = p.a[n];
            for (std::size_t i = n; i-- > 0;)
                value = value * z[k] + p.a[i];
            Point product = p.a[n];
            for (std::size_t j = 0; j < n; ++j)
                if (j != k)
                    product *= z[k] - z[j];
            correction[k] = value / product;
            if (!std::isfinite(correction[k].real()) || !std::isfinite(correction[k].imag()))
                return;
            // Corrections below 2^-40 of the point are noise of the evaluation.
            if (std::abs(correction[k]) > std::abs(z[k]) * 0x1p-40L)
                settled = false;
        }
        for (std::size_t k = 0; k < n; ++k)
            z[k] -= correction[k];
        if (settled)
            return;
    }
}

// Whether the typed equation has simple roots only, so that the m roots in
// a cluster of m discs are m distinct roots. Beyond the exact roots' budget
// this is not decided.
bool onlySimpleRoots(Coefficients coefficientsByPower)
{
    FmpzPolyValue poly, derivative, common;
    if (!integerPolynomial(coefficientsByPower, poly.get(), ExactRoots::BudgetBits))
        return false;
    fmpz_poly_derivative(derivative.get(), poly.get());
    fmpz_poly_gcd(common.get(), poly.get(), derivative.get());
    return fmpz_poly_degree(common.get()) == 0;
}

} // namespace

std::optional<Inclusion> includeRoots(Coefficients coefficientsByPower,
                                      std::span<const LineValue> lines)
{
    Polynomial p;
    for (std::size_t k = 0; k <= MaxDegree; ++k) {
        const auto enclosure = enclose80(significant(coefficientsByPower[k]));
        if (!enclosure)
            return std::nullopt;
        p.a[k] = enclosure->value;
        if (p.a[k] != 0.0L)
            p.n = k;
        if (enclosure->relativeError > p.coefficientError)
            p.coefficientError = enclosure->relativeError;
    }
    const std::size_t n = p.n;
    if (n == 0 || lines.size() != n)
        return std::nullopt;
    for (const LineValue& line : lines)
        if (line.dividedOut != 1)
            return std::nullopt;

    std::array<Point, MaxDegree> z{};
    for (std::size_t k = 0; k < n; ++k)
        z[k] = {lines[k].x, lines[k].y};
    Discs discs;
    if (!discsAround(p, z, discs))
        return std::nullopt;
    auto component = componentsOf(discs, n);

    bool anyCluster = false;
    for (std::size_t k = 0; k < n; ++k)
        anyCluster = anyCluster || component[k] != k;
    if (anyCluster) {
        if (!onlySimpleRoots(coefficientsByPower))
            return std::nullopt;
        approachRoots(p, z);
        if (!discsAround(p, z, discs))
            return std::nullopt;
        component = componentsOf(discs, n);
    }

    // Lower bounds of the moduli of the roots in each component.
    std::array<Extended, MaxDegree> componentModulusBelow;
    componentModulusBelow.fill(std::numeric_limits<Extended>::infinity());
    for (std::size_t j = 0; j < n; ++j) {
        const Extended x = z[j].real();
        const Extended y = z[j].imag();
        const Extended below = (std::sqrt(x * x + y * y) * Narrow - discs.radius[j]) * Narrow;
        componentModulusBelow[component[j]] =
            std::min(componentModulusBelow[component[j]], std::max(below, 0.0L));
    }

    Inclusion inclusion{{}, true};
    inclusion.certificates.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Line k is within this of every root in its component: of the one
        // root in its disc when the disc stands alone at the line.
        Extended distance = 0.0L;
        for (std::size_t j = 0; j < n; ++j) {
            if (component[j] != component[k])
                continue;
            const Extended toPoint =
                modulus(lines[k].x - z[j].real(), lines[k].y - z[j].imag()) * Widen;
            const Extended across =
                toPoint == 0.0L ? discs.radius[j] : (toPoint + discs.radius[j]) * Widen;
            distance = std::max(distance, across);
        }
        if (!(distance <= static_cast<Extended>(std::numeric_limits<double>::max())))
            return std::nullopt;
        inclusion.certificates.push_back({roundedUp(distance), 1});
        const double rootModulus = static_cast<double>(componentModulusBelow[component[k]]);
        if (!(distance <= static_cast<Extended>(soundDistance(rootModulus))))
            inclusion.sound = false;
    }
    return inclusion;
}

} // namespace korventa::verify
