#include "app/rootplot.h"

#include "app/application.h"
#include "app/controls.h"
#include "command/errorbox.h"
#include "command/messages.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace korventa::app {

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

QString tickText(double value)
{
    // Twelve digits drop the noise of k * step (0.30000000000000004).
    return QString::number(value, 'g', 12);
}

QString superscriptExponent(int exponent)
{
    static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString text;
    for (const QChar c : QString::number(exponent))
        text += c == u'-' ? QChar(0x207B) : digits.at(c.digitValue());
    return QStringLiteral("10") + text;
}

const QColor AxisColour(60, 60, 60);
const QColor GridColour(225, 225, 225);
const QColor UnitCircleColour(120, 120, 120);
const QColor DiscColour(30, 110, 200);

} // namespace

const QColor RootPlotCanvas::MarkColour(192, 40, 40);

QList<PlotMark> plotMarks(const QList<PlottedRoot>& roots)
{
    QList<PlotMark> marks;
    QList<int> known; // the largest known multiplicity of each mark's lines, 0 if none
    for (const PlottedRoot& root : roots) {
        const auto same = std::find_if(marks.begin(), marks.end(), [&](const PlotMark& mark) {
            return mark.re == root.re && mark.im == root.im;
        });
        const auto at = same - marks.begin();
        if (same == marks.end()) {
            marks.append({root.re, root.im, 0, root.certificateRadius});
            known.append(0);
        } else if (root.certificateRadius) {
            same->certificateRadius =
                std::max(same->certificateRadius.value_or(0.0), *root.certificateRadius);
        }
        // Equal lines are counted; a known multiplicity holds for each of
        // its lines and wins over the count.
        ++marks[at].multiplicity;
        known[at] = std::max(known[at], root.multiplicity.value_or(0));
    }
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (known[i] > 0)
            marks[i].multiplicity = known[i];
    }
    return marks;
}

RootPlotCanvas::RootPlotCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(240, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RootPlotCanvas::setRoots(const QList<PlottedRoot>& roots)
{
    m_marks = plotMarks(roots);
    fitRadialScale();
    resetView();
}

void RootPlotCanvas::setLogarithmic(bool logarithmic)
{
    m_logarithmic = logarithmic;
    resetView();
}

void RootPlotCanvas::resetView()
{
    m_zoom = 1.0;
    m_centre.reset();
    update();
}

void RootPlotCanvas::zoomAt(QPointF anchor, qreal factor)
{
    const QSizeF area = size();
    const View before = view(area);
    const QPointF plane(before.centre.x() + (anchor.x() - area.width() / 2) / before.scale,
                        before.centre.y() - (anchor.y() - area.height() / 2) / before.scale);
    // Far enough for roots a few units apart at 1e10, never so far that a
    // pixel drops below double resolution.
    const double zoom = std::clamp(m_zoom * factor, 1e-3, 1e9);
    const double scale = before.scale * zoom / m_zoom;
    m_zoom = zoom;
    m_centre = QPointF(plane.x() - (anchor.x() - area.width() / 2) / scale,
                       plane.y() + (anchor.y() - area.height() / 2) / scale);
    update();
}

void RootPlotCanvas::fitRadialScale()
{
    double smallest = 1.0;
    for (const PlotMark& mark : std::as_const(m_marks)) {
        const double modulus = std::hypot(mark.re, mark.im);
        if (modulus > 0.0)
            smallest = std::min(smallest, modulus);
    }
    m_smallestDecade = std::pow(10.0, std::floor(std::log10(smallest)));
}

double RootPlotCanvas::radialPosition(double modulus) const
{
    if (!m_logarithmic)
        return modulus;
    if (modulus <= 0.0)
        return 0.0;
    return std::max(0.0, std::log10(modulus / m_smallestDecade) + 1.0);
}

double RootPlotCanvas::modulusAt(double radial) const
{
    if (!m_logarithmic)
        return radial;
    return radial <= 0.0 ? 0.0 : m_smallestDecade * std::pow(10.0, radial - 1.0);
}

QPointF RootPlotCanvas::planePoint(double re, double im) const
{
    if (!m_logarithmic)
        return {re, im};
    const double modulus = std::hypot(re, im);
    if (modulus == 0.0)
        return {0.0, 0.0};
    const double radial = radialPosition(modulus);
    return {radial * re / modulus, radial * im / modulus};
}

RootPlotCanvas::View RootPlotCanvas::view(QSizeF size) const
{
    // Every root and the unit circle, with room for the tick labels.
    const double unit = radialPosition(1.0);
    double left = -unit, right = unit, bottom = -unit, top = unit;
    for (const PlotMark& mark : m_marks) {
        const QPointF p = planePoint(mark.re, mark.im);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    const double width = std::max(size.width() - 2.0 * FitMargin, 1.0);
    const double height = std::max(size.height() - 2.0 * FitMargin, 1.0);
    const double fitted = std::min(width / (right - left), height / (top - bottom));
    return {m_centre.value_or(QPointF((left + right) / 2, (bottom + top) / 2)), fitted * m_zoom};
}

QPointF RootPlotCanvas::toPicture(double re, double im, QSizeF size) const
{
    const View v = view(size);
    const QPointF p = planePoint(re, im);
    return {size.width() / 2 + (p.x() - v.centre.x()) * v.scale,
            size.height() / 2 - (p.y() - v.centre.y()) * v.scale};
}

std::optional<QPointF> RootPlotCanvas::fromPicture(QPointF point, QSizeF size) const
{
    const View v = view(size);
    const QPointF plane(v.centre.x() + (point.x() - size.width() / 2) / v.scale,
                        v.centre.y() - (point.y() - size.height() / 2) / v.scale);
    if (!m_logarithmic)
        return plane;
    const double radial = std::hypot(plane.x(), plane.y());
    if (radial == 0.0)
        return QPointF(0.0, 0.0);
    const double modulus = modulusAt(radial);
    return QPointF(plane.x() / radial * modulus, plane.y() / radial * modulus);
}

void RootPlotCanvas::paintLinearGrid(QPainter& painter, QSizeF size, const View& v) const
{
    const double step = niceStep(70.0 / v.scale);
    const double halfWidth = size.width() / 2 / v.scale;
    const double halfHeight = size.height() / 2 / v.scale;
    const double firstRe = std::ceil((v.centre.x() - halfWidth) / step);
    const double lastRe = std::floor((v.centre.x() + halfWidth) / step);
    const double firstIm = std::ceil((v.centre.y() - halfHeight) / step);
    const double lastIm = std::floor((v.centre.y() + halfHeight) / step);

    // Axes stay in the picture, at its edge when the origin is out of view,
    // so the ticks can always be read.
    const QFontMetricsF metrics(painter.font());
    const QPointF origin = toPicture(0.0, 0.0, size);
    const double axisRow = std::clamp(origin.y(), 4.0, size.height() - metrics.height() - 6.0);
    const double axisColumn = std::clamp(origin.x(), 4.0, size.width() - 4.0);

    painter.setPen(QPen(GridColour, 0));
    for (double k = firstRe; k <= lastRe; ++k) {
        const double x = toPicture(k * step, 0.0, size).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
    for (double k = firstIm; k <= lastIm; ++k) {
        const double y = toPicture(0.0, k * step, size).y();
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }

    painter.setPen(QPen(AxisColour, 1.0));
    painter.drawLine(QPointF(0, axisRow), QPointF(size.width(), axisRow));
    painter.drawLine(QPointF(axisColumn, 0), QPointF(axisColumn, size.height()));
    for (double k = firstRe; k <= lastRe; ++k) {
        const double x = toPicture(k * step, 0.0, size).x();
        painter.drawLine(QPointF(x, axisRow - 3), QPointF(x, axisRow + 3));
        if (k != 0.0 || origin.x() != axisColumn)
            painter.drawText(QPointF(x + 2, axisRow + metrics.ascent() + 3), tickText(k * step));
    }
    const bool labelsLeft = axisColumn > size.width() - 60.0;
    for (double k = firstIm; k <= lastIm; ++k) {
        if (k == 0.0)
            continue;
        const double y = toPicture(0.0, k * step, size).y();
        painter.drawLine(QPointF(axisColumn - 3, y), QPointF(axisColumn + 3, y));
        const QString text = tickText(k * step) + QStringLiteral("·i");
        const double x =
            labelsLeft ? axisColumn - 5 - metrics.horizontalAdvance(text) : axisColumn + 5;
        painter.drawText(QPointF(x, y + metrics.ascent() / 2 - 1), text);
    }
}

void RootPlotCanvas::paintLogarithmicGrid(QPainter& painter, QSizeF size, const View& v) const
{
    // One ring per power of ten, from the smallest root's decade to beyond
    // the largest root.
    double largest = 1.0;
    for (const PlotMark& mark : m_marks)
        largest = std::max(largest, std::hypot(mark.re, mark.im));
    const int first = static_cast<int>(std::lround(std::log10(m_smallestDecade)));
    const int last = static_cast<int>(std::ceil(std::log10(largest)));
    const QPointF origin = toPicture(0.0, 0.0, size);
    const QFontMetricsF metrics(painter.font());

    painter.setPen(QPen(AxisColour, 1.0));
    painter.drawLine(QPointF(0, origin.y()), QPointF(size.width(), origin.y()));
    painter.drawLine(QPointF(origin.x(), 0), QPointF(origin.x(), size.height()));
    for (int exponent = first; exponent <= last; ++exponent) {
        const double radius = radialPosition(std::pow(10.0, exponent)) * v.scale;
        painter.setPen(QPen(GridColour, 0));
        painter.drawEllipse(origin, radius, radius);
        painter.setPen(QPen(AxisColour, 1.0));
        painter.drawText(QPointF(origin.x() + radius + 2, origin.y() + metrics.ascent() + 2),
                         superscriptExponent(exponent));
    }
}

void RootPlotCanvas::paintPlot(QPainter& painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    const View v = view(size);

    if (m_logarithmic)
        paintLogarithmicGrid(painter, size, v);
    else
        paintLinearGrid(painter, size, v);

    const QPointF origin = toPicture(0.0, 0.0, size);
    const double unit = radialPosition(1.0) * v.scale;
    painter.setPen(QPen(UnitCircleColour, 1.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(origin, unit, unit);

    // Discs first, so that no disc covers another root's mark.
    for (const PlotMark& mark : m_marks) {
        if (!mark.certificateRadius)
            continue;
        const double modulus = std::hypot(mark.re, mark.im);
        const double radius = (radialPosition(modulus + *mark.certificateRadius) -
                               radialPosition(std::max(modulus - *mark.certificateRadius, 0.0))) /
                              2.0 * v.scale;
        if (!(radius >= SmallestDiscRadius))
            continue;
        QColor fill = DiscColour;
        fill.setAlpha(50);
        painter.setPen(QPen(DiscColour, 1.0));
        painter.setBrush(fill);
        painter.drawEllipse(toPicture(mark.re, mark.im, size), radius, radius);
    }

    const QFontMetricsF metrics(painter.font());
    for (const PlotMark& mark : m_marks) {
        const QPointF at = toPicture(mark.re, mark.im, size);
        painter.setPen(QPen(MarkColour.darker(140), 1.0));
        painter.setBrush(MarkColour);
        painter.drawEllipse(at, MarkRadius, MarkRadius);
        if (mark.multiplicity > 1) {
            painter.setPen(QPen(AxisColour, 1.0));
            painter.drawText(at + QPointF(MarkRadius + 2, -MarkRadius - 2),
                             QStringLiteral("×%1").arg(mark.multiplicity));
        }
    }
    painter.restore();
}

QImage RootPlotCanvas::renderImage(QSize size, qreal devicePixelRatio) const
{
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paintPlot(painter, size);
    return image;
}

namespace {

// Writes a file whole or not at all: into a temporary file beside it, which
// replaces the file once every byte is out, so a full disk leaves the old
// file or none, never a cut one. The buffer is flushed and checked first:
// commit() alone renames a file whose last writes failed.
bool saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && write(file) && file.flush() && file.commit();
}

} // namespace

bool RootPlotCanvas::savePng(const QString& path) const
{
    const QImage image = renderImage(size(), devicePixelRatioF());
    return saveWhole(path, [&](QIODevice& file) { return image.save(&file, "PNG"); });
}

bool RootPlotCanvas::saveSvg(const QString& path) const
{
    return saveWhole(path, [&](QIODevice& file) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(size());
        generator.setViewBox(QRect(QPoint(0, 0), size()));
        generator.setTitle(fromMessage(messages::PlotTitle));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paintPlot(painter, size());
        return painter.end();
    });
}

void RootPlotCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPlot(painter, size());
}

void RootPlotCanvas::wheelEvent(QWheelEvent* event)
{
    // One notch of a wheel zooms by a quarter; touchpads send fractions.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0)
        zoomAt(event->position(), std::pow(1.25, notches));
    event->accept();
}

void RootPlotCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<QPointF> z = fromPicture(event->position(), size());
    if (!z)
        return;
    // As many decimals as one pixel resolves; relative digits on the
    // logarithmic scale.
    const View v = view(size());
    const int decimals = std::clamp(static_cast<int>(std::ceil(std::log10(v.scale))), 0, 15);
    const auto number = [&](double value) {
        return m_logarithmic ? QString::number(value, 'g', 4)
                             : QString::number(value, 'f', decimals);
    };
    const QString im = number(z->y());
    Q_EMIT mousePositionChanged(number(z->x()) + u' ' + (im.startsWith(u'-') ? im : u'+' + im) +
                                QStringLiteral("·i"));
}

void RootPlotCanvas::leaveEvent(QEvent*)
{
    Q_EMIT mousePositionChanged(QString());
}

RootPlotWindow::RootPlotWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_canvas(new RootPlotCanvas(this)), m_position(new QLabel(this)),
      m_reset(new QAction(fromMessage(messages::ResetView), this)),
      m_logarithmic(new QAction(fromMessage(messages::LogarithmicRadialScale), this))
{
    setWindowTitle(fromMessage(messages::PlotTitle));
    // Closing the main window ends the program also while the plot is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 480);

    // Read out as its text, the number; what the number is, as description.
    m_position->setAccessibleDescription(fromMessage(messages::MousePosition));
    m_position->setMinimumHeight(m_position->fontMetrics().height());
    m_canvas->setAccessibleName(fromMessage(messages::PlotTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_position);
    m_position->setContentsMargins(8, 0, 8, 0);
    connect(m_canvas, &RootPlotCanvas::mousePositionChanged, m_position, &QLabel::setText);

    m_reset->setShortcut(Qt::Key_Home);
    connect(m_reset, &QAction::triggered, m_canvas, &RootPlotCanvas::resetView);
    m_logarithmic->setCheckable(true);
    connect(m_logarithmic, &QAction::toggled, m_canvas, &RootPlotCanvas::setLogarithmic);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* savePng = new QAction(fromMessage(messages::SaveAsPng), this);
    connect(savePng, &QAction::triggered, this, [this] { saveAs(false); });
    auto* saveSvg = new QAction(fromMessage(messages::SaveAsSvg), this);
    connect(saveSvg, &QAction::triggered, this, [this] { saveAs(true); });
    addActions({m_reset, m_logarithmic, separator, savePng, saveSvg});
    // A menu of its own entries at every opening, as the main window's menus.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(this);
        for (QAction* action : actions())
            addMenuEntry(menu, *action);
        menu.exec(mapToGlobal(at));
    });
}

void RootPlotWindow::setRoots(const QList<PlottedRoot>& roots)
{
    m_canvas->setRoots(roots);
}

void RootPlotWindow::saveAs(bool svg)
{
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(
        this, fromMessage(svg ? messages::SaveAsSvg : messages::SaveAsPng),
        QStringLiteral("nullstellen") + suffix,
        fromMessage(svg ? messages::SvgFilter : messages::PngFilter));
    if (path.isEmpty())
        return;
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    saveTo(path, svg);
}

bool RootPlotWindow::saveTo(const QString& path, bool svg)
{
    if (svg ? m_canvas->saveSvg(path) : m_canvas->savePng(path))
        return true;
    showErrorBox(this, QString::fromStdString(command::errorBoxText(
                           std::string(messages::FileNotWrittenBefore) + path.toStdString() +
                           std::string(messages::FileNotWrittenAfter))));
    return false;
}

} // namespace korventa::app
