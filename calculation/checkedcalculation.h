#pragma once
// The calculation: eleven coefficient texts in, root lines (or one failure)
// out, each line checked against the exact equation.
//
// CheckedCalculation::run reads the equation (command/equation.h: constant
// term first, EConvertError quotes the lowest bad text, a value beyond the
// double range is EOverflow), runs the root finder on the stored doubles,
// and then verifies its roots against the equation as typed (verify.h): the
// lines stand with a certificate each, or, when they are not sound, are
// replaced by the exact roots. A root finder that ends with EInvalidOp is
// mended the same way when the exact roots are within reach; otherwise
// EInvalidOp leaves run() after the lines found before it. An overflow in
// the root finder ends the calculation unverified.
//
// Every line, found or mended, is written here from its value with the root
// text functions (text/roottext.h). The sink gets the roots as they finally
// stand, each with its line, value and certificate; roots listed before a
// failure reach it before run() throws. With Checking::Off the root finder's
// roots pass unchanged and uncertified.
//
// With exact forms asked for (setExactForms), each certified root that is
// rational or a quadratic irrationality also carries its exact form
// (exactforms.h); the search runs once per calculation, after the
// verification, and only when some line is certified.
//
// With digits asked for (setDigits), every root of a verified answer also
// carries the digits of the exact root it stands for, each part correctly
// rounded to that many significant digits, every digit proven
// (verify/digits.h); where they are not decided within the budget, no root
// carries any. The exact roots the proof found serve the digits too.

#include "calculation/root.h"
#include "command/equation.h"
#include "solver/rootfinder.h"
#include "verify/exactroots.h"
#include "verify/verify.h"

#include <optional>
#include <string_view>
#include <vector>

namespace korventa::calculation {

// How the lines of a calculation that ended without a failure stand.
struct Verification {
    bool verified = false; // every line is certified
    bool mended = false;   // the lines are the exact roots in place of the root finder's
    // Every coefficient is 0: every number is a root, which no list of lines
    // can show, so nothing is verified.
    bool everyNumber = false;
    bool digitsProven = false; // digits were asked for, and every root carries them
};

class CheckedSink {
public:
    virtual ~CheckedSink() = default;
    // The root is the calculation's own and changes after the call.
    virtual void addRoot(const Root& root) = 0;
    // After the last root of a calculation that ended without a failure.
    virtual void verificationEnded(const Verification&) {}
};

enum class Checking { On, Off };

// Keeps its buffers from one run to the next, so that a batch reuses them.
class CheckedCalculation {
public:
    void run(command::TextsByPower texts, std::string_view separator, Checking checking,
             CheckedSink& sink);
    // Whether the roots of the following runs carry their exact forms.
    void setExactForms(bool wanted) { m_exactFormsWanted = wanted; }

    // The most significant digits a root's part is given with.
    static constexpr int MaxDigits = verify::ExactRoots::MaxDigits;
    // The roots of the following runs carry their proven digits with `count`
    // significant digits, 1 to MaxDigits; 0: no digits.
    void setDigits(int count) { m_digitsWanted = count; }
    // Whether the roots of the following runs carry their line's text (the
    // default); without, Root::text is empty and the values, certificates,
    // exact forms and digits are the same. Writing the lines is a part of a
    // run that a caller who keeps only the values need not pay for.
    void setLineTexts(bool wanted) { m_lineTextsWanted = wanted; }

private:
    class Finder;
    void findDigits(const verify::ExactEquation& exact, const verify::Verification& verification);
    void listFound(CheckedSink& sink, const verify::Verification* verification);
    void listMended(CheckedSink& sink, const verify::Verification& verification);
    void listRoot(CheckedSink& sink, std::size_t index, std::string_view line, LineValue value,
                  const LineCertificate* certificate);

    std::vector<solver::CycleReport> m_cycles; // the root finder's roots
    std::vector<LineValue> m_values;           // one per found line
    Root m_root;                               // the root being listed
    bool m_exactFormsWanted = false;
    std::optional<verify::ExactForms> m_exactForms; // of the run, when wanted and verified
    int m_digitsWanted = 0;
    std::vector<LineDigits> m_digits; // one per line of the run, when wanted and proven
    bool m_digitsProven = false;
    bool m_lineTextsWanted = true;
};

} // namespace korventa::calculation
