#include "command/expression.h"

#include "words/messages.h"
#include "command/textreal.h"
#include "command/utf8.h"
#include "text/powersoften.h"
#include "solver/faults.h"

#include <flint/fmpz.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>

namespace korventa::command {

namespace {

using Limits = ExpressionLimits;

void setPowerOfTen(fmpz_t out, ulong n)
{
    fmpz_set_ui(out, 10);
    fmpz_pow_ui(out, out, n);
}

using text::WordPowersOfTen;

// m *= 10^n
void shiftLeft(fmpz* m, ulong n)
{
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

// A step would leave the bounds of ExpressionLimits.
struct Overrun {
    enum class Kind { Digits, Exponent } kind;
};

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
    static const DigitLimit limit;
    return limit.get();
}

// An exact decimal m * 10^e on FLINT's integers, which keep small values in
// place and large ones in GMP. m may end in zeros until normalize() takes
// them into e.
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
    static Decimal fromSignificant(const SignificantDigits& s)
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

    static Decimal one()
    {
        Decimal d;
        fmpz_one(&d.m_mantissa);
        return d;
    }

    bool isZero() const { return fmpz_is_zero(&m_mantissa) != 0; }
    bool isNegative() const { return fmpz_sgn(&m_mantissa) < 0; }
    long exponent() const { return m_exponent; }
    std::string digits() const
    {
        std::string text(fmpz_sizeinbase(&m_mantissa, 10) + 2, '\0');
        fmpz_get_str(text.data(), 10, &m_mantissa);
        text.resize(text.find('\0'));
        if (!text.empty() && text.front() == '-')
            text.erase(0, 1);
        return text;
    }

    void negate() { fmpz_neg(&m_mantissa, &m_mantissa); }

    // this += sign * other
    void add(const Decimal& other, bool subtract)
    {
        if (other.isZero())
            return;
        if (isZero()) {
            *this = other;
            if (subtract)
                negate();
            check();
            return;
        }
        long gap = m_exponent - other.m_exponent;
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

    // this += a * b
    void addProduct(const Decimal& a, const Decimal& b, Decimal& scratch)
    {
        if (a.isZero() || b.isZero())
            return;
        fmpz_mul(&scratch.m_mantissa, &a.m_mantissa, &b.m_mantissa);
        scratch.m_exponent = a.m_exponent + b.m_exponent;
        add(scratch, false);
    }

    // Trailing zeros of the mantissa go into the exponent, so that equal
    // values are equal in both parts; zero has exponent 0.
    void normalize()
    {
        if (fmpz_is_zero(&m_mantissa)) {
            m_exponent = 0;
            return;
        }
        if (!COEFF_IS_MPZ(m_mantissa)) {
            // A small value in place: strip its zeros with word arithmetic.
            slong m = m_mantissa;
            while (m % 10 == 0) {
                m /= 10;
                ++m_exponent;
            }
            fmpz_set_si(&m_mantissa, m);
        } else if (fmpz_fdiv_ui(&m_mantissa, 10) == 0) {
            fmpz_t ten;
            fmpz_init_set_ui(ten, 10);
            m_exponent += fmpz_remove(&m_mantissa, &m_mantissa, ten);
            fmpz_clear(ten);
        }
    }

private:
    // Sums and products keep the zeros they make (dividing them out at
    // every step would cost more than the step); the bounds are checked on
    // the value with them stripped.
    void check()
    {
        const bool exponentInRange =
            m_exponent <= Limits::MaxExponent && m_exponent >= -Limits::MaxExponent;
        // A value kept in place has fewer than 19 digits.
        if (exponentInRange &&
            (!COEFF_IS_MPZ(m_mantissa) || fmpz_cmpabs(&m_mantissa, digitLimit()) < 0))
            return;
        normalize();
        if (fmpz_cmpabs(&m_mantissa, digitLimit()) >= 0)
            throw Overrun{Overrun::Kind::Digits};
        if (m_exponent > Limits::MaxExponent || m_exponent < -Limits::MaxExponent)
            throw Overrun{Overrun::Kind::Exponent};
    }

    void addAligned(const Decimal& other, bool subtract, long gap)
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
            fmpz_clear(shifted);
        }
        check();
    }

    fmpz m_mantissa;
    long m_exponent = 0;
};

// A polynomial of degree at most 10 with exact decimal coefficients;
// degree -1 is the zero polynomial. What the reader needs of its
// arithmetic: x, 1, a number, negation, sums and products (the caller has
// checked that the degrees of a product add up to at most 10).
struct Polynomial {
    std::array<Decimal, CoefficientCount> coefficients;
    int degree = -1;

    static Polynomial fromNumber(const NumberText& number)
    {
        Polynomial p;
        p.coefficients[0] = Decimal::fromSignificant(significantDigits(number));
        p.trim();
        return p;
    }
    static Polynomial one()
    {
        Polynomial p;
        p.coefficients[0] = Decimal::one();
        p.degree = 0;
        return p;
    }
    static Polynomial x()
    {
        Polynomial p;
        p.coefficients[1] = Decimal::one();
        p.degree = 1;
        return p;
    }

    void trim()
    {
        degree = solver::MaxDegree;
        while (degree >= 0 && coefficients[static_cast<std::size_t>(degree)].isZero())
            --degree;
    }
    void negate()
    {
        for (int i = 0; i <= degree; ++i)
            coefficients[static_cast<std::size_t>(i)].negate();
    }
    void add(const Polynomial& other, bool subtract)
    {
        for (int i = 0; i <= other.degree; ++i)
            coefficients[static_cast<std::size_t>(i)].add(
                other.coefficients[static_cast<std::size_t>(i)], subtract);
        trim();
    }
    static Polynomial product(const Polynomial& a, const Polynomial& b)
    {
        Polynomial p;
        Decimal scratch;
        for (int i = 0; i <= a.degree; ++i)
            for (int j = 0; j <= b.degree; ++j)
                p.coefficients[static_cast<std::size_t>(i + j)].addProduct(
                    a.coefficients[static_cast<std::size_t>(i)],
                    b.coefficients[static_cast<std::size_t>(j)], scratch);
        p.trim();
        return p;
    }
    void multiply(const Polynomial& factor) { *this = product(*this, factor); }
    void raise(int n)
    {
        Polynomial result = one();
        for (int i = 0; i < n; ++i)
            result = product(result, *this);
        *this = std::move(result);
    }
};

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

constexpr long WordExponentLimit = Limits::MaxExponent / 2;

std::int64_t wordSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw BeyondWords{};
    return sum;
}

std::int64_t wordProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw BeyondWords{};
    return product;
}

std::int64_t wordNegated(std::int64_t a)
{
    std::int64_t negated = 0;
    if (__builtin_sub_overflow(std::int64_t{0}, a, &negated))
        throw BeyondWords{};
    return negated;
}

long wordExponent(long e)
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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x2009 ||
           c == 0x202F;
}

bool isMinus(char32_t c)
{
    return c == '-' || c == 0x2212 || c == 0x2013;
}

bool isTimes(char32_t c)
{
    return c == '*' || c == 0xB7 || c == 0x22C5;
}

// The digit a superscript stands for, or -1.
int superscriptDigit(char32_t c)
{
    switch (c) {
    case 0x2070:
        return 0;
    case 0xB9:
        return 1;
    case 0xB2:
        return 2;
    case 0xB3:
        return 3;
    default:
        return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}

std::string decimalNumber(long long n)
{
    return std::to_string(n);
}

// A coefficient's text in the conversion's syntax: `digits` (no leading or
// trailing zeros; empty for zero) times 10^exponent.
std::string writtenDecimal(bool negative, std::string_view digits, long exponent,
                           std::string_view separator)
{
    if (digits.empty())
        return "0";
    std::string text = negative ? "-" : "";
    const auto count = static_cast<long>(digits.size());
    const long leading = count - 1 + exponent;
    if (leading < -7 || leading > 20) {
        text += digits.front();
        if (count > 1)
            text.append(separator).append(digits.substr(1));
        return text.append("E").append(decimalNumber(leading));
    }
    if (exponent >= 0)
        return text.append(digits).append(static_cast<std::size_t>(exponent), '0');
    if (leading >= 0) {
        const auto whole = static_cast<std::size_t>(leading + 1);
        return text.append(digits.substr(0, whole)).append(separator).append(digits.substr(whole));
    }
    return text.append("0")
        .append(separator)
        .append(static_cast<std::size_t>(-leading - 1), '0')
        .append(digits);
}

std::string powerName(int power)
{
    return power == 1 ? std::string("x") : "x^" + decimalNumber(power);
}

// The usual number, "3.142" or "12", as scanNumberPrefix reads it, given
// the count of its leading digits: false when an exponent follows, which is
// left to scanNumberPrefix. A number is read about once every ten
// characters, and the call costs more than the scan.
bool scanPlainNumber(std::string_view rest, std::size_t digits, std::string_view separator,
                     NumberPrefix& prefix)
{
    std::size_t end = digits;
    std::string_view fraction;
    if (!separator.empty() && end < rest.size() && rest[end] == separator.front() &&
        (separator.size() == 1 || rest.substr(end).starts_with(separator))) {
        const std::size_t start = end + separator.size();
        end = start;
        while (end < rest.size() && isDigit(rest[end]))
            ++end;
        fraction = rest.substr(start, end - start);
    }
    if (end == 0 || (end < rest.size() && (rest[end] == 'E' || rest[end] == 'e')))
        return false;
    prefix.number = {false, rest.substr(0, digits), fraction, 0};
    prefix.length = end;
    return true;
}

// The characters of a text as positions count them: every byte that does
// not continue a UTF-8 sequence.
std::size_t charactersIn(std::string_view text)
{
    std::size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

// The syntax, on either arithmetic (Polynomial or WordPolynomial).
template <typename Poly> class Reader {
public:
    Reader(std::string_view text, std::string_view separator) : m_text(text), m_separator(separator)
    {}

    Poly expression()
    {
        // No text has more characters than bytes.
        std::size_t characters = m_text.size();
        if (characters > Limits::MaxCharacters)
            characters = charactersIn(m_text);
        if (characters > Limits::MaxCharacters)
            fail(words::ExpressionTooLong, {decimalNumber(Limits::MaxCharacters)});
        skipBlanks();
        if (atEnd())
            fail(words::ExpressionEmpty, {});
        Poly p = sum();
        skipBlanks();
        if (!atEnd() && peek() == '=') {
            const std::size_t equals = m_pos;
            advance();
            skipBlanks();
            if (atEnd() || !startsNumber() || number().degree >= 0)
                fail(words::OnlyZeroAfterEquals, {position(equals)});
            skipBlanks();
        }
        if (!atEnd())
            unexpected();
        return p;
    }

private:
    [[noreturn]] void fail(std::string_view pattern, std::initializer_list<std::string_view> parts)
    {
        throw ExpressionError(words::filled(pattern, parts));
    }

    std::string position(std::size_t offset) const
    {
        return decimalNumber(static_cast<long long>(charactersIn(m_text.substr(0, offset)) + 1));
    }

    [[noreturn]] void unexpected()
    {
        if (atEnd())
            fail(words::UnexpectedEnd, {});
        const std::size_t length = utf8SequenceLength(m_text.substr(m_pos));
        const char32_t c = peek();
        std::string shown;
        if (isHiddenCharacter(c)) {
            appendCodePointName(shown, c);
        } else {
            shown = std::string(m_text.substr(m_pos, length));
        }
        fail(words::UnexpectedCharacter, {shown, position(m_pos)});
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    // The character at the reading position; not at the end. Kept small
    // enough to be inlined wherever the reader looks at a character, with
    // the rarer characters beyond ASCII out of line.
    char32_t peek()
    {
        const auto c = static_cast<unsigned char>(m_text[m_pos]);
        return c < 0x80 ? c : peekBeyondAscii();
    }

    [[gnu::noinline]] char32_t peekBeyondAscii()
    {
        const std::size_t length = utf8SequenceLength(m_text.substr(m_pos));
        if (length == 0)
            fail(words::InvalidUtf8, {position(m_pos)});
        return utf8CodePoint(m_text.substr(m_pos, length));
    }

    void advance()
    {
        m_pos += static_cast<unsigned char>(m_text[m_pos]) < 0x80
                     ? 1
                     : utf8SequenceLength(m_text.substr(m_pos));
    }

    void skipBlanks()
    {
        while (!atEnd()) {
            const auto c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == ' ') {
                ++m_pos;
            } else if (c < 0x80 && c > ' ') {
                return;
            } else if (isBlank(peek())) {
                advance();
            } else {
                return;
            }
        }
    }

    bool startsNumber() const
    {
        const char c = m_text[m_pos];
        return isDigit(c) || c == '.' || m_separator.empty() ||
               (c == m_separator.front() &&
                (m_separator.size() == 1 || m_text.substr(m_pos).starts_with(m_separator)));
    }

    // A sign, when one stands here: true for a minus.
    bool readSign(bool& negative)
    {
        if (atEnd())
            return false;
        const char32_t c = peek();
        if (c != '+' && !isMinus(c))
            return false;
        negative = isMinus(c);
        advance();
        return true;
    }

    // The signs standing here, blanks allowed between them: true when an odd
    // number of them are minus signs. A sign may stand wherever a term or a
    // factor begins (at the start, after "(", after an operator), as many as
    // are written, as calculators take "2*-x" and "--x".
    bool readSigns()
    {
        bool negative = false;
        bool minus = false;
        while (readSign(minus)) {
            negative = negative != minus;
            skipBlanks();
        }
        return negative;
    }

    // Runs a step of the arithmetic; an overrun is reported at `at`.
    template <typename Step> auto checked(std::size_t at, Step step)
    {
        try {
            return step();
        } catch (const Overrun& overrun) {
            if (overrun.kind == Overrun::Kind::Digits)
                fail(words::ResultTooLong, {position(at), decimalNumber(Limits::MaxDigits)});
            fail(words::ResultOutOfRange, {position(at)});
        }
    }

    Poly sum()
    {
        skipBlanks();
        const bool negative = readSigns();
        Poly total = product();
        if (negative)
            total.negate();
        for (;;) {
            skipBlanks();
            const std::size_t at = m_pos;
            bool subtract = false;
            if (!readSign(subtract))
                return total;
            skipBlanks();
            if (readSigns())
                subtract = !subtract;
            const Poly term = product();
            checked(at, [&] { total.add(term, subtract); });
        }
    }

    Poly product()
    {
        Poly p = power();
        for (;;) {
            skipBlanks();
            if (atEnd())
                return p;
            const std::size_t at = m_pos;
            const char32_t c = peek();
            bool negative = false;
            if (isTimes(c)) {
                advance();
                skipBlanks();
                negative = readSigns();
            } else if (c != 'x' && c != 'X' && c != '(') {
                if (startsNumber())
                    unexpected();
                return p;
            }
            Poly factor = power();
            if (negative)
                factor.negate();
            if (p.degree > 0 && factor.degree > 0 && p.degree + factor.degree > solver::MaxDegree)
                fail(words::DegreeTooHigh,
                     {decimalNumber(p.degree + factor.degree), decimalNumber(solver::MaxDegree)});
            checked(at, [&] { p.multiply(factor); });
        }
    }

    Poly power()
    {
        Poly base = factor();
        if (atEnd())
            return base;
        const std::size_t before = m_pos;
        skipBlanks();
        if (atEnd()) {
            m_pos = before;
            return base;
        }
        const std::size_t at = m_pos;
        long n = 0;
        bool tooLong = false;
        const auto take = [&](int digit) {
            if (n > Limits::MaxPower * 1000)
                tooLong = true;
            else
                n = n * 10 + digit;
        };
        char32_t c = peek();
        if (c == '^' || (c == '*' && m_text.substr(m_pos + 1).starts_with('*'))) {
            m_pos += c == '^' ? 1 : 2;
            skipBlanks();
            const std::size_t digitsAt = m_pos;
            while (!atEnd() && isDigit(m_text[m_pos]))
                take(m_text[m_pos++] - '0');
            if (m_pos == digitsAt)
                fail(words::BadPower, {position(digitsAt), decimalNumber(Limits::MaxPower)});
            if (!atEnd() && startsNumber())
                fail(words::BadPower, {position(digitsAt), decimalNumber(Limits::MaxPower)});
        } else if (superscriptDigit(c) >= 0) {
            while (!atEnd() && superscriptDigit(c = peek()) >= 0) {
                take(superscriptDigit(c));
                advance();
            }
        } else {
            m_pos = before;
            return base;
        }
        if (n > Limits::MaxPower) {
            if (base.degree > 0 && !tooLong)
                fail(words::DegreeTooHigh,
                     {decimalNumber(base.degree * n), decimalNumber(solver::MaxDegree)});
            fail(words::BadPower, {position(at), decimalNumber(Limits::MaxPower)});
        }
        if (base.degree > 0 && base.degree * n > solver::MaxDegree)
            fail(words::DegreeTooHigh,
                 {decimalNumber(base.degree * n), decimalNumber(solver::MaxDegree)});
        checked(at, [&] { base.raise(static_cast<int>(n)); });
        return base;
    }

    Poly factor()
    {
        skipBlanks();
        if (atEnd())
            fail(words::UnexpectedEnd, {});
        const char32_t c = peek();
        if (c == 'x' || c == 'X') {
            advance();
            return Poly::x();
        }
        if (c == '(') {
            const std::size_t open = m_pos;
            if (m_depth == Limits::MaxDepth)
                fail(words::NestedTooDeep, {position(open), decimalNumber(Limits::MaxDepth)});
            ++m_depth;
            advance();
            Poly inner = sum();
            skipBlanks();
            if (atEnd())
                fail(words::MissingClosingParenthesis, {position(open)});
            if (peek() != ')')
                unexpected();
            advance();
            --m_depth;
            return inner;
        }
        if (startsNumber())
            return number();
        unexpected();
    }

    // The number at the reading position, which startsNumber.
    Poly number()
    {
        const std::size_t at = m_pos;
        const std::string_view rest = m_text.substr(m_pos);
        // "." always serves as the point, the decimal separator as well.
        std::size_t digits = 0;
        while (digits < rest.size() && isDigit(rest[digits]))
            ++digits;
        const std::string_view separator =
            digits < rest.size() && rest[digits] == '.' ? std::string_view(".") : m_separator;
        NumberPrefix prefix;
        if (!scanPlainNumber(rest, digits, separator, prefix)) {
            try {
                prefix = scanNumberPrefix(rest, separator);
            } catch (const EConvertError& refused) {
                fail(words::NumberNotReal, {std::string(refused.text()), position(at)});
            }
        }
        const std::string_view written = rest.substr(0, prefix.length);
        // Fewer than 300 digits and no positive exponent can neither
        // overflow nor be refused: the conversion is asked only otherwise.
        const NumberText& n = prefix.number;
        if (n.integerDigits.size() + n.fractionDigits.size() >= 300 || n.exponent > 0) {
            try {
                textToCoefficient(written, separator);
            } catch (const EConvertError&) {
                fail(words::NumberNotReal, {std::string(written), position(at)});
            } catch (const EOverflow&) {
                fail(words::NumberTooLarge, {std::string(written), position(at)});
            }
        }
        m_pos += prefix.length;
        // No number has more significant digits than digits.
        if (n.integerDigits.size() + n.fractionDigits.size() > Limits::MaxDigits &&
            significantDigits(n).count() > Limits::MaxDigits)
            fail(words::NumberTooLong, {position(at), decimalNumber(Limits::MaxDigits)});
        return Poly::fromNumber(n);
    }

    std::string_view m_text;
    std::string_view m_separator;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

namespace {

// The field text of the coefficient of x^power, `digits` (no leading or
// trailing zeros; empty for zero) times 10^exponent.
std::string fieldText(int power, bool negative, std::string_view digits, long exponent,
                      std::string_view separator)
{
    const long leading = static_cast<long>(digits.size()) - 1 + exponent;
    if (!digits.empty() && leading < -4999)
        throw ExpressionError(words::filled(words::CoefficientTooSmall, {powerName(power)}));
    std::string written = writtenDecimal(negative, digits, exponent, separator);
    // Between 10^-300 and 10^301 every coefficient fits a double and the
    // conversion takes it; only beyond that is it asked.
    if (leading < -300 || leading > 300) {
        try {
            textToCoefficient(written, separator);
        } catch (const std::exception&) {
            throw ExpressionError(words::filled(words::CoefficientTooLarge, {powerName(power)}));
        }
    }
    return written;
}

FieldTexts fieldTexts(Polynomial p, std::string_view separator)
{
    FieldTexts texts;
    for (int power = 0; power < CoefficientCount; ++power) {
        Decimal& c = p.coefficients[static_cast<std::size_t>(power)];
        c.normalize();
        texts[static_cast<std::size_t>(solver::MaxDegree - power)] =
            fieldText(power, c.isNegative(), c.isZero() ? std::string() : c.digits(), c.exponent(),
                      separator);
    }
    return texts;
}

FieldTexts fieldTexts(const WordPolynomial& p, std::string_view separator)
{
    FieldTexts texts;
    for (int power = 0; power < CoefficientCount; ++power) {
        auto [m, e] = p.coefficient(power);
        // The magnitude as unsigned, where even -2^63 has one.
        std::uint64_t magnitude =
            m < 0 ? 0 - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
        while (magnitude != 0 && magnitude % 10 == 0) {
            magnitude /= 10;
            ++e;
        }
        char digits[24];
        const char* end =
            magnitude == 0 ? digits : std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        texts[static_cast<std::size_t>(solver::MaxDegree - power)] = fieldText(
            power, m < 0, std::string_view(digits, static_cast<std::size_t>(end - digits)), e,
            separator);
    }
    return texts;
}

} // namespace

FieldTexts fieldTextsFromExpression(std::string_view text, std::string_view separator)
{
    try {
        return fieldTexts(Reader<WordPolynomial>(text, separator).expression(), separator);
    } catch (const BeyondWords&) {
    }
    return detail::exactFieldTextsFromExpression(text, separator);
}

FieldTexts detail::exactFieldTextsFromExpression(std::string_view text, std::string_view separator)
{
    return fieldTexts(Reader<Polynomial>(text, separator).expression(), separator);
}

std::string expressionText(const FieldTexts& texts, std::string_view separator)
{
    std::array<NumberText, CoefficientCount> numbers;
    for (int power = 0; power < CoefficientCount; ++power) {
        const std::string& text = texts[static_cast<std::size_t>(solver::MaxDegree - power)];
        textToCoefficient(text, separator);
        numbers[static_cast<std::size_t>(power)] = scanNumber(text, separator);
    }
    std::string expression;
    for (int power = solver::MaxDegree; power >= 0; --power) {
        const NumberText& number = numbers[static_cast<std::size_t>(power)];
        const SignificantDigits s = significantDigits(number);
        if (s.empty())
            continue;
        if (!expression.empty())
            expression += number.negative ? " - " : " + ";
        else if (number.negative)
            expression += '-';
        const std::string magnitude = writtenDecimal(false, s.digits(), s.exponent, separator);
        if (power == 0) {
            expression += magnitude;
            continue;
        }
        if (magnitude != "1") {
            expression += magnitude;
            // "2x", but "1.5E-20*x", whose E could be taken for part of a name.
            if (magnitude.find('E') != std::string::npos)
                expression += '*';
        }
        expression += 'x';
        if (power > 1)
            expression.append("^").append(decimalNumber(power));
    }
    return expression.empty() ? std::string("0") : expression;
}

bool looksLikeExpression(std::string_view text)
{
    return text.find_first_of("xX(^") != std::string_view::npos;
}

FieldTexts fieldTextsFromPaste(std::string_view text, std::string_view separator)
{
    // Tabs and semicolons make a row of cells, never an expression: its
    // failure (an empty cell) stays the reason rather than reading
    // "1<Tab><Tab>-2" as 1 - 2.
    if (text.find_first_of("\t;") != std::string_view::npos)
        return fieldTextsFromPolynomialText(text, separator);
    std::exception_ptr listFailure;
    try {
        return fieldTextsFromPolynomialText(text, separator);
    } catch (const PolynomialTextError&) {
        listFailure = std::current_exception();
    } catch (const EConvertError&) {
        listFailure = std::current_exception();
    } catch (const EOverflow&) {
        listFailure = std::current_exception();
    }
    try {
        return fieldTextsFromExpression(text, separator);
    } catch (const ExpressionError&) {
        if (looksLikeExpression(text))
            throw;
        std::rethrow_exception(listFailure);
    }
}

} // namespace korventa::command
