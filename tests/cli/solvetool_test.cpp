#include "cli/solvetool.h"

#include "cli/linesplitter.h"
#include "words/messages.h"
#include "words/systemreason.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using korventa::cli::ChannelFailure;

// Standard input from a text, handed out in pieces of `piece` bytes so that
// lines and line ends fall across reads; optionally failing with `error`
// once the text is used up.
class TextInput : public korventa::cli::Input {
public:
    explicit TextInput(std::string text, std::size_t piece = 4096, int error = 0)
        : m_text(std::move(text)), m_piece(piece), m_error(error)
    {}
    std::size_t read(std::span<char> buffer) override
    {
        ++reads;
        if (m_at == m_text.size() && m_error != 0)
            throw ChannelFailure(ChannelFailure::Channel::Input, m_error);
        const std::size_t count = std::min({buffer.size(), m_piece, m_text.size() - m_at});
        std::copy_n(m_text.data() + m_at, count, buffer.data());
        m_at += count;
        return count;
    }
    int reads = 0;

private:
    std::string m_text;
    std::size_t m_piece;
    int m_error;
    std::size_t m_at = 0;
};

// Standard output into a text; once `capacity` bytes are taken, every write
// fails as on a full disk.
class TextOutput : public korventa::cli::Output {
public:
    explicit TextOutput(std::size_t capacity = std::string::npos) : m_capacity(capacity) {}
    void write(std::string_view bytes) override
    {
        if (text.size() + bytes.size() > m_capacity)
            throw ChannelFailure(ChannelFailure::Channel::Output, ENOSPC);
        text.append(bytes);
    }
    std::string text;

private:
    std::size_t m_capacity;
};

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun runTool(std::vector<std::string_view> args, const std::string& input = "",
                std::string_view localeSeparator = ".")
{
    TextInput in(input);
    TextOutput out;
    std::ostringstream err;
    const int code = korventa::cli::runSolveTool(args, in, out, err, localeSeparator);
    return {code, out.text, err.str()};
}

std::vector<nlohmann::json> objectsOf(const std::string& jsonLines)
{
    std::vector<nlohmann::json> objects;
    std::istringstream lines(jsonLines);
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    return objects;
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
    EXPECT_EQ(runTool({"--", "1", "-E"}).err,
              "korventa-solve: '-E' ist kein gültiger Gleitkommawert.\n");
}

TEST(SolveTool, FailuresKeepTheLinesFoundAndExitWithOne)
{
    const ToolRun bad = runTool({"1", "1,5"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "korventa-solve: '1,5' ist kein gültiger Gleitkommawert.\n");

    const ToolRun overflow = runTool({"1", "0", "1E300"});
    EXPECT_EQ(overflow.exitCode, 1);
    EXPECT_EQ(overflow.err, "korventa-solve: Gleitkommaüberlauf.\n");
}

TEST(SolveTool, TheFirstBadCoefficientIsNamed)
{
    // The equation is read constant term first; the message names the first
    // argument that is no coefficient, whatever fails after it.
    for (const auto& [args, named] :
         std::vector<std::pair<std::vector<std::string_view>, std::string>>{
             {{"a", "b", "c"}, "korventa-solve: 'a' ist kein gültiger Gleitkommawert.\n"},
             {{"1", "b", "1E999"}, "korventa-solve: 'b' ist kein gültiger Gleitkommawert.\n"},
             {{"1E999", "1", "c"}, "korventa-solve: Gleitkommaüberlauf.\n"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, named) << args.front();
    }
}

TEST(SolveTool, AValueAttachedToTheShortOptionIsTheExpression)
{
    const ToolRun apart = runTool({"-e", "x^2-1"});
    EXPECT_EQ(apart.out, "1\n-1\n");
    for (const std::string_view attached : {"-ex^2-1", "--expression=x^2-1"}) {
        const ToolRun run = runTool({attached});
        EXPECT_EQ(run.exitCode, 0) << attached;
        EXPECT_EQ(run.out, apart.out) << attached;
    }
}

TEST(SolveTool, BatchReadsAFileOrStandardInput)
{
    const std::string input = "1 -2\nx^2 - 4\n";
    const std::string fromInput = runTool({"--batch"}, input).out;
    ASSERT_EQ(objectsOf(fromInput).size(), 2u);
    EXPECT_EQ(runTool({"--batch", "-"}, input).out, fromInput);

    const std::string path = ::testing::TempDir() + "korventa-batch-file.txt";
    std::ofstream(path) << input;
    const std::string attached = "--batch=" + path;
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--batch", path}, {attached}, {path, "--batch", "--jobs", "2"}}) {
        const ToolRun run = runTool(args, "not read\n");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, fromInput);
    }
    std::remove(path.c_str());

    // A file that cannot be read is named, with the reason in German.
    const ToolRun missing = runTool({"--batch", path});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "korventa-solve: Die Datei '" + path +
                               "' kann nicht gelesen werden: Datei oder Verzeichnis nicht "
                               "gefunden\n");
    const ToolRun folder = runTool({"--batch", ::testing::TempDir()});
    EXPECT_EQ(folder.exitCode, 3);
    EXPECT_NE(folder.err.find("kann nicht gelesen werden: ist ein Verzeichnis"), std::string::npos);
}

TEST(SolveTool, ControlBytesOfAUserTextDoNotReachTheTerminal)
{
    const ToolRun run = runTool({"\x1b[2J\x9b"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "korventa-solve: '\\x1b[2J\\x9b' ist kein gültiger Gleitkommawert.\n");
}

TEST(SolveTool, DirectionControlsOfAUserTextAreEscapedToo)
{
    // A right-to-left override, an isolate and a paragraph separator would
    // reorder the rest of the message on the terminal.
    EXPECT_EQ(
        runTool({"1", "\u2067\u2029"}).err,
        "korventa-solve: '\\xe2\\x81\\xa7\\xe2\\x80\\xa9' ist kein gültiger Gleitkommawert.\n");
    EXPECT_EQ(runTool({"1", "5\u202E1"}).err,
              "korventa-solve: '5\\xe2\\x80\\xae1' ist kein gültiger Gleitkommawert.\n");
    // So are a no-break space, which looks like a blank, a zero-width space
    // and DEL, which look like nothing.
    EXPECT_EQ(
        runTool({"1", "1\u00A02\u200B\x7f"}).err,
        "korventa-solve: '1\\xc2\\xa02\\xe2\\x80\\x8b\\x7f' ist kein gültiger Gleitkommawert.\n");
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
             // A separator that the syntax or the command line already uses.
             {"--decimal-separator", "-", "--json", "1"},
             {"--decimal-separator=5", "1"},
             {"--decimal-separator", "e", "1"},
             {"--decimal-separator", "+", "1"},
             {"--decimal-separator", " ", "1"},
             {"--decimal-separator", "\t", "--batch"},
             {"--decimal-separator", "\xc3\xa9\x80", "1"},
             {"--decimal-separator", "\xc3", "1"},
             {"--decimal-separator", "\u202E", "1"},
             {"--batch", "--jobs", "0"},
             {"--batch", "--jobs=x"},
             {"--batch", "--jobs"},
             // One file at most, and no coefficients.
             {"--batch", "a", "b"},
             {"--batch=a", "b"},
             {"-e"},
             {"--expression", "x", "1"},
             {"--batch", "-e", "x"},
             // Threads serve a batch only.
             {"--jobs", "2", "1", "-1"},
             {"--jobs=2", "--json", "1", "-1"},
             // Digits: 1 to 1000, written as a plain number, and proven only.
             {"--digits", "0", "1", "-2"},
             {"--digits=1001", "1", "-2"},
             {"--digits", "x", "1"},
             {"--digits", "+5", "1"},
             {"--digits=", "1"},
             {"--digits"},
             {"--digits", "3", "--no-verify", "1", "-2"},
             {"--exact-forms", "1", "-1"},
             {"--exact-forms", "--json", "-e", "x^2 - 2"}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Aufruf: korventa-solve"), std::string::npos);
    }
    EXPECT_EQ(runTool({"--jobs", "2", "1", "-1"}).err,
              "korventa-solve: --jobs gilt nur mit --batch.\n"
              "Aufruf: korventa-solve [OPTIONEN] KOEFFIZIENT...  (mehr mit --help)\n");
    EXPECT_EQ(runTool({"--help"}).exitCode, 0);
    EXPECT_NE(runTool({"--help"}).out.find("Fehler bitte melden an"), std::string::npos);
    EXPECT_EQ(runTool({"--version"}).out, "korventa-solve " KORVENTA_VERSION "\n" +
                                              std::string(korventa::words::CopyrightLine) + "\n" +
                                              std::string(korventa::words::LicenceLines) + "\n");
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

TEST(SolveTool, JsonRootsCarryTheirCertificates)
{
    const auto sound = nlohmann::json::parse(runTool({"--json", "1", "0", "1"}).out);
    EXPECT_EQ(sound["verified"], true);
    EXPECT_EQ(sound["mended"], false);
    for (const auto& root : sound["roots"]) {
        EXPECT_EQ(root["multiplicity"], 1);
        EXPECT_LE(root["radius"].get<double>(), 1e-15);
    }

    // (x - 1)^3 is listed from its exact roots.
    const auto mended = nlohmann::json::parse(runTool({"--json", "1", "-3", "3", "-1"}).out);
    EXPECT_EQ(mended["lines"], nlohmann::json({"1", "1", "1"}));
    EXPECT_EQ(mended["mended"], true);
    for (const auto& root : mended["roots"]) {
        EXPECT_EQ(root["re"], 1.0);
        EXPECT_EQ(root["radius"], 0.0);
        EXPECT_EQ(root["multiplicity"], 3);
    }

    // --no-verify: the root finder's lines, nothing proven.
    const auto plain =
        nlohmann::json::parse(runTool({"--json", "--no-verify", "1", "-3", "3", "-1"}).out);
    EXPECT_EQ(plain["verified"], false);
    EXPECT_EQ(plain["mended"], false);
    EXPECT_NE(plain["lines"], mended["lines"]);
    for (const auto& root : plain["roots"]) {
        EXPECT_TRUE(root["radius"].is_null());
        EXPECT_TRUE(root["multiplicity"].is_null());
    }
    // The plain text output stays lines only.
    EXPECT_EQ(runTool({"1", "-3", "3", "-1"}).out, "1\n1\n1\n");
}

TEST(SolveTool, CountsOfAVerifiedAnswerAddUpToTheDegree)
{
    struct Case {
        std::vector<std::string_view> coefficients;
        std::vector<int> counts;
    };
    for (const Case& c :
         std::vector<Case>{// A double root as a pair of lines: each stands for one root.
                           {{"1", "-2", "1"}, {1, 1}},
                           // The "0" of x^4 - x^2 is a real line over two roots.
                           {{"1", "0", "-1", "0", "0"}, {2, 1, 1}},
                           // Mended: each copy of the triple root is a line of its own.
                           {{"1", "-3", "3", "-1"}, {1, 1, 1}}}) {
        std::vector<std::string_view> args{"--json"};
        args.insert(args.end(), c.coefficients.begin(), c.coefficients.end());
        const auto answer = nlohmann::json::parse(runTool(args).out);
        ASSERT_EQ(answer["verified"], true);
        std::vector<int> counts;
        for (const auto& root : answer["roots"])
            counts.push_back(root["count"].get<int>());
        EXPECT_EQ(counts, c.counts) << c.coefficients.size() - 1;
    }
}

TEST(SolveTool, AnswersThatAreNotProvenSaySoOnStandardError)
{
    // Two roots 10^-80 apart: beyond what the exact roots separate.
    const std::vector<std::string_view> cluster{"-e", "(x - 1)(x - 1 - 1E-80)"};
    const ToolRun plain = runTool(cluster);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "1\t+0.0000001\u00B7i\n1\t-0.0000001\u00B7i\n");
    EXPECT_EQ(plain.err, "korventa-solve: " + std::string(korventa::words::NotProvenNote) + "\n");

    std::vector<std::string_view> required{"--require-verified"};
    required.insert(required.end(), cluster.begin(), cluster.end());
    EXPECT_EQ(runTool(required).exitCode, 4);
    EXPECT_EQ(runTool({"--require-verified", "1", "-2", "1"}).exitCode, 0);
    EXPECT_EQ(runTool({"--require-verified", "1", "-2", "1"}).err, "");
    // Without the check nothing is claimed, and nothing is said.
    EXPECT_EQ(runTool({"--no-verify", "-e", "(x - 1)(x - 1 - 1E-80)"}).err, "");
    EXPECT_EQ(runTool({"--no-verify", "--require-verified", "1", "2"}).exitCode, 2);

    // A batch exits with 4 when any of its answers is unproven or failed.
    EXPECT_EQ(runTool({"--batch", "--require-verified"}, "1 -2 1\n1 2\n").exitCode, 0);
    EXPECT_EQ(
        runTool({"--batch", "--require-verified"}, "1 -2 1\n(x - 1)(x - 1 - 1E-80)\n").exitCode, 4);
    EXPECT_EQ(runTool({"--batch", "--require-verified"}, "1 -2 1\n1 y\n").exitCode, 4);
    EXPECT_EQ(runTool({"--batch"}, "(x - 1)(x - 1 - 1E-80)\n").exitCode, 0);
}

TEST(SolveTool, MendedLinesRoundAHalfAtTheSeventhDecimalAwayFromZero)
{
    // The roots -0.00000175 and 0.00000025 lie halfway at the seventh
    // decimal; their nearest doubles lie just inside, but the line is
    // written from the double brought to 17 decimals first, where the half
    // is exact again, and a half goes away from zero.
    const auto tie = nlohmann::json::parse(runTool({"--json", "1", "0.00000175", "0"}).out);
    EXPECT_EQ(tie["mended"], true);
    EXPECT_EQ(tie["lines"], nlohmann::json({"-0.0000018", "0"}));
    EXPECT_EQ(tie["roots"][0]["re"], -0.00000175);
    EXPECT_EQ(runTool({"4", "-0.000001"}).out, "0.0000003\n");
    EXPECT_EQ(runTool({"1", "-0.00000175", "0"}).out.find("0.0000018\n") != std::string::npos,
              true);
}

TEST(SolveTool, DigitsOneLinePerRootAndBesideTheDoubles)
{
    EXPECT_EQ(runTool({"--digits", "30", "1", "0", "-2"}).out,
              "1.41421356237309504880168872421\n-1.41421356237309504880168872421\n");
    EXPECT_EQ(runTool({"--digits=12", "1", "-1", "-1", "-3"}).out,
              "2.13039543477\n-0.565197717384\t+1.04342743589\u00B7i\n"
              "-0.565197717384\t-1.04342743589\u00B7i\n");
    // The double root 1 is one number per line, although its lines are a
    // pair; the digits have 1,000 places.
    EXPECT_EQ(runTool({"--digits", "3", "1", "-2", "1"}).out, "1.00\n1.00\n");
    EXPECT_EQ(runTool({"--digits", "1000", "1", "0", "-2"}).out.size(), 2 * 1002u + 1);

    const auto json =
        nlohmann::json::parse(runTool({"--json", "--digits", "4", "1", "0", "1"}).out);
    EXPECT_EQ(json["digitsProven"], true);
    EXPECT_EQ(json["roots"][0]["reDigits"], "0");
    EXPECT_EQ(json["roots"][0]["imDigits"], "1.000");
    EXPECT_EQ(json["roots"][1]["imDigits"], "-1.000");
    const auto batch = objectsOf(runTool({"--batch", "--digits", "2"}, "8 -1\n1 2\n").out);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0]["roots"][0]["reDigits"], "0.13");
    EXPECT_EQ(batch[1]["roots"][0]["reDigits"], "-2.0");
    // Without digits asked for, the objects stay as they were.
    EXPECT_FALSE(objectsOf(runTool({"--batch"}, "8 -1\n").out)[0].contains("digitsProven"));

    // Nothing proven, no digits: the lines stand, and standard error says so.
    const ToolRun cluster = runTool({"--digits", "10", "-e", "(x - 1)(x - 1 - 1E-80)"});
    EXPECT_EQ(cluster.out, "1\t+0.0000001\u00B7i\n1\t-0.0000001\u00B7i\n");
    EXPECT_EQ(cluster.err, "korventa-solve: " + std::string(korventa::words::NotProvenNote) + "\n");
    const auto open = nlohmann::json::parse(
        runTool({"--json", "--digits", "10", "-e", "(x - 1)(x - 1 - 1E-80)"}).out);
    EXPECT_EQ(open["digitsProven"], false);
    EXPECT_TRUE(open["roots"][0]["reDigits"].is_null());
}

TEST(SolveTool, RootsOverManyDecadesAreMendedToTheirExactRoots)
{
    // Nine roots 10^-100, 10^-75, ..., 10^100: the root finder lists the
    // tiny ones as complex lines and 10^50 far off.
    const auto nine = nlohmann::json::parse(
        runTool({"--json", "--digits", "3", "-e",
                 "(x - 1E-100)(x - 1E-75)(x - 1E-50)(x - 1E-25)(x - 1)(x - 1E25)(x - 1E50)"
                 "(x - 1E75)(x - 1E100)"})
            .out);
    EXPECT_EQ(nine["verified"], true);
    EXPECT_EQ(nine["mended"], true);
    EXPECT_EQ(nine["digitsProven"], true);
    std::vector<double> roots;
    std::vector<std::string> digits;
    for (const auto& root : nine["roots"]) {
        roots.push_back(root["re"].get<double>());
        digits.push_back(root["reDigits"].get<std::string>());
        EXPECT_EQ(root["im"], 0.0);
    }
    EXPECT_EQ(roots,
              (std::vector<double>{1e-100, 1e-75, 1e-50, 1e-25, 1, 1e25, 1e50, 1e75, 1e100}));
    EXPECT_EQ(digits,
              (std::vector<std::string>{"1.00E-100", "1.00E-75", "1.00E-50", "1.00E-25", "1.00",
                                        "1.00E+25", "1.00E+50", "1.00E+75", "1.00E+100"}));
}

TEST(SolveTool, TheZeroPolynomialClaimsNoProof)
{
    const ToolRun plain = runTool({"0", "0"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, "korventa-solve: Jede Zahl ist Nullstelle: alle Koeffizienten sind 0.\n");
    EXPECT_EQ(runTool({"--require-verified", "1E-400"}).exitCode, 4);

    const auto zero = nlohmann::json::parse(runTool({"--json", "0"}).out);
    EXPECT_EQ(zero["roots"], nlohmann::json::array());
    EXPECT_EQ(zero["everyNumber"], true);
    EXPECT_EQ(zero["verified"], false);
    // A nonzero constant has no roots, and that is proven.
    const auto constant = nlohmann::json::parse(runTool({"--json", "5"}).out);
    EXPECT_EQ(constant["verified"], true);
    EXPECT_FALSE(constant.contains("everyNumber"));
    EXPECT_EQ(runTool({"5"}).err, "");
}

TEST(SolveTool, ExpressionInPlaceOfCoefficients)
{
    const std::string lines = runTool({"1", "-1", "-1", "-3"}).out;
    EXPECT_EQ(runTool({"-e", "x^3 - x^2 - x - 3"}).out, lines);
    EXPECT_EQ(runTool({"--expression=(x^2 + 1)(x - 2) + x^2 - 2x - 1"}).out, lines);

    // The JSON echoes the texts that were solved.
    const auto solved = nlohmann::json::parse(runTool({"--json", "-e", "(x - 1.1)^3"}).out);
    EXPECT_EQ(solved["coefficients"],
              nlohmann::json({"0", "0", "0", "0", "0", "0", "0", "1", "-3.3", "3.63", "-1.331"}));
    EXPECT_EQ(solved["lines"], nlohmann::json({"1.1", "1.1", "1.1"}));
    EXPECT_FALSE(nlohmann::json::parse(runTool({"--json", "1", "2"}).out).contains("coefficients"));

    const ToolRun refused = runTool({"-e", "x^2 + y"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "korventa-solve: Unerwartetes Zeichen 'y' an Stelle 7.\n");
    const auto refusedJson = nlohmann::json::parse(runTool({"--json", "-e", "x^12"}).out);
    EXPECT_TRUE(refusedJson["coefficients"].is_null());
    EXPECT_EQ(refusedJson["error"], "Grad 12 ist größer als 10.");
}

TEST(SolveTool, ALongUserTextIsQuotedByItsEnds)
{
    // The same shortening as the window's box, on standard error and in JSON.
    const std::string ends(32, '1');
    const std::string ones = std::string(9000, '1') + "x";
    const std::string notANumber =
        "Die Zahl '" + ends + "…" + ends + "' an Stelle 1 ist kein gültiger Gleitkommawert.";
    EXPECT_EQ(runTool({"-e", ones}).err, "korventa-solve: " + notANumber + "\n");
    EXPECT_EQ(nlohmann::json::parse(runTool({"--json", "-e", ones}).out)["error"], notANumber);

    const std::string letters = "a" + std::string(200, 'b') + "c";
    const std::string notAReal = "'a" + std::string(31, 'b') + "…" + std::string(31, 'b') +
                                 "c' ist kein gültiger Gleitkommawert.";
    EXPECT_EQ(runTool({"1", letters}).err, "korventa-solve: " + notAReal + "\n");
    const ToolRun batch = runTool({"--batch"}, "1 " + letters + "\n");
    EXPECT_EQ(nlohmann::json::parse(batch.out)["error"], notAReal);
}

TEST(SolveTool, ExactFormsInTheJson)
{
    const auto squareTwo = nlohmann::json::parse(runTool({"--json", "1", "0", "-2"}).out);
    std::vector<std::string> exact;
    for (const auto& root : squareTwo["roots"])
        exact.push_back(root["exact"].get<std::string>());
    std::sort(exact.begin(), exact.end());
    EXPECT_EQ(exact, (std::vector<std::string>{"-sqrt(2)", "sqrt(2)"}));
    // An irreducible cubic: null; without verification nothing is proven.
    // Each document is kept in a variable: a range over a member of a
    // temporary would outlive the temporary.
    const auto cubic = nlohmann::json::parse(runTool({"--json", "1", "0", "0", "-2"}).out);
    for (const auto& root : cubic["roots"])
        EXPECT_TRUE(root["exact"].is_null());
    const auto unverified =
        nlohmann::json::parse(runTool({"--json", "--no-verify", "1", "0", "-2"}).out);
    for (const auto& root : unverified["roots"])
        EXPECT_TRUE(root["exact"].is_null());

    // Powers of ten written short, in the JSON as in a batch.
    const auto power = nlohmann::json::parse(runTool({"--json", "1", "-1E300"}).out);
    EXPECT_EQ(power["roots"][0]["exact"], "10^300");
    const auto tenfold = objectsOf(runTool({"--batch", "--exact-forms"}, "(x - 1E-30)^10\n").out);
    ASSERT_EQ(tenfold.size(), 1u);
    for (const auto& root : tenfold[0]["roots"])
        EXPECT_EQ(root["exact"], "1/10^30");

    // The batch pays for them only when asked.
    const std::string input = "4 3\nx^2 - 2x + 5\n";
    for (const auto& object : objectsOf(runTool({"--batch"}, input).out))
        for (const auto& root : object["roots"])
            EXPECT_FALSE(root.contains("exact"));
    const std::vector<nlohmann::json> asked =
        objectsOf(runTool({"--batch", "--exact-forms"}, input).out);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["roots"][0]["exact"], "-3/4");
    EXPECT_EQ(asked[1]["lines"], nlohmann::json({"1\t+2\u00B7i", "1\t-2\u00B7i"}));
    EXPECT_EQ(asked[1]["roots"][0]["exact"], "1+2*i");
    EXPECT_EQ(asked[1]["roots"][1]["exact"], "1-2*i");
}

TEST(SolveTool, LostOutputIsAFailureWithItsReason)
{
    // The system's reason in German, whatever locales the machine has.
    const std::string reason =
        "korventa-solve: Die Standardausgabe kann nicht geschrieben werden: kein Speicherplatz\n";
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"1", "-1", "-1", "-3"}, {"--json", "1", "2"}, {"--help"}, {"--version"}}) {
        TextInput in("");
        TextOutput full(0);
        std::ostringstream err;
        EXPECT_EQ(korventa::cli::runSolveTool(args, in, full, err, "."), 3);
        EXPECT_EQ(err.str(), reason);
    }
}

TEST(SystemReason, GermanOrNamedNeverEnglish)
{
    EXPECT_EQ(korventa::words::systemReason(EACCES), "keine Berechtigung");
    EXPECT_EQ(korventa::words::systemReason(EROFS), "Dateisystem nur lesbar");
    // Without a German text: the symbolic name, or the number where the
    // system has no name either.
    EXPECT_EQ(korventa::words::systemReason(EXDEV), "Systemfehler EXDEV");
    EXPECT_EQ(korventa::words::systemReason(99999), "Systemfehler 99999");
}

TEST(SolveTool, BatchStopsAtTheFirstFailedWrite)
{
    // Far more input than fits: the tool must not read on once the output
    // is lost.
    std::string input;
    for (int i = 0; i < 50000; ++i)
        input += "1 -1 -1 -3\n";
    for (const std::string_view jobs : {"1", "3"}) {
        TextInput in(input, 1000);
        TextOutput out(5000);
        std::ostringstream err;
        const std::vector<std::string_view> args{"--batch", "--jobs", jobs};
        EXPECT_EQ(korventa::cli::runSolveTool(args, in, out, err, "."), 3);
        EXPECT_NE(err.str().find(korventa::words::OutputFailed), std::string::npos);
        EXPECT_LT(in.reads, 100) << "jobs " << jobs;
    }
}

TEST(SolveTool, UnreadableInputIsAFailureAfterTheLinesRead)
{
    TextInput in("1 -2\n2 -1\n3", 4096, EISDIR);
    TextOutput out;
    std::ostringstream err;
    const std::vector<std::string_view> args{"--batch"};
    EXPECT_EQ(korventa::cli::runSolveTool(args, in, out, err, "."), 3);
    // The two whole lines are answered; the one cut short is not.
    EXPECT_EQ(objectsOf(out.text).size(), 2u);
    EXPECT_EQ(
        err.str(),
        "korventa-solve: Die Standardeingabe kann nicht gelesen werden: ist ein Verzeichnis\n");
}

TEST(SolveTool, BatchLineEndsAndByteOrderMark)
{
    // LF, CR and CR LF end lines; a byte-order mark before the first line is
    // no part of it. Read a byte at a time, so that a CR LF and the mark fall
    // across reads, and in one piece.
    const std::string input = "\xEF\xBB\xBF"
                              "1 -2\r2 -1\r\n\r\n4 -1\n\r1 -8";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
        TextInput in(input, piece);
        TextOutput out;
        std::ostringstream err;
        const std::vector<std::string_view> args{"--batch", "--jobs", "2"};
        EXPECT_EQ(korventa::cli::runSolveTool(args, in, out, err, "."), 0);
        const auto objects = objectsOf(out.text);
        ASSERT_EQ(objects.size(), 6u) << out.text;
        EXPECT_EQ(objects[0]["lines"], nlohmann::json({"2"}));
        EXPECT_EQ(objects[1]["lines"], nlohmann::json({"0.5"}));
        EXPECT_EQ(objects[2]["error"], korventa::words::NoCoefficientsInLine);
        EXPECT_EQ(objects[3]["lines"], nlohmann::json({"0.25"}));
        EXPECT_EQ(objects[4]["error"], korventa::words::NoCoefficientsInLine);
        EXPECT_EQ(objects[5]["lines"], nlohmann::json({"8"}));
    }
    // A mark elsewhere is text: it makes the coefficient no number.
    EXPECT_FALSE(objectsOf(runTool({"--batch"}, "1\n\xEF\xBB\xBF"
                                                "1 -1\n")
                               .out)[1]["error"]
                     .is_null());
}

TEST(SolveTool, OverlongBatchLineGetsItsOwnObject)
{
    using korventa::cli::LineSplitter;
    const std::string longest(LineSplitter::MaxLineBytes, ' ');
    const std::string input = "1 -2\n" + longest + "\n" + longest + "1 -3\n" +
                              std::string(3 * LineSplitter::MaxLineBytes, '7') + "\r\n1 -5";
    const auto objects = objectsOf(runTool({"--batch"}, input).out);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]["lines"], nlohmann::json({"2"}));
    // Exactly at the limit the line is read; beyond it, it is not.
    EXPECT_EQ(objects[1]["error"], korventa::words::NoCoefficientsInLine);
    EXPECT_EQ(objects[2]["error"], korventa::words::LineTooLong);
    EXPECT_EQ(objects[3]["error"], korventa::words::LineTooLong);
    EXPECT_EQ(objects[4]["lines"], nlohmann::json({"5"}));
}

TEST(SolveTool, BatchOutputIsTheSameForEveryJobCount)
{
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        input += std::to_string(i % 7 + 1) + " " + std::to_string(i % 13 - 6) + " -" +
                 std::to_string(i) + "\n";
        if (i % 97 == 0)
            input += "x 1\n\n1E400 1\n";
    }
    const std::string single = runTool({"--batch", "--jobs", "1"}, input).out;
    EXPECT_EQ(objectsOf(single).size(), 3000u + 3 * 31);
    for (const std::string_view jobs : {"2", "5"})
        EXPECT_EQ(runTool({"--batch", "--jobs", jobs}, input).out, single) << "jobs " << jobs;
}

TEST(SolveTool, BatchAnswersEveryLineWithOneObject)
{
    const std::string input = "1 -1 -1 -3\n"
                              "\n"
                              "1\t0 1E300\r\n"
                              "y \xff\x01\n"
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
    // The first bad text of the line is named, as on the command line.
    EXPECT_EQ(objects[3]["error"], "'y' ist kein gültiger Gleitkommawert.");
    EXPECT_FALSE(objects[4]["error"].is_null());
    EXPECT_EQ(objects[5]["lines"], nlohmann::json({"2"}));
}

TEST(SolveTool, BatchLineWithAnXIsAnExpression)
{
    const ToolRun run = runTool({"--batch", "--decimal-separator", ","},
                                "(x - 1)(x + 2,5)\n2x² − 8\n1 -2\nx + y\n");
    const std::vector<nlohmann::json> objects = objectsOf(run.out);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]["coefficients"][8], "1");
    EXPECT_EQ(objects[0]["coefficients"][9], "1,5");
    EXPECT_EQ(objects[0]["coefficients"][10], "-2,5");
    EXPECT_EQ(objects[0]["lines"], nlohmann::json({"1", "-2.5"}));
    EXPECT_EQ(objects[1]["lines"], nlohmann::json({"2", "-2"}));
    EXPECT_FALSE(objects[2].contains("coefficients"));
    EXPECT_TRUE(objects[3]["coefficients"].is_null());
    EXPECT_EQ(objects[3]["error"], "Unerwartetes Zeichen 'y' an Stelle 5.");
}

} // namespace
