#include "verify/exactroots.h"

#include "verify/decimal.h"
#include "verify/decimaldigits.h"
#include "verify/integerpolynomial.h"
#include "verify/newtonroots.h"
#include "verify/scopedvalue.h"

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>

namespace korventa::verify {

namespace {

// The precision of distance bounds: far beyond a double's, so the bounds
// are tight to the last bit that is shown.
constexpr slong DistancePrecision = 128;
// A working precision under which every sum and product of the exact
// evaluation below is exact for any double point and any polynomial within
// the budget (about 35,000 bits are needed at most); an evaluation that
// still rounds leaves a radius and so is never taken for a zero.
constexpr slong ExactPrecision = slong{1} << 20;
constexpr slong FirstPrecision = 64;

bool vanishesAt(const fmpz_poly_struct* f, const acb_struct* z)
{
    AcbValue v;
    _arb_fmpz_poly_evaluate_acb_horner(v.get(), f->coeffs, f->length, z, ExactPrecision);
    return acb_is_zero(v.get()) != 0;
}

double upperDouble(const arb_struct* a)
{
    ArfValue u;
    arb_get_ubound_arf(u.get(), a, DistancePrecision);
    return arf_get_d(u.get(), ARF_RND_UP);
}

double lowerDouble(const arb_struct* a)
{
    ArfValue l;
    arb_get_lbound_arf(l.get(), a, DistancePrecision);
    return std::max(0.0, arf_get_d(l.get(), ARF_RND_DOWN));
}

enum class Rounding { Settled, Unsettled, OutOfRange };

// The double nearest to every point of `part`, when there is one.
Rounding nearestDouble(const arb_struct* part, double& out)
{
    ArfValue lo, hi;
    arb_get_lbound_arf(lo.get(), part, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi.get(), part, ARF_PREC_EXACT);
    const double dlo = arf_get_d(lo.get(), ARF_RND_NEAR);
    const double dhi = arf_get_d(hi.get(), ARF_RND_NEAR);
    if (dlo == dhi) {
        if (!std::isfinite(dlo))
            return Rounding::OutOfRange;
        // A part too small for any double is 0 with no sign, also where its
        // ball reaches below 0.
        out = dlo == 0.0 ? 0.0 : dlo;
        return Rounding::Settled;
    }
    return Rounding::Unsettled;
}

// A real root halfway between two doubles: such a root is a dyadic rational
// and the polynomial vanishes there exactly. Rounds it to even.
bool roundTie(const fmpz_poly_struct* f, const arb_struct* part, double& out)
{
    ArfValue lo, hi;
    arb_get_lbound_arf(lo.get(), part, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi.get(), part, ARF_PREC_EXACT);
    const double dlo = arf_get_d(lo.get(), ARF_RND_NEAR);
    const double dhi = arf_get_d(hi.get(), ARF_RND_NEAR);
    if (!std::isfinite(dlo) || !std::isfinite(dhi) ||
        std::nextafter(dlo, std::numeric_limits<double>::infinity()) != dhi)
        return false;
    AcbValue tie;
    arf_set_d(arb_midref(acb_realref(tie.get())), dlo);
    ArfValue upper;
    arf_set_d(upper.get(), dhi);
    arf_add(arb_midref(acb_realref(tie.get())), arb_midref(acb_realref(tie.get())), upper.get(),
            ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(arb_midref(acb_realref(tie.get())), arb_midref(acb_realref(tie.get())), -1);
    if (!arb_contains_arf(part, arb_midref(acb_realref(tie.get()))) || !vanishesAt(f, tie.get()))
        return false;
    out = arf_get_d(arb_midref(acb_realref(tie.get())), ARF_RND_NEAR);
    return true;
}

// Whether the non-real root in the isolating ball `root`, whose real part
// holds 0, is purely imaginary, as the roots +-i of x^2 + 1 are: then its
// real part is decided although no ball around it excludes 0. With
// f(x) = E(x^2) + x O(x^2), f(iy) = 0 for real y exactly when -y^2 is a root
// of d = gcd(E, O); a sign change of d over -Y^2, Y the ball's imaginary
// part, puts such an iy into the ball, and the ball holds one root only.
bool purelyImaginary(const fmpz_poly_struct* f, const acb_struct* root)
{
    if (!arb_contains_zero(acb_realref(root)) || arb_contains_zero(acb_imagref(root)))
        return false;
    FmpzPolyValue even, odd, d;
    FmpzValue c;
    for (slong k = 0; k < f->length; ++k) {
        fmpz_poly_get_coeff_fmpz(c.get(), f, k);
        fmpz_poly_set_coeff_fmpz(k % 2 == 0 ? even.get() : odd.get(), k / 2, c.get());
    }
    fmpz_poly_gcd(d.get(), even.get(), odd.get());
    if (fmpz_poly_degree(d.get()) < 1)
        return false;
    ArfValue low, high;
    ArbValue at, lowValue, highValue;
    arb_get_abs_lbound_arf(low.get(), acb_imagref(root), ARF_PREC_EXACT);
    arb_get_abs_ubound_arf(high.get(), acb_imagref(root), ARF_PREC_EXACT);
    arf_mul(low.get(), low.get(), low.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul(high.get(), high.get(), high.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arb_set_arf(at.get(), low.get());
    arb_neg(at.get(), at.get());
    _arb_fmpz_poly_evaluate_arb_horner(lowValue.get(), d.get()->coeffs, d.get()->length, at.get(),
                                       ExactPrecision);
    arb_set_arf(at.get(), high.get());
    arb_neg(at.get(), at.get());
    _arb_fmpz_poly_evaluate_arb_horner(highValue.get(), d.get()->coeffs, d.get()->length, at.get(),
                                       ExactPrecision);
    if (!arb_is_exact(lowValue.get()) || !arb_is_exact(highValue.get()))
        return false;
    return arb_is_zero(lowValue.get()) || arb_is_zero(highValue.get()) ||
           (arb_is_positive(lowValue.get()) != arb_is_positive(highValue.get()));
}

enum class Isolation { Done, Unresolved, OutOfRange };

// A bound 2^e on the magnitude of a ball's midpoint (its larger part).
slong midpointExponent(const acb_struct* z)
{
    return std::max(arf_abs_bound_lt_2exp_si(arb_midref(acb_realref(z))),
                    arf_abs_bound_lt_2exp_si(arb_midref(acb_imagref(z))));
}

// A bound 2^e on a ball's radius (its larger part).
slong radiusExponent(const acb_struct* z)
{
    ArfValue r;
    arf_set_mag(r.get(), arb_radref(acb_realref(z)));
    const slong re = arf_abs_bound_lt_2exp_si(r.get());
    arf_set_mag(r.get(), arb_radref(acb_imagref(z)));
    return std::max(re, arf_abs_bound_lt_2exp_si(r.get()));
}

// The roots of `poly` by the Durand-Kerner iteration from `start`, as
// acb_poly_find_roots finds them, but with each root's correction judged
// against that root's own size: Arb's iteration stops once the corrections
// are small beside the largest root, which leaves roots many decades smaller
// without a correct bit. Returns the number of isolated roots.
slong findRootsEachToItsSize(acb_ptr roots, const acb_poly_struct* poly, acb_srcptr start,
                             slong maxSteps, slong precision)
{
    const slong n = acb_poly_degree(poly);
    if (roots != start)
        _acb_vec_set(roots, start, n);
    std::vector<slong> size(static_cast<std::size_t>(n));
    for (slong step = 0; step < maxSteps; ++step) {
        for (slong j = 0; j < n; ++j)
            size[static_cast<std::size_t>(j)] = midpointExponent(roots + j);
        _acb_poly_refine_roots_durand_kerner(roots, poly->coeffs, poly->length, precision);
        // An exact ball (radius 0) or a root at 0 has the exponent
        // -ARF_PREC_EXACT; bounded, their difference cannot overflow.
        const auto bounded = [](slong e) {
            return std::clamp<slong>(e, -WORD_MAX / 4, WORD_MAX / 4);
        };
        slong worst = -ARF_PREC_EXACT;
        for (slong j = 0; j < n; ++j)
            worst = std::max(worst, bounded(radiusExponent(roots + j)) -
                                        bounded(size[static_cast<std::size_t>(j)]));
        if (worst < -precision / 2)
            maxSteps = std::min(maxSteps, step + 2);
        else if (worst < -precision / 3)
            maxSteps = std::min(maxSteps, step + 3);
        else if (worst < -precision / 4)
            maxSteps = std::min(maxSteps, step + 4);
    }
    return _acb_poly_validate_roots(roots, poly->coeffs, poly->length, precision);
}

// Where the iteration starts: the points given (or Arb's own), or circles
// from the Newton polygon of the polynomial.
enum class Start { Given, NewtonPolygon };

// Starting points for roots spread over many decades: the upper convex hull
// of the points (k, log2 |g_k|) has an edge from i to j for j - i roots of
// modulus near (|g_i| / |g_j|)^(1 / (j - i)); each edge's points go on a
// circle of that radius, turned off the axes so that no point is real or
// a conjugate of another. From Arb's own points, all on one circle, the
// iteration spends its steps bringing them to decades far apart.
void newtonPolygonPoints(const fmpz_poly_struct* g, acb_ptr points)
{
    const slong n = fmpz_poly_degree(g);
    std::vector<double> height(static_cast<std::size_t>(n + 1));
    std::vector<slong> hull;
    for (slong k = 0; k <= n; ++k) {
        if (fmpz_is_zero(g->coeffs + k))
            continue;
        slong exponent = 0;
        const double mantissa = fmpz_get_d_2exp(&exponent, g->coeffs + k);
        height[static_cast<std::size_t>(k)] =
            std::log2(std::fabs(mantissa)) + static_cast<double>(exponent);
        // Keep the hull upper: drop a last point below the line to k.
        while (hull.size() >= 2) {
            const slong a = hull[hull.size() - 2], b = hull.back();
            const double ha = height[static_cast<std::size_t>(a)];
            const double hb = height[static_cast<std::size_t>(b)];
            const double hk = height[static_cast<std::size_t>(k)];
            if ((hb - ha) * static_cast<double>(k - a) > (hk - ha) * static_cast<double>(b - a))
                break;
            hull.pop_back();
        }
        hull.push_back(k);
    }
    slong at = 0;
    for (std::size_t e = 1; e < hull.size(); ++e) {
        const slong i = hull[e - 1], j = hull[e];
        const double log2Radius =
            (height[static_cast<std::size_t>(i)] - height[static_cast<std::size_t>(j)]) /
            static_cast<double>(j - i);
        const double whole = std::floor(log2Radius);
        const double scale = std::exp2(log2Radius - whole);
        for (slong m = 0; m < j - i; ++m) {
            const double angle =
                2.0 * 3.141592653589793 * static_cast<double>(m) / static_cast<double>(j - i) +
                0.4 + 0.1 * static_cast<double>(e);
            acb_set_d_d(points + at, scale * std::cos(angle), scale * std::sin(angle));
            acb_mul_2exp_si(points + at, points + at, static_cast<slong>(whole));
            ++at;
        }
    }
}

// Whether every root ball is isolated, accurate to FirstPrecision bits
// relative, and the balls that meet the real axis are proven real (then made
// exactly real).
bool isolated(acb_ptr roots, const acb_poly_struct* poly, slong degree, slong found,
              slong precision)
{
    if (found != degree)
        return false;
    for (slong j = 0; j < degree; ++j)
        if (acb_rel_accuracy_bits(roots + j) < FirstPrecision)
            return false;
    if (!acb_poly_validate_real_roots(roots, poly, precision))
        return false;
    for (slong j = 0; j < degree; ++j)
        if (arb_contains_zero(acb_imagref(roots + j)))
            arb_zero(acb_imagref(roots + j));
    return true;
}

// The roots of the squarefree integer polynomial f in isolating balls, and
// the doubles nearest to their parts. The precision doubles from
// `firstPrecision`, each step starting from the roots of the last (the first
// from `start`, or from Arb's own points), until the roots are isolated and
// their rounding is certain; roots that are still not isolated, or whose
// rounding is still open, at the cap leave the equation unverified. The cap
// and the bounded iterations per step bound the work: tight clusters and
// very wide spreads of roots are given up, not chased.
Isolation isolateAndRound(acb_ptr roots, const fmpz_poly_struct* f, std::vector<double>& xs,
                          std::vector<double>& ys, slong firstPrecision, slong precisionCap,
                          acb_srcptr start, Start from = Start::Given, slong roundingCap = 0)
{
    // A squarefree f has 0 as a simple root at most: take it out, since a
    // ball around 0 has no relative accuracy.
    const bool zeroRoot = fmpz_is_zero(f->coeffs) != 0;
    fmpz_poly_struct g[1];
    fmpz_poly_init(g);
    struct Guard {
        fmpz_poly_struct* p;
        acb_poly_struct* c;
        ~Guard()
        {
            fmpz_poly_clear(p);
            acb_poly_clear(c);
        }
    };
    acb_poly_struct c[1];
    acb_poly_init(c);
    Guard guard{g, c};
    if (zeroRoot)
        fmpz_poly_shift_right(g, f, 1);
    else
        fmpz_poly_set(g, f);
    const slong n = fmpz_poly_degree(g);
    if (zeroRoot) {
        acb_zero(roots + n);
        xs[static_cast<std::size_t>(n)] = 0.0;
        ys[static_cast<std::size_t>(n)] = 0.0;
    }
    if (n == 0)
        return Isolation::Done;
    struct Points {
        acb_ptr p;
        slong n;
        ~Points()
        {
            if (p)
                _acb_vec_clear(p, n);
        }
    } polygon{from == Start::NewtonPolygon ? _acb_vec_init(n) : nullptr, n};
    if (polygon.p) {
        newtonPolygonPoints(g, polygon.p);
        start = polygon.p;
    }

    bool started = false;
    // Past the cap, only while the roots are isolated and a part's rounding
    // is all that is open.
    bool roundingOpen = false;
    for (slong precision = firstPrecision;
         precision <= precisionCap || (roundingOpen && precision <= roundingCap); precision *= 2) {
        roundingOpen = false;
        acb_poly_set_fmpz_poly(c, g, precision);
        // A cluster of roots 2^-s apart (relative to their size) costs about s
        // linear steps before the iteration converges quadratically, each
        // step n^2 operations: the steps beyond the usual ones shrink with
        // n^2, so that the work at a precision is bounded whatever the
        // degree. The iteration stops by itself once its corrections are
        // negligible.
        const slong steps = 4 * n + 64 + 4 * precision / (n * n);
        const slong found =
            polygon.p
                ? findRootsEachToItsSize(roots, c, started ? roots : start, steps, precision)
                : acb_poly_find_roots(roots, c, started ? roots : (zeroRoot ? nullptr : start),
                                      steps, precision);
        started = true;
        if (!isolated(roots, c, n, found, precision))
            continue;
        bool settled = true;
        for (slong j = 0; j < n; ++j) {
            const auto jj = static_cast<std::size_t>(j);
            const acb_struct* root = roots + j;
            Rounding re = nearestDouble(acb_realref(root), xs[jj]);
            if (re == Rounding::Unsettled && arb_is_zero(acb_imagref(root)) &&
                roundTie(g, acb_realref(root), xs[jj]))
                re = Rounding::Settled;
            if (re == Rounding::Unsettled && purelyImaginary(g, root)) {
                xs[jj] = 0.0;
                re = Rounding::Settled;
            }
            const Rounding im = nearestDouble(acb_imagref(root), ys[jj]);
            if (re == Rounding::OutOfRange || im == Rounding::OutOfRange)
                return Isolation::OutOfRange;
            if (re == Rounding::Settled && im == Rounding::Settled)
                continue;
            // A part still open at the cap is not decided: it is not printed.
            settled = false;
            roundingOpen = true;
            break;
        }
        if (settled)
            return Isolation::Done;
    }
    return Isolation::Unresolved;
}

// Where the root isolation of an equation with simple roots only starts:
// the root finder's lines, where they stand for as many roots as there are
// and are distinct (a line for two roots gives two points). The iteration
// starts from fixed points on a circle otherwise, and near a cluster or over
// a wide spread of roots it then spends most of its steps at the first
// precision before it is near the roots at all.
class StartingPoints {
public:
    StartingPoints(std::span<const LineValue> near, slong degree)
    {
        // Each point turned a little off its line: from real points or
        // conjugate pairs the iteration keeps that symmetry and could never
        // reach the roots that break it. A line's second root is turned
        // further.
        std::vector<std::complex<double>> points;
        for (const LineValue& line : near)
            for (int copy = 0; copy < line.dividedOut; ++copy)
                points.push_back(std::complex<double>(line.x, line.y) *
                                 std::complex<double>(1.0 + 0.4 * 0x1p-26, (copy + 1) * 0x1p-26));
        if (points.size() != static_cast<std::size_t>(degree))
            return;
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                if (points[i] == points[j])
                    return;
        m_points = _acb_vec_init(degree);
        m_size = points.size();
        for (std::size_t i = 0; i < points.size(); ++i)
            acb_set_d_d(m_points + i, points[i].real(), points[i].imag());
    }
    ~StartingPoints()
    {
        if (m_points)
            _acb_vec_clear(m_points, static_cast<slong>(m_size));
    }
    StartingPoints(const StartingPoints&) = delete;
    StartingPoints& operator=(const StartingPoints&) = delete;

    std::size_t size() const { return m_size; }
    acb_srcptr get() const { return m_points; }

private:
    acb_ptr m_points = nullptr;
    std::size_t m_size = 0;
};

struct FoundRoot {
    acb_struct* ball; // into the factor's vector
    int multiplicity;
    slong factor;
    double x;
    double y;
};

} // namespace

struct ExactRoots::Balls {
    fmpz_poly_factor_t factors;
    acb_ptr balls = nullptr;
    slong count = 0;
    std::vector<slong> factorOf;

    Balls() { fmpz_poly_factor_init(factors); }
    ~Balls()
    {
        if (balls)
            _acb_vec_clear(balls, count);
        fmpz_poly_factor_clear(factors);
    }
    Balls(const Balls&) = delete;
    Balls& operator=(const Balls&) = delete;
};

ExactRoots::ExactRoots(std::unique_ptr<Balls> balls, std::vector<Root> roots, int degree)
    : m_balls(std::move(balls)), m_roots(std::move(roots)), m_degree(degree)
{}

ExactRoots::ExactRoots(ExactRoots&&) noexcept = default;
ExactRoots& ExactRoots::operator=(ExactRoots&&) noexcept = default;
ExactRoots::~ExactRoots() = default;

std::optional<ExactRoots> ExactRoots::find(const ExactEquation& equation, Failure* failure,
                                           long precisionCap, std::span<const LineValue> near)
{
    const auto fail = [failure](Failure why) {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    if (failure)
        *failure = Failure::None;

    const int degree = equation.degree();
    if (degree == 0)
        return fail(Failure::DegreeZero);

    const fmpz_poly_struct* poly = integerPolynomial(equation);
    if (poly == nullptr)
        return fail(Failure::OverBudget);

    auto balls = std::make_unique<Balls>();
    fmpz_poly_factor_squarefree(balls->factors, poly);
    const StartingPoints start(near, degree);

    // Each squarefree factor's roots, refined until each part's nearest
    // double is certain.
    std::vector<acb_ptr> factorRoots(static_cast<std::size_t>(balls->factors->num), nullptr);
    struct RootsGuard {
        std::vector<acb_ptr>& v;
        const fmpz_poly_factor_struct* f;
        ~RootsGuard()
        {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i])
                    _acb_vec_clear(v[i], fmpz_poly_degree(f->p + i));
        }
    } rootsGuard{factorRoots, balls->factors};

    std::vector<FoundRoot> found;
    for (slong i = 0; i < balls->factors->num; ++i) {
        const fmpz_poly_struct* f = balls->factors->p + i;
        const slong d = fmpz_poly_degree(f);
        if (d < 1)
            continue;
        acb_ptr r = _acb_vec_init(d);
        factorRoots[static_cast<std::size_t>(i)] = r;
        std::vector<double> xs(static_cast<std::size_t>(d)), ys(static_cast<std::size_t>(d));
        // From the root finder's lines the first precision is skipped (its
        // balls are never accurate to FirstPrecision bits, it only brings the
        // roots near) and the next three are tried. Where they do not isolate
        // the roots, the isolation runs as from its own points, so the lines
        // cost at most those three steps and never lose an answer.
        Isolation isolation = Isolation::Unresolved;
        if (balls->factors->num == 1 && start.size() == static_cast<std::size_t>(d))
            isolation =
                isolateAndRound(r, f, xs, ys, 2 * FirstPrecision,
                                std::min<slong>(precisionCap, 8 * FirstPrecision), start.get());
        if (isolation == Isolation::Unresolved)
            isolation = isolateAndRound(r, f, xs, ys, FirstPrecision, precisionCap, nullptr);
        // Roots over many decades: again from the Newton polygon's circles,
        // only where the usual starts failed, so that every answer they give
        // stays as it was. Here isolated roots whose rounding is still open
        // at the cap are refined on to RoundingCap: a real part some 10^-300
        // of its root's size needs more than the isolation's bits.
        if (isolation == Isolation::Unresolved)
            isolation =
                isolateAndRound(r, f, xs, ys, FirstPrecision, precisionCap, nullptr,
                                Start::NewtonPolygon, std::max<slong>(precisionCap, RoundingCap));
        if (isolation != Isolation::Done)
            return fail(isolation == Isolation::OutOfRange ? Failure::OutOfRange
                                                           : Failure::Unresolved);
        for (slong j = 0; j < d; ++j) {
            const auto jj = static_cast<std::size_t>(j);
            if (arb_is_positive(acb_imagref(r + j)) || arb_is_zero(acb_imagref(r + j)))
                found.push_back(
                    {r + j, static_cast<int>(balls->factors->exp[i]), i, xs[jj], ys[jj]});
        }
    }

    // The mend order. Distinct roots can share their nearest doubles; the
    // midpoints then keep the order of the exact values.
    const auto before = [](const FoundRoot& a, const FoundRoot& b) {
        if (a.x != b.x)
            return a.x < b.x;
        if (a.y != b.y)
            return a.y < b.y;
        const int re = arf_cmp(arb_midref(acb_realref(a.ball)), arb_midref(acb_realref(b.ball)));
        if (re != 0)
            return re < 0;
        return arf_cmp(arb_midref(acb_imagref(a.ball)), arb_midref(acb_imagref(b.ball))) < 0;
    };
    const auto isReal = [](const FoundRoot& r) { return arb_is_zero(acb_imagref(r.ball)) != 0; };
    std::stable_sort(found.begin(), found.end(), [&](const FoundRoot& a, const FoundRoot& b) {
        if (isReal(a) != isReal(b))
            return isReal(a);
        return before(a, b);
    });

    std::vector<Root> roots;
    slong count = 0;
    for (const FoundRoot& r : found)
        count += isReal(r) ? 1 : 2;
    balls->balls = _acb_vec_init(count);
    balls->count = count;
    slong at = 0;
    for (const FoundRoot& r : found) {
        acb_set(balls->balls + at, r.ball);
        balls->factorOf.push_back(r.factor);
        ++at;
        if (isReal(r)) {
            roots.push_back({r.x, 0.0, r.multiplicity, Kind::Real});
            continue;
        }
        roots.push_back({r.x, r.y, r.multiplicity, Kind::Upper});
        acb_conj(balls->balls + at, r.ball);
        balls->factorOf.push_back(r.factor);
        ++at;
        roots.push_back({r.x, -r.y, r.multiplicity, Kind::Lower});
    }
    return ExactRoots(std::move(balls), std::move(roots), degree);
}

namespace {

struct Bounds {
    double lower;
    double upper;
};

Bounds distanceBounds(const acb_struct* ball, const fmpz_poly_struct* factor, LineValue point)
{
    AcbValue z, diff;
    acb_set_d_d(z.get(), point.x, point.y);
    if (acb_contains(ball, z.get()) && vanishesAt(factor, z.get()))
        return {0.0, 0.0};
    acb_sub(diff.get(), z.get(), ball, DistancePrecision);
    arb_struct abs[1];
    arb_init(abs);
    acb_abs(abs, diff.get(), DistancePrecision);
    const Bounds b{lowerDouble(abs), upperDouble(abs)};
    arb_clear(abs);
    return b;
}

} // namespace

ExactRoots::Distance ExactRoots::between(std::size_t root, LineValue point) const
{
    const auto i = static_cast<slong>(root);
    const Bounds b =
        distanceBounds(m_balls->balls + i, m_balls->factors->p + m_balls->factorOf[root], point);
    return {root, b.lower, b.upper};
}

double ExactRoots::modulusBelow(std::size_t root) const
{
    arb_struct abs[1];
    arb_init(abs);
    acb_abs(abs, m_balls->balls + static_cast<slong>(root), DistancePrecision);
    const double below = lowerDouble(abs);
    arb_clear(abs);
    return below;
}

double ExactRoots::roundingBound(std::size_t root) const
{
    const auto i = static_cast<slong>(root);
    return distanceBounds(m_balls->balls + i, m_balls->factors->p + m_balls->factorOf[root],
                          {m_roots[root].x, m_roots[root].y})
        .upper;
}

} // namespace korventa::verify

namespace korventa::verify {

long ExactRoots::digitsPrecisionCap(int count)
{
    // Four times the bits of the digits, for roots whose digits need a few
    // doublings, and the rounding's cap, for parts far smaller than their
    // root.
    return 4 * (static_cast<long>(std::ceil(count * 3.3219280948873623)) + 32) + RoundingCap;
}

namespace {

// Whether ball `next` meets previous[j] and no other ball of `previous`,
// which isolate one root each: then `next` holds previous[j]'s root.
bool sameRoot(acb_srcptr previous, slong n, slong j, const acb_struct* next)
{
    for (slong k = 0; k < n; ++k)
        if ((acb_overlaps(previous + k, next) != 0) != (k == j))
            return false;
    return true;
}

// The digits of a real root's part that lies exactly halfway between two
// `count`-digit numbers: such a root is a rational number, and g vanishes
// there exactly. Rounded away from zero, as every half.
bool realTie(const fmpz_poly_struct* g, const arb_struct* part, int count, RoundedDecimal& out)
{
    const RoundedDecimal below = roundDecimal(arb_midref(part), count, DecimalRounding::TowardZero);
    if (below.digits.empty())
        return false;
    FmpqValue half, value;
    halfwayAbove(below, fmpq_numref(half.get()), fmpq_denref(half.get()));
    fmpq_canonicalise(half.get());
    if (!arb_contains_fmpq(part, half.get()))
        return false;
    fmpz_poly_evaluate_fmpq(value.get(), g, half.get());
    if (!fmpq_is_zero(value.get()))
        return false;
    out = nextAway(below);
    return true;
}

// The texts of the parts of g's roots in `roots` (isolated, `real` marks
// those proven real), when every part rounds alike at both ends of its
// ball, lies exactly halfway (a real root) or is exactly 0.
bool decideTexts(const fmpz_poly_struct* g, acb_ptr roots, const std::vector<bool>& real, int count,
                 std::vector<ExactRoots::PartTexts>& texts)
{
    for (std::size_t j = 0; j < real.size(); ++j) {
        acb_struct* root = roots + static_cast<slong>(j);
        if (real[j])
            arb_zero(acb_imagref(root));
        RoundedDecimal re, im;
        bool reDecided = decidedDecimal(acb_realref(root), count, re);
        if (!reDecided && real[j])
            reDecided = realTie(g, acb_realref(root), count, re);
        if (!reDecided && !real[j] && purelyImaginary(g, root)) {
            re = RoundedDecimal{};
            reDecided = true;
        }
        if (!reDecided || !decidedDecimal(acb_imagref(root), count, im))
            return false;
        texts[j] = {decimalText(re), decimalText(im)};
    }
    return true;
}

} // namespace

std::optional<std::vector<ExactRoots::PartTexts>>
digitsFromLines(const ExactEquation& equation, std::span<const LineValue> lines, int count)
{
    const int degree = equation.degree();
    if (degree == 0 || lines.size() != static_cast<std::size_t>(degree))
        return std::nullopt;
    for (const LineValue& line : lines)
        if (line.dividedOut != 1 || (line.x == 0.0 && line.y == 0.0))
            return std::nullopt;
    const fmpz_poly_struct* f = integerPolynomial(equation);
    if (!f || fmpz_is_zero(f->coeffs))
        return std::nullopt;
    const auto n = static_cast<slong>(degree);
    struct Vectors {
        slong n;
        acb_ptr start, roots;
        acb_poly_struct poly[1];
        explicit Vectors(slong size)
            : n(size), start(_acb_vec_init(size)), roots(_acb_vec_init(size))
        {
            acb_poly_init(poly);
        }
        ~Vectors()
        {
            _acb_vec_clear(start, n);
            _acb_vec_clear(roots, n);
            acb_poly_clear(poly);
        }
    } v(n);
    std::vector<bool> real(lines.size());
    for (std::size_t j = 0; j < lines.size(); ++j) {
        acb_set_d_d(v.start + static_cast<slong>(j), lines[j].x, lines[j].y);
        real[j] = lines[j].y == 0.0;
    }
    std::vector<ExactRoots::PartTexts> texts(lines.size());
    // Each root from its own line first; the iteration on all roots at once
    // where that does not settle them.
    if (refineSimpleRoots(f, lines, static_cast<slong>(std::ceil(count * 3.3219280948873623)) + 20,
                          v.roots) &&
        decideTexts(f, v.roots, real, count, texts))
        return texts;
    // n isolated balls prove the roots simple; each line is then sound for
    // its own ball's root, one to one, as the verification asks.
    const slong precision = std::max<slong>(128, static_cast<slong>(std::ceil(count * 3.33)) + 64);
    acb_poly_set_fmpz_poly(v.poly, f, precision);
    if (findRootsEachToItsSize(v.roots, v.poly, v.start, 4 * n + 64, precision) != n ||
        !acb_poly_validate_real_roots(v.roots, v.poly, precision))
        return std::nullopt;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        acb_struct* root = v.roots + static_cast<slong>(j);
        if (real[j] != (arb_contains_zero(acb_imagref(root)) != 0))
            return std::nullopt;
        AcbValue point, difference;
        ArbValue distance, modulus;
        acb_set_d_d(point.get(), lines[j].x, lines[j].y);
        acb_sub(difference.get(), point.get(), root, DistancePrecision);
        acb_abs(distance.get(), difference.get(), DistancePrecision);
        acb_abs(modulus.get(), root, DistancePrecision);
        if (!(upperDouble(distance.get()) <= soundDistance(lowerDouble(modulus.get()))))
            return std::nullopt;
    }
    if (!decideTexts(f, v.roots, real, count, texts))
        return std::nullopt;
    return texts;
}

std::optional<std::vector<ExactRoots::PartTexts>> ExactRoots::digits(int count) const
{
    std::vector<PartTexts> texts(m_roots.size());
    const long cap = digitsPrecisionCap(count);
    const slong first =
        std::max<slong>(2 * FirstPrecision, static_cast<slong>(std::ceil(count * 3.33)) + 32);
    for (slong i = 0; i < m_balls->factors->num; ++i) {
        // This factor's roots; 0, a root of its own, is exact already.
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < m_roots.size(); ++k) {
            if (m_balls->factorOf[k] != i)
                continue;
            if (acb_is_zero(m_balls->balls + k))
                texts[k] = {"0", "0"};
            else
                at.push_back(k);
        }
        if (at.empty())
            continue;
        const fmpz_poly_struct* f = m_balls->factors->p + i;
        FmpzPolyValue g;
        if (fmpz_is_zero(f->coeffs))
            fmpz_poly_shift_right(g.get(), f, 1);
        else
            fmpz_poly_set(g.get(), f);
        const auto n = static_cast<slong>(at.size());
        struct Vectors {
            slong n;
            acb_ptr current, start, next;
            acb_poly_struct poly[1];
            explicit Vectors(slong size)
                : n(size), current(_acb_vec_init(size)), start(_acb_vec_init(size)),
                  next(_acb_vec_init(size))
            {
                acb_poly_init(poly);
            }
            ~Vectors()
            {
                _acb_vec_clear(current, n);
                _acb_vec_clear(start, n);
                _acb_vec_clear(next, n);
                acb_poly_clear(poly);
            }
        } v(n);
        for (slong j = 0; j < n; ++j)
            acb_set(v.current + j,
                    m_balls->balls + static_cast<slong>(at[static_cast<std::size_t>(j)]));

        std::vector<bool> real(static_cast<std::size_t>(n));
        for (slong j = 0; j < n; ++j)
            real[static_cast<std::size_t>(j)] =
                m_roots[at[static_cast<std::size_t>(j)]].kind == Kind::Real;
        std::vector<PartTexts> found(static_cast<std::size_t>(n));
        bool decided = false;
        for (slong precision = first; precision <= cap && !decided; precision *= 2) {
            acb_poly_set_fmpz_poly(v.poly, g.get(), precision);
            for (slong j = 0; j < n; ++j)
                acb_get_mid(v.start + j, v.current + j);
            const slong steps = 4 * n + 64;
            if (acb_poly_find_roots(v.next, v.poly, v.start, steps, precision) != n)
                continue;
            bool same = true;
            for (slong j = 0; j < n && same; ++j)
                same = sameRoot(v.current, n, j, v.next + j);
            if (!same || !acb_poly_validate_real_roots(v.next, v.poly, precision))
                continue;
            decided = decideTexts(g.get(), v.next, real, count, found);
            if (decided)
                for (slong j = 0; j < n; ++j)
                    texts[at[static_cast<std::size_t>(j)]] = found[static_cast<std::size_t>(j)];
            std::swap(v.current, v.next);
        }
        if (!decided)
            return std::nullopt;
    }
    return texts;
}

} // namespace korventa::verify
