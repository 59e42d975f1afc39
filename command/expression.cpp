#include "command/expression.h"

#include "command/exactdecimal.h"
#include "command/expressionreader.h"
#include "command/expressionwriter.h"
#include "command/textreal.h"
#include "command/wordpolynomial.h"

#include <exception>

// An expression is read in machine words first (wordpolynomial.h), which
// the usual one never leaves, and read again exactly (exactdecimal.h) only
// where the words end; both readings give the same fields or the same error.

namespace korventa::command {

CoefficientTexts textsFromExpression(std::string_view text, std::string_view separator)
{
    try {
        return detail::coefficientTexts(
            detail::readExpression<detail::WordPolynomial>(text, separator), separator);
    } catch (const detail::BeyondWords&) {
    }
    return detail::exactTextsFromExpression(text, separator);
}

CoefficientTexts detail::exactTextsFromExpression(std::string_view text, std::string_view separator)
{
    return coefficientTexts(readExpression<DecimalPolynomial>(text, separator), separator);
}

bool looksLikeExpression(std::string_view text)
{
    return text.find_first_of("xX(^") != std::string_view::npos;
}

CoefficientTexts textsFromPaste(std::string_view text, std::string_view separator)
{
    // Tabs and semicolons make a row of cells, never an expression: its
    // failure (an empty cell) stays the reason rather than reading
    // "1<Tab><Tab>-2" as 1 - 2.
    if (text.find_first_of("\t;") != std::string_view::npos)
        return textsFromPolynomialText(text, separator);
    std::exception_ptr listFailure;
    try {
        return textsFromPolynomialText(text, separator);
    } catch (const PolynomialTextError&) {
        listFailure = std::current_exception();
    } catch (const EConvertError&) {
        listFailure = std::current_exception();
    } catch (const EOverflow&) {
        listFailure = std::current_exception();
    }
    try {
        return textsFromExpression(text, separator);
    } catch (const ExpressionError&) {
        if (looksLikeExpression(text))
            throw;
        std::rethrow_exception(listFailure);
    }
}

} // namespace korventa::command
