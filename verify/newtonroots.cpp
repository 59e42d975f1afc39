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

// f at z, in real arithmetic where z is real.
void evaluate(acb_ptr value, const fmpz_poly_struct* f, const acb_struct* z, bool real,
              slong precision)
{
    if (real) {
        _arb_fmpz_poly_evaluate_arb_horner(acb_realref(value), f->coeffs, f->length, acb_realref(z),
                                           precision);
        arb_zero(acb_imagref(value));
    } else {
        _arb_fmpz_poly_evaluate_acb_horner(value, f->coeffs, f->length, z, precision);
    }
}

// f at the point (x, y) and its derivative `slope` at a lower precision,
// midpoints only: a step needs no bound, the proof after the last one
// evaluates again with bounds.
class MidpointStep {
public:
    // (x, y) minus f / f' at (x, y), rounded to `precision` bits.
    void take(arf_struct* x, arf_struct* y, bool real, const fmpz_poly_struct* f,
              const fmpz_poly_struct* slope, slong precision, slong slopePrecision)
    {
        evaluate(m_vx.get(), m_vy.get(), f, x, y, real, precision);
        evaluate(m_dx.get(), m_dy.get(), slope, x, y, real, slopePrecision);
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
    bool failed() const { return m_failed; }
    // A bound 2^e on the last step's larger part.
    slong stepExponent() const
    {
        return std::max(arf_abs_bound_lt_2exp_si(m_sx.get()), arf_abs_bound_lt_2exp_si(m_sy.get()));
    }
    bool stepIsZero() const { return arf_is_zero(m_sx.get()) && arf_is_zero(m_sy.get()); }

private:
    void evaluate(arf_struct* vx, arf_struct* vy, const fmpz_poly_struct* f, const arf_struct* x,
                  const arf_struct* y, bool real, slong precision)
    {
        const slong n = fmpz_poly_degree(f);
        arf_set_fmpz(vx, f->coeffs + n);
        arf_zero(vy);
        for (slong k = n - 1; k >= 0; --k) {
            if (real) {
                arf_mul(vx, vx, x, precision, ARF_RND_NEAR);
            } else {
                arf_complex_mul(m_ax.get(), m_ay.get(), vx, vy, x, y, precision, ARF_RND_NEAR);
                arf_swap(vx, m_ax.get());
                arf_swap(vy, m_ay.get());
            }
            arf_add_fmpz(vx, vx, f->coeffs + k, precision, ARF_RND_NEAR);
        }
    }

    ArfValue m_vx, m_vy, m_dx, m_dy, m_t, m_sx, m_sy, m_ax, m_ay;
    bool m_failed = false;
};

// The precisions of the steps, doubling up to `precision`: each step about
// doubles the correct bits, so each needs the root to about half its own
// precision.
std::vector<slong> stepPrecisions(slong precision)
{
    std::vector<slong> steps;
    for (slong p = std::max(precision, FirstPrecision); p > FirstPrecision; p = (p + 16) / 2)
        steps.push_back(p);
    steps.push_back(FirstPrecision);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

// z refined from `line` by Newton's method, and the radius of a disc about
// it that holds a root of f.
bool refine(acb_ptr z, mag_struct* radius, const fmpz_poly_struct* f, const fmpz_poly_struct* slope,
            LineValue line, const std::vector<slong>& precisions)
{
    const bool real = line.y == 0.0;
    acb_set_d_d(z, line.x, line.y);
    arf_struct* x = arb_midref(acb_realref(z));
    arf_struct* y = arb_midref(acb_imagref(z));
    MidpointStep step;
    for (const slong p : precisions) {
        // The step is needed to about half the bits of z, the derivative
        // likewise.
        const slong half = std::max(FirstPrecision, p / 2 + 16);
        bool settled = false;
        for (int k = 0; k < StepsPerPrecision && !settled; ++k) {
            step.take(x, y, real, f, slope, p, half);
            if (step.failed())
                return false;
            // The error left is about the step's square.
            settled = step.stepIsZero() || step.stepExponent() < magnitude(z) - (p / 2 - 4);
        }
        if (!settled)
            return false;
    }
    AcbValue value, derivative;
    // Since f'/f is the sum of 1/(z - r) over the roots r, some root lies
    // within n |f(z) / f'(z)| of z.
    evaluate(value.get(), f, z, real, precisions.back());
    evaluate(derivative.get(), slope, z, real, FirstPrecision);
    if (acb_contains_zero(derivative.get()))
        return false;
    MagValue below;
    acb_get_mag(radius, value.get());
    acb_get_mag_lower(below.get(), derivative.get());
    mag_div(radius, radius, below.get());
    mag_mul_ui(radius, radius, static_cast<ulong>(fmpz_poly_degree(f)));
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

    FmpzPolyValue slope;
    fmpz_poly_derivative(slope.get(), f);
    const std::vector<slong> precisions = stepPrecisions(precision);
    std::vector<MagValue> radius(n);
    std::vector<Square> squares(n);
    for (std::size_t j = 0; j < n; ++j) {
        if (conjugateOf[j] != n)
            continue;
        if (!refine(roots + j, radius[j].get(), f, slope.get(), lines[j], precisions) ||
            !squareOf(roots + j, radius[j].get(), squares[j]))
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
        mag_set(radius[j].get(), radius[k].get());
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
    for (std::size_t j = 0; j < n; ++j) {
        arb_add_error_mag(acb_realref(roots + j), radius[j].get());
        if (lines[j].y != 0.0)
            arb_add_error_mag(acb_imagref(roots + j), radius[j].get());
    }
    return true;
}

} // namespace korventa::verify
