// The window on a high-resolution screen: run with QT_SCALE_FACTOR 1, 1.5
// and 2, it grows by the factor, and every label's text fits unclipped.

#include "gui/guitest.h"

#include <QLabel>

using korventa::testing::WindowTest;

class ScalingTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void windowGrowsByTheFactor();
    void textsFitUnclipped();

private:
    static double factor()
    {
        bool ok = false;
        const double value = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        return ok ? value : 1.0;
    }
};

void ScalingTest::windowGrowsByTheFactor()
{
    QCOMPARE(form->devicePixelRatioF(), factor());
    // The layout in device-independent pixels, the picture in device pixels:
    // 1058 x 720 at 2.
    QCOMPARE(form->size(), QSize(529, 360));
    const QImage picture = form->grab().toImage();
    QVERIFY(qAbs(picture.width() - 529 * factor()) <= 1);
    QVERIFY(qAbs(picture.height() - 360 * factor()) <= 1);

    // The icon is drawn from its vector source at the screen's resolution.
    const QPixmap icon = QApplication::windowIcon().pixmap(QSize(32, 32), factor());
    QCOMPARE(icon.deviceIndependentSize(), QSizeF(32, 32));
    QVERIFY(qAbs(icon.width() - 32 * factor()) <= 1);
}

void ScalingTest::textsFitUnclipped()
{
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        const QSize needed = label->sizeHint();
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3")
                                .arg(name)
                                .arg(needed.width())
                                .arg(needed.height())));
        // A glyph cut at the right leaves ink in the last column of pixels.
        // (Descenders may reach the last row: the headings are as high as
        // their font's line.)
        const QImage picture = label->grab().toImage();
        for (int y = 0; y < picture.height(); ++y)
            QVERIFY2(qGray(picture.pixel(picture.width() - 1, y)) > 160, qPrintable(name));
    }
    const QFontMetrics metrics(button()->font());
    QVERIFY(metrics.horizontalAdvance(button()->text()) < button()->width());
}

KORVENTA_GUI_TEST_MAIN(ScalingTest)
#include "scaling_test.moc"
