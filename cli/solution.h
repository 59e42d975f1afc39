#pragma once
// One calculation as korventa-solve reports it: the root lines as they
// finally stand, the value and certificate of each line, whether the lines
// were verified or mended, and the error box's text of a failure.

#include "calculation/checkedcalculation.h"
#include "command/equation.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::cli {

// The roots are kept from one calculation to the next, their texts' buffers
// with them, so a batch of many polynomials reuses the same memory.
class Solution : public calculation::CheckedSink {
public:
    void addRoot(const calculation::Root& root) override;
    void verificationEnded(const calculation::Verification& verification) override;
    void clear();

    std::span<const calculation::Root> roots() const { return {m_roots.data(), m_count}; }
    bool verified = false;            // every line certified
    bool mended = false;              // the lines are the exact roots
    bool everyNumber = false;         // every coefficient is 0: every number is a root
    std::optional<std::string> error; // the error box's text
    // For an expression: the coefficient texts it gave; none when it was
    // refused.
    std::optional<command::CoefficientTexts> expandedTexts;
    bool fromExpression = false;
    // A setting kept from one calculation to the next: find each root's
    // exact form, and give every root of the JSON an "exact" member.
    bool exactForms = false;
    // A setting too: the number of proven significant digits of each root
    // (calculation::CheckedCalculation::setDigits); 0: none.
    int digits = 0;
    // With digits asked for: whether they are proven, and then every root
    // carries them.
    bool digitsProven = false;

    calculation::CheckedCalculation calculation; // its buffers, reused

private:
    std::vector<calculation::Root> m_roots; // the first m_count are this calculation's
    std::size_t m_count = 0;
};

// Runs the checked calculation on one to eleven texts, highest power first
// (missing higher powers are "0"), into `solution`, which it clears first.
void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           calculation::Checking checking, Solution& solution);

// The same for a polynomial written as an expression (command/expression.h);
// a refused expression is the solution's error.
void solveExpression(std::string_view expression, std::string_view separator,
                     calculation::Checking checking, Solution& solution);

} // namespace korventa::cli
