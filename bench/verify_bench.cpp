// Timings of Verify against the root finder, and of the exact roots at the
// budget.
//
//   korventa_verify_bench [--benchmark_filter=...]
//
// Per-polynomial times over a fixed set of 10,000 random degree-10
// equations with coefficients uniform in [-10, 10] written with 17
// significant digits: FindRoots alone, Verify on its lines (the batch's
// cost: the inclusion, and the exact roots where it fails), the inclusion
// alone, and the exact path alone (exact roots and distance bounds from each
// line to each root). Quote the ratios of one run. The Budget cases time
// ExactRoots::find, and Verify on the root finder's lines, on the hardest
// equations we know that are just within BudgetBits.

#include "verify/exactroots.h"
#include "verify/inclusion.h"
#include "verify/verify.h"

#include "command/expression.h"

#include "support/finderrun.h"
#include "support/polynomials.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korventa;
using namespace korventa::verify;
namespace support = korventa::testing;

struct Prepared {
    support::Equation equation;
    std::array<DecimalText, solver::MaxDegree + 1> decimals;
    support::FinderRun run;
};

class NullSink : public solver::RootSink {
public:
    void cycleEnded(const solver::CycleReport& cycle) override { benchmark::DoNotOptimize(cycle); }
};

const std::vector<Prepared>& Set()
{
    static const std::vector<Prepared> set = [] {
        std::vector<Prepared> s;
        s.reserve(10000);
        std::mt19937_64 rng(10);
        std::uniform_real_distribution<double> u(-10.0, 10.0);
        while (s.size() < 10000) {
            std::vector<std::string> texts;
            for (int k = 0; k <= 10; ++k)
                texts.push_back(support::text17(u(rng)));
            s.push_back({support::readEquation(texts), {}, {}});
        }
        for (Prepared& p : s) {
            p.decimals = p.equation.decimals();
            p.run = support::runFinder(p.equation.coeffs());
        }
        return s;
    }();
    return set;
}

void FindRootsAlone(benchmark::State& state)
{
    const auto& set = Set();
    std::size_t i = 0;
    NullSink sink;
    for (auto _ : state) {
        solver::CoeffArray c = set[i].equation.coeffs();
        try {
            solver::FindRoots(c, sink);
        } catch (const EMathError&) {
        }
        i = (i + 1) % set.size();
    }
}
BENCHMARK(FindRootsAlone);

void verifyLinesOf(benchmark::State& state)
{
    const auto& set = Set();
    std::size_t i = 0;
    long exact = 0;
    for (auto _ : state) {
        const Prepared& p = set[i];
        const Verification v = verifyLines(p.decimals, p.run.lines, p.run.failed);
        exact += v.proof == Proof::Exact;
        benchmark::DoNotOptimize(v.certificates.data());
        i = (i + 1) % set.size();
    }
    state.counters["exactShare"] =
        static_cast<double>(exact) / static_cast<double>(state.iterations());
}
BENCHMARK(verifyLinesOf);

void InclusionAlone(benchmark::State& state)
{
    const auto& set = Set();
    std::size_t i = 0;
    for (auto _ : state) {
        const Prepared& p = set[i];
        const auto inclusion = includeRoots(p.decimals, p.run.lines);
        benchmark::DoNotOptimize(inclusion.has_value());
        i = (i + 1) % set.size();
    }
}
BENCHMARK(InclusionAlone);

void ExactPathAlone(benchmark::State& state)
{
    const auto& set = Set();
    std::size_t i = 0;
    for (auto _ : state) {
        const Prepared& p = set[i];
        const auto exact = ExactRoots::find(p.decimals);
        for (const LineValue& line : p.run.lines)
            for (std::size_t root = 0; root < exact->roots().size(); ++root)
                benchmark::DoNotOptimize(exact->between(root, line).upper);
        i = (i + 1) % set.size();
    }
}
BENCHMARK(ExactPathAlone);

// Equations just within the budget: texts highest power first.
struct BudgetCase {
    const char* name;
    std::vector<std::string> texts;
};

std::string randomDigits(std::mt19937_64& rng, std::size_t n)
{
    std::uniform_int_distribution<int> d(0, 9);
    std::string s(n, '0');
    for (char& c : s)
        c = static_cast<char>('0' + d(rng));
    s[0] = '9';
    return s;
}

std::string joined(std::initializer_list<std::string_view> pieces)
{
    std::string s;
    for (const std::string_view piece : pieces)
        s += piece;
    return s;
}

const std::vector<BudgetCase>& budgetCases()
{
    static const std::vector<BudgetCase> cases = [] {
        std::mt19937_64 rng(3);
        std::vector<BudgetCase> c;
        std::vector<std::string> random;
        for (int k = 0; k <= 10; ++k)
            random.push_back(joined({k % 2 ? "-" : "", randomDigits(rng, 300)}));
        c.push_back({"random300digits", random});
        // x^10 - 2 (10^150 x - 1)^2: two roots 10^-150 apart by ~10^-900.
        c.push_back(
            {"mignotte", {"1", "0", "0", "0", "0", "0", "0", "0", "-2E300", "4E150", "-2"}});
        const std::string a = randomDigits(rng, 150);
        c.push_back({"mignotteRandom",
                     {"1", "0", "0", "0", "0", "0", "0", "0", joined({"-2", a, "E150"}),
                      joined({"4", a}), "-2"}});
        c.push_back(
            {"mignotteSmall", {"1", "0", "0", "0", "0", "0", "0", "0", "-2E30", "4E15", "-2"}});
        // The window's worst case with coefficients of up to 20 digits: two
        // roots near 10^-9 about 10^-54 apart, isolated.
        c.push_back(
            {"mignotteWindow", {"1", "0", "0", "0", "0", "0", "0", "0", "-2E18", "4E9", "-2"}});
        // 10^290 (x - 1)^10 + 1: ten roots on a circle of radius 10^-29.
        std::vector<std::string> circle{"1E290",    "-10E290", "45E290",   "-120E290", "210E290",
                                        "-252E290", "210E290", "-120E290", "45E290",   "-10E290"};
        circle.push_back(joined({"1", std::string(290, '0'), "1"}));
        c.push_back({"clusterCircle", circle});
        c.push_back({"spread", {"1E-150", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1E150"}});
        c.push_back(
            {"spreadDense", {"1E-150", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1E150"}});
        // (2^53 x - (2^53 + 1))^2 + 2^106: real part halfway between two
        // doubles, so its rounding is refined to the precision cap.
        c.push_back({"complexTie",
                     {"81129638414606681695789005144064", "-162259276829213381405976519770112",
                      "162259276829213381405976519770113"}});
        return c;
    }();
    return cases;
}

void ExactAtBudget(benchmark::State& state)
{
    const BudgetCase& c = budgetCases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.name);
    const support::Equation equation = support::readEquation(c.texts);
    ExactRoots::Failure failure{};
    for (auto _ : state) {
        const auto exact = ExactRoots::find(equation.decimals(), &failure);
        benchmark::DoNotOptimize(exact.has_value());
    }
    // 0: roots found; 2: over the budget; 3: not isolated at the cap.
    state.counters["failure"] = static_cast<double>(failure);
}
BENCHMARK(ExactAtBudget)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Verify on the root finder's lines of the same equations, as the window and
// the tool run it (second argument 0), and on the exact roots alone (1).
void VerifyAtBudget(benchmark::State& state)
{
    const BudgetCase& c = budgetCases()[static_cast<std::size_t>(state.range(0))];
    const bool exactRootsOnly = state.range(1) == 1;
    state.SetLabel(std::string(c.name) + (exactRootsOnly ? ", exact roots only" : ""));
    const support::Equation equation = support::readEquation(c.texts);
    const auto decimals = equation.decimals();
    const support::FinderRun run = support::runFinder(equation.coeffs());
    if (run.overflow) {
        state.SkipWithError("overflow: not verified");
        return;
    }
    Verification v;
    for (auto _ : state) {
        v = exactRootsOnly ? verifyLinesOnExactRoots(decimals, run.lines, run.failed)
                           : verifyLines(decimals, run.lines, run.failed);
        benchmark::DoNotOptimize(v.certificates.data());
    }
    state.counters["verified"] = v.verified;
    state.counters["byInclusion"] = v.proof == Proof::Inclusion;
}
BENCHMARK(VerifyAtBudget)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The slowest Verify among equations of the checker's families (coefficients
// of up to 17 significant digits), each timed on its own: the longest a
// calculation in the window waits for its proof.
void SlowestOfFamilies(benchmark::State& state)
{
    constexpr std::size_t Count = 6000;
    std::mt19937_64 rng(20261215);
    std::vector<Prepared> set;
    std::vector<support::Family> families;
    set.reserve(Count); // the equations' texts stay in place
    for (std::size_t i = 0; i < Count; ++i) {
        const auto family = support::Families[i % std::size(support::Families)];
        const auto texts = support::randomEquation(rng, family);
        try {
            set.push_back({support::readEquation(texts), {}, {}});
        } catch (const std::exception&) {
            continue;
        }
        Prepared& p = set.back();
        p.decimals = p.equation.decimals();
        p.run = support::runFinder(p.equation.coeffs());
        if (p.run.overflow)
            set.pop_back();
        else
            families.push_back(family);
    }
    // Per family: the slowest time, and how many took over 2 ms.
    std::map<support::Family, std::pair<double, int>> slowest;
    double slowestOfAll = 0.0;
    std::size_t slowestAt = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const Verification v =
                verifyLines(set[i].decimals, set[i].run.lines, set[i].run.failed);
            benchmark::DoNotOptimize(v.certificates.data());
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            auto& [slowestOfFamily, over] = slowest[families[i]];
            slowestOfFamily = std::max(slowestOfFamily, ms);
            over += ms > 2.0;
            if (ms > slowestOfAll) {
                slowestOfAll = ms;
                slowestAt = i;
            }
        }
    }
    for (const auto& [family, figures] : slowest) {
        const std::string name(support::familyName(family));
        state.counters[name + "Ms"] = figures.first;
        state.counters[name + "Over2ms"] = figures.second;
    }
    std::string label = "slowest:";
    for (const std::string& text : set[slowestAt].equation.texts)
        label += ' ' + text;
    state.SetLabel(label);
}
BENCHMARK(SlowestOfFamilies)->Iterations(1)->Unit(benchmark::kMillisecond);

// The CPU time of this thread: on a busy machine the time an equation
// takes, not the time it waits.
double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Roots over hundreds of decades: 2,000 degree-10 equations with 17-digit
// coefficients times 10^e, e from -300 to 300 each, each timed on its own
// through Verify, as a calculation runs it, in CPU time. Counters: the slowest time, how
// many took over 100 ms, and how the answers stand (most of these equations
// overflow in the root finder, by its design, and are not verified).
void SlowestOfBands(benchmark::State& state)
{
    constexpr std::size_t Count = 2000;
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    std::uniform_int_distribution<int> e(-300, 300);
    std::vector<Prepared> set;
    set.reserve(Count);
    int overflow = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        std::vector<std::string> texts;
        for (int k = 0; k <= 10; ++k)
            texts.push_back(support::text17(u(rng)) + "E" + std::to_string(e(rng)));
        set.push_back({support::readEquation(texts), {}, {}});
        Prepared& p = set.back();
        p.decimals = p.equation.decimals();
        p.run = support::runFinder(p.equation.coeffs());
        if (p.run.overflow) {
            set.pop_back();
            ++overflow;
        }
    }
    double slowest = 0.0;
    std::size_t slowestAt = 0;
    int over = 0, verified = 0, mended = 0;
    for (auto _ : state) {
        over = verified = mended = 0;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const double start = threadMilliseconds();
            const Verification v =
                verifyLines(set[i].decimals, set[i].run.lines, set[i].run.failed);
            const double ms = threadMilliseconds() - start;
            verified += v.verified;
            mended += v.mended;
            over += ms > 100.0;
            if (ms > slowest) {
                slowest = ms;
                slowestAt = i;
            }
        }
    }
    state.counters["overflow"] = overflow;
    state.counters["answered"] = static_cast<double>(set.size());
    state.counters["verified"] = verified;
    state.counters["mended"] = mended;
    state.counters["slowestMs"] = slowest;
    state.counters["over100ms"] = over;
    std::string label = "slowest:";
    for (const std::string& text : set[slowestAt].equation.texts)
        label += ' ' + text;
    state.SetLabel(label);
}
BENCHMARK(SlowestOfBands)->Iterations(1)->Unit(benchmark::kMillisecond);

// (x - 10^-100)(x - 10^-50)(x - 1)(x - 10^50)(x - 10^100), its coefficients
// written in full: Verify on the root finder's lines.
void FiveRootSpread(benchmark::State& state)
{
    const command::CoefficientTexts fields =
        command::textsFromExpression("(x - 1E-100)(x - 1E-50)(x - 1)(x - 1E50)(x - 1E100)", ".");
    const std::vector<std::string> texts(fields.rbegin(), fields.rend());
    const support::Equation equation = support::readEquation(texts);
    const auto decimals = equation.decimals();
    const support::FinderRun run = support::runFinder(equation.coeffs());
    bool verified = false;
    for (auto _ : state) {
        const Verification v = verifyLines(decimals, run.lines, run.failed);
        verified = v.verified;
        benchmark::DoNotOptimize(v.certificates.data());
    }
    state.counters["verified"] = verified;
}
BENCHMARK(FiveRootSpread)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
