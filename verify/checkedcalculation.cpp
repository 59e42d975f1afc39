/*
 * Runs the root finder, holds its lines and values back in member buffers, and passes them to the
 * sink afterwards. With checking on, the coefficient texts are scanned again as decimals and
 * verifyLines judges the found values; if it mended them, its lines replace the found ones. A run
 * that returns normally calls verificationEnded after the last line, while a math error that is
 * passed on follows the found lines without that call.
 */
#include "verify/checkedcalculation.h"

#include "command/calculation.h"
#include "command/textreal.h"
#include "text/roottext.h"

#include <array>

namespace korventa::verify {

// Keeps the root finder's lines and the value of each.
class CheckedCalculation::Finder : public solver::RootSink {
public:
    explicit Finder(CheckedCalculation& owner) : m_owner(owner) {}

    void addLine(std::string_view line) override
    {
        // End offsets are kept rather than views, because m_text may move its characters as it
        // grows.
        m_owner.m_text.append(line);
        m_owner.m_lineEnds.push_back(m_owner.m_text.size());
    }

    void cycleEnded(const solver::CycleReport& cycle) override
    {
        appendLineValues(cycle, m_owner.m_values);
    }

private:
    CheckedCalculation& m_owner;
};

void CheckedCalculation::run(std::span<const std::string_view, solver::MaxDegree + 1> textsByPower,
                             std::string_view separator, Checking checking, CheckedSink& sink)
{
    m_text.clear();
    m_values.clear();
    m_lineEnds.clear();

    solver::CoeffArray Coeffs;
    command::readCoeffs(textsByPower, separator, Coeffs);
    // Copied before FindRoots gets the array, so that the zero test further down sees the
    // coefficients as read.
    const solver::CoeffArray stored = Coeffs;

    Finder finder(*this);
    bool finderFailed = false;
    try {
        solver::FindRoots(Coeffs, finder);
    } catch (const EInvalidOp&) {
        if (checking == Checking::Off) {
            emitFound(sink, nullptr);
            throw;
        }
        // Not final yet: the verification may still mend the lines, and only if it doesn't is the
        // error thrown below.
        finderFailed = true;
    } catch (const EMathError&) {
        emitFound(sink, nullptr);
        throw;
    }
    if (checking == Checking::Off) {
        emitFound(sink, nullptr);
        sink.verificationEnded(Verification{});
        return;
    }

    std::array<DecimalText, solver::MaxDegree + 1> exact{};
    for (std::size_t power = 0; power < exact.size(); ++power)
        if (stored[power] != 0.0)
            exact[power] = command::scanNumber(textsByPower[power], separator);

    const Verification verification = verifyLines(exact, m_values, finderFailed);
    if (verification.mended) {
        emitMended(sink, verification);
    } else {
        emitFound(sink, verification.verified ? &verification : nullptr);
        if (finderFailed)
            throw EInvalidOp();
    }
    sink.verificationEnded(verification);
}

void CheckedCalculation::emitFound(CheckedSink& sink, const Verification* verification)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < m_lineEnds.size(); ++i) {
        // Line ends 3 and 8 cut out characters 0 to 2 and then 3 to 7.
        const std::string_view text = std::string_view(m_text).substr(start, m_lineEnds[i] - start);
        start = m_lineEnds[i];
        // The values follow the lines: the lines of a cycle come before its
        // report, and a failure can only come between cycles.
        const LineValue value = i < m_values.size() ? m_values[i] : LineValue{0.0, 0.0};
        sink.addLine({text, value, verification ? &verification->certificates[i] : nullptr});
    }
}

void CheckedCalculation::emitMended(CheckedSink& sink, const Verification& verification)
{
    // A pair is two consecutive lines, (x, y) then (x, -y): the second is
    // the first with the other sign, as the root finder writes it.
    text::TextBuffer line;
    bool secondOfPair = false;
    for (std::size_t i = 0; i < verification.mendedLines.size(); ++i) {
        const MendedLine& mended = verification.mendedLines[i];
        if (!mended.pair)
            text::realRootLine(line, mended.x);
        else if (secondOfPair)
            text::conjugateRootLine(line);
        else
            text::complexRootLine(line, mended.x, mended.y);
        // A pair at entries 0 and 1 sets the flag and clears it again, so entry 2 starts a new
        // root.
        secondOfPair = mended.pair && !secondOfPair;
        // The view points into the buffer that the next pass rewrites, so its text holds only
        // during this call.
        sink.addLine({line.view(), {mended.x, mended.y}, &verification.certificates[i]});
    }
}

} // namespace korventa::verify
