#include "verify/inclusion.h"

#include "verify/decimal.h"

#include <array>
#include <cmath>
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

} // namespace

std::optional<Inclusion> includeRoots(Coefficients coefficientsByPower,
                                      std::span<const LineValue> lines)
{
    std::array<Extended, MaxDegree + 1> a{};
    Extended coefficientError = 0.0L; // the largest relative error of the a_k
    std::size_t n = 0;
    for (std::size_t k = 0; k <= MaxDegree; ++k) {
        const auto enclosure = enclose80(significant(coefficientsByPower[k]));
        if (!enclosure)
            return std::nullopt;
        a[k] = enclosure->value;
        if (a[k] != 0.0L)
            n = k;
        if (enclosure->relativeError > coefficientError)
            coefficientError = enclosure->relativeError;
    }
    if (n == 0 || lines.size() != n)
        return std::nullopt;
    for (const LineValue& line : lines)
        if (line.dividedOut != 1)
            return std::nullopt;
    const auto degree = static_cast<Extended>(n);

    // Lower bounds of |z_k - z_j|.
    std::array<std::array<Extended, MaxDegree>, MaxDegree> apart{};
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = k + 1; j < n; ++j) {
            const Extended dx = static_cast<Extended>(lines[k].x) - lines[j].x;
            const Extended dy = static_cast<Extended>(lines[k].y) - lines[j].y;
            const Extended d = std::sqrt(dx * dx + dy * dy) * Narrow;
            if (!(d > 0.0L))
                return std::nullopt;
            apart[k][j] = apart[j][k] = d;
        }
    }

    std::array<Extended, MaxDegree> radius{};
    std::array<Extended, MaxDegree> modulusBelow{};
    const Extended leadBelow = std::fabs(a[n]) * (1.0L - coefficientError) * Narrow;
    for (std::size_t k = 0; k < n; ++k) {
        const Extended x = lines[k].x;
        const Extended y = lines[k].y;
        const Extended r = std::sqrt(x * x + y * y);
        const Extended rUp = r * Widen;
        modulusBelow[k] = r * Narrow;

        Extended re = a[n], im = 0.0L, sum = std::fabs(a[n]);
        for (std::size_t i = n; i-- > 0;) {
            const Extended s = re;
            re = (s * x - im * y) + a[i];
            im = s * y + im * x;
            sum = sum * rUp + std::fabs(a[i]);
        }
        if (!std::isfinite(re) || !std::isfinite(im) || !std::isfinite(sum))
            return std::nullopt;

        Extended scale = 1.0L;
        for (std::size_t i = 0; i < n; ++i)
            scale *= (rUp > 1.0L ? rUp : 1.0L);
        const Extended error = ((4.0L * degree + 1.0L) * Unit + coefficientError) * sum * Widen +
                               8.0L * degree * degree * UnderflowError * scale * Widen;
        const Extended valueAbove = (modulus(re, im) * Widen + error) * Widen;

        Extended product = leadBelow;
        for (std::size_t j = 0; j < n; ++j)
            if (j != k)
                product *= apart[k][j];
        product *= Narrow;
        if (!(product > 0.0L))
            return std::nullopt;
        radius[k] = degree * (valueAbove / product) * Widen * Widen;
        if (!(radius[k] <= static_cast<Extended>(std::numeric_limits<double>::max())))
            return std::nullopt;
    }

    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = k + 1; j < n; ++j)
            if (!(apart[k][j] > (radius[k] + radius[j]) * Widen))
                return std::nullopt;

    Inclusion inclusion{{}, true};
    inclusion.certificates.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        inclusion.certificates.push_back({roundedUp(radius[k]), 1});
        // |root| >= |z_k| - R_k
        const Extended rootBelow = (modulusBelow[k] - radius[k]) * Narrow;
        const double modulus = rootBelow > 0.0L ? static_cast<double>(rootBelow) : 0.0;
        if (!(radius[k] <= static_cast<Extended>(soundDistance(modulus))))
            inclusion.sound = false;
    }
    return inclusion;
}

} // namespace korventa::verify
