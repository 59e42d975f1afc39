#include "text/roottext.h"

#include "text/notation.h"
#include "text/powersoften.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the root texts are defined in the 80-bit extended format (64-bit significand)");

namespace korventa::text {

void TextBuffer::append(std::string_view s)
{
    std::memcpy(m_data + m_size, s.data(), s.size());
    m_size += s.size();
}

void TextBuffer::setAt(std::size_t index, char c)
{
    m_data[index] = c;
}

void TextBuffer::insertFront(char c, std::size_t count)
{
    std::memmove(m_data + count, m_data, m_size);
    std::memset(m_data, c, count);
    m_size += count;
}

namespace {

constexpr unsigned MaxDecimals = 216;
constexpr int LargestFixedExponent = 35; // exactly the magnitudes below 2^120

// Decimal scaling: s in [1, 16) (or the magnitude itself below 10) and e with
// a close to s * 10^e. log10(2) is approximated from below by 19728/65536, so
// 10^k never exceeds s and no pass divides too far.
struct Scaled {
    long double s;
    int e;
};

Scaled scaleDecimal(long double a)
{
    Scaled r{a, 0};
    if (a < 10.0L)
        return r;
    for (;;) {
        const int b = std::ilogb(r.s);
        const int k = (b * 19728) >> 16;
        if (k == 0)
            return r;
        r.e += k;
        r.s = r.s / SmallPowersOfTen[k % 32];
        if (k >= 32)
            r.s = r.s / LargePowersOfTen[k / 32];
    }
}

// The 18 significant digits of s, rounded half up at digit n when n < 18.
// digit[0] is the carry digit (0 or 1), digit[1..18] are D1..D18.
struct Digits {
    unsigned char digit[19];

    // Digit i for any i >= 1; positions past the 18th are zeros.
    char at(int i) const { return static_cast<char>('0' + (i <= 18 ? digit[i] : 0)); }
    bool carry() const { return digit[0] != 0; }
};

Digits generateDigits(long double s, int n)
{
    Digits d{};
    const long double p = s * 1e17L;
    auto N = static_cast<unsigned long long>(std::llrint(p)); // nearest, ties to even
    constexpr unsigned long long Ten18 = 1000000000000000000ULL;
    if (N >= Ten18) {
        d.digit[0] = 1;
        N -= Ten18;
    }
    for (int i = 18; i >= 1; --i) {
        d.digit[i] = static_cast<unsigned char>(N % 10);
        N /= 10;
    }
    if (n < 18 && d.digit[n + 1] >= 5) {
        int i = n;
        while (i > 0 && d.digit[i] == 9)
            d.digit[i--] = 0;
        ++d.digit[i];
    }
    return d;
}

void padFront(TextBuffer& out, std::uint8_t width)
{
    if (out.size() < width)
        out.insertFront(' ', width - out.size());
}

bool writeNonFinite(TextBuffer& out, double value, std::uint8_t width)
{
    if (std::isfinite(value))
        return false;
    out.clear();
    if (std::isnan(value))
        out.append("Nan");
    else
        out.append(std::signbit(value) ? "-Inf" : "+Inf");
    padFront(out, width);
    return true;
}

void appendExponent(TextBuffer& out, int exponent, int minDigits)
{
    out.push(exponent < 0 ? '-' : '+');
    char digits[8];
    int count = 0;
    unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = count; i < minDigits; ++i)
        out.push('0');
    while (count > 0)
        out.push(digits[--count]);
}

// Mantissa and exponent of a value of 2^120 or more: `count` significant
// digits, the first of them before the point.
void appendMantissa(TextBuffer& out, const Scaled& scaled, int count, int& exponent)
{
    const Digits d = generateDigits(scaled.s, count);
    // With a carry the carry digit leads and D1.. follow it.
    const int first = d.carry() ? 0 : 1;
    exponent = scaled.e + (d.carry() ? 1 : 0);
    out.push(static_cast<char>('0' + d.digit[first]));
    out.push('.');
    for (int i = first + 1; i < first + count; ++i)
        out.push(d.at(i));
}

void trimZeroDecimals(TextBuffer& out)
{
    while (out.size() > 1 && out.back() == '0')
        out.dropLast();
    if (out.size() > 1 && out.back() == '.')
        out.dropLast();
}

// `magnitude` with `count` significant digits, rounded to nearest from its
// exact binary value (ties to even), trailing zero decimals removed, then
// "E", the exponent's sign and its digits: "1.2345679E+50".
void appendRoundedMantissa(TextBuffer& out, double magnitude, int count)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, count - 1);
    const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = written.find('e');
    out.append(written.substr(0, e));
    if (count > 1)
        trimZeroDecimals(out);
    int exponent = 0;
    const std::string_view exponentText = written.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    out.push('E');
    appendExponent(out, exponent, 1);
}

} // namespace

void fixedToText(TextBuffer& out, double value, std::uint8_t width, std::uint8_t decimals)
{
    if (writeNonFinite(out, value, width))
        return;
    const int d = static_cast<int>(decimals > MaxDecimals ? MaxDecimals : decimals);
    const bool negative = std::signbit(value);
    const Scaled scaled = scaleDecimal(std::fabs(static_cast<long double>(value)));

    out.clear();
    if (scaled.e > LargestFixedExponent) {
        const int digits = width < 10 ? 2 : (width > 26 ? 18 : width - 8);
        out.push(negative ? '-' : ' ');
        int exponent = 0;
        appendMantissa(out, scaled, digits, exponent);
        out.push('E');
        appendExponent(out, exponent, 4);
        padFront(out, width);
        return;
    }

    const int e = scaled.e;
    const Digits digits = generateDigits(scaled.s, e + 1 + d);
    if (negative)
        out.push('-');
    if (digits.carry())
        out.push('1');
    for (int i = 1; i <= e + 1; ++i)
        out.push(digits.at(i));
    if (d > 0) {
        out.push('.');
        for (int i = e + 2; i <= e + 1 + d; ++i)
            out.push(digits.at(i));
    }
    padFront(out, width);
}

void RealToText(TextBuffer& out, double value, std::uint8_t width, std::uint8_t decimals)
{
    if (writeNonFinite(out, value, width))
        return;
    const Scaled scaled = scaleDecimal(std::fabs(static_cast<long double>(value)));
    if (scaled.e > LargestFixedExponent) {
        const int d = decimals > MaxDecimals ? MaxDecimals : decimals;
        out.clear();
        if (std::signbit(value))
            out.push('-');
        // The line is ours to choose here: its mantissa is the value's own,
        // correctly rounded, not the 18 digits of the scaled value, whose
        // divisions by powers of ten can leave the last digit shown one off.
        appendRoundedMantissa(out, std::fabs(value), d + 1 > 18 ? 18 : d + 1);
        padFront(out, width);
        return;
    }
    fixedToText(out, value, width, decimals);
    if (decimals != 0)
        trimZeroDecimals(out);
    if (out.view() == "-0") {
        out.clear();
        out.push('0');
    }
}

void SignedToText(TextBuffer& out, double value, std::uint8_t width, std::uint8_t decimals)
{
    RealToText(out, value, width, decimals);
    if (!std::isfinite(value))
        return;
    if (out.view() == "0" || value >= 0.0)
        out.insertFront('+', 1);
}

std::string fixedToText(double value, std::uint8_t width, std::uint8_t decimals)
{
    TextBuffer out;
    fixedToText(out, value, width, decimals);
    return std::string(out.view());
}

std::string RealToText(double value, std::uint8_t width, std::uint8_t decimals)
{
    TextBuffer out;
    RealToText(out, value, width, decimals);
    return std::string(out.view());
}

std::string SignedToText(double value, std::uint8_t width, std::uint8_t decimals)
{
    TextBuffer out;
    SignedToText(out, value, width, decimals);
    return std::string(out.view());
}

void realRootLine(TextBuffer& out, double x)
{
    RealToText(out, x, 1, 7);
}

void complexRootLine(TextBuffer& out, double x, double y)
{
    RealToText(out, x, 1, 7);
    TextBuffer imaginary;
    SignedToText(imaginary, y, 1, 7);
    out.push('\t');
    out.append(imaginary.view());
    out.append(ImaginaryUnit);
}

void conjugateRootLine(TextBuffer& line)
{
    const std::string_view text = line.view();
    const std::size_t sign = text.find('\t') + 1;
    if (text.substr(sign, 2) == "+0" && text.substr(sign + 2) == ImaginaryUnit)
        return;
    line.setAt(sign, text[sign] == '+' ? '-' : '+');
}

} // namespace korventa::text
