/*
 * Checks the way from a typed or pasted expression to eleven coefficient texts, and back through
 * expressionText. Parameterised rows go through two readers, textsFromExpression and
 * exactTextsFromExpression, which must agree on results as well as on failure messages. Further
 * tests cover the limits on length and nesting, the notation written for a set of fields, and the
 * order in which textsFromPaste tries its two readings. Expected results are built by fields,
 * which turns the written order into the order by power.
 */
#include "command/expression.h"

#include "words/messages.h"
#include "command/textreal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korventa::command::CoefficientTexts;
using korventa::command::ExpressionError;
using korventa::command::ExpressionLimits;
using korventa::command::expressionText;
using korventa::command::textsFromExpression;
using korventa::command::textsFromPaste;
using korventa::command::detail::exactTextsFromExpression;
namespace words = korventa::words;

// The texts given from the highest power down to the constant term.
CoefficientTexts fields(const std::vector<std::string>& highestFirst)
{
    CoefficientTexts texts;
    // Powers above the given ones must read "0", as the readers return a text for each power. An
    // empty list therefore stands for the zero polynomial, as in the row for x - x.
    texts.fill("0");
    // The last text given lands at index 0. With {"1", "0", "1"} the first goes to index 2, making
    // x^2 + 1. The list may hold no more texts than the array has places, since the index is not
    // checked.
    for (std::size_t i = 0; i < highestFirst.size(); ++i)
        texts[highestFirst.size() - 1 - i] = highestFirst[i];
    return texts;
}

// One row of input and expected texts. The name becomes part of the test's name, so it must be
// unique within its suite and made of letters and digits. The separator comes last so that rows
// with a decimal point can leave it out.
struct Expanding {
    const char* name;
    std::string text;
    std::vector<std::string> fields;
    std::string separator = ".";
};

class ExpandingTest : public testing::TestWithParam<Expanding> {};

// The reading in machine words gives up beyond them; the reading on
// FLINT's integers alone must give the same for every row.
TEST_P(ExpandingTest, GivesExactTexts)
{
    // Texts are compared, not values, so the written form counts too: 1E25 must not come back as a
    // 1 with 25 zeros.
    EXPECT_EQ(textsFromExpression(GetParam().text, GetParam().separator),
              fields(GetParam().fields));
    EXPECT_EQ(exactTextsFromExpression(GetParam().text, GetParam().separator),
              fields(GetParam().fields));
}

// The decimals are worked out exactly: (x - 1.1)^3 has 3 * 1.1 = 3.3, 3 * 1.21 = 3.63 and 1.331,
// with no binary rounding in the texts. In BeyondWords, 3037000500 squared is 9223372037000250000,
// just above the largest signed 64-bit value 9223372036854775807, so a reader confined to such
// words could not hold it.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpandingTest,
    testing::Values(
        Expanding{"Plain", "x^3 - x^2 - x - 3", {"1", "-1", "-1", "-3"}},
        Expanding{"SuperscriptsAndMinusSign", "2x² + 3x − 1", {"2", "3", "-1"}},
        Expanding{"ExactDecimalPower", "(x − 1.1)³", {"1", "-3.3", "3.63", "-1.331"}},
        Expanding{"Juxtaposition", "(x^2 + 1)(x - 2) = 0", {"1", "-2", "1", "-2"}},
        Expanding{"StarsAndDots", "3*x**2 · 2 ⋅ x", {"6", "0", "0", "0"}},
        Expanding{"TenthPower",
                  "(x - 1)^10",
                  {"1", "-10", "45", "-120", "210", "-252", "210", "-120", "45", "-10", "1"}},
        Expanding{
            "SuperscriptTen", "x¹⁰ - 1", {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"}},
        Expanding{"CancellingToZero", "x - x", {}}, Expanding{"Constant", "-(2)^3", {"-8"}},
        Expanding{"SignsAfterOperators", "x - -1 + +2", {"1", "3"}},
        Expanding{"NestedParentheses", "((((x))))^2 = 0.0", {"1", "0", "0"}},
        Expanding{"UpperCaseXAndBlanks", "\tX\u00a0^ 2\n+\r1 ", {"1", "0", "1"}},
        Expanding{"ExponentNumbers", "1E3x + 2.5e-3", {"1000", "0.0025"}},
        Expanding{"LargeAndSmallWrittenWithExponent", "1E25x - 1.5E-20", {"1E25", "-1.5E-20"}},
        Expanding{"ZeroPowerOfZero", "0^0 + x^0", {"2"}},
        Expanding{"DecimalCommaAndPoint", "1,5x + 0.25", {"1,5", "0,25"}, ","},
        Expanding{"SeparatorAlone", ",5x", {"0,5", "0"}, ","},
        // Beyond 64 bits: a product, a number of 19 digits, a sum of far
        // apart powers of ten.
        Expanding{"BeyondWords",
                  "(3037000500x)^2 - 9223372036854775808x + 1E30 + 0.5",
                  {"9223372037000250000", "-9223372036854775808",
                   "1.0000000000000000000000000000005E30"}},
        // Exact, however many digits: 1.123456789^10 has 91 decimals.
        Expanding{"ManyDigits",
                  "(1.123456789x)^10",
                  {"3.20305008831977955433179547681101481876011111992756144637935718636283"
                   "9197228211297799736601",
                   "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}),
    [](const testing::TestParamInfo<Expanding>& row) { return std::string(row.param.name); });

// One rule for signs: any number of them wherever a term or a factor
// begins (at the start, after "(", after an operator); an odd number of
// minus signs negates the power or product that follows.
INSTANTIATE_TEST_SUITE_P(
    Signs, ExpandingTest,
    testing::Values(Expanding{"DoubleAtStart", "--x", {"1", "0"}},
                    Expanding{"DoubleAtStartWithBlank", "- -x", {"1", "0"}},
                    Expanding{"AfterTimes", "2*-x", {"-2", "0"}},
                    Expanding{"AfterDotAndMinusSign", "3·−x² + 2⋅+x", {"-3", "2", "0"}},
                    Expanding{"AfterMinus", "x - -1", {"1", "1"}},
                    Expanding{"AfterPlus", "x+-1 + x++1", {"2", "0"}},
                    Expanding{"Triple", "x - - -1 - +-+x", {"2", "-1"}},
                    Expanding{"InParentheses", "(-x)(- -x) - -(-x)", {"-1", "-1", "0"}},
                    Expanding{"BelowPower", "-x^2 + 2*-2^2", {"-1", "0", "-8"}},
                    Expanding{"PowerOfNegated", "(-x)^3 + (-2)^2", {"-1", "0", "0", "4"}},
                    Expanding{"BeforeJuxtaposedFactor", "2 -x(x)", {"-1", "0", "2"}}),
    [](const testing::TestParamInfo<Expanding>& row) { return std::string(row.param.name); });

// One row of a text that must be refused, with the complete message expected. Rows are read with a
// decimal point, so there is no separator here.
struct Refusing {
    const char* name;
    std::string text;
    std::string message;
};

class RefusingTest : public testing::TestWithParam<Refusing> {};

TEST_P(RefusingTest, NamesWhatAndWhere)
{
    // Both readers must refuse the text with the same words. ADD_FAILURE does not leave the loop,
    // so the second reader is still tried when the first one accepts. An exception of an unrelated
    // type is not caught here and fails the test.
    for (const auto read : {textsFromExpression, exactTextsFromExpression}) {
        try {
            read(GetParam().text, ".");
            ADD_FAILURE() << "no failure";
        } catch (const ExpressionError& e) {
            EXPECT_EQ(e.message(), GetParam().message);
        }
    }
}

// Spares the rows the namespace and yields a std::string, which the message member needs.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> parts)
{
    return words::filled(pattern, parts);
}

// Positions count characters from 1, not bytes: in "x² − y" the y is the 6th character, though it
// is the 9th byte. The length limit applies to intermediate results. In DigitsGrowTooMany, 11
// decimals become 110 after the first power and 1100 after the second, so the second ^ at position
// 21 is named. In WideSum, the first sum spans 601 digits and passes, while adding 1E-800 would
// need 1101, so the plus at position 16 is named. DegreeOfProduct shows that x^12 is refused even
// where it would cancel.
INSTANTIATE_TEST_SUITE_P(
    Errors, RefusingTest,
    testing::Values(
        Refusing{"OtherLetter", "x^2 + y", filled(words::UnexpectedCharacter, {"y", "7"})},
        Refusing{"PositionInCharacters", "x² − y", filled(words::UnexpectedCharacter, {"y", "6"})},
        Refusing{"InvisibleCharacter", "x\u202e",
                 filled(words::UnexpectedCharacter, {"U+202E", "2"})},
        Refusing{"NumberAfterFactor", "x 2", filled(words::UnexpectedCharacter, {"2", "3"})},
        Refusing{"StrayParenthesis", "x)", filled(words::UnexpectedCharacter, {")", "2"})},
        Refusing{"Empty", " \t", std::string(words::ExpressionEmpty)},
        Refusing{"EndAfterOperator", "x +", std::string(words::UnexpectedEnd)},
        Refusing{"Unclosed", "2(x + 1", filled(words::MissingClosingParenthesis, {"2"})},
        Refusing{"DegreeOfPower", "x^12", filled(words::DegreeTooHigh, {"12", "10"})},
        Refusing{"DegreeOfProduct", "x^12 - x^12", filled(words::DegreeTooHigh, {"12", "10"})},
        Refusing{"DegreeOfJuxtaposition", "(x^6)(x^5 + 1)",
                 filled(words::DegreeTooHigh, {"11", "10"})},
        Refusing{"NegativePower", "x^-1", filled(words::BadPower, {"3", "10"})},
        Refusing{"SignedPower", "x^+2", filled(words::BadPower, {"3", "10"})},
        Refusing{"SignsWithoutFactor", "2*- -", std::string(words::UnexpectedEnd)},
        Refusing{"SignAfterEquals", "x = -0", filled(words::OnlyZeroAfterEquals, {"3"})},
        Refusing{"FractionalPower", "x^1.5", filled(words::BadPower, {"3", "10"})},
        Refusing{"LargePowerOfConstant", "2^11", filled(words::BadPower, {"2", "10"})},
        Refusing{"HugePower", "x^99999999999999999999", filled(words::BadPower, {"2", "10"})},
        Refusing{"RefusedNumber", "x + 1E5000", filled(words::NumberNotReal, {"1E5000", "5"})},
        Refusing{"OverflowingNumber", "1E400x", filled(words::NumberTooLarge, {"1E400", "1"})},
        Refusing{"OverflowingCoefficient", "(1E200x)^2",
                 filled(words::CoefficientTooLarge, {"x^2"})},
        Refusing{"TinyCoefficient", "(1E-4000x)^2", filled(words::CoefficientTooSmall, {"x^2"})},
        Refusing{"DigitsGrowTooMany", "((1.12345678912)^10)^10",
                 filled(words::ResultTooLong, {"21", "1000"})},
        Refusing{"WideSum", "1E300 + 1E-300 + 1E-800",
                 filled(words::ResultTooLong, {"16", "1000"})},
        Refusing{"NonZeroAfterEquals", "x = 1", filled(words::OnlyZeroAfterEquals, {"3"})},
        Refusing{"InvalidUtf8", "x + \xff", filled(words::InvalidUtf8, {"5"})}),
    [](const testing::TestParamInfo<Refusing>& row) { return std::string(row.param.name); });

TEST(RefusingExpressions, LongTextsAndDeepNestingAtOnce)
{
    // Ten times the permitted depth, yet the message names the 101st parenthesis: reading stops at
    // the first one beyond the limit of 100 instead of descending through the rest.
    const std::string deep = std::string(10 * ExpressionLimits::MaxDepth, '(') + "x" +
                             std::string(10 * ExpressionLimits::MaxDepth, ')');
    EXPECT_THROW(
        {
            try {
                textsFromExpression(deep, ".");
            } catch (const ExpressionError& e) {
                EXPECT_EQ(e.message(), filled(words::NestedTooDeep, {"101", "100"}));
                // Thrown again so that EXPECT_THROW sees it. The inner handler checks the words,
                // the outer macro that there was a failure at all.
                throw;
            }
        },
        ExpressionError);
    std::string huge = "x";
    // About 8 million characters, far above the limit of 10000 that the message names.
    while (huge.size() < (std::size_t{8} << 20))
        huge += " + x";
    EXPECT_THROW(
        {
            try {
                textsFromExpression(huge, ".");
            } catch (const ExpressionError& e) {
                EXPECT_EQ(e.message(), filled(words::ExpressionTooLong, {"10000"}));
                throw;
            }
        },
        ExpressionError);
    // Just within the limit: a long sum still reads.
    std::string longSum = "0";
    // The loop stops before a further " + x" would pass the limit. With 10000 characters allowed,
    // 2499 additions give a length of 9997.
    while (longSum.size() + 4 <= ExpressionLimits::MaxCharacters)
        longSum += " + x";
    // Each addition is four characters after the leading 0, so (9997 - 1) / 4 = 2499 is the number
    // of x terms and hence the coefficient of x.
    EXPECT_EQ(textsFromExpression(longSum, ".")[1], std::to_string((longSum.size() - 1) / 4));
}

TEST(ExpressionText, UsualNotationThatReadsBack)
{
    // The field "-1.0" shows that the number is normalised before it is written: it counts as -1,
    // and a coefficient of 1 or -1 in front of a power leaves just its sign.
    const CoefficientTexts typed = fields({"1", "-1.0", "-1", "-3"});
    EXPECT_EQ(expressionText(typed, "."), "x^3 - x^2 - x - 3");
    // Trailing zeros and a plus sign go, the zero term is left out, and 0,5E-30 is rewritten as
    // 5E-31.
    EXPECT_EQ(expressionText(fields({"-2,50", "0", "+0,5E-30", "7"}), ","),
              "-2,5x^3 + 5E-31*x + 7");
    EXPECT_EQ(expressionText(fields({"0", "-0"}), "."), "0");

    // These texts are already in the form the reader produces. A field such as "-1.0" would come
    // back as "-1" and fail this comparison, although the value is the same.
    for (const CoefficientTexts& texts :
         {fields({"1", "-1", "-1", "-3"}), fields({"-2.5", "0", "5E-31", "7"}),
          fields({"1E25", "0.001", "-1", "0", "0", "0", "0", "0", "0", "0", "1"})})
        EXPECT_EQ(textsFromExpression(expressionText(texts, "."), "."), texts);
}

TEST(ExpressionText, FieldThatIsNoCoefficient)
{
    // Failures of single fields keep their own types: "a" is no number, whereas 1E400 is one that
    // a double cannot hold.
    EXPECT_THROW(expressionText(fields({"1", "a"}), "."), korventa::EConvertError);
    EXPECT_THROW(expressionText(fields({"1E400", "1"}), "."), korventa::EOverflow);
}

TEST(Pasting, NumbersFirstThenExpression)
{
    // As a list, "2 -3" is two coefficients, 2x - 3; as an expression it would be the constant -1.
    // The list therefore has to be tried first.
    EXPECT_EQ(textsFromPaste("2 -3", "."), fields({"2", "-3"}));
    EXPECT_EQ(textsFromPaste("2x -3", "."), fields({"2", "-3"}));
    // A minus sign standing alone is no number, so the list fails and the expression gives 1 - 3 =
    // -2.
    EXPECT_EQ(textsFromPaste("1 - 3", "."), fields({"-2"}));
    // Neither: an expression's failure for what looks like one, else the list's.
    EXPECT_THROW(textsFromPaste("x^2 + y", "."), ExpressionError);
    EXPECT_THROW(textsFromPaste("1 2 y", "."), korventa::EConvertError);
    EXPECT_THROW(textsFromPaste(" ", "."), korventa::command::PolynomialTextError);
    // An empty cell is no "1 - 2".
    EXPECT_THROW(textsFromPaste("1\t\t-2", "."), korventa::command::PolynomialTextError);
}

} // namespace
