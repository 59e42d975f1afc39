/*
 * Carries out the exact decimal and polynomial arithmetic behind the expression reader. Polynomial
 * sums and products come down to Decimal::add, which brings both terms to the lower exponent,
 * combines the integer mantissas and then checks the limits. Trailing zeros are tolerated between
 * steps and stripped only when a limit may be exceeded. An exceeded limit leaves as an Overrun,
 * which carries no position; the caller adds that.
 */
#include "command/exactdecimal.h"

#include "text/powersoften.h"

#include <utility>

namespace korventa::command::detail {

namespace {

using Limits = ExpressionLimits;
using text::WordPowersOfTen;

// `out` must be initialised already; its old value is overwritten.
void setPowerOfTen(fmpz_t out, ulong n)
{
    fmpz_set_ui(out, 10);
    fmpz_pow_ui(out, out, n);
}

// m *= 10^n
void shiftLeft(fmpz* m, ulong n)
{
    // Powers in the table fit a machine word, so the usual short shift needs no temporary big
    // integer.
    if (n < WordPowersOfTen.size()) {
        fmpz_mul_ui(m, m, WordPowersOfTen[n]);
        return;
    }
    fmpz_t power;
    fmpz_init(power);
    setPowerOfTen(power, n);
    fmpz_mul(m, m, power);
    fmpz_clear(power);
}

// 10^MaxDigits: a mantissa at least this large has too many digits.
class DigitLimit {
public:
    DigitLimit()
    {
        fmpz_init(&m_value);
        setPowerOfTen(&m_value, Limits::MaxDigits);
    }
    ~DigitLimit() { fmpz_clear(&m_value); }
    DigitLimit(const DigitLimit&) = delete;
    DigitLimit& operator=(const DigitLimit&) = delete;
    const fmpz* get() const { return &m_value; }

private:
    fmpz m_value;
};

const fmpz* digitLimit()
{
    // Built on first use and kept until the program ends, so the large power is computed once.
    static const DigitLimit limit;
    return limit.get();
}

} // namespace

// SignificantDigits has no sign, so the result is never negative; a minus is applied later by
// negate().
Decimal Decimal::fromSignificant(const SignificantDigits& s)
{
    Decimal d;
    if (s.empty())
        return d;
    if (s.count() <= SignificantDigits::MaxWordDigits) {
        fmpz_set_ui(&d.m_mantissa, s.word());
    } else {
        fmpz_set_str(&d.m_mantissa, s.digits().c_str(), 10);
    }
    d.m_exponent = s.exponent;
    return d;
}

std::string Decimal::digits() const
{
    // fmpz_sizeinbase leaves out the sign and may be one too large in base 10. The two extra bytes
    // hold a minus and the terminating null, and the text is then cut at the first null.
    std::string text(fmpz_sizeinbase(&m_mantissa, 10) + 2, '\0');
    fmpz_get_str(text.data(), 10, &m_mantissa);
    text.resize(text.find('\0'));
    if (!text.empty() && text.front() == '-')
        text.erase(0, 1);
    return text;
}

void Decimal::add(const Decimal& other, bool subtract)
{
    if (other.isZero())
        return;
    if (isZero()) {
        *this = other;
        if (subtract)
            negate();
        // The copied term may be an unchecked product from addProduct, so it has to pass the
        // limits here too.
        check();
        return;
    }
    long gap = m_exponent - other.m_exponent;
    // The raw gap is only a hint, because trailing zeros can widen it; it is measured again after
    // both are normalized. With 1 * 10^1000 and 1 * 10^0 it stays 1000, and the sum would need
    // 1001 digits.
    if (gap >= static_cast<long>(Limits::MaxDigits) ||
        -gap >= static_cast<long>(Limits::MaxDigits)) {
        // With trailing zeros stripped, the lowest significant digit of
        // the sum is that of the term with the lower exponent, the
        // highest at least that of the other term: a gap this wide
        // alone makes too many digits, found before any work.
        Decimal normalizedOther = other;
        normalizedOther.normalize();
        normalize();
        gap = m_exponent - normalizedOther.m_exponent;
        if (gap >= static_cast<long>(Limits::MaxDigits) ||
            -gap >= static_cast<long>(Limits::MaxDigits))
            throw Overrun{Overrun::Kind::Digits};
        addAligned(normalizedOther, subtract, gap);
        return;
    }
    addAligned(other, subtract, gap);
}

// The product is formed in `scratch`, whose storage the caller reuses from term to term; it must
// not be the object added to. Limits are checked on the sum, not on the product alone.
void Decimal::addProduct(const Decimal& a, const Decimal& b, Decimal& scratch)
{
    if (a.isZero() || b.isZero())
        return;
    fmpz_mul(&scratch.m_mantissa, &a.m_mantissa, &b.m_mantissa);
    scratch.m_exponent = a.m_exponent + b.m_exponent;
    add(scratch, false);
}

void Decimal::normalize()
{
    if (fmpz_is_zero(&m_mantissa)) {
        m_exponent = 0;
        return;
    }
    if (!COEFF_IS_MPZ(m_mantissa)) {
        // A small value in place: strip its zeros with word arithmetic.
        slong m = m_mantissa;
        // Ends because zero was handled above. 1200 * 10^-1 becomes 12 * 10^1.
        while (m % 10 == 0) {
            m /= 10;
            ++m_exponent;
        }
        fmpz_set_si(&m_mantissa, m);
    } else if (fmpz_fdiv_ui(&m_mantissa, 10) == 0) {
        // The last digit was tested first, so the costlier removal runs only when there is a zero
        // to strip; fmpz_remove returns how many tens it divided out.
        fmpz_t ten;
        fmpz_init_set_ui(ten, 10);
        m_exponent += fmpz_remove(&m_mantissa, &m_mantissa, ten);
        fmpz_clear(ten);
    }
}

// Sums and products keep the zeros they make (dividing them out at every
// step would cost more than the step); the bounds are checked on the value
// with them stripped.
void Decimal::check()
{
    const bool exponentInRange =
        m_exponent <= Limits::MaxExponent && m_exponent >= -Limits::MaxExponent;
    // A value kept in place has fewer than 19 digits.
    if (exponentInRange &&
        (!COEFF_IS_MPZ(m_mantissa) || fmpz_cmpabs(&m_mantissa, digitLimit()) < 0))
        return;
    // Stripping may bring a value back within the limits: 10 * 10^-100001 becomes 1 * 10^-100000
    // and is accepted.
    normalize();
    if (fmpz_cmpabs(&m_mantissa, digitLimit()) >= 0)
        throw Overrun{Overrun::Kind::Digits};
    if (m_exponent > Limits::MaxExponent || m_exponent < -Limits::MaxExponent)
        throw Overrun{Overrun::Kind::Exponent};
}

// `gap` must be this exponent minus the other's. The term with the higher exponent is scaled up:
// for 3 * 10^2 plus 5 the gap is 2, and 300 + 5 gives 305 * 10^0.
void Decimal::addAligned(const Decimal& other, bool subtract, long gap)
{
    const auto combine = [&](const fmpz* term) {
        if (subtract)
            fmpz_sub(&m_mantissa, &m_mantissa, term);
        else
            fmpz_add(&m_mantissa, &m_mantissa, term);
    };
    if (gap == 0) {
        combine(&other.m_mantissa);
    } else if (gap > 0) {
        shiftLeft(&m_mantissa, static_cast<ulong>(gap));
        m_exponent = other.m_exponent;
        combine(&other.m_mantissa);
    } else {
        fmpz_t shifted;
        fmpz_init_set(shifted, &other.m_mantissa);
        shiftLeft(shifted, static_cast<ulong>(-gap));
        combine(shifted);
        // Released before check(), whose exception would otherwise skip it.
        fmpz_clear(shifted);
    }
    check();
}

DecimalPolynomial DecimalPolynomial::fromNumber(const NumberText& number)
{
    DecimalPolynomial p;
    p.coefficients[0] = Decimal::fromSignificant(significantDigits(number));
    // A number that is zero gets degree -1 here, which the reader relies on after "=".
    p.trim();
    return p;
}

DecimalPolynomial DecimalPolynomial::one()
{
    DecimalPolynomial p;
    p.coefficients[0] = Decimal::one();
    p.degree = 0;
    return p;
}

DecimalPolynomial DecimalPolynomial::x()
{
    DecimalPolynomial p;
    p.coefficients[1] = Decimal::one();
    p.degree = 1;
    return p;
}

void DecimalPolynomial::trim()
{
    // Starts at the top because callers set coefficients without updating degree, and a sum may
    // cancel its leading terms: x^2 - x^2 ends at -1.
    degree = solver::MaxDegree;
    while (degree >= 0 && coefficients[static_cast<std::size_t>(degree)].isZero())
        --degree;
}

void DecimalPolynomial::negate()
{
    for (int i = 0; i <= degree; ++i)
        coefficients[static_cast<std::size_t>(i)].negate();
}

void DecimalPolynomial::add(const DecimalPolynomial& other, bool subtract)
{
    for (int i = 0; i <= other.degree; ++i)
        coefficients[static_cast<std::size_t>(i)].add(
            other.coefficients[static_cast<std::size_t>(i)], subtract);
    trim();
}

// Works into a fresh polynomial, so multiply() can pass its own object as a factor. i + j must
// stay within 10, or the index leaves the array; a zero factor has degree -1 and yields zero.
DecimalPolynomial DecimalPolynomial::product(const DecimalPolynomial& a, const DecimalPolynomial& b)
{
    DecimalPolynomial p;
    Decimal scratch;
    for (int i = 0; i <= a.degree; ++i)
        for (int j = 0; j <= b.degree; ++j)
            p.coefficients[static_cast<std::size_t>(i + j)].addProduct(
                a.coefficients[static_cast<std::size_t>(i)],
                b.coefficients[static_cast<std::size_t>(j)], scratch);
    p.trim();
    return p;
}

void DecimalPolynomial::raise(int n)
{
    // Starting from 1 makes the power 0 give 1 for every base, zero included. *this stays
    // unchanged as the factor until the last product is done.
    DecimalPolynomial result = one();
    for (int i = 0; i < n; ++i)
        result = product(result, *this);
    *this = std::move(result);
}

} // namespace korventa::command::detail
