// Copy and paste: the list's lines, the polynomial through the fields'
// context menu, and the fields' own Ctrl+C and Ctrl+V.

#include "gui/guitest.h"

#include <QLabel>

#include "app/controls.h"
#include "words/messages.h"
#include "words/windowwords.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include <algorithm>

using korventa::testing::WindowTest;

namespace {

// The texts of E5 to E15 in a new window, from x^10 down to the constant: x^3 - x^2 - x - 3.
// Several cases start from them without setting any field.
const QStringList DefaultFields{"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"};
// The lines for DefaultFields in the list's order: the conjugate pair, with a tab between real and
// imaginary part, then the real root, which has no tab.
const QStringList DefaultLines{"-0.5651977\t+1.0434274·i", "-0.5651977\t-1.0434274·i", "2.1303954"};

// One text per action, so an index in the result is also the action's index in the menu.
// Separators give an empty text, which the expected lists write as QString().
QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->text());
    return texts;
}

} // namespace

// The clipboard is shared by the whole application, so the cases put known text on it, or clear
// it, before an action whose effect they judge.
class ClipboardTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void listCopiesSelectedLineOrAll();
    void listContextMenu();
    void pastePolynomial_data();
    void pastePolynomial();
    void copyPolynomialPastesBack();
    void copyAsExpressionPastesBack();
    void fieldKeepsItsOwnCopyAndPaste();
    void pasteByKeyAndByMenuAlike_data();
    void pasteByKeyAndByMenuAlike();
    void longTextKeptWholeAndShownByItsEnds();
    void equationTypedFillsAndCalculates();
    void undoRestoresTheFieldsInOneStep();

private:
    // In the order of DefaultFields, so the two can be compared directly.
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int i = 5; i <= 15; ++i)
            texts.append(field(qPrintable(QStringLiteral("E%1").arg(i)))->text());
        return texts;
    }
};

void ClipboardTest::listCopiesSelectedLineOrAll()
{
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), DefaultLines);
    // Ctrl+C goes to the widget with the focus; in a field it would copy the field's selection
    // instead of the lines.
    liste()->setFocus(Qt::TabFocusReason);
    liste()->clearSelection();

    // Nothing selected: every line, one per root, in the list's order, as
    // UTF-8 with the tab and the middle dot as shown.
    QApplication::clipboard()->clear();
    // The clipboard was cleared just before, so the text found below can only come from this key.
    QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), DefaultLines.join(u'\n'));
    QCOMPARE(QApplication::clipboard()->text().toUtf8(),
             QByteArray("-0.5651977\t+1.0434274\xC2\xB7i\n-0.5651977\t-1.0434274\xC2\xB7i\n"
                        "2.1303954"));

    // The selected line alone; the keys move the single selection.
    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
    // Which line two steps down reach is left open; what counts is that a single one is selected
    // and that the clipboard holds its text.
    QCOMPARE(liste()->selectedItems().size(), 1);
    QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), liste()->selectedItems().first()->text());
    QVERIFY(DefaultLines.contains(QApplication::clipboard()->text()));
    // Copying leaves the list itself as it was.
    QCOMPARE(lines(), DefaultLines);
}

void ClipboardTest::listContextMenu()
{
    // Enter fills the list; the proven digits follow once it is shown.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent handles the key before it returns and runs no event loop of its own. That leaves
    // the moment in which the lines are there and their digits are not, which the two checks below
    // need.
    QApplication::sendEvent(field("E5"), &enter);
    QCOMPARE(lines().size(), 3);
    QVERIFY(!form->copyWithDigitsAction()->isEnabled());
    // QTRY_VERIFY runs the event loop until the digits have arrived or its time is up. The entry
    // must be enabled before it is used further down, as triggering a disabled action does
    // nothing.
    QTRY_VERIFY(form->copyWithDigitsAction()->isEnabled());
    // The caller owns the menu that createContextMenu() returns.
    const std::unique_ptr<QMenu> menu(form->createContextMenu(liste()));
    QCOMPARE(
        entries(*menu),
        (QStringList{korventa::app::fromMessage(korventa::windowwords::CopyLine),
                     korventa::app::fromMessage(korventa::windowwords::CopyAllLines),
                     korventa::app::fromMessage(korventa::windowwords::CopyWithDigits), QString(),
                     korventa::app::fromMessage(korventa::windowwords::PlotTitle), QString(),
                     QStringLiteral("Hilfe"), QStringLiteral("Über Korventa"),
                     QStringLiteral("Beenden")}));
    // Separators count as actions: 0 to 2 are the copy entries, 3 is a separator and 4 the plot.
    // The numbers used below depend on this order.
    QCOMPARE(menu->actions().at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(menu->actions().at(4)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    // Row 2 is the real root, 2.1303954; row 0, used further down, is a complex one and shows the
    // form with tab and middle dot.
    liste()->setCurrentRow(2);
    menu->actions().at(0)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), DefaultLines.at(2));
    menu->actions().at(1)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), DefaultLines.join(u'\n'));

    // The selected line's root with 30 proven digits (values computed
    // independently), then, with none selected, every line's.
    QVERIFY(menu->actions().at(2)->isEnabled());
    menu->actions().at(2)->trigger();
    // Significant digits are counted: the 2 and 29 decimals here. For the real part -0.565...
    // below, the leading zero doesn't count, so it has 30 decimals.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2.13039543476727879287505602649"));
    liste()->setCurrentRow(0);
    menu->actions().at(2)->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("-0.565197717383639396437528013247\t+1.04342743589303215447156598596"
                            "\u00B7i"));
    liste()->clearSelection();
    menu->actions().at(2)->trigger();
    // Two line breaks stand between three lines, and none follows the last.
    QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 2);

    // Nothing proven, nothing to copy: every field 0.
    for (int i = 5; i <= 15; ++i)
        field(qPrintable(QStringLiteral("E%1").arg(i)))->setText(QStringLiteral("0"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QVERIFY(!form->copyWithDigitsAction()->isEnabled());
}

// Each row gives the clipboard's text, the fields expected after the paste and the message
// expected in a box. An empty message means that no box is expected; every row with a message
// expects the fields unchanged.
void ClipboardTest::pastePolynomial_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");

    const QStringList unchanged = DefaultFields;
    // Numbers fill the fields from the end, so the last is always the constant. The three here go
    // to E13, E14 and E15, and the fields before them become 0, E12 too, which held 1.
    QTest::newRow("korventa-solve's form")
        << "1 -12 20" << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "1", "-12", "20"}
        << QString();
    // The line break after the last cell doesn't count as a further, empty cell.
    QTest::newRow("a spreadsheet column")
        << "2\r\n0\r\n-1\r\n"
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "2", "0", "-1"} << QString();
    QTest::newRow("eleven, semicolons and letters upper case")
        << "1;2;3;4;5;6;7;8;9;1e1;11"
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1E1", "11"} << QString();
    // One number more than there are fields: the paste is refused as a whole, and no part of it is
    // filled in.
    QTest::newRow("twelve") << "1 2 3 4 5 6 7 8 9 10 11 12" << unchanged
                            << korventa::app::fromMessage(
                                   korventa::words::TooManyNumbersInClipboard) +
                                   u'.';
    QTest::newRow("nothing") << " \n " << unchanged
                             << korventa::app::fromMessage(korventa::words::NoNumbersInClipboard) +
                                    u'.';
    // Tabs and semicolons keep their empty cells, unlike runs of spaces. Skipping the cell would
    // turn 1, nothing, -2 into x - 2, with the 1 at the wrong power.
    QTest::newRow("a spreadsheet row with an empty cell")
        << "1\t\t-2" << unchanged
        << korventa::app::fromMessage(korventa::words::EmptyCellInClipboard) + u'.';
    QTest::newRow("semicolons around an empty cell")
        << "1;;-2" << unchanged
        << korventa::app::fromMessage(korventa::words::EmptyCellInClipboard) + u'.';
    QTest::newRow("not a number, markup shown as text")
        << "1 <b>2</b>" << unchanged
        << QStringLiteral("'<b>2</b>' ist kein gültiger Gleitkommawert.");
    QTest::newRow("an expression")
        << QStringLiteral("2x² + 3x − 1")
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "2", "3", "-1"} << QString();
    // The expansion is x^3 - 3.3x^2 + 3.63x - 1.331. In double arithmetic 3 * 1.1 already gives
    // 3.3000000000000003, so these texts need decimal exactness. The "= 0" is accepted as part of
    // the expression.
    QTest::newRow("an expression expanded exactly")
        << QStringLiteral("(x − 1.1)³ = 0")
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "1", "-3.3", "3.63", "-1.331"}
        << QString();
    // Places count from 1 and include the spaces, which makes y the seventh character.
    QTest::newRow("an expression with a fault")
        << "x^2 + y" << unchanged
        << korventa::app::fromMessage(
               korventa::words::filled(korventa::words::UnexpectedCharacter, {"y", "7"}));
    // Quoted by its ends, so that the box fits the screen and its quote closes.
    const QString ends(32, u'1');
    // The quote keeps the first 32 and the last 32 digits around an ellipsis; arg() fills both
    // places marked %1 with the same text.
    QTest::newRow("an expression with a number of 9,000 digits")
        << QString(9000, u'1') + u'x' << unchanged
        << QStringLiteral("Die Zahl '%1…%1' an Stelle 1 ist kein gültiger Gleitkommawert.")
               .arg(ends);
}

void ClipboardTest::pastePolynomial()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);

    const std::unique_ptr<QMenu> menu(form->createContextMenu(field("E9")));
    const QStringList texts = entries(*menu);
    // Looked up by its text, because the number of standard entries before it is Qt's matter. If
    // it were missing, the index would be -1 and the comparison of the remaining entries would
    // fail.
    const qsizetype first =
        texts.indexOf(korventa::app::fromMessage(korventa::windowwords::PastePolynomial));
    QCOMPARE(texts.mid(first),
             (QStringList{korventa::app::fromMessage(korventa::windowwords::PastePolynomial),
                          QStringLiteral("Gleichung eingeben"),
                          korventa::app::fromMessage(korventa::windowwords::CopyPolynomial),
                          korventa::app::fromMessage(korventa::windowwords::CopyAsExpression),
                          QStringLiteral("Zuletzt berechnet"), QString(), QStringLiteral("Hilfe"),
                          QStringLiteral("Über Korventa"), QStringLiteral("Beenden")}));
    // The field's standard entries come first.
    QVERIFY(texts.size() > 4);

    QApplication::clipboard()->setText(clipboard);
    // Stays empty unless a box comes, so the one comparison after the trigger serves both kinds of
    // row: a missing box fails where a message is expected.
    QString shown;
    if (!message.isEmpty()) {
        // Set up before the trigger, because the box opens and closes while the trigger is still
        // running.
        guard.expectBox([&](QMessageBox& box) {
            shown = box.text();
            QCOMPARE(box.textFormat(), Qt::PlainText);
            // Nothing of the message runs off the box, nor the box off the screen.
            const QRect screen = box.screen()->availableGeometry();
            QVERIFY(box.frameGeometry().width() <= screen.width());
            QVERIFY(box.frameGeometry().height() <= screen.height());
            // The name Qt itself gives to the label holding a message box's text.
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            // The widest piece that can't be wrapped must fit the label's width, and the wrapped
            // text, at that width, its height.
            QVERIFY(label->minimumSizeHint().width() <= label->width());
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        });
    }
    menu->actions().at(first)->trigger();
    QCOMPARE(shown, message);
    QCOMPARE(fieldTexts(), fields);
    // Pasting fills the fields but doesn't calculate.
    QCOMPARE(liste()->count(), 0);
}

void ClipboardTest::copyPolynomialPastesBack()
{
    // The action copies all eleven texts, leading zeros included, so pasting them back sets every
    // field.
    form->copyPolynomialAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0 0 0 0 0 0 0 1 -1 -1 -3"));

    // Every field gets a value unlike its default, so that a paste that did nothing or missed a
    // field would show.
    setFields({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    form->pastePolynomialAction()->trigger();
    QCOMPARE(fieldTexts(), DefaultFields);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), DefaultLines);

    // An empty x^2 field would paste back as x^2 - x - 3: said, not copied.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // Without this text only ten numbers would remain. Filled in from the end, the 1 of x^3 would
    // move to E13, the field of x^2.
    field("E13")->clear();
    QString shown;
    guard.expectBox([&](QMessageBox& box) { shown = box.text(); });
    form->copyPolynomialAction()->trigger();
    QCOMPARE(shown, korventa::app::fromMessage(korventa::words::PolynomialNotCopyable) + u'.');
    // The refusal leaves the clipboard's earlier content in place and doesn't empty it.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void ClipboardTest::copyAsExpressionPastesBack()
{
    // Screen readers name the entry by its text, as every other one.
    const std::unique_ptr<QMenu> menu(form->createContextMenu(field("E9")));
    menu->show();
    QAccessibleInterface* menuAccess = QAccessible::queryAccessibleInterface(menu.get());
    QVERIFY(menuAccess);
    QStringList names;
    for (int child = 0; child < menuAccess->childCount(); ++child)
        names.append(menuAccess->child(child)->text(QAccessible::Name));
    QVERIFY(names.contains(korventa::app::fromMessage(korventa::windowwords::CopyAsExpression)));
    menu->hide();

    // As an expression, terms with coefficient 0 are left out and a coefficient of 1 isn't
    // written. Pasting it back must therefore put the zeros into the leading fields again.
    form->copyAsExpressionAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x^3 - x^2 - x - 3"));
    setFields({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    form->pastePolynomialAction()->trigger();
    QCOMPARE(fieldTexts(), DefaultFields);

    // The decimal comma in E13 isn't accepted as a number. A single such field refuses the whole
    // copy, and the message quotes its text.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "2,5", "0", "-1E-30"});
    QApplication::clipboard()->setText(QStringLiteral("unchanged"));
    QString shown;
    guard.expectBox([&](QMessageBox& box) { shown = box.text(); });
    form->copyAsExpressionAction()->trigger();
    QCOMPARE(shown, QStringLiteral("'2,5' ist kein gültiger Gleitkommawert."));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("unchanged"));
}

void ClipboardTest::fieldKeepsItsOwnCopyAndPaste()
{
    // Ctrl+C and Ctrl+V in a field work on its text, not on the polynomial.
    QLineEdit* e13 = field("E13");
    // The shortcut needs the focus in the field and its text selected: the key goes to the window,
    // and only a selection is copied.
    e13->setFocus(Qt::TabFocusReason);
    e13->selectAll();
    QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-1"));

    QLineEdit* e15 = field("E15");
    e15->setFocus(Qt::TabFocusReason);
    e15->selectAll();
    QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e15->text(), QStringLiteral("-1"));
    // This tells the two kinds of paste apart. Pasted as a polynomial, "-1" would also end up in
    // E15, but E14 would become 0.
    QCOMPARE(field("E14")->text(), QStringLiteral("-1"));
    QCOMPARE(field("E5")->text(), QStringLiteral("0"));
}

// Two lengths, one on each side of LongTextField::LongText, each pasted by key and through the
// menu. The lengths are written as qsizetype because a row's values must have exactly the type of
// their column.
void ClipboardTest::pasteByKeyAndByMenuAlike_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("Ctrl+V, long") << true << qsizetype{20'000};
    QTest::newRow("Einfügen, long") << false << qsizetype{20'000};
    QTest::newRow("Ctrl+V, short") << true << qsizetype{3};
    QTest::newRow("Einfügen, short") << false << qsizetype{3};
}

void ClipboardTest::pasteByKeyAndByMenuAlike()
{
    // The clipboard's text takes the selection's place and the caret stands
    // after it, whichever way it comes. A long result keeps no undo step per
    // character in the line edit; a short paste is the line edit's own.
    QFETCH(bool, byKey);
    QFETCH(qsizetype, length);
    const QString pasted = QString(length, u'7');
    QApplication::clipboard()->setText(pasted);
    QLineEdit* e9 = field("E9");
    e9->setFocus(Qt::TabFocusReason);
    e9->setText(QStringLiteral("12345"));
    // Selects the "34" of "12345". With the short text the field then reads "127775" and the caret
    // stands at 5, after the last 7.
    e9->setSelection(2, 2);
    if (byKey) {
        QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    } else {
        const std::unique_ptr<QMenu> menu(form->createContextMenu(e9));
        const QList<QAction*> entries = menu->actions();
        // The entry is Qt's own in German, so its text includes the mnemonic's ampersand and,
        // after a tab, the shortcut.
        const auto paste = std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
            return entry->text() == QStringLiteral("Einf&ügen\tStrg+V");
        });
        // Checked before the iterator is used, since the end of the list must not be dereferenced.
        QVERIFY(paste != entries.end());
        (*paste)->trigger();
    }
    QCOMPARE(e9->text(), QStringLiteral("12") + pasted + QStringLiteral("5"));
    QCOMPARE(e9->cursorPosition(), static_cast<int>(2 + length));
    // Above this length the field no longer echoes its text and the line edit offers no undo, as
    // the next two checks show. Undoing such a change is left to the form.
    const bool isLong = length > korventa::app::LongTextField::LongText;
    QCOMPARE(e9->echoMode(), isLong ? QLineEdit::NoEcho : QLineEdit::Normal);
    QCOMPARE(e9->isUndoAvailable(), !isLong);

    // Ctrl+Z gives the text back either way: the line edit's own step for a
    // short paste, the fields' one step for a long one.
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e9->text(), QStringLiteral("12345"));
    if (!isLong)
        return;
    // Deleting part of a long text sets it whole too, and undoes alike.
    const QString longText = QStringLiteral("12") + pasted;
    e9->setText(longText);
    // Five characters from the second on: 20,002 become 19,997. The text left is still a long one,
    // so this undo is again the form's.
    e9->setSelection(1, 5);
    QTest::keyClick(form->windowHandle(), Qt::Key_Delete);
    QCOMPARE(e9->text().size(), longText.size() - 5);
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e9->text(), longText);
}

void ClipboardTest::equationTypedFillsAndCalculates()
{
    // Ctrl+E: a refused text says why in place, with the place, and the
    // input stays open; an accepted one fills the fields and calculates.
    QString refused, refusedLong;
    bool stillOpen = false;
    // Set up before Ctrl+E, as the key click returns only after the dialog has closed. A failed
    // check inside the function leaves only that function, so the results are carried out in the
    // variables above and checked afterwards.
    guard.expectDialog([&](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Gleichung eingeben"));
        auto* line = dialog.findChild<QLineEdit*>();
        QVERIFY(line);
        const auto* error = dialog.findChild<QLabel*>(QStringLiteral("EquationError"));
        line->setText(QString(9000, u'1') + u'x');
        QTest::keyClick(line, Qt::Key_Return);
        // Read before the next attempt, because all three go through the same dialog and the same
        // error label.
        refusedLong = error->text();
        line->setText(QStringLiteral("2x² + 3y − 1 = 0"));
        QTest::keyClick(line, Qt::Key_Return);
        // Taken after the refusal and before the accepted text, whose Return closes the dialog.
        stillOpen = dialog.isVisible();
        refused = error->text();
        line->setText(QStringLiteral("2x² + 3x − 1 = 0"));
        QTest::keyClick(line, Qt::Key_Return);
    });
    QTest::keyClick(form->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(stillOpen);
    // The place itself isn't compared, only that one is named.
    QVERIFY2(refused.startsWith(QStringLiteral("Unerwartetes Zeichen 'y' an Stelle ")),
             qPrintable(refused));
    // A long number quoted by its ends, as in the error box.
    QCOMPARE(refusedLong,
             QStringLiteral("Die Zahl '%1…%1' an Stelle 1 ist kein gültiger Gleitkommawert.")
                 .arg(QString(32, u'1')));
    QCOMPARE(field("E13")->text(), QStringLiteral("2"));
    QCOMPARE(field("E14")->text(), QStringLiteral("3"));
    QCOMPARE(field("E15")->text(), QStringLiteral("-1"));
    // E12 held the 1 of x^3, so the 0 shows that the equation replaces the whole polynomial and
    // not only the powers it names.
    QCOMPARE(field("E12")->text(), QStringLiteral("0"));
    // The discriminant is 9 + 8 = 17, hence two roots. No Return was sent to the window, so
    // accepting the equation calculated them.
    QCOMPARE(liste()->count(), 2);

    // In the fields' menu too.
    const std::unique_ptr<QMenu> menu(form->createContextMenu(field("E9")));
    QStringList entries;
    for (const QAction* entry : menu->actions())
        entries.append(entry->text());
    QVERIFY(entries.contains(QStringLiteral("Gleichung eingeben")));
}

void ClipboardTest::undoRestoresTheFieldsInOneStep()
{
    QStringList before;
    for (int i = 5; i <= 15; ++i)
        before.append(field(qPrintable(QStringLiteral("E%1").arg(i)))->text());
    QApplication::clipboard()->setText(QStringLiteral("(x - 1.1)^3"));
    form->pastePolynomialAction()->trigger();
    QCOMPARE(field("E15")->text(), QStringLiteral("-1.331"));
    // E9 holds 0 before and after the paste, so the undo it receives has no change of its own to
    // take back; the step must be the one for all the fields.
    field("E9")->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QStringList after;
    for (int i = 5; i <= 15; ++i)
        after.append(field(qPrintable(QStringLiteral("E%1").arg(i)))->text());
    QCOMPARE(after, before);

    // Typed by hand after a paste, Ctrl+Z is the field's own again.
    form->pastePolynomialAction()->trigger();
    field("E5")->setFocus();
    field("E5")->selectAll();
    QTest::keyClick(form->windowHandle(), Qt::Key_7);
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // The clipboard still held (x - 1.1)^3 for the second paste. Had Ctrl+Z undone that paste and
    // not just the typed 7, E15 would be back at -3.
    QCOMPARE(field("E15")->text(), QStringLiteral("-1.331"));
}

void ClipboardTest::longTextKeptWholeAndShownByItsEnds()
{
    // x² - 2 with its x² coefficient written in two million characters.
    const QString longOne = QString(2'000'000, u'0') + u'1';
    // The zeros before the 1 don't change its value. Three numbers fill E13, E14 and E15, which
    // gives x^2 - 2 with the roots ±1.4142136.
    QApplication::clipboard()->setText(longOne + QStringLiteral(" 0 -2"));
    form->pastePolynomialAction()->trigger();
    QLineEdit* e13 = field("E13");
    QCOMPARE(e13->text(), longOne);
    // NoEcho affects only the display: text() still returned every character above, and the
    // calculation below reads them too.
    QCOMPARE(e13->echoMode(), QLineEdit::NoEcho);
    // With nothing echoed, the description says what the field holds: the first 24 characters, an
    // ellipsis and the last 24, of which the final one is the 1.
    QCOMPARE(e13->accessibleDescription(),
             QString(24, u'0') + QChar(0x2026) + QString(23, u'0') + u'1');
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines().size(), 2);
    QVERIFY(lines().contains(QStringLiteral("1.4142136")));
    QVERIFY(lines().contains(QStringLiteral("-1.4142136")));

    // Cleared as a user clears it: all selected, deleted; then it echoes
    // again and keeps no undo step of the long text.
    e13->setFocus(Qt::TabFocusReason);
    e13->selectAll();
    QTest::keyClick(e13, Qt::Key_Delete);
    QVERIFY(e13->text().isEmpty());
    QCOMPARE(e13->echoMode(), QLineEdit::Normal);
    // Waited for, because the line edit's undo may be dropped only after the key has been handled.
    QTRY_VERIFY(!e13->isUndoAvailable());
    // Once emptied, the field takes typed text again like any short one.
    QTest::keyClicks(e13, QStringLiteral("1"));
    QCOMPARE(e13->text(), QStringLiteral("1"));
}

// As in the other tests, the .moc file has to come after the Q_OBJECT class it belongs to.
KORVENTA_GUI_TEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
