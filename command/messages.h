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
// A batch line longer than korventa-solve reads (cli/linesplitter.h).
inline constexpr std::string_view LineTooLong = "Zeile zu lang.";

// korventa-solve could not read its input or write its output; the system's
// reason follows the colon.
inline constexpr std::string_view InputFailed = "Die Standardeingabe kann nicht gelesen werden: ";
inline constexpr std::string_view OutputFailed =
    "Die Standardausgabe kann nicht geschrieben werden: ";

// Usage errors of korventa-solve's command line.
inline constexpr std::string_view UnknownOption = "Unbekannte Option: ";
inline constexpr std::string_view SeparatorNeedsCharacter =
    "--decimal-separator braucht ein Zeichen.";
inline constexpr std::string_view BadSeparator =
    "Das Dezimaltrennzeichen muss genau ein Zeichen sein, und zwar keine Ziffer, kein E, "
    "kein Vorzeichen, kein Leerzeichen und kein Steuerzeichen.";
inline constexpr std::string_view BadJobCount = "--jobs braucht eine Zahl von 1 bis 256.";
inline constexpr std::string_view BatchTakesNoCoefficients =
    "--batch liest die Koeffizienten von der Standardeingabe.";
inline constexpr std::string_view NoCoefficients = "Keine Koeffizienten angegeben.";
inline constexpr std::string_view TooManyCoefficients = "Mehr als 11 Koeffizienten angegeben.";

} // namespace korventa::messages
