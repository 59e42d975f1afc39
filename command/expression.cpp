#include "command/expression.h"

#include "words/messages.h"
#include "command/textreal.h"
#include "command/utf8.h"
#include "solver/faults.h"

#include <flint/fmpz.h>

#include <array>
#include <exception>

namespace korventa::command {

namespace {

using Limits = ExpressionLimits;

void setPowerOfTen(fmpz_t out, ulong n)
{
    fmpz_set_ui(out, 10);
    fmpz_pow_ui(out, out, n);
}

// 10^0 .. 10^19, the powers of ten that fit a word.
constexpr std::array<ulong, 20> WordPowersOfTen = [] {
    std::array<ulong, 20> powers{};
    ulong p = 1;
    for (ulong& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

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

    // The value of `digits` (no leading or trailing zeros) times 10^exponent.
    static Decimal fromDigits(bool negative, const std::string& digits, long exponent)
    {
        Decimal d;
        if (digits.empty())
            return d;
        if (digits.size() < WordPowersOfTen.size()) {
            ulong m = 0;
            for (const char c : digits)
                m = m * 10 + static_cast<ulong>(c - '0');
            fmpz_set_ui(&d.m_mantissa, m);
        } else {
            fmpz_set_str(&d.m_mantissa, digits.c_str(), 10);
        }
        if (negative)
            fmpz_neg(&d.m_mantissa, &d.m_mantissa);
        d.m_exponent = exponent;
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

// A polynomial of degree at most 10; degree -1 is the zero polynomial.
struct Polynomial {
    std::array<Decimal, CoefficientCount> coefficients;
    int degree = -1;

    static Polynomial constant(const Decimal& value)
    {
        Polynomial p;
        p.coefficients[0] = value;
        p.trim();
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
};

// The product; the caller has checked that the degrees add up to at most 10.
Polynomial multiplied(const Polynomial& a, const Polynomial& b)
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

// The significant digits of a number text and the exponent of the last one.
struct Significant {
    std::string digits;
    long exponent = 0;
};

Significant significant(const NumberText& number)
{
    Significant s;
    s.digits.reserve(number.integerDigits.size() + number.fractionDigits.size());
    s.digits.append(number.integerDigits).append(number.fractionDigits);
    const std::size_t first = s.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    const std::size_t last = s.digits.find_last_not_of('0');
    s.exponent = number.exponent - static_cast<long>(number.fractionDigits.size()) +
                 static_cast<long>(s.digits.size() - 1 - last);
    s.digits = s.digits.substr(first, last - first + 1);
    return s;
}

class Reader {
public:
    Reader(std::string_view text, std::string_view separator) : m_text(text), m_separator(separator)
    {}

    Polynomial expression()
    {
        std::size_t characters = 0;
        for (const char c : m_text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (characters > Limits::MaxCharacters)
            fail(words::ExpressionTooLong, {decimalNumber(Limits::MaxCharacters)});
        skipBlanks();
        if (atEnd())
            fail(words::ExpressionEmpty, {});
        Polynomial p = sum();
        skipBlanks();
        if (!atEnd() && peek() == '=') {
            const std::size_t equals = m_pos;
            advance();
            skipBlanks();
            if (atEnd() || !startsNumber() || !number().isZero())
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
        std::size_t characters = 0;
        for (std::size_t i = 0; i < offset; ++i)
            characters += (static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80;
        return decimalNumber(static_cast<long long>(characters + 1));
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

    // The character at the reading position; not at the end.
    char32_t peek()
    {
        if (static_cast<unsigned char>(m_text[m_pos]) < 0x80)
            return static_cast<char32_t>(m_text[m_pos]);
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
        while (!atEnd() && isBlank(peek()))
            advance();
    }

    bool startsNumber() const
    {
        const char c = m_text[m_pos];
        return isDigit(c) || c == '.' || m_text.substr(m_pos).starts_with(m_separator);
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

    Polynomial sum()
    {
        skipBlanks();
        bool negative = false;
        readSign(negative);
        skipBlanks();
        Polynomial total = product();
        if (negative)
            total.negate();
        for (;;) {
            skipBlanks();
            const std::size_t at = m_pos;
            bool subtract = false;
            if (!readSign(subtract))
                return total;
            skipBlanks();
            bool negativeTerm = false;
            if (readSign(negativeTerm)) {
                subtract = subtract != negativeTerm;
                skipBlanks();
            }
            const Polynomial term = product();
            checked(at, [&] { total.add(term, subtract); });
        }
    }

    Polynomial product()
    {
        Polynomial p = power();
        for (;;) {
            skipBlanks();
            if (atEnd())
                return p;
            const std::size_t at = m_pos;
            const char32_t c = peek();
            if (isTimes(c)) {
                advance();
                skipBlanks();
            } else if (c != 'x' && c != 'X' && c != '(') {
                if (startsNumber())
                    unexpected();
                return p;
            }
            const Polynomial factor = power();
            if (p.degree > 0 && factor.degree > 0 && p.degree + factor.degree > solver::MaxDegree)
                fail(words::DegreeTooHigh,
                     {decimalNumber(p.degree + factor.degree), decimalNumber(solver::MaxDegree)});
            p = checked(at, [&] { return multiplied(p, factor); });
        }
    }

    Polynomial power()
    {
        Polynomial base = factor();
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
        if (c == '^' || m_text.substr(m_pos).starts_with("**")) {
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
        return checked(at, [&] {
            Polynomial result = Polynomial::constant(Decimal::one());
            for (long i = 0; i < n; ++i)
                result = multiplied(result, base);
            return result;
        });
    }

    Polynomial factor()
    {
        skipBlanks();
        if (atEnd())
            fail(words::UnexpectedEnd, {});
        const char32_t c = peek();
        if (c == 'x' || c == 'X') {
            advance();
            return Polynomial::x();
        }
        if (c == '(') {
            const std::size_t open = m_pos;
            if (m_depth == Limits::MaxDepth)
                fail(words::NestedTooDeep, {position(open), decimalNumber(Limits::MaxDepth)});
            ++m_depth;
            advance();
            Polynomial inner = sum();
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
            return Polynomial::constant(number());
        unexpected();
    }

    // The number at the reading position, which startsNumber.
    Decimal number()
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
        try {
            prefix = scanNumberPrefix(rest, separator);
        } catch (const EConvertError& refused) {
            fail(words::NumberNotReal, {std::string(refused.text()), position(at)});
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
        const Significant s = significant(prefix.number);
        if (s.digits.size() > Limits::MaxDigits)
            fail(words::NumberTooLong, {position(at), decimalNumber(Limits::MaxDigits)});
        return Decimal::fromDigits(false, s.digits, s.exponent);
    }

    std::string_view m_text;
    std::string_view m_separator;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

FieldTexts fieldTextsFromExpression(std::string_view text, std::string_view separator)
{
    Polynomial p = Reader(text, separator).expression();
    for (Decimal& c : p.coefficients)
        c.normalize();
    FieldTexts texts;
    for (int power = 0; power < CoefficientCount; ++power) {
        const Decimal& c = p.coefficients[static_cast<std::size_t>(power)];
        const std::string digits = c.isZero() ? std::string() : c.digits();
        const long leading = static_cast<long>(digits.size()) - 1 + c.exponent();
        if (!c.isZero() && leading < -4999)
            throw ExpressionError(words::filled(words::CoefficientTooSmall, {powerName(power)}));
        std::string written = writtenDecimal(c.isNegative(), digits, c.exponent(), separator);
        try {
            textToCoefficient(written, separator);
        } catch (const std::exception&) {
            throw ExpressionError(words::filled(words::CoefficientTooLarge, {powerName(power)}));
        }
        texts[static_cast<std::size_t>(solver::MaxDegree - power)] = std::move(written);
    }
    return texts;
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
        const Significant s = significant(number);
        if (s.digits.empty())
            continue;
        if (!expression.empty())
            expression += number.negative ? " - " : " + ";
        else if (number.negative)
            expression += '-';
        const std::string magnitude = writtenDecimal(false, s.digits, s.exponent, separator);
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
