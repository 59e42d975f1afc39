// The window as assistive technology sees it through QAccessible: names,
// roles and label relations, and the list lines' descriptions.

#include "gui/guitest.h"

#include "app/controls.h"
#include "words/messages.h"
#include "words/windowwords.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

using korventa::testing::WindowTest;

namespace {

// The interface stays in Qt's own accessibility cache, so callers use it and never delete it.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// The cases read the interfaces a screen reader would get and compare them with the widgets behind
// them. Descriptions of list lines are in part read from the item's AccessibleDescriptionRole
// instead.
class AccessibilityTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void fieldsNamedByPowerAndLabelled();
    void windowsAreFramesWithTheirTitle();
    void listNamedAndLinesDescribed();
    void longExactFormsShortOrWrapped();

private:
    // The texts go to E5 onwards, so the first is the coefficient of x^10 and the eleventh, in
    // E15, the constant. Fewer texts would leave the later fields as they were.
    void calculate(const QStringList& texts)
    {
        for (int k = 0; k < texts.size(); ++k)
            qobject_cast<QLineEdit*>(form->FindComponent(QStringLiteral("E%1").arg(5 + k)))
                ->setText(texts[k]);
        // The key goes to the window, which hands it on to whatever has the focus, as a real key
        // press would.
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }
};

void AccessibilityTest::fieldsNamedByPowerAndLabelled()
{
    // Fields, labels and names count differently: row 0 pairs E5 with Label3 and name 10 (x^10),
    // row 10 pairs E15 with Label13 and name 0 (the constant).
    for (int row = 0; row < 11; ++row) {
        QLineEdit* edit = field(qPrintable(QStringLiteral("E%1").arg(5 + row)));
        auto* label = form->findChild<QLabel*>(QStringLiteral("Label%1").arg(3 + row));
        QAccessibleInterface* iface = accessible(edit);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(
            iface->text(QAccessible::Name),
            korventa::app::fromMessage(
                korventa::windowwords::FieldAccessibleNames[static_cast<std::size_t>(10 - row)]));
        // The label beside the field, and no other, labels it.
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), label);
        // Qt derives the label relation from the buddy. With a buddy set, an ampersand in the
        // label's text would be taken as a mnemonic mark, hence the check that follows.
        QCOMPARE(label->buddy(), edit);
        // Its text on screen stays as the layout has it.
        QVERIFY(!label->text().contains(u'&'));
    }
    // Spelled out here because the loop compares with the table the names come from, and would
    // agree with a wrong or reversed entry.
    QCOMPARE(accessible(field("E5"))->text(QAccessible::Name),
             QStringLiteral("Koeffizient von x hoch 10"));
    QCOMPARE(accessible(field("E15"))->text(QAccessible::Name), QStringLiteral("Absolutglied"));
    QCOMPARE(accessible(button())->text(QAccessible::Name), QStringLiteral("Berechnung"));
}

void AccessibilityTest::windowsAreFramesWithTheirTitle()
{
    QAccessibleInterface* window = accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Korventa"));
    QCOMPARE(accessible(form->findChild<QWidget*>("Panel1"))->role(), QAccessible::Pane);

    QAccessibleInterface* plot = accessible(form->plotWindow());
    QCOMPARE(plot->role(), QAccessible::Window);
    QCOMPARE(plot->text(QAccessible::Name),
             korventa::app::fromMessage(korventa::windowwords::PlotTitle));
}

void AccessibilityTest::listNamedAndLinesDescribed()
{
    QAccessibleInterface* list = accessible(liste());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Nullstellen"));

    // The list's interface was fetched while the list was empty; its children are counted afresh
    // after the calculation.
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(list->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* line = list->child(row);
        QCOMPARE(line->role(), QAccessible::ListItem);
        QCOMPARE(line->text(QAccessible::Name), liste()->item(row)->text());
        // The line's certificate, for the screen reader and the mouse alike.
        const QString description = line->text(QAccessible::Description);
        QVERIFY2(description.startsWith(QStringLiteral("Abweichung höchstens ")),
                 qPrintable(description));
        // Short descriptions are used as the tooltip unchanged; only long ones are broken into
        // lines, see longExactFormsShortOrWrapped().
        QCOMPARE(liste()->item(row)->toolTip(), description);
    }

    // (x - 1)^3, whose lines are mended from the exact roots.
    const QStringList cube{"0", "0", "0", "0", "0", "0", "0", "1", "-3", "3", "-1"};
    for (int k = 0; k < cube.size(); ++k)
        qobject_cast<QLineEdit*>(form->FindComponent(QStringLiteral("E%1").arg(5 + k)))
            ->setText(cube[k]);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // A triple root takes three lines, one for each time it counts, all with the same text and
    // description.
    QCOMPARE(liste()->count(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(liste()->item(row)->text(), QStringLiteral("1"));
        // An exact root is described by its multiplicity and value alone, without the bound that
        // opens the other descriptions.
        QCOMPARE(liste()->item(row)->data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("dreifache Nullstelle, exakt: 1"));
        QCOMPARE(liste()->item(row)->toolTip(), QStringLiteral("dreifache Nullstelle, exakt: 1"));
    }

    // x^2 - x - 3: the roots in exact form beside their bounds.
    const QStringList quadratic{"0", "0", "0", "0", "0", "0", "0", "0", "1", "-1", "-3"};
    for (int k = 0; k < quadratic.size(); ++k)
        qobject_cast<QLineEdit*>(form->FindComponent(QStringLiteral("E%1").arg(5 + k)))
            ->setText(quadratic[k]);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(liste()->count(), 2);
    QStringList exact;
    for (int row = 0; row < 2; ++row) {
        const QString description =
            liste()->item(row)->data(Qt::AccessibleDescriptionRole).toString();
        QVERIFY2(description.startsWith(QStringLiteral("Abweichung höchstens ")),
                 qPrintable(description));
        QCOMPARE(liste()->item(row)->toolTip(), description);
        // Keeps only the part from the separator on, so the digits of the bound don't matter.
        // Without a separator indexOf gives -1, mid returns the whole text and the comparison
        // below fails.
        exact.append(description.mid(description.indexOf(QStringLiteral(", exakt: "))));
    }
    // Sorting makes the check independent of the list's order: the plus sign (U+002B) sorts before
    // the minus sign (U+2212). The 13 is the discriminant, 1 + 4·3.
    exact.sort();
    QCOMPARE(exact, (QStringList{QStringLiteral(", exakt: (1 + √13)/2"),
                                 QStringLiteral(", exakt: (1 − √13)/2")}));
}

void AccessibilityTest::longExactFormsShortOrWrapped()
{
    // x - 10^300: the root's exact form as a power of ten.
    calculate({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "-1E300"});
    QCOMPARE(liste()->count(), 1);
    const QString power = liste()->item(0)->toolTip();
    // Only the end is compared, so whatever precedes the exact form is left open.
    QVERIFY2(power.endsWith(QStringLiteral(", exakt: 10³⁰⁰")), qPrintable(power));

    // x^2 - x - N with N of 100 digits: (1 ± √(1 + 4N))/2 cannot be written
    // short, so its tooltip is wrapped into lines that fit the screen.
    calculate({"0", "0", "0", "0", "0", "0", "0", "0", "1", "-1",
               QStringLiteral("-") + QStringLiteral("1234567890").repeated(10)});
    QCOMPARE(liste()->count(), 2);
    // Measured in the tooltip's own font, since that decides how wide a line is on the screen.
    const QFontMetrics metrics(QToolTip::font());
    const int screen = form->screen()->availableGeometry().width();
    for (int row = 0; row < 2; ++row) {
        const QString description =
            liste()->item(row)->data(Qt::AccessibleDescriptionRole).toString();
        // The description stays in one piece for the screen reader, while the tooltip is the
        // wrapped copy. They are compared without spaces, as a break may stand where a space was.
        const QString tip = liste()->item(row)->toolTip();
        QVERIFY2(tip.count(u'\n') >= 1, qPrintable(tip));
        for (const QString& line : tip.split(u'\n')) {
            // Two limits hold for each line: its number of characters and its width in pixels.
            QVERIFY(line.size() <= korventa::app::ToolTipLine);
            QVERIFY2(
                metrics.horizontalAdvance(line) <= screen,
                qPrintable(
                    QStringLiteral("%1 > %2").arg(metrics.horizontalAdvance(line)).arg(screen)));
        }
        // The same text, only broken into lines.
        QCOMPARE(QString(tip).remove(u'\n').remove(u' '), QString(description).remove(u' '));
    }
}

// The .moc file is included after the class because a Q_OBJECT class defined in a source file
// needs its meta-object code in the same file.
KORVENTA_GUI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
