#include "calculation/certificatetext.h"
#include "verify/exactroots.h"
#include "verify/inclusion.h"
#include "verify/verify.h"
#include "words/messages.h"
#include "support/finderrun.h"
#include "support/polynomials.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korventa::verify;
using korventa::calculation::certificateText;
using korventa::testing::certificateHolds;
using korventa::testing::Equation;
using korventa::testing::finalLines;
using korventa::testing::FinderRun;
using korventa::testing::readEquation;
using korventa::testing::runFinder;
using Texts = std::vector<std::string>;

struct Solved {
    Equation equation;
    FinderRun run;
    Verification verification;
};

Solved solveAndVerify(const Texts& highestFirst)
{
    Solved s{readEquation(highestFirst), {}, {}};
    s.run = runFinder(s.equation.coeffs());
    const auto decimals = s.equation.decimals();
    s.verification = verifyLines(decimals, s.run.lines, s.run.failed);
    return s;
}

// Every certificate of the lines as they finally stand, against the exact
// roots.
void expectCertificatesHold(const Solved& s)
{
    const auto decimals = s.equation.decimals();
    const auto exact = ExactRoots::find(decimals);
    ASSERT_TRUE(exact);
    const auto lines = finalLines(s.verification, s.run);
    ASSERT_EQ(s.verification.certificates.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(certificateHolds(*exact, lines[i], s.verification.certificates[i]))
            << "line " << i << " (" << lines[i].x << ", " << lines[i].y << ") radius "
            << s.verification.certificates[i].radius;
}

// ---------------------------------------------------------------------------
// Lines that are wrong are replaced by the exact roots.

struct MendCase {
    const char* name;
    Texts texts;
    std::vector<MendedLine> lines;
    std::vector<std::string> certificateTexts; // per line
};

void PrintTo(const MendCase& c, std::ostream* os)
{
    *os << c.name;
}

class Mending : public ::testing::TestWithParam<MendCase> {};

TEST_P(Mending, ReplacesTheLinesByTheExactRoots)
{
    const MendCase& c = GetParam();
    const Solved s = solveAndVerify(c.texts);
    const Verification& v = s.verification;
    ASSERT_TRUE(v.verified);
    ASSERT_TRUE(v.mended);
    EXPECT_EQ(v.proof, Proof::Exact);
    ASSERT_EQ(v.mendedLines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(v.mendedLines[i].x, c.lines[i].x) << i;
        EXPECT_EQ(v.mendedLines[i].y, c.lines[i].y) << i;
        EXPECT_EQ(v.mendedLines[i].pair, c.lines[i].pair) << i;
        EXPECT_EQ(certificateText(v, i), c.certificateTexts[i]) << i;
    }
    expectCertificatesHold(s);
}

std::vector<MendedLine> repeat(std::vector<MendedLine> lines, int times)
{
    std::vector<MendedLine> all;
    for (int t = 0; t < times; ++t)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

const MendCase MendCases[] = {
    {"SevenfoldOne",
     {"1", "-7", "21", "-35", "35", "-21", "7", "-1"},
     repeat({{1.0, 0.0, false}}, 7),
     std::vector<std::string>(7, "siebenfache Nullstelle, exakt")},
    {"SixfoldAndDouble",
     {"1", "2", "-5", "-16", "-5", "26", "37", "20", "4"},
     [] {
         auto l = repeat({{-1.0, 0.0, false}}, 6);
         l.push_back({2.0, 0.0, false});
         l.push_back({2.0, 0.0, false});
         return l;
     }(),
     [] {
         std::vector<std::string> t(6, "sechsfache Nullstelle, exakt");
         t.push_back("doppelte Nullstelle, exakt");
         t.push_back("doppelte Nullstelle, exakt");
         return t;
     }()},
    // No search settles: the last iterates are listed, far from 0.
    {"TenfoldZero",
     {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
     repeat({{0.0, 0.0, false}}, 10),
     std::vector<std::string>(10, "zehnfache Nullstelle, exakt")},
    // The root finder ends in EInvalidOp here.
    {"TripleComplexPair",
     {"1", "-6", "18", "-32", "36", "-24", "8"},
     repeat({{1.0, 1.0, true}, {1.0, -1.0, true}}, 3),
     std::vector<std::string>(6, "dreifache Nullstelle, exakt")},
    // 1.1 is no double: the nearest one, half an ulp of 1.1 off at most.
    {"TripleDecimal",
     {"1", "-3.3", "3.63", "-1.331"},
     repeat({{1.1, 0.0, false}}, 3),
     std::vector<std::string>(3, "dreifache Nullstelle, Abweichung höchstens 9·10⁻¹⁷")},
    // Lines 1.4e-7 and 2.7e-7 off, more than one unit of the seventh decimal.
    {"TripleHundredths",
     {"1", "-0.24", "0.0192", "-0.000512"},
     repeat({{0.08, 0.0, false}}, 3),
     std::vector<std::string>(3, "dreifache Nullstelle, Abweichung höchstens 2·10⁻¹⁸")},
    // (x - 2)^2 (x + 1): the simple root was listed as -0.9999999, 1.3e-7 off.
    {"DoubleAndSimple",
     {"1", "-3", "0", "4"},
     {{-1.0, 0.0, false}, {2.0, 0.0, false}, {2.0, 0.0, false}},
     {"exakt", "doppelte Nullstelle, exakt", "doppelte Nullstelle, exakt"}},
    // Lines near 0 that do not add up to the degree: x^5 - 10^-19 x^4 was
    // listed with four lines, x^4 - 10^-5 x^3 with multiplicities 3, 3, 1,
    // x^3 - 10^-7 x^2 with two lines for its simple root.
    {"FourfoldZeroAndATinyRoot",
     {"1", "-1E-19", "0", "0", "0", "0"},
     [] {
         auto l = repeat({{0.0, 0.0, false}}, 4);
         l.push_back({1e-19, 0.0, false});
         return l;
     }(),
     {"vierfache Nullstelle, exakt", "vierfache Nullstelle, exakt", "vierfache Nullstelle, exakt",
      "vierfache Nullstelle, exakt", "Abweichung höchstens 3·10⁻³⁶"}},
    {"TripleZeroAndASmallRoot",
     {"1", "-1E-5", "0", "0", "0"},
     [] {
         auto l = repeat({{0.0, 0.0, false}}, 3);
         l.push_back({1e-5, 0.0, false});
         return l;
     }(),
     {"dreifache Nullstelle, exakt", "dreifache Nullstelle, exakt", "dreifache Nullstelle, exakt",
      "Abweichung höchstens 9·10⁻²²"}},
    {"DoubleZeroAndASmallRoot",
     {"1", "-1E-7", "0", "0"},
     {{0.0, 0.0, false}, {0.0, 0.0, false}, {1e-7, 0.0, false}},
     {"doppelte Nullstelle, exakt", "doppelte Nullstelle, exakt", "Abweichung höchstens 5·10⁻²⁴"}},
    // Roots -10^64 +- 0.4i: each part is the double nearest to that part,
    // the imaginary one decided far below the real part's last bit.
    {"PartsOfVeryDifferentSize",
     {"1", "2E64", "1" + std::string(128, '0') + ".16"},
     {{-1e64, 0.4, true}, {-1e64, -0.4, true}},
     std::vector<std::string>(2, "Abweichung höchstens 3·10⁴⁷")},
    // Roots -2.8E-228 +- 4.3E+73i: the real part is some 10^-301 of the
    // root, decided only past the isolation's 1,024 bits.
    {"RealPartFarBelowItsRoot",
     {"4.3168000503758925E-15", "2.3971364391847452E-242", "0.81194851030841875E133"},
     {{-2.77652012047212e-228, 4.3369386444599175e+73, true},
      {-2.77652012047212e-228, -4.3369386444599175e+73, true}},
     std::vector<std::string>(2, "Abweichung höchstens 8·10⁵⁶")},
    // (x^2 + 1)^3: the real parts are exactly 0, not merely near it.
    {"TriplePurelyImaginaryPair",
     {"1", "0", "3", "0", "3", "0", "1"},
     repeat({{0.0, 1.0, true}, {0.0, -1.0, true}}, 3),
     std::vector<std::string>(6, "dreifache Nullstelle, exakt")},
};

INSTANTIATE_TEST_SUITE_P(RepeatedRoots, Mending, ::testing::ValuesIn(MendCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Mending, TakesTheExactRootsWhenTheFinderFailed)
{
    const Solved s = solveAndVerify({"1", "-6", "18", "-32", "36", "-24", "8"});
    ASSERT_TRUE(s.run.failed) << "this equation was chosen for its EInvalidOp";
    EXPECT_TRUE(s.verification.mended);
}

// ---------------------------------------------------------------------------
// Sound lines stay as listed.

struct SoundCase {
    const char* name;
    Texts texts;
    std::vector<int> multiplicities; // per line
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class Keeping : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Keeping, CertifiesTheLinesAsListed)
{
    const SoundCase& c = GetParam();
    const Solved s = solveAndVerify(c.texts);
    ASSERT_FALSE(s.run.failed);
    const Verification& v = s.verification;
    ASSERT_TRUE(v.verified);
    EXPECT_FALSE(v.mended);
    EXPECT_TRUE(v.mendedLines.empty());
    ASSERT_EQ(v.certificates.size(), c.multiplicities.size());
    for (std::size_t i = 0; i < c.multiplicities.size(); ++i)
        EXPECT_EQ(v.certificates[i].multiplicity, c.multiplicities[i]) << i;
    expectCertificatesHold(s);
}

const SoundCase SoundCases[] = {
    {"Cubic", {"1", "-1", "-1", "-3"}, {1, 1, 1}},
    // The pair 1 ± 2^-24 i stands for the double root 1.
    {"DoubleRootAsPair", {"1", "-2", "1"}, {2, 2}},
    {"SquareOfX", {"1", "0", "0"}, {2, 2}},
    // Three lines for degree 4: the line 0 stands for the double root 0.
    {"MiddleBand", {"1", "0", "-1", "0", "0"}, {2, 1, 1}},
    {"UnitRoots",
     {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"},
     std::vector<int>(10, 1)},
    // The search from 1 + 1i cycles; a further start point finds the roots.
    {"Cycling", {"1", "-2", "-2"}, {1, 1}},
    // Both lines 1 +- 6e-8 i lie over both roots 1 and 1 + 10^-9: neither
    // root needs to be a line's nearest.
    {"TwoLinesOverTwoCloseRoots", {"1", "-2.000000001", "1.000000001"}, {1, 1}},
    // (x - 1)(x - 1 - 10^-70): the roots separate at about 233 bits.
    {"RootsTenToTheMinus70Apart",
     {"1", "-2." + std::string(69, '0') + "1", "1." + std::string(69, '0') + "1"},
     {1, 1}},
    // -4.4399999 and 2.9899999, with imaginary parts near 2e-8: within
    // 9.7e-8 and 7.2e-8 of the double roots -4.44 and 2.99.
    {"DoubleRootWithinOneUnit", {"1", "8.88", "19.7136"}, {2, 2}},
    {"DoubleRootWithinOneUnitToo", {"1", "-5.98", "8.9401"}, {2, 2}},
};

INSTANTIATE_TEST_SUITE_P(SoundLines, Keeping, ::testing::ValuesIn(SoundCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Keeping, CertifiesTheMiddleBandLineForTheDoubleRoot)
{
    const Solved s = solveAndVerify({"1", "0", "-1", "0", "0"});
    ASSERT_EQ(s.run.lines.size(), 3u);
    ASSERT_EQ(s.run.lines[0].x, 4.840714669232505e-08);
    EXPECT_EQ(certificateText(s.verification, 0),
              "doppelte Nullstelle, Abweichung höchstens 5·10⁻⁸");
}

TEST(Keeping, ProvesSimpleRootsWithoutTheExactRoots)
{
    // Powers of ten beyond the exact ones are built by rounded products.
    for (const Texts& texts : {Texts{"1", "-1", "-1", "-3"}, Texts{"2.5", "-1.25", "0.5", "3"},
                               Texts{"1E-30", "-3E-30", "2E-30"}, Texts{"1", "-3E150", "2E300"}}) {
        const Solved s = solveAndVerify(texts);
        EXPECT_EQ(s.verification.proof, Proof::Inclusion);
        EXPECT_FALSE(s.verification.mended);
        expectCertificatesHold(s);
    }
}

// Clusters of simple roots closer together than the lines' error: the
// inclusion proves them around points moved towards the roots, with the
// answer the exact roots give where they reach, and beyond their precision
// cap too. A repeated root is left to the exact roots.
struct ClusterCase {
    const char* name;
    Texts texts;
    Proof proof;
    bool exactRootsReach;
};

void PrintTo(const ClusterCase& c, std::ostream* os)
{
    *os << c.name;
}

class Clusters : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(Clusters, AnswerAsTheExactRootsDo)
{
    const ClusterCase& c = GetParam();
    const Solved s = solveAndVerify(c.texts);
    const Verification& v = s.verification;
    ASSERT_TRUE(v.verified);
    EXPECT_FALSE(v.mended);
    EXPECT_EQ(v.proof, c.proof);
    const auto decimals = s.equation.decimals();
    const Verification reference = verifyLinesOnExactRoots(decimals, s.run.lines, s.run.failed);
    EXPECT_EQ(reference.verified, c.exactRootsReach);
    if (!c.exactRootsReach)
        return;
    EXPECT_FALSE(reference.mended);
    ASSERT_EQ(v.certificates.size(), reference.certificates.size());
    for (std::size_t i = 0; i < v.certificates.size(); ++i)
        EXPECT_EQ(v.certificates[i].multiplicity, reference.certificates[i].multiplicity) << i;
    expectCertificatesHold(s);
}

const ClusterCase ClusterCases[] = {
    // x^10 - 2(10^9 x - 1)^2: two roots near 10^-9 about 10^-54 apart, listed
    // as a pair 4e-8 off; the exact roots separate them only at 1024 bits.
    {"TwoRootsTenToTheMinus54Apart",
     {"1", "0", "0", "0", "0", "0", "0", "0", "-2E18", "4E9", "-2"},
     Proof::Inclusion,
     true},
    // x^10 - 2(10^15 x - 1)^2: about 10^-90 apart near 10^-15, beyond the
    // usual start at the cap; the iteration that judges each root against
    // its own size separates them.
    {"TwoRootsNearTenToTheMinus15",
     {"1", "0", "0", "0", "0", "0", "0", "0", "-2E30", "4E15", "-2"},
     Proof::Inclusion,
     true},
    {"RepeatedRoot", {"1", "-4", "5", "-2"}, Proof::Exact, true},
};

INSTANTIATE_TEST_SUITE_P(CloseRoots, Clusters, ::testing::ValuesIn(ClusterCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// The rule on given lines: each within one unit of the seventh decimal of its
// root up to 10^8, fifteen significant digits beyond, and the lines
// accounting for every root.

TEST(SoundDistance, IsOneUnitOfTheSeventhDecimalUpToTenToTheEighth)
{
    for (const double modulus : {0.0, 0.5, 1.0, 99.0, 5e7, 1e8}) {
        EXPECT_LE(soundDistance(modulus), 1e-7) << modulus;
        EXPECT_GT(soundDistance(modulus), 1e-7 * (1.0 - 1e-13)) << modulus;
    }
    EXPECT_LE(soundDistance(3e8), 3e-7);
    EXPECT_GT(soundDistance(3e8), 3e-7 * (1.0 - 1e-13));
    EXPECT_LE(soundDistance(1e64), 1e49);
    EXPECT_GT(soundDistance(1e64), 1e49 * (1.0 - 1e-13));
}

struct GivenLinesCase {
    const char* name;
    Texts texts;
    std::vector<LineValue> lines;
    std::vector<int> multiplicities; // per line when kept; empty: mended
};

void PrintTo(const GivenLinesCase& c, std::ostream* os)
{
    *os << c.name;
}

// 3e8 + k units of its last bit (2^-24, 6e-8); the sound distance at 3e8 is
// 3e-7, five units.
constexpr double nearThreeE8(int units)
{
    return 3e8 + units * 0x1p-24;
}

class GivenLines : public ::testing::TestWithParam<GivenLinesCase> {};

TEST_P(GivenLines, StandWhenTheyAccountForEveryRoot)
{
    const GivenLinesCase& c = GetParam();
    const Equation equation = readEquation(c.texts);
    const auto decimals = equation.decimals();
    const Verification v = verifyLines(decimals, c.lines, false);
    ASSERT_TRUE(v.verified);
    EXPECT_EQ(v.mended, c.multiplicities.empty());
    if (v.mended)
        return;
    ASSERT_EQ(v.certificates.size(), c.multiplicities.size());
    for (std::size_t i = 0; i < c.multiplicities.size(); ++i)
        EXPECT_EQ(v.certificates[i].multiplicity, c.multiplicities[i]) << i;
}

const GivenLinesCase GivenLinesCases[] = {
    // Beyond 10^8 on both sides of the distance, by the inclusion and by the
    // exact roots.
    {"SimpleRootFourUnitsOff", {"1", "-3E8"}, {{nearThreeE8(4), 0.0}}, {1}},
    {"SimpleRootSixUnitsOff", {"1", "-3E8"}, {{nearThreeE8(6), 0.0}}, {}},
    {"DoubleRootFourUnitsOff",
     {"1", "-6E8", "9E16"},
     {{nearThreeE8(4), 0.0}, {nearThreeE8(-4), 0.0}},
     {2, 2}},
    {"DoubleRootSixUnitsOff", {"1", "-6E8", "9E16"}, {{nearThreeE8(6), 0.0}, {3e8, 0.0}}, {}},
    // Below 10^8 the distance stays 1e-7.
    {"SimpleRootBelowTenToTheEighth", {"1", "-5E7"}, {{5e7 + 0x1p-26 * 20, 0.0}}, {}},
    // x^4 - x^2: the line 0 stands for the double root 0 only when its cycle
    // divided it out.
    {"LineForTheDoubleRoot",
     {"1", "0", "-1", "0", "0"},
     {{0.0, 0.0, 2}, {1.0, 0.0}, {-1.0, 0.0}},
     {2, 1, 1}},
    {"LineForOneRootOfTheDouble",
     {"1", "0", "-1", "0", "0"},
     {{0.0, 0.0}, {1.0, 0.0}, {-1.0, 0.0}},
     {}},
    // Two lines may not claim one simple root.
    {"TwoLinesForOneSimpleRoot", {"1", "-1"}, {{1.0, 0.0}, {1.0, 0.0}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Rule, GivenLines, ::testing::ValuesIn(GivenLinesCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// The seeded sample: every certificate, from either proof, holds against the
// exact roots, kept lines follow the rule, mended lines are the exact roots'
// nearest doubles, and the inclusion's own certificates hold whether or not
// they are sound.

TEST(Sample, EveryCertificateHolds)
{
    const char* seedText = std::getenv("KORVENTA_VERIFY_SEED");
    const unsigned long long seed = seedText ? std::strtoull(seedText, nullptr, 10) : 20261215;
    std::cout << "KORVENTA_VERIFY_SEED=" << seed << "\n";
    std::mt19937_64 rng(seed);
    int inclusions = 0, mends = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto family = korventa::testing::Families[i % std::size(korventa::testing::Families)];
        const Texts texts = korventa::testing::randomEquation(rng, family);
        const Solved s = solveAndVerify(texts);
        if (s.run.overflow)
            continue;
        const auto decimals = s.equation.decimals();
        const auto exact = ExactRoots::find(decimals);
        if (!exact)
            continue; // a cluster beyond the precision cap: nothing to check against
        // With exact roots at hand, Verify always ends verified.
        ASSERT_TRUE(s.verification.verified) << i;
        const auto lines = finalLines(s.verification, s.run);
        for (std::size_t l = 0; l < lines.size(); ++l)
            ASSERT_TRUE(certificateHolds(*exact, lines[l], s.verification.certificates[l]))
                << "equation " << i << " line " << l;
        // The inclusion answers as the exact roots alone would.
        const Verification reference = verifyLinesOnExactRoots(decimals, s.run.lines, s.run.failed);
        ASSERT_TRUE(reference.verified) << i;
        ASSERT_EQ(s.verification.mended, reference.mended) << i;
        ASSERT_EQ(s.verification.certificates.size(), reference.certificates.size()) << i;
        for (std::size_t l = 0; l < lines.size(); ++l)
            ASSERT_EQ(s.verification.certificates[l].multiplicity,
                      reference.certificates[l].multiplicity)
                << "equation " << i << " line " << l;
        if (s.verification.mended)
            ASSERT_TRUE(korventa::testing::mendedAsExactDoubles(*exact, s.verification)) << i;
        else
            ASSERT_TRUE(
                korventa::testing::keptLinesSound(*exact, lines, s.verification.certificates))
                << i;
        if (const auto inclusion = includeRoots(decimals, s.run.lines)) {
            ++inclusions;
            for (std::size_t l = 0; l < s.run.lines.size(); ++l)
                ASSERT_TRUE(certificateHolds(*exact, s.run.lines[l], inclusion->certificates[l]))
                    << "equation " << i << " line " << l;
        }
        mends += s.verification.mended;
    }
    // The sample exercises both proofs.
    EXPECT_GT(inclusions, 1000);
    EXPECT_GT(mends, 10);
}

// ---------------------------------------------------------------------------
// The budget: long texts and wide exponent spreads answer at once.

struct BudgetCase {
    const char* name;
    std::vector<DecimalText> byPower;
    bool withinBudget;
};

void PrintTo(const BudgetCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string Digits4000 = [] {
    std::string s(4000, '7');
    s[0] = '3';
    return s;
}();
const std::string Digits290(290, '9');

class Budget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Budget, DecidesBeforeTheExactWork)
{
    const BudgetCase& c = GetParam();
    std::array<DecimalText, 11> byPower{};
    std::copy(c.byPower.begin(), c.byPower.end(), byPower.begin());
    ExactRoots::Failure failure{};
    const auto exact = ExactRoots::find(byPower, &failure);
    EXPECT_EQ(exact.has_value(), c.withinBudget);
    EXPECT_EQ(failure,
              c.withinBudget ? ExactRoots::Failure::None : ExactRoots::Failure::OverBudget);
    if (!c.withinBudget) {
        // Whatever the lines: nothing certified, nothing replaced.
        const std::vector<LineValue> lines{{1.0, 0.0}};
        const Verification v = verifyLines(byPower, lines, false);
        EXPECT_FALSE(v.verified);
        EXPECT_FALSE(v.mended);
        EXPECT_TRUE(v.certificates.empty());
        EXPECT_EQ(certificateText(v, 0), korventa::words::NotVerified);
    }
}

const BudgetCase BudgetCases[] = {
    {"FourThousandDigits", {{false, Digits4000, "", 0}, {true, "1", Digits4000, 0}}, false},
    {"BeyondTheDoubleRange",
     {{false, "1", "", 350}, {false, "", "", 0}, {false, "1", "", -350}},
     false},
    {"TheDoubleRange", {{false, "1", "", 300}, {false, "", "", 0}, {false, "1", "", -300}}, true},
    {"LargestExponents", {{false, "1", "", 5000}, {true, "1", "", -5000}}, false},
    {"LongButWithin", {{false, Digits290, "", 0}, {true, "1", "", 0}}, true},
    {"SpreadWithin", {{false, "1", "", 100}, {false, "", "", 0}, {false, "1", "", -100}}, true},
    // Zeros around the digits cost nothing.
    {"PaddedZeros", {{false, "000000000001", "000000000000", 0}, {true, "", "0001", 5}}, true},
};

INSTANTIATE_TEST_SUITE_P(Sizes, Budget, ::testing::ValuesIn(BudgetCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ExactRoots, GivesUpOnClustersBeyondThePrecisionCap)
{
    // x^10 - 2 (10^150 x - 1)^2 has two roots about 10^-900 apart.
    const std::array<DecimalText, 11> byPower{{{true, "2", "", 0},
                                               {false, "4", "", 150},
                                               {true, "2", "", 300},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {false, "1", "", 0}}};
    ExactRoots::Failure failure{};
    EXPECT_FALSE(ExactRoots::find(byPower, &failure));
    EXPECT_EQ(failure, ExactRoots::Failure::Unresolved);
    const std::vector<LineValue> lines{{1.0, 0.0}};
    const Verification v = verifyLines(byPower, lines, false);
    EXPECT_FALSE(v.verified);
    EXPECT_FALSE(v.mended);
}

// The isolation may start from the root finder's lines, or from any points:
// the roots it finds are the same as from its own start.
TEST(ExactRoots, FindsTheSameRootsFromAnyStart)
{
    const std::vector<std::pair<Texts, std::vector<LineValue>>> cases = {
        // Three real lines over a cluster of a real root and a pair.
        {{"1", "-3.0000040053977335", "3.0000080107583442", "-1.0000040053606105"}, {}},
        // Real points for the roots +-i.
        {{"1", "0", "1"}, {{1.0, 0.0}, {2.0, 0.0}}},
        // Points that are far off, two of them for a line of two roots.
        {{"1", "-6", "11", "-6"}, {{100.0, 0.0}, {-3.0, 0.0, 2}}},
        // Ten roots near 1 and a spread of roots near 10^-8, from their lines.
        {{"1", "-10.000000000038607", "45.00000000034747", "-120.00000000138988",
          "210.00000000324306", "-252.00000000486457", "210.00000000486457", "-120.00000000324306",
          "45.000000001389878", "-10.00000000034747", "1.0000000000386078"},
         {}},
        {{"1", "-4.1790672126233183e-08", "6.7230087244723077e-16", "-4.6116501719413752e-24",
          "1.1135277091648952e-32", "-1.6085390928962523e-40", "3.5998996318472544e-48",
          "-2.938941858001064e-56", "1.0445198981433029e-64", "-1.3781025228484854e-73"},
         {}},
    };
    for (const auto& [texts, given] : cases) {
        const Solved s = solveAndVerify(texts);
        const auto decimals = s.equation.decimals();
        const std::vector<LineValue> near = given.empty() ? s.run.lines : given;
        const auto fromOwnStart = ExactRoots::find(decimals);
        const auto fromPoints = ExactRoots::find(decimals, nullptr, ExactRoots::PrecisionCap, near);
        ASSERT_TRUE(fromOwnStart) << texts[1];
        ASSERT_TRUE(fromPoints) << texts[1];
        ASSERT_EQ(fromPoints->roots().size(), fromOwnStart->roots().size());
        for (std::size_t i = 0; i < fromOwnStart->roots().size(); ++i) {
            EXPECT_EQ(fromPoints->roots()[i].x, fromOwnStart->roots()[i].x) << texts[1];
            EXPECT_EQ(fromPoints->roots()[i].y, fromOwnStart->roots()[i].y) << texts[1];
            EXPECT_EQ(fromPoints->roots()[i].multiplicity, fromOwnStart->roots()[i].multiplicity);
        }
    }
}

TEST(ExactRoots, RoundsARealTieToEven)
{
    // 2^53 x - (2^53 + 1) = 0: the root 1 + 2^-53 lies halfway between 1 and
    // the next double.
    const std::array<DecimalText, 11> byPower{
        {{true, "9007199254740993", "", 0}, {false, "9007199254740992", "", 0}}};
    const auto exact = ExactRoots::find(byPower);
    ASSERT_TRUE(exact);
    ASSERT_EQ(exact->roots().size(), 1u);
    EXPECT_EQ(exact->roots()[0].x, 1.0);
    EXPECT_EQ(exact->roundingBound(0), 0x1p-53);
}

// ---------------------------------------------------------------------------
// Texts.

struct TextCase {
    double radius;
    int multiplicity;
    const char* text;
};

class CertificateTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CertificateTexts, ShowOneDigitRoundedUp)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(certificateText(LineCertificate{c.radius, c.multiplicity}), c.text);
}

const TextCase TextCases[] = {
    {0x1p-52, 1, "Abweichung höchstens 3·10⁻¹⁶"},
    {0.0, 3, "dreifache Nullstelle, exakt"},
    {0.0, 1, "exakt"},
    {0x1p-57, 2, "doppelte Nullstelle, Abweichung höchstens 7·10⁻¹⁸"},
    {2.0, 1, "Abweichung höchstens 2"},
    {1500.0, 1, "Abweichung höchstens 2·10³"},
    {9.5, 10, "zehnfache Nullstelle, Abweichung höchstens 1·10¹"},
    // One above a power of ten rounds up, the power itself stays.
    {0.1000000000000000055511151231257827, 5, "fünffache Nullstelle, Abweichung höchstens 2·10⁻¹"},
    {1e22, 1, "Abweichung höchstens 1·10²²"},
    {0x1p-1074, 1, "Abweichung höchstens 5·10⁻³²⁴"},
    {std::numeric_limits<double>::infinity(), 1, "nicht geprüft"},
};

INSTANTIATE_TEST_SUITE_P(Radii, CertificateTexts, ::testing::ValuesIn(TextCases));

} // namespace
