#include "verify/exactforms.h"

#include "text/notation.h"
#include "verify/exactroots.h"
#include "verify/integerpolynomial.h"
#include "verify/scopedvalue.h"

#include <arb_fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <cstddef>
#include <vector>

namespace korventa::verify {

namespace {

// Far beyond a double's precision, so a root's ball is tiny beside any
// certified radius.
constexpr slong Precision = 192;

constexpr std::string_view Minus = "\u2212";
constexpr std::string_view Root = "\u221a";

// The primes below 1000, whose squares are taken out of a discriminant.
constexpr auto SmallPrimes = [] {
    std::array<int, 168> primes{};
    std::size_t n = 0;
    for (int candidate = 2; candidate < 1000; ++candidate) {
        bool prime = true;
        for (int d = 2; d * d <= candidate; ++d)
            prime = prime && candidate % d != 0;
        if (prime)
            primes[n++] = candidate;
    }
    return primes;
}();

std::string decimal(const fmpz* n)
{
    std::string text(fmpz_sizeinbase(n, 10) + 2, '\0');
    fmpz_get_str(text.data(), 10, n);
    text.resize(text.find('\0'));
    return text;
}

// An integer of a form in both notations. One that ends in ShortFromZeros
// or more zeros is written as the digits before them times a power of ten,
// "10³⁰⁰" and "10^300", "−25·10⁶" and "-25*10^6", so that a root of 10^300
// or 10^-30 is read at a glance and its tooltip stays narrow; every other
// integer in full.
constexpr std::size_t ShortFromZeros = 6;

struct Integer {
    std::string people;
    std::string program;
    bool product = false; // digits times a power: parenthesised as a denominator
    bool unit = false;    // the digits are 1, so only the power is written
};

Integer written(const fmpz* n)
{
    Integer integer;
    std::string digits = decimal(n);
    const std::size_t kept = digits.find_last_not_of('0') + 1;
    const std::size_t zeros = digits.size() - kept;
    if (fmpz_is_zero(n) || zeros < ShortFromZeros) {
        integer.people = digits;
        integer.program = std::move(digits);
        return integer;
    }
    digits.resize(kept);
    const int exponent = static_cast<int>(zeros);
    const std::string power = text::superscriptPowerOfTen(exponent);
    const std::string programPower = "10^" + std::to_string(exponent);
    const bool negative = digits.front() == '-';
    const std::string_view unsignedDigits = std::string_view(digits).substr(negative ? 1 : 0);
    const std::string sign = negative ? "-" : "";
    integer.unit = unsignedDigits == "1";
    integer.product = !integer.unit;
    if (integer.unit) {
        integer.people = sign + power;
        integer.program = sign + programPower;
    } else {
        integer.people = digits + std::string(text::MiddleDot) + power;
        integer.program = digits + "*" + programPower;
    }
    return integer;
}

// a = (p + sign * q * sqrt(d) [* i]) / e in both notations, with e > 0,
// q >= 0 and d >= 1 squarefree as far as known; q == 0 is a rational.
struct Parts {
    const fmpz* p;
    const fmpz* q;
    const fmpz* d;
    const fmpz* e;
    bool negativeRadical;
    bool imaginary;
};

ExactForm written(const Parts& parts)
{
    ExactForm form;
    const bool rationalPart = !fmpz_is_zero(parts.p);
    const bool radicalPart = !fmpz_is_zero(parts.q);
    const Integer p = written(parts.p);
    const auto signedText = [](const std::string& text, bool forPeople) {
        return text.front() == '-' ? std::string(forPeople ? Minus : "-") + text.substr(1) : text;
    };
    std::string people = rationalPart || !radicalPart ? signedText(p.people, true) : std::string();
    std::string program = rationalPart || !radicalPart ? p.program : std::string();
    if (radicalPart) {
        // q·√d·i, leaving out every factor that is 1.
        const bool unitCoefficient = fmpz_is_one(parts.q) != 0;
        const bool unitRoot = fmpz_is_one(parts.d) != 0;
        std::string radicalPeople, radicalProgram;
        bool powerBeforeRoot = false;
        if (!unitCoefficient || (unitRoot && !parts.imaginary)) {
            const Integer q = written(parts.q);
            radicalPeople = q.people;
            radicalProgram = q.program;
            powerBeforeRoot = q.product || q.unit;
        }
        if (!unitRoot) {
            // d has no square factor 10^2, so it is always written in full;
            // after a power of ten a dot keeps "10⁶·√2" apart.
            const std::string d = decimal(parts.d);
            radicalPeople.append(powerBeforeRoot ? text::MiddleDot : "").append(Root).append(d);
            radicalProgram.append(radicalProgram.empty() ? "" : "*")
                .append("sqrt(")
                .append(d)
                .append(")");
        }
        if (parts.imaginary) {
            radicalPeople.append(radicalPeople.empty() ? "" : text::MiddleDot).append("i");
            radicalProgram.append(radicalProgram.empty() ? "" : "*").append("i");
        }
        if (rationalPart) {
            people += ' ';
            people += parts.negativeRadical ? Minus : std::string_view("+");
            people += ' ';
            people += radicalPeople;
            program.append(parts.negativeRadical ? "-" : "+").append(radicalProgram);
        } else {
            people = (parts.negativeRadical ? std::string(Minus) : std::string()) + radicalPeople;
            program = (parts.negativeRadical ? "-" : "") + radicalProgram;
        }
    }
    if (!fmpz_is_one(parts.e)) {
        const Integer e = written(parts.e);
        // A sum takes parentheses before the denominator; a single term not.
        if (rationalPart && radicalPart) {
            people = "(" + people + ")";
            program = "(" + program + ")";
        }
        // A product as the denominator takes them too: 1/(3·10⁶), not 1/3·10⁶.
        people += "/" + (e.product ? "(" + e.people + ")" : e.people);
        program += "/" + (e.product ? "(" + e.program + ")" : e.program);
    }
    form.text = std::move(people);
    form.ascii = std::move(program);
    return form;
}

// One root of a linear or quadratic factor.
struct Candidate {
    ExactForm form;
    int multiplicity = 0;
    std::size_t factor = 0;  // its factor's index in `rest`
    std::size_t sibling = 0; // the other root of a quadratic factor; itself for a linear one
};

// Takes the squares of small primes, and a square cofactor, out of n:
// n = s^2 * d.
void splitSquares(const fmpz* n, fmpz* s, fmpz* d)
{
    FmpzValue rest, prime, power;
    fmpz_abs(rest.get(), n);
    fmpz_one(s);
    fmpz_one(d);
    for (const int p : SmallPrimes) {
        fmpz_set_si(prime.get(), p);
        if (fmpz_is_one(rest.get()))
            break;
        const slong e = fmpz_remove(rest.get(), rest.get(), prime.get());
        fmpz_pow_ui(power.get(), prime.get(), static_cast<ulong>(e / 2));
        fmpz_mul(s, s, power.get());
        if (e % 2 != 0)
            fmpz_mul(d, d, prime.get());
    }
    if (fmpz_is_square(rest.get())) {
        fmpz_sqrt(rest.get(), rest.get());
        fmpz_mul(s, s, rest.get());
    } else {
        fmpz_mul(d, d, rest.get());
    }
}

// The coefficients modulo a multiple of the primes in use (their product
// fits a word), so that each prime takes them from a word, not from
// FLINT's integers.
using Residues = std::array<ulong, solver::MaxDegree + 1>;

// Polynomials modulo a small prime p, reduced modulo a monic one of degree
// n <= 10, in word arithmetic: at the equation's size FLINT's general
// routines spend more on their set-up than on the arithmetic.
// The prime is a constant of the type, so that every remainder by it is a
// multiplication.
template <std::uint32_t P> class SmallField {
public:
    static constexpr std::uint32_t m_p = P;

    explicit SmallField(int n) : m_n(n) {}

    // Sets the modulus to `poly` made monic; false when p divides its
    // leading coefficient.
    bool setModulus(const Residues& poly)
    {
        const auto lead = static_cast<std::uint32_t>(poly[static_cast<std::size_t>(m_n)] % m_p);
        if (lead == 0)
            return false;
        const std::uint32_t inverse = Inverses[lead];
        for (int i = 0; i < m_n; ++i)
            m_modulus[static_cast<std::size_t>(i)] =
                static_cast<std::uint32_t>(poly[static_cast<std::size_t>(i)] % m_p * inverse % m_p);
        return true;
    }

    using Element = std::array<std::uint32_t, solver::MaxDegree>;

    // x^e modulo the modulus, from the highest bit of e down: a squaring
    // per bit and, for a set bit, a multiplication by x, which is a shift.
    Element powerOfX(std::uint32_t e) const
    {
        Element result{};
        result[0] = 1;
        for (int bit = std::bit_width(e) - 1; bit >= 0; --bit) {
            result = product(result, result);
            if ((e >> bit) & 1)
                result = timesX(result);
        }
        return result;
    }

    // base^e modulo the modulus, by squaring and multiplying.
    Element powerOf(const Element& base, std::uint32_t e) const
    {
        Element result{}, square = base;
        result[0] = 1;
        for (; e != 0; e >>= 1) {
            if (e & 1)
                result = product(result, square);
            if (e > 1)
                square = product(square, square);
        }
        return result;
    }

    // The degree of gcd(modulus, f).
    int commonDegree(const Element& f) const
    {
        std::array<std::uint32_t, solver::MaxDegree + 1> a{}, b{};
        for (int i = 0; i < m_n; ++i)
            a[static_cast<std::size_t>(i)] = m_modulus[static_cast<std::size_t>(i)];
        a[static_cast<std::size_t>(m_n)] = 1;
        int da = m_n, db = -1;
        for (int i = 0; i < m_n; ++i) {
            b[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(i)];
            if (f[static_cast<std::size_t>(i)] != 0)
                db = i;
        }
        while (db >= 0) {
            const std::uint32_t inverse = Inverses[b[static_cast<std::size_t>(db)]];
            while (da >= db) {
                const std::uint64_t c =
                    std::uint64_t{a[static_cast<std::size_t>(da)]} * inverse % m_p;
                for (int i = 0; i <= db; ++i) {
                    auto& target = a[static_cast<std::size_t>(da - db + i)];
                    target = static_cast<std::uint32_t>(
                        (target + (m_p - c) * b[static_cast<std::size_t>(i)]) % m_p);
                }
                while (da >= 0 && a[static_cast<std::size_t>(da)] == 0)
                    --da;
            }
            std::swap(a, b);
            std::swap(da, db);
        }
        return da;
    }

private:
    // 1/x modulo P for x = 1 .. P - 1 (0 at 0).
    static constexpr std::array<std::uint32_t, P> Inverses = [] {
        std::array<std::uint32_t, P> inverses{};
        for (std::uint32_t x = 1; x < P; ++x)
            for (std::uint32_t y = 1; y < P; ++y)
                if (x * y % P == 1)
                    inverses[x] = y;
        return inverses;
    }();

    Element timesX(const Element& f) const
    {
        const std::uint64_t top = f[static_cast<std::size_t>(m_n - 1)];
        Element r{};
        for (int i = m_n - 1; i >= 0; --i) {
            const std::uint64_t below = i > 0 ? f[static_cast<std::size_t>(i - 1)] : 0;
            r[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(
                (below + (m_p - top) * m_modulus[static_cast<std::size_t>(i)]) % m_p);
        }
        return r;
    }

    Element product(const Element& f, const Element& g) const
    {
        // Below 2^7 for p < 128: sums of products stay far below 2^64.
        std::array<std::uint64_t, 2 * solver::MaxDegree> t{};
        for (int i = 0; i < m_n; ++i)
            if (f[static_cast<std::size_t>(i)] != 0)
                for (int j = 0; j < m_n; ++j)
                    t[static_cast<std::size_t>(i + j)] +=
                        std::uint64_t{f[static_cast<std::size_t>(i)]} *
                        g[static_cast<std::size_t>(j)];
        for (int k = 2 * m_n - 2; k >= m_n; --k) {
            const std::uint64_t c = t[static_cast<std::size_t>(k)] % m_p;
            if (c != 0)
                for (int i = 0; i < m_n; ++i)
                    t[static_cast<std::size_t>(k - m_n + i)] +=
                        (m_p - c) * m_modulus[static_cast<std::size_t>(i)];
        }
        Element r{};
        for (int i = 0; i < m_n; ++i)
            r[static_cast<std::size_t>(i)] =
                static_cast<std::uint32_t>(t[static_cast<std::size_t>(i)] % m_p);
        return r;
    }

    int m_n;
    Element m_modulus{};
};

// What one prime P (not dividing the leading coefficient) rules out. A
// factor of degree 1 over the rationals leaves a root modulo every such P;
// one of degree 2 leaves a factor of degree 2 modulo P, which is either
// irreducible (a root in the field of P^2 elements outside F_P) or has
// two roots in F_P, distinct or one double root of the polynomial. So P
// rules out the first with no root in F_P, and the second with no root
// outside F_P and at most one simple root in F_P. Different primes may rule
// out the two, which is more often than one prime both.
struct RuledOut {
    bool linear = false;
    bool quadratic = false;
};

// For the larger primes: the number of roots in F_P is the degree of
// gcd(f, x^P - x), and gcd(f, x^(P^2) - x) takes in the roots outside.
// x^(P^2) is dearer than x^P and is made only when F_P has no root, so a
// root in F_P rules out nothing here.
template <std::uint32_t P> RuledOut ruledOutByPowers(const Residues& poly, int degree)
{
    SmallField<P> field(degree);
    if (!field.setModulus(poly))
        return {};
    const auto minusX = [](typename SmallField<P>::Element f) {
        f[1] = (f[1] + P - 1) % P;
        return f;
    };
    const typename SmallField<P>::Element frobenius = field.powerOfX(P);
    if (field.commonDegree(minusX(frobenius)) != 0)
        return {};
    return {true, field.commonDegree(minusX(field.powerOf(frobenius, P))) == 0};
}

// For the small primes, by trying every element of the field of P^2
// elements, which up to some dozens of evaluations is cheaper than the
// powers of x. The field is F_P(t) with t^2 = R, a non-square modulo P (P odd); of
// a pair of conjugates a ± b·t only one needs trying, since the
// coefficients are in F_P.
template <std::uint32_t P> constexpr std::uint32_t nonSquare()
{
    for (std::uint32_t r = 2; r < P; ++r) {
        bool square = false;
        for (std::uint32_t y = 1; y < P; ++y)
            square = square || y * y % P == r;
        if (!square)
            return r;
    }
    return 0;
}

// The elements a + b·t outside F_P, one of each pair of conjugates, with
// b·R, as arrays: Horner's scheme runs over all of them at once, so the
// evaluations do not wait on each other and the compiler can vectorise.
template <std::uint32_t P> struct OutsidePoints {
    static constexpr std::size_t Count = P * (P - 1) / 2;
    std::array<std::uint32_t, Count> a{}, b{}, bR{};
};

template <std::uint32_t P> constexpr OutsidePoints<P> outsidePoints()
{
    OutsidePoints<P> points;
    std::size_t k = 0;
    for (std::uint32_t b = 1; b <= (P - 1) / 2; ++b)
        for (std::uint32_t a = 0; a < P; ++a, ++k) {
            points.a[k] = a;
            points.b[k] = b;
            points.bR[k] = b * nonSquare<P>() % P;
        }
    return points;
}

template <std::uint32_t P> RuledOut ruledOutByTrying(const Residues& poly, int degree)
{
    static_assert(P % 2 == 1 && P < 1000);
    std::array<std::uint32_t, solver::MaxDegree + 1> f{};
    for (int i = 0; i <= degree; ++i)
        f[static_cast<std::size_t>(i)] =
            static_cast<std::uint32_t>(poly[static_cast<std::size_t>(i)] % P);
    const std::uint32_t lead = f[static_cast<std::size_t>(degree)];
    if (lead == 0)
        return {};

    // Roots in F_P, with the derivative at each (Horner's scheme for both).
    std::array<std::uint32_t, P> value, slope{};
    value.fill(lead);
    for (int i = degree - 1; i >= 0; --i) {
        const std::uint32_t c = f[static_cast<std::size_t>(i)];
        for (std::uint32_t a = 0; a < P; ++a) {
            slope[a] = (slope[a] * a + value[a]) % P;
            value[a] = (value[a] * a + c) % P;
        }
    }
    int roots = 0;
    bool simple = true;
    for (std::uint32_t a = 0; a < P; ++a)
        if (value[a] == 0) {
            ++roots;
            simple = simple && slope[a] != 0;
        }
    RuledOut ruled{roots == 0, roots == 0 || (roots == 1 && simple)};
    if (!ruled.quadratic)
        return ruled;

    // (u + v·t)(a + b·t) + c = (u·a + v·b·R + c) + (u·b + v·a)·t; every
    // product is below P^2 and every sum below 3·P^2, far inside 32 bits.
    static constexpr OutsidePoints<P> Points = outsidePoints<P>();
    std::array<std::uint32_t, Points.Count> u, v{};
    u.fill(lead);
    for (int i = degree - 1; i >= 0; --i) {
        const std::uint32_t c = f[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < Points.Count; ++k) {
            const std::uint32_t next = (u[k] * Points.a[k] + v[k] * Points.bR[k] + c) % P;
            v[k] = (u[k] * Points.b[k] + v[k] * Points.a[k]) % P;
            u[k] = next;
        }
    }
    for (std::size_t k = 0; k < Points.Count; ++k)
        if (u[k] == 0 && v[k] == 0)
            ruled.quadratic = false;
    return ruled;
}

template <RuledOut (*Test)(const Residues&, int)>
bool ruleOut(RuledOut& ruled, const Residues& poly, int degree)
{
    const RuledOut more = Test(poly, degree);
    ruled.linear = ruled.linear || more.linear;
    ruled.quadratic = ruled.quadratic || more.quadratic;
    return ruled.linear && ruled.quadratic;
}

template <std::uint32_t... Primes> constexpr ulong productOf()
{
    unsigned __int128 product = 1;
    for (const std::uint32_t p : {Primes...})
        product *= p;
    if (product > ~ulong{0})
        throw "the primes' product must fit a word";
    return static_cast<ulong>(product);
}

Residues residues(const fmpz_poly_struct* poly, int degree, ulong modulus)
{
    Residues r{};
    for (int i = 0; i <= degree; ++i)
        r[static_cast<std::size_t>(i)] = fmpz_fdiv_ui(poly->coeffs + i, modulus);
    return r;
}

// Each prime by the test that is cheaper for it, the coefficients reduced
// once for them all.
template <std::uint32_t... Primes>
bool ruleOutByTrying(RuledOut& ruled, const fmpz_poly_struct* poly, int degree)
{
    constexpr ulong Modulus = productOf<Primes...>();
    const Residues r = residues(poly, degree, Modulus);
    return (ruleOut<ruledOutByTrying<Primes>>(ruled, r, degree) || ...);
}

template <std::uint32_t... Primes>
bool ruleOutByPowers(RuledOut& ruled, const fmpz_poly_struct* poly, int degree)
{
    constexpr ulong Modulus = productOf<Primes...>();
    const Residues r = residues(poly, degree, Modulus);
    return (ruleOut<ruledOutByPowers<Primes>>(ruled, r, degree) || ...);
}

// Whether the polynomial may have a factor of degree 1 or 2 over the
// rationals; false is proven, by the odd primes up to 97 (RuledOut). Most
// equations are settled by the first few, which is far cheaper than the
// complete factorisation.
bool mayHaveSmallFactor(const fmpz_poly_struct* poly)
{
    const auto degree = static_cast<int>(fmpz_poly_degree(poly));
    if (degree <= 2)
        return true;
    RuledOut ruled;
    return !ruleOutByTrying<3, 5, 7, 11, 13>(ruled, poly, degree) &&
           !ruleOutByPowers<17, 19, 23, 29, 31, 37, 41, 43, 47>(ruled, poly, degree) &&
           !ruleOutByPowers<53, 59, 61, 67, 71, 73, 79, 83, 89, 97>(ruled, poly, degree);
}

} // namespace

struct ExactForms::Candidates {
    std::vector<Candidate> roots;
    std::array<AcbValue, solver::MaxDegree> values;    // one per entry of roots
    std::array<FmpzPolyValue, solver::MaxDegree> rest; // P / f^m, one per factor

    void addLinear(const fmpz_poly_struct* f, int multiplicity, std::size_t factor)
    {
        FmpqValue z;
        fmpz_neg(fmpq_numref(z.get()), f->coeffs + 0);
        fmpz_set(fmpq_denref(z.get()), f->coeffs + 1);
        fmpq_canonicalise(z.get());
        FmpzValue zero, one;
        fmpz_one(one.get());
        const std::size_t index = roots.size();
        roots.push_back({written({fmpq_numref(z.get()), zero.get(), one.get(), fmpq_denref(z.get()),
                                  false, false}),
                         multiplicity, factor, index});
        acb_zero(values[index].get());
        arb_set_fmpq(acb_realref(values[index].get()), z.get(), Precision);
    }

    void addQuadratic(const fmpz_poly_struct* f, int multiplicity, std::size_t factor)
    {
        const fmpz* c = f->coeffs + 0;
        const fmpz* b = f->coeffs + 1;
        const fmpz* a = f->coeffs + 2;
        FmpzValue discriminant, product, s, d, p, e, g;
        fmpz_mul(discriminant.get(), b, b);
        fmpz_mul(product.get(), a, c);
        fmpz_submul_ui(discriminant.get(), product.get(), 4);
        const bool imaginary = fmpz_sgn(discriminant.get()) < 0;
        splitSquares(discriminant.get(), s.get(), d.get());
        // (-b ± s√d)/(2a), over the greatest common divisor, denominator > 0.
        fmpz_neg(p.get(), b);
        fmpz_mul_ui(e.get(), a, 2);
        fmpz_gcd(g.get(), p.get(), s.get());
        fmpz_gcd(g.get(), g.get(), e.get());
        fmpz_divexact(p.get(), p.get(), g.get());
        fmpz_divexact(s.get(), s.get(), g.get());
        fmpz_divexact(e.get(), e.get(), g.get());
        if (fmpz_sgn(e.get()) < 0) {
            fmpz_neg(p.get(), p.get());
            fmpz_neg(e.get(), e.get());
        }

        ArbValue rational, radical;
        arb_set_fmpz(rational.get(), p.get());
        arb_div_fmpz(rational.get(), rational.get(), e.get(), Precision);
        arb_set_fmpz(radical.get(), d.get());
        arb_sqrt(radical.get(), radical.get(), Precision);
        arb_mul_fmpz(radical.get(), radical.get(), s.get(), Precision);
        arb_div_fmpz(radical.get(), radical.get(), e.get(), Precision);

        const std::size_t first = roots.size();
        for (const bool negative : {false, true}) {
            const std::size_t index = roots.size();
            roots.push_back({written({p.get(), s.get(), d.get(), e.get(), negative, imaginary}),
                             multiplicity, factor, negative ? first : first + 1});
            acb_struct* z = values[index].get();
            acb_zero(z);
            if (imaginary) {
                arb_set(acb_realref(z), rational.get());
                arb_set(acb_imagref(z), radical.get());
                if (negative)
                    arb_neg(acb_imagref(z), acb_imagref(z));
            } else if (negative) {
                arb_sub(acb_realref(z), rational.get(), radical.get(), Precision);
            } else {
                arb_add(acb_realref(z), rational.get(), radical.get(), Precision);
            }
        }
    }
};

ExactForms::ExactForms() = default;
ExactForms::ExactForms(ExactForms&&) noexcept = default;
ExactForms& ExactForms::operator=(ExactForms&&) noexcept = default;
ExactForms::~ExactForms() = default;

bool ExactForms::empty() const
{
    return !m_candidates || m_candidates->roots.empty();
}

ExactForms ExactForms::find(const ExactEquation& equation)
{
    ExactForms forms;
    const fmpz_poly_struct* poly = integerPolynomial(equation);
    if (poly == nullptr || fmpz_poly_degree(poly) < 1 || !mayHaveSmallFactor(poly))
        return forms;

    fmpz_poly_factor_t factors;
    fmpz_poly_factor_init(factors);
    fmpz_poly_factor(factors, poly);
    auto candidates = std::make_unique<Candidates>();
    FmpzPolyValue power;
    for (slong k = 0; k < factors->num; ++k) {
        const fmpz_poly_struct* f = factors->p + k;
        const slong degree = fmpz_poly_degree(f);
        if (degree > 2)
            continue;
        const auto index = static_cast<std::size_t>(k);
        const auto multiplicity = static_cast<int>(factors->exp[k]);
        fmpz_poly_pow(power.get(), f, static_cast<ulong>(multiplicity));
        fmpz_poly_div(candidates->rest[index].get(), poly, power.get());
        if (degree == 1)
            candidates->addLinear(f, multiplicity, index);
        else
            candidates->addQuadratic(f, multiplicity, index);
    }
    fmpz_poly_factor_clear(factors);
    forms.m_candidates = std::move(candidates);
    return forms;
}

std::optional<ExactForm> ExactForms::of(LineValue line, const LineCertificate& certificate) const
{
    if (empty() || !(certificate.radius >= 0.0))
        return std::nullopt;
    const Candidates& c = *m_candidates;
    AcbValue point, difference;
    ArbValue distance, radius;
    acb_set_d_d(point.get(), line.x, line.y);
    arb_set_d(radius.get(), certificate.radius);

    // Whether root i certainly lies in the disc, and certainly outside.
    const auto distanceTo = [&](std::size_t i) {
        acb_sub(difference.get(), c.values[i].get(), point.get(), Precision);
        acb_abs(distance.get(), difference.get(), Precision);
    };
    const auto inside = [&](std::size_t i) {
        if (certificate.radius == 0.0)
            return acb_is_exact(c.values[i].get()) && acb_equal(c.values[i].get(), point.get());
        distanceTo(i);
        return arb_le(distance.get(), radius.get()) != 0;
    };
    const auto outside = [&](std::size_t i) {
        distanceTo(i);
        return arb_gt(distance.get(), radius.get()) != 0;
    };

    for (std::size_t i = 0; i < c.roots.size(); ++i) {
        const Candidate& root = c.roots[i];
        if (root.multiplicity != certificate.multiplicity || !inside(i))
            continue;
        if (root.sibling != i && !outside(root.sibling))
            return std::nullopt;
        // No root of the rest of the polynomial in a box around the disc.
        AcbValue box, value;
        acb_set(box.get(), point.get());
        mag_set_d(arb_radref(acb_realref(box.get())), certificate.radius);
        mag_set_d(arb_radref(acb_imagref(box.get())), certificate.radius);
        arb_fmpz_poly_evaluate_acb(value.get(), c.rest[root.factor].get(), box.get(), Precision);
        if (acb_contains_zero(value.get()))
            return std::nullopt;
        return root.form;
    }
    return std::nullopt;
}

} // namespace korventa::verify
