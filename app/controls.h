#pragma once
// The behaviours of the window's controls that Qt's widgets lack: the
// fields' upper-case mode, the result list's tab stops, its sorted insertion
// of the root lines and what it puts on the clipboard.

#include "calculation/checkedcalculation.h"

#include <QCollator>
#include <QList>
#include <QStyledItemDelegate>
#include <QValidator>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;

namespace korventa::app {

// Turns every letter typed, pasted or set into a field into upper case. A
// validator sees each edit before the field keeps it, so the field never
// holds a lower-case letter, not even for one repaint. Only simple,
// length-keeping case mappings are used, so the caret stays where it was.
class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A field that holds a very long text (a number of a million digits, pasted)
// keeps all of it but lays none of it out: Qt's line edit shapes its whole
// text at every change, which takes seconds and many times the text's size
// in memory for a few megabytes. Such a field echoes nothing and shows the
// text's beginning and end around "…" instead (also as its accessible
// description); deleting its selection replaces the text at once, without
// an undo step per character. Back to a short text, it echoes again and
// forgets the long text's undo steps. The field's validator calls follow()
// with every text before the field keeps it.
class LongTextField : public QObject {
    Q_OBJECT
public:
    // Texts longer than this are shown by their beginning and end.
    static constexpr qsizetype LongText = 10000;

    explicit LongTextField(QLineEdit& field);
    static void follow(QLineEdit& field, const QString& text);
    static QString shownText(const QString& text);
    // The clipboard's text in place of the selection (or at the caret), as
    // QLineEdit::paste() puts it; Ctrl+V and the field menu's "Einfügen"
    // both come here. A paste that leaves the field long sets the whole text
    // at once: the line edit would keep an undo step per character (some 20
    // bytes each, a gigabyte for 50 MB) that a field which echoes nothing
    // cannot use, as Qt undoes such a field only by clearing it.
    void paste();

Q_SIGNALS:
    // The whole text was set at once (a long paste, or a selection deleted
    // from a long text), which leaves the line edit no undo step: `before`
    // is the text the field held, for an undo of the field's owner.
    void replacedWhole(const QString& before);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& m_field;
};

// Paints the list's lines with tab stops every 12.5 average character
// widths of the list's font, so the signed imaginary parts of complex roots
// start in one column.
class TabStopDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static qreal tabStopDistance(const QFont& font);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The text that describes a root line beyond its value (its certificate),
// set in one place: screen readers announce it as the line's description and
// the mouse shows it as the line's tooltip, in lines of toolTipLines. Empty:
// nothing is known.
void setRootDescription(QListWidgetItem& item, const QString& text);

// `text` in lines of at most ToolTipLine characters, broken at a blank where
// the line has one, else where it is full: a tooltip is one line however
// long, and an exact form can run to hundreds of digits. 64 digits of the
// tooltip's usual font (9 pt) are about 490 pixels wide, within a screen of
// 640 device-independent pixels (1280 at scale 2).
inline constexpr qsizetype ToolTipLine = 64;
QString toolTipLines(const QString& text);

// Puts each root line, as it finally stands after the verification, into
// the list at its place in the locale's text order, with its certificate as
// description; a failure leaves the lines listed before it, "nicht geprüft".
// Each root is appended to `roots` as well, for the plot.
class ListBoxSink : public calculation::CheckedSink {
public:
    ListBoxSink(QListWidget& list, QList<calculation::Root>& roots);
    void addRoot(const calculation::Root& root) override;
    void verificationEnded(const calculation::Verification& verification) override;
    // How the lines stand once the calculation has ended.
    const calculation::Verification& verification() const { return m_verification; }

    // The item data role that holds a line's index into `roots`.
    static constexpr int RootIndexRole = Qt::UserRole + 1;

private:
    QListWidget& m_list;
    QList<calculation::Root>& m_roots;
    QCollator m_collator;
    calculation::Verification m_verification;
};

// The entry "Einfügen" of a line edit's standard menu, found by the paste
// key it shows (Qt names none of the menu's entries); nullptr where the
// menu shows no keys.
QAction* pasteEntry(const QMenu& menu);

// Adds to `menu` an entry of its own that shows `action` (text, shortcut,
// check mark, enabled state) and triggers it. Screen readers keep each
// entry's accessible item for as long as its action lives; an action shared
// by menus that come and go would stay tied to the first, deleted menu and
// vanish from every later one.
QAction* addMenuEntry(QMenu& menu, QAction& action);

// The text the list copies: the lines, one per root in the list's order,
// separated by line breaks, each exactly as shown (tab and middle dot kept).
QString allLinesText(const QListWidget& list);
// The selected line, or every line when none is selected.
QString selectedOrAllLinesText(const QListWidget& list);

} // namespace korventa::app
