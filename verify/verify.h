#pragma once
// Proofs and repairs of the root finder's lines against the exact equation.
//
// The root finder works on the coefficients as stored doubles and lists one
// line per real root and two per conjugate pair (see solver/rootfinder.h). On
// repeated or clustered roots its lines can be far off, too few, or end in
// EInvalidOp. Verify checks the lines against the equation as typed, read as
// exact decimal numbers, and either certifies them or replaces them.
//
// Input: the exact polynomial of the equation (command/equation.h; a
// coefficient whose stored double is 0 counts as 0, so the degree is the
// highest power with a nonzero digit) and the values of the lines as listed: a real line is (x, 0),
// the lines of a pair are (x, y) and (x, -y).
//
// Certificate: for every line, an upper bound (a double, rounded upward) on
// the distance from its value to an exact root, and that root's multiplicity.
// Bounds are proven: by ball arithmetic on the exact roots, or by an
// inclusion theorem evaluated with every rounding error bounded (inclusion.h).
//
// Soundness: a line is sound for an exact root r when its value lies within
// soundDistance(|r|) of r: one unit of the seventh decimal for roots up to
// 10^8, fifteen significant digits beyond. The lines stand when they account
// for every root: the roots the root finder divided out for them (one for a
// line of its own, two for a real line whose cycle divided out a quadratic
// factor) can be matched one to one to the exact roots counted with
// multiplicity, each line to roots it is sound for and all of one
// multiplicity, the line's certificate. Any such matching will do; no line
// needs to be nearest to its root. Otherwise, and always when the root finder
// failed (its list is then incomplete), the lines are replaced by the exact
// roots: each distinct root as many times as its multiplicity, copies
// consecutive; first the real roots ascending, one line each; then the
// non-real roots r with Im r > 0 by real part, then imaginary part,
// ascending, each as the two lines (x, y), (x, -y). Each part of each value
// is the double nearest to that part's exact value; where the budget ends
// before that is decided, nothing is certified.
//
// Cost: the lines are first tried with the inclusion theorem in 80-bit
// arithmetic (microseconds), which also proves lines over clusters of roots
// closer together than the lines' error when no root is repeated; only when
// that proof fails or shows a line too far off are the exact roots computed. The exact work is
// bounded by the size of the integer polynomial and a precision cap (ExactRoots::BudgetBits,
// ExactRoots::PrecisionCap); beyond them, or when an exact root lies beyond
// the double range, nothing is certified and the lines stand as they are.
// Nothing here depends on wall-clock time. A calculation that ended in
// EOverflow is not verified at all: its caller does not call Verify.

#include "command/equation.h"
#include "command/textreal.h"
#include "solver/rootfinder.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::verify {

// A coefficient text's exact decimal value, taken apart by the conversion's
// own syntax (command/textreal.h).
using DecimalText = command::NumberText;

using Coefficients = std::span<const DecimalText, solver::MaxDegree + 1>;

// One line's value as listed, and how many roots the root finder divided out
// for it: 2 for a real line whose cycle divided out a quadratic factor, else 1
// (a pair's two lines stand for one root each).
struct LineValue {
    double x;
    double y;
    int dividedOut = 1;
};

class ExactRoots;

// The typed equation as the proof takes it: its exact polynomial and, made
// from it when a step first needs them and kept for the others, its integer
// polynomial (verify/integerpolynomial.h) and its exact roots. One per
// calculation, so the inclusion, the exact roots, the exact forms and the
// proven digits of a run share them; not for use by two threads at once.
class ExactEquation {
public:
    ExactEquation(const command::ExactPolynomial& polynomial);
    // From the decimals of each power, for checking tools and tests.
    ExactEquation(Coefficients coefficientsByPower);
    ExactEquation(const std::array<DecimalText, solver::MaxDegree + 1>& coefficientsByPower);
    ExactEquation(ExactEquation&&) noexcept;
    ExactEquation& operator=(ExactEquation&&) noexcept;
    ~ExactEquation();

    const command::ExactPolynomial& polynomial() const { return m_polynomial; }
    int degree() const { return m_polynomial.degree; }

    // Where the integer polynomial is kept, for verify's own files.
    struct Integers;
    Integers& integers() const;

    // The exact roots (ExactRoots::find, started from `near` by the step that
    // first asks), found once and kept for the later steps; nullptr when they
    // are not found within the budget.
    const ExactRoots* exactRoots(std::span<const LineValue> near = {}) const;

private:
    command::ExactPolynomial m_polynomial;
    mutable std::unique_ptr<Integers> m_integers;
    mutable std::unique_ptr<ExactRoots> m_exactRoots;
    mutable bool m_exactRootsSought = false;
};

// Appends the values of a cycle's lines (solver::forEachLineValue).
void appendLineValues(const solver::CycleReport& cycle, std::vector<LineValue>& values);

// A proven upper bound on the distance from a line's value to the exact root
// it stands for, and that root's multiplicity. radius == 0: the value is the
// root exactly.
struct LineCertificate {
    double radius;
    int multiplicity;
};

// A line that replaces the root finder's lines. The two lines of a pair are
// consecutive entries with pair set: (x, y), then (x, -y).
struct MendedLine {
    double x;
    double y;
    bool pair;
};

// How the certificates were proven.
enum class Proof {
    None,      // nothing certified: budget exceeded or a root beyond the double range
    Inclusion, // the inclusion theorem on the lines as listed (inclusion.h)
    Exact,     // the isolated exact roots (exactroots.h)
};

// The distance within which a line is sound for an exact root of modulus
// `modulus`: 10^-7 * max(1, modulus / 10^8), rounded down, so that a lower
// bound on |r| gives a lower bound on the distance.
double soundDistance(double modulus);

struct Verification {
    bool verified = false; // every line as it finally stands is certified
    bool mended = false;   // the lines were replaced by mendedLines
    // Every coefficient is 0: every number is a root, which no list of lines
    // can show, so nothing is verified.
    bool everyNumber = false;
    Proof proof = Proof::None;
    std::vector<MendedLine> mendedLines;       // when mended
    std::vector<LineCertificate> certificates; // one per final line; empty when !verified
};

// Verifies `lines` against the equation. finderFailed: the root
// finder ended with EInvalidOp after listing `lines`. A polynomial of degree 0
// with a nonzero constant has no roots: verified with no certificates when no
// line is listed. The zero polynomial is not verified and has everyNumber set.
// Allocates; never throws except std::bad_alloc.
Verification verifyLines(const ExactEquation& equation, std::span<const LineValue> lines,
                         bool finderFailed);

// The same on the exact roots alone, without the inclusion: slower, and
// where both answer, the same lines, verdict and multiplicities (the
// inclusion's radii are proven too, but may be wider). For checking tools.
Verification verifyLinesOnExactRoots(const ExactEquation& equation,
                                     std::span<const LineValue> lines, bool finderFailed);

} // namespace korventa::verify
