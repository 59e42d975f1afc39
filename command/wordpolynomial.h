#pragma once
// The fast arithmetic of expressions (command/expression.h): decimals
// m * 10^e with m in a machine word, and polynomials of such coefficients.
// Kept in this header, inline, since the reader's every step calls it.

#include "command/equation.h"
#include "command/expression.h"
#include "text/powersoften.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korventa::command::detail {

// The usual expression has coefficients of a few digits, and its expansion
// stays far inside a machine word, where FLINT's integers would still pay
// for a call and a size test on every operation. So the text is read first
// with WordPolynomial, which keeps each coefficient as m * 10^e with m in
// 64 bits and e within WordExponentLimit, and gives up (throws BeyondWords)
// as soon as a value would leave that. The exact reading then starts over.
// Both form the same values in the same order (sums term by term, products
// with their terms in the same order, powers as repeated products), and
// every value a WordPolynomial holds is also one the exact arithmetic holds
// without an overrun (fewer than 20 digits, an exponent far inside
// MaxExponent); so both readings take the same steps up to the point where
// the word reading gives up, and end in the same fields or the same error.
struct BeyondWords {};

constexpr long WordExponentLimit = ExpressionLimits::MaxExponent / 2;

inline std::int64_t wordSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw BeyondWords{};
    return sum;
}

inline std::int64_t wordProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw BeyondWords{};
    return product;
}

inline std::int64_t wordNegated(std::int64_t a)
{
    std::int64_t negated = 0;
    if (__builtin_sub_overflow(std::int64_t{0}, a, &negated))
        throw BeyondWords{};
    return negated;
}

inline long wordExponent(long e)
{
    if (e > WordExponentLimit || e < -WordExponentLimit)
        throw BeyondWords{};
    return e;
}

// m * 10^e; zero has e == 0. Left unset when not given ({} is zero), see
// WordPolynomial.
struct WordDecimal {
    std::int64_t m;
    long e;

    // this += sign * other
    void add(WordDecimal other, bool subtract)
    {
        if (other.m == 0)
            return;
        if (subtract)
            other.m = wordNegated(other.m);
        if (m == 0) {
            *this = other;
            return;
        }
        if (e > other.e) {
            m = scaled(m, e - other.e);
            e = other.e;
        } else if (other.e > e) {
            other.m = scaled(other.m, other.e - e);
        }
        m = wordSum(m, other.m);
        if (m == 0)
            e = 0;
    }

private:
    static std::int64_t scaled(std::int64_t m, long gap)
    {
        if (gap >= static_cast<long>(text::SignedWordPowersOfTen.size()))
            throw BeyondWords{};
        return wordProduct(m, text::SignedWordPowersOfTen[static_cast<std::size_t>(gap)]);
    }
};

// Only the coefficients up to the degree are kept: building, copying and
// clearing the whole array for every number, x and power of a text cost
// more than the arithmetic on its few coefficients.
class WordPolynomial {
public:
    WordPolynomial() {}
    WordPolynomial(const WordPolynomial& other) : degree(other.degree) { copyFrom(other); }
    WordPolynomial& operator=(const WordPolynomial& other)
    {
        degree = other.degree;
        copyFrom(other);
        return *this;
    }

    int degree = -1;

    static WordPolynomial fromNumber(const NumberText& number)
    {
        std::string_view integer = number.integerDigits;
        std::string_view fraction = number.fractionDigits;
        long exponent = number.exponent - static_cast<long>(fraction.size());
        // The usual number fits as written; zeros at its ends are taken off
        // only for one that does not.
        if (integer.size() + fraction.size() >= text::SignedWordPowersOfTen.size()) {
            const SignificantDigits s = significantDigits(number);
            if (s.count() >= text::SignedWordPowersOfTen.size())
                throw BeyondWords{};
            integer = s.integer;
            fraction = s.fraction;
            exponent = s.exponent;
        }
        std::int64_t m = 0;
        for (const char c : integer)
            m = m * 10 + (c - '0');
        for (const char c : fraction)
            m = m * 10 + (c - '0');
        WordPolynomial p;
        if (m != 0) {
            p.m_coefficients[0] = {m, wordExponent(exponent)};
            p.degree = 0;
        }
        return p;
    }
    static WordPolynomial one()
    {
        WordPolynomial p;
        p.m_coefficients[0] = {1, 0};
        p.degree = 0;
        return p;
    }
    static WordPolynomial x()
    {
        WordPolynomial p;
        p.m_coefficients[0] = {0, 0};
        p.m_coefficients[1] = {1, 0};
        p.degree = 1;
        return p;
    }

    // The coefficient of x^power, zero above the degree.
    WordDecimal coefficient(int power) const
    {
        return power <= degree ? m_coefficients[static_cast<std::size_t>(power)] : WordDecimal{};
    }

    void negate()
    {
        for (int i = 0; i <= degree; ++i) {
            std::int64_t& m = m_coefficients[static_cast<std::size_t>(i)].m;
            m = wordNegated(m);
        }
    }
    void add(const WordPolynomial& other, bool subtract)
    {
        for (int i = degree + 1; i <= other.degree; ++i)
            m_coefficients[static_cast<std::size_t>(i)] = {};
        degree = std::max(degree, other.degree);
        for (int i = 0; i <= other.degree; ++i)
            m_coefficients[static_cast<std::size_t>(i)].add(
                other.m_coefficients[static_cast<std::size_t>(i)], subtract);
        trim();
    }
    // this *= factor, in place: the coefficient of x^k takes only those of
    // x^0..x^k, so going down from the top reads none that is already new.
    void multiply(const WordPolynomial& factor)
    {
        if (degree < 0)
            return;
        if (factor.degree < 0) {
            degree = -1;
            return;
        }
        if (degree == 0) {
            // A number before a term, "3.142x^5": each coefficient scaled.
            const WordDecimal c = m_coefficients[0];
            for (int k = 0; k <= factor.degree; ++k) {
                const WordDecimal& b = factor.m_coefficients[static_cast<std::size_t>(k)];
                m_coefficients[static_cast<std::size_t>(k)] =
                    b.m == 0 ? WordDecimal{}
                             : WordDecimal{wordProduct(c.m, b.m), wordExponent(c.e + b.e)};
            }
            degree = factor.degree;
            return;
        }
        const int top = degree + factor.degree;
        for (int k = degree + 1; k <= top; ++k)
            m_coefficients[static_cast<std::size_t>(k)] = {};
        for (int k = top; k >= 0; --k) {
            WordDecimal sum{};
            // In the exact product's order (rising powers of this), so that
            // every partial sum is one that the exact reading also forms.
            const int highest = std::min(k, degree);
            for (int i = std::max(0, k - factor.degree); i <= highest; ++i) {
                const WordDecimal& a = m_coefficients[static_cast<std::size_t>(i)];
                const WordDecimal& b = factor.m_coefficients[static_cast<std::size_t>(k - i)];
                if (a.m != 0 && b.m != 0)
                    sum.add({wordProduct(a.m, b.m), wordExponent(a.e + b.e)}, false);
            }
            m_coefficients[static_cast<std::size_t>(k)] = sum;
        }
        degree = top;
        trim();
    }
    void raise(int n)
    {
        if (n == 0) {
            *this = one();
            return;
        }
        // A single term, x^5 or (2x)^3, needs no expansion.
        bool monomial = degree >= 0;
        for (int i = 0; monomial && i < degree; ++i)
            monomial = m_coefficients[static_cast<std::size_t>(i)].m == 0;
        if (!monomial) {
            const WordPolynomial base = *this;
            for (int i = 1; i < n; ++i)
                multiply(base);
            return;
        }
        const WordDecimal c = m_coefficients[static_cast<std::size_t>(degree)];
        WordDecimal term = c;
        for (int i = 1; i < n; ++i)
            term = {wordProduct(term.m, c.m), wordExponent(term.e + c.e)};
        const int top = degree * n;
        for (int k = degree; k < top; ++k)
            m_coefficients[static_cast<std::size_t>(k)] = {};
        m_coefficients[static_cast<std::size_t>(top)] = term;
        degree = top;
    }

private:
    // All of them, set or not, as bytes: a copy of fixed size is a few
    // vector moves, where one of the set ones only is a call.
    void copyFrom(const WordPolynomial& other)
    {
        std::memcpy(m_coefficients.data(), other.m_coefficients.data(), sizeof m_coefficients);
    }
    void trim()
    {
        while (degree >= 0 && m_coefficients[static_cast<std::size_t>(degree)].m == 0)
            --degree;
    }

    // Those above the degree are not set.
    std::array<WordDecimal, CoefficientCount> m_coefficients;
};

} // namespace korventa::command::detail
