#pragma once
// Equations from coefficient texts through the root finder, with the pieces
// that Verify takes, and checks of Verify's answers against the exact roots:
// shared by the tests and the certificate checker (bench/verify_check.cpp).

#include "verify/exactroots.h"
#include "verify/verify.h"

#include "command/equation.h"
#include "solver/faults.h"
#include "solver/rootfinder.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korventa::testing {

using verify::DecimalText;
using verify::ExactRoots;
using verify::LineCertificate;
using verify::LineValue;
using verify::MendedLine;
using verify::soundDistance;
using verify::Verification;

// The typed texts and the equation read from them.
struct Equation {
    std::vector<std::string> texts; // highest power first; a move keeps them in place
    command::Equation read;         // points into texts

    const solver::CoeffArray& coeffs() const { return read.Coeffs; }
    const std::array<DecimalText, solver::MaxDegree + 1>& decimals() const { return read.exact; }
};

// Texts highest power first, as the equation reads; throws what the
// conversion throws.
inline Equation readEquation(std::vector<std::string> highestFirst)
{
    Equation e{std::move(highestFirst), {}};
    const std::vector<std::string_view> views(e.texts.begin(), e.texts.end());
    e.read = command::readEquation(command::textsByPower(views), ".");
    return e;
}

struct FinderRun {
    std::vector<LineValue> lines;
    bool failed = false;   // EInvalidOp after the lines
    bool overflow = false; // EOverflow: not for Verify
};

class ValueSink : public solver::RootSink {
public:
    explicit ValueSink(std::vector<LineValue>& lines) : m_lines(lines) {}
    void cycleEnded(const solver::CycleReport& report) override
    {
        appendLineValues(report, m_lines);
    }

private:
    std::vector<LineValue>& m_lines;
};

inline FinderRun runFinder(solver::CoeffArray coeffs)
{
    FinderRun run;
    ValueSink sink(run.lines);
    try {
        solver::FindRoots(coeffs, sink);
    } catch (const EInvalidOp&) {
        run.failed = true;
    } catch (const EOverflow&) {
        run.overflow = true;
    }
    return run;
}

// Whether `certificate` holds for `point`: some exact root of that
// multiplicity is not proven to lie farther than the radius. A certificate
// this rejects is wrong.
inline bool certificateHolds(const ExactRoots& exact, LineValue point,
                             const LineCertificate& certificate)
{
    for (std::size_t i = 0; i < exact.roots().size(); ++i)
        if (exact.roots()[i].multiplicity == certificate.multiplicity &&
            exact.between(i, point).lower <= certificate.radius)
            return true;
    return false;
}

// Whether kept lines follow the rule of verify.h, checked from the exact
// roots without Verify's matching: the lines stand for as many roots as the
// degree, every line is sound for an exact root of its certificate's
// multiplicity, and every distinct root has a line sound for it. A verified,
// unmended answer this rejects is wrong.
inline bool keptLinesSound(const ExactRoots& exact, const std::vector<LineValue>& lines,
                           const std::vector<LineCertificate>& certificates)
{
    int dividedOut = 0;
    for (const LineValue& line : lines)
        dividedOut += line.dividedOut;
    if (dividedOut != exact.degree())
        return false;
    std::vector<bool> covered(exact.roots().size(), false);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        bool sound = false;
        for (std::size_t i = 0; i < exact.roots().size(); ++i) {
            if (exact.between(i, lines[l]).upper > soundDistance(exact.modulusBelow(i)))
                continue;
            covered[i] = true;
            sound = sound || exact.roots()[i].multiplicity == certificates[l].multiplicity;
        }
        if (!sound)
            return false;
    }
    return std::find(covered.begin(), covered.end(), false) == covered.end();
}

// Whether every mended line is the doubles nearest to the parts of an exact
// root, each root as often as its multiplicity.
inline bool mendedAsExactDoubles(const ExactRoots& exact, const Verification& v)
{
    std::size_t count = 0;
    for (const ExactRoots::Root& root : exact.roots())
        count += static_cast<std::size_t>(root.multiplicity);
    if (v.mendedLines.size() != count)
        return false;
    for (const MendedLine& line : v.mendedLines) {
        const auto roots = exact.roots();
        if (std::none_of(roots.begin(), roots.end(), [&](const ExactRoots::Root& root) {
                return root.x == line.x && root.y == line.y;
            }))
            return false;
    }
    return true;
}

// The values of the lines as they finally stand.
inline std::vector<LineValue> finalLines(const Verification& v, const FinderRun& run)
{
    if (!v.mended)
        return run.lines;
    std::vector<LineValue> lines;
    for (const MendedLine& m : v.mendedLines)
        lines.push_back({m.x, m.y});
    return lines;
}

} // namespace korventa::testing
