#include "cli/solvetool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun runTool(std::vector<std::string_view> args, const std::string& input = "",
                std::string_view localeSeparator = ".")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = korventa::cli::runSolveTool(args, in, out, err, localeSeparator);
    return {code, out.str(), err.str()};
}

TEST(SolveTool, ListsRootLinesInOrderOfDiscovery)
{
    const ToolRun run = runTool({"1", "-1", "-1", "-3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "2.1303954\n-0.5651977\t+1.0434274\u00B7i\n-0.5651977\t-1.0434274\u00B7i\n");
    EXPECT_EQ(run.err, "");
}

TEST(SolveTool, NegativeNumbersAreCoefficientsNotOptions)
{
    EXPECT_EQ(runTool({"1", "-3", "-.5"}).exitCode, 0);
    EXPECT_EQ(runTool({"1", "-,5"}, "", ",").out, "0.5\n");
    EXPECT_EQ(runTool({"--decimal-separator", ",", "2", "-1,5"}).out, "0.75\n");
    EXPECT_EQ(runTool({"--", "1", "-E"}).err, "'-E' ist kein gültiger Gleitkommawert.\n");
}

TEST(SolveTool, FailuresKeepTheLinesFoundAndExitWithOne)
{
    const ToolRun bad = runTool({"1", "1,5"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "'1,5' ist kein gültiger Gleitkommawert.\n");

    const ToolRun overflow = runTool({"1", "0", "1E300"});
    EXPECT_EQ(overflow.exitCode, 1);
    EXPECT_EQ(overflow.err, "Gleitkommaüberlauf.\n");
}

TEST(SolveTool, ControlBytesOfAUserTextDoNotReachTheTerminal)
{
    const ToolRun run = runTool({"\x1b[2J\x9b"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "'\\x1b[2J\\x9b' ist kein gültiger Gleitkommawert.\n");
}

TEST(SolveTool, UsageErrorsExitWithTwo)
{
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {},
             {"-x"},
             {"--json"},
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
             {"--decimal-separator"},
             {"--decimal-separator", "ab", "1"},
             {"--batch", "1"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Aufruf: korventa-solve"), std::string::npos);
    }
    EXPECT_EQ(runTool({"--help"}).exitCode, 0);
    EXPECT_EQ(runTool({"--version"}).out.rfind("korventa-solve ", 0), 0u);
}

TEST(SolveTool, JsonObjectCarriesLinesRootsAndError)
{
    const auto ok = nlohmann::json::parse(runTool({"--json", "1", "0", "1"}).out);
    EXPECT_EQ(ok["lines"], nlohmann::json({"0\t+1\u00B7i", "0\t-1\u00B7i"}));
    ASSERT_EQ(ok["roots"].size(), 2u);
    EXPECT_NEAR(ok["roots"][0]["re"].get<double>(), 0.0, 1e-15);
    EXPECT_EQ(ok["roots"][0]["im"].get<double>(), -ok["roots"][1]["im"].get<double>());
    EXPECT_TRUE(ok["error"].is_null());

    const ToolRun failed = runTool({"--json", "1", "\"\\"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(nlohmann::json::parse(failed.out)["error"],
              "'\"\\' ist kein gültiger Gleitkommawert.");
}

TEST(SolveTool, BatchAnswersEveryLineWithOneObject)
{
    const std::string input = "1 -1 -1 -3\n"
                              "\n"
                              "1\t0 1E300\r\n"
                              "x \xff\x01\n"
                              "1 2 3 4 5 6 7 8 9 10 11 12\n"
                              "2 -4";
    const ToolRun run = runTool({"--batch"}, input);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<nlohmann::json> objects;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[0]["lines"].size(), 3u);
    EXPECT_FALSE(objects[1]["error"].is_null());
    EXPECT_EQ(objects[2]["error"], "Gleitkommaüberlauf.");
    // The constant term, last on the line, is read first.
    EXPECT_EQ(objects[3]["error"], "'\uFFFD\x01' ist kein gültiger Gleitkommawert.");
    EXPECT_FALSE(objects[4]["error"].is_null());
    EXPECT_EQ(objects[5]["lines"], nlohmann::json({"2"}));
}

} // namespace
