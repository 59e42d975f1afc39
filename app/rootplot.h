#pragma once
// The roots in the complex plane: a second, non-modal window that follows
// every calculation. The plane is drawn with QPainter, the same drawing for
// the screen, the PNG and the SVG export.

#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;

namespace korventa::app {

// One root as the plot shows it: a point of the plane, with what is known
// about it beyond its value.
struct PlottedRoot {
    double re = 0.0;
    double im = 0.0;
    // The root's multiplicity where it is known; unset, equal points are
    // counted instead.
    std::optional<int> multiplicity;
    // A proven bound on the distance to the exact root: the disc of this
    // radius around the point holds it. Unset: not verified.
    std::optional<double> certificateRadius;
};

// One mark of the plot: equal roots drawn once, with their multiplicity.
struct PlotMark {
    double re = 0.0;
    double im = 0.0;
    int multiplicity = 1;
    std::optional<double> certificateRadius;
};

// Merges equal points into one mark each, in the order they first came.
QList<PlotMark> plotMarks(const QList<PlottedRoot>& roots);

// The drawing area: axes with ticks, the unit circle, the certificate discs
// and one mark per distinct root.
class RootPlotCanvas : public QWidget {
    Q_OBJECT
public:
    // Pixels kept free around the fitted view, for the tick labels.
    static constexpr int FitMargin = 40;
    // Radius of a root's mark, in pixels.
    static constexpr qreal MarkRadius = 4.5;
    // A certificate disc is drawn from this radius on; a smaller one would
    // hide under the mark.
    static constexpr qreal SmallestDiscRadius = 3.0;
    static const QColor MarkColour;

    explicit RootPlotCanvas(QWidget* parent = nullptr);

    void setRoots(const QList<PlottedRoot>& roots);
    const QList<PlotMark>& marks() const { return m_marks; }

    // The modulus on a logarithmic scale (one ring per power of ten) with the
    // argument kept, so roots of very different sizes stay apart.
    void setLogarithmic(bool logarithmic);
    bool isLogarithmic() const { return m_logarithmic; }

    // Back to the view that fits every root and the unit circle.
    void resetView();
    // Zooms by `factor` about the picture point `anchor`, which keeps its
    // place in the plane.
    void zoomAt(QPointF anchor, qreal factor);

    // Where a point of the complex plane lies in a picture of `size`, and
    // back.
    QPointF toPicture(double re, double im, QSizeF size) const;
    std::optional<QPointF> fromPicture(QPointF point, QSizeF size) const;

    // The plot in a picture of `size` (device-independent pixels).
    void paintPlot(QPainter& painter, QSizeF size) const;
    QImage renderImage(QSize size, qreal devicePixelRatio) const;

    // Export in the canvas's current size; false when the file could not be
    // written whole, and then no file is left at `path` that was not there
    // before.
    bool savePng(const QString& path) const;
    bool saveSvg(const QString& path) const;

Q_SIGNALS:
    // The complex number under the mouse, as text; empty when the mouse left.
    void mousePositionChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct View {
        QPointF centre; // the plane point (after the radial map) in the middle
        double scale;   // pixels per plane unit
    };
    QPointF planePoint(double re, double im) const;
    double radialPosition(double modulus) const;
    double modulusAt(double radialPosition) const;
    View view(QSizeF size) const;
    void fitRadialScale();
    void paintLinearGrid(QPainter& painter, QSizeF size, const View& v) const;
    void paintLogarithmicGrid(QPainter& painter, QSizeF size, const View& v) const;

    QList<PlotMark> m_marks;
    bool m_logarithmic = false;
    // The smallest power of ten on the logarithmic scale: its ring has
    // radius 1, the origin radius 0.
    double m_smallestDecade = 1.0;
    // The user's zoom and the plane point in the middle; unset: fitted.
    double m_zoom = 1.0;
    std::optional<QPointF> m_centre;
};

// The window "Nullstellen in der komplexen Ebene": the canvas, the mouse
// position under it, and a context menu with reset, scale and export.
class RootPlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit RootPlotWindow(QWidget* parent = nullptr);

    RootPlotCanvas* canvas() const { return m_canvas; }
    void setRoots(const QList<PlottedRoot>& roots);

    QAction* resetAction() const { return m_reset; }
    QAction* logarithmicAction() const { return m_logarithmic; }

    // Exports the plot to `path`, as SVG or PNG; on failure the error box
    // says so and false is returned.
    bool saveTo(const QString& path, bool svg);

private:
    void saveAs(bool svg);

    RootPlotCanvas* m_canvas;
    QLabel* m_position;
    QAction* m_reset;
    QAction* m_logarithmic;
};

} // namespace korventa::app
