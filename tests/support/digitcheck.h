#pragma once
// An independent check of proven digits, for the certificate checker: the
// equation's integer polynomial is made here from the texts, its roots are
// isolated by Arb's own root finder for integer polynomials, and each digit
// string is compared with them in exact arithmetic: it must lie within half
// a unit of its last digit of a root's part, and have as many significant
// digits as were asked for.

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::testing {

// A decimal text ("-1.25E-3", "12", "0.000120", "3e+20"): its exact value,
// the number of its significant digits (trailing zeros included) and the
// decimal exponent of its first one. nullopt when it is not such a text.
struct DecimalParts {
    bool negative = false;
    std::string digits; // without the point, leading zeros dropped
    long scale = 0;     // the value is digits * 10^scale
    long leading = 0;   // the exponent of the first significant digit
};

inline std::optional<DecimalParts> decimalParts(std::string_view text)
{
    DecimalParts p;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        p.negative = text[i++] == '-';
    std::string all;
    long afterPoint = 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            all += text[i];
            afterPoint += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (all.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < text.size()) {
        try {
            exponent = std::stol(std::string(text.substr(i + 1)));
        } catch (...) {
            return std::nullopt;
        }
    }
    const std::size_t first = all.find_first_not_of('0');
    p.digits = first == std::string::npos ? "" : all.substr(first);
    p.scale = exponent - afterPoint;
    p.leading = p.scale + static_cast<long>(p.digits.size()) - 1;
    return p;
}

// The exact value of a decimal text.
inline void decimalValue(const DecimalParts& p, fmpq_t out)
{
    fmpz_t m, power;
    fmpz_init(m);
    fmpz_init(power);
    if (!p.digits.empty())
        fmpz_set_str(m, p.digits.c_str(), 10);
    if (p.negative)
        fmpz_neg(m, m);
    fmpz_ui_pow_ui(power, 10, static_cast<ulong>(p.scale < 0 ? -p.scale : p.scale));
    if (p.scale >= 0) {
        fmpz_mul(m, m, power);
        fmpz_one(power);
    }
    fmpq_set_fmpz_frac(out, m, power);
    fmpz_clear(m);
    fmpz_clear(power);
}

// The roots of the equation of the texts (highest power first), each
// distinct root once with its multiplicity: the integer polynomial factored
// completely, each factor's roots from Arb's root finder (real roots exactly
// real).
class ReferenceRoots {
public:
    explicit ReferenceRoots(const std::vector<std::string>& highestFirst)
    {
        fmpz_poly_init(m_poly);
        fmpz_poly_factor_init(m_factors);
        fmpz_t common;
        fmpz_init(common);
        fmpz_one(common);
        std::vector<fmpq> coeffs(highestFirst.size());
        for (auto& c : coeffs)
            fmpq_init(&c);
        for (std::size_t k = 0; k < highestFirst.size(); ++k) {
            const auto parts = decimalParts(highestFirst[k]);
            if (!parts) {
                m_valid = false;
                break;
            }
            decimalValue(*parts, &coeffs[k]);
            fmpz_lcm(common, common, fmpq_denref(&coeffs[k]));
        }
        if (m_valid) {
            const std::size_t n = highestFirst.size();
            fmpz_t c;
            fmpz_init(c);
            for (std::size_t k = 0; k < n; ++k) {
                fmpz_divexact(c, common, fmpq_denref(&coeffs[k]));
                fmpz_mul(c, c, fmpq_numref(&coeffs[k]));
                fmpz_poly_set_coeff_fmpz(m_poly, static_cast<slong>(n - 1 - k), c);
            }
            fmpz_clear(c);
            fmpz_poly_factor(m_factors, m_poly);
        }
        for (auto& c : coeffs)
            fmpq_clear(&c);
        fmpz_clear(common);
    }
    ~ReferenceRoots()
    {
        clearRoots();
        fmpz_poly_factor_clear(m_factors);
        fmpz_poly_clear(m_poly);
    }
    ReferenceRoots(const ReferenceRoots&) = delete;
    ReferenceRoots& operator=(const ReferenceRoots&) = delete;

    bool valid() const { return m_valid && fmpz_poly_degree(m_poly) > 0; }

    // Isolates every root to at least `precision` bits relative.
    void isolate(slong precision)
    {
        clearRoots();
        for (slong i = 0; i < m_factors->num; ++i) {
            const slong d = fmpz_poly_degree(m_factors->p + i);
            if (d < 1)
                continue;
            acb_ptr r = _acb_vec_init(d);
            arb_fmpz_poly_complex_roots(r, m_factors->p + i, 0, precision);
            m_roots.push_back({r, d, static_cast<int>(m_factors->exp[i])});
            settleImaginaryRoots(m_factors->p + i, r, d);
        }
    }

    // Calls visit(root, multiplicity) for every distinct root.
    template <typename Visit> void forEachRoot(Visit visit) const
    {
        for (const FactorRoots& f : m_roots)
            for (slong j = 0; j < f.count; ++j)
                visit(f.roots + j, f.multiplicity);
    }

    // The irreducible factor of multiplicity `multiplicity` with a root in
    // the rounding cell of `re` and `im` (each part within half a unit of its
    // last digit; "0" an exact 0, for a real root), shown by Krawczyk's test
    // on a small box about the root inside the cell: the map x - f(x)/f'(c)
    // takes the box into its interior, so it holds a root (Brouwer), and f'
    // has no zero on it, so only one. Needs no isolation of all roots, so it also answers where
    // roots lie hundreds of decades apart. nullopt when no factor is shown so.
    std::optional<slong> factorWithRootInCell(std::string_view re, std::string_view im,
                                              int multiplicity, slong precision) const
    {
        const auto pr = decimalParts(re);
        const auto pi = decimalParts(im);
        if (!pr || !pi || pr->digits.empty())
            return std::nullopt;
        const bool real = pi->digits.empty();
        acb_t box, test, at, value, slope, slopes, k;
        acb_init(box);
        acb_init(test);
        acb_init(at);
        acb_init(value);
        acb_init(slope);
        acb_init(slopes);
        acb_init(k);
        const bool inside = innerBox(*pr, precision, acb_realref(box)) &&
                            (real || innerBox(*pi, precision, acb_imagref(box)));
        std::optional<slong> found;
        fmpz_poly_t derivative;
        fmpz_poly_init(derivative);
        for (slong i = 0; inside && !found && i < m_factors->num; ++i) {
            const fmpz_poly_struct* g = m_factors->p + i;
            if (m_factors->exp[i] != multiplicity || fmpz_poly_degree(g) < 1)
                continue;
            fmpz_poly_derivative(derivative, g);
            const auto evaluate = [&](acb_t out, const fmpz_poly_struct* h, const acb_t x) {
                if (real) {
                    _arb_fmpz_poly_evaluate_arb(acb_realref(out), h->coeffs, h->length,
                                                acb_realref(x), precision);
                    arb_zero(acb_imagref(out));
                } else {
                    _arb_fmpz_poly_evaluate_acb(out, h->coeffs, h->length, x, precision);
                }
            };
            // Near the root first, by Newton's method from the cell's
            // middle, so that the test's box can be small: a box about the
            // root that lies inside the cell puts the root in the cell.
            acb_get_mid(at, box);
            for (int step = 0; step < 100; ++step) {
                evaluate(value, g, at);
                evaluate(slope, derivative, at);
                if (acb_contains_zero(slope))
                    break;
                acb_div(value, value, slope, precision);
                acb_get_mid(value, value);
                acb_sub(at, at, value, precision);
                acb_get_mid(at, at);
                const auto size = [](const acb_t z) {
                    return std::max(arf_abs_bound_lt_2exp_si(arb_midref(acb_realref(z))),
                                    arf_abs_bound_lt_2exp_si(arb_midref(acb_imagref(z))));
                };
                if (acb_is_zero(value) || size(value) < size(at) - (precision - 16))
                    break;
            }
            acb_set(test, at);
            mag_t reach;
            mag_init(reach);
            acb_get_mag(reach, at);
            mag_mul_2exp_si(reach, reach, -(precision - 48));
            arb_add_error_mag(acb_realref(test), reach);
            if (!real)
                arb_add_error_mag(acb_imagref(test), reach);
            mag_clear(reach);
            if (!(real ? arb_contains(acb_realref(box), acb_realref(test))
                       : acb_contains(box, test)))
                continue;
            evaluate(value, g, at);
            evaluate(slope, derivative, at);
            evaluate(slopes, derivative, test);
            if (acb_contains_zero(slope) || acb_contains_zero(slopes))
                continue;
            // K = c - f(c)/f'(c) + (1 - f'(X)/f'(c)) (X - c).
            acb_div(slopes, slopes, slope, precision);
            acb_sub_ui(slopes, slopes, 1, precision);
            acb_neg(slopes, slopes);
            acb_sub(k, test, at, precision);
            acb_mul(k, k, slopes, precision);
            acb_div(value, value, slope, precision);
            acb_sub(k, k, value, precision);
            acb_add(k, k, at, precision);
            const bool into = real ? arb_contains_interior(acb_realref(test), acb_realref(k)) != 0
                                   : acb_contains_interior(test, k) != 0;
            if (into)
                found = i;
        }
        fmpz_poly_clear(derivative);
        acb_clear(box);
        acb_clear(test);
        acb_clear(at);
        acb_clear(value);
        acb_clear(slope);
        acb_clear(slopes);
        acb_clear(k);
        return found;
    }

private:
    // An interval inside the rounding cell of a decimal: its midpoint near
    // the decimal and a radius that falls short of half a unit by more than
    // that midpoint's distance from it.
    static bool innerBox(const DecimalParts& p, slong precision, arb_t out)
    {
        fmpq_t q, half;
        fmpq_init(q);
        fmpq_init(half);
        decimalValue(p, q);
        DecimalParts unit;
        unit.digits = "5";
        unit.scale = p.scale - 1;
        decimalValue(unit, half);
        arb_t a, h;
        arb_init(a);
        arb_init(h);
        arb_set_fmpq(a, q, precision);
        arb_set_fmpq(h, half, precision);
        // From below: half a unit, less the roundings of a and h.
        arf_t reach;
        arf_init(reach);
        mag_t shortfall;
        mag_init(shortfall);
        mag_add(shortfall, arb_radref(a), arb_radref(h));
        arf_set_mag(reach, shortfall);
        arf_sub(reach, arb_midref(h), reach, precision, ARF_RND_DOWN);
        const bool positive = arf_sgn(reach) > 0;
        arb_set_arf(out, arb_midref(a));
        if (positive)
            arf_get_mag_lower(arb_radref(out), reach);
        arf_clear(reach);
        mag_clear(shortfall);
        arb_clear(a);
        arb_clear(h);
        fmpq_clear(q);
        fmpq_clear(half);
        return positive;
    }

    struct FactorRoots {
        acb_ptr roots;
        slong count;
        int multiplicity;
    };
    // An irreducible factor with a purely imaginary root is even (or x):
    // its roots are symmetric about the imaginary axis. A root whose ball
    // meets that axis and whose mirror image meets no other root's ball is
    // its own mirror image, so its real part is exactly 0.
    static void settleImaginaryRoots(const fmpz_poly_struct* g, acb_ptr roots, slong count)
    {
        for (slong k = 1; k < g->length; k += 2)
            if (!fmpz_is_zero(g->coeffs + k))
                return;
        acb_t mirror;
        acb_init(mirror);
        for (slong j = 0; j < count; ++j) {
            if (!arb_contains_zero(acb_realref(roots + j)))
                continue;
            acb_conj(mirror, roots + j);
            acb_neg(mirror, mirror);
            bool alone = true;
            for (slong k = 0; k < count; ++k)
                if (k != j && acb_overlaps(mirror, roots + k))
                    alone = false;
            if (alone)
                arb_zero(acb_realref(roots + j));
        }
        acb_clear(mirror);
    }

    void clearRoots()
    {
        for (const FactorRoots& f : m_roots)
            _acb_vec_clear(f.roots, f.count);
        m_roots.clear();
    }

    fmpz_poly_t m_poly;
    fmpz_poly_factor_t m_factors;
    std::vector<FactorRoots> m_roots;
    bool m_valid = true;
};

enum class PartVerdict { Within, Outside, Undecided };

// Whether `text`, with `count` significant digits, lies within half a unit
// of its last digit of `part`; "0" claims an exact 0.
inline PartVerdict partWithin(std::string_view text, const arb_struct* part, int count,
                              slong precision)
{
    const auto p = decimalParts(text);
    if (!p)
        return PartVerdict::Outside;
    if (p->digits.empty()) {
        if (text != "0" || !arb_contains_zero(part))
            return PartVerdict::Outside;
        return arb_is_zero(part) ? PartVerdict::Within : PartVerdict::Undecided;
    }
    if (static_cast<int>(p->digits.size()) != count)
        return PartVerdict::Outside;
    fmpq_t q, half;
    fmpq_init(q);
    fmpq_init(half);
    decimalValue(*p, q);
    // Half a unit of the last digit: 10^(scale) / 2.
    DecimalParts unit;
    unit.digits = "5";
    unit.scale = p->scale - 1;
    decimalValue(unit, half);
    arb_t d, h;
    arb_init(d);
    arb_init(h);
    arb_set_fmpq(d, q, precision);
    arb_sub(d, d, part, precision);
    arb_abs(d, d);
    arb_set_fmpq(h, half, precision);
    PartVerdict verdict = PartVerdict::Undecided;
    if (arb_le(d, h))
        verdict = PartVerdict::Within;
    else if (arb_gt(d, h))
        verdict = PartVerdict::Outside;
    arb_clear(d);
    arb_clear(h);
    fmpq_clear(q);
    fmpq_clear(half);
    return verdict;
}

} // namespace korventa::testing
