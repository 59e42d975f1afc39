// Fields read with the decimal separator of the C library's locale, the
// rule that korventa-solve follows too. The test runs under
// LC_ALL=de_DE.UTF-8, set in its environment before start, with the
// separator that the locale must give in KORVENTA_EXPECTED_SEPARATOR: ","
// where the C library has the locale, "." where it was never generated.

#include "gui/guitest.h"

#include "app/rootplot.h"

using korventa::testing::WindowTest;

class SeparatorTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void separatorReads();
    void otherMarkIsNoNumber();
    void plotWritesThePoint();

private:
    QString m_separator;
    QString m_other;
};

void SeparatorTest::initTestCase()
{
    m_separator = qEnvironmentVariable("KORVENTA_EXPECTED_SEPARATOR");
    QVERIFY2(m_separator == u"," || m_separator == u".",
             "KORVENTA_EXPECTED_SEPARATOR names the separator the locale gives");
    m_other = m_separator == u"," ? QStringLiteral(".") : QStringLiteral(",");
    QCOMPARE(TForm1::decimalSeparator(), m_separator.toStdString());
}

void SeparatorTest::separatorReads()
{
    // x - 1,5 = 0: the root is one and a half, listed with the point
    // whatever the locale.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "-1" + m_separator + "5"});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"1.5"});

    field("E15")->setText(m_separator);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"0"});
}

void SeparatorTest::otherMarkIsNoNumber()
{
    const QString text = "1" + m_other + "5";
    field("E15")->setText(text);
    QString shown;
    guard.expectBox([&](QMessageBox& box) { shown = box.text(); });
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(shown, QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text));
    QCOMPARE(liste()->count(), 0);
}

void SeparatorTest::plotWritesThePoint()
{
    // The plot writes its numbers as the list does, with the point, whatever
    // the locale says.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "1"});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    const korventa::app::RootPlotCanvas* plot = form->plotWindow()->canvas();
    const QSizeF size(400, 300);
    QStringList texts;
    for (const auto& label : plot->scene(size).labels)
        texts.append(QString::fromStdString(label.text));
    texts.append(QString::fromStdString(plot->view().positionText({250, 100}, {400, 300})));
    QVERIFY(texts.join(u' ').contains(u'.'));
    QVERIFY2(!texts.join(u' ').contains(u','), qPrintable(texts.join(u' ')));
}

KORVENTA_GUI_TEST_MAIN(SeparatorTest)
#include "separator_test.moc"
