#include "plot/plotview.h"

#include "text/notation.h"
#include "words/messages.h"
#include "words/windowwords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace korventa::plot {

namespace {

// A tick step of 1, 2 or 5 times a power of ten, at least `least`.
double niceStep(double least)
{
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= least)
            return factor * power;
    }
    return 10.0 * power;
}

// A whole number of decades, 1, 2 or 5 times a power of ten, at least
// `least`.
int niceDecades(double least)
{
    for (int power = 1; power < 100000; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            if (factor * power >= least)
                return factor * power;
        }
    }
    return 100000;
}

// `value` as printf's "%.*f" or "%.*g" writes it in the C locale: with the
// point that the list of roots writes, whatever locale the window runs in
// (Qt sets the C library's locale from the environment).
std::string printed(double value, std::chars_format format, int precision)
{
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// A tick value with as many digits as the step needs to set it apart from
// its neighbours, so k * step prints without its rounding noise
// (0.30000000000000004) and a deep zoom still tells its ticks apart: in
// plain decimals for ordinary sizes, with a power of ten for very large or
// small ones.
std::string tickText(double value, double step)
{
    if (value == 0.0)
        return "0";
    const double magnitude = std::abs(value);
    const int stepExponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    if (magnitude >= 1e-4 && magnitude < 1e15 && stepExponent >= -12)
        return printed(value, std::chars_format::fixed, std::max(0, -stepExponent));
    const double digits = std::floor(std::log10(magnitude) + 1e-9) - stepExponent + 1.0;
    return printed(value, std::chars_format::general,
                   static_cast<int>(std::clamp(digits, 1.0, 17.0)));
}

using text::ImaginaryUnit;
using text::superscriptPowerOfTen;

// The number of the first and the last multiple of `step` in [low, high].
std::pair<double, double> multiplesIn(double low, double high, double step)
{
    return {std::ceil(low / step), std::floor(high / step)};
}

} // namespace

Box markBox(Point mark)
{
    return {mark.x - PlotView::MarkRadius, mark.y - PlotView::MarkRadius, 2 * PlotView::MarkRadius,
            2 * PlotView::MarkRadius};
}

namespace {

// Keeps a label when it lies wholly in the picture and clear of every label
// kept before it, of `others` and of the roots' marks: a label gives way to
// what it would cover.
bool place(std::vector<Label>& labels, Label label, Size size, const std::vector<Label>& others,
           const std::vector<Point>& marks = {})
{
    if (!label.box.inside(size))
        return false;
    const Box room{label.box.left - PlotView::LabelGap / 2, label.box.top,
                   label.box.width + PlotView::LabelGap, label.box.height};
    for (const std::vector<Label>* kept : {&std::as_const(labels), &others}) {
        for (const Label& other : *kept) {
            if (room.overlaps(other.box))
                return false;
        }
    }
    for (const Point& mark : marks) {
        if (room.overlaps(markBox(mark)))
            return false;
    }
    labels.push_back(std::move(label));
    return true;
}

Label labelAt(std::string text, Point at, const TextMetrics& metrics)
{
    const double width = metrics.width(text);
    return {std::move(text), at, {at.x, at.y - metrics.ascent, width, metrics.height}};
}

} // namespace

bool Box::overlaps(const Box& other) const
{
    return left < other.left + other.width && other.left < left + width &&
           top < other.top + other.height && other.top < top + height;
}

bool Box::inside(Size picture) const
{
    return left >= 0.0 && top >= 0.0 && left + width <= picture.width &&
           top + height <= picture.height;
}

std::vector<Mark> plotMarks(std::span<const calculation::Root> roots)
{
    std::vector<Mark> marks;
    std::vector<int> known; // the largest known multiplicity of each mark's lines, 0 if none
    for (const calculation::Root& root : roots) {
        const double re = root.value.x;
        const double im = root.value.y;
        const std::optional<double> radius =
            root.certificate ? std::optional(root.certificate->radius) : std::nullopt;
        const auto same = std::find_if(marks.begin(), marks.end(), [&](const Mark& mark) {
            return mark.re == re && mark.im == im;
        });
        const auto at = static_cast<std::size_t>(same - marks.begin());
        if (same == marks.end()) {
            marks.push_back({re, im, 0, radius});
            known.push_back(0);
        } else if (radius) {
            same->certificateRadius = std::max(same->certificateRadius.value_or(0.0), *radius);
        }
        // Equal lines are counted; a known multiplicity holds for each of
        // its lines and wins over the count.
        ++marks[at].multiplicity;
        if (root.certificate)
            known[at] = std::max(known[at], root.certificate->multiplicity);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (known[i] > 0)
            marks[i].multiplicity = known[i];
    }
    return marks;
}

void PlotView::setRoots(std::span<const calculation::Root> roots)
{
    m_marks = plotMarks(roots);
    double smallest = 1.0;
    for (const Mark& mark : m_marks) {
        const double modulus = std::hypot(mark.re, mark.im);
        if (modulus > 0.0)
            smallest = std::min(smallest, modulus);
    }
    m_smallestDecade = static_cast<int>(std::floor(std::log10(smallest)));
    reset();
}

void PlotView::setLogarithmic(bool logarithmic)
{
    m_logarithmic = logarithmic;
    reset();
}

void PlotView::reset()
{
    m_zoom = 1.0;
    m_centre.reset();
}

void PlotView::zoomAt(Point anchor, double factor, Size size)
{
    const Frame before = frame(size);
    const Point plane{before.centre.x + (anchor.x - size.width / 2) / before.scale,
                      before.centre.y - (anchor.y - size.height / 2) / before.scale};
    const double zoom = std::clamp(m_zoom * factor, LeastZoom, MostZoom);
    const double scale = before.scale * zoom / m_zoom;
    m_zoom = zoom;
    m_centre = Point{plane.x - (anchor.x - size.width / 2) / scale,
                     plane.y + (anchor.y - size.height / 2) / scale};
}

double PlotView::radialPosition(double modulus) const
{
    if (!m_logarithmic)
        return modulus;
    if (modulus <= 0.0)
        return 0.0;
    return std::max(0.0, std::log10(modulus) - m_smallestDecade + 1.0);
}

double PlotView::modulusAt(double radial) const
{
    if (!m_logarithmic)
        return radial;
    return radial <= 0.0 ? 0.0 : std::pow(10.0, radial - 1.0 + m_smallestDecade);
}

Point PlotView::planePoint(double re, double im) const
{
    if (!m_logarithmic)
        return {re, im};
    const double modulus = std::hypot(re, im);
    if (modulus == 0.0)
        return {0.0, 0.0};
    const double radial = radialPosition(modulus);
    return {radial * (re / modulus), radial * (im / modulus)};
}

PlotView::Frame PlotView::frame(Size size) const
{
    // Every root and the unit circle, with room for the tick labels.
    const double unit = radialPosition(1.0);
    double left = -unit, right = unit, bottom = -unit, top = unit;
    for (const Mark& mark : m_marks) {
        const Point p = planePoint(mark.re, mark.im);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const double width = std::max(size.width - 2.0 * FitMargin, 1.0);
    const double height = std::max(size.height - 2.0 * FitMargin, 1.0);
    const double fitted = std::min(width / (right - left), height / (top - bottom));
    return {m_centre.value_or(Point{left / 2 + right / 2, bottom / 2 + top / 2}), fitted * m_zoom};
}

Point PlotView::toPicture(double re, double im, Size size) const
{
    const Frame f = frame(size);
    const Point p = planePoint(re, im);
    return {size.width / 2 + (p.x - f.centre.x) * f.scale,
            size.height / 2 - (p.y - f.centre.y) * f.scale};
}

Point PlotView::fromPicture(Point point, Size size) const
{
    const Frame f = frame(size);
    const Point plane{f.centre.x + (point.x - size.width / 2) / f.scale,
                      f.centre.y - (point.y - size.height / 2) / f.scale};
    if (!m_logarithmic)
        return plane;
    const double radial = std::hypot(plane.x, plane.y);
    if (radial == 0.0)
        return {0.0, 0.0};
    const double modulus = modulusAt(radial);
    return {plane.x / radial * modulus, plane.y / radial * modulus};
}

std::string PlotView::positionText(Point point, Size size) const
{
    const Point z = fromPicture(point, size);
    const double scale = frame(size).scale;
    // As many decimals as one pixel resolves; beyond 10^15, or on the
    // logarithmic scale, as many significant digits, so the text stays
    // short for roots as large as 10^300.
    const double largest = std::max(std::abs(z.x), std::abs(z.y));
    const int decimals = std::clamp(static_cast<int>(std::ceil(std::log10(scale))), 0, 15);
    const int digits =
        m_logarithmic
            ? 4
            : std::clamp(static_cast<int>(std::ceil(std::log10(largest * scale))) + 1, 1, 17);
    const bool fixed = !m_logarithmic && largest < 1e15;
    const auto text = [&](double value) {
        return fixed ? printed(value, std::chars_format::fixed, decimals)
                     : printed(value, std::chars_format::general, digits);
    };
    const std::string im = text(z.y);
    return text(z.x) + ' ' + (im.starts_with('-') ? im : '+' + im) + std::string(ImaginaryUnit);
}

Scene PlotView::scene(Size size, const TextMetrics& metrics) const
{
    Scene scene;
    const Frame f = frame(size);
    scene.origin = toPicture(0.0, 0.0, size);
    scene.unitRadius = radialPosition(1.0) * f.scale;
    if (!(f.scale > 0.0) || !std::isfinite(f.scale))
        return scene;

    // The marks' labels first: they tell about the roots, the grid's only
    // where they are.
    for (const Mark& mark : m_marks) {
        const Point at = toPicture(mark.re, mark.im, size);
        scene.marks.push_back(at);
        if (mark.certificateRadius) {
            const double modulus = std::hypot(mark.re, mark.im);
            const double radius =
                (radialPosition(modulus + *mark.certificateRadius) -
                 radialPosition(std::max(modulus - *mark.certificateRadius, 0.0))) /
                2.0 * f.scale;
            if (radius >= SmallestDiscRadius)
                scene.discs.push_back({at, radius});
        }
        if (mark.multiplicity > 1) {
            place(scene.markLabels,
                  labelAt(words::filled(windowwords::MarkMultiplicity,
                                        {std::to_string(mark.multiplicity)}),
                          {at.x + MarkRadius + 2, at.y - MarkRadius - 2}, metrics),
                  size, {});
        }
    }
    if (m_logarithmic)
        logarithmicGrid(scene, size, f, metrics);
    else
        linearGrid(scene, size, f, metrics);
    return scene;
}

void PlotView::linearGrid(Scene& scene, Size size, const Frame& f, const TextMetrics& metrics) const
{
    const double halfWidth = size.width / 2 / f.scale;
    const double halfHeight = size.height / 2 / f.scale;
    // The step grows until the widest label of the real axis fits between
    // two ticks.
    double step = niceStep(LeastTickSpacing / f.scale);
    std::pair<double, double> re;
    for (int tries = 0; tries < 64 && std::isfinite(step) && step > 0.0; ++tries) {
        re = multiplesIn(f.centre.x - halfWidth, f.centre.x + halfWidth, step);
        double widest = 0.0;
        for (double k = re.first; k <= re.second; ++k)
            widest = std::max(widest, metrics.width(tickText(k * step, step)));
        if (widest + LabelGap <= step * f.scale)
            break;
        step = niceStep(step * 1.01);
    }
    if (!std::isfinite(step) || !(step > 0.0))
        return;
    const std::pair<double, double> im =
        multiplesIn(f.centre.y - halfHeight, f.centre.y + halfHeight, step);

    // Axes stay in the picture, at its edge when the origin is out of view,
    // so the ticks can always be read.
    const Point origin = scene.origin;
    scene.axisRow = std::clamp(origin.y, 4.0, std::max(4.0, size.height - metrics.height - 6.0));
    scene.axisColumn = std::clamp(origin.x, 4.0, std::max(4.0, size.width - 4.0));

    for (double k = re.first; k <= re.second; ++k) {
        const double x = toPicture(k * step, 0.0, size).x;
        scene.gridColumns.push_back(x);
        if (k == 0.0 && origin.x == scene.axisColumn)
            continue;
        // Centred below its tick, moved inwards at the picture's edges; a
        // little lower where a root's mark on the axis would cover it.
        for (const double below : {3.0, MarkRadius + 1}) {
            Label label = labelAt(tickText(k * step, step),
                                  {x, scene.axisRow + metrics.ascent + below}, metrics);
            label.box.left = std::clamp(x - label.box.width / 2, 0.0,
                                        std::max(0.0, size.width - label.box.width));
            label.at.x = label.box.left;
            if (place(scene.labels, std::move(label), size, scene.markLabels, scene.marks))
                break;
        }
    }
    for (double k = im.first; k <= im.second; ++k) {
        const double y = toPicture(0.0, k * step, size).y;
        scene.gridRows.push_back(y);
        if (k == 0.0)
            continue;
        Label label = labelAt(tickText(k * step, step) + std::string(ImaginaryUnit),
                              {scene.axisColumn + 5, y + metrics.ascent / 2 - 1}, metrics);
        if (label.box.left + label.box.width > size.width)
            label.at.x = label.box.left = scene.axisColumn - 5 - label.box.width;
        place(scene.labels, std::move(label), size, scene.markLabels, scene.marks);
    }
}

void PlotView::logarithmicGrid(Scene& scene, Size size, const Frame& f,
                               const TextMetrics& metrics) const
{
    // Rings from the smallest root's decade to beyond the largest root,
    // every `decades` powers of ten so that they stay apart; labels on
    // every `labelled` ring, so that they do not run into each other.
    double largest = 1.0;
    for (const Mark& mark : m_marks)
        largest = std::max(largest, std::hypot(mark.re, mark.im));
    const int first = m_smallestDecade;
    const int last = static_cast<int>(std::ceil(std::log10(largest)));
    const int decades = niceDecades(LeastRingSpacing / f.scale);
    const double widest = std::max(metrics.width(superscriptPowerOfTen(first)),
                                   metrics.width(superscriptPowerOfTen(last)));
    int labelled = decades;
    while (labelled * f.scale < widest + LabelGap && labelled < 100000)
        labelled = niceDecades(labelled + 1);

    const Point origin = scene.origin;
    scene.axisRow = origin.y;
    scene.axisColumn = origin.x;
    // Rings wholly outside the picture are left out.
    const double farthest = std::hypot(std::max(origin.x, size.width - origin.x),
                                       std::max(origin.y, size.height - origin.y));
    const auto multipleOf = [](int exponent, int step) { return exponent % step == 0; };
    for (int exponent = first; exponent <= last; ++exponent) {
        if (!multipleOf(exponent, decades))
            continue;
        const double radius = (exponent - first + 1) * f.scale;
        if (radius > farthest)
            break;
        scene.rings.push_back(radius);
        if (multipleOf(exponent, labelled)) {
            // Below the real axis right of the ring; where a root's mark sits
            // there, right of the mark, else below it.
            const std::string text = superscriptPowerOfTen(exponent);
            const double x = origin.x + radius + 2;
            const double baseline = origin.y + metrics.ascent + 2;
            const double clear = PlotView::MarkRadius + PlotView::LabelGap / 2 + 1;
            for (const Point at : {Point{x, baseline}, Point{x + clear, baseline},
                                   Point{x, origin.y + clear + metrics.ascent}}) {
                if (place(scene.labels, labelAt(text, at, metrics), size, scene.markLabels,
                          scene.marks))
                    break;
            }
        }
    }
}

} // namespace korventa::plot
