/*
 * Paints the scene that a plot view computes for a picture of a given size, and turns the mouse
 * wheel and position into zoom and a number shown as text. Screen, PNG and SVG all go through
 * paintPlot, so a change there reaches all three. The canvas keeps the last mouse position,
 * because a zoom, a reset or a change of scale puts another number under a mouse that has not
 * moved. The window around it supplies the actions and dialogs: an export runs from saveAs, with
 * confirmReplace for an existing file, to saveTo, which turns the canvas's error number into a
 * message.
 */
#include "app/rootplot.h"

#include "app/application.h"
#include "app/controls.h"
#include "app/theme.h"
#include "calculation/errorbox.h"
#include "text/notation.h"
#include "words/messages.h"
#include "words/systemreason.h"
#include "words/windowwords.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>

namespace korventa::app {

namespace {

QPointF picturePoint(plot::Point p)
{
    return {p.x, p.y};
}

plot::Size pictureSize(QSizeF size)
{
    return {size.width(), size.height()};
}

// drawText takes the point as the left end of the text's baseline, so label.at has to be that and
// not a corner of the text. The pen stays changed afterwards; paintPlot sets its own before the
// next shape.
void drawLabels(QPainter& painter, const std::vector<plot::Label>& labels, const QColor& colour)
{
    painter.setPen(QPen(colour, 1.0));
    for (const plot::Label& label : labels)
        painter.drawText(picturePoint(label.at), QString::fromStdString(label.text));
}

} // namespace

RootPlotCanvas::RootPlotCanvas(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the number would not
    // follow a free mouse.
    setMouseTracking(true);
    setMinimumSize(240, 200);
    // Qt no longer clears the widget before paintEvent, so paintPlot has to fill the whole
    // background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor RootPlotCanvas::markColour() const
{
    return plotColours(palette()).mark;
}

void RootPlotCanvas::setRoots(const QList<calculation::Root>& roots)
{
    // The span borrows the list's storage and copies nothing; the cast is there because the list's
    // size is signed.
    m_view.setRoots(std::span(roots.constData(), static_cast<std::size_t>(roots.size())));
    update();
}

void RootPlotCanvas::setLogarithmic(bool logarithmic)
{
    m_view.setLogarithmic(logarithmic);
    update();
    followMouse();
}

void RootPlotCanvas::resetView()
{
    m_view.reset();
    update();
    followMouse();
}

// Asks for a repaint but does not announce the number under the mouse; wheelEvent does that after
// the call.
void RootPlotCanvas::zoomAt(QPointF anchor, qreal factor)
{
    m_view.zoomAt({anchor.x(), anchor.y()}, factor, pictureSize(size()));
    update();
}

QPointF RootPlotCanvas::toPicture(double re, double im, QSizeF size) const
{
    return picturePoint(m_view.toPicture(re, im, pictureSize(size)));
}

std::optional<QPointF> RootPlotCanvas::fromPicture(QPointF point, QSizeF size) const
{
    return picturePoint(m_view.fromPicture({point.x(), point.y()}, pictureSize(size)));
}

plot::Scene RootPlotCanvas::scene(QSizeF size) const
{
    const QFontMetricsF metrics(font());
    // The lambda holds metrics by reference, so textMetrics can be used only until this method
    // returns.
    const plot::TextMetrics textMetrics{[&](std::string_view text) {
                                            // The length is passed along because a string_view
                                            // need not end in a null character.
                                            return metrics.horizontalAdvance(QString::fromUtf8(
                                                text.data(), static_cast<qsizetype>(text.size())));
                                        },
                                        metrics.ascent(), metrics.height()};
    return m_view.scene(pictureSize(size), textMetrics);
}

// Each layer covers the ones before it, so the order of the steps is the stacking order. The
// painter's state is saved and restored, so the caller gets back its own pen, brush and font.
void RootPlotCanvas::paintPlot(QPainter& painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const PlotColours colours = plotColours(palette());
    painter.fillRect(QRectF(QPointF(0, 0), size), colours.background);

    const plot::Scene scene = this->scene(size);
    const QPointF origin = picturePoint(scene.origin);

    // Width 0 is a cosmetic pen, one device pixel wide at any scale; the 1.0 pens below grow with
    // the device pixel ratio, to two pixels at ratio 2.
    painter.setPen(QPen(colours.grid, 0));
    // Stays in force up to the discs, so the rings and the unit circle are outlines that hide
    // nothing beneath them.
    painter.setBrush(Qt::NoBrush);
    for (const double x : scene.gridColumns)
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (const double y : scene.gridRows)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    for (const double radius : scene.rings)
        painter.drawEllipse(origin, radius, radius);

    // Axes, and on the linear scale the ticks where the grid meets them.
    painter.setPen(QPen(colours.axis, 1.0));
    painter.drawLine(QPointF(0, scene.axisRow), QPointF(size.width(), scene.axisRow));
    painter.drawLine(QPointF(scene.axisColumn, 0), QPointF(scene.axisColumn, size.height()));
    for (const double x : scene.gridColumns)
        painter.drawLine(QPointF(x, scene.axisRow - 3), QPointF(x, scene.axisRow + 3));
    for (const double y : scene.gridRows)
        painter.drawLine(QPointF(scene.axisColumn - 3, y), QPointF(scene.axisColumn + 3, y));
    drawLabels(painter, scene.labels, colours.text);

    painter.setPen(QPen(colours.unitCircle, 1.0, Qt::DashLine));
    painter.drawEllipse(origin, scene.unitRadius, scene.unitRadius);

    // Discs first, so that no disc covers another root's mark.
    QColor fill = colours.disc;
    // 50 of 255 is about a fifth opaque, so grid, labels and overlapping discs still show through.
    fill.setAlpha(50);
    painter.setPen(QPen(colours.disc, 1.0));
    painter.setBrush(fill);
    for (const plot::Disc& disc : scene.discs)
        painter.drawEllipse(picturePoint(disc.centre), disc.radius, disc.radius);

    painter.setPen(QPen(colours.mark.darker(140), 1.0));
    painter.setBrush(colours.mark);
    for (const plot::Point& mark : scene.marks)
        painter.drawEllipse(picturePoint(mark), plot::PlotView::MarkRadius,
                            plot::PlotView::MarkRadius);
    drawLabels(painter, scene.markLabels, colours.text);
    painter.restore();
}

// The size is in device-independent pixels: 240 by 200 at ratio 2 gives an image of 480 by 400.
// The ratio must be set before the painter starts, so that paintPlot can go on drawing in 240 by
// 200.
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
// commit() alone renames a file whose last writes failed. The answer is 0,
// or the system's error number of the step that failed (EIO when it gave
// none).
int saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const auto failed = [] { return errno != 0 ? errno : EIO; };
    QSaveFile file(path);
    // Successful calls do not clear errno, so without this reset before each step an older error
    // could be reported as the reason.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    errno = 0;
    // A failed write skips the flush. Leaving without commit() makes QSaveFile drop its temporary
    // file, and the error number is read before that cleanup can change it.
    if (!write(file) || !file.flush())
        return failed();
    errno = 0;
    return file.commit() ? 0 : failed();
}

} // namespace

int RootPlotCanvas::savePng(const QString& path) const
{
    const QImage image = renderImage(size(), devicePixelRatioF());
    // The format is named because a device, unlike a path, has no suffix to tell it from.
    return saveWhole(path, [&](QIODevice& file) { return image.save(&file, "PNG"); });
}

int RootPlotCanvas::saveSvg(const QString& path) const
{
    return saveWhole(path, [&](QIODevice& file) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        // Size and view box are equal, so one unit of the drawing is one pixel of the canvas.
        generator.setSize(size());
        generator.setViewBox(QRect(QPoint(0, 0), size()));
        generator.setTitle(fromMessage(windowwords::PlotTitle));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paintPlot(painter, size());
        // The generator writes the document out when painting ends, so this must happen before
        // saveWhole flushes the file; the result also counts as success or failure of the write.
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
    // Zero comes from a purely sideways scroll, which changes nothing. Otherwise a delta of 120
    // gives the factor 1.25, and -240 gives 1.25 to the power -2, that is 0.64.
    if (notches != 0.0) {
        m_mouse = event->position();
        // The number under the mouse, now with the digits the zoom resolves.
        zoomAt(event->position(), std::pow(1.25, notches));
        followMouse();
    }
    // Accepted even without a zoom, so that the event does not travel on to the parent.
    event->accept();
}

void RootPlotCanvas::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse = event->position();
    followMouse();
}

void RootPlotCanvas::leaveEvent(QEvent*)
{
    // With the position forgotten, a reset or change of scale from the menu or keyboard leaves the
    // label empty.
    m_mouse.reset();
    Q_EMIT mousePositionChanged(QString());
}

// Works from the stored point, the current size and the current view, so callers must change the
// view first.
void RootPlotCanvas::followMouse()
{
    if (m_mouse) {
        Q_EMIT mousePositionChanged(QString::fromStdString(
            m_view.positionText({m_mouse->x(), m_mouse->y()}, pictureSize(size()))));
    }
}

RootPlotWindow::RootPlotWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_canvas(new RootPlotCanvas(this)), m_position(new QLabel(this)),
      m_reset(new QAction(fromMessage(windowwords::ResetView), this)),
      m_logarithmic(new QAction(fromMessage(windowwords::LogarithmicRadialScale), this))
{
    setWindowTitle(fromMessage(windowwords::PlotTitle));
    // Closing the main window ends the program also while the plot is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 480);

    // Read out as its text, the number; what the number is, as description.
    m_position->setAccessibleDescription(fromMessage(windowwords::MousePosition));
    // Keeps one line's height while the text is empty, so the canvas does not change size as the
    // mouse enters and leaves.
    m_position->setMinimumHeight(m_position->fontMetrics().height());
    // A long number must not widen the window.
    m_position->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_canvas->setAccessibleName(fromMessage(windowwords::PlotTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_position);
    m_position->setContentsMargins(8, 0, 8, 0);
    connect(m_canvas, &RootPlotCanvas::mousePositionChanged, m_position, &QLabel::setText);

    m_reset->setShortcut(Qt::Key_Home);
    connect(m_reset, &QAction::triggered, m_canvas, &RootPlotCanvas::resetView);
    m_logarithmic->setCheckable(true);
    // toggled also fires when code sets the check mark, so canvas and action stay in step;
    // triggered would miss that.
    connect(m_logarithmic, &QAction::toggled, m_canvas, &RootPlotCanvas::setLogarithmic);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* savePng = new QAction(fromMessage(windowwords::SaveAsPng), this);
    connect(savePng, &QAction::triggered, this, [this] { saveAs(false); });
    auto* saveSvg = new QAction(fromMessage(windowwords::SaveAsSvg), this);
    connect(saveSvg, &QAction::triggered, this, [this] { saveAs(true); });
    // Adding the actions to the window makes the Home shortcut work, and their order here is the
    // order of the context menu, which reads them back through actions().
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

void RootPlotWindow::setRoots(const QList<calculation::Root>& roots)
{
    m_canvas->setRoots(roots);
}

namespace {

// "plot" becomes "plot.png" and "plot.PNG" stays as it is, but "plot.svg" saved as PNG becomes
// "plot.svg.png".
QString withSuffix(const QString& path, bool svg)
{
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

} // namespace

void RootPlotWindow::saveAs(bool svg)
{
    // The dialog's own question about an existing file is left out: it
    // would ask about the name as typed, before the suffix is added. The
    // file that will be written is asked about here, by its real name, and
    // a "no" goes back to the dialog.
    QFileDialog dialog(this, fromMessage(svg ? windowwords::SaveAsSvg : windowwords::SaveAsPng),
                       QString(),
                       fromMessage(svg ? windowwords::SvgFilter : windowwords::PngFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(withSuffix(fromMessage(windowwords::PlotFileName), svg));
    // Cancelling the dialog or getting no file from it ends the loop with nothing written.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = withSuffix(dialog.selectedFiles().constFirst(), svg);
        if (QFileInfo::exists(path) && !confirmReplace(path, dialog.windowTitle())) {
            // The dialog reopens with the suffixed name, the one the question was about.
            dialog.selectFile(QFileInfo(path).fileName());
            continue;
        }
        // The result can be ignored: saveTo has already shown any failure, and the dialog does not
        // come back.
        saveTo(path, svg);
        return;
    }
}

bool RootPlotWindow::confirmReplace(const QString& path, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QString::fromStdString(words::filled(
                        windowwords::ReplaceFile, {QFileInfo(path).fileName().toStdString()})),
                    QMessageBox::Yes | QMessageBox::No, this);
    // A file name may contain characters that Qt would otherwise take for markup.
    box.setTextFormat(Qt::PlainText);
    // Enter pressed without reading keeps the existing file, and any answer other than Yes counts
    // as a no.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool RootPlotWindow::saveTo(const QString& path, bool svg)
{
    const int error = svg ? m_canvas->saveSvg(path) : m_canvas->savePng(path);
    if (error == 0)
        return true;
    showErrorBox(this,
                 QString::fromStdString(calculation::errorBoxText(words::filled(
                     windowwords::FileNotWritten,
                     {calculation::shortQuote(path.toStdString()), words::systemReason(error)}))));
    return false;
}

} // namespace korventa::app
