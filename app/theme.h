#pragma once
// The colours of the program's windows, all taken from one palette: the
// system's (light, dark or high contrast). A fixed background under the
// theme's text colours, or the reverse, is unreadable on half the desktops,
// so nothing here is fixed without a check against the palette it sits in.

#include <QColor>
#include <QPalette>

namespace korventa::app {

// Text needs this contrast ratio against its background to be read easily
// (WCAG 2, level AA, normal text); a mark or a line in a picture needs
// GraphicsContrast.
inline constexpr double TextContrast = 4.5;
inline constexpr double GraphicsContrast = 3.0;

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (equal
// luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The main window's panel: the colours of the system's fields and lists for
// the whole panel (on a light desktop the layout's white), so that labels,
// fields and the list share one background and one text colour.
QPalette panelPalette(const QPalette& system);

// The two headings' colour in that panel: the layout's navy where it can be
// read on the panel, otherwise the system's link colour, otherwise its text
// colour.
QColor headingColour(const QPalette& panel);

// The plot's colours on the palette's field background.
struct PlotColours {
    QColor background;
    QColor text;
    QColor axis;
    QColor grid;
    QColor unitCircle;
    QColor disc;
    QColor mark;
};
PlotColours plotColours(const QPalette& palette);

} // namespace korventa::app
