#include "command/equation.h"

namespace korventa::command {

Equation readEquation(TextsByPower texts, std::string_view separator)
{
    Equation equation;
    for (std::size_t power = 0; power < texts.size(); ++power) {
        const NumberText number = scanNumber(texts[power], separator);
        equation.Coeffs[power] = toCoefficient(numberToReal(number, texts[power]));
        if (equation.Coeffs[power] != 0.0)
            equation.exact[power] = number;
    }
    return equation;
}

std::array<std::string_view, CoefficientCount>
textsByPower(std::span<const std::string_view> highestFirst)
{
    std::array<std::string_view, CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = highestFirst.size();
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = highestFirst[i];
    return byPower;
}

} // namespace korventa::command
