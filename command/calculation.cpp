/*
 * Converts the eleven coefficient texts to doubles and hands them to the root finder, which
 * reports into the caller's sink. Texts come from a callback that is asked per power or from views
 * at hand; both kinds go through one shared loop. Since a refused text throws inside that loop,
 * FindRoots runs only on a completely filled array.
 */
#include "command/calculation.h"

#include "command/textreal.h"

namespace korventa::command {

namespace {

// Stores the coefficient of every power, constant term first, so that the
// first bad text met is that of the lowest power.
template <typename TextOfPower>
void storeCoefficients(const TextOfPower& textOf, std::string_view separator,
                       solver::CoeffArray& Coeffs)
{
    // textOf may return a temporary string, as FieldTextReader does; it lives until the conversion
    // in the same statement is finished.
    for (int power = 0; power < CoefficientCount; ++power)
        Coeffs[power] = textToCoefficient(textOf(power), separator);
}

} // namespace

std::array<std::string_view, CoefficientCount>
textsByPower(std::span<const std::string_view> highestFirst)
{
    std::array<std::string_view, CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = highestFirst.size();
    // The last text given is the constant term: of three texts, [0] goes to power 2, [1] to 1 and
    // [2] to 0. More than eleven would index past the array.
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = highestFirst[i];
    return byPower;
}

void readCoeffs(const FieldTextReader& fieldText, std::string_view separator,
                solver::CoeffArray& Coeffs)
{
    storeCoefficients(fieldText, separator, Coeffs);
}

void readCoeffs(std::span<const std::string_view, CoefficientCount> textsByPower,
                std::string_view separator, solver::CoeffArray& Coeffs)
{
    storeCoefficients([&](int power) { return textsByPower[power]; }, separator, Coeffs);
}

void calculate(const FieldTextReader& fieldText, std::string_view separator, solver::RootSink& sink)
{
    solver::CoeffArray Coeffs;
    readCoeffs(fieldText, separator, Coeffs);
    solver::FindRoots(Coeffs, sink);
}

void calculate(std::span<const std::string_view, CoefficientCount> textsByPower,
               std::string_view separator, solver::RootSink& sink)
{
    solver::CoeffArray Coeffs;
    readCoeffs(textsByPower, separator, Coeffs);
    solver::FindRoots(Coeffs, sink);
}

} // namespace korventa::command
