#include "command/polynomialtext.h"

#include "words/messages.h"
#include "command/textreal.h"

#include <algorithm>
#include <vector>

namespace korventa::command {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r';
}

// A spreadsheet separates the cells of a row by tabs (or, saved as text, by
// semicolons); an empty cell there stands for a coefficient, so skipping it
// would shift every lower power by one.
bool isCellSeparator(char c)
{
    return c == '\t' || c == ';';
}

bool isSeparator(char c)
{
    return isBlank(c) || isCellSeparator(c);
}

} // namespace

CoefficientTexts textsFromPolynomialText(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> numbers;
    // Whether the current line has held a cell separator, and a number
    // since the last one.
    bool lineHasCells = false;
    bool cellHasNumber = false;
    const auto endCell = [&] {
        if (!cellHasNumber)
            throw PolynomialTextError(std::string(words::EmptyCellInClipboard));
        cellHasNumber = false;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (isCellSeparator(c)) {
            endCell();
            lineHasCells = true;
            ++pos;
            continue;
        }
        if (c == '\n') {
            if (lineHasCells)
                endCell();
            lineHasCells = false;
            cellHasNumber = false;
        }
        if (isBlank(c)) {
            ++pos;
            continue;
        }
        const std::size_t end = static_cast<std::size_t>(
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), isSeparator) -
            text.begin());
        if (numbers.size() == CoefficientCount)
            throw PolynomialTextError(std::string(words::TooManyNumbersInClipboard));
        numbers.push_back(text.substr(pos, end - pos));
        cellHasNumber = true;
        pos = end;
    }
    if (lineHasCells)
        endCell();
    if (numbers.empty())
        throw PolynomialTextError(std::string(words::NoNumbersInClipboard));

    // Checked before anything is returned, so a bad number changes no field.
    for (const std::string_view number : numbers)
        textToCoefficient(number, separator);

    CoefficientTexts texts;
    const auto byPower = textsByPower(numbers);
    std::copy(byPower.begin(), byPower.end(), texts.begin());
    return texts;
}

std::string polynomialText(const CoefficientTexts& texts, std::string_view separator)
{
    // Blanks around a number mean nothing to it; they are left out so that
    // the text pastes back as the same numbers.
    CoefficientTexts numbers;
    std::string joined;
    for (int power = solver::MaxDegree; power >= 0; --power) {
        std::string_view field = texts[static_cast<std::size_t>(power)];
        field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
        field.remove_suffix(field.size() - std::min(field.find_last_not_of(' ') + 1, field.size()));
        numbers[static_cast<std::size_t>(power)] = field;
        if (power < solver::MaxDegree)
            joined += ' ';
        joined += field;
    }
    // A field that is empty, holds a separator or is no number would come
    // back into other fields, or not at all.
    try {
        if (textsFromPolynomialText(joined, separator) == numbers)
            return joined;
    } catch (const std::exception&) {
    }
    throw PolynomialTextError(std::string(words::PolynomialNotCopyable));
}

void splitBlanks(std::string_view line, std::vector<std::string_view>& texts)
{
    texts.clear();
    std::size_t i = 0;
    while (i < line.size() && texts.size() <= static_cast<std::size_t>(CoefficientCount)) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            texts.push_back(line.substr(start, i - start));
    }
}

} // namespace korventa::command
