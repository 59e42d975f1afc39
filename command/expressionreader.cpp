/*
 * Reads an expression by recursive descent and computes its expanded polynomial on the way, with
 * no syntax tree. Control runs from expression() through sum, product, power and factor, and a
 * parenthesis leads back into sum. They share one byte position that moves forward, except where
 * power() gives back blanks. Each level stops at a character it can't use and leaves it to its
 * caller, so leftovers are reported at the end. Refusals are thrown as ExpressionError, and the
 * same grammar serves both kinds of arithmetic.
 */
#include "command/expressionreader.h"

#include "command/exactdecimal.h"
#include "command/expression.h"
#include "command/textreal.h"
#include "command/utf8.h"
#include "command/wordpolynomial.h"
#include "solver/faults.h"
#include "words/messages.h"

#include <string>

namespace korventa::command::detail {

namespace {

using Limits = ExpressionLimits;

// Bytes of a multi-byte UTF-8 sequence are all 0x80 or above, so single bytes can be tested
// without decoding.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char32_t c)
{
    // Beyond ASCII these are the no-break space, the thin space and the narrow no-break space.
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
    // Unicode keeps superscript 1, 2 and 3 apart from the others, so only 4 to 9 can be computed
    // from their distance to 0x2070.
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

// The usual number, "3.142" or "12", as scanNumberPrefix reads it, given
// the count of its leading digits: false when an exponent follows, which is
// left to scanNumberPrefix. A number is read about once every ten
// characters, and the call costs more than the scan.
bool scanPlainNumber(std::string_view rest, std::size_t digits, std::string_view separator,
                     NumberPrefix& prefix)
{
    std::size_t end = digits;
    std::string_view fraction;
    // The test for an empty separator must precede front(). A one-byte separator is settled by its
    // first byte, without the longer comparison.
    if (!separator.empty() && end < rest.size() && rest[end] == separator.front() &&
        (separator.size() == 1 || rest.substr(end).starts_with(separator))) {
        const std::size_t start = end + separator.size();
        end = start;
        while (end < rest.size() && isDigit(rest[end]))
            ++end;
        // For "3.142" with one leading digit, end goes from 1 past the point to 2 and on to 5,
        // which leaves "3", "142" and a length of 5.
        fraction = rest.substr(start, end - start);
    }
    // With nothing read at all, the refusal is left to scanNumberPrefix too.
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

// The syntax, on either arithmetic (DecimalPolynomial or WordPolynomial).
template <typename Poly> class Reader {
public:
    Reader(std::string_view text, std::string_view separator) : m_text(text), m_separator(separator)
    {}

    Poly expression()
    {
        // No text has more characters than bytes.
        std::size_t characters = m_text.size();
        // Characters are counted only when the byte count alone exceeds the limit.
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
            // The order matters: startsNumber() may not be called at the end, and number() needs a
            // number to start here. "= 0.00" passes because zero has degree -1; "= 1" and "= -0"
            // are refused, the latter because no sign is read here.
            if (atEnd() || !startsNumber() || number().degree >= 0)
                fail(words::OnlyZeroAfterEquals, {position(equals)});
            skipBlanks();
        }
        // Catches whatever the sum could not use, such as a ")" without its "(".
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
        // Turns a byte offset into a character position counted from 1: in "x² )" the parenthesis
        // is at byte offset 4 but at position 4 as the fourth character, since "²" takes two
        // bytes.
        return decimalNumber(static_cast<long long>(charactersIn(m_text.substr(0, offset)) + 1));
    }

    [[noreturn]] void unexpected()
    {
        if (atEnd())
            fail(words::UnexpectedEnd, {});
        const std::size_t length = utf8SequenceLength(m_text.substr(m_pos));
        // peek() throws on invalid UTF-8, so the length used below is not 0.
        const char32_t c = peek();
        std::string shown;
        // A character that would not be visible in the message is named by its code point instead.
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
        // char may be signed; without the cast, bytes from 0x80 on could be negative and pass for
        // ASCII.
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
        // Must not be called at the end, and a byte beyond ASCII must have passed peek() first: an
        // invalid sequence has length 0 and the position would stand still.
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
                // Printable ASCII ends the blanks at once; only control characters and those
                // beyond ASCII need the full test.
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
        // Not to be called at the end, since the byte is read without a check.
        const char c = m_text[m_pos];
        return isDigit(c) || c == '.' || m_separator.empty() ||
               (c == m_separator.front() &&
                (m_separator.size() == 1 || m_text.substr(m_pos).starts_with(m_separator)));
    }

    // A sign, when one stands here: true for a minus.
    bool readSign(bool& negative)
    {
        // The result says whether a sign was taken; `negative` is set only in that case.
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
            // Each minus flips the state: "- + -" goes true, true, false, so the term stays
            // positive.
            negative = negative != minus;
            skipBlanks();
        }
        return negative;
    }

    // Runs a step of the arithmetic; an overrun is reported at `at`.
    template <typename Step> auto checked(std::size_t at, Step step)
    {
        // Only Overrun is translated. BeyondWords from the word arithmetic passes through, so that
        // textsFromExpression can start the exact reading.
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
        // Leading signs are applied after the whole product is read, so "-x^2" negates the square
        // instead of squaring -x.
        const bool negative = readSigns();
        Poly total = product();
        if (negative)
            total.negate();
        for (;;) {
            skipBlanks();
            // Remembers the operator, so that an overrun in the addition is reported there and not
            // behind the term.
            const std::size_t at = m_pos;
            bool subtract = false;
            // Any other character, such as ")" or "=", ends the sum and is left for the caller.
            if (!readSign(subtract))
                return total;
            skipBlanks();
            // In "1 - -x" the second minus turns the subtraction back into an addition.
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
            // Tested before multiplying because the product indexes its coefficients by the sum of
            // the degrees: x^6 times x^5 would need 11. Constants and zero are exempt, as they
            // raise no degree.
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
        // Blanks are skipped only to look for a power; if none follows, the position returns here.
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
            // Stops n from overflowing on a long run of digits: once it is above 10000, further
            // digits only set tooLong. "99999" is still held exactly, a sixth digit is not.
            if (n > Limits::MaxPower * 1000)
                tooLong = true;
            else
                n = n * 10 + digit;
        };
        char32_t c = peek();
        // A single "*" belongs to product(); only a doubled one starts a power.
        if (c == '^' || (c == '*' && m_text.substr(m_pos + 1).starts_with('*'))) {
            m_pos += c == '^' ? 1 : 2;
            skipBlanks();
            const std::size_t digitsAt = m_pos;
            while (!atEnd() && isDigit(m_text[m_pos]))
                take(m_text[m_pos++] - '0');
            // No digit was read, as in "x^" or "x^-2".
            if (m_pos == digitsAt)
                fail(words::BadPower, {position(digitsAt), decimalNumber(Limits::MaxPower)});
            // Refuses "x^2.5", which would otherwise stop after the 2 and leave ".5" behind.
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
            // "x^12" is reported by its degree, 12. A constant base such as in "2^11", or a power
            // too long to hold, gets the message about the power itself.
            if (base.degree > 0 && !tooLong)
                fail(words::DegreeTooHigh,
                     {decimalNumber(base.degree * n), decimalNumber(solver::MaxDegree)});
            fail(words::BadPower, {position(at), decimalNumber(Limits::MaxPower)});
        }
        // A power within the limit can still raise the degree too far: (x^2)^6 would have degree
        // 12.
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
            // Each open parenthesis adds a round of nested calls, so this limit bounds the stack
            // used.
            if (m_depth == Limits::MaxDepth)
                fail(words::NestedTooDeep, {position(open), decimalNumber(Limits::MaxDepth)});
            ++m_depth;
            advance();
            Poly inner = sum();
            skipBlanks();
            // Points at the "(" left open, since the end of the text would not show which one it
            // is.
            if (atEnd())
                fail(words::MissingClosingParenthesis, {position(open)});
            if (peek() != ')')
                unexpected();
            advance();
            // Reached only on success; a failure throws and ends the whole reading, so the count
            // needs no restoring there.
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
        // A point directly after the digits wins over the decimal separator, so with "," as
        // separator both "1.5" and "1,5" are read.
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
                // Called for its exceptions alone; the value used is the exact one in n.
                textToCoefficient(written, separator);
            } catch (const EConvertError&) {
                fail(words::NumberNotReal, {std::string(written), position(at)});
            } catch (const EOverflow&) {
                fail(words::NumberTooLarge, {std::string(written), position(at)});
            }
        }
        // The digits in n are views into the text, so they stay valid after the position moves.
        m_pos += prefix.length;
        // No number has more significant digits than digits.
        if (n.integerDigits.size() + n.fractionDigits.size() > Limits::MaxDigits &&
            significantDigits(n).count() > Limits::MaxDigits)
            fail(words::NumberTooLong, {position(at), decimalNumber(Limits::MaxDigits)});
        return Poly::fromNumber(n);
    }

    // The text and the separator are only viewed and must outlive the reader.
    std::string_view m_text;
    std::string_view m_separator;
    // A byte offset, at the start of a character whenever peek() is called.
    std::size_t m_pos = 0;
    // The number of parentheses open at the reading position.
    int m_depth = 0;
};

} // namespace

template <typename Poly> Poly readExpression(std::string_view text, std::string_view separator)
{
    return Reader<Poly>(text, separator).expression();
}

// The template's body is visible in this source file alone, so these two instantiations are what
// other files can link to; a further arithmetic needs its own line here.
template WordPolynomial readExpression<WordPolynomial>(std::string_view, std::string_view);
template DecimalPolynomial readExpression<DecimalPolynomial>(std::string_view, std::string_view);

} // namespace korventa::command::detail
