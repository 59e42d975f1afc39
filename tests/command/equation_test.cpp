#include "command/equation.h"

#include "calculation/errorbox.h"
#include "solver/faults.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using korventa::calculation::errorBoxText;
using korventa::command::readEquation;

// The fields as the window starts: x^3 - x^2 - x - 3 = 0, highest power first.
const std::array<std::string, 11> StartFields = {"0", "0", "0",  "0",  "0", "0",
                                                 "0", "1", "-1", "-1", "-3"};

// Reads field texts given highest power first; the error box's text of a
// failure, empty without one.
std::string readingFailure(const std::array<std::string, 11>& fieldsHighestFirst,
                           std::string_view separator = ".")
{
    std::array<std::string_view, 11> byPower;
    for (std::size_t power = 0; power < byPower.size(); ++power)
        byPower[power] = fieldsHighestFirst[10 - power];
    try {
        readEquation(byPower, separator);
    } catch (const std::exception& e) {
        return errorBoxText(e);
    }
    return "";
}

TEST(Equation, StartFieldsGiveTheDefaultCubic)
{
    std::array<std::string_view, 11> byPower;
    for (std::size_t power = 0; power < byPower.size(); ++power)
        byPower[power] = StartFields[10 - power];
    const korventa::command::Equation equation = readEquation(byPower, ".");
    EXPECT_EQ(equation.Coeffs, (korventa::solver::CoeffArray{-3, -1, -1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(equation.exact[0].negative);
    EXPECT_EQ(equation.exact[0].integerDigits, "3");
    EXPECT_EQ(equation.exact[3].integerDigits, "1");
    EXPECT_FALSE(equation.exact[3].negative);
}

// The exact decimal is the text's own, as typed; a text whose double is 0
// counts as 0, so the exact equation has the root finder's degree.
TEST(Equation, ExactDecimalsAsTypedAndZeroWhereTheDoubleIs)
{
    std::array<std::string_view, 11> byPower;
    byPower.fill("0");
    byPower[0] = " -1,250E-3 ";
    byPower[1] = "1E-400";
    byPower[2] = "-0,000";
    byPower[3] = "0,1";
    const korventa::command::Equation equation = readEquation(byPower, ",");
    EXPECT_TRUE(equation.exact[0].negative);
    EXPECT_EQ(equation.exact[0].integerDigits, "1");
    EXPECT_EQ(equation.exact[0].fractionDigits, "250");
    EXPECT_EQ(equation.exact[0].exponent, -3);
    EXPECT_EQ(equation.Coeffs[1], 0.0);
    for (const std::size_t zero : {1u, 2u, 4u}) {
        EXPECT_TRUE(equation.exact[zero].integerDigits.empty()) << zero;
        EXPECT_TRUE(equation.exact[zero].fractionDigits.empty()) << zero;
    }
    EXPECT_EQ(equation.exact[3].fractionDigits, "1");
    EXPECT_EQ(equation.Coeffs[3], 0.1);
}

// The constant term is read first: the failure is that of the lowest text
// that fails, whatever the higher ones hold.
TEST(Equation, StopsAtTheLowestBadField)
{
    auto fields = StartFields;
    fields[0] = "x^10";  // E5
    fields[10] = "drei"; // E15, the constant term, read first
    EXPECT_EQ(readingFailure(fields), "'drei' ist kein gültiger Gleitkommawert.");

    fields = StartFields;
    fields[5] = "drei";
    fields[9] = "1E400";
    EXPECT_EQ(readingFailure(fields), "Gleitkommaüberlauf.");
    fields[9] = "vier";
    fields[5] = "1E400";
    EXPECT_EQ(readingFailure(fields), "'vier' ist kein gültiger Gleitkommawert.");
}

TEST(Equation, MessagesAsTheErrorBoxShowsThem)
{
    auto fields = StartFields;
    fields[8] = "1E400";
    EXPECT_EQ(readingFailure(fields), "Gleitkommaüberlauf.");

    fields = StartFields;
    fields[8] = "";
    EXPECT_EQ(readingFailure(fields), "'' ist kein gültiger Gleitkommawert.");

    fields = StartFields;
    fields[10] = std::string("2\0"
                             "3",
                             3);
    EXPECT_EQ(readingFailure(fields), std::string("'2\0"
                                                  "3' ist kein gültiger Gleitkommawert.",
                                                  40));

    fields = StartFields;
    fields[9] = "1.5";
    EXPECT_EQ(readingFailure(fields, ","), "'1.5' ist kein gültiger Gleitkommawert.");
    fields[9] = "1,5";
    EXPECT_EQ(readingFailure(fields, ","), "");
}

} // namespace
