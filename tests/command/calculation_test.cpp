/*
 * Feeds coefficient texts to calculate and checks what arrives in a CollectingSink, or what
 * errorBoxText makes of the exception. CommandRun joins the two outcomes: a callback supplies each
 * field by its power and notes the request, so a test can see how far reading got before it
 * stopped. The reference test takes another way in, handing over an array of views ordered by
 * power, and compares lines, steps and error with stored rows.
 */
#include "command/calculation.h"
#include "command/errorbox.h"
#include "command/textreal.h"
#include "solver/faults.h"

#include "support/collectingsink.h"
#include "support/jsonlines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using korventa::command::calculate;
using korventa::command::errorBoxText;
using korventa::testing::CollectingSink;

// The fields as the window starts: x^3 - x^2 - x - 3 = 0, highest power first.
const std::array<std::string, 11> StartFields = {"0", "0", "0",  "0",  "0", "0",
                                                 "0", "1", "-1", "-1", "-3"};

// Runs the command over field texts given highest power first and records
// the powers in the order their fields were read.
struct CommandRun {
    // All the work happens during construction, so a finished CommandRun holds results and nothing
    // is left to call. The message stays empty when calculate returns normally, which is how tests
    // recognise success.
    explicit CommandRun(std::array<std::string, 11> fieldsHighestFirst, std::string separator = ".")
    {
        try {
            calculate(
                [&](int power) {
                    readPowers.push_back(power);
                    // Turns a power into a position from the top: power 0 reads index 10, the
                    // constant term, and power 10 reads index 0.
                    return fieldsHighestFirst[static_cast<std::size_t>(10 - power)];
                },
                separator, sink);
        } catch (const std::exception& e) {
            message = errorBoxText(e);
        }
    }

    CollectingSink sink;
    std::vector<int> readPowers;
    std::string message;
};

TEST(Command, StartFieldsGiveTheDefaultCubic)
{
    korventa::solver::CoeffArray Coeffs;
    korventa::command::readCoeffs(
        [](int power) { return StartFields[static_cast<std::size_t>(10 - power)]; }, ".", Coeffs);
    // CoeffArray runs from the constant term upwards, the reverse of StartFields: -3 comes first
    // and the 1 of x^3 stands at index 3.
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
    // Reading ended at the constant term, so the equally bad text at x^10 was not requested and
    // cannot have chosen the message.
    EXPECT_EQ(run.readPowers, std::vector<int>{0});
    EXPECT_TRUE(run.sink.lines.empty());
}

TEST(Command, MessagesAsTheErrorBoxShowsThem)
{
    auto fields = StartFields;
    fields[8] = "1E400";
    EXPECT_EQ(CommandRun(fields).message, "Gleitkommaüberlauf.");

    fields = StartFields;
    fields[8] = "";
    EXPECT_EQ(CommandRun(fields).message, "'' ist kein gültiger Gleitkommawert.");

    fields = StartFields;
    // The length 3 keeps the NUL inside the string, and splitting the literal stops the 3 from
    // joining the octal escape. The expected 40 counts bytes: 5 for the quoted part and 35 for the
    // rest, with ü taking two in UTF-8.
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

TEST(ReferenceVectors, EveryCaseMatchesTheExactModel)
{
    const auto rows = korventa::testing::readJsonLines("roots.jsonl");
    ASSERT_EQ(rows.size(), 300u);
    int mismatches = 0;
    for (const auto& row : rows) {
        std::array<std::string, 11> texts;
        // These views point into texts, which must stay alive and unchanged until calculate has
        // returned.
        std::array<std::string_view, 11> byPower;
        const auto& highestFirst = row["coefficients_highest_first"];
        for (int power = 0; power <= 10; ++power) {
            texts[static_cast<std::size_t>(power)] =
                highestFirst[static_cast<std::size_t>(10 - power)].get<std::string>();
            byPower[static_cast<std::size_t>(power)] = texts[static_cast<std::size_t>(power)];
        }
        CollectingSink sink;
        std::string error;
        try {
            calculate(byPower, ".", sink);
        } catch (const std::exception& e) {
            error = errorBoxText(e);
        }
        // A null error in the row demands that no exception came; otherwise the error box texts
        // must be equal.
        const bool ok =
            sink.lines == row["lines"].get<std::vector<std::string>>() &&
            sink.steps == row["steps"].get<std::vector<int>>() &&
            (row["error"].is_null() ? error.empty() : error == row["error"].get<std::string>());
        // Each mismatch is counted, but the first five alone are printed in full.
        if (!ok && ++mismatches <= 5) {
            std::string got;
            for (const auto& l : sink.lines)
                got += l + " | ";
            ADD_FAILURE() << row.dump() << "\n got " << got << " steps " << sink.steps.size()
                          << " error " << error;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
