/*
 * Runs the window's command on eleven field texts and checks the listed lines, the order in which
 * the fields are read and the text of the error box. CommandRun does all its work in its
 * constructor: it hands Calculate a reader that looks a field up by its power, a separator and a
 * collecting sink, and turns an exception into the message. The tests then compare its members,
 * where an empty message means that Calculate returned normally.
 */
#include "calculation.h"

#include "collectingsink.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using korventa::app::Calculate;
using korventa::app::ErrorBoxText;
using korventa::testing::CollectingSink;

// The fields as the window starts: x^3 - x^2 - x - 3 = 0, highest power first.
const std::array<std::string, 11> StartFields = {"0", "0", "0",  "0",  "0", "0",
                                                 "0", "1", "-1", "-1", "-3"};

// Runs the command over field texts given highest power first and records
// the powers in the order their fields were read.
struct CommandRun {
    explicit CommandRun(std::array<std::string, 11> fieldsHighestFirst, std::string separator = ".")
    {
        try {
            Calculate(
                [&](int power) {
                    // Recorded before the text is returned, so a field whose text is then refused
                    // still appears in the list.
                    readPowers.push_back(power);
                    return fieldsHighestFirst[static_cast<std::size_t>(10 - power)];
                },
                separator, sink);
        } catch (const std::exception& e) {
            message = ErrorBoxText(e);
        }
    }

    CollectingSink sink;
    std::vector<int> readPowers;
    std::string message;
};

TEST(Command, StartFieldsGiveTheDefaultCubic)
{
    korventa::solver::CoeffArray Coeffs;
    korventa::app::ReadCoeffs(
        [](int power) { return StartFields[static_cast<std::size_t>(10 - power)]; }, ".", Coeffs);
    // The array is indexed by power, the fields run the other way: field 10, "-3", becomes entry
    // 0.
    EXPECT_EQ(Coeffs, (korventa::solver::CoeffArray{-3, -1, -1, 1, 0, 0, 0, 0, 0, 0, 0}));

    const CommandRun run(StartFields);
    EXPECT_EQ(run.message, "");
    EXPECT_EQ(run.sink.lines.size(), 3u);
    EXPECT_EQ(run.readPowers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Command, StopsAtTheLowestBadField)
{
    auto fields = StartFields;
    fields[0] = "x^10";  // E5
    fields[10] = "drei"; // E15, the constant term, read first
    const CommandRun run(fields);
    EXPECT_EQ(run.message, "'drei' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(run.readPowers, std::vector<int>{0});
    EXPECT_TRUE(run.sink.lines.empty());
}

TEST(Command, MessagesAsTheErrorBoxShowsThem)
{
    auto fields = StartFields;
    // Field 8 holds power 2. 1E400 is a well-formed number above the double range of about
    // 1.8E308, so it counts as an overflow and not as bad text.
    fields[8] = "1E400";
    EXPECT_EQ(CommandRun(fields).message, "Gleitkommaüberlauf.");

    fields = StartFields;
    fields[8] = "";
    EXPECT_EQ(CommandRun(fields).message, "'' ist kein gültiger Gleitkommawert.");

    fields = StartFields;
    // The length 3 keeps the zero byte inside the string; the literal is split because \03 would
    // be read as one octal escape.
    fields[10] = std::string("2\0"
                             "3",
                             3);
    EXPECT_EQ(CommandRun(fields).message, std::string("'2\0"
                                                      "3' ist kein gültiger Gleitkommawert.",
                                                      40));

    fields = StartFields;
    fields[9] = "1.5";
    EXPECT_EQ(CommandRun(fields, ",").message, "'1.5' ist kein gültiger Gleitkommawert.");
    fields[9] = "1,5";
    EXPECT_EQ(CommandRun(fields, ",").message, "");
}

TEST(Command, ARootOfTwoToThe120AndMoreGetsAnExponentText)
{
    std::array<std::string, 11> fields{"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "-1E200"};
    const CommandRun run(fields);
    EXPECT_EQ(run.sink.lines, std::vector<std::string>{"1E+200"});
}

// The last character decides: '/' (0x2F) lies just above the period (0x2E) and gets one, ')'
// (0x29) and the space do not.
TEST(ErrorBox, AppendsAPeriodAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorBoxText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(ErrorBoxText("schon."), "schon.");
    EXPECT_EQ(ErrorBoxText("Klammer)"), "Klammer)");
    EXPECT_EQ(ErrorBoxText("Leer "), "Leer ");
    EXPECT_EQ(ErrorBoxText("Ende/"), "Ende/.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

} // namespace
