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
#include <exception>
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

// A failure's message as the error box shows it: a "." is appended when the
// last byte of the message has a code above that of the period, so "...wert"
// and "...überlauf" end in a period while "...)" or "... " do not.
std::string errorBoxText(std::string_view message);
std::string errorBoxText(const std::exception& failure);

// The same text for a window that draws it with the Unicode bidirectional
// algorithm: a quoted user text is set apart as an isolate (U+2068 first
// strong isolate ... U+2069 pop directional isolate), so that the
// direction controls it may hold reorder nothing of the message around it.
// The text itself stays as typed; where it closes isolates it did not open,
// leaves some open, or holds a paragraph separator, each paragraph of it
// gets as many isolate marks as keep it sealed.
std::string isolatedErrorBoxText(const std::exception& failure);

} // namespace korventa::command
