// The main window: its layout, keyboard, fields, list and error box.

#include "gui/guitest.h"

#include "app/controls.h"
#include "app/theme.h"
#include "calculation/errorbox.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QCollator>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <algorithm>

using korventa::testing::WindowTest;

namespace {

// One text for each field from E5 to E15, so index i belongs to E(5 + i) and to the power 10 - i.
// The tests take this to be the state the window opens in: x³ - x² - x - 3 = 0, with one real root
// near 2.13 and one complex pair, hence the three list lines expected in many places.
const QStringList DefaultFields{"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"};

// The column where the ink after the widest blank gap of one row of the
// picture begins: for a root line, where its signed imaginary part starts.
int columnAfterWidestGap(const QImage& image, const QRect& row)
{
    // blank is the length of the current run of empty columns, widest the longest run closed so
    // far by ink, found the column where that ink began.
    int blank = 0;
    int widest = 0;
    int found = -1;
    bool seenInk = false;
    // With ink in columns 0 and 1, blanks in 2 and 3, ink in 4, blanks in 5 to 9 and ink in 10,
    // found is set to 4 (gap of 2) and then to 10 (gap of 5).
    for (int x = row.left(); x <= row.right(); ++x) {
        bool ink = false;
        // One dark pixel is enough for a column to count as ink, and the scan of that column stops
        // there. Pale edge pixels of smoothed glyphs, grey 128 and lighter, count as blank.
        for (int y = row.top(); y <= row.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink) {
            ++blank;
            continue;
        }
        // The margin before the first ink is no gap between texts, so it is ignored. A blank run
        // at the right end is not counted either, since only a later ink column closes a run. Of
        // equally wide gaps the leftmost wins.
        if (seenInk && blank > widest) {
            widest = blank;
            found = x;
        }
        seenInk = true;
        blank = 0;
    }
    // Stays -1 when the row is empty or its ink has no gap; the caller has to turn that down by a
    // range check.
    return found;
}

} // namespace

// Each slot is one test on the window that the base class holds as form. The slots count on the
// default fields, an empty list and a visible window at their start, even after a test that
// changed or closed the window, so none may depend on what an earlier one left behind.
class TForm1Test : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: X_data() fills a table and X() then runs once for every row
    // of it. Renaming one of a pair without the other breaks the link.
    void layout_data();
    void layout();
    void creationOrderAndLookup();
    void window();
    void fontsAndColours();
    void readableInEveryTheme_data();
    void readableInEveryTheme();
    void textsFitTheirLabels();
    void errorBoxCopiesItsMessage();
    void helpAboutAndQuit();
    void proofStatusUnderTheList_data();
    void proofStatusUnderTheList();
    void tabOrderWrapsAndSelects();
    void mouseClickPlacesCaret();
    void enterRunsCommand_data();
    void enterRunsCommand();
    void spaceOnButtonRunsAndEscapeDoesNothing();
    void upperCaseMode();
    void errorBox_data();
    void errorBox();
    void longTextsAreReadWhole();
    void listKeepsLocaleTextOrder();
    void tabStopsLineUpImaginaryParts();
    void minimiseAndRestoreChangeNothing();
};

// The row's tag is at the same time the object name of the component, and layout() finds the
// widget by it, so a tag cannot be reworded freely. The rectangles are relative to the parent
// widget, in device-independent pixels.
void TForm1Test::layout_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const char* cls, QRect rect, const QString& text) {
        QTest::newRow(name) << QString::fromLatin1(cls) << rect << text;
    };
    row("Panel1", "QFrame", {0, 0, 529, 360}, {});
    row("Label1", "QLabel", {16, 16, 172, 14}, "Koeffizienten der Gleichung");
    const char* labelTexts[] = {"x^10 +", "x^9 +", "x^8 +", "x^7 +", "x^6 +", "x^5 +",
                                "x^4 +",  "x³ +",  "x² +",  "x +",   "= 0"};
    // The widths belong to the texts above by index, and both arrays need eleven entries for the
    // loop.
    const int labelWidths[] = {48, 40, 40, 40, 40, 40, 40, 28, 28, 21, 22};
    // Labels and fields share a step of 24 pixels. A label starts 4 pixels lower because it is 16
    // high beside a field of 24, which centres it. For i = 7, Label10 with "x³ +" lies at y = 212
    // and its field E12 at y = 208.
    for (int i = 0; i < 11; ++i) {
        const QByteArray name = "Label" + QByteArray::number(3 + i);
        row(name.constData(), "QLabel", {144, 44 + 24 * i, labelWidths[i], 16},
            QString::fromUtf8(labelTexts[i]));
    }
    row("Label2", "QLabel", {240, 16, 70, 14}, "Nullstellen");
    row("Button1", "QPushButton", {32, 316, 161, 25}, "Berechnung");
    for (int i = 0; i < 11; ++i) {
        const QByteArray name = "E" + QByteArray::number(5 + i);
        row(name.constData(), "QLineEdit", {48, 40 + 24 * i, 81, 24}, DefaultFields.at(i));
    }
    // Frame and list rows carry an empty text that layout() does not compare.
    row("Liste", "QListWidget", {240, 36, 265, 309}, {});
}

// Runs once per component. The checks common to all come first; the casts below then pick those
// that fit the widget's class, so a row meets only the text check of its own kind.
void TForm1Test::layout()
{
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* component = form->findChild<QWidget*>(name);
    QVERIFY(component);
    // The meta-object gives the exact class. A subclass with its own Q_OBJECT would pass the casts
    // below but fail here.
    QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
    QCOMPARE(component->geometry(), geometry);
    // The panel is the parent of all the others and sits at (0, 0) of the form, which makes panel
    // coordinates and form coordinates the same. Other tests use a component's geometry() directly
    // on a picture of the form and rely on this.
    if (name != u"Panel1")
        QCOMPARE(component->parentWidget()->objectName(), QStringLiteral("Panel1"));
    if (auto* label = qobject_cast<QLabel*>(component))
        QCOMPARE(label->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        QCOMPARE(edit->text(), text);
    if (auto* push = qobject_cast<QPushButton*>(component)) {
        QCOMPARE(push->text(), text);
        QVERIFY(push->isDefault());
    }
    if (auto* list = qobject_cast<QListWidget*>(component))
        QCOMPARE(list->count(), 0);
}

// Checks the order in which components() lists the widgets, then the lookup by name. The order
// differs from the order on screen and from the tab order: Label2 follows Label13, and Button1
// precedes the fields.
void TForm1Test::creationOrderAndLookup()
{
    QStringList names;
    for (const QWidget* component : form->components())
        names.append(component->objectName());
    const QStringList expected{"Panel1",  "Label1", "Label3",  "Label4",  "Label5",  "Label6",
                               "Label7",  "Label8", "Label9",  "Label10", "Label11", "Label12",
                               "Label13", "Label2", "Button1", "E5",      "E6",      "E7",
                               "E8",      "E9",     "E10",     "E11",     "E12",     "E13",
                               "E14",     "E15",    "Liste"};
    QCOMPARE(names, expected);

    // Only the ASCII letters fold, and the lengths must agree.
    QCOMPARE(form->FindComponent(u"e5"), field("E5"));
    QCOMPARE(form->FindComponent(u"e15"), field("E15"));
    QCOMPARE(form->FindComponent(u"LISTE"), liste());
    QCOMPARE(form->FindComponent(u"label1"), form->findChild<QWidget*>("Label1"));
    // "e1" begins six names, E10 to E15, but equals none of them. "e05" is as long as "E15", so it
    // is the characters that must rule it out: the digits are not read as the number 5.
    QCOMPARE(form->FindComponent(u"e1"), nullptr);
    QCOMPARE(form->FindComponent(u"e05"), nullptr);
    QCOMPARE(form->FindComponent(u"\u0435"
                                 "5"),
             nullptr); // Cyrillic "е"
}

void TForm1Test::window()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Korventa"));
    QCOMPARE(form->size(), QSize(529, 360));
    // Equal limits are what makes the window's size fixed.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Centred on the screen, but never above or left of it on a small one.
    const QRect available = form->screen()->availableGeometry();
    // geometry() leaves out the title bar and frame, so it is the client area that has to be
    // centred.
    const QRect placed = form->geometry();
    // On a screen 1920 wide starting at 0, the centre is 959 and the left edge belongs at 959 -
    // 264 = 695. On one 480 wide, 239 - 264 gives -25, and the maximum brings it back to 0. The
    // play of 1 covers the rounding of the integer halves.
    QVERIFY(qAbs(placed.left() -
                 std::max(available.left(), available.center().x() - placed.width() / 2)) <= 1);
    QVERIFY(qAbs(placed.top() -
                 std::max(available.top(), available.center().y() - placed.height() / 2)) <= 1);

    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Korventa"));
    QCOMPARE(QGuiApplication::desktopFileName(), korventa::app::applicationId());
    QVERIFY(!QApplication::windowIcon().pixmap(64, 64).isNull());
    // The cache key identifies the icon's data, so this asks for the very same icon, not just one
    // that looks alike.
    QVERIFY(form->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
}

void TForm1Test::fontsAndColours()
{
    const QString family = korventa::app::layoutFontFamily();
    // QFontInfo reports the font that was really found, whereas QFont::family() repeats only what
    // was asked for. A missing font would therefore show up here.
    QCOMPARE(QFontInfo(form->font()).family(), family);
    // pixelSize() is -1 for a font sized in points, so this also fixes the unit: the layout's
    // rectangles are in pixels and the text has to keep in step with them.
    QCOMPARE(form->font().pixelSize(), 13);
    QCOMPARE(QFontInfo(field("E10")->font()).family(), family);
    QCOMPARE(liste()->font().pixelSize(), 13);

    const QColor navy(0, 0, 128);
    for (const char* name : {"Label1", "Label2"}) {
        const auto* label = form->findChild<QLabel*>(name);
        QCOMPARE(label->font().pixelSize(), 12);
        QCOMPARE(QFontInfo(label->font()).family(), family);
        QCOMPARE(label->palette().color(QPalette::WindowText), navy);
    }
    QVERIFY(!form->findChild<QLabel*>("Label1")->font().bold());
    QVERIFY(form->findChild<QLabel*>("Label2")->font().bold());

    // The panel is white and covers the client area; the list shows no frame
    // and the same white, so it reads as part of the panel.
    const QImage picture = form->grab().toImage();
    // At one device pixel per unit this is the point (364, 358), below the list, whose last row of
    // pixels is y = 344.
    QCOMPARE(picture.pixelColor(picture.width() / 2 + 100, picture.height() - 2),
             QColor(Qt::white));
    QCOMPARE(picture.pixelColor(1, 1), QColor(Qt::white));
    // A point in the list's lower right corner, away from its text. The picture is in device
    // pixels, hence the multiplication by its ratio.
    const QPoint insideList = liste()->geometry().bottomRight() - QPoint(10, 10);
    QCOMPARE(picture.pixelColor(insideList * picture.devicePixelRatio()), QColor(Qt::white));
    QCOMPARE(liste()->frameShape(), QFrame::NoFrame);
}

void TForm1Test::readableInEveryTheme_data()
{
    // The shared helper has to supply a column named "palette" holding a QPalette, since the test
    // fetches it under that name.
    korventa::testing::addThemeRows();
}

void TForm1Test::readableInEveryTheme()
{
    // Under each desktop theme every text of the window, measured on the
    // picture the window paints, stands out from what lies behind it; the
    // panel is the theme's, never a fixed white under the theme's text.
    QFETCH(QPalette, palette);
    // The palette belongs to the whole application and would carry over into later tests. The
    // scope guard puts it back even when a failing check returns early.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QApplication::setPalette(palette);
    // Fills the list first, so that its text can be measured along with the other texts.
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(liste()->count(), 3);
    // A selected text is drawn in the theme's selection colours, not the
    // window's.
    button()->setFocus();

    const QImage picture = form->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    // Turns an area in layout pixels into one in the picture's device pixels. At a ratio of 1.5,
    // the inner area of E5, (51, 43) with size 75 x 18, becomes (77, 65) with size 113 x 27;
    // halves are rounded after the multiplication.
    const auto onPicture = [ratio](const QRect& area) {
        return QRect((QRectF(area).topLeft() * ratio).toPoint(),
                     (QSizeF(area.size()) * ratio).toSize());
    };
    // A failing QVERIFY2 in a lambda leaves only the lambda. The failure is recorded, and the
    // remaining areas are still measured and reported.
    const auto check = [&](const QString& what, const QRect& area) {
        const double contrast = korventa::testing::inkContrast(picture, onPicture(area));
        QVERIFY2(contrast >= korventa::app::TextContrast,
                 qPrintable(QStringLiteral("%1: contrast %2").arg(what).arg(contrast)));
    };
    // A label without text has no ink to measure, as the status line has when nothing is listed.
    // mapTo() gives the position in the form whatever the label's parent is.
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            check(label->objectName(), QRect(label->mapTo(form.get(), QPoint()), label->size()));
    }
    for (int i = 5; i <= 15; ++i) {
        const QLineEdit* edit = field(qPrintable(QStringLiteral("E%1").arg(i)));
        // The three pixels taken off each side keep the field's frame out of the measurement;
        // otherwise its line could pass for the text's ink. The button below loses four for the
        // same reason.
        check(edit->objectName(), edit->geometry().adjusted(3, 3, -3, -3));
    }
    const QRect list = liste()->geometry();
    // Only the top 60 pixels, where the root lines begin, rather than the whole height of 309.
    check(QStringLiteral("Liste"), QRect(list.topLeft(), QSize(list.width(), 60)));
    check(QStringLiteral("Button1"), button()->geometry().adjusted(4, 4, -4, -4));
    QCOMPARE(picture.pixelColor(1, 1), palette.color(QPalette::Base));

    // The error box, in the same theme.
    field("E15")->setText(QStringLiteral("abc"));
    // The handler has to be in place before the key press below: the box is modal, and the handler
    // runs while it is open, within that key press.
    guard.expectBox([&](QMessageBox& box) {
        const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        const QImage shown = box.grab().toImage();
        const QRect area = text->geometry();
        const double contrast = korventa::testing::inkContrast(
            shown, QRect((QRectF(area).topLeft() * shown.devicePixelRatio()).toPoint(),
                         (QSizeF(area.size()) * shown.devicePixelRatio()).toSize()));
        QVERIFY2(contrast >= korventa::app::TextContrast,
                 qPrintable(QStringLiteral("error box: contrast %1").arg(contrast)));
    });
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
}

void TForm1Test::errorBoxCopiesItsMessage()
{
    // Ctrl+C with the focus on OK, as the box opens, copies the message.
    QApplication::clipboard()->clear();
    field("E15")->setText(QStringLiteral("abc"));
    QString shown;
    // Copies the box's text out while the box exists, so that it can be compared after the box has
    // closed.
    guard.expectBox([&](QMessageBox& box) {
        shown = box.text();
        // The box's shortcut works in the active window: a user's key comes
        // after the box is active, the test's must wait for that too.
        if (QTest::qWaitForWindowActive(&box))
            QTest::keyClick(box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    });
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // The field turns its content into capitals, also when it is set by setText(), so "abc" is
    // quoted as 'ABC'.
    QCOMPARE(shown, QStringLiteral("'ABC' ist kein gültiger Gleitkommawert."));
    QCOMPARE(QApplication::clipboard()->text(), shown);
}

void TForm1Test::helpAboutAndQuit()
{
    // F1 opens the help; "Über Korventa" names version and licence; both
    // are in the menus of the fields and of the list; Ctrl+Q closes.
    QString help;
    // Title and text are joined by a line break, so one startsWith() can check the whole title and
    // the start of the text together.
    guard.expectBox([&](QMessageBox& box) { help = box.windowTitle() + u'\n' + box.text(); });
    QTest::keyClick(form->windowHandle(), Qt::Key_F1);
    QVERIFY(help.startsWith(QStringLiteral("Korventa – Hilfe\n")));
    for (const char* said : {"Strg+G", "Polynom einfügen", "„geprüft“", "doppelte Nullstelle"})
        QVERIFY2(help.contains(QString::fromUtf8(said)), said);

    QString about;
    guard.expectBox([&](QMessageBox& box) { about = box.windowTitle() + u'\n' + box.text(); });
    form->aboutAction()->trigger();
    // KORVENTA_VERSION has to be a string literal, because it is joined to its neighbours at
    // compile time.
    QVERIFY(about.startsWith(QStringLiteral("Über Korventa\nKorventa " KORVENTA_VERSION "\n")));
    QVERIFY(about.contains(QStringLiteral("GNU GPL")));

    // The casts give both pointers one type, without which the braced list has no element type to
    // loop over.
    for (QWidget* control : {static_cast<QWidget*>(field("E9")), static_cast<QWidget*>(liste())}) {
        // The caller owns the menu. It is only built and read here, not opened, so no popup has to
        // be closed again.
        const std::unique_ptr<QMenu> menu(form->createContextMenu(control));
        QStringList entries;
        for (const QAction* entry : menu->actions())
            entries.append(entry->text());
        QVERIFY(entries.contains(QStringLiteral("Hilfe")));
        QVERIFY(entries.contains(QStringLiteral("Über Korventa")));
        QVERIFY(entries.contains(QStringLiteral("Beenden")));
    }

    // Escape comes first, while the window is still open to show that it survives the key. Ctrl+Q
    // has to be last, as nothing can be tested on the window after it.
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QTest::keyClick(form->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!form->isVisible());
}

void TForm1Test::proofStatusUnderTheList_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("bold");
    QTest::newRow("every line proven") << DefaultFields << "Alle Zeilen geprüft" << false;
    QTest::newRow("roots from 1e-100 to 1e100, past the budget")
        << QStringList{"0", "0", "0", "0", "0", "0", "1", "-2E100", "1E200", "-2", "1E-200"}
        << "Nicht geprüft: 4 von 4 Zeilen" << true;
    // "X" is no number, so the run ends in the error box with no line listed and no status. The
    // test recognises this row by its last field and expects the box only then.
    QTest::newRow("nothing listed")
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "X"} << "" << false;
}

void TForm1Test::proofStatusUnderTheList()
{
    // Whether the lines are proven shows under the list and is the status
    // line's accessible name; the lines themselves read as before.
    QFETCH(QStringList, fields);
    QFETCH(QString, status);
    QFETCH(bool, bold);
    setFields(fields);
    // Announced before the key press that opens the box. The empty handler means that the box is
    // expected but its content is not looked at.
    if (fields.constLast() == u"X")
        guard.expectBox({});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QLabel* shown = form->proofStatus();
    QCOMPARE(shown->text(), status);
    QCOMPARE(shown->font().bold(), bold);
    // Asks the interface a screen reader would use. The name has to follow the text at each run,
    // including back to empty.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), status);
    for (const QString& line : lines())
        QVERIFY(!line.contains(QStringLiteral("geprüft")));
    // Below every line the list can hold.
    if (liste()->count() > 0) {
        const QRect last = liste()->visualItemRect(liste()->item(liste()->count() - 1));
        QVERIFY(shown->geometry().top() > last.bottom() + 9 * last.height());
    }
}

// The labels keep the fixed sizes that layout() checks, so a text that outgrows its label would be
// cut, not make room for itself. sizeHint() tells what the text needs in the font actually in use.
void TForm1Test::textsFitTheirLabels()
{
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const QSize needed = label->sizeHint();
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3")
                                .arg(label->objectName())
                                .arg(needed.width())
                                .arg(needed.height())));
    }
    const QFontMetrics metrics(button()->font());
    // Compares the bare text's width, since the button's own size hint would add the margins of
    // the style.
    QVERIFY(metrics.horizontalAdvance(button()->text()) < button()->width());
}

void TForm1Test::tabOrderWrapsAndSelects()
{
    // At start the focus is in E5 with its text selected.
    QCOMPARE(QApplication::focusWidget(), field("E5"));
    QCOMPARE(field("E5")->selectedText(), QStringLiteral("0"));

    // Thirteen steps for thirteen controls: eleven fields, the list and the button. The last step
    // comes back to E5, which proves the wrap. The list precedes the button here although it is
    // created after it.
    const QStringList forward{"E6",  "E7",  "E8",  "E9",    "E10",     "E11", "E12",
                              "E13", "E14", "E15", "Liste", "Button1", "E5"};
    for (const QString& next : forward) {
        // The key goes to whichever widget has the focus now, so one wrong step shifts all that
        // follow.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        // Entering a field by Tab selects its whole text, so that typing replaces it.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QCOMPARE(edit->selectedText(), edit->text());
    }
    // Qt delivers Shift+Tab as the key Backtab with Shift held. From E5 the first step back wraps
    // to the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), liste());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), field("E15"));
    QCOMPARE(field("E15")->selectedText(), QStringLiteral("-3"));
}

void TForm1Test::mouseClickPlacesCaret()
{
    QLineEdit* e13 = field("E13");
    // E13 holds the short text "-1", so a click 4 pixels from the right edge falls behind the text
    // and the caret goes to the end, position 2. Unlike Tab, the click must select nothing.
    QTest::mouseClick(e13, Qt::LeftButton, {}, QPoint(e13->width() - 4, e13->height() / 2));
    QCOMPARE(QApplication::focusWidget(), e13);
    QVERIFY(!e13->hasSelectedText());
    QCOMPARE(e13->cursorPosition(), e13->text().size());
}

void TForm1Test::enterRunsCommand_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    // The values streamed into a row must have exactly the column's type. That is why the rows
    // below turn the key into an int and wrap even a single modifier in Qt::KeyboardModifiers.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("runs");
    // Four targets with five key presses each make 20 rows: the first and the last field, the list
    // and the button.
    for (const char* target : {"E5", "E15", "Liste", "Button1"}) {
        const QString name = QString::fromLatin1(target);
        QTest::addRow("%s Return", target)
            << name << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        // The keypad's Enter arrives with KeypadModifier set, so the window cannot simply demand
        // that no modifier is present. It must accept this one and still refuse Shift, Ctrl and
        // Alt.
        QTest::addRow("%s keypad Enter", target)
            << name << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::addRow("%s Shift+Return", target)
            << name << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::addRow("%s Ctrl+Return", target)
            << name << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::addRow("%s Alt+Enter", target)
            << name << int(Qt::Key_Enter)
            << Qt::KeyboardModifiers(Qt::AltModifier | Qt::KeypadModifier) << false;
    }
}

void TForm1Test::enterRunsCommand()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, runs);

    auto* widget = form->findChild<QWidget*>(target);
    widget->setFocus(Qt::TabFocusReason);
    // Through the window, as a key press from the platform arrives.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), modifiers);

    // The lines for the default equation. A tab parts the real from the imaginary part, and the
    // list's delegate turns it into a column.
    const QStringList defaultRoots{"-0.5651977\t+1.0434274·i", "-0.5651977\t-1.0434274·i",
                                   "2.1303954"};
    // For a refused key the list has to be as empty as at the start.
    QCOMPARE(lines(), runs ? defaultRoots : QStringList());
    QCOMPARE(QApplication::focusWidget(), widget);
    // The number in the name gives the index: "E15" leads to 15 - 5 = 10, the text "-3". The key
    // must not have changed what the field holds.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(edit->text(), DefaultFields.at(target.mid(1).toInt() - 5));
}

void TForm1Test::spaceOnButtonRunsAndEscapeDoesNothing()
{
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(liste()->count(), 0);

    // Escape is tried again with the focus on the button, where a key could be taken as pressing
    // it.
    button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QCOMPARE(liste()->count(), 0);
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    QCOMPARE(liste()->count(), 3);

    // Emptied first, so that the three lines can only come from the click.
    liste()->clear();
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(liste()->count(), 3);
}

void TForm1Test::upperCaseMode()
{
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0"});
    QLineEdit* e15 = field("E15");
    // Focus given as by Tab selects the "0" in the field, so the typed characters replace it. The
    // equation becomes x - 1000 = 0, with the root 1000.
    e15->setFocus(Qt::TabFocusReason);
    for (const char typed : {'-', '1', 'e', '3'})
        QTest::keyClick(form->windowHandle(), typed);
    QCOMPARE(e15->text(), QStringLiteral("-1E3"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"1000"});

    // Pasted text too, and letters beyond ASCII, by their simple mapping.
    QLineEdit* e5 = field("E5");
    e5->clear();
    // "ß" has no single capital letter, and the full mapping to "SS" would lengthen the text, so
    // it stays. U+10428 takes two UTF-16 units, so capitals formed unit by unit would miss it.
    QApplication::clipboard()->setText(QStringLiteral("abc äöü ß \U00010428"));
    e5->paste();
    QCOMPARE(e5->text(), QStringLiteral("ABC ÄÖÜ ß \U00010400"));
}

void TForm1Test::errorBox_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QString>("message");
    // Empty in each row: after an error no old root may remain listed.
    QTest::addColumn<QStringList>("linesAfter");

    // The message exactly, quoting the field's text as typed.
    const QString notAReal = QStringLiteral("'%1' ist kein gültiger Gleitkommawert.");
    QTest::newRow("letters, Enter in the field")
        << "E5"
        << "abc" << false << notAReal.arg("ABC") << QStringList();
    QTest::newRow("bold markup stays text")
        << "E9"
        << "<b>1</b>" << false << notAReal.arg("<B>1</B>") << QStringList();
    QTest::newRow("image markup stays text, by a click")
        << "E12"
        << "<img src=x>" << true << notAReal.arg("<IMG SRC=X>") << QStringList();
    QTest::newRow("empty") << "E15"
                           << "" << false << notAReal.arg("") << QStringList();
    QTest::newRow("blanks kept") << "E14"
                                 << "   " << true << notAReal.arg("   ") << QStringList();
    // Holds only where the locale's decimal separator is the point; with a comma, "1,5" would be a
    // number.
    QTest::newRow("comma with the point as separator")
        << "E13"
        << "1,5" << false << notAReal.arg("1,5") << QStringList();
    QTest::newRow("right-to-left override and no-break space shown by name")
        << "E15"
        << "5,1\u202E\u00A02" << false << notAReal.arg("5,1⟨U+202E⟩⟨U+00A0⟩2") << QStringList();
    // U+2068 and U+2069 enclose the quoted text as a unit of its own direction, so the Hebrew
    // letter cannot reorder the rest of the sentence.
    QTest::newRow("right-to-left letters set apart")
        << "E15"
        << "1\u05D0" << false << notAReal.arg("\u20681\u05D0\u2069") << QStringList();
    // A well-formed number, but beyond the largest double, about 1.8e308. It gets a message of its
    // own, which does not quote the text.
    QTest::newRow("beyond a double")
        << "E6"
        << "1e400" << false << QStringLiteral("Gleitkommaüberlauf.") << QStringList();
}

void TForm1Test::errorBox()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, byClick);
    QFETCH(QString, message);
    QFETCH(QStringList, linesAfter);

    // A filled list first, to see that a bad field leaves it empty.
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(liste()->count(), 3);

    // The fetched variable field hides the method of the same name, hence this->.
    QLineEdit* bad = this->field(qPrintable(field));
    bad->setText(text);
    // Taken after setText(), so the copy includes the bad text in the form the field gave it. The
    // error must neither clear nor correct a field.
    QStringList fieldsBefore;
    for (int i = 5; i <= 15; ++i)
        fieldsBefore.append(this->field(qPrintable(QStringLiteral("E%1").arg(i)))->text());

    // The checks on the box sit in the handler. Without this flag the test would skip them
    // unnoticed if the handler were not called.
    bool inspected = false;
    guard.expectBox([&](QMessageBox& box) {
        inspected = true;
        QCOMPARE(box.windowTitle(), QStringLiteral("Korventa"));
        QCOMPARE(box.text(), message);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(QApplication::activeModalWidget(), &box);
        QCOMPARE(box.windowModality(), Qt::ApplicationModal);
        // The window takes no input meanwhile: a key for it is dropped.
        const QString before = bad->text();
        // Sent to the window itself, not to the box. The comparison after it shows that the modal
        // box keeps the key from the field.
        QTest::keyClick(form->windowHandle(), Qt::Key_7);
        QCOMPARE(bad->text(), before);
    });

    if (byClick) {
        QTest::mouseClick(button(), Qt::LeftButton);
    } else {
        // With the mouse as reason, the field does not select its text as it would on Tab.
        bad->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }
    QVERIFY(inspected);

    QCOMPARE(lines(), linesAfter);
    // The focus may come back only once the box's closing has been worked off by the event loop,
    // hence the waiting form. It belongs to the control that started the run: the button after a
    // click, the field after Enter.
    QTRY_COMPARE(QApplication::focusWidget(), byClick ? static_cast<QWidget*>(button()) : bad);
    QStringList fieldsAfter;
    for (int i = 5; i <= 15; ++i)
        fieldsAfter.append(this->field(qPrintable(QStringLiteral("E%1").arg(i)))->text());
    QCOMPARE(fieldsAfter, fieldsBefore);

    // The window goes on as before.
    bad->setText(DefaultFields.at(field.mid(1).toInt() - 5));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(liste()->count(), 3);
}

void TForm1Test::longTextsAreReadWhole()
{
    // Beyond the line edit's default limit of 32767 characters, pasted as a
    // user would: the window reads the whole text, as the tool does.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0"});
    QLineEdit* e15 = field("E15");
    e15->selectAll();
    // The 5 is the last of 40001 characters, so the equation is x + 5 = 0 with the root -5. Cut at
    // 32767 characters, the text would be all zeros and the root 0, so the result shows that the
    // end was read.
    QApplication::clipboard()->setText(QString(40000, u'0') + u'5');
    e15->paste();
    QCOMPARE(e15->text().size(), 40001);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"-5"});

    const QString blanks = u'1' + QString(40000, u' ') + u'X';
    e15->setText(blanks);
    QString shown;
    // The handler saves the message while the box is open; the comparisons come after the run.
    guard.expectBox([&](QMessageBox& box) { shown = box.text(); });
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // The box quotes the text's ends only; the field keeps it whole.
    QCOMPARE(shown, QStringLiteral("'1%1…%1X' ist kein gültiger Gleitkommawert.")
                        .arg(QString(static_cast<qsizetype>(korventa::calculation::QuotedEnds) - 1,
                                     u' ')));
    QCOMPARE(e15->text(), blanks);
    QCOMPARE(liste()->count(), 0);
}

void TForm1Test::listKeepsLocaleTextOrder()
{
    // (x - 2)(x - 10): by number 2 comes first, by text "10" does.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "1", "-12", "20"});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // The extra parentheses keep the macro from taking the comma in the braces as one between its
    // arguments.
    QCOMPARE(lines(), (QStringList{"10", "2"}));

    // Five real roots and two pairs, whatever order the finder meets them in:
    // (x^2 + 1)(x^2 + 4)(x + 3)(x + 1/2)(x - 1)(x - 7)(x - 12).
    setFields({"0", "1", "-16.5", "39.5", "164", "37", "1040.5", "-559.5", "356", "-558", "-504"});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    const QStringList shown = lines();
    // Each root has a line of its own, both members of a pair included: 5 + 2 · 2 = 9.
    QCOMPARE(shown.size(), 9);
    QStringList sorted = shown;
    const QCollator collator;
    // The expected order comes from sorting the shown lines with the default locale's collator, so
    // the test does not depend on one language's order. Sorting alone would accept wrong roots
    // too; the two contains() checks guard against that.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    QCOMPARE(shown, sorted);
    QVERIFY(shown.contains("12"));
    QVERIFY(shown.contains("-0.5"));
}

void TForm1Test::tabStopsLineUpImaginaryParts()
{
    const qreal distance = korventa::app::TabStopDelegate::tabStopDistance(liste()->font());
    // The stop lies 12.5 average character widths from the left, so it follows the font.
    QCOMPARE(distance, 12.5 * QFontMetricsF(liste()->font()).averageCharWidth());

    // Lines put in directly, without a calculation. Their real parts differ in width and sign,
    // from "-1.2345678" to "7", so the parts behind the tab line up only if the tab stop is
    // obeyed.
    liste()->addItems({"1.0000001\t+1.0000002·i", "-1.2345678\t-3.0000009·i", "7\t+1·i"});
    QCoreApplication::processEvents(); // lets the list lay its items out
    const QImage picture = liste()->viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    QList<int> starts;
    for (int row = 0; row < liste()->count(); ++row) {
        const QRect rect = liste()->visualItemRect(liste()->item(row));
        // The item's rectangle is in the viewport's coordinates, and the picture is of the
        // viewport too, so only the scale has to be adapted.
        const QRect scaled(rect.topLeft() * ratio, rect.size() * ratio);
        starts.append(columnAfterWidestGap(picture, scaled));
    }
    // One device pixel of play for glyphs placed at fractional positions.
    QVERIFY2(qAbs(starts.at(1) - starts.at(0)) <= 1 && qAbs(starts.at(2) - starts.at(0)) <= 1,
             qPrintable(QStringLiteral("imaginary parts at %1, %2, %3")
                            .arg(starts.at(0))
                            .arg(starts.at(1))
                            .arg(starts.at(2))));
    // The first line can stand for all three, as they agree to a pixel. The ink may begin up to 8
    // layout pixels after the stop, for the blank edge of the sign's glyph. With a stop at 87.5
    // and a ratio of 2, columns 175 to 191 pass. Three results of -1 would agree above but fail
    // here.
    const int first = starts.at(0);
    QVERIFY2(
        first >= distance * ratio && first <= (distance + 8) * ratio,
        qPrintable(QStringLiteral("imaginary part at %1, stop at %2").arg(first).arg(distance)));
}

void TForm1Test::minimiseAndRestoreChangeNothing()
{
    // Fills the list first, so that there is something to lose.
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    const QStringList before = lines();
    const QRect geometry = form->geometry();
    form->showMinimized();
    // Lets the change of state reach the window before the next one is asked for.
    QCoreApplication::processEvents();
    form->showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(lines(), before);
    // Only the size is compared; where the restored window is placed is left open.
    QCOMPARE(form->size(), geometry.size());
    QCOMPARE(field("E15")->text(), QStringLiteral("-3"));
}

// The class with Q_OBJECT stands in this .cpp, so the output of moc has to be included below,
// after the full definition of the class; without it the test would not link.
KORVENTA_GUI_TEST_MAIN(TForm1Test)
#include "tform1_test.moc"
