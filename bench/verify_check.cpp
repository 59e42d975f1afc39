// The checker: equations through the root finder and Verify, every
// certificate checked against the exact roots.
//
//   korventa_verify_check COUNT [SEED [FAMILY...]]
//
// Runs COUNT equations, the families of tests/support/polynomials.h (or those
// named: random, integer, repeated, cluster, scaled, exponents, bands) in turn, from SEED
// (default 1), and prints per family: equations, overflows (not verified by
// design), root-finder failures, certificates from the inclusion, lines kept
// on the exact roots, mends, not verified, verified by the inclusion where the
// exact roots are out of reach (unchecked), and wrong certificates. Also checks
// the inclusion's certificates on every equation where it proves something,
// sound or not, that kept lines follow the sound rule, and that a mend lists
// each root's nearest doubles as often as its multiplicity. Any wrong
// certificate, and any answer unlike that of the exact roots alone
// (verifyLinesOnExactRoots) where they answer, is printed with its equation
// and makes the exit status 1. Runs
// are split by seed: `nice korventa_verify_check 250000 7`.
//
// Each verified answer's proven digits (1 to 40 significant digits, one in
// twenty 41 to 300) are checked too, against roots that this program finds
// on its own (support/digitcheck.h): digits = equations given digits,
// noDigits = verified equations given none, digLines = lines checked,
// digOpen = lines the reference could not decide; a digit string outside
// half a unit of every fitting root counts as wrong.

#include "verify/digits.h"
#include "verify/exactroots.h"
#include "verify/inclusion.h"
#include "verify/verify.h"

#include "support/digitcheck.h"
#include "support/finderrun.h"
#include "support/polynomials.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

using namespace korventa::verify;
namespace support = korventa::testing;

// The checker's exact roots may take their time: they reach clusters and
// spreads that Verify gives up on.
constexpr long CheckingPrecisionCap = 16 * ExactRoots::PrecisionCap;

struct Counts {
    long equations = 0, unreadable = 0, overflow = 0, finderFailed = 0;
    long inclusion = 0, exactKept = 0, mended = 0, notVerified = 0;
    long inclusionChecked = 0, lines = 0, unchecked = 0, wrong = 0;
    long digitsProven = 0, digitsUnproven = 0, digitLines = 0, digitsUndecided = 0;
};

void report(const std::vector<std::string>& texts, const char* what, std::size_t line)
{
    std::cout << "WRONG " << what << " line " << line << ":";
    for (const auto& t : texts)
        std::cout << ' ' << t;
    std::cout << '\n';
}

// The proven digits of a verified answer's lines, checked against the
// reference roots: each line's two strings within half a unit of the parts
// of one root of its certificate's multiplicity, with `count` significant
// digits; and no root is the only one a line's digits fit for more lines
// than its multiplicity (a real line over two roots has the digits of one of
// them). Returns the
// lines whose strings fit no root (wrong), and counts the lines the
// reference could not decide within four refinements.
long checkDigits(const std::vector<std::string>& texts, const std::vector<LineValue>& lines,
                 const Verification& v, const std::vector<korventa::verify::LineDigits>& digits,
                 int count, bool cellsOnly, Counts& c)
{
    support::ReferenceRoots reference(texts);
    if (!reference.valid() || digits.size() != lines.size())
        return 1;
    long wrong = 0;
    // Arb's root finder also runs away (it asked for 2^61 bytes) on roots
    // spread over some thirty decades or more, as the exponents family has
    // them now and then: those take the cells too.
    double smallest = 0.0, largest = 0.0;
    for (const LineValue& line : lines) {
        const double m = std::hypot(line.x, line.y);
        if (m > 0.0) {
            smallest = smallest == 0.0 ? m : std::min(smallest, m);
            largest = std::max(largest, m);
        }
    }
    if (smallest > 0.0 && largest / smallest > 1e30)
        cellsOnly = true;
    if (cellsOnly) {
        // Roots over hundreds of decades, which Arb's root finder takes
        // minutes to isolate: each line's cell is shown to hold a root.
        std::map<std::pair<slong, std::string>, int> lineCount;
        long undecided = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const auto factor = reference.factorWithRootInCell(
                digits[l].re, digits[l].im, v.certificates[l].multiplicity,
                static_cast<slong>(count * 6.7) + 128);
            if (!factor) {
                ++undecided;
                continue;
            }
            // More lines than the multiplicity in one cell: the cell may hold
            // as many roots, which this test does not count.
            if (++lineCount[{*factor, digits[l].re + " " + digits[l].im}] >
                v.certificates[l].multiplicity)
                ++undecided;
        }
        c.digitsUndecided += undecided;
        c.digitLines += static_cast<long>(lines.size());
        return wrong;
    }
    // Doubling four times at most: Arb's root finder allocates its
    // numbers on the stack, and far beyond that it overflows it.
    for (slong precision = static_cast<slong>(count * 6.7) + 64, round = 0; round < 4;
         precision *= 2, ++round) {
        reference.isolate(precision);
        std::map<const acb_struct*, int> onlyFit;
        std::map<const acb_struct*, int> multiplicity;
        long undecided = 0;
        wrong = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            std::vector<const acb_struct*> fits;
            bool open = false;
            reference.forEachRoot([&](const acb_struct* root, int m) {
                multiplicity[root] = m;
                if (m != v.certificates[l].multiplicity)
                    return;
                const auto re =
                    support::partWithin(digits[l].re, acb_realref(root), count, precision);
                const auto im =
                    support::partWithin(digits[l].im, acb_imagref(root), count, precision);
                if (re == support::PartVerdict::Within && im == support::PartVerdict::Within)
                    fits.push_back(root);
                else if (re != support::PartVerdict::Outside && im != support::PartVerdict::Outside)
                    open = true;
            });
            if (fits.empty() && open)
                ++undecided;
            else if (fits.empty())
                ++wrong;
            else if (fits.size() == 1 && !open)
                ++onlyFit[fits.front()];
        }
        for (const auto& [root, lineCount] : onlyFit)
            if (lineCount > multiplicity[root])
                ++wrong;
        if (undecided == 0 || round == 3) {
            c.digitsUndecided += undecided;
            break;
        }
    }
    c.digitLines += static_cast<long>(lines.size());
    return wrong;
}

// Prints an equation whose checks took more than a second, on leaving.
class SlowReport {
public:
    explicit SlowReport(const std::vector<std::string>& texts)
        : m_texts(texts), m_start(std::chrono::steady_clock::now())
    {}
    ~SlowReport()
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_start;
        if (took.count() <= 1.0)
            return;
        std::cerr << "SLOW " << took.count() << " s:";
        for (const auto& t : m_texts)
            std::cerr << ' ' << t;
        std::cerr << '\n';
    }
    SlowReport(const SlowReport&) = delete;
    SlowReport& operator=(const SlowReport&) = delete;

private:
    const std::vector<std::string>& m_texts;
    std::chrono::steady_clock::time_point m_start;
};

bool sameAnswer(const Verification& a, const Verification& b)
{
    if (a.verified != b.verified || a.mended != b.mended ||
        a.certificates.size() != b.certificates.size())
        return false;
    for (std::size_t i = 0; i < a.certificates.size(); ++i)
        if (a.certificates[i].multiplicity != b.certificates[i].multiplicity)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: korventa_verify_check COUNT [SEED [FAMILY...]]\n";
        return 2;
    }
    const long count = std::atol(argv[1]);
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    // The families named after the seed, or all of them.
    std::vector<support::Family> families;
    for (int a = 3; a < argc; ++a)
        for (const support::Family f : support::CheckedFamilies)
            if (support::familyName(f) == argv[a])
                families.push_back(f);
    if (argc <= 3)
        families.assign(std::begin(support::CheckedFamilies), std::end(support::CheckedFamilies));
    if (families.empty()) {
        std::cerr << "korventa_verify_check: no such family\n";
        return 2;
    }
    std::mt19937_64 rng(seed);
    // The digits asked for: mostly up to 40, now and then a few hundred.
    std::mt19937_64 digitsRng(seed + 0x9e3779b97f4a7c15ULL);
    std::uniform_int_distribution<int> fewDigits(1, 40), manyDigits(41, 300), often(0, 19);
    std::map<support::Family, Counts> byFamily;

    for (long i = 0; i < count; ++i) {
        const auto family = families[static_cast<std::size_t>(i) % families.size()];
        Counts& c = byFamily[family];
        ++c.equations;
        std::vector<std::string> texts;
        const SlowReport slow(texts);
        texts = support::randomEquation(rng, family);
        support::Equation equation;
        try {
            equation = support::readEquation(texts);
        } catch (const std::exception&) {
            ++c.unreadable;
            continue;
        }
        const support::FinderRun run = support::runFinder(equation.coeffs());
        if (run.overflow) {
            ++c.overflow;
            continue;
        }
        c.finderFailed += run.failed;
        const auto decimals = equation.decimals();
        const Verification v = verifyLines(decimals, run.lines, run.failed);
        const auto exact = ExactRoots::find(decimals, nullptr, CheckingPrecisionCap);
        // Where the exact roots answer, the inclusion answers the same.
        if (const Verification reference = verifyLinesOnExactRoots(decimals, run.lines, run.failed);
            reference.verified && !sameAnswer(v, reference)) {
            report(texts, "answer unlike the exact roots'", 0);
            ++c.wrong;
        }
        if (!v.verified) {
            ++c.notVerified;
            continue;
        }
        if (!exact) {
            // Proven by the inclusion, but the exact roots are out of reach
            // (a cluster or spread beyond the precision cap): not checkable.
            ++c.unchecked;
            continue;
        }
        if (v.proof == Proof::Inclusion)
            ++c.inclusion;
        else if (v.mended)
            ++c.mended;
        else
            ++c.exactKept;

        const auto lines = support::finalLines(v, run);
        c.lines += static_cast<long>(lines.size());
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (!support::certificateHolds(*exact, lines[l], v.certificates[l])) {
                report(texts, "certificate", l);
                ++c.wrong;
            }
        }
        if (v.mended && !support::mendedAsExactDoubles(*exact, v)) {
            report(texts, "mended parts", lines.size());
            ++c.wrong;
        }
        if (!v.mended && !support::keptLinesSound(*exact, lines, v.certificates)) {
            report(texts, "kept lines unsound", lines.size());
            ++c.wrong;
        }
        const int digitCount = often(digitsRng) == 0 ? manyDigits(digitsRng) : fewDigits(digitsRng);
        if (const auto digits =
                korventa::verify::lineDigits(decimals, lines, {v.verified, v.mended}, digitCount)) {
            ++c.digitsProven;
            if (const long w = checkDigits(texts, lines, v, *digits, digitCount,
                                           family == support::Family::Bands, c);
                w > 0) {
                report(texts, ("digits (" + std::to_string(digitCount) + ")").c_str(),
                       lines.size());
                c.wrong += w;
            }
        } else {
            ++c.digitsUnproven;
        }
        if (!run.failed) {
            if (const auto inclusion = includeRoots(decimals, run.lines)) {
                ++c.inclusionChecked;
                for (std::size_t l = 0; l < run.lines.size(); ++l) {
                    if (!support::certificateHolds(*exact, run.lines[l],
                                                   inclusion->certificates[l])) {
                        report(texts, "inclusion", l);
                        ++c.wrong;
                    }
                }
            }
        }
    }

    long wrong = 0;
    std::printf("%-9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %7s\n", "family",
                "equations", "unread", "overflow", "finderEIO", "inclusion", "exactKept", "mended",
                "notVerif", "unchecked", "inclAll", "lines", "digits", "noDigits", "digLines",
                "digOpen", "wrong");
    for (const auto& [family, c] : byFamily) {
        std::printf("%-9s %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld "
                    "%9ld %7ld\n",
                    std::string(support::familyName(family)).c_str(), c.equations, c.unreadable,
                    c.overflow, c.finderFailed, c.inclusion, c.exactKept, c.mended, c.notVerified,
                    c.unchecked, c.inclusionChecked, c.lines, c.digitsProven, c.digitsUnproven,
                    c.digitLines, c.digitsUndecided, c.wrong);
        wrong += c.wrong;
    }
    return wrong == 0 ? 0 : 1;
}
