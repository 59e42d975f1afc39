/*
 * Answers modal dialogs during window tests, measures text contrast in rendered pictures, and
 * supplies palettes and a new window per test function. The guard's event filter sits on the
 * application and sees a modal dialog being shown; it queues answer(), which takes the front
 * expectation or records the dialog as unexpected. init() empties the guard before the window
 * exists, the test then adds its expectations, and cleanup() destroys the window and checks both
 * lists. An expectation therefore has to be added before the action that opens the dialog.
 */
#include "gui/guitest.h"

#include "app/theme.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTest>

namespace korventa::testing {

bool ModalGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isModal()) {
            QPointer<QDialog> shown(dialog);
            // The Show event arrives before the dialog's own event loop runs, so the answer waits
            // for that loop. The QPointer turns null if the dialog is deleted in the meantime.
            QTimer::singleShot(0, this, [this, shown] { answer(shown); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalGuard::answer(const QPointer<QDialog>& dialog)
{
    if (!dialog || !dialog->isVisible())
        return;
    auto* box = qobject_cast<QMessageBox*>(dialog.data());
    // Only the front expectation counts: a file dialog that comes up while a message box is
    // expected is recorded as unexpected, and the expectation stays open.
    if (!m_expected.isEmpty() && m_expected.constFirst().box == (box != nullptr)) {
        // Taken off before the inspection runs, because the inspection may open a further dialog
        // whose answer must find the next expectation in front.
        const Expected expected = m_expected.takeFirst();
        if (expected.inspect)
            expected.inspect(*dialog);
        // The inspection may have closed or deleted the dialog itself; a box without an OK button
        // is rejected.
        if (dialog && dialog->isVisible()) {
            if (box && box->button(QMessageBox::Ok))
                box->button(QMessageBox::Ok)->click();
            else
                dialog->reject();
        }
        return;
    }
    m_unexpected.append(dialog->windowTitle() + QStringLiteral(": ") +
                        (box ? box->text() : dialog->metaObject()->className()));
    dialog->reject();
}

double inkContrast(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Keeps pixel() within the image. An area wholly outside leaves nothing to count, and the
    // result is 1.0.
    const QRect inside = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    // Blended pixels at the glyph edges lie between ink and background, so the largest ratio is
    // the one that stands for the ink.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, app::contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

namespace {

QPalette paletteOf(QColor window, QColor base, QColor text, QColor button, QColor highlight,
                   QColor link)
{
    QPalette palette(text, button, button.lighter(130), button.darker(130), button.darker(110),
                     text, text, base, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    // darker(150) divides the brightness by 1.5: white text (255) gives a placeholder grey of 170.
    palette.setColor(QPalette::PlaceholderText, text.darker(150));
    return palette;
}

} // namespace

QPalette darkPalette()
{
    return paletteOf(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d), QColor(0xee, 0xee, 0xec),
                     QColor(0x3a, 0x3a, 0x3a), QColor(0x15, 0x53, 0x9e), QColor(0x8f, 0x8f, 0xff));
}

QPalette highContrastPalette()
{
    return paletteOf(QColor(Qt::black), QColor(Qt::black), QColor(Qt::white), QColor(Qt::black),
                     QColor(0x00, 0x00, 0xc0), QColor(Qt::yellow));
}

void addThemeRows()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
}

void WindowTest::init()
{
    guard.reset();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::cleanup()
{
    // Destroyed before the checks, which return from cleanup() when they fail.
    form.reset();
    QVERIFY2(guard.unexpected().isEmpty(), qPrintable(guard.unexpected().join(u'\n')));
    QVERIFY2(guard.expectationMet(), "the expected message box did not come up");
}

} // namespace korventa::testing
