#pragma once
// The German messages of the calculation command and the command-line tool.
// Together with the floating-point faults' messages in solver/faults.h these
// are all the messages the system shows; each is written once, here or
// there, and tests, fuzzers and scripts take them from these two files
// (bench/stress reads the lines below as they stand).

#include "solver/faults.h"

#include <string_view>

namespace korventa::messages {

// A coefficient text that is not a number: NotARealBefore, the whole text,
// NotARealAfter ("'1.5' ist kein gültiger Gleitkommawert").
inline constexpr std::string_view NotARealBefore = "'";
inline constexpr std::string_view NotARealAfter = "' ist kein gültiger Gleitkommawert";

// A batch line of korventa-solve that cannot be a polynomial.
inline constexpr std::string_view NoCoefficientsInLine = "Keine Koeffizienten in der Zeile.";
inline constexpr std::string_view TooManyCoefficientsInLine =
    "Mehr als 11 Koeffizienten in der Zeile.";

} // namespace korventa::messages
