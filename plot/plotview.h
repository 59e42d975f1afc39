#pragma once
// The geometry of the plot of the roots, apart from any window: the view of
// the complex plane (fitted, zoomed, linear or logarithmic in the modulus),
// the mapping between picture points and complex numbers, and the scene to
// draw in a picture of a given size: grid, axes, rings, ticks, discs, marks
// and labels. Picture units are device-independent pixels, y grows down.
//
// Labels are thinned to what fits: a scene's labels never overlap one
// another nor the roots' marks and lie wholly inside the picture. Ticks are spaced so that their
// labels fit between them, rings so that they stay apart by a few pixels,
// and a label that still collides (or would be cut at an edge) is left out.

#include "calculation/root.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::plot {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Size {
    double width = 0.0;
    double height = 0.0;
};

// An upright rectangle of the picture.
struct Box {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool overlaps(const Box& other) const;
    bool inside(Size picture) const;
};

// One mark of the plot: equal roots drawn once, with their multiplicity.
struct Mark {
    double re = 0.0;
    double im = 0.0;
    int multiplicity = 1;
    // A proven bound on the distance to the exact root: the disc of this
    // radius around the point holds it. Unset: not verified.
    std::optional<double> certificateRadius;
};

// The room a root's mark at `mark` takes in the picture; labels keep clear of it.
Box markBox(Point mark);

// The marks of the listed roots: equal values merged into one mark each, in
// the order they first came. A certified root's multiplicity holds for each
// of its lines; where none is certified, equal lines are counted.
std::vector<Mark> plotMarks(std::span<const calculation::Root> roots);

// How the picture sets text: the width of a text (UTF-8) and the height and
// ascent of a line.
struct TextMetrics {
    std::function<double(std::string_view)> width;
    double ascent = 0.0;
    double height = 0.0;
};

// A text of the picture: drawn with its baseline starting at `at`; `box` is
// the room it takes.
struct Label {
    std::string text;
    Point at;
    Box box;
};

struct Disc {
    Point centre;
    double radius = 0.0;
};

// Everything to draw, in picture coordinates.
struct Scene {
    Point origin;
    double unitRadius = 0.0; // the unit circle
    // Linear scale: the grid lines and the ticks on the axes, which stay in
    // the picture (at its edge when the origin is out of view).
    std::vector<double> gridColumns;
    std::vector<double> gridRows;
    double axisRow = 0.0;
    double axisColumn = 0.0;
    // Logarithmic scale: one ring per shown power of ten, around the
    // origin; the axes go through the origin.
    std::vector<double> rings;
    std::vector<Disc> discs;
    std::vector<Point> marks;
    // The grid's labels (ticks, rings), and the marks' multiplicities.
    std::vector<Label> labels;
    std::vector<Label> markLabels;
};

class PlotView {
public:
    // Pixels kept free around the fitted view, for the tick labels.
    static constexpr double FitMargin = 40.0;
    // Radius of a root's mark.
    static constexpr double MarkRadius = 4.5;
    // A certificate disc is drawn from this radius on; a smaller one would
    // hide under the mark.
    static constexpr double SmallestDiscRadius = 3.0;
    // Ticks of the linear scale are at least this far apart.
    static constexpr double LeastTickSpacing = 70.0;
    // Rings of the logarithmic scale are at least this far apart; closer
    // ones would merge into a grey area.
    static constexpr double LeastRingSpacing = 8.0;
    // Free room between two labels.
    static constexpr double LabelGap = 6.0;
    // How far the user may zoom out and in; far enough for roots a few
    // units apart at 1e10, never so far that a pixel drops below double
    // resolution.
    static constexpr double LeastZoom = 1e-3;
    static constexpr double MostZoom = 1e9;

    void setRoots(std::span<const calculation::Root> roots);
    const std::vector<Mark>& marks() const { return m_marks; }

    // The modulus on a logarithmic scale (one ring per power of ten, the
    // smallest root's decade at radius 1, the origin at 0) with the argument
    // kept, so roots of very different sizes stay apart.
    void setLogarithmic(bool logarithmic);
    bool isLogarithmic() const { return m_logarithmic; }

    // Back to the view that fits every root and the unit circle.
    void reset();
    // Zooms by `factor` about the picture point `anchor`, which keeps its
    // place in the plane.
    void zoomAt(Point anchor, double factor, Size size);

    // Where the complex number re + im·i lies in a picture of `size`, and
    // back (x the real part, y the imaginary part).
    Point toPicture(double re, double im, Size size) const;
    Point fromPicture(Point point, Size size) const;
    // The complex number under `point` as text, with as many decimals as
    // one pixel resolves (relative digits on the logarithmic scale).
    std::string positionText(Point point, Size size) const;

    Scene scene(Size size, const TextMetrics& metrics) const;

private:
    struct Frame {
        Point centre; // the plane point (after the radial map) in the middle
        double scale; // pixels per plane unit
    };
    Frame frame(Size size) const;
    Point planePoint(double re, double im) const;
    double radialPosition(double modulus) const;
    double modulusAt(double radial) const;
    void linearGrid(Scene& scene, Size size, const Frame& f, const TextMetrics& metrics) const;
    void logarithmicGrid(Scene& scene, Size size, const Frame& f, const TextMetrics& metrics) const;

    std::vector<Mark> m_marks;
    bool m_logarithmic = false;
    // The exponent of the smallest root's power of ten (0 when every root
    // is 1 or more): its ring has radius 1 on the logarithmic scale.
    int m_smallestDecade = 0;
    // The user's zoom and the plane point in the middle; unset: fitted.
    double m_zoom = 1.0;
    std::optional<Point> m_centre;
};

} // namespace korventa::plot
