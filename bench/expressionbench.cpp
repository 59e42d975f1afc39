// The cost of the two additions around the calculation, per polynomial:
//   Calculation          eleven texts -> the checked calculation, as the
//                        window runs it on Enter, without exact forms;
//   WithExactForms       the same with each root's exact form looked for;
//   ReadExpression       an expression of up to 1,000 characters -> the
//                        eleven field texts;
//   ExpressionCalculation  the checked calculation on those field texts;
//   ReadExpandedExpression the benchmark's random polynomials written as
//                        expressions, "-7.1389…x^10 + 3.04…x^9 + … - 0.95…"
//                        (about 250 characters), against Calculation.
//   LibraryTexts         the library's Solver (korventa/korventa.h) on the
//                        same eleven texts, the answer kept, against Calculation;
//   LibraryNumbers       the same on the doubles, each read as its shortest text;
//   LibrarySolve         korventa::solve on the doubles, one call a polynomial
//                        (a Solver each, the answer copied out).
// Calculation, WithExactForms, ReadExpandedExpression and the library's run over the
// benchmark's random polynomials (bench/polynomialset.h); ReadExpression and
// ExpressionCalculation over dense expressions from a seeded generator: sums
// of products of two polynomials of degree 5 whose coefficients have up to
// three decimals, "(3.142x^5 - 0.5x^4 + … - 7.25)(…) + (…)(…) …", as many
// as fit in 1,000 characters.
// The ratios come from one run, with the repetitions interleaved.

#include "bench/benchmarkrun.h"
#include "bench/polynomialset.h"
#include "command/expression.h"
#include "calculation/checkedcalculation.h"
#include "korventa/korventa.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korventa;

// A different seed or length limit gives other expressions, so times from before and after such a
// change cannot be compared.
constexpr std::size_t ExpressionCount = 2000;
constexpr std::size_t MaxExpressionLength = 1000;
constexpr std::uint64_t ExpressionSeed = 20261215;

// Takes the roots without storing them, so the benchmarks time the calculation and not the keeping
// of its results. The count of forms adds up over every run into the same sink and is never reset;
// a count for one pass needs a fresh sink.
class DiscardingSink final : public calculation::CheckedSink {
public:
    void addRoot(const calculation::Root& root) override
    {
        // Makes the value count as used, so that the compiler cannot drop the work behind it.
        benchmark::DoNotOptimize(root.value);
        forms += root.exact.has_value();
    }
    std::size_t forms = 0;
};

std::string coefficientText(std::mt19937_64& engine)
{
    // -10.000 to 10.000 in steps of 0.001, never 0.
    const auto thousandths = static_cast<long>(engine() % 20001) - 10000;
    // Zero becomes 0.001, so every power has a term and each factor really has degree 5.
    const long value = thousandths == 0 ? 1 : thousandths;
    char text[16];
    // The sign is written apart from the digits because the whole part may be 0: -250 gives "-", 0
    // and 250, hence "-0.250", where -250 / 1000 alone would lose the minus.
    std::snprintf(text, sizeof text, "%s%ld.%03ld", value < 0 ? "-" : "", std::labs(value) / 1000,
                  std::labs(value) % 1000);
    return text;
}

std::string factorText(std::mt19937_64& engine)
{
    std::string text = "(";
    for (int power = 5; power >= 0; --power) {
        std::string c = coefficientText(engine);
        // From the second term on, the sign moves into the separator: "-0.500" at power 4 is
        // written " - 0.500x^4". The first term keeps its minus directly after the bracket.
        if (power != 5) {
            text += c.front() == '-' ? " - " : " + ";
            if (c.front() == '-')
                c.erase(0, 1);
        }
        text += c;
        if (power > 0)
            text += power > 1 ? "x^" + std::to_string(power) : std::string("x");
    }
    return text + ")";
}

// Builds the same expressions on every run, since one engine with a fixed seed feeds all of them
// in turn. A product that no longer fits is thrown away, and the next expression goes on with
// fresh numbers.
std::vector<std::string> expressionSet()
{
    std::mt19937_64 engine(ExpressionSeed);
    std::vector<std::string> set;
    while (set.size() < ExpressionCount) {
        std::string expression;
        for (;;) {
            const std::string term = factorText(engine) + factorText(engine);
            const std::string joined = expression.empty() ? term : expression + " + " + term;
            // A product has at most 134 characters, so the first one always fits and no expression
            // stays empty; at least seven fit, as 7 * 134 + 6 * 3 = 956.
            if (joined.size() > MaxExpressionLength)
                break;
            expression = joined;
        }
        set.push_back(expression);
    }
    return set;
}

// One iteration covers a whole set, so the items are iterations times set size. This feeds the
// library's own items-per-second figure; RatioReporter divides by the set size itself.
void reportPerItem(benchmark::State& state, std::size_t count)
{
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(count));
}

void benchCalculation(benchmark::State& state, const bench::PolynomialSet& set, bool exactForms)
{
    // Built outside the timed loop and used for every polynomial, so its construction is not
    // measured.
    calculation::CheckedCalculation calculation;
    calculation.setExactForms(exactForms);
    DiscardingSink sink;
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            // Caught for each polynomial, so one that cannot be calculated does not end the pass.
            // Its time still counts, and it stays in the number of items.
            try {
                calculation.run(set.texts(i), ".", calculation::Checking::On, sink);
            } catch (const std::exception&) {
            }
        }
    }
    reportPerItem(state, set.size());
}

void benchReadExpression(benchmark::State& state, const std::vector<std::string>& expressions)
{
    for (auto _ : state)
        for (const std::string& expression : expressions)
            benchmark::DoNotOptimize(command::textsFromExpression(expression, "."));
    reportPerItem(state, expressions.size());
}

// Does the same work as benchReadExpression; only the input differs, the expanded random
// polynomials here and the dense products there.
void benchReadExpanded(benchmark::State& state, const std::vector<std::string>& expressions)
{
    for (auto _ : state)
        for (const std::string& expression : expressions)
            benchmark::DoNotOptimize(command::textsFromExpression(expression, "."));
    reportPerItem(state, expressions.size());
}

// The set's polynomials as the library takes them: highest power first.
struct LibrarySet {
    // The views own no characters, so the storage behind the set's texts must outlive this struct.
    std::vector<std::array<std::string_view, command::CoefficientCount>> texts;
    std::vector<std::vector<double>> numbers;
};

LibrarySet librarySet(const bench::PolynomialSet& set)
{
    LibrarySet library;
    for (std::size_t i = 0; i < set.size(); ++i) {
        auto& texts = library.texts.emplace_back(set.texts(i));
        // The set is indexed by power, lowest first, so both forms are turned round before any
        // timing starts. The reversal works on the library's own array and leaves the set as it
        // was.
        std::reverse(texts.begin(), texts.end());
        library.numbers.emplace_back(set.coeffs(i).rbegin(), set.coeffs(i).rend());
    }
    return library;
}

void benchLibraryTexts(benchmark::State& state, const LibrarySet& set)
{
    // One Solver serves the whole benchmark, in contrast to benchLibrarySolve, which pays for the
    // setup and the returned answer on each call.
    korventa::Solver solver;
    for (auto _ : state)
        for (const auto& texts : set.texts)
            benchmark::DoNotOptimize(solver.solveTexts(texts.data(), texts.size()).lines.data());
    reportPerItem(state, set.texts.size());
}

void benchLibraryNumbers(benchmark::State& state, const LibrarySet& set)
{
    korventa::Solver solver;
    for (auto _ : state)
        for (const std::vector<double>& numbers : set.numbers)
            benchmark::DoNotOptimize(solver.solveNumbers(numbers).lines.data());
    reportPerItem(state, set.numbers.size());
}

void benchLibrarySolve(benchmark::State& state, const LibrarySet& set)
{
    for (auto _ : state) {
        for (const std::vector<double>& numbers : set.numbers) {
            try {
                // The result is a temporary that lives to the end of this statement, so its
                // release is part of the measured time.
                benchmark::DoNotOptimize(korventa::solve(numbers).lines.data());
            } catch (const korventa::Error&) {
            }
        }
    }
    reportPerItem(state, set.numbers.size());
}

// A polynomial of the set in the usual notation.
std::string expandedText(const bench::PolynomialSet& set, std::size_t i)
{
    std::string text;
    for (int power = command::CoefficientCount - 1; power >= 0; --power) {
        // A coefficient's text must not be empty, because front() needs a character. Cutting off
        // the minus below shortens only this view, not the set's text.
        std::string_view c = set.texts(i)[static_cast<std::size_t>(power)];
        if (!text.empty()) {
            text += c.front() == '-' ? " - " : " + ";
            if (c.front() == '-')
                c.remove_prefix(1);
        }
        text.append(c);
        if (power > 0)
            text += power > 1 ? "x^" + std::to_string(power) : std::string("x");
    }
    return text;
}

// Times the calculation alone: the expressions were turned into field texts beforehand, and only
// the views on those texts are made inside the loop.
void benchExpressionCalculation(benchmark::State& state,
                                const std::vector<command::CoefficientTexts>& fields)
{
    calculation::CheckedCalculation calculation;
    DiscardingSink sink;
    for (auto _ : state) {
        for (const command::CoefficientTexts& texts : fields) {
            try {
                calculation.run(command::viewsOf(texts), ".", calculation::Checking::On, sink);
            } catch (const std::exception&) {
            }
        }
    }
    reportPerItem(state, fields.size());
}

// Keeps every repetition's CPU time per item and prints the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::size_t polynomials, std::size_t expressions)
        : m_polynomials(polynomials), m_expressions(expressions)
    {}

    // Sorts each batch of runs two ways: single repetitions go into m_perItem for the summary, and
    // aggregates go to the console. With repetitions on, the single ones are not printed; without
    // them the lone run is, as there is no aggregate to show.
    void ReportRuns(const std::vector<Run>& reports) override
    {
        std::vector<Run> shown;
        for (const Run& run : reports) {
            // Aggregates such as the mean must stay out, or they would count as further
            // repetitions in the median.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string& name = run.run_name.function_name;
                // The adjusted time is per iteration in the run's own unit, so it is brought to
                // seconds first: 50 ms become 0.05 s, and over 2000 expressions that is 25 us
                // each.
                const double seconds =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                // These two names run over the dense expressions, every other one over the random
                // polynomials, ReadExpandedExpression included. A new benchmark on the expressions
                // has to be added here, or its time is divided by the wrong count.
                const bool expressionSide =
                    name == "ReadExpression" || name == "ExpressionCalculation";
                m_perItem[name].push_back(
                    seconds / static_cast<double>(expressionSide ? m_expressions : m_polynomials));
            }
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void printSummary() const
    {
        std::printf("\nCPU time per item: median of the repetitions\n");
        for (const auto& [name, times] : m_perItem)
            std::printf("  %-22s %9.3f us  [%zu repetitions]\n", name.c_str(), median(times) * 1e6,
                        times.size());
        std::printf("\n");
        printRatio("WithExactForms", "Calculation",
                   "the calculation with exact forms against without");
        printRatio("ReadExpression", "ExpressionCalculation",
                   "reading a dense expression against the calculation it feeds");
        printRatio("ReadExpandedExpression", "Calculation",
                   "reading a random polynomial's expression against its calculation");
        printRatio("LibraryTexts", "Calculation", "the library's call against the calculation");
        printRatio("LibraryNumbers", "Calculation", "the library's call on doubles");
        printRatio("LibrarySolve", "Calculation", "one korventa::solve against the calculation");
    }

private:
    // Sorts its own copy, so the stored times keep their order. With an even count the two middle
    // values are averaged: 1, 2, 4, 9 gives 3. There must be at least one time, which holds
    // because a map entry is created only together with its first time.
    static double median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    }

    void printRatio(const std::string& top, const std::string& bottom, const char* note) const
    {
        const auto a = m_perItem.find(top);
        const auto b = m_perItem.find(bottom);
        // A benchmark left out by a filter flag has no times, so its ratios are skipped instead of
        // printed from nothing.
        if (a == m_perItem.end() || b == m_perItem.end())
            return;
        // Below 1 the first-named benchmark is the cheaper one per item.
        std::printf("  %s / %s = %.3f  %s\n", top.c_str(), bottom.c_str(),
                    median(a->second) / median(b->second), note);
    }

    std::size_t m_polynomials;
    std::size_t m_expressions;
    std::map<std::string, std::vector<double>> m_perItem;
};

} // namespace

// Prepares all inputs before anything is timed, registers the benchmarks, runs them and prints the
// ratios. The registered lambdas hold references to the locals here, so those must stay alive and
// unchanged until the run is over.
int main(int argc, char** argv)
{
    const bench::PolynomialSet& set = bench::benchmarkSet();
    const std::vector<std::string> expressions = expressionSet();
    std::vector<std::string> expanded;
    for (std::size_t i = 0; i < set.size(); ++i)
        expanded.push_back(expandedText(set, i));
    std::vector<command::CoefficientTexts> fields;
    std::size_t longest = 0;
    for (const std::string& expression : expressions) {
        fields.push_back(command::textsFromExpression(expression, "."));
        longest = std::max(longest, expression.size());
    }

    // How many roots of the random set get a form at all.
    {
        // An untimed pass with its own sink, so that the printed number of forms stands for
        // exactly one run over the set.
        calculation::CheckedCalculation calculation;
        calculation.setExactForms(true);
        DiscardingSink sink;
        for (std::size_t i = 0; i < set.size(); ++i) {
            try {
                calculation.run(set.texts(i), ".", calculation::Checking::On, sink);
            } catch (const std::exception&) {
            }
        }
        std::printf("Random set: %zu polynomials of degree 10, %zu roots with an exact form\n",
                    set.size(), sink.forms);
        std::printf("Expressions: %zu, the longest %zu characters\n\n", expressions.size(),
                    longest);
    }

    // The names double as keys: printSummary looks them up as text, and ReportRuns picks the
    // divisor by them, so a renamed benchmark must be renamed there too.
    benchmark::RegisterBenchmark("Calculation",
                                 [&](benchmark::State& s) { benchCalculation(s, set, false); });
    benchmark::RegisterBenchmark("WithExactForms",
                                 [&](benchmark::State& s) { benchCalculation(s, set, true); });
    benchmark::RegisterBenchmark("ReadExpression",
                                 [&](benchmark::State& s) { benchReadExpression(s, expressions); });
    benchmark::RegisterBenchmark("ReadExpandedExpression",
                                 [&](benchmark::State& s) { benchReadExpanded(s, expanded); });
    benchmark::RegisterBenchmark("ExpressionCalculation", [&](benchmark::State& s) {
        benchExpressionCalculation(s, fields);
    });

    // Declared at this level and not in a block, since the three lambdas below use it only when
    // the benchmarks run.
    const LibrarySet library = librarySet(set);
    benchmark::RegisterBenchmark("LibraryTexts",
                                 [&](benchmark::State& s) { benchLibraryTexts(s, library); });
    benchmark::RegisterBenchmark("LibraryNumbers",
                                 [&](benchmark::State& s) { benchLibraryNumbers(s, library); });
    benchmark::RegisterBenchmark("LibrarySolve",
                                 [&](benchmark::State& s) { benchLibrarySolve(s, library); });

    // The order of the two counts matters: both have the same type, so swapping them would compile
    // and skew the per-item times.
    RatioReporter reporter(set.size(), expressions.size());
    // An unknown flag ends the program here, before any benchmark has run, so there is no summary
    // to print.
    if (!bench::runBenchmarks(argc, argv, reporter))
        return 1;
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
