#include "verify/exactforms.h"

#include "calculation/certificatetext.h"

#include "words/messages.h"
#include "command/textreal.h"
#include "support/finderrun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using korventa::verify::DecimalText;
using korventa::verify::ExactForm;
using korventa::verify::ExactForms;
using korventa::verify::LineCertificate;
using korventa::verify::LineValue;

// The exact forms of an equation given highest power first.
class Equation {
public:
    explicit Equation(std::vector<std::string> highestFirst)
        : m_typed(korventa::testing::readEquation(std::move(highestFirst))),
          m_forms(ExactForms::find(m_typed.decimals()))
    {}
    std::optional<ExactForm> of(LineValue line, double radius, int multiplicity = 1) const
    {
        return m_forms.of(line, LineCertificate{radius, multiplicity});
    }
    bool empty() const { return m_forms.empty(); }

private:
    korventa::testing::Equation m_typed;
    ExactForms m_forms;
};

struct Form {
    const char* name;
    std::vector<std::string> equation;
    LineValue line;
    double radius;
    int multiplicity;
    std::string text;
    std::string ascii;
};

class FormTest : public testing::TestWithParam<Form> {};

TEST_P(FormTest, WrittenForPeopleAndPrograms)
{
    const Form& row = GetParam();
    const std::optional<ExactForm> form =
        Equation(row.equation).of(row.line, row.radius, row.multiplicity);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text, row.text);
    EXPECT_EQ(form->ascii, row.ascii);
}

const double Sqrt2 = std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    Forms, FormTest,
    testing::Values(
        Form{"SquareRoot", {"1", "0", "-2"}, {Sqrt2, 0}, 1e-15, 1, "√2", "sqrt(2)"},
        Form{"NegativeSquareRoot", {"1", "0", "-2"}, {-Sqrt2, 0}, 1e-15, 1, "−√2", "-sqrt(2)"},
        Form{"SumOverDenominator",
             {"1", "-1", "-3"},
             {(1 + std::sqrt(13.0)) / 2, 0},
             1e-15,
             1,
             "(1 + √13)/2",
             "(1+sqrt(13))/2"},
        Form{"DifferenceOverDenominator",
             {"0.5", "-0.5", "-1.5"},
             {(1 - std::sqrt(13.0)) / 2, 0},
             1e-15,
             1,
             "(1 − √13)/2",
             "(1-sqrt(13))/2"},
        Form{"SquaresTakenOut",
             {"1", "0", "-12"},
             {std::sqrt(12.0), 0},
             1e-15,
             1,
             "2√3",
             "2*sqrt(3)"},
        Form{"RadicalOverDenominator",
             {"2", "0", "-1"},
             {Sqrt2 / 2, 0},
             1e-15,
             1,
             "√2/2",
             "sqrt(2)/2"},
        Form{"Fraction", {"4", "3"}, {-0.75, 0}, 0.0, 1, "−3/4", "-3/4"},
        Form{"FractionNotADouble", {"3", "-1"}, {1.0 / 3, 0}, 1e-16, 1, "1/3", "1/3"},
        Form{"Zero", {"1", "0"}, {0, 0}, 0.0, 1, "0", "0"},
        Form{"ComplexPair", {"1", "-2", "5"}, {1, 2}, 0.0, 1, "1 + 2·i", "1+2*i"},
        Form{"ComplexConjugate", {"1", "-2", "5"}, {1, -2}, 1e-15, 1, "1 − 2·i", "1-2*i"},
        Form{"ImaginaryUnit", {"1", "0", "1"}, {0, 1}, 0.0, 1, "i", "i"},
        Form{"ImaginaryRadical",
             {"1", "0", "3"},
             {0, -std::sqrt(3.0)},
             1e-15,
             1,
             "−√3·i",
             "-sqrt(3)*i"},
        Form{"GaussianOverDenominator",
             {"2", "2", "1"},
             {-0.5, 0.5},
             0.0,
             1,
             "(−1 + i)/2",
             "(-1+i)/2"},
        Form{"ComplexRadical",
             {"1", "1", "1"},
             {-0.5, std::sqrt(3.0) / 2},
             1e-15,
             1,
             "(−1 + √3·i)/2",
             "(-1+sqrt(3)*i)/2"},
        // (x - 1)^3 (x^2 - 2): the triple root and a root beside a higher factor.
        Form{"MultipleRoot", {"1", "-3", "1", "5", "-6", "2"}, {1, 0}, 0.0, 3, "1", "1"},
        Form{"BesideAMultipleRoot",
             {"1", "-3", "1", "5", "-6", "2"},
             {-Sqrt2, 0},
             1e-15,
             1,
             "−√2",
             "-sqrt(2)"},
        // (x^2 - 2)(2x^8 - 3x^5 + x + 7): past the small primes' test.
        Form{"BesideADegreeEight",
             {"2", "0", "-4", "-3", "0", "6", "0", "1", "7", "-2", "-14"},
             {Sqrt2, 0},
             1e-15,
             1,
             "√2",
             "sqrt(2)"},
        // x^4 - 2 = (x^2 - √2)(x^2 + √2) has no rational quadratic factor,
        // but (x^3 - 2)(2x + 1) has a linear one beside the cubic.
        Form{"BesideACubic", {"2", "1", "0", "-4", "-2"}, {-0.5, 0}, 0.0, 1, "−1/2", "-1/2"},
        // Integers that end in six or more zeros as digits times a power of ten.
        Form{"PowerOfTen", {"1", "-1E300"}, {1e300, 0}, 1e285, 1, "10³⁰⁰", "10^300"},
        Form{"NegativePowerOfTen", {"1", "1E300"}, {-1e300, 0}, 1e285, 1, "−10³⁰⁰", "-10^300"},
        Form{"OverAPowerOfTen", {"1", "-1E-30"}, {1e-30, 0}, 1e-45, 1, "1/10³⁰", "1/10^30"},
        Form{"DigitsTimesAPower", {"1", "-25000000"}, {2.5e7, 0}, 0.0, 1, "25·10⁶", "25*10^6"},
        Form{"OverAProduct", {"3000000", "-1"}, {1 / 3e6, 0}, 1e-20, 1, "1/(3·10⁶)", "1/(3*10^6)"},
        Form{"PowerBeforeARoot",
             {"1", "0", "-2E12"},
             {Sqrt2 * 1e6, 0},
             1e-9,
             1,
             "10⁶·√2",
             "10^6*sqrt(2)"},
        Form{"FiveZerosInFull", {"1", "-100000"}, {1e5, 0}, 0.0, 1, "100000", "100000"}),
    [](const testing::TestParamInfo<Form>& row) { return std::string(row.param.name); });

TEST(ExactForms, OnlyWhereProven)
{
    const Equation squareTwo({"1", "0", "-2"});
    // Too far from the root, the wrong multiplicity, a disc that holds both roots.
    EXPECT_FALSE(squareTwo.of({1.5, 0}, 1e-15));
    EXPECT_FALSE(squareTwo.of({Sqrt2, 0}, 1e-15, 2));
    EXPECT_FALSE(squareTwo.of({0, 0}, 2.0));
    // The line is not the root itself, so a radius of 0 proves nothing.
    EXPECT_FALSE(squareTwo.of({Sqrt2, 0}, 0.0));

    // A root of a cubic factor stays without a form; so does a root of a
    // quadratic factor whose disc also holds a root of another factor.
    EXPECT_FALSE(Equation({"1", "0", "0", "-2"}).of({std::cbrt(2.0), 0}, 1e-15));
    EXPECT_FALSE(
        Equation({"1", "0", "-2", "0", "-2"}).of({std::sqrt(1 + std::sqrt(3.0)), 0}, 1e-15));
    // (x - 1)(x - 1.000000001): each disc of radius 1e-8 holds both roots.
    EXPECT_FALSE(Equation({"1", "-2.000000001", "1.000000001"}).of({1, 0}, 1e-8));
    EXPECT_TRUE(Equation({"1", "-2.000000001", "1.000000001"}).of({1, 0}, 1e-12));
    // Degree 0 and beyond the budget: nothing.
    EXPECT_TRUE(ExactForms::find(std::array<DecimalText, 11>{}).empty());
    const std::string longDigits = "1." + std::string(800, '1');
    EXPECT_TRUE(Equation({"1", longDigits}).of({-1, 0}, 1.0) == std::nullopt);
}

// The small primes may only rule out what is not there: every product of a
// factor of degree 1 or 2 with another is factored. Small coefficients make
// many of them have two roots or a double root modulo a small prime.
TEST(ExactForms, SmallFactorsAreNeverRuledOut)
{
    std::mt19937 engine(17);
    std::uniform_int_distribution<long> coefficient(-6, 6), lead(1, 3), size(2, 9);
    for (int round = 0; round < 2000; ++round) {
        std::vector<long> g(static_cast<std::size_t>(round % 2 + 2)), h(size(engine));
        for (std::vector<long>* factor : {&g, &h}) {
            for (long& c : *factor)
                c = coefficient(engine);
            factor->front() = lead(engine);
        }
        std::vector<long> product(g.size() + h.size() - 1);
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = 0; j < h.size(); ++j)
                product[i + j] += g[i] * h[j];
        std::vector<std::string> texts;
        for (const long c : product)
            texts.push_back(std::to_string(c));
        EXPECT_FALSE(Equation(texts).empty()) << ::testing::PrintToString(texts);
    }
}

TEST(ExactForms, CertificateText)
{
    const ExactForm root2{"√2", "sqrt(2)"};
    EXPECT_EQ(korventa::calculation::certificateText(LineCertificate{0.5, 1}, root2),
              "Abweichung höchstens 5·10⁻¹, exakt: √2");
    EXPECT_EQ(korventa::calculation::certificateText(LineCertificate{0.0, 3}, ExactForm{"1", "1"}),
              "dreifache Nullstelle, exakt: 1");
}

} // namespace
