#pragma once
// The window's words: its labels and button, what a screen reader announces
// for its controls, the context menus and the plot of the roots. Apart from
// the core's words (words/messages.h) so that nothing below the window
// reaches them.

#include <array>
#include <string_view>

namespace korventa::windowwords {

// The labels of the window, set over the layout's placeholders. The powers'
// labels are indexed by the power (0 is "= 0" after the constant term's
// field); "x^10" and "x³" as the equation is usually typed and printed.
inline constexpr std::string_view Heading = "Koeffizienten der Gleichung";
inline constexpr std::array<std::string_view, 11> PowerLabels{
    "= 0", "x +", "x² +", "x³ +", "x^4 +", "x^5 +", "x^6 +", "x^7 +", "x^8 +", "x^9 +", "x^10 +"};
inline constexpr std::string_view RootsHeading = "Nullstellen";
inline constexpr std::string_view Calculate = "Berechnung";

// The program's name, which begins what --version writes.
inline constexpr std::string_view ProgramName = "korventa";

// Said on standard error when no display can be reached.
inline constexpr std::string_view NoDisplay =
    "korventa: Keine grafische Anzeige erreichbar; das Programm braucht eine "
    "Desktop-Sitzung (X11 oder Wayland).";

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

// Whether the lines of the last calculation are proven, under the list: %1
// lines of %2 have no proof.
inline constexpr std::string_view AllLinesProven = "Alle Zeilen geprüft";
inline constexpr std::string_view LinesNotProven = "Nicht geprüft: %1 von %2 Zeilen";

// Help, the box about the program and the end of the program.
inline constexpr std::string_view Help = "Hilfe";
inline constexpr std::string_view HelpTitle = "Korventa – Hilfe";
inline constexpr std::string_view HelpText =
    "Korventa findet die reellen und komplexen Nullstellen einer Gleichung bis zum Grad 10.\n"
    "\n"
    "Eingabe: In die elf Felder von oben nach unten die Koeffizienten von x^10 bis zum "
    "Absolutglied, mit dem Dezimaltrennzeichen des Gebietsschemas. Enter oder "
    "„Berechnung“ rechnet.\n"
    "\n"
    "Tasten:\n"
    "  Enter\tBerechnung\n"
    "  Tab\tnächstes Feld\n"
    "  Strg+G\tNullstellen in der komplexen Ebene\n"
    "  Strg+C\tin der Liste: die gewählte Zeile kopieren; im Fehlerfenster: die Meldung\n"
    "  F1\tdiese Hilfe\n"
    "  Strg+Q\tBeenden\n"
    "\n"
    "Menüs (rechte Maustaste): in den Feldern „Polynom einfügen“, „Polynom kopieren“ und "
    "„Als Ausdruck kopieren“; in der Liste „Kopieren“, „Alle kopieren“ und die "
    "Nullstellen in der komplexen Ebene; in beiden die Hilfe und „Über Korventa“.\n"
    "\n"
    "Zeilen: Eine reelle Nullstelle ist eine Zahl. Ein komplexes Paar steht in zwei Zeilen: "
    "Realteil, dann der Imaginärteil mit „·i“. Eine doppelte Nullstelle steht zweimal da; "
    "der Tooltip der Zeile nennt ihre Vielfachheit.\n"
    "\n"
    "„geprüft“: Zu jeder Zeile beweist Korventa mit exakter Arithmetik, wie weit die "
    "Nullstelle höchstens von der Zahl der Zeile abweicht; der Tooltip nennt diese Schranke. "
    "„nicht geprüft“ heißt, dass der Beweis in den Rechengrenzen nicht gelang: Die Zeile ist "
    "dann nur das Ergebnis des Näherungsverfahrens. Unter der Liste steht, ob alle Zeilen "
    "geprüft sind.";
inline constexpr std::string_view About = "Über Korventa";
inline constexpr std::string_view AboutVersion = "Korventa %1";
inline constexpr std::string_view AboutPurpose =
    "Nullstellen von Polynomen bis zum Grad 10, reell und komplex, geprüft.";
inline constexpr std::string_view Quit = "Beenden";

// What `korventa --help` writes.
inline constexpr std::string_view WindowUsage =
    "Aufruf: korventa [--help | --version]\n"
    "Findet in einem Fenster die Nullstellen eines Polynoms bis zum Grad 10.\n"
    "\n"
    "  --help     diese Hilfe\n"
    "  --version  Version, Copyright und Lizenz\n"
    "\n"
    "Ohne Option öffnet sich das Fenster; für die Kommandozeile gibt es korventa-solve.\n";

// The one-line input of an equation (Ctrl+E).
inline constexpr std::string_view EnterEquation = "Gleichung eingeben";
inline constexpr std::string_view EquationPrompt =
    "Gleichung oder Koeffizienten, etwa 2x² + 3x − 1 = 0 oder 1 -1 -1 -3:";

// The equations calculated before, in the fields' menu.
inline constexpr std::string_view RecentlyCalculated = "Zuletzt berechnet";
inline constexpr std::string_view SaveHistory = "Verlauf speichern";

// Context menus and the plot of the roots.
inline constexpr std::string_view CopyLine = "Kopieren";
inline constexpr std::string_view CopyAllLines = "Alle kopieren";
// The selected line (or every line) with its root's proven digits.
inline constexpr std::string_view CopyWithDigits = "Mit 30 Stellen kopieren";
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
inline constexpr std::string_view PlotFileName = "nullstellen";
inline constexpr std::string_view MousePosition = "Mausposition";
// Beside a mark that stands for a root of multiplicity %1.
inline constexpr std::string_view MarkMultiplicity = "×%1";
// Asked before the plot's export replaces a file; %1 is the file's name as
// it will be written, suffix included.
inline constexpr std::string_view ReplaceFile =
    "Die Datei %1 existiert bereits. Soll sie überschrieben werden?";
// A file of the plot that could not be written; %1 is its path, %2 the
// system's reason (words/systemreason.h).
inline constexpr std::string_view FileNotWritten =
    "Die Datei '%1' konnte nicht geschrieben werden: %2";

} // namespace korventa::windowwords
