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
    // Filled for the first n points only, as the proof runs once per line
    // list and clearing them all would be a tenth of its time.
    std::array<Extended, MaxDegree> radius;
    std::array<Extended, MaxDegree> modulus; // |z_k|
    std::array<std::array<Extended, MaxDegree>, MaxDegree> apart;

    bool meet(std::size_t k, std::size_t j) const
    {
        return !(apart[k][j] > (radius[k] + radius[j]) * Widen);
    }
};

// The points' coordinates: the lines' doubles, or points moved in 80 bits.
template <typename Coordinate> struct Points {
    std::array<Coordinate, MaxDegree> x;
    std::array<Coordinate, MaxDegree> y;
};

template <typename Coordinate>
bool discsAround(const Polynomial& p, const Points<Coordinate>& z, Discs& discs)
{
    const std::size_t n = p.n;
    const auto degree = static_cast<Extended>(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = k + 1; j < n; ++j) {
            const Extended dx = static_cast<Extended>(z.x[k]) - z.x[j];
            const Extended dy = static_cast<Extended>(z.y[k]) - z.y[j];
            const Extended d = std::sqrt(dx * dx + dy * dy) * Narrow;
            if (!(d > 0.0L))
                return false;
            discs.apart[k][j] = discs.apart[j][k] = d;
        }
    }

    const Extended leadBelow = std::fabs(p.a[n]) * (1.0L - p.coefficientError) * Narrow;
    for (std::size_t k = 0; k < n; ++k) {
        const Extended x = z.x[k];
        const Extended y = z.y[k];
        discs.modulus[k] = std::sqrt(x * x + y * y);
        const Extended rUp = discs.modulus[k] * Widen;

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
void approachRoots(const Polynomial& p, Points<Extended>& points)
{
    const std::size_t n = p.n;
    std::array<Point, MaxDegree> z;
    for (std::size_t k = 0; k < n; ++k)
        z[k] = {points.x[k], points.y[k]};
    for (int step = 0; step < MaxApproachSteps; ++step) {
        std::array<Point, MaxDegree> correction{};
        bool settled = true;
        bool finite = true;
        for (std::size_t k = 0; k < n && finite; ++k) {
            Point value = p.a[n];
            for (std::size_t i = n; i-- > 0;)
                value = value * z[k] + p.a[i];
            Point product = p.a[n];
            for (std::size_t j = 0; j < n; ++j)
                if (j != k)
                    product *= z[k] - z[j];
            correction[k] = value / product;
            finite = std::isfinite(correction[k].real()) && std::isfinite(correction[k].imag());
            // Corrections below 2^-40 of the point are noise of the evaluation.
            if (std::abs(correction[k]) > std::abs(z[k]) * 0x1p-40L)
                settled = false;
        }
        if (!finite)
            break;
        for (std::size_t k = 0; k < n; ++k)
            z[k] -= correction[k];
        if (settled)
            break;
    }
    for (std::size_t k = 0; k < n; ++k) {
        points.x[k] = z[k].real();
        points.y[k] = z[k].imag();
    }
}

// Whether the typed equation has simple roots only, so that the m roots in
// a cluster of m discs are m distinct roots. Beyond the exact roots' budget
// this is not decided.
bool onlySimpleRoots(const ExactEquation& equation)
{
    const fmpz_poly_struct* poly = integerPolynomial(equation);
    if (poly == nullptr)
        return false;
    FmpzPolyValue derivative, common;
    fmpz_poly_derivative(derivative.get(), poly);
    fmpz_poly_gcd(common.get(), poly, derivative.get());
    return fmpz_poly_degree(common.get()) == 0;
}

} // namespace

std::optional<Inclusion> includeRoots(const ExactEquation& equation,
                                      std::span<const LineValue> lines)
{
    Polynomial p;
    for (std::size_t k = 0; k <= MaxDegree; ++k) {
        const auto enclosure = enclose80(equation.polynomial().byPower[k]);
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

    Points<double> listed;
    for (std::size_t k = 0; k < n; ++k) {
        listed.x[k] = lines[k].x;
        listed.y[k] = lines[k].y;
    }
    Discs discs;
    if (!discsAround(p, listed, discs))
        return std::nullopt;
    auto component = componentsOf(discs, n);

    bool anyCluster = false;
    for (std::size_t k = 0; k < n; ++k)
        anyCluster = anyCluster || component[k] != k;
    Points<Extended> moved;
    if (anyCluster) {
        if (!onlySimpleRoots(equation))
            return std::nullopt;
        for (std::size_t k = 0; k < n; ++k) {
            moved.x[k] = listed.x[k];
            moved.y[k] = listed.y[k];
        }
        approachRoots(p, moved);
        if (!discsAround(p, moved, discs))
            return std::nullopt;
        component = componentsOf(discs, n);
    }

    // Lower bounds of the moduli of the roots in each component.
    std::array<Extended, MaxDegree> componentModulusBelow;
    std::array<int, MaxDegree> componentSize;
    componentModulusBelow.fill(std::numeric_limits<Extended>::infinity());
    componentSize.fill(0);
    for (std::size_t j = 0; j < n; ++j) {
        const Extended below = (discs.modulus[j] * Narrow - discs.radius[j]) * Narrow;
        componentModulusBelow[component[j]] =
            std::min(componentModulusBelow[component[j]], std::max(below, 0.0L));
        ++componentSize[component[j]];
    }

    Inclusion inclusion{{}, true};
    inclusion.certificates.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Line k is within this of every root in its component: of the one
        // root in its disc when the disc stands alone at the line.
        Extended distance =
            componentSize[component[k]] == 1 && !anyCluster ? discs.radius[k] : 0.0L;
        for (std::size_t j = 0; anyCluster && j < n; ++j) {
            if (component[j] != component[k])
                continue;
            const Extended toPoint =
                modulus(lines[k].x - moved.x[j], lines[k].y - moved.y[j]) * Widen;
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
