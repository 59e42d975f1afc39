/*
 * Runs one checked calculation into a reusable result object, which is also the sink that receives
 * the roots and the verification. The coefficients come as texts or from an expanded expression;
 * both ways clear the result first and then share one runner. A calculation that throws leaves its
 * message as the error, next to the roots added before it.
 */
#include "cli/solution.h"

#include "calculation/errorbox.h"
#include "command/equation.h"
#include "command/expression.h"
#include "command/textreal.h"
#include "solver/faults.h"

#include <exception>

namespace korventa::cli {

void Solution::addRoot(const calculation::Root& root)
{
    // Slots from m_count on hold roots of earlier calculations; assigning over them lets their
    // buffers be reused.
    if (m_count == m_roots.size())
        m_roots.push_back(root);
    else
        m_roots[m_count] = root;
    ++m_count;
}

void Solution::verificationEnded(const calculation::Verification& verification)
{
    verified = verification.verified;
    mended = verification.mended;
    everyNumber = verification.everyNumber;
    digitsProven = verification.digitsProven;
}

void Solution::clear()
{
    // Only the count is reset, so the old roots stay allocated. The settings exactForms and digits
    // are deliberately untouched.
    m_count = 0;
    verified = false;
    mended = false;
    everyNumber = false;
    digitsProven = false;
    error.reset();
    expandedTexts.reset();
    fromExpression = false;
}

namespace {

// The calculation into `solution`, whose error its failure becomes. Gives
// false when a text may have been no coefficient.
bool run(command::TextsByPower texts, std::string_view separator, calculation::Checking checking,
         Solution& solution)
{
    solution.calculation.setExactForms(solution.exactForms);
    solution.calculation.setDigits(solution.digits);
    try {
        solution.calculation.run(texts, separator, checking, solution);
    } catch (const std::exception& failure) {
        solution.error = calculation::errorBoxText(failure);
        // Conversion and overflow errors are the two kinds that may come from a coefficient text;
        // any other gives true, and its message stands.
        return !dynamic_cast<const EConvertError*>(&failure) &&
               !dynamic_cast<const EOverflow*>(&failure);
    }
    return true;
}

} // namespace

void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           calculation::Checking checking, Solution& solution)
{
    solution.clear();
    if (run(command::textsByPower(textsHighestFirst), separator, checking, solution))
        return;
    // On the command line the first bad argument is the one to name.
    try {
        // If this second reading throws nothing, the error from the calculation stays.
        command::readInOrderGiven(textsHighestFirst, separator);
    } catch (const std::exception& first) {
        solution.error = calculation::errorBoxText(first);
    }
}

void solveExpression(std::string_view expression, std::string_view separator,
                     calculation::Checking checking, Solution& solution)
{
    solution.clear();
    solution.fromExpression = true;
    try {
        solution.expandedTexts = command::textsFromExpression(expression, separator);
    } catch (const command::ExpressionError& refused) {
        solution.error = calculation::errorBoxText(refused);
        return;
    }
    // The result is ignored: the texts came from the expansion, so there is no argument to name in
    // the error.
    run(command::viewsOf(*solution.expandedTexts), separator, checking, solution);
}

} // namespace korventa::cli
