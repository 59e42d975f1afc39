/*
 * Checks the clipboard form of a polynomial, a plain list of numbers from the highest power down.
 * textsFromPolynomialText turns such a list into texts by power, and polynomialText writes one
 * that must read back as the same fields. The tests pin down which separators count, when a list
 * is refused and which fields cannot be copied. Expected columns are written from the top and
 * turned round by fromTop.
 */
#include "command/polynomialtext.h"

#include "words/messages.h"
#include "command/textreal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using korventa::command::CoefficientTexts;
using korventa::command::polynomialText;
using korventa::command::textsFromPolynomialText;
namespace words = korventa::words;

// The texts of the column of fields as it reads from the top, x^10 first.
CoefficientTexts fromTop(CoefficientTexts column)
{
    // Works on its own copy. The top entry, x^10, moves to index 10 and the constant term to index
    // 0.
    std::reverse(column.begin(), column.end());
    return column;
}

// One row of pasted text with the whole column it must fill, zeros included, since powers left out
// are part of the result.
struct Pasting {
    const char* name;
    std::string text;
    std::string separator;
    CoefficientTexts fields; // from the top
};

class PastingTest : public testing::TestWithParam<Pasting> {};

TEST_P(PastingTest, FillsFieldsHighestPowerFirst)
{
    EXPECT_EQ(textsFromPolynomialText(GetParam().text, GetParam().separator),
              fromTop(GetParam().fields));
}

// A list shorter than eleven fills the lower powers: "1 -1 -1 -3" starts at x^3. Runs of blanks
// and line ends separate once, blanks around a semicolon belong to it, and a line end after the
// last number adds no cell. The numbers themselves are passed on unchanged, so "1e3" and "+.5"
// keep their spelling.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastingTest,
    testing::Values(Pasting{"Blanks",
                            "1 -1 -1 -3",
                            ".",
                            {"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"}},
                    Pasting{"EveryKindOfSeparator",
                            " 1\t2;3\n4\r\n5 ; 6\t7  8\n\n9\t10\t11\r\n",
                            ".",
                            {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
                    Pasting{"OneNumberIsTheConstantTerm",
                            "5",
                            ".",
                            {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "5"}},
                    // A spreadsheet row from a German locale: the comma stays in the number.
                    Pasting{"DecimalComma",
                            "1,5\t-2,25",
                            ",",
                            {"0", "0", "0", "0", "0", "0", "0", "0", "0", "1,5", "-2,25"}},
                    Pasting{"TextsKeptAsWritten",
                            "1e3 +.5",
                            ".",
                            {"0", "0", "0", "0", "0", "0", "0", "0", "0", "1e3", "+.5"}}),
    [](const testing::TestParamInfo<Pasting>& row) { return std::string(row.param.name); });

TEST(PastingFails, TooManyOrNoNumbers)
{
    // Returns the message so that one line can check each text. The fallback is spelled as
    // std::string because the returns of a lambda must deduce the same type.
    const auto reason = [](const std::string& text) {
        try {
            textsFromPolynomialText(text, ".");
        } catch (const korventa::command::PolynomialTextError& e) {
            return e.message();
        }
        return std::string("no failure");
    };
    EXPECT_EQ(reason("1 2 3 4 5 6 7 8 9 10 11 12"), words::TooManyNumbersInClipboard);
    // The count decides, not the values: a twelfth number is refused even when it is 0.
    EXPECT_EQ(reason("1;2;3;4;5;6;7;8;9;10;11;0"), words::TooManyNumbersInClipboard);
    EXPECT_EQ(reason(""), words::NoNumbersInClipboard);
    EXPECT_EQ(reason(" \r\n"), words::NoNumbersInClipboard);
    // An empty cell of a spreadsheet row is a coefficient left out, not a
    // separator twice: skipped, it would shift the lower powers.
    for (const char* text :
         {"1\t\t-2", "1;;-2", "1; ;-2", "1\t;-2", "1;2;", "\t1\t2", "1\t2\t\r\n3", " \t;\r\n"})
        EXPECT_EQ(reason(text), words::EmptyCellInClipboard) << text;
}

TEST(PastingFails, ANumberThatIsNoCoefficient)
{
    // With a decimal point in force, the comma in "1,5" neither separates cells nor belongs to a
    // number, so the conversion refuses that cell.
    EXPECT_THROW(textsFromPolynomialText("1 x 3", "."), korventa::EConvertError);
    EXPECT_THROW(textsFromPolynomialText("1 1,5", "."), korventa::EConvertError);
    EXPECT_THROW(textsFromPolynomialText("1E400", "."), korventa::EOverflow);
}

TEST(CopyingPolynomial, RoundTripsThroughPasting)
{
    const CoefficientTexts fields =
        fromTop({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1,5", "-3"});
    const std::string text = polynomialText(fields, ",");
    EXPECT_EQ(text, "0 0 0 0 0 0 0 1 -1 -1,5 -3");
    // The leading zeros are written too, so the text always holds eleven numbers here and each
    // finds its old place.
    EXPECT_EQ(textsFromPolynomialText(text, ","), fields);
    // Blanks around a number are left out.
    EXPECT_EQ(
        polynomialText(fromTop({" 1", "2 ", "3", "4", "5", "6", "7", "8", "9", "10", "11"}), "."),
        "1 2 3 4 5 6 7 8 9 10 11");
}

TEST(CopyingPolynomial, RefusesATextThatPastesAsAnotherPolynomial)
{
    // An empty field, two numbers in one field, a separator or no number.
    for (const char* field : {"", "  ", "1 2", "1;", "X", "1,5"}) {
        // Built anew for each text, so exactly one field, the one of x^2, is bad in each pass.
        CoefficientTexts fields =
            fromTop({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
        fields[2] = field;
        try {
            polynomialText(fields, ".");
            ADD_FAILURE() << "copied with \"" << field << '"';
        } catch (const korventa::command::PolynomialTextError& e) {
            // The one message covers the whole group. "1 2" and "1;" would change the number of
            // cells, and "1,5" is no number while the separator is a point.
            EXPECT_EQ(e.message(), words::PolynomialNotCopyable);
        }
    }
}

} // namespace
