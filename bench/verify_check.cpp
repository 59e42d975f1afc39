// The checker: equations through the root finder and Verify, every
// certificate checked against the exact roots.
//
//   korventa_verify_check COUNT [SEED]
//
// Runs COUNT equations, the families of tests/support/polynomials.h in turn, from SEED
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

#include "verify/exactroots.h"
#include "verify/inclusion.h"
#include "verify/verify.h"

#include "support/finderrun.h"
#include "support/polynomials.h"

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
};

void report(const std::vector<std::string>& texts, const char* what, std::size_t line)
{
    std::cout << "WRONG " << what << " line " << line << ":";
    for (const auto& t : texts)
        std::cout << ' ' << t;
    std::cout << '\n';
}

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
        std::cerr << "usage: korventa_verify_check COUNT [SEED]\n";
        return 2;
    }
    const long count = std::atol(argv[1]);
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::mt19937_64 rng(seed);
    std::map<support::Family, Counts> byFamily;

    for (long i = 0; i < count; ++i) {
        const auto family =
            support::Families[static_cast<std::size_t>(i) % std::size(support::Families)];
        Counts& c = byFamily[family];
        ++c.equations;
        const auto texts = support::randomEquation(rng, family);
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
    std::printf("%-9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %7s\n", "family", "equations",
                "unread", "overflow", "finderEIO", "inclusion", "exactKept", "mended", "notVerif",
                "unchecked", "inclAll", "lines", "wrong");
    for (const auto& [family, c] : byFamily) {
        std::printf("%-9s %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %9ld %7ld\n",
                    std::string(support::familyName(family)).c_str(), c.equations, c.unreadable,
                    c.overflow, c.finderFailed, c.inclusion, c.exactKept, c.mended, c.notVerified,
                    c.unchecked, c.inclusionChecked, c.lines, c.wrong);
        wrong += c.wrong;
    }
    return wrong == 0 ? 0 : 1;
}
