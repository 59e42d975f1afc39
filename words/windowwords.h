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
// system's reason in words where one is known.
inline constexpr std::string_view FileNotWritten = "Die Datei '%1' konnte nicht geschrieben werden";
inline constexpr std::string_view FileNotWrittenBecause =
    "Die Datei '%1' konnte nicht geschrieben werden: %2";
inline constexpr std::string_view NoSpaceLeft = "kein Speicherplatz";
inline constexpr std::string_view NoPermission = "keine Berechtigung";
inline constexpr std::string_view ReadOnlyDisk = "der Datenträger ist schreibgeschützt";
inline constexpr std::string_view NoSuchFolder = "der Ordner existiert nicht";
inline constexpr std::string_view IsAFolder = "unter diesem Namen steht ein Ordner";
inline constexpr std::string_view FileTooLarge = "die Datei wird zu groß";

} // namespace korventa::windowwords
