#include "cli/solution.h"

#include "calculation/errorbox.h"
#include "command/expression.h"
#include "command/equation.h"
#include "command/textreal.h"
#include "solver/faults.h"

#include <exception>

namespace korventa::cli {

void Solution::addRoot(const calculation::Root& root)
{
    if (m_count == m_roots.size())
        m_roots.push_back(root);
    else
        m_roots[m_count] = root;
    ++m_count;
}

void Solution::verificationEnded(const verify::Verification& verification)
{
    verified = verification.verified;
    mended = verification.mended;
    everyNumber = verification.everyNumber;
}

void Solution::clear()
{
    m_count = 0;
    verified = false;
    mended = false;
    everyNumber = false;
    digitsProven = false;
    error.reset();
    expandedTexts.reset();
    fromExpression = false;
}

// The digits of the roots as they stand, from the exact equation read
// again: reading is cheap beside the digits.
void findDigits(const command::TextsByPower& texts, std::string_view separator, Solution& solution)
{
    const command::Equation equation = command::readEquation(texts, separator);
    solution.m_values.clear();
    for (const calculation::Root& root : solution.roots())
        solution.m_values.push_back(root.value);
    auto digits = verify::lineDigits(equation.exact, solution.m_values,
                                     {solution.verified, solution.mended}, solution.digits);
    solution.digitsProven = digits.has_value();
    if (digits)
        solution.m_digits = std::move(*digits);
}

namespace {

void run(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
         calculation::Checking checking, Solution& solution)
{
    const auto byPower = command::textsByPower(textsHighestFirst);
    solution.calculation.setExactForms(solution.exactForms);
    try {
        solution.calculation.run(byPower, separator, checking, solution);
    } catch (const std::exception& failure) {
        solution.error = calculation::errorBoxText(failure);
        // The equation is read constant term first, as the window reads its
        // fields; on the command line the first bad argument is the one to
        // name, so the texts are tried again in the order they were given.
        if (dynamic_cast<const EConvertError*>(&failure) ||
            dynamic_cast<const EOverflow*>(&failure)) {
            for (const std::string_view text : textsHighestFirst) {
                try {
                    command::textToCoefficient(text, separator);
                } catch (const std::exception& first) {
                    solution.error = calculation::errorBoxText(first);
                    break;
                }
            }
        }
        return;
    }
    if (solution.digits > 0)
        findDigits(byPower, separator, solution);
}

} // namespace

void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           calculation::Checking checking, Solution& solution)
{
    solution.clear();
    run(textsHighestFirst, separator, checking, solution);
}

void solveExpression(std::string_view expression, std::string_view separator,
                     calculation::Checking checking, Solution& solution)
{
    solution.clear();
    solution.fromExpression = true;
    try {
        solution.expandedTexts = command::fieldTextsFromExpression(expression, separator);
    } catch (const command::ExpressionError& refused) {
        solution.error = calculation::errorBoxText(refused);
        return;
    }
    const std::vector<std::string_view> texts(solution.expandedTexts->begin(),
                                              solution.expandedTexts->end());
    run(texts, separator, checking, solution);
}

} // namespace korventa::cli
