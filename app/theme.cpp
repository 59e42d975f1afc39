/*
 * Derives the panel, heading and plot colours from a palette and settles the coloured ones by
 * measured contrast. Candidates run from the preferred colour to the palette's own text colour,
 * and the first that reaches the needed ratio against the background wins. The plot's neutral
 * lines are mixed from background and text instead, so they follow a light or dark theme without a
 * check. Nothing is kept between calls, so a changed palette means calling these functions again.
 */
#include "app/theme.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korventa::app {

namespace {

// Undoes the sRGB transfer curve, because the luminance weights below hold for linear light, not
// for stored channel values.
double channelLuminance(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF()) +
           0.0722 * channelLuminance(rgb.blueF());
}

// `from` moved the fraction `share` of the way to `to`.
QColor blend(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())));
}

// The first of `candidates` that reaches `needed` against `background`; the
// last one otherwise.
template <std::size_t N>
QColor firstReadable(const std::array<QColor, N>& candidates, const QColor& background,
                     double needed)
{
    for (const QColor& candidate : candidates) {
        if (contrastRatio(candidate, background) >= needed)
            return candidate;
    }
    return candidates.back();
}

constexpr std::array<QPalette::ColorGroup, 3> Groups{QPalette::Active, QPalette::Inactive,
                                                     QPalette::Disabled};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QPalette panelPalette(const QPalette& system)
{
    QPalette panel = system;
    // Each group takes its own Base and Text, so a disabled panel keeps the system's disabled
    // shades.
    for (const QPalette::ColorGroup group : Groups) {
        panel.setColor(group, QPalette::Window, system.color(group, QPalette::Base));
        panel.setColor(group, QPalette::WindowText, system.color(group, QPalette::Text));
    }
    return panel;
}

QColor headingColour(const QPalette& panel)
{
    // Navy reaches about 16 on white but only about 1.3 on black, where the link colour is tried
    // next.
    const std::array candidates{QColor(0, 0, 128), panel.color(QPalette::Link),
                                panel.color(QPalette::WindowText)};
    return firstReadable(candidates, panel.color(QPalette::Window), TextContrast);
}

PlotColours plotColours(const QPalette& palette)
{
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // The layout's colours on a light background; on a dark one the same
    // hues, lightened until they stand out.
    const QColor mark(192, 40, 40);
    const QColor disc(30, 110, 200);
    return {
        background,
        text,
        blend(background, text, 0.75),
        blend(background, text, 0.12),
        blend(background, text, 0.5),
        firstReadable(std::array{disc, disc.lighter(150), text}, background, GraphicsContrast),
        firstReadable(std::array{mark, QColor(240, 110, 110), text}, background, GraphicsContrast),
    };
}

} // namespace korventa::app
