#pragma once
// Every German text of the core that a user reads: the messages of the
// calculation, of korventa-solve and of the clipboard, the tool's usage text
// and the certificate of a root line. The window's own words (labels, menu
// entries, accessible names, the plot) are in words/windowwords.h. Each text
// is written once, here or there; exceptions carry their parts (the fault, a
// user's text) and these texts make the sentence. Tests, fuzzers and
// bench/stress (which reads the one-line constants below as they stand)
// take them from here. Another language is a change in this folder only.
//
// A pattern holds %1, %2 ... where `filled` puts in its parts.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace korventa::words {

// The floating-point faults that end a calculation (solver/faults.h).
inline constexpr std::string_view InvalidOp = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view Overflow = "Gleitkommaüberlauf";
inline constexpr std::string_view ZeroDivide = "Gleitkommadivision durch Null";

// A coefficient text that is not a number; %1 is the whole text.
inline constexpr std::string_view NotAReal = "'%1' ist kein gültiger Gleitkommawert";

// A batch line of korventa-solve that cannot be a polynomial.
inline constexpr std::string_view NoCoefficientsInLine = "Keine Koeffizienten in der Zeile.";
inline constexpr std::string_view TooManyCoefficientsInLine =
    "Mehr als 11 Koeffizienten in der Zeile.";
// A batch line longer than korventa-solve reads (cli/linesplitter.h).
inline constexpr std::string_view LineTooLong = "Zeile zu lang.";

// The Python module: an argument that is no polynomial at all (of solve, and
// of solve_many), and an entry of solve_many's list that is no text; %1 is
// the entry's Python type.
inline constexpr std::string_view NotCoefficients =
    "Die Koeffizienten müssen ein Text oder eine Folge reeller Zahlen und Texte sein, "
    "die höchste Potenz zuerst.";
inline constexpr std::string_view NotATable =
    "Die Polynome müssen eine Tabelle reeller Zahlen mit einem Polynom je Zeile sein, "
    "die höchste Potenz zuerst, oder eine Folge von Texten, ein Polynom je Text.";
inline constexpr std::string_view RowNotText = "Kein Polynom: ein Wert vom Typ '%1' statt eines Textes.";

// korventa-solve could not read its input or write its output; the system's
// reason follows the colon.
inline constexpr std::string_view InputFailed = "Die Standardeingabe kann nicht gelesen werden: ";
// %1 is the file's name as given.
inline constexpr std::string_view FileNotReadable = "Die Datei '%1' kann nicht gelesen werden: ";
inline constexpr std::string_view OutputFailed =
    "Die Standardausgabe kann nicht geschrieben werden: ";

// Usage errors of korventa-solve's command line.
inline constexpr std::string_view UnknownOption = "Unbekannte Option: ";
inline constexpr std::string_view SeparatorNeedsCharacter =
    "--decimal-separator braucht ein Zeichen.";
inline constexpr std::string_view BadSeparator =
    "Das Dezimaltrennzeichen muss genau ein Zeichen sein, und zwar keine Ziffer, kein E, "
    "kein Vorzeichen, kein Leerzeichen, kein Steuerzeichen und kein Formatzeichen.";
// The most threads a batch runs on, for the tool and the Python module alike;
// BadJobCount names it. %1 is the option's name there: "--jobs" or "jobs".
inline constexpr int MaxJobs = 256;
inline constexpr std::string_view BadJobCount = "%1 braucht eine Zahl von 1 bis 256.";
inline constexpr std::string_view JobsNeedBatch = "--jobs gilt nur mit --batch.";
inline constexpr std::string_view ExactFormsNeedBatch = "--exact-forms gilt nur mit --batch.";
inline constexpr std::string_view BatchTakesNoCoefficients =
    "--batch liest eine Datei oder die Standardeingabe, keine Koeffizienten.";
inline constexpr std::string_view NoCoefficients = "Keine Koeffizienten angegeben.";
inline constexpr std::string_view TooManyCoefficients = "Mehr als 11 Koeffizienten angegeben.";
inline constexpr std::string_view ExpressionNeedsText = "--expression braucht einen Ausdruck.";
inline constexpr std::string_view ExpressionOrCoefficients =
    "Entweder Koeffizienten oder --expression angeben, nicht beides.";
inline constexpr std::string_view BadDigitCount = "--digits braucht eine Zahl von 1 bis 1000.";
inline constexpr std::string_view DigitsNeedVerify =
    "--digits und --no-verify schließen einander aus.";
inline constexpr std::string_view RequireVerifiedNeedsVerify =
    "--require-verified und --no-verify schließen einander aus.";

// Notes of korventa-solve on standard error, one line per equation, after its
// root lines: an answer that is not proven, and the zero polynomial.
inline constexpr std::string_view NotProvenNote =
    "Nicht geprüft: Die Zeilen sind nicht gegen die exakte Gleichung bewiesen.";
// With --digits, when the digits are not decided within the budget: the
// seven-decimal lines stand in their place. %1 is the number of digits.
inline constexpr std::string_view DigitsNotProven =
    "%1 Stellen nicht bewiesen: Die Zeilen stehen mit sieben Nachkommastellen.";
inline constexpr std::string_view EveryNumberIsRoot =
    "Jede Zahl ist Nullstelle: alle Koeffizienten sind 0.";

// korventa-solve's name, which begins each line it writes on standard error,
// its usage line, which follows every usage error, and its help.
inline constexpr std::string_view SolveToolName = "korventa-solve";
inline constexpr std::string_view UsageLine = "Aufruf: korventa-solve [OPTIONEN] KOEFFIZIENT...";
inline constexpr std::string_view MoreWithHelp = "  (mehr mit --help)";
inline constexpr std::string_view UsageBody =
    "        korventa-solve [OPTIONEN] --expression AUSDRUCK\n"
    "Findet die reellen und komplexen Nullstellen eines Polynoms bis zum Grad 10.\n"
    "\n"
    "Die Koeffizienten (1 bis 11) stehen mit der höchsten Potenz zuerst; fehlende\n"
    "höhere Potenzen sind 0. Beispiel: korventa-solve 1 -1 -1 -3 löst x³ - x² - x - 3 = 0,\n"
    "ebenso korventa-solve -e 'x^3 - x^2 - x - 3'.\n"
    "\n"
    "Optionen:\n"
    "  -e, --expression AUSDRUCK  das Polynom als Ausdruck in x, etwa '(x - 1.1)^3'\n"
    "                             (auch -eAUSDRUCK oder --expression=AUSDRUCK)\n"
    "  --json                     ein JSON-Objekt mit Zeilen, Nullstellen und Fehler\n"
    "  --batch [DATEI]            ein Polynom je Zeile der DATEI, ohne DATEI oder mit -\n"
    "                             der Standardeingabe (Koeffizienten oder ein Ausdruck\n"
    "                             mit x), JSON Lines\n"
    "  --jobs N                   --batch mit N Threads (Standard: ein Thread je Kern)\n"
    "  --no-verify                die Zeilen ungeprüft, ohne Schranken und Vielfachheiten\n"
    "  --exact-forms              --batch: exakte Formen der Nullstellen (\"sqrt(2)\")\n"
    "  --require-verified         Exit-Status 4, wenn eine Antwort nicht bewiesen ist\n"
    "  --digits N                 jede Nullstelle mit N bewiesenen gültigen Ziffern (1 bis 1000)\n"
    "  --decimal-separator Z      Dezimaltrennzeichen der Koeffizienten (Standard: Gebietsschema)\n"
    "  --help                     diese Hilfe\n"
    "  --version                  Version, Copyright und Lizenz\n"
    "  --                         Ende der Optionen\n"
    "\n"
    "Exit-Status: 0 Erfolg, 1 Berechnung fehlgeschlagen, 2 Aufruffehler,\n"
    "3 Eingabe (Datei oder Standardeingabe) oder Ausgabe fehlgeschlagen,\n"
    "4 mit --require-verified: eine Antwort ist nicht bewiesen.\n"
    "\n"
    "Fehler bitte melden an <dev@korventa.example.org>;\n"
    "Startseite: <https://korventa.example.org/>.\n";

// Who holds the copyright and under which licence Korventa is given: after
// the name and version in --version of both programs, and in the window's
// box about the program.
inline constexpr std::string_view CopyrightLine = "Copyright (C) 2026 Die Korventa-Entwickler";
inline constexpr std::string_view LicenceLines =
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://www.gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINERLEI GARANTIE, soweit das Gesetz es zulässt.";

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
// or as "U+XXXX" when it would not show.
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

// The certificate of a root line, in its tooltip and accessible description:
// "Abweichung höchstens 3·10⁻¹⁶", "dreifache Nullstelle, exakt"; %1 is the
// multiplicity's word, %2 the bound.
inline constexpr std::string_view NotVerified = "nicht geprüft";
inline constexpr std::string_view Exact = "exakt";
// Before a root's exact form ("Abweichung höchstens 3·10⁻¹⁶, exakt: √2"):
// ExactFormAfter follows the certificate, or only ExactFormAfterWord when the
// certificate ends in Exact already.
inline constexpr std::string_view ExactFormAfter = ", exakt: ";
inline constexpr std::string_view ExactFormAfterWord = ": ";
inline constexpr std::string_view DeviationAtMost = "Abweichung höchstens %1";
inline constexpr std::string_view MultipleRoot = "%1 Nullstelle, %2";
// The word for a root of each multiplicity up to 10; a simple root has none.
inline constexpr std::array<std::string_view, 11> MultiplicityWords{
    "",          "",          "doppelte",   "dreifache",
    "vierfache", "fünffache", "sechsfache", "siebenfache",
    "achtfache", "neunfache", "zehnfache"};

// `pattern` with %1, %2, ... replaced by parts[0], parts[1], ...
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> parts);

// The message for a coefficient text that is not a number, quoting `text`.
std::string notAReal(std::string_view text);

// What --version writes: "`program` VERSION", the copyright line and the
// licence, each line ending in a newline.
std::string versionText(std::string_view program);

// korventa-solve's help: the usage line, then the body.
std::string solveToolUsage();

} // namespace korventa::words
