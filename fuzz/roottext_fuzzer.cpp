// The fixed-point conversion, RealToText and SignedToText over arbitrary
// doubles.
//
// Input: 8 bytes of a double; 8 more give the imaginary part of a root line;
// 2 more a field width and a number of decimals for the memory checks of
// other formats. With width 1 and 7 decimals, below 2^120:
//   - the fixed-point text is "-?[0-9]+\.[0-9]{7}", with "-" exactly for a set
//     sign bit;
//   - RealToText is "-?[0-9]+(\.[0-9]{1,7})?" without leading or trailing
//     zeros and never "-0", and reads back to within one unit of the seventh
//     decimal or of the eighteenth significant digit, whichever is larger;
//   - SignedToText is RealToText with an explicit sign.
// From 2^120 on RealToText is an exponent text "-?[0-9](\.[0-9]{1,7})?E[+-][0-9]+"
// that reads back to within one unit of its seventh decimal.

#include "text/notation.h"
#include "text/roottext.h"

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

using namespace korventa::text;

[[noreturn]] void fail(const char* what, double value, std::string_view text)
{
    std::fprintf(stderr, "%s: value %a, text \"%.*s\"\n", what, value,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

// Reads a run of digits at `i`; returns how many.
std::size_t digitRun(std::string_view t, std::size_t& i)
{
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    return i - start;
}

// "-?[0-9]+\.[0-9]{7}"
bool isFixedText(std::string_view t)
{
    std::size_t i = t.starts_with('-') ? 1 : 0;
    if (digitRun(t, i) == 0 || i == t.size() || t[i] != '.')
        return false;
    ++i;
    return digitRun(t, i) == 7 && i == t.size();
}

// "[+-]?[0-9]+(\.[0-9]{1,7})?" without leading zeros in the integer part and
// without trailing zeros in the decimals; `sign` is "" or "+-" for the
// signs allowed in front.
bool isShortText(std::string_view t, std::string_view signs)
{
    std::size_t i = !t.empty() && signs.find(t[0]) != std::string_view::npos ? 1 : 0;
    const std::size_t integerStart = i;
    const std::size_t integerDigits = digitRun(t, i);
    if (integerDigits == 0 || (integerDigits > 1 && t[integerStart] == '0'))
        return false;
    if (i == t.size())
        return true;
    if (t[i] != '.')
        return false;
    ++i;
    const std::size_t decimals = digitRun(t, i);
    return decimals >= 1 && decimals <= 7 && i == t.size() && t.back() != '0';
}

// "-?[0-9](\.[0-9]{1,7})?E[+-][0-9]+", mantissa without trailing zeros.
bool isExponentText(std::string_view t)
{
    std::size_t i = t.starts_with('-') ? 1 : 0;
    if (digitRun(t, i) != 1 || i == t.size())
        return false;
    if (t[i] == '.') {
        ++i;
        const std::size_t decimals = digitRun(t, i);
        if (decimals < 1 || decimals > 7 || t[i - 1] == '0')
            return false;
    }
    if (i + 2 > t.size() || t[i] != 'E' || (t[i + 1] != '+' && t[i + 1] != '-'))
        return false;
    i += 2;
    return digitRun(t, i) > 0 && i == t.size();
}

long double readBack(const std::string& t)
{
    return std::strtold(t.c_str(), nullptr);
}

void checkSevenDecimals(double value)
{
    const std::string fixed = fixedToText(value, 1, 7);
    const std::string real = RealToText(value, 1, 7);
    const std::string sign = SignedToText(value, 1, 7);

    if (!std::isfinite(value)) {
        const char* expected = std::isnan(value) ? "Nan" : std::signbit(value) ? "-Inf" : "+Inf";
        if (fixed != expected || real != expected)
            fail("non-finite text", value, real);
        return;
    }

    if (sign != (real.starts_with('-') ? real : "+" + real))
        fail("signed text is not the real text with its sign", value, sign);

    const long double magnitude = std::fabs(static_cast<long double>(value));
    // Reading back a text adds strtold's own rounding.
    const long double slack = magnitude * 4 * std::numeric_limits<long double>::epsilon();
    if (magnitude < std::ldexp(1.0L, 120)) {
        if (!isFixedText(fixed) || fixed.starts_with('-') != std::signbit(value))
            fail("fixed-point text out of shape", value, fixed);
        if (!isShortText(real, "-"))
            fail("root text out of shape", value, real);
        if (real.starts_with('-') && !(value < 0.0))
            fail("minus sign on a value that is not negative", value, real);
        // One unit of the seventh decimal, or of the eighteenth significant
        // digit; a little wider at a power of ten where log10 may round up.
        long double unit = 1e-7L;
        if (magnitude >= 1e10L) {
            const long double exponent = std::floor(std::log10(magnitude) + 1e-12L);
            unit = std::pow(10.0L, exponent - 17);
        }
        if (std::fabs(readBack(real) - static_cast<long double>(value)) > unit + slack)
            fail("root text reads back too far from the value", value, real);
    } else {
        if (!isExponentText(real))
            fail("exponent text out of shape", value, real);
        const long double exponent = std::strtol(real.c_str() + real.find('E') + 1, nullptr, 10);
        if (std::fabs(readBack(real) - static_cast<long double>(value)) >
            std::pow(10.0L, exponent - 7) + slack)
            fail("exponent text reads back too far from the value", value, real);
    }
}

void checkOtherFormats(double value, std::uint8_t width, std::uint8_t decimals)
{
    const std::string fixed = fixedToText(value, width, decimals);
    if (fixed.size() < width || fixed.size() > 255)
        fail("fixed-point text of wrong length", value, fixed);
    if (decimals > 216 && fixed != fixedToText(value, width, 216))
        fail("more than 216 decimals differ from 216", value, fixed);
    const std::string real = RealToText(value, width, decimals);
    const std::string sign = SignedToText(value, width, decimals);
    if (real.size() > 256 || sign.size() > real.size() + 1)
        fail("root text of wrong length", value, sign);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double x = 0.0;
    std::memcpy(&x, data, sizeof x);
    checkSevenDecimals(x);

    if (size >= 2 * sizeof(double)) {
        double y = 0.0;
        std::memcpy(&y, data + sizeof x, sizeof y);
        TextBuffer line;
        complexRootLine(line, x, y);
        const std::string expected = RealToText(x, 1, 7) + "\t" + SignedToText(y, 1, 7) +
                                     std::string(korventa::text::ImaginaryUnit);
        if (line.view() != expected)
            fail("complex root line", y, line.view());
        realRootLine(line, x);
        if (line.view() != RealToText(x, 1, 7))
            fail("real root line", x, line.view());
    }
    if (size >= 2 * sizeof(double) + 2)
        checkOtherFormats(x, data[2 * sizeof(double)], data[2 * sizeof(double) + 1]);
    return 0;
}
