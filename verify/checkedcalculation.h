#pragma once
// The calculation command with its lines checked against the exact equation.
//
// CheckedCalculation::run reads the eleven texts as the calculation command
// does (constant term first: EConvertError quotes the lowest bad text, a
// value beyond the double range is EOverflow), runs the root finder on the
// stored doubles, and then verifies its lines against the equation as typed
// (verify.h): the lines stand with a certificate each, or, when they are not
// sound, are replaced by the exact roots. A root finder that ends with
// EInvalidOp is mended the same way when the exact roots are within reach;
// otherwise EInvalidOp leaves run() as before. An overflow in the root finder
// ends the calculation unverified, as without checking.
//
// The exact equation: each text's exact decimal value, read by the
// conversion's own syntax, except that a text whose stored double is 0
// counts as 0, so the degree is the one the root finder saw.
//
// The sink gets the lines as they finally stand, after the verification,
// each with its value and certificate; lines listed before a failure reach
// it before run() throws. With Checking::Off the root finder's lines pass
// unchanged and uncertified.

#include "solver/rootfinder.h"
#include "verify/verify.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::verify {

// One line as it finally stands.
struct CheckedLine {
    std::string_view text;
    LineValue value;                    // x + yi, as listed: a real line is (x, 0)
    const LineCertificate* certificate; // null when the line is not verified
};

class CheckedSink {
public:
    virtual ~CheckedSink() = default;
    virtual void addLine(const CheckedLine& line) = 0;
    // After the last line of a calculation that ended without a failure.
    virtual void verificationEnded(const Verification&) {}
};

enum class Checking { On, Off };

// Keeps its buffers from one run to the next, so that a batch reuses them.
class CheckedCalculation {
public:
    void run(std::span<const std::string_view, solver::MaxDegree + 1> textsByPower,
             std::string_view separator, Checking checking, CheckedSink& sink);

private:
    class Finder;
    void emitFound(CheckedSink& sink, const Verification* verification);
    void emitMended(CheckedSink& sink, const Verification& verification);

    std::string m_text;                  // the found lines, each ended by '\n'
    std::vector<LineValue> m_values;     // one per found line
    std::vector<std::size_t> m_lineEnds; // where each found line ends in m_text
    std::string m_line;                  // one mended line
};

} // namespace korventa::verify
