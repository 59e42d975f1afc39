#pragma once
// The calculation command without its window: eleven coefficient texts in,
// root lines (or one failure) out.
//
// The texts are read constant term first; the first text that is not a
// number ends the command before any higher power is read, so a message
// always quotes the lowest bad field. Each value is stored as a double in
// Coeffs and the root finder lists the roots into the caller's sink. A
// failure (EConvertError, EOverflow, EInvalidOp) leaves the command; lines
// listed before it stay with the sink.

#include "solver/rootfinder.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace korventa::command {

inline constexpr int CoefficientCount = solver::MaxDegree + 1;

// The text of the field for one power, 0 (constant term) to 10.
using FieldTextReader = std::function<std::string(int power)>;

// Texts given highest power first, as the equation reads (one to eleven),
// indexed by power; missing higher powers are "0".
std::array<std::string_view, CoefficientCount>
textsByPower(std::span<const std::string_view> highestFirst);

// Reads the coefficients into Coeffs, constant term first.
void readCoeffs(const FieldTextReader& fieldText, std::string_view separator,
                solver::CoeffArray& Coeffs);
void readCoeffs(std::span<const std::string_view, CoefficientCount> textsByPower,
                std::string_view separator, solver::CoeffArray& Coeffs);

// Reads the coefficients, then finds and lists the roots.
void calculate(const FieldTextReader& fieldText, std::string_view separator,
               solver::RootSink& sink);

// The same for texts at hand, indexed by power.
void calculate(std::span<const std::string_view, CoefficientCount> textsByPower,
               std::string_view separator, solver::RootSink& sink);

} // namespace korventa::command
