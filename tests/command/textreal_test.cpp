/*
 * Checks how a field's text becomes a double, and how scanNumber takes the same text apart into
 * sign, digits and exponent. Tables list accepted and refused spellings; separate tests try the
 * borders of the number formats and texts of a megabyte. Two failures are kept apart throughout:
 * EConvertError for a text that does not convert, EOverflow for a number too large for a double.
 * Stored reference rows then compare a larger set of conversions.
 */
#include "command/textreal.h"

#include "calculation/errorbox.h"
#include "solver/faults.h"
#include "support/jsonlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using korventa::EConvertError;
using korventa::command::textToCoefficient;

// Shared by the accepting and refusing tables. The refusing test does not look at value, so its
// rows put 0 there.
struct ConvertCase {
    const char* text;
    const char* separator;
    double value;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a row, in place of
// a dump of its bytes.
void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" with \"" << c.separator << '"';
}

class Converting : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Converting, ReadsTheValue)
{
    const ConvertCase& c = GetParam();
    const double value = textToCoefficient(c.text, c.separator);
    EXPECT_EQ(value, c.value);
    // The comparison above treats 0.0 and -0.0 as equal, so the sign needs its own check; the row
    // "-." must give -0.0.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
}

// The syntax is lenient in places: an exponent without digits counts as 0, a lone separator is 0,
// and leading zeros of an exponent do not matter. 1E-400 is too small for a double and becomes 0
// without an error.
INSTANTIATE_TEST_SUITE_P(
    Valid, Converting,
    ::testing::Values(
        ConvertCase{" 2 ", ".", 2}, ConvertCase{"007", ".", 7}, ConvertCase{"-3", ".", -3},
        ConvertCase{"+4", ".", 4}, ConvertCase{"1E3", ".", 1000}, ConvertCase{"1e3", ".", 1000},
        ConvertCase{"2.5E-3", ".", 0.0025}, ConvertCase{"1E", ".", 1}, ConvertCase{"1E+", ".", 1},
        ConvertCase{".", ".", 0}, ConvertCase{"-.", ".", -0.0}, ConvertCase{"1,5", ",", 1.5},
        ConvertCase{",", ",", 0}, ConvertCase{"5,", ",", 5}, ConvertCase{",5", ",", 0.5},
        ConvertCase{"1E-400", ".", 0}, ConvertCase{"1E00000000000003", ".", 1000},
        ConvertCase{"0.1", ".", 0.1}, ConvertCase{"1\u066B5", "\u066B", 1.5}));

class Rejecting : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Rejecting, QuotesTheWholeText)
{
    const ConvertCase& c = GetParam();
    try {
        textToCoefficient(c.text, c.separator);
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(korventa::calculation::errorBoxText(e),
                  "'" + std::string(c.text) + "' ist kein gültiger Gleitkommawert.");
    }
}

// 1E4999 and 1E5000 fail as conversions, not as overflows, because even the extended format ends
// near 1.19E4932. Blanks may surround a number but not follow its sign, and a tab is not accepted
// as a blank.
INSTANTIATE_TEST_SUITE_P(
    Invalid, Rejecting,
    ::testing::Values(ConvertCase{"", ".", 0}, ConvertCase{"   ", ".", 0},
                      ConvertCase{"- 5", ".", 0}, ConvertCase{"+", ".", 0},
                      ConvertCase{"E5", ".", 0}, ConvertCase{"1 000", ".", 0},
                      ConvertCase{"1E5000", ".", 0}, ConvertCase{"1E4999", ".", 0},
                      ConvertCase{"\t1", ".", 0}, ConvertCase{"1.5", ",", 0},
                      ConvertCase{"1.000", ",", 0}, ConvertCase{"1,5", ".", 0},
                      ConvertCase{"0x10", ".", 0}, ConvertCase{"1e3\n", ".", 0},
                      ConvertCase{"\u00BD", ".", 0}, ConvertCase{"<b>1</b>", ".", 0}));

TEST(Converting, StoringBeyondTheDoubleRangeIsAnOverflow)
{
    // 1E400 fits the extended format and fails when stored as a double. The largest double, about
    // 1.7977E308, still passes, while 1.8E308 does not.
    EXPECT_THROW(textToCoefficient("1E400", "."), korventa::EOverflow);
    EXPECT_THROW(textToCoefficient("-1.8E308", "."), korventa::EOverflow);
    EXPECT_EQ(textToCoefficient("1.7976931348623157E308", "."), 1.7976931348623157e308);
}

TEST(Converting, HugeTextsEndQuickly)
{
    // A megabyte of digits overflows the accumulation; as many zeros after
    // the point leave a tiny value that is no error.
    EXPECT_THROW(textToCoefficient(std::string(1 << 20, '7'), "."), EConvertError);
    // The 1 stands at decimal place 1048577, far below the smallest double, so the result is
    // exactly 0.
    EXPECT_EQ(textToCoefficient("0." + std::string(1 << 20, '0') + "1", "."), 0.0);
    EXPECT_EQ(textToCoefficient(std::string(1 << 20, ' ') + "2", "."), 2.0);
    // Leading zeros before and after the point, and digits past the
    // overflow of the accumulation followed by a bad character.
    EXPECT_EQ(textToCoefficient(std::string(1 << 20, '0') + "5", "."), 5.0);
    // The zeros in front leave the value at 1E400, so the failure is the one for the double range,
    // not for the accumulation.
    EXPECT_THROW(textToCoefficient(std::string(1 << 20, '0') + "1E400", "."), korventa::EOverflow);
    // 10^4931 is within the extended range, 10^4933 beyond it.
    EXPECT_THROW(textToCoefficient("1" + std::string(4931, '0'), "."), korventa::EOverflow);
    // The exponent would bring the value down to 10^933, but the digits alone already exceed the
    // extended range before it is applied. EConvertError instead of EOverflow shows that order.
    EXPECT_THROW(textToCoefficient("1" + std::string(4933, '0') + "E-4000", "."), EConvertError);
}

// The parts that the exact equation is read from: the same syntax as the
// value, taken apart without rounding.
struct ScanCase {
    // For a text marked invalid, the members after valid are not read.
    const char* text;
    bool valid;
    bool negative;
    const char* integerDigits;
    const char* fractionDigits;
    int exponent;
};

class Scanning : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanning, TakesTheTextApartByTheConversionsSyntax)
{
    const ScanCase& c = GetParam();
    // An invalid text has no parts to compare, so the test ends once the exception has been
    // checked.
    if (!c.valid) {
        EXPECT_THROW(korventa::command::scanNumber(c.text, ","), EConvertError);
        return;
    }
    const auto n = korventa::command::scanNumber(c.text, ",");
    EXPECT_EQ(n.negative, c.negative);
    EXPECT_EQ(n.integerDigits, c.integerDigits);
    EXPECT_EQ(n.fractionDigits, c.fractionDigits);
    EXPECT_EQ(n.exponent, c.exponent);
}

// Read with a comma as separator, hence the refusal of "1.5". 1E4999 is valid here though its
// conversion fails: scanning stores the exponent without computing the power. 1E5000 is refused by
// the scan itself.
const ScanCase ScanCases[] = {
    {" -12,50E-3 ", true, true, "12", "50", -3},
    {"+,5", true, false, "", "5", 0},
    {",", true, false, "", "", 0},
    {"1E", true, false, "1", "", 0},
    {"7e+4", true, false, "7", "", 4},
    {"1E4999", true, false, "1", "", 4999},
    {"", false, false, "", "", 0},
    {"E5", false, false, "", "", 0},
    {"1.5", false, false, "", "", 0},
    {"1E5000", false, false, "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, Scanning, ::testing::ValuesIn(ScanCases));

TEST(ReferenceVectors, EveryConversionMatchesTheExactModel)
{
    const auto rows = korventa::testing::readJsonLines("convert.jsonl");
    // Stops the test if few rows were read, since a loop over none would pass without checking
    // anything.
    ASSERT_GT(rows.size(), 1000u);
    int mismatches = 0;
    for (const auto& row : rows) {
        const auto text = row["text"].get<std::string>();
        std::string error;
        double value = 0;
        try {
            value = textToCoefficient(text, ".");
        } catch (const std::exception& e) {
            error = korventa::calculation::errorBoxText(e);
        }
        // Stays false when the row expects a value but the conversion failed, a case that neither
        // branch below handles.
        bool ok = false;
        if (!row["error"].is_null()) {
            ok = error == row["error"].get<std::string>();
        } else if (error.empty()) {
            // One step from the expected double towards the result must reach it. For an expected
            // 1, the next double above, 1 + 2^-52, is accepted and 1 + 2^-51 is not.
            const double expected = korventa::testing::fromHex(row["value_hex"].get<std::string>());
            // Powers of ten beyond 10^27 are not exact in the extended format:
            // the last bit of the double may differ from the exact model's.
            ok = value == expected || std::nextafter(expected, value) == value;
        }
        // Reports stop after ten rows while counting goes on, so the final check still gives the
        // full number.
        if (!ok && ++mismatches <= 10)
            ADD_FAILURE() << row.dump() << " got " << std::hexfloat << value << " " << error;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
