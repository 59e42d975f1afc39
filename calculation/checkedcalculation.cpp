#include "calculation/checkedcalculation.h"

#include "text/roottext.h"

namespace korventa::calculation {

using verify::ExactForms;
using verify::MendedLine;

namespace {

// How the sink sees the proof's answer.
Verification verdict(const verify::Verification& verification, bool digitsProven)
{
    return {verification.verified, verification.mended, verification.everyNumber, digitsProven};
}

// The lines of one root, as text::forEachRootLine gives them, or, without
// their texts, as many empty ones.
template <typename Visit> void forEachLine(bool texts, double x, double y, bool pair, Visit visit)
{
    if (texts) {
        text::forEachRootLine(x, y, pair, visit);
        return;
    }
    visit(std::string_view());
    if (pair)
        visit(std::string_view());
}

} // namespace

// Keeps the root finder's roots and the value of each line they list.
class CheckedCalculation::Finder : public solver::RootSink {
public:
    explicit Finder(CheckedCalculation& owner) : m_owner(owner) {}

    void cycleEnded(const solver::CycleReport& cycle) override
    {
        m_owner.m_cycles.push_back(cycle);
        verify::appendLineValues(cycle, m_owner.m_values);
    }

private:
    CheckedCalculation& m_owner;
};

void CheckedCalculation::run(command::TextsByPower texts, std::string_view separator,
                             Checking checking, CheckedSink& sink)
{
    m_cycles.clear();
    m_values.clear();
    m_exactForms.reset();
    m_digitsProven = false;

    const command::Equation equation = command::readEquation(texts, separator);
    solver::CoeffArray Coeffs = equation.Coeffs;
    Finder finder(*this);
    bool finderFailed = false;
    try {
        solver::FindRoots(Coeffs, finder);
    } catch (const EInvalidOp&) {
        if (checking == Checking::Off) {
            listFound(sink, nullptr);
            throw;
        }
        finderFailed = true;
    } catch (const EMathError&) {
        listFound(sink, nullptr);
        throw;
    }
    if (checking == Checking::Off) {
        listFound(sink, nullptr);
        sink.verificationEnded({});
        return;
    }

    // The exact polynomial goes to the proof once; its integer polynomial and
    // its exact roots are made there once, for the proof, the exact forms and
    // the digits alike.
    const verify::ExactEquation exact(equation.polynomial);
    const verify::Verification verification = verify::verifyLines(exact, m_values, finderFailed);
    if (m_exactFormsWanted && verification.verified)
        m_exactForms = ExactForms::find(exact);
    if (m_digitsWanted > 0)
        findDigits(exact, verification);
    if (verification.mended) {
        listMended(sink, verification);
    } else {
        listFound(sink, verification.verified ? &verification : nullptr);
        if (finderFailed)
            throw EInvalidOp();
    }
    sink.verificationEnded(verdict(verification, m_digitsProven));
}

void CheckedCalculation::findDigits(const verify::ExactEquation& exact,
                                    const verify::Verification& verification)
{
    // The lines as found; mended lines are the exact roots, which the
    // digits take in their own order.
    auto digits = verify::lineDigits(exact, m_values, {verification.verified, verification.mended},
                                     m_digitsWanted);
    m_digitsProven = digits.has_value();
    if (digits)
        m_digits = std::move(*digits);
}

void CheckedCalculation::listFound(CheckedSink& sink, const verify::Verification* verification)
{
    std::size_t i = 0;
    for (const solver::CycleReport& cycle : m_cycles) {
        forEachLine(m_lineTextsWanted, cycle.x, cycle.y, cycle.pair, [&](std::string_view line) {
            listRoot(sink, i, line, m_values[i],
                     verification ? &verification->certificates[i] : nullptr);
            ++i;
        });
    }
}

void CheckedCalculation::listMended(CheckedSink& sink, const verify::Verification& verification)
{
    // The two lines of a pair are consecutive, (x, y) then (x, -y): the
    // first of them stands for both.
    const std::vector<MendedLine>& lines = verification.mendedLines;
    std::size_t i = 0;
    while (i < lines.size()) {
        const MendedLine& root = lines[i];
        forEachLine(m_lineTextsWanted, root.x, root.y, root.pair, [&](std::string_view line) {
            listRoot(sink, i, line, {lines[i].x, lines[i].y}, &verification.certificates[i]);
            ++i;
        });
    }
}

void CheckedCalculation::listRoot(CheckedSink& sink, std::size_t index, std::string_view line,
                                  LineValue value, const LineCertificate* certificate)
{
    m_root.text.assign(line);
    m_root.value = value;
    m_root.certificate = certificate ? std::optional(*certificate) : std::nullopt;
    m_root.exact =
        m_exactForms && certificate ? m_exactForms->of(value, *certificate) : std::nullopt;
    m_root.digits =
        m_digitsProven && index < m_digits.size() ? std::optional(m_digits[index]) : std::nullopt;
    sink.addRoot(m_root);
}

} // namespace korventa::calculation
