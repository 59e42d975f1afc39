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

FieldTexts fieldTextsFromExpression(std::string_view text, std::string_view separator)
{
    try {
        return detail::fieldTexts(detail::readExpression<detail::WordPolynomial>(text, separator),
                                  separator);
    } catch (const detail::BeyondWords&) {
    }
    return detail::exactFieldTextsFromExpression(text, separator);
}

FieldTexts detail::exactFieldTextsFromExpression(std::string_view text, std::string_view separator)
{
    return fieldTexts(readExpression<DecimalPolynomial>(text, separator), separator);
}

bool looksLikeExpression(std::string_view text)
{
    return text.find_first_of("xX(^") != std::string_view::npos;
}

FieldTexts fieldTextsFromPaste(std::string_view text, std::string_view separator)
{
    // Tabs and semicolons make a row of cells, never an expression: its
    // failure (an empty cell) stays the reason rather than reading
    // "1<Tab><Tab>-2" as 1 - 2.
    if (text.find_first_of("\t;") != std::string_view::npos)
        return fieldTextsFromPolynomialText(text, separator);
    std::exception_ptr listFailure;
    try {
        return fieldTextsFromPolynomialText(text, separator);
    } catch (const PolynomialTextError&) {
        listFailure = std::current_exception();
    } catch (const EConvertError&) {
        listFailure = std::current_exception();
    } catch (const EOverflow&) {
        listFailure = std::current_exception();
    }
    try {
        return fieldTextsFromExpression(text, separator);
    } catch (const ExpressionError&) {
        if (looksLikeExpression(text))
            throw;
        std::rethrow_exception(listFailure);
    }
}

} // namespace korventa::command
