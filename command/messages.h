#pragma once
// The German messages of the calculation command and the command-line tool.
// Together with the floating-point faults' messages in solver/faults.h these
// are all the messages the system shows; each is written once, here or
// there, and tests, fuzzers and scripts take them from these two files
// (bench/stress reads the lines below as they stand).

#include "solver/faults.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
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
inline constexpr std::string_view ExpressionNeedsText = "--expression braucht einen Ausdruck.";
inline constexpr std::string_view ExpressionOrCoefficients =
    "Entweder Koeffizienten oder --expression angeben, nicht beides.";

// Polynomial texts exchanged with the clipboard ("Polynom einfügen").
inline constexpr std::string_view NoNumbersInClipboard = "Keine Zahlen in der Zwischenablage";
inline constexpr std::string_view TooManyNumbersInClipboard =
    "Mehr als 11 Zahlen in der Zwischenablage";
inline constexpr std::string_view EmptyCellInClipboard =
    "Leere Zelle in der Zwischenablage: jede Zelle muss eine Zahl enthalten";
// "Polynom kopieren" with a field whose text would not come back as it is.
inline constexpr std::string_view PolynomialNotCopyable =
    "Das Polynom kann nicht kopiert werden: jedes Feld muss genau eine Zahl enthalten";

// Polynomial expressions ("2x² + 3x − 1", command/expression.h). A
// position is counted in characters from 1; a character is quoted as typed,
// or as "U+XXXX" when it would not show. %1, %2 stand for the parts that
// `filled` puts in.
inline constexpr std::string_view ExpressionEmpty = "Der Ausdruck ist leer.";
inline constexpr std::string_view ExpressionTooLong = "Der Ausdruck ist länger als %1 Zeichen.";
inline constexpr std::string_view UnexpectedCharacter = "Unerwartetes Zeichen '%1' an Stelle %2.";
inline constexpr std::string_view UnexpectedEnd = "Unerwartetes Ende des Ausdrucks.";
inline constexpr std::string_view InvalidUtf8 = "Ungültiges UTF-8 an Stelle %1.";
inline constexpr std::string_view MissingClosingParenthesis =
    "Zur Klammer an Stelle %1 fehlt die schließende Klammer.";
inline constexpr std::string_view NestedTooDeep =
    "Die Klammer an Stelle %1 ist tiefer als %2 Ebenen verschachtelt.";
inline constexpr std::string_view DegreeTooHigh = "Grad %1 ist größer als %2.";
inline constexpr std::string_view BadPower =
    "Die Hochzahl an Stelle %1 ist keine ganze Zahl von 0 bis %2.";
inline constexpr std::string_view NumberNotReal =
    "Die Zahl '%1' an Stelle %2 ist kein gültiger Gleitkommawert.";
inline constexpr std::string_view NumberTooLarge = "Die Zahl '%1' an Stelle %2 ist zu groß.";
inline constexpr std::string_view NumberTooLong =
    "Die Zahl an Stelle %1 hat mehr als %2 gültige Ziffern.";
inline constexpr std::string_view ResultTooLong =
    "Das Ergebnis an Stelle %1 hat mehr als %2 gültige Ziffern.";
inline constexpr std::string_view ResultOutOfRange =
    "Das Ergebnis an Stelle %1 liegt außerhalb des Zahlbereichs.";
inline constexpr std::string_view OnlyZeroAfterEquals =
    "Nach dem Gleichheitszeichen an Stelle %1 ist nur 0 erlaubt.";
inline constexpr std::string_view CoefficientTooLarge = "Der Koeffizient von %1 ist zu groß.";
inline constexpr std::string_view CoefficientTooSmall = "Der Koeffizient von %1 ist zu klein.";

// A file of the plot that could not be written: FileNotWrittenBefore, the
// file's path, FileNotWrittenAfter.
inline constexpr std::string_view FileNotWrittenBefore = "Die Datei '";
inline constexpr std::string_view FileNotWrittenAfter = "' konnte nicht geschrieben werden";

// What a screen reader announces for the window's controls. The fields are
// named by their power in words, indexed by the power (0 is the constant
// term), since "x^10" and "x³" are read out badly or not at all.
inline constexpr std::array<std::string_view, 11> FieldAccessibleNames{
    "Absolutglied",
    "Koeffizient von x",
    "Koeffizient von x hoch 2",
    "Koeffizient von x hoch 3",
    "Koeffizient von x hoch 4",
    "Koeffizient von x hoch 5",
    "Koeffizient von x hoch 6",
    "Koeffizient von x hoch 7",
    "Koeffizient von x hoch 8",
    "Koeffizient von x hoch 9",
    "Koeffizient von x hoch 10",
};
inline constexpr std::string_view ListAccessibleName = "Nullstellen";

// Context menus and the plot of the roots.
inline constexpr std::string_view CopyLine = "Kopieren";
inline constexpr std::string_view CopyAllLines = "Alle kopieren";
inline constexpr std::string_view PastePolynomial = "Polynom einfügen";
inline constexpr std::string_view CopyPolynomial = "Polynom kopieren";
inline constexpr std::string_view CopyAsExpression = "Als Ausdruck kopieren";
inline constexpr std::string_view PlotTitle = "Nullstellen in der komplexen Ebene";
inline constexpr std::string_view ResetView = "Ansicht zurücksetzen";
inline constexpr std::string_view LogarithmicRadialScale = "Logarithmische radiale Skala";
inline constexpr std::string_view SaveAsPng = "Als PNG speichern …";
inline constexpr std::string_view SaveAsSvg = "Als SVG speichern …";
inline constexpr std::string_view PngFilter = "PNG-Bild (*.png)";
inline constexpr std::string_view SvgFilter = "SVG-Grafik (*.svg)";
inline constexpr std::string_view MousePosition = "Mausposition";

// The certificate of a root line, in its tooltip and accessible description:
// "Abweichung höchstens 3·10⁻¹⁶", "dreifache Nullstelle, exakt".
inline constexpr std::string_view NotVerified = "nicht geprüft";
inline constexpr std::string_view Exact = "exakt";
// Before a root's exact form ("Abweichung höchstens 3·10⁻¹⁶, exakt: √2"):
// ExactFormAfter follows the certificate, or only ExactFormAfterWord when the
// certificate ends in Exact already.
inline constexpr std::string_view ExactFormAfter = ", exakt: ";
inline constexpr std::string_view ExactFormAfterWord = ": ";
inline constexpr std::string_view DeviationAtMost = "Abweichung höchstens ";
inline constexpr std::string_view MultipleRootAfterWord = " Nullstelle, ";
// The word for a root of each multiplicity up to 10; a simple root has none.
inline constexpr std::array<std::string_view, 11> MultiplicityWords{
    "",          "",          "doppelte",   "dreifache",
    "vierfache", "fünffache", "sechsfache", "siebenfache",
    "achtfache", "neunfache", "zehnfache"};

// `pattern` with %1, %2, ... replaced by parts[0], parts[1], ...
inline std::string filled(std::string_view pattern, std::initializer_list<std::string_view> parts)
{
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t n =
            i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : parts.size();
        if (pattern[i] == '%' && n < parts.size()) {
            text += parts.begin()[n];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace korventa::messages
