// The library's interface through the shared library only, held against
// korventa-solve's own calculation (cli::Solution, which its JSON prints):
// the same lines, values, certificates, forms, digits, flags and messages.

#include "korventa/korventa.h"

#include "cli/batch.h"
#include "cli/solution.h"
#include "support/jsonlines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using korventa::Answer;
using korventa::ErrorCode;
using korventa::Options;
using korventa::Solver;
using korventa::calculation::Checking;
using korventa::cli::Solution;

using Texts = std::vector<std::string>;

// The tool's answer for the same texts and options.
Solution toolAnswer(const Texts& highestFirst, const Options& options)
{
    // The wanted forms and digits travel inside the Solution, so they are set before the call; the
    // separator and the checking go in as arguments.
    Solution solution;
    solution.exactForms = options.exactForms;
    solution.digits = options.digits;
    // The views borrow the caller's strings and own nothing, so highestFirst must outlive the call
    // below.
    const std::vector<std::string_view> views(highestFirst.begin(), highestFirst.end());
    korventa::cli::solve(views, options.decimalSeparator,
                         options.verify ? Checking::On : Checking::Off, solution);
    return solution;
}

// Counterpart of toolAnswer for an expression, with the options carried over the same way so that
// both kinds of input are compared under equal settings.
Solution toolExpressionAnswer(const std::string& expression, const Options& options)
{
    // Digits and exact forms must again be in place before the calculation starts.
    Solution solution;
    solution.exactForms = options.exactForms;
    solution.digits = options.digits;
    korventa::cli::solveExpression(expression, options.decimalSeparator,
                                   options.verify ? Checking::On : Checking::Off, solution);
    return solution;
}

// Bit for bit: the doubles too.
void expectSame(const Answer& answer, const Solution& tool, const std::string& what)
{
    // Adds the caller's description to each failure reported below, since the line numbers alone
    // would not tell which equation failed.
    SCOPED_TRACE(what);
    const auto roots = tool.roots();
    // A fatal check, because the loop indexes both lists by the same i. It leaves only this
    // function; the calling test goes on with its next case.
    ASSERT_EQ(answer.lines.size(), roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const korventa::Line& line = answer.lines[i];
        EXPECT_EQ(line.text, roots[i].text);
        // Comparing bits tells -0 from 0, which == would call equal, and lets identical NaNs
        // match, which == would reject.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(line.re),
                  std::bit_cast<std::uint64_t>(roots[i].value.x));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(line.im),
                  std::bit_cast<std::uint64_t>(roots[i].value.y));
        EXPECT_EQ(line.count, roots[i].value.dividedOut);
        // Presence is compared on its own, so a radius given by only one side is a failure in
        // either direction.
        EXPECT_EQ(line.radius.has_value(), roots[i].certificate.has_value());
        if (roots[i].certificate) {
            // An optional is compared with a plain value here: an empty one counts as unequal, so
            // a missing radius fails without being dereferenced.
            EXPECT_EQ(line.radius, roots[i].certificate->radius);
            // The multiplicity is held against the tool's only where a certificate exists; without
            // one its value goes unchecked.
            EXPECT_EQ(line.multiplicity, roots[i].certificate->multiplicity);
        }
        EXPECT_EQ(line.exact.has_value(), roots[i].exact.has_value());
        if (roots[i].exact) {
            EXPECT_EQ(line.exact, roots[i].exact->ascii);
        }
        EXPECT_EQ(line.reDigits.has_value(), roots[i].digits.has_value());
        if (const auto& digits = roots[i].digits) {
            EXPECT_EQ(line.reDigits, digits->re);
            EXPECT_EQ(line.imDigits, digits->im);
        }
    }
    EXPECT_EQ(answer.verified, tool.verified);
    EXPECT_EQ(answer.mended, tool.mended);
    EXPECT_EQ(answer.everyNumber, tool.everyNumber);
    EXPECT_EQ(answer.digitsProven, tool.digitsProven);
    // The tool reports a message but no code, so only the fact of an error can be compared here.
    // Which code belongs to which refusal is pinned by the tests further down.
    EXPECT_EQ(answer.error != ErrorCode::None, tool.error.has_value());
    // No error on the tool's side has to match an empty message.
    EXPECT_EQ(answer.message, tool.error.value_or(""));
}

// This and the next three helpers change one setting and leave the others at their defaults, so a
// case differs from a plain run in just that respect.
Options withDigits(int digits)
{
    Options options;
    options.digits = digits;
    return options;
}

Options withExactForms()
{
    Options options;
    options.exactForms = true;
    return options;
}

Options unverified()
{
    Options options;
    options.verify = false;
    return options;
}

Options withComma()
{
    Options options;
    options.decimalSeparator = ",";
    return options;
}

// One equation as coefficient texts from the highest power down: {"1", "0", "-2"} is x^2 - 2.
struct TextCase {
    Texts highestFirst;
    Options options;
};

// Found, mended, unverified, exact, digits, failed, refused and the zero
// polynomial, each as the tool answers it.
const std::vector<TextCase> TextCases = {
    {{"1", "-1", "-1", "-3"}, {}},
    {{"1", "0", "-2"}, withExactForms()},
    {{"1", "-1", "-3"}, withExactForms()},
    {{"1", "0", "-2"}, withDigits(40)},
    {{"1", "-1", "-1", "-3"}, withDigits(12)},
    {{"1", "-7", "21", "-35", "35", "-21", "7", "-1"}, withExactForms()}, // mended (x - 1)^7
    {{"1", "-3.3", "3.63", "-1.331"}, unverified()},
    {{"1", "-6", "18", "-32", "36", "-24", "8"}, {}},           // the finder's EInvalidOp, mended
    {{"1", "-6", "18", "-32", "36", "-24", "8"}, unverified()}, // EInvalidOp stands
    {{"1", "0", "1E300"}, {}},                                  // overflow on the way
    {{"1", "x", "1E400", "y"}, {}},                             // the first bad text as given
    {{"1", "1E400", "x"}, {}},
    {{"1,5", "-2,25"}, withComma()},
    {{"1.5", "-2"}, withComma()},
    {{"0", "0"}, {}},
    {{"0", "7"}, {}},
    {{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, {}},
};

// Puts each case to a fresh solver, to a solver with the lines' texts switched off and, under
// plain options, to one solver shared by the cases.
TEST(Library, TextsGiveTheToolsAnswers)
{
    // Lives across the whole loop, so it meets good equations after refused ones; anything left
    // over from an earlier case would show as a difference.
    Solver reused;
    for (const TextCase& c : TextCases) {
        const std::string what = ::testing::PrintToString(c.highestFirst);
        const Solution tool = toolAnswer(c.highestFirst, c.options);
        // Taken by value because the Solver is a temporary that is gone after this statement; a
        // reference into it would dangle.
        const Answer fresh = Solver(c.options).solveTexts(c.highestFirst);
        expectSame(fresh, tool, what);
        // One solver after another equation answers alike.
        if (c.options.decimalSeparator == "." && !c.options.exactForms && c.options.digits == 0 &&
            c.options.verify) {
            const Answer& again = reused.solveTexts(c.highestFirst);
            expectSame(again, tool, what + " reused");
            // expectSame does not look at the coefficients, so they are compared separately,
            // against the fresh solver's.
            EXPECT_EQ(again.coefficients, fresh.coefficients) << what;
        }
        // Without the lines' texts, all else is the same.
        Solver quiet(c.options);
        // Has to come before solving, as it decides whether the lines get their texts.
        quiet.setLineTexts(false);
        // A copy, since the loop below writes into it.
        Answer answer = quiet.solveTexts(c.highestFirst);
        // Bounded by both lists, so that a differing number of lines is reported by expectSame and
        // not read past the end here.
        for (std::size_t i = 0; i < answer.lines.size() && i < tool.roots().size(); ++i) {
            EXPECT_EQ(answer.lines[i].text, "") << what;
            // Once the text is known to be empty the tool's is put in its place, so expectSame can
            // check all the other fields unchanged.
            answer.lines[i].text = tool.roots()[i].text;
        }
        expectSame(answer, tool, what + " without texts");
        EXPECT_EQ(answer.coefficients, fresh.coefficients) << what;
    }
}

// What was asked for is there, as the tool's JSON gives it.
TEST(Library, AnswersCarryFormsDigitsAndCertificates)
{
    Options options = withExactForms();
    // Thirty significant digits: the expected text below has one digit before the point and 29
    // after it, the last rounded up from 20969... to 21.
    options.digits = 30;
    const Answer answer = korventa::solve(Texts{"1", "0", "-2"}, options);
    ASSERT_EQ(answer.lines.size(), 2u);
    EXPECT_TRUE(answer.verified);
    EXPECT_TRUE(answer.digitsProven);
    EXPECT_EQ(answer.lines[0].text, "1.4142136");
    EXPECT_EQ(answer.lines[0].exact, "sqrt(2)");
    EXPECT_EQ(answer.lines[0].reDigits, "1.41421356237309504880168872421");
    EXPECT_EQ(answer.lines[0].imDigits, "0");
    EXPECT_EQ(answer.lines[0].multiplicity, 1);
    // A missing radius counts as 1 and so fails the comparison.
    EXPECT_LT(answer.lines[0].radius.value_or(1), 1e-15);
    // The answer holds eleven coefficients from x^10 down, so the three given ones follow eight
    // zeros.
    EXPECT_EQ(answer.coefficients, (Texts{"0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "-2"}));
}

// One solver runs through all the rows, so each answer must also be independent of the rows before
// it.
TEST(Library, ReferenceEquationsGiveTheToolsAnswers)
{
    Solver solver;
    for (const nlohmann::json& row : korventa::testing::readJsonLines("roots.jsonl")) {
        // The coefficients must be strings in the JSON; a number there would make the conversion
        // throw.
        const auto texts = row["coefficients_highest_first"].get<Texts>();
        expectSame(solver.solveTexts(texts), toolAnswer(texts, {}), row.dump());
    }
}

TEST(Library, ExpressionsGiveTheToolsAnswers)
{
    for (const std::string expression :
         {"x^2 - 2", "(x - 1.1)^3", "2x² + 3x − 1 = 0", "(x^2 + 1)(x - 2)", "x^12", "y", ""}) {
        for (const Options& options : {Options{}, withExactForms()}) {
            Solver solver(options);
            const Answer& answer = solver.solveExpression(expression);
            const Solution tool = toolExpressionAnswer(expression, options);
            expectSame(answer, tool, expression);
            // The tool keeps the expanded coefficients in the opposite order, so they are read
            // from the back. Where it has none, the library's are not checked.
            if (tool.expandedTexts) {
                EXPECT_EQ(answer.coefficients,
                          Texts(tool.expandedTexts->rbegin(), tool.expandedTexts->rend()));
            }
        }
    }
}

// A double is its shortest text: the answer is the tool's for that text.
// A line gives the batch's object for it: texts, an expression, or the
// batch's refusal of the line.
TEST(Library, LinesGiveTheBatchsAnswers)
{
    // Batch and solver both live through the loop, so each line is answered after the earlier
    // ones, refused lines included.
    korventa::cli::LineAnswerer batch(".", Checking::On, false, 0);
    Solver solver;
    for (const std::string line : {"1 -1 -1 -3", "  1\t0 -2 ", "x^2 - 2", "(x - 1", "", " \t ",
                                   "1 2 3 4 5 6 7 8 9 10 11 12", "abc 1", "1,5 2"}) {
        SCOPED_TRACE(line);
        std::string object;
        batch.answer({line, false}, object);
        const nlohmann::json expected = nlohmann::json::parse(object);
        const Answer& answer = solver.solveLine(line);
        // Guards the indexing below, as the batch's line texts are read by position.
        ASSERT_EQ(answer.lines.size(), expected["lines"].size());
        for (std::size_t i = 0; i < answer.lines.size(); ++i)
            EXPECT_EQ(answer.lines[i].text, expected["lines"][i].get<std::string>());
        // The batch writes null for no error where the library leaves the message empty.
        EXPECT_EQ(answer.message,
                  expected["error"].is_null() ? "" : expected["error"].get<std::string>());
        EXPECT_EQ(answer.error == ErrorCode::None, expected["error"].is_null());
        EXPECT_EQ(answer.verified, expected["verified"].get<bool>());
    }
    // The loop sees only whether there was an error; this pins the code that an empty line gets.
    EXPECT_EQ(solver.solveLine("").error, ErrorCode::CoefficientCount);
}

TEST(Library, DoublesAreReadAsTheirShortestTexts)
{
    Solver solver;
    // The texts show the expected spelling: 1e-5 becomes "1e-05" with a two-digit exponent, and
    // -0.0 keeps its sign as "-0".
    const struct {
        std::vector<double> numbers;
        Texts texts;
    } cases[] = {
        {{1, -1, -1, -3}, {"1", "-1", "-1", "-3"}},
        {{1, -3.3, 3.63, -1.331}, {"1", "-3.3", "3.63", "-1.331"}},
        {{0.1, 1e-5, -2.5e300}, {"0.1", "1e-05", "-2.5e+300"}},
        {{-0.0, 2}, {"-0", "2"}},
    };
    for (const auto& c : cases) {
        const Answer answer = solver.solveNumbers(c.numbers);
        expectSame(answer, toolAnswer(c.texts, {}), ::testing::PrintToString(c.texts));
        // Compared from the back because zeros may stand before the given coefficients: the last
        // one is the constant term, such as "-2.5e+300" in the third case.
        EXPECT_EQ(answer.coefficients.back(), c.texts.back());
    }
}

struct Refusal {
    std::vector<double> numbers;
    ErrorCode code;
    std::string message;
};

// The same numbers go in twice: the Solver's member returns the refusal inside the Answer, the
// free function throws it, and both must carry the same code and message.
TEST(Library, BadNumbersAreRefusedWithTheToolsCodesAndMessages)
{
    constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // The first bad number is the one named: {1, 0, -Inf, Nan} reports '-inf'. 1e300 is a finite
    // double, so its refusal is an overflow and not a bad number.
    const Refusal refusals[] = {
        {{1, Nan, 2}, ErrorCode::NotAReal, "'nan' ist kein gültiger Gleitkommawert."},
        {{Inf}, ErrorCode::NotAReal, "'inf' ist kein gültiger Gleitkommawert."},
        {{1, 0, -Inf, Nan}, ErrorCode::NotAReal, "'-inf' ist kein gültiger Gleitkommawert."},
        {{1, 0, 1e300}, ErrorCode::Overflow, "Gleitkommaüberlauf."},
        {{}, ErrorCode::CoefficientCount, "Keine Koeffizienten angegeben."},
        {std::vector<double>(12, 1.0), ErrorCode::CoefficientCount,
         "Mehr als 11 Koeffizienten angegeben."},
    };
    Solver solver;
    for (const Refusal& r : refusals) {
        const Answer& answer = solver.solveNumbers(r.numbers);
        EXPECT_EQ(answer.error, r.code) << r.message;
        EXPECT_EQ(answer.message, r.message);
        try {
            korventa::solve(r.numbers);
            // Reached only if nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << r.message;
        } catch (const korventa::Error& error) {
            EXPECT_EQ(error.code(), r.code);
            // One side is a std::string, so the characters are compared and not the pointers.
            EXPECT_EQ(error.what(), r.message);
        }
    }
}

TEST(Library, EachRefusalHasItsCode)
{
    // Turns a thrown Error into its code and a quiet return into None, so a refusal that does not
    // happen fails the comparison. Other exceptions pass through and fail the test.
    const auto codeOf = [](auto solve) {
        try {
            solve();
        } catch (const korventa::Error& error) {
            return error.code();
        }
        return ErrorCode::None;
    };
    EXPECT_EQ(codeOf([] { korventa::solve(Texts{"1", "1,5"}); }), ErrorCode::NotAReal);
    // Well formed, but beyond the largest double of about 1.8e308, hence a different code from the
    // unreadable "1,5" above.
    EXPECT_EQ(codeOf([] { korventa::solve(Texts{"1", "1E400"}); }), ErrorCode::Overflow);
    EXPECT_EQ(codeOf([] {
                  korventa::solve(Texts{"1", "-6", "18", "-32", "36", "-24", "8"}, unverified());
              }),
              ErrorCode::InvalidOp);
    EXPECT_EQ(codeOf([] { korventa::solveExpression("x^2 +"); }), ErrorCode::Expression);
    EXPECT_EQ(codeOf([] { korventa::solve(Texts{}); }), ErrorCode::CoefficientCount);
    EXPECT_EQ(codeOf([] { korventa::solve(Texts(12, "1")); }), ErrorCode::CoefficientCount);
    EXPECT_EQ(codeOf([] { korventa::solveExpression("x", withDigits(1001)); }), ErrorCode::Usage);
    EXPECT_EQ(codeOf([] { korventa::solve(Texts{"1"}, withDigits(-1)); }), ErrorCode::Usage);
    // Digits and switched-off verification are each accepted alone in TextCases; only the two
    // together are refused.
    Options both = withDigits(5);
    both.verify = false;
    EXPECT_EQ(codeOf([&] { korventa::solve(Texts{"1"}, both); }), ErrorCode::Usage);
    for (const std::string separator : {"", "e", "-", "..", " ", "\u00A0", "\xC3"}) {
        Options options;
        options.decimalSeparator = separator;
        // No equation is solved: the constructor itself must refuse. The braces matter, since
        // Solver(options); would declare a new variable named options.
        EXPECT_EQ(codeOf([&] { Solver{options}; }), ErrorCode::Usage) << separator;
    }
}

} // namespace
