#pragma once
// One calculation as korventa-solve reports it: the root lines as they
// finally stand, the value and certificate of each line, whether the lines
// were verified or mended, and the error box's text of a failure.

#include "command/polynomialtext.h"
#include "verify/checkedcalculation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::cli {

// One line's root: its value and, when verified, the proven distance to the
// exact root it stands for and that root's multiplicity.
struct Root {
    double re;
    double im;
    std::optional<verify::LineCertificate> certificate;
};

// The lines are kept in one buffer, each ended by a newline (a root line
// holds none), so a batch of many polynomials reuses the same memory.
class Solution : public verify::CheckedSink {
public:
    void addLine(const verify::CheckedLine& line) override;
    void verificationEnded(const verify::Verification& verification) override;
    void clear();

    template <typename Visit> void forEachLine(Visit visit) const
    {
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            visit(std::string_view(text).substr(start, end - start));
    }

    std::string text;                 // the lines, each ended by '\n'
    std::vector<Root> roots;          // one per line
    bool verified = false;            // every line certified
    bool mended = false;              // the lines are the exact roots
    std::optional<std::string> error; // the error box's text
    // For an expression: the coefficient texts it gave, E5 (x^10) first;
    // none when it was refused.
    std::optional<command::FieldTexts> expandedTexts;
    bool fromExpression = false;

    verify::CheckedCalculation calculation; // its buffers, reused
};

// Runs the checked calculation on one to eleven texts, highest power first
// (missing higher powers are "0"), into `solution`, which it clears first.
void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           verify::Checking checking, Solution& solution);

// The same for a polynomial written as an expression (command/expression.h);
// a refused expression is the solution's error.
void solveExpression(std::string_view expression, std::string_view separator,
                     verify::Checking checking, Solution& solution);

} // namespace korventa::cli
