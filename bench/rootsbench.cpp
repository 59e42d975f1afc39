// Time per polynomial over one fixed set of random polynomials of degree 10:
//   BareMethod       the method alone (Newton from 1 + 1i, deflation), the yardstick;
//   FindRoots        the root finder with its fault checks and further start points,
//                    roots discarded;
//   OverAllCoeffs    the same with every Horner scheme over all eleven coefficients,
//                    as the root finder once ran them;
//   RootLines        only the root texts that the calculation writes for the same roots;
//   Road             eleven coefficient texts -> the calculation without checking ->
//                    root lines kept;
//   GslComplexSolve  GSL's companion-matrix solver on the same polynomials.
// After the runs the ratios that matter are printed. They come from one run
// of one process, with the repetitions of the benchmarks interleaved, so a
// busy machine slows all of them alike.

#include "bench/baremethod.h"
#include "command/equation.h"
#include "bench/benchmarkrun.h"
#include "bench/polynomialset.h"
#include "solver/rootfinder.h"
#include "text/roottext.h"
#include "calculation/checkedcalculation.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using namespace korventa;
using bench::PolynomialSet;

class DiscardingSink final : public solver::RootSink {
public:
    void cycleEnded(const solver::CycleReport& cycle) override { benchmark::DoNotOptimize(cycle); }
};

// Keeps the lines of one polynomial in a buffer that is reused for the
// next, as a front end that prints or shows them would.
class LineBuffer final : public calculation::CheckedSink {
public:
    void clear() { m_text.clear(); }
    void addRoot(const calculation::Root& root) override
    {
        m_text.append(root.text);
        m_text.push_back('\n');
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Keeps what every cycle found, for the checks before the measurements.
struct RecordingSink final : public solver::RootSink {
    void cycleEnded(const solver::CycleReport& report) override
    {
        text::forEachRootLine(report.x, report.y, report.pair, [this](std::string_view line) {
            text.append(line);
            text.push_back('\n');
        });
        cycles.push_back(report);
    }

    std::string text;
    std::vector<solver::CycleReport> cycles;
};

void reportPerPolynomial(benchmark::State& state, std::size_t count)
{
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(count));
    state.counters["per_poly"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void benchBareMethod(benchmark::State& state, const PolynomialSet& set)
{
    bench::BareRoots roots{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            int cycles = bench::bareFindRoots(set.coeffs(i), roots);
            benchmark::DoNotOptimize(cycles);
            benchmark::DoNotOptimize(roots);
        }
    }
    reportPerPolynomial(state, set.size());
}

template <auto Find> void benchFindRoots(benchmark::State& state, const PolynomialSet& set)
{
    DiscardingSink sink;
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            solver::CoeffArray Coeffs = set.coeffs(i);
            try {
                Find(Coeffs, sink);
            } catch (const EMathError&) {
                // Counted by the checks before the measurements.
            }
        }
    }
    reportPerPolynomial(state, set.size());
}

// The lines that the calculation writes for the roots that FindRoots found.
void benchRootLines(benchmark::State& state, const PolynomialSet& set,
                    const std::vector<solver::CycleReport>& cycles)
{
    for (auto _ : state) {
        for (const solver::CycleReport& root : cycles) {
            text::forEachRootLine(root.x, root.y, root.pair, [](std::string_view line) {
                benchmark::DoNotOptimize(line.data());
            });
        }
    }
    reportPerPolynomial(state, set.size());
}

void benchRoad(benchmark::State& state, const PolynomialSet& set)
{
    LineBuffer lines;
    calculation::CheckedCalculation calculation;
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            lines.clear();
            try {
                calculation.run(set.texts(i), ".", calculation::Checking::Off, lines);
            } catch (const std::exception&) {
                // Counted by the checks before the measurements.
            }
            benchmark::DoNotOptimize(lines.text().data());
        }
    }
    reportPerPolynomial(state, set.size());
}

void benchGsl(benchmark::State& state, const PolynomialSet& set)
{
    gsl_poly_complex_workspace* workspace =
        gsl_poly_complex_workspace_alloc(command::CoefficientCount);
    double roots[2 * solver::MaxDegree];
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            int status = gsl_poly_complex_solve(set.coeffs(i).data(), command::CoefficientCount,
                                                workspace, roots);
            benchmark::DoNotOptimize(status);
            benchmark::DoNotOptimize(roots);
        }
    }
    gsl_poly_complex_workspace_free(workspace);
    reportPerPolynomial(state, set.size());
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The distance from a root x + yi to the nearest of GSL's roots (packed as
// re, im pairs), relative to the root's size where that exceeds 1.
double gapToNearest(const solver::CycleReport& root, const double* gslRoots)
{
    double gap = std::numeric_limits<double>::infinity();
    for (int k = 0; k < solver::MaxDegree; ++k)
        gap = std::min(gap, std::hypot(root.x - gslRoots[2 * k], root.y - gslRoots[2 * k + 1]));
    return gap / std::max(1.0, std::hypot(root.x, root.y));
}

// Solves the set once by every contestant outside the measurements: it
// shows that they all solve it, that the yardstick takes the same steps as
// FindRoots wherever FindRoots needs no further start point, and how often
// FindRoots does need one (each such search costs up to 101 more steps).
std::vector<solver::CycleReport> checkSet(const PolynomialSet& set)
{
    std::vector<solver::CycleReport> allCycles;
    int bareCycles = 0, bareSteps = 0, bareOutOfSteps = 0;
    int findFailures = 0, restartedCycles = 0, restartedPolynomials = 0, unsettledCycles = 0;
    int plainPolynomials = 0, agreeing = 0, roadMismatches = 0, gslFailures = 0;
    int sameAsAllCoefficients = 0;
    double largestGap = 0.0;
    // Cycles that settled from each further start point, plain then scaled.
    std::vector<int> restartsByStart(2 * solver::FurtherStartPoints.size(), 0);

    gsl_poly_complex_workspace* workspace =
        gsl_poly_complex_workspace_alloc(command::CoefficientCount);
    double gslRoots[2 * solver::MaxDegree];

    for (std::size_t i = 0; i < set.size(); ++i) {
        bench::BareRoots bare{};
        const int cycles = bench::bareFindRoots(set.coeffs(i), bare);
        bareCycles += cycles;
        for (int c = 0; c < cycles; ++c) {
            bareSteps += bare[static_cast<std::size_t>(c)].steps;
            if (bare[static_cast<std::size_t>(c)].steps > 100)
                ++bareOutOfSteps;
        }

        RecordingSink found;
        solver::CoeffArray Coeffs = set.coeffs(i);
        bool failed = false;
        try {
            solver::FindRoots(Coeffs, found);
        } catch (const EMathError&) {
            failed = true;
            ++findFailures;
        }
        bool restarted = false;
        for (const solver::CycleReport& report : found.cycles) {
            if (report.start != solver::StartKind::First) {
                restarted = true;
                ++restartedCycles;
                const std::size_t scaled = report.start == solver::StartKind::ScaledFurther
                                               ? solver::FurtherStartPoints.size()
                                               : 0;
                ++restartsByStart[scaled + static_cast<std::size_t>(report.startIndex)];
            }
            if (!report.settled)
                ++unsettledCycles;
        }
        if (restarted)
            ++restartedPolynomials;
        if (!failed && !restarted) {
            ++plainPolynomials;
            bool same = static_cast<int>(found.cycles.size()) == cycles;
            for (std::size_t c = 0; same && c < found.cycles.size(); ++c)
                same = sameBits(found.cycles[c].x, bare[c].x) &&
                       sameBits(found.cycles[c].y, bare[c].y) &&
                       found.cycles[c].steps == bare[c].steps;
            if (same)
                ++agreeing;
        }
        allCycles.insert(allCycles.end(), found.cycles.begin(), found.cycles.end());

        RecordingSink overAll;
        solver::CoeffArray again = set.coeffs(i);
        bool overAllFailed = false;
        try {
            solver::detail::findRootsOverAllCoefficients(again, overAll);
        } catch (const EMathError&) {
            overAllFailed = true;
        }
        bool same = overAll.text == found.text && overAllFailed == failed &&
                    overAll.cycles.size() == found.cycles.size();
        for (std::size_t c = 0; same && c < found.cycles.size(); ++c)
            same = sameBits(found.cycles[c].x, overAll.cycles[c].x) &&
                   sameBits(found.cycles[c].y, overAll.cycles[c].y) &&
                   found.cycles[c].steps == overAll.cycles[c].steps &&
                   found.cycles[c].start == overAll.cycles[c].start;
        if (same)
            ++sameAsAllCoefficients;

        LineBuffer road;
        try {
            calculation::CheckedCalculation().run(set.texts(i), ".", calculation::Checking::Off,
                                                  road);
        } catch (const std::exception&) {
        }
        if (road.text() != found.text)
            ++roadMismatches;

        if (gsl_poly_complex_solve(set.coeffs(i).data(), command::CoefficientCount, workspace,
                                   gslRoots) != GSL_SUCCESS) {
            ++gslFailures;
        } else if (!failed) {
            // Both must find the same roots, or the race means nothing.
            for (const solver::CycleReport& report : found.cycles)
                largestGap = std::max(largestGap, gapToNearest(report, gslRoots));
        }
    }
    gsl_poly_complex_workspace_free(workspace);

    const double count = static_cast<double>(set.size());
    std::printf("Set: %zu polynomials of degree 10, coefficients uniform in [-%g, %g], seed %llu\n",
                set.size(), bench::CoefficientBound, bench::CoefficientBound,
                static_cast<unsigned long long>(bench::SetSeed));
    std::printf("  bare method: %.2f cycles and %.1f Newton steps per polynomial; "
                "%d searches ran out of steps\n",
                bareCycles / count, bareSteps / count, bareOutOfSteps);
    std::printf("  FindRoots: %d failures; %d cycles in %d polynomials took a further start "
                "point, %d cycles did not settle at all\n",
                findFailures, restartedCycles, restartedPolynomials, unsettledCycles);
    if (restartedCycles > 0) {
        std::printf("    further start point that settled (index: cycles; 12 and up scaled):");
        for (std::size_t k = 0; k < restartsByStart.size(); ++k)
            if (restartsByStart[k] != 0)
                std::printf(" %zu: %d", k, restartsByStart[k]);
        std::printf("\n");
    }
    std::printf("  bare method and FindRoots agree to the bit on %d of %d polynomials without a "
                "further start point\n",
                agreeing, plainPolynomials);
    std::printf("  FindRoots and its Horner schemes over all eleven coefficients agree to the bit "
                "(lines, roots, steps, start points, faults) on %d of %zu polynomials\n",
                sameAsAllCoefficients, set.size());
    std::printf("  road and FindRoots list different lines for %d polynomials\n", roadMismatches);
    std::printf("  GSL: %d failures; largest distance from a root of FindRoots to the nearest "
                "root of GSL: %.1e\n\n",
                gslFailures, largestGap);
    std::fflush(stdout);
    return allCycles;
}

// The console output, showing only the statistics of repeated runs, and a
// record of every repetition's CPU time per polynomial for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a reporter of one's own does not get the
    // library's --benchmark_color handling.
    explicit RatioReporter(std::size_t polynomials)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          m_polynomials(polynomials)
    {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        std::vector<Run> shown;
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const double seconds =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                m_perPolynomial[run.run_name.function_name].push_back(
                    seconds / static_cast<double>(m_polynomials));
            }
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void printSummary() const
    {
        if (m_perPolynomial.empty())
            return;
        std::printf("\nCPU time per polynomial: median of the repetitions (fastest)\n");
        for (const auto& [name, times] : m_perPolynomial)
            std::printf("  %-16s %8.3f us  (%.3f)  [%zu repetitions]\n", name.c_str(),
                        median(times) * 1e6, fastest(times) * 1e6, times.size());
        std::printf("\n");
        printRatio("FindRoots", "BareMethod", "the checks and restarts");
        printRatio("FindRoots", "OverAllCoeffs", "Horner schemes from the degree against from 10");
        printRatio("Road", "GslComplexSolve", "texts to lines against GSL");
        printRatio("RootLines", "BareMethod", "share of the texts alone");
        printRatio("GslComplexSolve", "BareMethod", "for reference");
    }

private:
    static double median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    }
    static double fastest(const std::vector<double>& times)
    {
        return *std::min_element(times.begin(), times.end());
    }

    void printRatio(const std::string& top, const std::string& bottom, const char* note) const
    {
        const auto a = m_perPolynomial.find(top);
        const auto b = m_perPolynomial.find(bottom);
        if (a == m_perPolynomial.end() || b == m_perPolynomial.end())
            return;
        std::printf("  %s / %s = %.3f  (fastest %.3f)  %s\n", top.c_str(), bottom.c_str(),
                    median(a->second) / median(b->second), fastest(a->second) / fastest(b->second),
                    note);
    }

    std::size_t m_polynomials;
    std::map<std::string, std::vector<double>> m_perPolynomial;
};

} // namespace

int main(int argc, char** argv)
{
    // GSL aborts on a failed solve unless told otherwise; a failure is counted instead.
    gsl_set_error_handler_off();

    const PolynomialSet& set = bench::benchmarkSet();
    const std::vector<solver::CycleReport> cycles = checkSet(set);

    // Lambdas that refer to the set: the extra-argument form would copy it.
    benchmark::RegisterBenchmark("BareMethod",
                                 [&](benchmark::State& s) { benchBareMethod(s, set); });
    benchmark::RegisterBenchmark(
        "FindRoots", [&](benchmark::State& s) { benchFindRoots<solver::FindRoots>(s, set); });
    benchmark::RegisterBenchmark("OverAllCoeffs", [&](benchmark::State& s) {
        benchFindRoots<solver::detail::findRootsOverAllCoefficients>(s, set);
    });
    benchmark::RegisterBenchmark("RootLines",
                                 [&](benchmark::State& s) { benchRootLines(s, set, cycles); });
    benchmark::RegisterBenchmark("Road", [&](benchmark::State& s) { benchRoad(s, set); });
    benchmark::RegisterBenchmark("GslComplexSolve", [&](benchmark::State& s) { benchGsl(s, set); });

    RatioReporter reporter(set.size());
    if (!bench::runBenchmarks(argc, argv, reporter))
        return 1;
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
