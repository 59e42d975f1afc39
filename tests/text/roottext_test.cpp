/*
 * Checks, character by character, how doubles become the decimal texts of the root lines. A table
 * puts each value through the fixed-point, the shortened and the signed form at width 1 and seven
 * decimals. Further tests cover non-finite values, padding and whole root lines built from these
 * forms. The last test repeats the table's comparison over a larger data file, whose values are
 * stored as hexadecimal doubles. The tests share no state, so their order does not matter.
 */
#include "text/roottext.h"

#include "support/jsonlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using korventa::text::fixedToText;
using korventa::text::RealToText;
using korventa::text::SignedToText;

// The three texts differ most near zero: -4e-8 rounds to zero at seven decimals, so the fixed text
// keeps the minus as "-0.0000000", while the real text is "0" and the signed one "+0".
struct TextCase {
    double value;
    // In exponent notation a positive value has a space where the minus would stand, as in "
    // 1.3E+0036"; the other two texts have no such space.
    const char* fixed;
    // Trailing zeros and a bare point are dropped: 12.5000000 becomes 12.5 and 16.0000000 becomes
    // 16.
    const char* real;
    const char* sign;
};

// GoogleTest finds this function by argument-dependent lookup. Hexadecimal output names the
// failing double exactly, where a short decimal could stand for several neighbours.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << std::hexfloat << c.value;
}

class SevenDecimals : public ::testing::TestWithParam<TextCase> {};

TEST_P(SevenDecimals, GivesTheListTexts)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(fixedToText(c.value, 1, 7), c.fixed);
    EXPECT_EQ(RealToText(c.value, 1, 7), c.real);
    EXPECT_EQ(SignedToText(c.value, 1, 7), c.sign);
}

// Rounding half away from zero after 17 decimals, the carry across the
// point, the 18 significant digits above 10, and the signs of zero.
INSTANTIATE_TEST_SUITE_P(
    Table, SevenDecimals,
    ::testing::Values(
        TextCase{0.0, "0.0000000", "0", "+0"}, TextCase{-0.0, "-0.0000000", "0", "+0"},
        TextCase{4e-8, "0.0000000", "0", "+0"}, TextCase{-4e-8, "-0.0000000", "0", "+0"},
        TextCase{1e-8, "0.0000000", "0", "+0"}, TextCase{-1e-300, "-0.0000000", "0", "+0"},
        TextCase{5e-324, "0.0000000", "0", "+0"},
        TextCase{5e-8, "0.0000001", "0.0000001", "+0.0000001"},
        TextCase{-5e-8, "-0.0000001", "-0.0000001", "-0.0000001"},
        TextCase{1.5e-7, "0.0000002", "0.0000002", "+0.0000002"},
        TextCase{2.5e-7, "0.0000003", "0.0000003", "+0.0000003"},
        TextCase{-2.5e-7, "-0.0000003", "-0.0000003", "-0.0000003"},
        TextCase{0.5, "0.5000000", "0.5", "+0.5"}, TextCase{1, "1.0000000", "1", "+1"},
        TextCase{-1, "-1.0000000", "-1", "-1"}, TextCase{10, "10.0000000", "10", "+10"},
        TextCase{12.5, "12.5000000", "12.5", "+12.5"},
        TextCase{15.99999999, "16.0000000", "16", "+16"},
        TextCase{100, "100.0000000", "100", "+100"}, TextCase{1.25, "1.2500000", "1.25", "+1.25"},
        TextCase{-2.5, "-2.5000000", "-2.5", "-2.5"},
        TextCase{1.0 / 3, "0.3333333", "0.3333333", "+0.3333333"},
        TextCase{-2.0 / 3, "-0.6666667", "-0.6666667", "-0.6666667"},
        TextCase{0.1 + 0.2, "0.3000000", "0.3", "+0.3"},
        TextCase{1.00000005, "1.0000000", "1", "+1"},
        TextCase{2.00000005, "2.0000001", "2.0000001", "+2.0000001"},
        TextCase{99.999999951, "100.0000000", "100", "+100"},
        TextCase{-9.999999951, "-10.0000000", "-10", "-10"},
        TextCase{12345678901.2345678, "12345678901.2345676", "12345678901.2345676",
                 "+12345678901.2345676"},
        TextCase{1234567890123.45678, "1234567890123.4567900", "1234567890123.45679",
                 "+1234567890123.45679"},
        TextCase{1e15, "1000000000000000.0000000", "1000000000000000", "+1000000000000000"},
        TextCase{1e20, "100000000000000000000.0000000", "100000000000000000000",
                 "+100000000000000000000"},
        TextCase{0x1p63, "9223372036854775810.0000000", "9223372036854775810",
                 "+9223372036854775810"},
        TextCase{123456789012345678901.0, "123456789012345684000.0000000", "123456789012345684000",
                 "+123456789012345684000"},
        TextCase{1e36, "1000000000000000042000000000000000000.0000000",
                 "1000000000000000042000000000000000000", "+1000000000000000042000000000000000000"},
        TextCase{0x1p120 - 0x1p67, "1329227995784915725000000000000000000.0000000",
                 "1329227995784915725000000000000000000", "+1329227995784915725000000000000000000"},
        // From 2^120 on: the fixed-point conversion's exponent notation, and
        // the root text's exponent form of the same value.
        TextCase{0x1p120, " 1.3E+0036", "1.329228E+36", "+1.329228E+36"},
        TextCase{-1e40, "-1.0E+0040", "-1E+40", "-1E+40"},
        TextCase{1e200, " 1.0E+0200", "1E+200", "+1E+200"},
        TextCase{-2.5e150, "-2.5E+0150", "-2.5E+150", "-2.5E+150"},
        TextCase{9.999999999e299, " 1.0E+0300", "1E+300", "+1E+300"},
        TextCase{std::numeric_limits<double>::max(), " 1.8E+0308", "1.7976931E+308",
                 "+1.7976931E+308"},
        // The exponent form is the value's own digits, correctly rounded: the
        // scaled 18 digits would end one unit low in these three.
        TextCase{1.23456789e50, " 1.2E+0050", "1.2345679E+50", "+1.2345679E+50"},
        TextCase{-1.00000009e67, "-1.0E+0067", "-1.0000001E+67", "-1.0000001E+67"},
        TextCase{1.18780397533e67, " 1.1E+0067", "1.187804E+67", "+1.187804E+67"}));

TEST(SevenDecimals, NonFiniteValuesHaveTheirOwnTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has no sign in any form, not even the signed one, whereas an infinity shows its plus
    // even in the unsigned forms.
    EXPECT_EQ(fixedToText(nan, 1, 7), "Nan");
    EXPECT_EQ(fixedToText(inf, 1, 7), "+Inf");
    // Width applies here too: the four characters of "-Inf" get two leading spaces to fill six.
    EXPECT_EQ(fixedToText(-inf, 6, 7), "  -Inf");
    EXPECT_EQ(RealToText(inf, 1, 7), "+Inf");
    EXPECT_EQ(SignedToText(-inf, 1, 7), "-Inf");
    EXPECT_EQ(SignedToText(nan, 1, 7), "Nan");
}

TEST(FixedPoint, WidthPadsAndDecimalsAreCapped)
{
    EXPECT_EQ(fixedToText(1.5, 8, 2), "    1.50");
    // A half goes away from zero, where rounding to even would give 2, and with no decimals the
    // point goes as well.
    EXPECT_EQ(fixedToText(2.5, 1, 0), "3");
    EXPECT_EQ(RealToText(2.5, 1, 0), "3");
    // The request for 255 decimals is cut to 216, which follow the two characters "0.".
    EXPECT_EQ(fixedToText(0.25, 1, 255).size(), 2u + 216u);
    // In exponent notation the width sets the number of digits instead of adding spaces: 14
    // characters leave room for five decimals, where width 1 gives just one.
    EXPECT_EQ(fixedToText(-1e300, 14, 0), "-1.00000E+0300");
    EXPECT_EQ(fixedToText(-1e300, 255, 0).size(), 255u);
}

TEST(RootLines, JoinRealPartTabSignedImaginaryPartAndI)
{
    auto pairLine = [](double x, double y) {
        korventa::text::TextBuffer line;
        korventa::text::complexRootLine(line, x, y);
        // Copied into a string because the buffer ends with the lambda.
        return std::string(line.view());
    };
    EXPECT_EQ(pairLine(1, 2), "1\t+2\u00B7i");
    EXPECT_EQ(pairLine(1, -2), "1\t-2\u00B7i");
    EXPECT_EQ(pairLine(-0.5, 0.8660254037844386), "-0.5\t+0.8660254\u00B7i");
    EXPECT_EQ(pairLine(0, -1), "0\t-1\u00B7i");
    // An imaginary part that rounds to zero reads "+0" whichever sign it had, so both lines of
    // such a pair are the same.
    EXPECT_EQ(pairLine(2, 3e-8), "2\t+0\u00B7i");
    EXPECT_EQ(pairLine(2, -3e-8), "2\t+0\u00B7i");

    korventa::text::TextBuffer line;
    korventa::text::realRootLine(line, 2.0);
    EXPECT_EQ(line.view(), "2");
}

TEST(RootLines, TheConjugateLineIsTheLineOfTheNegatedImaginaryPart)
{
    // conjugateRootLine gets only the finished text, not y. The values cover what it must tell
    // apart: 5e-8 shows as 0.0000001 and changes sign, 3e-8 shows as "+0" and must stay so, and in
    // "+1E+200" the exponent's plus must survive. The minus of the real part -0.5 must also stay.
    for (const double y :
         {2.0, -2.0, 3e-8, -3e-8, 5e-8, -0.0, 1e200, -0x1p120, 0.8660254037844386}) {
        korventa::text::TextBuffer conjugate, expected;
        korventa::text::complexRootLine(conjugate, -0.5, y);
        korventa::text::conjugateRootLine(conjugate);
        korventa::text::complexRootLine(expected, -0.5, -y);
        EXPECT_EQ(conjugate.view(), expected.view()) << y;
    }
}

TEST(ReferenceVectors, EveryTextMatchesTheExactModel)
{
    const auto rows = korventa::testing::readJsonLines("text.jsonl");
    // Without this a truncated or empty table would pass, since the loop would have little or
    // nothing to compare.
    ASSERT_GT(rows.size(), 6000u);
    int mismatches = 0;
    for (const auto& row : rows) {
        const auto hex = row["value_hex"].get<std::string>();
        const double value = korventa::testing::fromHex(hex);
        bool ok = fixedToText(value, 1, 7) == row["fixed"].get<std::string>();
        // A null here marks a row that gives the fixed text alone, so the other two comparisons
        // are skipped.
        if (!row["real_to_text"].is_null()) {
            ok = ok && RealToText(value, 1, 7) == row["real_to_text"].get<std::string>();
            ok = ok && SignedToText(value, 1, 7) == row["signed_to_text"].get<std::string>();
        }
        // Each bad row is counted but just the first ten are printed, which keeps a general
        // failure readable; the final check reports the full number.
        if (!ok && ++mismatches <= 10)
            ADD_FAILURE() << hex << ": " << fixedToText(value, 1, 7) << " | "
                          << RealToText(value, 1, 7) << " | " << SignedToText(value, 1, 7)
                          << "\n expected " << row.dump();
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
