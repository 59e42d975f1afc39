/*
 * Runs the checked calculation on typed coefficients and checks which lines it lists, whether they
 * were verified or mended, and what a failure leaves behind. calculate() feeds the texts to
 * CheckedCalculation, while a CheckedRun collects the roots and the verification as they arrive
 * and keeps the text of a thrown failure. With checking on, the tests expect wrongly listed
 * repeated roots to be replaced and lines within one unit of the seventh decimal to stand. With
 * checking off, they expect the root finder's own lines, in the last test row by row against
 * roots.jsonl.
 */
#include "calculation/checkedcalculation.h"

#include "calculation/errorbox.h"
#include "command/equation.h"
#include "support/finderrun.h"
#include "support/jsonlines.h"
#include "support/solving.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using korventa::calculation::CheckedCalculation;
using korventa::calculation::Checking;
using korventa::calculation::Verification;
using korventa::testing::Lines;
using korventa::testing::pairLine;
using korventa::testing::readEquation;
using korventa::verify::LineCertificate;

// addRoot appends to three vectors at once, so index i means the same line in lines, certificates
// and exact. A root without a certificate or an exact form still adds an empty entry, which keeps
// them in step.
struct CheckedRun : korventa::calculation::CheckedSink {
    void addRoot(const korventa::calculation::Root& root) override
    {
        lines.push_back(root.text);
        certificates.push_back(root.certificate);
        exact.push_back(root.exact ? std::optional(root.exact->text) : std::nullopt);
    }
    void verificationEnded(const Verification& v) override { verification = v; }

    Lines lines;
    std::vector<std::optional<LineCertificate>> certificates;
    std::vector<std::optional<std::string>> exact;
    // Stays empty until verificationEnded is called, so tests assert that it is set before they
    // read through it.
    std::optional<Verification> verification;
    std::string error;
};

// Runs the calculation on texts given highest power first.
CheckedRun calculate(const std::vector<std::string>& highestFirst, Checking checking = Checking::On)
{
    // The views point into the strings of highestFirst, which therefore have to outlive the run.
    const std::vector<std::string_view> views(highestFirst.begin(), highestFirst.end());
    CheckedRun run;
    try {
        CheckedCalculation().run(korventa::command::textsByPower(views), ".", checking, run);
    } catch (const std::exception& failure) {
        // The run is declared outside the try block, so lines delivered before the failure are
        // kept beside its text.
        run.error = korventa::calculation::errorBoxText(failure);
    }
    return run;
}

Lines repeated(const Lines& lines, int times)
{
    Lines all;
    for (int k = 0; k < times; ++k)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// The lines hold each distinct root multiplicity times, so their number is the degree: the pair 1
// + i, 1 - i with multiplicity 3 gives six lines for a polynomial of degree 6.
struct MendCase {
    const char* name;
    std::vector<std::string> coefficients; // highest power first, as typed
    Lines lines;
    int multiplicity; // of every line
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// output instead of the bytes of the struct.
void PrintTo(const MendCase& c, std::ostream* os)
{
    *os << c.name;
}

class MendedLines : public ::testing::TestWithParam<MendCase> {};

// Repeated roots that the root finder lists wrongly, or fails on, are
// listed from the exact roots of the equation as typed.
TEST_P(MendedLines, ListsTheExactRootsOfTheTypedEquation)
{
    const MendCase& c = GetParam();
    const CheckedRun run = calculate(c.coefficients);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.lines, c.lines);
    ASSERT_TRUE(run.verification);
    EXPECT_TRUE(run.verification->mended);
    for (const auto& certificate : run.certificates) {
        ASSERT_TRUE(certificate);
        EXPECT_EQ(certificate->multiplicity, c.multiplicity);
        // Doubles near 1 lie 2.2e-16 apart, so this bound leaves room for rounding 11/10 to a
        // double, yet is far tighter than the 1e-7 accepted for lines that stand.
        EXPECT_LT(certificate->radius, 1e-15);
    }
}

// The lambda at the end names each test after its case. GoogleTest takes only letters, digits and
// underscores there and needs distinct names, hence 0_08 for 0.08.
INSTANTIATE_TEST_SUITE_P(
    Cases, MendedLines,
    ::testing::Values(
        MendCase{"x_minus_1_to_the_7th",
                 {"1", "-7", "21", "-35", "35", "-21", "7", "-1"},
                 repeated({"1"}, 7),
                 7},
        MendCase{"x_minus_1_to_the_4th", {"1", "-4", "6", "-4", "1"}, repeated({"1"}, 4), 4},
        // Listed as 0.0800001 and 0.0799997 before.
        MendCase{
            "x_minus_0_08_cubed", {"1", "-0.24", "0.0192", "-0.000512"}, repeated({"0.08"}, 3), 3},
        // The typed 1.1 is 11/10 exactly: its triple root is shown as the
        // double nearest to it.
        MendCase{"x_minus_1_1_cubed", {"1", "-3.3", "3.63", "-1.331"}, repeated({"1.1"}, 3), 3},
        // The root finder ends with EInvalidOp here.
        MendCase{"quadratic_with_1_plus_i_cubed",
                 {"1", "-6", "18", "-32", "36", "-24", "8"},
                 repeated({pairLine("1", "+1"), pairLine("1", "-1")}, 3),
                 3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MendedLines, KeepEachRootsMultiplicity)
{
    // (x + 1)^6 (x - 2)^2
    const CheckedRun run = calculate({"1", "2", "-5", "-16", "-5", "26", "37", "20", "4"});
    EXPECT_EQ(run.lines, (Lines{"-1", "-1", "-1", "-1", "-1", "-1", "2", "2"}));
    // The six lines of -1 come first, so front and back belong to different roots, and a
    // multiplicity shared by the whole polynomial would fail one of the two checks.
    EXPECT_EQ(run.certificates.front()->multiplicity, 6);
    EXPECT_EQ(run.certificates.back()->multiplicity, 2);
}

// Sound lines stand digit for digit, each with its certificate.
TEST(CheckedLines, SoundLinesStandWithTheirCertificates)
{
    // The rows include lines that look odd but must stand. x^2 - 2x + 1 keeps its pair 1 ±
    // 0.0000001i, one unit of the last decimal from the double root 1. x^4 - x^2 has four roots
    // but three lines: an iterate near 0 with an imaginary part from 1e-10 up to 1e-8 is listed as
    // one real line, while its quadratic factor takes out two roots.
    for (const auto& [coefficients, lines] :
         std::vector<std::pair<std::vector<std::string>, Lines>>{
             {{"1", "-1", "-1", "-3"},
              {"2.1303954", pairLine("-0.5651977", "+1.0434274"),
               pairLine("-0.5651977", "-1.0434274")}},
             {{"1", "-2", "1"}, {pairLine("1", "+0.0000001"), pairLine("1", "-0.0000001")}},
             {{"1", "0", "-1", "0", "0"}, {"0", "1", "-1"}},
             {{"1", "-2", "-2"}, {"-0.7320508", "2.7320508"}},
             {{"1", "0", "0"}, {pairLine("0", "+0"), pairLine("0", "+0")}},
             {{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"},
              {pairLine("0.809017", "+0.5877853"), pairLine("0.809017", "-0.5877853"), "-1",
               pairLine("0.309017", "+0.9510565"), pairLine("0.309017", "-0.9510565"),
               pairLine("-0.809017", "+0.5877853"), pairLine("-0.809017", "-0.5877853"), "1",
               pairLine("-0.309017", "+0.9510565"), pairLine("-0.309017", "-0.9510565")}},
             // Within 9.7e-8 of the double root -4.44: one unit of the last
             // decimal.
             {{"1", "8.88", "19.7136"},
              {pairLine("-4.4399999", "+0"), pairLine("-4.4399999", "+0")}}}) {
        const CheckedRun run = calculate(coefficients);
        EXPECT_EQ(run.lines, lines);
        ASSERT_TRUE(run.verification);
        EXPECT_TRUE(run.verification->verified);
        EXPECT_FALSE(run.verification->mended);
        for (const auto& certificate : run.certificates)
            EXPECT_TRUE(certificate && certificate->radius <= 1e-7);
    }
}

// The reference rows: their lines stand digit for digit, verified, except
// where a line is more than one unit of the seventh decimal off its root.
TEST(CheckedLines, ReferenceRowsStandOrAreMended)
{
    // Keyed by the coefficient texts exactly as the row holds them, leading zeros included; "0.0"
    // for "0" would not be found.
    const std::map<std::vector<std::string>, Lines> mended{
        // (x + 1)^2 (8x^3 - 3x^2 - 2x - 11): the double root was listed as
        // -0.9999999 twice, the others 2e-7 off.
        {{"0", "0", "0", "0", "0", "-11", "-15", "-8", "-7", "5", "8"},
         {"-1", "-1", "0.6975188", pairLine("-0.0305776", "+1.0206478"),
          pairLine("-0.0305776", "-1.0206478")}},
    };
    const auto rows = korventa::testing::readJsonLines("roots.jsonl");
    // Without this count an empty or shortened file would pass, because the loop would have little
    // or nothing to compare.
    ASSERT_EQ(rows.size(), 300u);
    std::size_t mendedRows = 0;
    for (const auto& row : rows) {
        const auto coefficients = row["coefficients_highest_first"].get<std::vector<std::string>>();
        const CheckedRun run = calculate(coefficients);
        ASSERT_TRUE(run.verification) << row.dump();
        EXPECT_TRUE(run.verification->verified) << row.dump();
        const auto repaired = mended.find(coefficients);
        // Checked in both directions: a row in the map must be mended, and a row outside it must
        // not be.
        EXPECT_EQ(run.verification->mended, repaired != mended.end()) << row.dump();
        EXPECT_EQ(run.lines,
                  repaired != mended.end() ? repaired->second : row["lines"].get<Lines>())
            << row.dump();
        mendedRows += repaired != mended.end();
    }
    // An entry of the map that matches no row would otherwise go unnoticed.
    EXPECT_EQ(mendedRows, mended.size());
}

TEST(CheckedLines, OffGivesTheRootFindersLinesUncertified)
{
    const CheckedRun run = calculate({"1", "-3.3", "3.63", "-1.331"}, Checking::Off);
    EXPECT_EQ(run.lines.size(), 3u);
    // Shows that the root finder alone gets this cubic wrong, so the mended result for the same
    // coefficients is the work of the checking.
    EXPECT_NE(run.lines, repeated({"1.1"}, 3));
    for (const auto& certificate : run.certificates)
        EXPECT_FALSE(certificate);
    // The same coefficients list six lines when checking is on; here the root finder's failure
    // comes through.
    EXPECT_EQ(calculate({"1", "-6", "18", "-32", "36", "-24", "8"}, Checking::Off).error,
              "Ungültige Gleitkommaoperation.");
}

TEST(CheckedLines, ExactFormsOnlyWhenAskedFor)
{
    // Maps each line to its exact form. Equal lines fall together, so the triple root 1.1 leaves
    // one entry and the number of lines is not tested here. Nothing is caught, so a failure of the
    // calculation fails the test.
    const auto forms = [](const std::vector<std::string>& highestFirst, bool wanted) {
        const std::vector<std::string_view> views(highestFirst.begin(), highestFirst.end());
        CheckedRun run;
        CheckedCalculation calculation;
        calculation.setExactForms(wanted);
        calculation.run(korventa::command::textsByPower(views), ".", Checking::On, run);
        std::map<std::string, std::optional<std::string>> byLine;
        for (std::size_t i = 0; i < run.lines.size(); ++i)
            byLine[run.lines[i]] = run.exact[i];
        return byLine;
    };
    using Forms = std::map<std::string, std::optional<std::string>>;
    // x^3 - 2x and (x - 1.1)^3, mended from the exact roots.
    EXPECT_EQ(forms({"1", "0", "-2", "0"}, true),
              (Forms{{"0", "0"}, {"1.4142136", "√2"}, {"-1.4142136", "−√2"}}));
    // The form comes from the decimals as typed: 3.3, 3.63 and 1.331 are 3a, 3a^2 and a^3 for a =
    // 11/10, which holds for the exact values and not for their nearest doubles.
    EXPECT_EQ(forms({"1", "-3.3", "3.63", "-1.331"}, true), (Forms{{"1.1", "11/10"}}));
    EXPECT_EQ(
        forms({"1", "0", "-2", "0"}, false),
        (Forms{{"0", std::nullopt}, {"1.4142136", std::nullopt}, {"-1.4142136", std::nullopt}}));
    // x^3 - 2: an irreducible cubic has no forms.
    for (const auto& [line, form] : forms({"1", "0", "0", "-2"}, true))
        EXPECT_FALSE(form) << line;
}

TEST(CheckedLines, FailuresOfTheTextsAndOverflowsStayAsTheyAre)
{
    // Both coefficients fit a double, but the search overflows: the first Newton step from 1 + 1i
    // is about 1E300 / 2.8 = 3.5E299 long, and the square of the next iterate is beyond the range.
    // In the line below, 1E400 is itself out of range.
    EXPECT_EQ(calculate({"1", "0", "1E300"}).error, "Gleitkommaüberlauf.");
    EXPECT_EQ(calculate({"1", "1E400"}).error, "Gleitkommaüberlauf.");
    EXPECT_EQ(calculate({"drei", "1"}).error, "'drei' ist kein gültiger Gleitkommawert.");
}

// A coefficient too long for the exact work within its budget leaves the
// root finder's lines standing, marked not verified, and answers at once.
TEST(CheckedLines, BeyondTheBudgetTheLinesStandUnverified)
{
    // As an exact fraction this coefficient has a denominator of up to 4001 digits, though as a
    // double it is an ordinary 0.777...
    const std::string digits = "0." + std::string(4000, '7');
    const CheckedRun run = calculate({"1", "-" + digits, "-" + digits});
    EXPECT_EQ(run.error, "");
    ASSERT_TRUE(run.verification);
    // Running out of budget is an outcome and not a failure: the verification is still reported,
    // with verified false, and the error stays empty.
    EXPECT_FALSE(run.verification->verified);
    EXPECT_FALSE(run.lines.empty());
    for (const auto& certificate : run.certificates)
        EXPECT_FALSE(certificate);
}

TEST(CheckedLines, ARootOfTwoToThe120AndMoreGetsAnExponentText)
{
    EXPECT_EQ(calculate({"1", "-1E200"}, Checking::Off).lines, Lines{"1E+200"});
}

// Without checking, the lines, steps and failures are the root finder's,
// as the exact model of its arithmetic gives them.
TEST(ReferenceVectors, EveryCaseMatchesTheExactModel)
{
    const auto rows = korventa::testing::readJsonLines("roots.jsonl");
    ASSERT_EQ(rows.size(), 300u);
    int mismatches = 0;
    for (const auto& row : rows) {
        const auto coefficients = row["coefficients_highest_first"].get<std::vector<std::string>>();
        const CheckedRun run = calculate(coefficients, Checking::Off);
        // A second run of the root finder alone, because CheckedRun receives no step counts.
        korventa::testing::CollectingSink finder;
        try {
            // Read anew for each row, since FindRoots overwrites the coefficients with its
            // quotients.
            korventa::solver::CoeffArray Coeffs = readEquation(coefficients).coeffs();
            korventa::solver::FindRoots(Coeffs, finder);
        } catch (const std::exception&) {
            // The failure is the calculation's, compared below.
        }
        const std::string& error = run.error;
        // Steps reported before a fault stay in the sink, so failing rows are compared by lines,
        // steps and message too. A null error in the row requires an empty message.
        const bool ok =
            run.lines == row["lines"].get<std::vector<std::string>>() &&
            finder.steps == row["steps"].get<std::vector<int>>() &&
            (row["error"].is_null() ? error.empty() : error == row["error"].get<std::string>());
        // The counter rises for each row that differs, but only the first five are printed; the
        // check after the loop reports the total.
        if (!ok && ++mismatches <= 5) {
            std::string got;
            for (const auto& l : run.lines)
                got += l + " | ";
            ADD_FAILURE() << row.dump() << "\n got " << got << " steps " << finder.steps.size()
                          << " error " << error;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
