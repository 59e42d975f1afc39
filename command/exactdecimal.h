#pragma once
// The exact arithmetic of expressions (command/expression.h): decimals
// m * 10^e on FLINT's integers, and polynomials of degree at most 10 with
// such coefficients, every step held to the bounds of ExpressionLimits.

#include "command/equation.h"
#include "command/expression.h"

#include <flint/fmpz.h>

#include <array>
#include <string>

namespace korventa::command::detail {

// A step would leave the bounds of ExpressionLimits.
struct Overrun {
    enum class Kind { Digits, Exponent } kind;
};

// An exact decimal m * 10^e on FLINT's integers, which keep small values in
// place and large ones in GMP; the mantissa is owned and cleared with the
// value. m may end in zeros until normalize() takes them into e.
class Decimal {
public:
    Decimal() { fmpz_init(&m_mantissa); }
    Decimal(const Decimal& other) : m_exponent(other.m_exponent)
    {
        fmpz_init_set(&m_mantissa, &other.m_mantissa);
    }
    Decimal& operator=(const Decimal& other)
    {
        fmpz_set(&m_mantissa, &other.m_mantissa);
        m_exponent = other.m_exponent;
        return *this;
    }
    Decimal(Decimal&& other) noexcept : m_exponent(other.m_exponent)
    {
        fmpz_init(&m_mantissa);
        fmpz_swap(&m_mantissa, &other.m_mantissa);
    }
    Decimal& operator=(Decimal&& other) noexcept
    {
        fmpz_swap(&m_mantissa, &other.m_mantissa);
        m_exponent = other.m_exponent;
        return *this;
    }
    ~Decimal() { fmpz_clear(&m_mantissa); }

    // The value of a number's significant digits.
    static Decimal fromSignificant(const SignificantDigits& s);
    static Decimal one()
    {
        Decimal d;
        fmpz_one(&d.m_mantissa);
        return d;
    }

    bool isZero() const { return fmpz_is_zero(&m_mantissa) != 0; }
    bool isNegative() const { return fmpz_sgn(&m_mantissa) < 0; }
    long exponent() const { return m_exponent; }
    // The mantissa's digits, without a sign.
    std::string digits() const;

    void negate() { fmpz_neg(&m_mantissa, &m_mantissa); }
    // this += sign * other. Throws Overrun.
    void add(const Decimal& other, bool subtract);
    // this += a * b. Throws Overrun.
    void addProduct(const Decimal& a, const Decimal& b, Decimal& scratch);
    // Trailing zeros of the mantissa go into the exponent, so that equal
    // values are equal in both parts; zero has exponent 0.
    void normalize();

private:
    void check();
    void addAligned(const Decimal& other, bool subtract, long gap);

    fmpz m_mantissa;
    long m_exponent = 0;
};

// A polynomial of degree at most 10 with exact decimal coefficients;
// degree -1 is the zero polynomial. What the reader needs of its
// arithmetic: x, 1, a number, negation, sums and products (the caller has
// checked that the degrees of a product add up to at most 10). Sums,
// products and powers throw Overrun.
struct DecimalPolynomial {
    std::array<Decimal, CoefficientCount> coefficients;
    int degree = -1;

    static DecimalPolynomial fromNumber(const NumberText& number);
    static DecimalPolynomial one();
    static DecimalPolynomial x();

    void negate();
    void add(const DecimalPolynomial& other, bool subtract);
    void multiply(const DecimalPolynomial& factor) { *this = product(*this, factor); }
    void raise(int n);

private:
    static DecimalPolynomial product(const DecimalPolynomial& a, const DecimalPolynomial& b);
    void trim();
};

} // namespace korventa::command::detail
