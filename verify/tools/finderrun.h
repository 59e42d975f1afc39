#pragma once
// Equations from coefficient texts through the root finder, with the pieces
// that Verify takes: shared by the tests and the checker.

#include "verify/exactroots.h"
#include "verify/verify.h"

#include "command/textreal.h"
#include "solver/faults.h"
#include "solver/rootfinder.h"

#include <array>
#include <string>
#include <vector>

namespace korventa::verify::tools {

// The typed texts (by power, "" for 0) and the doubles they are stored as.
struct Equation {
    std::array<std::string, solver::MaxDegree + 1> texts;
    solver::CoeffArray coeffs{};

    // The exact pieces: empty for a coefficient stored as 0, as the caller
    // of Verify guarantees. The views point into texts.
    std::array<DecimalText, solver::MaxDegree + 1> decimals() const
    {
        std::array<DecimalText, solver::MaxDegree + 1> d{};
        for (std::size_t k = 0; k < d.size(); ++k)
            if (coeffs[k] != 0.0)
                d[k] = command::scanNumber(texts[k], ".");
        return d;
    }
};

// Texts highest power first, as the equation reads; throws what the
// conversion throws.
inline Equation readEquation(const std::vector<std::string>& highestFirst)
{
    Equation e;
    std::size_t power = highestFirst.size();
    for (const std::string& text : highestFirst) {
        --power;
        e.texts[power] = text;
        e.coeffs[power] = command::textToCoefficient(text, ".");
    }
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
    void addLine(std::string_view) override {}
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

} // namespace korventa::verify::tools
