#include "verify/newtonroots.h"

#include "verify/scopedvalue.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace korventa::verify {

namespace {

// The precision of the first step from a line's doubles, and of the
// derivative where only its size matters.
constexpr slong FirstPrecision = 64;
// The precision up to which the first step from a line is taken in pairs
// of doubles, whose f is good to about 104 bits.
constexpr slong PairBits = 96;
// Steps at one precision before the root is given up: from a line, one is
// the rule.
constexpr int StepsPerPrecision = 4;
// Outward and inward factors that cover the roundings of the comparisons in
// doubles below, with room to spare.
constexpr double Wide = 1.0 + 0x1p-40;
constexpr double Narrow = 1.0 - 0x1p-40;

using MagValue = ScopedValue<mag_struct, mag_init, mag_clear>;

// A bound 2^e on the larger part of z's midpoint.
slong magnitude(const acb_struct* z)
{
    return std::max(arf_abs_bound_lt_2exp_si(arb_midref(acb_realref(z))),
                    arf_abs_bound_lt_2exp_si(arb_midref(acb_imagref(z))));
}

// A polynomial's coefficients as exact Arb numbers, and bounds on their
// absolute values, made once for all the roots.
class Coefficients {
public:
    explicit Coefficients(const fmpz_poly_struct* f)
        : m_length(f->length), m_values(_arb_vec_init(m_length)), m_sizes(_mag_vec_init(m_length)),
          m_upper(static_cast<std::size_t>(m_length))
    {
        for (slong k = 0; k < m_length; ++k) {
            arb_set_fmpz(m_values + k, f->coeffs + k);
            mag_set_fmpz(m_sizes + k, f->coeffs + k);
            const double upper = mag_get_d(m_sizes + k);
            m_inDoubles = m_inDoubles && upper <= 0x1p500;
            m_upper[static_cast<std::size_t>(k)] = upper;
        }
    }
    ~Coefficients()
    {
        _arb_vec_clear(m_values, m_length);
        _mag_vec_clear(m_sizes, m_length);
    }
    Coefficients(const Coefficients&) = delete;
    Coefficients& operator=(const Coefficients&) = delete;

    slong degree() const { return m_length - 1; }
    const arf_struct* at(slong k) const { return arb_midref(m_values + k); }
    // An upper bound on the sum of |c_k| r^k.
    void sizeAt(mag_struct* out, const mag_struct* r) const
    {
        // In doubles where nothing can overflow or fall below the normal
        // range (integer coefficients, 1 or 0 up to 2^500, and r^k from
        // 2^-400 to 2^400): the terms are all positive, so the 2n roundings
        // to nearest change the sum by a factor within 1 +- 2^-47, which the
        // last factor covers. mag_get_d and mag_set_d bound from above.
        if (m_inDoubles) {
            const double radius = mag_get_d(r);
            if (radius <= 0x1p40 && radius >= 0x1p-40) {
                double sum = 0.0;
                for (slong k = m_length - 1; k >= 0; --k)
                    sum = sum * radius + m_upper[static_cast<std::size_t>(k)];
                mag_set_d(out, sum * (1.0 + 0x1p-40));
                return;
            }
        }
        mag_zero(out);
        for (slong k = m_length - 1; k >= 0; --k) {
            mag_mul(out, out, r);
            mag_add(out, out, m_sizes + k);
        }
    }

private:
    slong m_length;
    arb_ptr m_values;
    mag_ptr m_sizes;
    std::vector<double> m_upper; // the sizes as doubles, each at least its size
    bool m_inDoubles = true;
};

// Numbers as unevaluated sums hi + lo of two doubles, about 106 bits: the
// first step from a line's doubles needs f there to about twice a double's
// bits, which these give at a fraction of the cost of Arb's numbers. Error
// free transformations (Knuth's sum, Dekker's product with the split by
// 2^27 + 1), no fused multiply-add.
struct Pair {
    double hi;
    double lo;
};

Pair exactSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

Pair exactProduct(double a, double b)
{
    const double p = a * b;
    constexpr double Split = 134217729.0; // 2^27 + 1
    const double ca = Split * a, cb = Split * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Pair normalised(double hi, double lo)
{
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}

Pair operator+(Pair a, Pair b)
{
    const Pair s = exactSum(a.hi, b.hi);
    return normalised(s.hi, s.lo + a.lo + b.lo);
}

Pair operator*(Pair a, double d)
{
    const Pair p = exactProduct(a.hi, d);
    return normalised(p.hi, p.lo + a.lo * d);
}

Pair negated(Pair a)
{
    return {-a.hi, -a.lo};
}

// A polynomial's coefficients as pairs, and its derivative's as doubles,
// where their sizes and the points' keep every product far inside the
// double range (coefficients below 2^500, points from 2^-40 to 2^40).
class PairCoefficients {
public:
    PairCoefficients(const fmpz_poly_struct* f, const fmpz_poly_struct* slope)
    {
        FmpzValue rest;
        for (slong k = 0; k < f->length; ++k) {
            if (fmpz_bits(f->coeffs + k) > 500)
                return;
            const double hi = fmpz_get_d(f->coeffs + k);
            fmpz_set_d(rest.get(), hi);
            fmpz_sub(rest.get(), f->coeffs + k, rest.get());
            m_values.push_back({hi, fmpz_get_d(rest.get())});
        }
        for (slong k = 0; k < slope->length; ++k)
            m_slope.push_back(fmpz_get_d(slope->coeffs + k));
        m_usable = f->length >= 2;
    }

    // The step f(z) / f'(z) at z = (x, y), or false where the point is out
    // of reach or f'(z) is 0.
    bool step(double x, double y, bool real, double& sx, double& sy) const
    {
        const double size = std::fabs(x) + std::fabs(y);
        if (!m_usable || !(size >= 0x1p-40 && size <= 0x1p40))
            return false;
        const std::size_t n = m_values.size() - 1;
        Pair vx = m_values[n], vy{0.0, 0.0};
        double dx = m_slope[n - 1], dy = 0.0;
        for (std::size_t k = n; k-- > 0;) {
            if (real) {
                vx = vx * x + m_values[k];
            } else {
                const Pair re = vx * x + negated(vy * y);
                vy = vx * y + vy * x;
                vx = re + m_values[k];
            }
            if (k > 0) {
                const double re = dx * x - dy * y;
                dy = dx * y + dy * x;
                dx = re + m_slope[k - 1];
            }
        }
        const double fx = vx.hi + vx.lo, fy = vy.hi + vy.lo;
        if (real) {
            if (dx == 0.0)
                return false;
            sx = fx / dx;
            sy = 0.0;
        } else {
            // f / f' = f conj(f') / |f'|^2.
            const double t = dx * dx + dy * dy;
            if (t == 0.0)
                return false;
            sx = (fx * dx + fy * dy) / t;
            sy = (fy * dx - fx * dy) / t;
        }
        return std::isfinite(sx) && std::isfinite(sy);
    }

    // f'(x + iy) in doubles, Horner's scheme; false where the point is out
    // of reach.
    bool slopeAt(double x, double y, double& dx, double& dy) const
    {
        const double size = std::fabs(x) + std::fabs(y);
        if (!m_usable || !(size >= 0x1p-40 && size <= 0x1p40))
            return false;
        const std::size_t n = m_slope.size() - 1;
        dx = m_slope[n];
        dy = 0.0;
        for (std::size_t k = n; k-- > 0;) {
            const double re = dx * x - dy * y;
            dy = dx * y + dy * x;
            dx = re + m_slope[k];
        }
        return std::isfinite(dx) && std::isfinite(dy);
    }
    std::size_t degree() const { return m_values.size() - 1; }

private:
    std::vector<Pair> m_values;
    std::vector<double> m_slope;
    bool m_usable = false;
};

// f at the point (x, y) and its derivative `slope` at a lower precision,
// midpoints only: a step needs no bound, the proof after the last one
// evaluates again with bounds.
class MidpointStep {
public:
    // (x, y) minus f / f' at (x, y), rounded to `precision` bits.
    void take(arf_struct* x, arf_struct* y, bool real, const Coefficients& f,
              const Coefficients& slope, slong precision, slong slopePrecision)
    {
        if (real) {
            evaluate(m_vx.get(), m_vy.get(), f, x, y, real, precision);
            evaluate(m_dx.get(), m_dy.get(), slope, x, y, real, slopePrecision);
        } else {
            evaluateOffAxis(m_vx.get(), m_vy.get(), f, x, y, precision);
            evaluateOffAxis(m_dx.get(), m_dy.get(), slope, x, y, slopePrecision);
        }
        // v / d = v conj(d) / |d|^2.
        arf_mul(m_t.get(), m_dx.get(), m_dx.get(), slopePrecision, ARF_RND_NEAR);
        arf_addmul(m_t.get(), m_dy.get(), m_dy.get(), slopePrecision, ARF_RND_NEAR);
        if (arf_is_zero(m_t.get())) {
            m_failed = true;
            return;
        }
        arf_neg(m_dy.get(), m_dy.get());
        arf_complex_mul(m_sx.get(), m_sy.get(), m_vx.get(), m_vy.get(), m_dx.get(), m_dy.get(),
                        slopePrecision, ARF_RND_NEAR);
        arf_div(m_sx.get(), m_sx.get(), m_t.get(), slopePrecision, ARF_RND_NEAR);
        arf_div(m_sy.get(), m_sy.get(), m_t.get(), slopePrecision, ARF_RND_NEAR);
        arf_sub(x, x, m_sx.get(), precision, ARF_RND_NEAR);
        if (!real)
            arf_sub(y, y, m_sy.get(), precision, ARF_RND_NEAR);
    }
    // The first step from a line's doubles (x, y), in pairs of doubles
    // where they reach; false where they do not, and then take() serves.
    bool takeFromLine(arf_struct* x, arf_struct* y, bool real, const PairCoefficients& pairs,
                      slong precision)
    {
        const double lx = arf_get_d(x, ARF_RND_NEAR), ly = arf_get_d(y, ARF_RND_NEAR);
        double sx = 0.0, sy = 0.0;
        if (!pairs.step(lx, ly, real, sx, sy))
            return false;
        arf_set_d(m_sx.get(), sx);
        arf_set_d(m_sy.get(), sy);
        arf_sub(x, x, m_sx.get(), precision, ARF_RND_NEAR);
        if (!real)
            arf_sub(y, y, m_sy.get(), precision, ARF_RND_NEAR);
        return true;
    }
    // f at (x, y) as a ball: Horner's scheme on midpoints, each product's
    // parts and each sum rounded to nearest, errs by at most 2n u (1 + 4nu)
    // times the sum of |f_k| |z|^k (u = 2^-precision); the bound here is
    // 16 (n + 1) u times that sum, which also covers a product's part
    // rounded twice.
    void bounded(acb_ptr out, const Coefficients& f, const acb_struct* z, bool real,
                 slong precision)
    {
        evaluate(arb_midref(acb_realref(out)), arb_midref(acb_imagref(out)), f,
                 arb_midref(acb_realref(z)), arb_midref(acb_imagref(z)), real, precision);
        mag_zero(arb_radref(acb_realref(out)));
        mag_zero(arb_radref(acb_imagref(out)));
        MagValue modulus, error;
        acb_get_mag(modulus.get(), z);
        f.sizeAt(error.get(), modulus.get());
        mag_mul_ui(error.get(), error.get(), static_cast<ulong>(16 * (f.degree() + 1)));
        mag_mul_2exp_si(error.get(), error.get(), -precision);
        arb_add_error_mag(acb_realref(out), error.get());
        if (real)
            arb_zero(acb_imagref(out));
        else
            arb_add_error_mag(acb_imagref(out), error.get());
    }
    bool failed() const { return m_failed; }
    // A bound 2^e on the last step's larger part.
    slong stepExponent() const
    {
        return std::max(arf_abs_bound_lt_2exp_si(m_sx.get()), arf_abs_bound_lt_2exp_si(m_sy.get()));
    }
    bool stepIsZero() const { return arf_is_zero(m_sx.get()) && arf_is_zero(m_sy.get()); }

private:
    void evaluate(arf_struct* vx, arf_struct* vy, const Coefficients& f, const arf_struct* x,
                  const arf_struct* y, bool real, slong precision)
    {
        const slong n = f.degree();
        arf_set(vx, f.at(n));
        arf_zero(vy);
        for (slong k = n - 1; k >= 0; --k) {
            if (real) {
                arf_mul(vx, vx, x, precision, ARF_RND_NEAR);
            } else {
                arf_complex_mul(m_ax.get(), m_ay.get(), vx, vy, x, y, precision, ARF_RND_NEAR);
                arf_swap(vx, m_ax.get());
                arf_swap(vy, m_ay.get());
            }
            arf_add(vx, vx, f.at(k), precision, ARF_RND_NEAR);
        }
    }

    // f at z = x + iy off the real axis in real arithmetic, from the
    // remainder A t + B of f divided by (t - z)(t - conj z) = t^2 - r t - s,
    // r = 2x, s = -|z|^2: f(z) = A z + B. Two real products per coefficient
    // where Horner's scheme in complex numbers takes four; for the steps,
    // whose values need no bounds.
    void evaluateOffAxis(arf_struct* vx, arf_struct* vy, const Coefficients& f, const arf_struct* x,
                         const arf_struct* y, slong precision)
    {
        const slong n = f.degree();
        if (n < 2) {
            evaluate(vx, vy, f, x, y, false, precision);
            return;
        }
        arf_struct* r = m_r.get();
        arf_struct* s = m_s.get();
        arf_mul_2exp_si(r, x, 1);
        arf_mul(s, x, x, precision, ARF_RND_NEAR);
        arf_addmul(s, y, y, precision, ARF_RND_NEAR);
        arf_neg(s, s);
        // b_k = f_k + r b_(k+1) + s b_(k+2), from b_n = f_n down to b_1 = A;
        // B = f_0 + s b_2.
        arf_struct* upper = m_ax.get(); // b_(k+2)
        arf_struct* lower = m_ay.get(); // b_(k+1)
        arf_set(upper, f.at(n));
        arf_mul(lower, r, upper, precision, ARF_RND_NEAR);
        arf_add(lower, lower, f.at(n - 1), precision, ARF_RND_NEAR);
        for (slong k = n - 2; k >= 1; --k) {
            arf_mul(m_t2.get(), r, lower, precision, ARF_RND_NEAR);
            arf_addmul(m_t2.get(), s, upper, precision, ARF_RND_NEAR);
            arf_add(m_t2.get(), m_t2.get(), f.at(k), precision, ARF_RND_NEAR);
            arf_swap(upper, lower);
            arf_swap(lower, m_t2.get());
        }
        // lower = b_1 = A, upper = b_2.
        arf_mul(vx, s, upper, precision, ARF_RND_NEAR);
        arf_add(vx, vx, f.at(0), precision, ARF_RND_NEAR);
        arf_addmul(vx, lower, x, precision, ARF_RND_NEAR);
        arf_mul(vy, lower, y, precision, ARF_RND_NEAR);
    }

    ArfValue m_vx, m_vy, m_dx, m_dy, m_t, m_sx, m_sy, m_ax, m_ay, m_r, m_s, m_t2;
    bool m_failed = false;
};

// The precisions of the steps, doubling up to `precision`: each step about
// doubles the correct bits, so each needs the root to about half its own
// precision; the first, from a line's 53 bits, is taken at up to twice that.
std::vector<slong> stepPrecisions(slong precision)
{
    constexpr slong FromLine = 96;
    std::vector<slong> steps;
    slong p = std::max(precision, FirstPrecision);
    for (; p > FromLine; p = (p + 16) / 2)
        steps.push_back(p);
    steps.push_back(std::max(p, FirstPrecision));
    std::reverse(steps.begin(), steps.end());
    return steps;
}

// The polynomial and what the proof needs of it.
struct Derivatives {
    explicit Derivatives(const fmpz_poly_struct* f)
    {
        fmpz_poly_derivative(first.get(), f);
        fmpz_poly_derivative(second.get(), first.get());
    }
    FmpzPolyValue first, second;
};

struct Polynomial {
    Polynomial(const fmpz_poly_struct* poly, const Derivatives& d)
        : f(poly), slope(d.first.get()), curvature(d.second.get()), pairs(poly, d.first.get())
    {}
    Coefficients f;
    Coefficients slope;     // f'
    Coefficients curvature; // f''
    PairCoefficients pairs;
};

// f'(z) as a ball from Horner's scheme in doubles at w, z rounded to
// doubles, where the pairs reach. The ball's radius covers the coefficients
// of f' rounded to doubles (2^-52 of each at most), the scheme's roundings (at most
// 2n u (1 + 4nu) times the sum of |f'_k| |w|^k with u = 2^-53, taken as
// 32 (n + 1) u, room for each part of a product rounded three times), the
// step from z to w (|z - w| max |f''| over the segment, |z - w| at most
// 2^-52 |z|), and results below the normal range (2^-1000).
bool slopeInDoubles(acb_ptr out, const Polynomial& poly, const acb_struct* z, bool real)
{
    const double wx = arf_get_d(arb_midref(acb_realref(z)), ARF_RND_NEAR);
    const double wy = real ? 0.0 : arf_get_d(arb_midref(acb_imagref(z)), ARF_RND_NEAR);
    double dx = 0.0, dy = 0.0;
    if (!poly.pairs.slopeAt(wx, wy, dx, dy))
        return false;
    MagValue reach, sizes, curvature, shift, error;
    acb_get_mag(reach.get(), z);
    // |z| (1 + 2^-49) bounds |w| and every point between z and w.
    mag_mul_2exp_si(shift.get(), reach.get(), -49);
    mag_add(reach.get(), reach.get(), shift.get());
    poly.slope.sizeAt(sizes.get(), reach.get());
    poly.curvature.sizeAt(curvature.get(), reach.get());
    mag_mul_ui(error.get(), sizes.get(), static_cast<ulong>(32 * (poly.pairs.degree() + 1) + 2));
    mag_mul_2exp_si(error.get(), error.get(), -53);
    mag_mul_2exp_si(shift.get(), reach.get(), -52);
    mag_mul(curvature.get(), curvature.get(), shift.get());
    mag_add(error.get(), error.get(), curvature.get());
    mag_set_ui_2exp_si(shift.get(), 1, -1000);
    mag_add(error.get(), error.get(), shift.get());
    arb_set_d(acb_realref(out), dx);
    arb_add_error_mag(acb_realref(out), error.get());
    if (real) {
        arb_zero(acb_imagref(out));
    } else {
        arb_set_d(acb_imagref(out), dy);
        arb_add_error_mag(acb_imagref(out), error.get());
    }
    return true;
}

// A root refined from `line`: Newton's method to about half the bits asked
// for, from z0 to z1; then one more step, with bounds, that both proves and
// refines. The disc of radius n |f(z1) / f'(z1)| about z1 holds a root
// (since f'/f is the sum of 1/(z - r) over the roots r), `centre` and
// `radius`; and for the root r in it, r = z1 - f(z1)/f'(z1) - R/f'(z1)
// with |R| at most max |f''| |r - z1|^2 / 2 over the disc (Taylor), so
// `ball` holds r at about the full precision.
bool refine(acb_ptr ball, acb_ptr centre, mag_struct* radius, const Polynomial& poly,
            LineValue line, slong precision)
{
    const bool real = line.y == 0.0;
    acb_set_d_d(centre, line.x, line.y);
    arf_struct* x = arb_midref(acb_realref(centre));
    arf_struct* y = arb_midref(acb_imagref(centre));
    const slong half = precision / 2 + 32;
    MidpointStep step;
    bool fromLine = true;
    for (const slong p : stepPrecisions(half)) {
        // The step is needed to about half the bits of z, the derivative
        // likewise.
        const slong stepHalf = std::max(FirstPrecision, p / 2 + 16);
        bool settled = false;
        for (int k = 0; k < StepsPerPrecision && !settled; ++k) {
            // From the line, f to some 100 bits in pairs of doubles.
            if (!(fromLine && p <= PairBits && step.takeFromLine(x, y, real, poly.pairs, p)))
                step.take(x, y, real, poly.f, poly.slope, p, stepHalf);
            fromLine = false;
            // A step to 0 went astray: 0 is no root of f here (f(0) != 0),
            // and 0 has no size to judge the step by.
            if (step.failed() || (arf_is_zero(x) && arf_is_zero(y)))
                return false;
            // The error left is about the step's square.
            settled = step.stepIsZero() || step.stepExponent() < magnitude(centre) - (p / 2 - 4);
        }
        if (!settled)
            return false;
    }
    AcbValue value, derivative;
    step.bounded(value.get(), poly.f, centre, real, precision);
    // f'(z1) is needed to the bits that the step f(z1)/f'(z1), some `half`
    // bits below z1, lacks of the full precision: up to 128 bits, a
    // double's.
    if (precision > 2 * FirstPrecision || !slopeInDoubles(derivative.get(), poly, centre, real))
        step.bounded(derivative.get(), poly.slope, centre, real, half);
    if (acb_contains_zero(derivative.get()))
        return false;
    // The step, f(z1) / f'(z1), and the disc.
    acb_div(value.get(), value.get(), derivative.get(), precision);
    MagValue below, reach, taylor;
    acb_get_mag(radius, value.get());
    mag_mul_ui(radius, radius, static_cast<ulong>(poly.f.degree()));
    // max |f''| over the disc, at most the sum of |f''_k| (|z1| + radius)^k.
    acb_get_mag(reach.get(), centre);
    mag_add(reach.get(), reach.get(), radius);
    poly.curvature.sizeAt(taylor.get(), reach.get());
    mag_mul(taylor.get(), taylor.get(), radius);
    mag_mul(taylor.get(), taylor.get(), radius);
    acb_get_mag_lower(below.get(), derivative.get());
    mag_div(taylor.get(), taylor.get(), below.get());
    mag_mul_2exp_si(taylor.get(), taylor.get(), -1);
    acb_sub(ball, centre, value.get(), precision);
    arb_add_error_mag(acb_realref(ball), taylor.get());
    if (real)
        arb_zero(acb_imagref(ball));
    else
        arb_add_error_mag(acb_imagref(ball), taylor.get());
    return true;
}

// A square about a disc, in doubles: the disc's centre rounded and a reach
// that covers its radius and that rounding.
struct Square {
    double x;
    double y;
    double reach;
};

bool squareOf(const acb_struct* z, const mag_struct* radius, Square& square)
{
    const double x = arf_get_d(arb_midref(acb_realref(z)), ARF_RND_NEAR);
    const double y = arf_get_d(arb_midref(acb_imagref(z)), ARF_RND_NEAR);
    // Far from the ends of the double range, where the roundings below
    // would not be relative.
    const auto ordinary = [](double v) {
        return v == 0.0 || (std::fabs(v) >= 0x1p-900 && std::fabs(v) <= 0x1p900);
    };
    if (!ordinary(x) || !ordinary(y) || (x == 0.0 && y == 0.0))
        return false;
    square = {x, y, (mag_get_d(radius) + (std::fabs(x) + std::fabs(y)) * 0x1p-52) * Wide};
    return std::isfinite(square.reach);
}

bool apart(const Square& a, const Square& b)
{
    const double gap = (a.reach + b.reach) * Wide;
    return std::fabs(a.x - b.x) * Narrow > gap || std::fabs(a.y - b.y) * Narrow > gap;
}

// Whether `line` is sound for the root in `square`'s disc (true), is not
// (false), or neither is shown (nullopt).
std::optional<bool> soundFor(LineValue line, const Square& square)
{
    // Most lines are far from most roots: the larger of the two distances
    // along the axes is below the distance, the sum of the parts above the
    // modulus, and where they show the line too far, so would the exact
    // test below (each side is monotonic), at a fraction of its cost.
    const double dx = std::fabs(line.x - square.x);
    const double dy = std::fabs(line.y - square.y);
    const double modulusAbove = (std::fabs(square.x) + std::fabs(square.y)) * Wide;
    if ((std::max(dx, dy) * Narrow - square.reach * Wide) * Narrow >
        soundDistance((modulusAbove * Wide + square.reach) * Wide))
        return false;
    const double d = std::hypot(line.x - square.x, line.y - square.y);
    const double modulus = std::hypot(square.x, square.y);
    const double farthest = (d * Wide + square.reach) * Wide;
    const double nearest = (d * Narrow - square.reach * Wide) * Narrow;
    if (farthest <= soundDistance(std::max(0.0, modulus * Narrow - square.reach * Wide)))
        return true;
    if (nearest > soundDistance((modulus * Wide + square.reach) * Wide))
        return false;
    return std::nullopt;
}

} // namespace

bool refineSimpleRoots(const fmpz_poly_struct* f, std::span<const LineValue> lines, slong precision,
                       acb_ptr roots)
{
    const std::size_t n = lines.size();
    if (n == 0 || fmpz_poly_degree(f) != static_cast<slong>(n))
        return false;
    // A pair's second line, the conjugate of the first, gets the first's
    // conjugate ball.
    std::vector<std::size_t> conjugateOf(n, n);
    for (std::size_t j = 0; j < n; ++j) {
        if (lines[j].y >= 0.0)
            continue;
        for (std::size_t k = 0; k < n; ++k)
            if (lines[k].x == lines[j].x && lines[k].y == -lines[j].y) {
                conjugateOf[j] = k;
                break;
            }
    }

    const Derivatives derivatives(f);
    const Polynomial poly(f, derivatives);
    std::vector<Square> squares(n);
    AcbValue centre;
    MagValue radius;
    for (std::size_t j = 0; j < n; ++j) {
        if (conjugateOf[j] != n)
            continue;
        if (!refine(roots + j, centre.get(), radius.get(), poly, lines[j], precision) ||
            !squareOf(centre.get(), radius.get(), squares[j]))
            return false;
        // A line off the real axis must have a root off it.
        if (lines[j].y != 0.0 && !(std::fabs(squares[j].y) * Narrow > squares[j].reach * Wide))
            return false;
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = conjugateOf[j];
        if (k == n)
            continue;
        acb_conj(roots + j, roots + k);
        squares[j] = {squares[k].x, -squares[k].y, squares[k].reach};
    }
    // n discs apart hold one root each.
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t k = j + 1; k < n; ++k)
            if (!apart(squares[j], squares[k]))
                return false;
    // Each line sound for its own root and for no other, so that any
    // matching of lines to roots the verification makes is this one.
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t k = 0; k < n; ++k)
            if (soundFor(lines[j], squares[k]) != std::optional<bool>(j == k))
                return false;
    return true;
}

} // namespace korventa::verify
