// The plot of the roots in the complex plane as the window draws it: where
// the marks are drawn, the exports, zoom and reset by wheel and key, the
// mouse position and the logarithmic scale. The geometry alone is tested in
// tests/plot.

#include "gui/guitest.h"

#include "app/rootplot.h"
#include "app/theme.h"

#include <QAction>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>
#include <csignal>
#include <numbers>

#include <sys/resource.h>

using korventa::app::RootPlotCanvas;
using korventa::calculation::Root;
using korventa::plot::PlotView;
using korventa::testing::WindowTest;
using korventa::verify::LineCertificate;

// QTest::addColumn needs the type as a metatype. The macro specialises a Qt template and so stands
// outside any namespace.
Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

// Rendering and expectedPixels() share this size, so that found and expected positions can be
// compared directly.
const QSize PictureSize(400, 300);

// The centres of the connected areas drawn in the marks' colour.
QList<QPointF> markCentres(const QImage& image, const QColor& markColour)
{
    // The comparison is exact, so the blended rim of a mark does not count, and marks that touch
    // are found as one area. rgb() is opaque, therefore the image must hold opaque pixels too, as
    // in Format_RGB32.
    const QRgb mark = markColour.rgb();
    QList<QList<bool>> seen(image.height(), QList<bool>(image.width(), false));
    QList<QPointF> centres;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y][x] || image.pixel(x, y) != mark)
                continue;
            // Flood fill with its own stack over the four direct neighbours. A pixel is flagged as
            // seen when it is pushed, not when it is taken, so it enters the sum once only.
            QList<QPoint> stack{{x, y}};
            seen[y][x] = true;
            QPointF sum;
            int count = 0;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                sum += p;
                ++count;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // The bounds are tested first, because the lookups in seen and in the image
                    // need valid indices.
                    if (q.x() >= 0 && q.y() >= 0 && q.x() < image.width() &&
                        q.y() < image.height() && !seen[q.y()][q.x()] && image.pixel(q) == mark) {
                        seen[q.y()][q.x()] = true;
                        stack.append(q);
                    }
                }
            }
            // Pixel centres lie half a pixel inside.
            centres.append(sum / count + QPointF(0.5, 0.5));
        }
    }
    return centres;
}

// Where a root belongs in a picture of PictureSize: the roots and the unit
// circle fitted with FitMargin pixels to spare, one scale for both axes, the
// imaginary axis pointing up.
QList<QPointF> expectedPixels(const QList<QPointF>& roots)
{
    // Starting from the unit circle keeps the box at least 2 by 2, so the divisions below never
    // meet a zero width. For x^3 - x^2 - x - 3 left stays -1 and right becomes 2.1303954; the
    // middle, 0.5651977, lands on x = 200.
    double left = -1, right = 1, bottom = -1, top = 1;
    for (const QPointF& z : roots) {
        left = std::min(left, z.x());
        right = std::max(right, z.x());
        bottom = std::min(bottom, z.y());
        top = std::max(top, z.y());
    }
    const double margin = PlotView::FitMargin;
    // The smaller of the two scales, so that the box fits in both directions. It is worked out
    // here from the roots alone, without asking the canvas, or an error in its mapping would go
    // unnoticed.
    const double scale = std::min((PictureSize.width() - 2 * margin) / (right - left),
                                  (PictureSize.height() - 2 * margin) / (top - bottom));
    QList<QPointF> pixels;
    for (const QPointF& z : roots)
        pixels.append({PictureSize.width() / 2.0 + (z.x() - (left + right) / 2) * scale,
                       PictureSize.height() / 2.0 - (z.y() - (bottom + top) / 2) * scale});
    return pixels;
}

bool near(QPointF a, QPointF b, double tolerance)
{
    return QLineF(a, b).length() <= tolerance;
}

Root root(double x, double y, std::optional<LineCertificate> certificate = {})
{
    // Position and certificate are what these tests vary; the other members stay empty.
    return {"", {x, y}, certificate, {}, {}};
}

QList<Root> points(const QList<QPointF>& roots)
{
    QList<Root> plotted;
    for (const QPointF& z : roots)
        plotted.append(root(z.x(), z.y()));
    return plotted;
}

} // namespace

// Many tests render the canvas into an image without opening the plot window. Those that send
// wheel, mouse or key events call showPlot() first and wait until the window is exposed, since the
// positions they use depend on the canvas size on screen.
class RootPlotTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void marksWhereTheRootsAre_data();
    void marksWhereTheRootsAre();
    void opensByShortcutAndFollowsCalculations();
    void exportsParseBack();
    void exportAsksAboutTheFileItWrites_data();
    void exportAsksAboutTheFileItWrites();
    void exportOntoAFullDiskLeavesNoPartialFile_data();
    void exportOntoAFullDiskLeavesNoPartialFile();
    void zoomKeepsPointUnderMouseAndHomeResets();
    void mousePositionAsComplexNumber();
    void logarithmicScaleSeparatesMagnitudes();
    void multipleRootLabelled();
    void certificateDiscWhereVisible();
    void readableInEveryTheme_data();
    void readableInEveryTheme();
    void scaleChangeRefreshesMousePosition();
    void opensWhollyOnTheMainWindowsScreen();

private:
    // Fetched through the current form each time; the pointer is good only as long as that form,
    // which is replaced for every test function.
    RootPlotCanvas* canvas() { return form->plotWindow()->canvas(); }
    void calculate(const QStringList& fieldTexts)
    {
        // Goes the user's way, through the fields and the Return key. Texts that cannot be
        // calculated bring up a message box, so the guard must be told before the call.
        setFields(fieldTexts);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }
};

void RootPlotTest::marksWhereTheRootsAre_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QPointF>>("roots");

    QList<QPointF> unity;
    // The tenth roots of unity lie on the unit circle at steps of pi/5: k = 0 gives 1, k = 5 gives
    // -1.
    for (int k = 0; k < 10; ++k)
        unity.append({std::cos(k * std::numbers::pi / 5), std::sin(k * std::numbers::pi / 5)});
    QTest::newRow("x^10 - 1") << QStringList{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"}
                              << unity;
    // The roots are rounded to seven places, far finer than the one pixel allowed. As a check,
    // their sum is 2.1303954 - 2 * 0.5651977 = 1, the negated coefficient of x^2.
    QTest::newRow("x^3 - x^2 - x - 3")
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"}
        << QList<QPointF>{{2.1303954, 0}, {-0.5651977, 1.0434274}, {-0.5651977, -1.0434274}};
}

void RootPlotTest::marksWhereTheRootsAre()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<QPointF>, roots);

    calculate(fields);
    // With a ratio of 1.0 one image pixel is one unit of the picture, whatever the screen's own
    // ratio is.
    const QImage image = canvas()->renderImage(PictureSize, 1.0);
    const QList<QPointF> found = markCentres(image, canvas()->markColour());
    const QList<QPointF> expected = expectedPixels(roots);
    // The search below only asks whether an expected mark is there; the equal count rules out
    // surplus marks and marks that have run together.
    QCOMPARE(found.size(), roots.size());
    for (const QPointF& pixel : expected) {
        QVERIFY2(std::any_of(found.begin(), found.end(),
                             [&](QPointF centre) { return near(centre, pixel, 1.0); }),
                 qPrintable(QStringLiteral("no mark at %1, %2").arg(pixel.x()).arg(pixel.y())));
    }
}

void RootPlotTest::opensByShortcutAndFollowsCalculations()
{
    // From a field, where Ctrl+G means nothing else.
    field("E9")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    korventa::app::RootPlotWindow* plot = form->plotWindow();
    QVERIFY(plot->isVisible());
    // A modal plot would block the main window, and the guard would reject it as unexpected.
    QVERIFY(!plot->isModal());
    QCOMPARE(plot->windowTitle(), QStringLiteral("Nullstellen in der komplexen Ebene"));
    QVERIFY(plot->canvas()->marks().empty());

    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    // QCOMPARE wants both sides of the same type, hence std::size_t.
    QCOMPARE(plot->canvas()->marks().size(), std::size_t{3});
    const auto& marks = plot->canvas()->marks();
    // The real root must lie exactly on the axis, with no imaginary remainder. Its real part is
    // compared to 1e-7 because the number here is rounded to seven places.
    QVERIFY(std::any_of(marks.begin(), marks.end(), [](const korventa::plot::Mark& mark) {
        return qAbs(mark.re - 2.1303954) < 1e-7 && mark.im == 0.0;
    }));
    // A failing run shows what was listed before the failure: here nothing.
    guard.expectBox({});
    // The X in the last field makes the calculation fail with a message box. The expectation has
    // no inspection, so the guard just presses OK, and the three marks from before must be gone.
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "X"});
    QVERIFY(plot->canvas()->marks().empty());
    // The main window still takes input while the plot is open.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void RootPlotTest::exportsParseBack()
{
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    RootPlotCanvas* plot = canvas();
    // The exported picture takes the canvas size. At a device pixel ratio of 2 the PNG of a 400 by
    // 300 canvas has 800 by 600 pixels.
    plot->resize(PictureSize);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString png = dir.filePath(QStringLiteral("nullstellen.png"));
    // The save functions return 0 on success and otherwise an errno value, such as ENOENT for a
    // missing directory at the end of this test.
    QCOMPARE(plot->savePng(png), 0);
    QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), PictureSize * plot->devicePixelRatioF());
    QCOMPARE(markCentres(image.convertToFormat(QImage::Format_RGB32), plot->markColour()).size(),
             3);

    // One filled mark per root; the unit circle and the grid are not filled
    // in the marks' colour.
    const QString svg = dir.filePath(QStringLiteral("nullstellen.svg"));
    QCOMPARE(plot->saveSvg(svg), 0);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // A stack of the fill in force at the current depth. An element without its own fill attribute
    // inherits the one above it, and the empty entry at the bottom keeps last() valid for the root
    // element.
    QStringList fills{QString()};
    int marks = 0;
    QString title;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString fill = xml.attributes().value(QStringLiteral("fill")).toString();
            fills.append(fill.isEmpty() ? fills.last() : fill);
            // The colour is compared without regard to case because the hexadecimal digits may be
            // written either way.
            if ((xml.name() == u"circle" || xml.name() == u"ellipse") &&
                fills.last().compare(plot->markColour().name(), Qt::CaseInsensitive) == 0)
                ++marks;
            // readElementText() reads past the title's end tag, so the loop never sees that tag
            // and the title's entry has to be removed here.
            if (xml.name() == u"title")
                title = xml.readElementText(), fills.removeLast();
        } else if (xml.isEndElement()) {
            fills.removeLast();
        }
    }
    // A parse error ends the loop in the same way as the end of the document, so a cut file is
    // noticed only by this check.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(marks, 3);
    QCOMPARE(title, QStringLiteral("Nullstellen in der komplexen Ebene"));

    QCOMPARE(plot->savePng(dir.filePath(QStringLiteral("missing/a.png"))), ENOENT);
    QCOMPARE(plot->saveSvg(dir.filePath(QStringLiteral("missing/a.svg"))), ENOENT);
}

void RootPlotTest::exportAsksAboutTheFileItWrites_data()
{
    // In a row, an empty "asked" means that no question may come up, and an empty "written" that
    // no file is written. "yes" matters only where something is asked.
    QTest::addColumn<bool>("svg");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("written");

    // The suffix is added to the typed name before anything is asked; the
    // question names the file that is replaced, and a "yes" writes that one.
    QTest::newRow("PNG without suffix over an existing file")
        << false << QStringList{"s.png"} << "s"
        << "s.png" << true << "s.png";
    // The typed suffix belongs to the other format and so counts as part of the name: q.png
    // becomes q.png.svg, and that is the file asked about.
    QTest::newRow("SVG named like a PNG, existing, kept on no")
        << true << QStringList{"q.png.svg"} << "q.png"
        << "q.png.svg" << false << QString();
    QTest::newRow("SVG beside a PNG of the typed name: nothing replaced, nothing asked")
        << true << QStringList{"y.png"} << "y.png" << QString() << false << "y.png.svg";
    // A.PNG must not turn into A.PNG.png.
    QTest::newRow("suffix in capitals is the suffix") << false << QStringList{"A.PNG"} << "A.PNG"
                                                      << "A.PNG" << true << "A.PNG";
}

void RootPlotTest::exportAsksAboutTheFileItWrites()
{
    QFETCH(bool, svg);
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(QString, asked);
    QFETCH(bool, yes);
    QFETCH(QString, written);

    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    korventa::app::RootPlotWindow* plot = form->plotWindow();
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : existing) {
        QFile old(dir.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }

    // A QVERIFY that fails in here leaves only the lambda. The dialog is then still open, and the
    // guard rejects it, so the test does not hang.
    const auto typeName = [&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        // The name is that of the line edit inside Qt's own file dialog; a native dialog has no
        // such child widgets.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        files->setDirectory(dir.path());
        name->setText(typed);
        auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        // The button is found by its role, since its text depends on the language.
        for (QAbstractButton* save : buttons->buttons()) {
            if (buttons->buttonRole(save) == QDialogButtonBox::AcceptRole)
                save->click();
        }
    };
    // All dialogs are announced before saveAs(), which does not return until they are answered.
    // The order is file dialog, question and, after a "no", the file dialog again.
    guard.expectDialog(typeName);
    QString question;
    if (!asked.isEmpty()) {
        guard.expectBox([&](QMessageBox& box) {
            question = box.text();
            // The inspection presses the button itself; the guard alone would press OK or, without
            // such a button, reject the box.
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    }
    QString offeredAgain;
    if (!asked.isEmpty() && !yes) {
        // A "no" goes back to the dialog, with the name that was asked about.
        guard.expectDialog([&](QDialog& dialog) {
            offeredAgain = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog.reject();
        });
    }
    plot->saveAs(svg);
    // Says that every announced dialog came up. One that was not announced is found by cleanup().
    QVERIFY(guard.expectationMet());

    if (!asked.isEmpty()) {
        QCOMPARE(question,
                 QStringLiteral("Die Datei %1 existiert bereits. Soll sie überschrieben werden?")
                     .arg(asked));
    }
    if (!yes && !asked.isEmpty())
        QCOMPARE(offeredAgain, asked);
    // The directory must hold the files from before plus the written one, if that is new. Hidden
    // files are listed too, so a leftover temporary file would fail the comparison.
    QStringList expected = existing;
    if (!written.isEmpty() && !expected.contains(written))
        expected.append(written);
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (const QString& name : existing) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A file keeps its old content exactly if it is not the one written: y.png stays "old"
        // while y.png.svg is created beside it.
        QCOMPARE(file.readAll() == "old", name != written);
    }
    if (!written.isEmpty()) {
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first bytes show that the content has the chosen format, not just the suffix: an XML
        // declaration or the PNG signature.
        const QByteArray start = file.read(8);
        QVERIFY(svg ? start.startsWith("<?xml") : start.startsWith("\x89PNG"));
    }
}

void RootPlotTest::exportOntoAFullDiskLeavesNoPartialFile_data()
{
    QTest::addColumn<bool>("svg");
    QTest::newRow("PNG") << false;
    QTest::newRow("SVG") << true;
}

void RootPlotTest::exportOntoAFullDiskLeavesNoPartialFile()
{
    QFETCH(bool, svg);
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    korventa::app::RootPlotWindow* plot = form->plotWindow();
    plot->canvas()->resize(PictureSize);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One target does not exist yet, the other holds an earlier export; a failed save must leave
    // both as they were.
    const QString path = dir.filePath(svg ? QStringLiteral("a.svg") : QStringLiteral("a.png"));
    const QString kept = dir.filePath(svg ? QStringLiteral("b.svg") : QStringLiteral("b.png"));
    {
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }

    // A file may grow to 1 KiB only, as on a disk that fills up: every
    // write beyond fails (EFBIG) instead of ending the process.
    QStringList shown;
    {
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
        // Only the soft limit is lowered. With the hard limit unchanged, the process may raise the
        // soft one again without special rights.
        const rlimit full{1024, limit.rlim_max};
        QVERIFY(setrlimit(RLIMIT_FSIZE, &full) == 0);
        // Limit and signal handling apply to the whole process. The guard puts them back at the
        // end of this block, also when a check inside it returns early.
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, previous);
        });
        for (const QString& file : {path, kept}) {
            // One box per failed save, so the texts are collected in the order of the files: first
            // path, then kept.
            guard.expectBox([&](QMessageBox& box) { shown.append(box.text()); });
            QVERIFY(!plot->saveTo(file, svg));
        }
    }

    // The system's reason in words: the file would grow beyond its limit.
    const auto message = [](const QString& file) {
        return QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: Datei zu groß.")
            .arg(file);
    };
    QCOMPARE(shown, (QStringList{message(path), message(kept)}));
    // Neither a cut file nor the temporary one is left; the old file stays.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(kept).fileName()});
    QFile old(kept);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void RootPlotTest::zoomKeepsPointUnderMouseAndHomeResets()
{
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    form->showPlot();
    korventa::app::RootPlotWindow* plot = form->plotWindow();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    RootPlotCanvas* area = plot->canvas();
    // One size for all conversions, so that a difference between two positions comes from the zoom
    // alone.
    const QSizeF size = area->size();
    const QPointF root = area->toPicture(2.1303954, 0.0, size);
    const QPointF other = area->toPicture(-0.5651977, 1.0434274, size);

    // Two notches up about the real root: it stays, the other moves away.
    QWheelEvent wheel(root, area->mapToGlobal(root), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers at once, so the new positions can be read without waiting.
    QApplication::sendEvent(area, &wheel);
    QVERIFY(near(area->toPicture(2.1303954, 0.0, size), root, 1e-6));
    const QPointF zoomed = area->toPicture(-0.5651977, 1.0434274, size);
    // One notch zooms by 1.25 and two by 1.25 * 1.25 = 1.5625. With the real root fixed, the
    // distance from it to the other root grows by just this factor.
    QVERIFY(qAbs(QLineF(root, zoomed).length() / QLineF(root, other).length() - 1.5625) < 1e-9);

    // On a bare X server under load the key now and then missed the plot's
    // shortcut although the plot had just been reported active. Home only
    // resets, so it is pressed again until the plot has taken it.
    QTRY_VERIFY([&] {
        // The whole lambda runs again at every attempt, including the activation, until the second
        // root is back at its place from before the zoom.
        plot->activateWindow();
        if (!QTest::qWaitForWindowActive(plot))
            return false;
        QTest::keyClick(plot, Qt::Key_Home);
        return near(area->toPicture(-0.5651977, 1.0434274, size), other, 1e-9);
    }());
}

void RootPlotTest::mousePositionAsComplexNumber()
{
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    form->showPlot();
    korventa::app::RootPlotWindow* plot = form->plotWindow();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    RootPlotCanvas* area = plot->canvas();
    // Takes the first label found in the window; the description then confirms that it is the one
    // for the mouse position.
    auto* shown = plot->findChild<QLabel*>();
    QCOMPARE(shown->accessibleDescription(), QStringLiteral("Mausposition"));

    const QPointF at = area->toPicture(1.5, -0.75, area->size());
    QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    const QString text = shown->text();
    // The imaginary part must carry its sign, as in "1.5 -0.75·i". The sign is captured with the
    // number, hence the + 0.75 in the last check.
    const QRegularExpression pattern(QStringLiteral("^(-?[0-9.]+) ([+-][0-9.]+)·i$"));
    const QRegularExpressionMatch match = pattern.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("shown: \"%1\"").arg(text)));
    // Within the pixel that the mouse is on.
    const double pixel =
        1.0 / (area->toPicture(1, 0, area->size()).x() - area->toPicture(0, 0, area->size()).x());
    // "pixel" is the width of one pixel in units of the plane. It serves for both parts, since the
    // linear plot has the same scale on both axes.
    QVERIFY(qAbs(match.captured(1).toDouble() - 1.5) <= pixel);
    QVERIFY(qAbs(match.captured(2).toDouble() + 0.75) <= pixel);
}

void RootPlotTest::logarithmicScaleSeparatesMagnitudes()
{
    // (x - 1e-6)(x - 1e-5)(x - 1e6): on a linear scale the two small roots
    // share one pixel.
    RootPlotCanvas* plot = canvas();
    // Set directly on the canvas, so the magnitudes do not depend on a calculation.
    plot->setRoots(points({{1e-6, 0}, {1e-5, 0}, {1e6, 0}}));
    // With 1e6 spread over at most 400 pixels, one pixel covers 2500 units or more, while the
    // small roots are 9e-6 apart: their marks coincide, and two areas remain.
    QCOMPARE(markCentres(plot->renderImage(PictureSize, 1.0), plot->markColour()).size(), 2);

    form->plotWindow()->logarithmicAction()->setChecked(true);
    QVERIFY(plot->isLogarithmic());
    const QList<QPointF> found =
        markCentres(plot->renderImage(PictureSize, 1.0), plot->markColour());
    QCOMPARE(found.size(), 3);
    const QPointF small = plot->toPicture(1e-6, 0, PictureSize);
    const QPointF twice = plot->toPicture(1e-5, 0, PictureSize);
    const QPointF large = plot->toPicture(1e6, 0, PictureSize);
    // Farther apart than two radii, the marks do not touch, which is why three separate areas are
    // found above.
    QVERIFY(twice.x() - small.x() > 2 * PlotView::MarkRadius);
    // The argument is kept and the modulus grows outwards.
    QVERIFY(qAbs(small.y() - large.y()) < 1e-9 && small.x() < large.x());
    // There may be no number for a point, so the result is tested before use. The error is taken
    // relative to 1e-5; an absolute bound would say little for a number this small.
    const auto back = plot->fromPicture(twice, PictureSize);
    QVERIFY(back && qAbs(back->x() / 1e-5 - 1) < 1e-9);
}

void RootPlotTest::multipleRootLabelled()
{
    // A multiple root is labelled beside its mark.
    RootPlotCanvas* plot = canvas();
    plot->setRoots({root(0.5, 0.5)});
    const QImage single = plot->renderImage(PictureSize, 1.0);
    // The radius of 0 keeps a disc out of the comparison, so the multiplicity 3 is what changes
    // the picture. Both roots lie within the unit circle, and the view stays the same.
    plot->setRoots({root(0.5, 0.5, LineCertificate{0, 3})});
    const QImage triple = plot->renderImage(PictureSize, 1.0);
    const QPointF at = plot->toPicture(0.5, 0.5, PictureSize);
    // A box to the upper right of the mark, from 25 to 4 pixels above its centre. The same box
    // moved 40 pixels down, 15 to 36 below the centre, must not change.
    const QRect label(at.toPoint() + QPoint(5, -25), QSize(30, 22));
    QVERIFY(single.copy(label) != triple.copy(label));
    QCOMPARE(single.copy(label.translated(0, 40)), triple.copy(label.translated(0, 40)));
}

void RootPlotTest::certificateDiscWhereVisible()
{
    RootPlotCanvas* plot = canvas();
    plot->setRoots(
        {root(0.5, 0.5, LineCertificate{0.1, 1}), root(-0.5, -0.5, LineCertificate{1e-12, 1})});
    const QImage image = plot->renderImage(PictureSize, 1.0);
    const auto tinted = [&](QPointF at) {
        // On a neutral plane red and blue are about equal; a lead of more than 20 for blue is
        // taken as the disc's tint.
        const QColor c = image.pixelColor(at.toPoint());
        return c.blue() > c.red() + 20;
    };
    // Inside the disc, beside the mark, the plane is tinted; not so beside
    // the root whose disc is too small to see.
    const double radius =
        plot->toPicture(0.1, 0, PictureSize).x() - plot->toPicture(0, 0, PictureSize).x();
    // The disc has to reach well beyond the mark, or the point tested next to the mark would say
    // nothing about it.
    QVERIFY(radius > 2 * PlotView::MarkRadius);
    // Three pixels outside the mark's rim, so that the mark's own colour is not what is measured.
    const QPointF beside(PlotView::MarkRadius + 3, 0);
    QVERIFY(tinted(plot->toPicture(0.5, 0.5, PictureSize) + beside));
    QVERIFY(!tinted(plot->toPicture(-0.5, -0.5, PictureSize) + beside));
}

void RootPlotTest::readableInEveryTheme_data()
{
    korventa::testing::addThemeRows();
}

void RootPlotTest::readableInEveryTheme()
{
    // The plot's numbers, and a root's multiplicity beside its mark, read
    // on the plane in every theme; the plane is the theme's own background.
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application. It is put back even when a check fails, so the
    // following tests are not drawn in this theme.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QApplication::setPalette(palette);
    // These are the coefficients of (x - 1)^3, a triple root, so that there is a multiplicity
    // label to measure.
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-3", "3", "-1"});
    RootPlotCanvas* plot = canvas();
    const QImage image = plot->renderImage(PictureSize, 1.0);
    QCOMPARE(image.pixelColor(1, 1), palette.color(QPalette::Base));
    // Asked for in the same size as the image, so that the label boxes can be used as pixel areas
    // in it.
    const korventa::plot::Scene scene = plot->scene(PictureSize);
    // Without labels the loop below would check nothing and the test would pass.
    QVERIFY(!scene.labels.empty());
    QVERIFY(!scene.markLabels.empty());
    auto labels = scene.labels;
    labels.insert(labels.end(), scene.markLabels.begin(), scene.markLabels.end());
    for (const korventa::plot::Label& label : labels) {
        // Rounded outwards, so that no part of the text is cut off at the edge of the box.
        const QRect box = QRectF(label.box.left, label.box.top, label.box.width, label.box.height)
                              .toAlignedRect();
        const double contrast = korventa::testing::inkContrast(image, box);
        QVERIFY2(contrast >= korventa::app::TextContrast,
                 qPrintable(QStringLiteral("%1: contrast %2")
                                .arg(QString::fromStdString(label.text))
                                .arg(contrast)));
    }
}

void RootPlotTest::scaleChangeRefreshesMousePosition()
{
    // The status line says the number under the mouse on the new scale at
    // once, not only when the mouse moves again.
    calculate({"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"});
    form->showPlot();
    korventa::app::RootPlotWindow* window = form->plotWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    RootPlotCanvas* plot = window->canvas();
    // Away from the centre in both directions, so that both parts of the number are in play.
    const QPoint at(plot->width() / 2 + 70, plot->height() / 2 - 40);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    auto* position = window->findChild<QLabel*>();
    // Evaluated at every call from the view as it then is, so the same lambda gives the linear
    // text first and the logarithmic one after the change.
    const auto expected = [&] {
        return QString::fromStdString(plot->view().positionText(
            {double(at.x()), double(at.y())}, {double(plot->width()), double(plot->height())}));
    };
    QTRY_COMPARE(position->text(), expected());
    const QString linear = position->text();
    window->logarithmicAction()->setChecked(true);
    // Compared without waiting and without another mouse event: the text must have changed by the
    // time setChecked() returns.
    QCOMPARE(position->text(), expected());
    // If both scales gave the same text here, the comparison above would prove nothing.
    QVERIFY(position->text() != linear);
}

void RootPlotTest::opensWhollyOnTheMainWindowsScreen()
{
    form->showPlot();
    korventa::app::RootPlotWindow* window = form->plotWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The available area leaves out panels and docks, and frameGeometry() includes the window's
    // title bar and borders, so the whole window has to be reachable.
    const QRect available = form->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
}

// The class with Q_OBJECT is defined in a source file, so the output of moc is included after it.
KORVENTA_GUI_TEST_MAIN(RootPlotTest)
#include "rootplot_test.moc"
