// Fields read with the user's decimal separator. The test runs in a locale
// whose decimal separator is ",", set in its environment before start.

#include "gui/guitest.h"

#include <QLocale>

using korventa::testing::WindowTest;

class SeparatorTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commaReads();
    void pointIsNoNumber();
};

void SeparatorTest::initTestCase()
{
    QVERIFY2(QLocale::system().decimalPoint() == u",",
             "runs in a locale with the decimal comma (LC_ALL=de_DE.UTF-8)");
    QCOMPARE(TForm1::decimalSeparator(), std::string(","));
}

void SeparatorTest::commaReads()
{
    // x - 1,5 = 0: the root is one and a half, listed with the point
    // whatever the locale.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "-1,5"});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"1.5"});

    field("E15")->setText(QStringLiteral(","));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"0"});
}

void SeparatorTest::pointIsNoNumber()
{
    field("E15")->setText(QStringLiteral("1.5"));
    QString shown;
    guard.expectBox([&](QMessageBox& box) { shown = box.text(); });
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(shown, QStringLiteral("'1.5' ist kein gültiger Gleitkommawert."));
    QCOMPARE(liste()->count(), 0);
}

KORVENTA_GUI_TEST_MAIN(SeparatorTest)
#include "separator_test.moc"
