#pragma once
// The roots in the complex plane: a second, non-modal window that follows
// every calculation. The plane is drawn with QPainter, the same drawing for
// the screen, the PNG and the SVG export.

#include "plot/plotview.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;

namespace korventa::app {

// The drawing area: the scene of its plot view (plot/plotview.h) painted,
// and the mouse's wheel and position turned into the view's zoom and the
// complex number under it.
class RootPlotCanvas : public QWidget {
    Q_OBJECT
public:
    // The marks' fill in the canvas's palette.
    QColor markColour() const;

    explicit RootPlotCanvas(QWidget* parent = nullptr);

    void setRoots(const QList<calculation::Root>& roots);
    const std::vector<plot::Mark>& marks() const { return m_view.marks(); }
    const plot::PlotView& view() const { return m_view; }

    void setLogarithmic(bool logarithmic);
    bool isLogarithmic() const { return m_view.isLogarithmic(); }

    void resetView();
    void zoomAt(QPointF anchor, qreal factor);

    QPointF toPicture(double re, double im, QSizeF size) const;
    std::optional<QPointF> fromPicture(QPointF point, QSizeF size) const;

    // What the plot draws in a picture of `size`, in the canvas's font.
    plot::Scene scene(QSizeF size) const;
    // The plot in a picture of `size` (device-independent pixels).
    void paintPlot(QPainter& painter, QSizeF size) const;
    QImage renderImage(QSize size, qreal devicePixelRatio) const;

    // Export in the canvas's current size: 0, or the system's error number
    // when the file could not be written whole, and then no file is left at
    // `path` that was not there before.
    int savePng(const QString& path) const;
    int saveSvg(const QString& path) const;

Q_SIGNALS:
    // The complex number under the mouse, as text; empty when the mouse left.
    void mousePositionChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Says the number under the mouse again after the view changed under
    // it; nothing while the mouse is elsewhere.
    void followMouse();

    plot::PlotView m_view;
    std::optional<QPointF> m_mouse;
};

// The window "Nullstellen in der komplexen Ebene": the canvas, the mouse
// position under it, and a context menu with reset, scale and export.
class RootPlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit RootPlotWindow(QWidget* parent = nullptr);

    RootPlotCanvas* canvas() const { return m_canvas; }
    void setRoots(const QList<calculation::Root>& roots);

    QAction* resetAction() const { return m_reset; }
    QAction* logarithmicAction() const { return m_logarithmic; }

    // Exports the plot to `path`, as SVG or PNG; on failure the error box
    // says so, with the system's reason where it has words for it, and false
    // is returned.
    bool saveTo(const QString& path, bool svg);

    // The file dialog for an export; the suffix is added to the name typed
    // and a file of that name is asked about before it is replaced.
    void saveAs(bool svg);

private:
    bool confirmReplace(const QString& path, const QString& title);

    RootPlotCanvas* m_canvas;
    QLabel* m_position;
    QAction* m_reset;
    QAction* m_logarithmic;
};

} // namespace korventa::app
