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
    for (int power = 0; power < CoefficientCount; ++power)
        Coeffs[power] = textToCoefficient(textOf(power), separator);
}

} // namespace

void readCoeffs(const FieldTextReader& fieldText, std::string_view separator,
                solver::CoeffArray& Coeffs)
{
    storeCoefficients(fieldText, separator, Coeffs);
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
    storeCoefficients([&](int power) { return textsByPower[power]; }, separator, Coeffs);
    solver::FindRoots(Coeffs, sink);
}

std::string errorBoxText(std::string_view message)
{
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

std::string errorBoxText(const std::exception& failure)
{
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return errorBoxText(convert->message());
    return errorBoxText(failure.what());
}

} // namespace korventa::command
