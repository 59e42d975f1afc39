#include "command/polynomialtext.h"

#include "command/messages.h"
#include "command/textreal.h"

#include <algorithm>
#include <vector>

namespace korventa::command {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ';' || c == '\n' || c == '\r';
}

} // namespace

FieldTexts fieldTextsFromPolynomialText(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> numbers;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (isSeparator(text[pos])) {
            ++pos;
            continue;
        }
        const std::size_t end = static_cast<std::size_t>(
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), isSeparator) -
            text.begin());
        if (numbers.size() == CoefficientCount)
            throw PolynomialTextError(std::string(messages::TooManyNumbersInClipboard));
        numbers.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    if (numbers.empty())
        throw PolynomialTextError(std::string(messages::NoNumbersInClipboard));

    // Checked before anything is returned, so a bad number changes no field.
    for (const std::string_view number : numbers)
        textToCoefficient(number, separator);

    FieldTexts texts;
    const std::size_t missing = CoefficientCount - numbers.size();
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = i < missing ? std::string("0") : std::string(numbers[i - missing]);
    return texts;
}

std::string polynomialText(const FieldTexts& texts)
{
    std::string joined;
    for (const std::string& field : texts) {
        if (!joined.empty())
            joined += ' ';
        joined += field;
    }
    return joined;
}

} // namespace korventa::command
