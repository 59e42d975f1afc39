// The text-to-real conversion over arbitrary bytes.
//
// Input: the first byte picks the decimal separator ("." when even, ","
// when odd), the rest is the text. Every text is either accepted or rejected
// with the conversion message quoting the whole text; an accepted text never
// gives a NaN or an infinity as a coefficient. A text in the plain syntax
// that strtold reads the same way (digits with at most one separator and an
// exponent with digits, blanks only around it) must come out as the double
// that strtold's value rounds to, give or take the last bit: both compute in
// the 80-bit extended format, but strtold rounds once and this conversion
// may round at every digit and at the power of ten.

#include "solver/faults.h"
#include "words/messages.h"
#include "command/textreal.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using korventa::EConvertError;

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s for the text of %zu bytes:", what, text.size());
    for (const char c : text)
        std::fprintf(stderr, " %02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Counts the significant digits of a plain text, or returns -1 when the text
// is not plain: blanks, sign, digits, at most one separator, then "E" or "e",
// an optional sign and at least one digit, then blanks. An exponent run is
// kept short so that strtold and the conversion read the same exponent.
int plainSignificantDigits(std::string_view t, char separator)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    int mantissaDigits = 0;
    int significant = 0;
    bool leading = true;
    bool separatorSeen = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            ++mantissaDigits;
            leading = leading && t[i] == '0';
            significant += leading ? 0 : 1;
        } else if (t[i] == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return -1;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        if (i == start || i - start > 3)
            return -1;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    return i == t.size() ? significant : -1;
}

// strtold in the C locale of the plain text, the separator made a point.
long double referenceValue(std::string_view t, char separator)
{
    std::string c(t);
    for (char& ch : c)
        if (ch == separator)
            ch = '.';
    return std::strtold(c.c_str(), nullptr);
}

// True when `value` lies within one unit in the last place of `reference`
// (as doubles), widened by the relative error that rounding at each of
// `digits` digits and at the power of ten can add up to in extended.
bool closeEnough(double value, double reference, int digits)
{
    if (value == reference)
        return true;
    if (std::isinf(value) || std::isinf(reference)) {
        // One side at the edge of the double range rounded up, the other
        // stayed at the largest double.
        const double edge = std::numeric_limits<double>::max();
        return std::fabs(std::isinf(value) ? reference : value) == edge &&
               std::signbit(value) == std::signbit(reference);
    }
    const long double gap =
        std::fabs(static_cast<long double>(value) - static_cast<long double>(reference));
    const long double ulp = static_cast<long double>(std::nextafter(
                                std::fabs(reference), std::numeric_limits<double>::infinity())) -
                            static_cast<long double>(std::fabs(reference));
    const long double accumulated = std::fabs(static_cast<long double>(reference)) * (digits + 16) *
                                    std::numeric_limits<long double>::epsilon();
    return gap <= ulp + accumulated;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view sep(&separator, 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    long double extended = 0.0L;
    try {
        extended = korventa::command::textToReal(text, sep);
    } catch (const EConvertError& e) {
        if (e.text() != text || e.message() != korventa::words::notAReal(text))
            fail("conversion message does not quote the whole text", text);
        return 0;
    }
    if (std::isnan(extended) || std::isinf(extended))
        fail("non-finite value accepted", text);

    double coefficient = 0.0;
    bool overflow = false;
    try {
        coefficient = korventa::command::textToCoefficient(text, sep);
    } catch (const korventa::EOverflow&) {
        overflow = true;
    } catch (const EConvertError&) {
        fail("textToCoefficient rejects what textToReal accepts", text);
    }
    if (!overflow && !std::isfinite(coefficient))
        fail("non-finite coefficient stored", text);
    if (overflow != std::isinf(static_cast<double>(extended)))
        fail("overflow does not match the double range", text);

    const int digits = plainSignificantDigits(text, separator);
    if (digits < 0)
        return 0;
    const auto reference = static_cast<double>(referenceValue(text, separator));
    const double value = static_cast<double>(extended);
    if (!closeEnough(value, reference, digits))
        fail("value differs from strtold by more than the last bit", text);
    return 0;
}
