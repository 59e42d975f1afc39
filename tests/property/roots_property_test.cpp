// Properties of the root finder on polynomials built from known roots.
//
// The polynomials are random, from a seed that every test prints; set
// KORVENTA_PROPERTY_SEED to run them again with that seed (or another).
//
// The root finder stops a search on an absolute step of 1e-7 and lists the
// last iterate of a search that never settles, so the bounds below hold for
// searches that settled; for the others the test checks that the listed
// iterate is the one the rules give (the search from 1 + 1i, 101 steps).

#include "solver/rootfinder.h"

#include "support/solving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using korventa::solver::CoeffArray;
using korventa::solver::CycleReport;
using korventa::solver::LinearDivisorTolerance;
using korventa::solver::MaxDegree;
using korventa::solver::StepTolerance;
using korventa::testing::CollectingSink;
using korventa::testing::solve;
using Complex = std::complex<long double>;

constexpr long double Eps = std::numeric_limits<double>::epsilon();
constexpr int StepsOfAnUnsettledSearch = korventa::solver::StepLimit + 1;
constexpr int ReportedFailures = 5;

// A polynomial from its roots: lead * product (x - r), rounded to doubles.
struct RootedPolynomial {
    std::vector<Complex> roots; // conjugates both listed, a multiple root repeated
    CoeffArray coeffs{};
    int degree = 0;

    std::string describe() const
    {
        std::ostringstream out;
        out.precision(17);
        out << "degree " << degree << ", roots";
        for (const Complex& r : roots)
            out << ' ' << static_cast<double>(r.real()) << (r.imag() < 0 ? "" : "+")
                << static_cast<double>(r.imag()) << 'i';
        out << ", coefficients from x^" << degree << ':';
        for (int j = degree; j >= 0; --j)
            out << ' ' << coeffs[static_cast<std::size_t>(j)];
        return out.str();
    }
};

std::vector<long double> multiply(const std::vector<long double>& p,
                                  const std::vector<long double>& f)
{
    std::vector<long double> q(p.size() + f.size() - 1, 0.0L);
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < f.size(); ++j)
            q[i + j] += p[i] * f[j];
    return q;
}

long double coefficient(const CoeffArray& c, int j)
{
    return static_cast<long double>(c[static_cast<std::size_t>(j)]);
}

Complex evaluate(const CoeffArray& c, Complex z)
{
    Complex v = 0;
    for (int j = MaxDegree; j >= 0; --j)
        v = v * z + coefficient(c, j);
    return v;
}

Complex slope(const CoeffArray& c, Complex z)
{
    Complex v = 0;
    for (int j = MaxDegree; j >= 1; --j)
        v = v * z + static_cast<long double>(j) * coefficient(c, j);
    return v;
}

// sum |a_j| |r|^j: the size of the rounding errors of evaluating at r.
long double magnitudeSum(const CoeffArray& c, Complex r)
{
    long double sum = 0;
    for (int j = MaxDegree; j >= 0; --j)
        sum = sum * std::abs(r) + std::fabs(coefficient(c, j));
    return sum;
}

// A listed simple root may be off by what rounding the coefficients moves
// it (a few roundings of each coefficient, times the condition of the root)
// and by what the searches leave: a search stops on an absolute step below
// 1e-7, and the later searches run on quotients that carry the errors of
// the roots divided out before them. For roots near 1e-3 the step tolerance
// is a relative 1e-4, and at degree 10 the quotients gather up to a few
// 1e-6 from it; 100 step tolerances cover that.
long double simpleRootBound(const CoeffArray& c, Complex r)
{
    return 100 * StepTolerance + 16 * Eps * magnitudeSum(c, r) / std::abs(slope(c, r));
}

// A root of multiplicity m is found with an error of the order of the m-th
// root of the rounding noise, and the search may stop anywhere within that
// noise; the factor 1000 leaves room for that wandering.
long double multipleRootBound(const CoeffArray& c, long double a, int m)
{
    // |p^(m)(a) / m!| by m formal derivatives.
    std::vector<long double> d(MaxDegree + 1);
    for (int j = 0; j <= MaxDegree; ++j)
        d[static_cast<std::size_t>(j)] = coefficient(c, j);
    for (int k = 0; k < m; ++k) {
        for (std::size_t j = 0; j < MaxDegree; ++j)
            d[j] = d[j + 1] * static_cast<long double>(j + 1) / static_cast<long double>(k + 1);
        d[MaxDegree] = 0;
    }
    long double top = 0;
    for (int j = MaxDegree; j >= 0; --j)
        top = top * a + d[static_cast<std::size_t>(j)];
    const long double noise = magnitudeSum(c, Complex(a, 0)) * Eps / std::fabs(top);
    return 1000 * (m * StepTolerance + std::pow(noise, 1.0L / m));
}

// The roots a run listed, cycle by cycle: a real line is x, the two lines
// of a pair x + yi and x - yi.
std::vector<Complex> rootsOf(const CycleReport& cycle)
{
    std::vector<Complex> roots;
    korventa::solver::forEachLineValue(cycle, [&](korventa::solver::ComplexValue value) {
        roots.emplace_back(value.re, value.im);
    });
    return roots;
}

// How many roots a cycle's division removes: a linear divisor only below
// 1e-10, a quadratic one for a line in the band up to 1e-8 as well.
int removedBy(const CycleReport& cycle)
{
    return !cycle.pair && std::fabs(static_cast<long double>(cycle.y)) < LinearDivisorTolerance ? 1
                                                                                                : 2;
}

std::size_t nearest(const std::vector<Complex>& roots, Complex z)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < roots.size(); ++k)
        if (std::abs(roots[k] - z) < std::abs(roots[best] - z))
            best = k;
    return best;
}

class RootProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* text = std::getenv("KORVENTA_PROPERTY_SEED");
        m_seed = text != nullptr ? std::strtoull(text, nullptr, 10) : 20240611u;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_rng.seed(m_seed ^ std::hash<std::string>{}(name));
        RecordProperty("seed", std::to_string(m_seed));
        std::cout << "seed " << m_seed << " (set KORVENTA_PROPERTY_SEED to repeat)\n";
    }

    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_rng);
    }
    double sign() { return uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0; }

    // A polynomial of the given degree at a scale from 1e-3 to 1e3: roots of
    // magnitude scale / 3 to 3 scale, real or in conjugate pairs at angles
    // of 18 to 162 degrees, each at least 30 % of the larger magnitude away
    // from every other root; with `multiplicity` > 1 one real root of that
    // multiplicity comes first. Leading coefficient from 1e-3 to 1e3.
    RootedPolynomial make(int degree, int multiplicity = 1)
    {
        for (;;) {
            RootedPolynomial p;
            p.degree = degree;
            const double scale = std::pow(10.0, uniform(-3.0, 3.0));
            std::vector<Complex> distinct;
            std::vector<long double> product{1.0L};
            int left = degree;
            while (left > 0) {
                const bool multiple = multiplicity > 1 && left == degree;
                const bool pair = !multiple && left >= 2 && uniform(0.0, 1.0) < 0.5;
                const auto r = drawRoot(scale, pair, distinct);
                if (!r)
                    break;
                if (pair) {
                    product = multiply(product, {std::norm(*r), -2 * r->real(), 1.0L});
                    p.roots.push_back(*r);
                    p.roots.push_back(std::conj(*r));
                    left -= 2;
                } else {
                    const int count = multiple ? multiplicity : 1;
                    for (int k = 0; k < count; ++k) {
                        product = multiply(product, {-r->real(), 1.0L});
                        p.roots.push_back(*r);
                    }
                    left -= count;
                }
            }
            if (left > 0)
                continue; // too crowded: draw the whole set anew
            const long double lead = sign() * std::pow(10.0L, uniform(-3.0, 3.0));
            for (std::size_t j = 0; j < product.size(); ++j)
                p.coeffs[j] = static_cast<double>(product[j] * lead);
            return p;
        }
    }

    std::uint64_t m_seed = 0;
    std::mt19937_64 m_rng;

private:
    std::optional<Complex> drawRoot(double scale, bool pair, std::vector<Complex>& distinct)
    {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const long double magnitude = scale * std::pow(10.0, uniform(-0.477, 0.477));
            const long double angle = uniform(0.1, 0.9) * std::numbers::pi;
            const Complex r = pair ? std::polar(magnitude, angle) : Complex(sign() * magnitude, 0);
            const bool fits = std::all_of(distinct.begin(), distinct.end(), [&](const Complex& q) {
                return std::abs(q - r) >= 0.3L * std::max(std::abs(q), std::abs(r)) &&
                       std::abs(std::conj(q) - r) >= 0.3L * std::max(std::abs(q), std::abs(r));
            });
            if (fits) {
                distinct.push_back(r);
                return r;
            }
        }
        return std::nullopt;
    }
};

// The last iterate of a search that never settled is listed as it is: that
// of the search from 1 + 1i after 101 steps.
void expectUnsettledAsTheRulesGive(const CycleReport& cycle, const RootedPolynomial& p)
{
    if (cycle.settled)
        return;
    EXPECT_EQ(cycle.start, korventa::solver::StartKind::First) << p.describe();
    EXPECT_EQ(cycle.steps, StepsOfAnUnsettledSearch) << p.describe();
}

TEST_F(RootProperties, SeparatedSimpleRootsAreEachListedOnceNearTheirTrueValue)
{
    int failures = 0;
    int unsettled = 0;
    for (int degree = 1; degree <= MaxDegree; ++degree) {
        for (int run = 0; run < 200 && failures < ReportedFailures; ++run) {
            const RootedPolynomial p = make(degree);
            const CollectingSink sink = solve(p.coeffs);
            std::vector<Complex> listed;
            bool allSettled = true;
            for (const CycleReport& cycle : sink.cycles) {
                expectUnsettledAsTheRulesGive(cycle, p);
                // After a search that did not settle the quotient is no
                // longer that of the true roots: nothing to compare.
                allSettled = allSettled && cycle.settled;
                if (!allSettled)
                    break;
                for (const Complex& z : rootsOf(cycle)) {
                    listed.push_back(z);
                    const Complex r = p.roots[nearest(p.roots, z)];
                    const long double bound = simpleRootBound(p.coeffs, r);
                    const long double newtonStep =
                        std::abs(evaluate(p.coeffs, z) / slope(p.coeffs, z));
                    if (std::abs(z - r) > bound || newtonStep > bound) {
                        ++failures;
                        ADD_FAILURE() << "listed " << z << " is " << std::abs(z - r)
                                      << " from the root " << r << " (bound " << bound
                                      << "), Newton step " << newtonStep << "; " << p.describe();
                    }
                }
            }
            if (!allSettled) {
                ++unsettled;
                continue;
            }
            // Every true root is matched by exactly one listed root.
            std::vector<int> matched(p.roots.size(), 0);
            for (const Complex& z : listed)
                ++matched[nearest(p.roots, z)];
            if (sink.lines.size() != static_cast<std::size_t>(degree) ||
                std::any_of(matched.begin(), matched.end(), [](int m) { return m != 1; })) {
                ++failures;
                ADD_FAILURE() << sink.lines.size() << " lines, roots not matched one to one; "
                              << p.describe();
            }
        }
    }
    RecordProperty("polynomials_with_an_unsettled_search", std::to_string(unsettled));
}

TEST_F(RootProperties, MultipleRootsAreListedAndEveryRootIsDividedOutOnce)
{
    int failures = 0;
    for (int multiplicity = 2; multiplicity <= 4; ++multiplicity) {
        for (int degree = multiplicity; degree <= MaxDegree; ++degree) {
            for (int run = 0; run < 100 && failures < ReportedFailures; ++run) {
                const RootedPolynomial p = make(degree, multiplicity);
                const CollectingSink sink = solve(p.coeffs);

                // Each cycle lowers the degree by its divisor's degree, and
                // the search ends exactly at the constant 1.
                int removed = 0;
                bool allSettled = true;
                for (const CycleReport& cycle : sink.cycles) {
                    expectUnsettledAsTheRulesGive(cycle, p);
                    allSettled = allSettled && cycle.settled;
                    removed += removedBy(cycle);
                }
                EXPECT_EQ(removed, degree) << p.describe();
                EXPECT_LE(sink.lines.size(), static_cast<std::size_t>(degree)) << p.describe();
                if (!allSettled)
                    continue;

                const long double a = p.roots.front().real();
                const long double bound = multipleRootBound(p.coeffs, a, multiplicity);
                bool found = false;
                for (const CycleReport& cycle : sink.cycles)
                    for (const Complex& z : rootsOf(cycle))
                        found = found || std::abs(z - a) <= bound;
                if (!found) {
                    ++failures;
                    ADD_FAILURE() << "no listed root within " << bound << " of the root " << a
                                  << " of multiplicity " << multiplicity << "; " << p.describe();
                }
            }
        }
    }
}

// Making the polynomial monic divides every coefficient by the leading one;
// with a power of two as common factor every quotient is exact, so the
// factor changes no digit and no step.
TEST_F(RootProperties, APowerOfTwoAsCommonFactorChangesNothing)
{
    for (int run = 0; run < 500; ++run) {
        const RootedPolynomial p = make(1 + run % MaxDegree);
        CoeffArray scaled = p.coeffs;
        const int exponent = static_cast<int>(uniform(-60.0, 60.0));
        for (double& a : scaled)
            a = std::ldexp(a, exponent);
        const CollectingSink plain = solve(p.coeffs);
        const CollectingSink multiplied = solve(scaled);
        ASSERT_EQ(multiplied.lines, plain.lines) << "factor 2^" << exponent << "; " << p.describe();
        ASSERT_EQ(multiplied.steps, plain.steps) << "factor 2^" << exponent << "; " << p.describe();
    }
}

// The double root of x^2 - 2x + 1 is approached as 1 + 2^-k i: after 24
// steps |y| = 2^-24 is not below 1e-8, so it is listed as the pair
// 1 +- 0.0000001i; x^2 ends after 25 steps on 2^-25 (1 + i) and lists "0"
// with "+0" twice; x^4 - x^2 lists its double root 0 once, as a real root
// divided out with a quadratic factor. Any leading coefficient c gives the
// same, since c, -2c and c / c leave the monic polynomial exact.
class FixedMultipleRoots
    : public RootProperties,
      public ::testing::WithParamInterface<korventa::testing::MultipleRootCase> {};

TEST_P(FixedMultipleRoots, KeepTheirLinesUnderAnyLeadingCoefficient)
{
    const auto& c = GetParam();
    for (int run = 0; run < 200; ++run) {
        const double lead = sign() * std::pow(10.0, uniform(-300.0, 300.0));
        CoeffArray coeffs = c.coeffs;
        for (double& a : coeffs)
            a *= lead;
        const CollectingSink sink = solve(coeffs);
        ASSERT_EQ(sink.lines, c.lines) << "leading coefficient " << lead;
        ASSERT_EQ(sink.steps, c.steps) << "leading coefficient " << lead;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedMultipleRoots,
                         ::testing::ValuesIn(korventa::testing::multipleRootCases()),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
