/*
 * Fits Qt's line edits, list and menus to the window's needs. A text entering a field passes the
 * validator, which corrects its letters and has follow() set the echo mode; that mode is the mark
 * of a long text, by which the field's event filter decides whether to take over painting and
 * deleting. Roots arrive through the sink, which finds each line's place and attaches its
 * description and its index for the plot.
 */
#include "app/controls.h"

#include "words/messages.h"
#include "calculation/certificatetext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

namespace korventa::app {

QValidator::State UpperCaseValidator::validate(QString& input, int& /*pos*/) const
{
    // Written only where a letter changes: a write copies the whole text
    // the first time, which for megabytes of digits would be for nothing.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        // A character beyond U+FFFF takes two code units, which are mapped together: U+10428
        // becomes U+10400. An upper-case form that fits one unit is not used, since it would
        // shorten the text and shift the caret.
        if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, input.at(i + 1));
            const char32_t upper = QChar::toUpper(code);
            if (upper != code && QChar::requiresSurrogates(upper)) {
                input[i] = QChar(QChar::highSurrogate(upper));
                input[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            ++i;
        } else if (const QChar upper = c.toUpper(); upper != c) {
            input[i] = upper;
        }
    }
    // Called once the letters are corrected, so the description is made from the text the field
    // will keep. A validator with another kind of parent just corrects letters.
    if (auto* field = qobject_cast<QLineEdit*>(parent()))
        LongTextField::follow(*field, input);
    return Acceptable;
}

// The field, as parent, deletes this object with itself; create it with new.
LongTextField::LongTextField(QLineEdit& field) : QObject(&field), m_field(field)
{
    field.installEventFilter(this);
}

// Meant for long texts: 24 characters from each end and the ellipsis make 49. A text under 48
// characters would show some of them twice.
QString LongTextField::shownText(const QString& text)
{
    constexpr qsizetype Kept = 24;
    return text.left(Kept) + QChar(0x2026) + text.right(Kept);
}

void LongTextField::follow(QLineEdit& field, const QString& text)
{
    // Exactly 10000 characters still count as short, 10001 do not.
    const bool isLong = text.size() > LongText;
    const bool wasLong = field.echoMode() == QLineEdit::NoEcho;
    if (isLong)
        field.setAccessibleDescription(shownText(text));
    if (isLong == wasLong)
        return;
    // Set before the field lays its new text out, which it does right after
    // its validator.
    field.setEchoMode(isLong ? QLineEdit::NoEcho : QLineEdit::Normal);
    // This runs inside the field's own change, by way of the validator, so the second setText()
    // waits for the event loop, and the field may be gone by then. With the text still short, that
    // call comes back to follow() and ends at the early return above, so nothing loops.
    if (!isLong) {
        field.setAccessibleDescription(QString());
        // Setting the text again drops the undo steps of the long one.
        QMetaObject::invokeMethod(
            &field,
            [guarded = QPointer<QLineEdit>(&field)] {
                if (guarded)
                    guarded->setText(guarded->text());
            },
            Qt::QueuedConnection);
    }
}

void LongTextField::paste()
{
    if (m_field.isReadOnly())
        return;
    const QString clip = QApplication::clipboard()->text();
    // What stays once the selection is replaced: 9000 characters with 500 selected keep 8500, and
    // a clipboard of 1500 makes 10000, which still goes the ordinary way with its undo steps.
    const qsizetype kept = m_field.text().size() - m_field.selectionLength();
    if (kept + clip.size() <= LongText) {
        m_field.paste();
        return;
    }
    // Read before setText(), which clears the selection and moves the caret. Without a selection
    // the length is 0, and replace() then inserts.
    const int at = m_field.hasSelectedText() ? m_field.selectionStart() : m_field.cursorPosition();
    const QString before = m_field.text();
    QString text = before;
    text.replace(at, m_field.selectionLength(), clip);
    m_field.setText(text);
    m_field.setCursorPosition(at + static_cast<int>(clip.size()));
    // As QLineEdit::paste() says so: the user changed the text.
    Q_EMIT m_field.textEdited(m_field.text());
    Q_EMIT replacedWhole(before);
}

bool LongTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_field)
        return false;
    // Ctrl+V and the field menu's "Einfügen" take one path.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !m_field.isReadOnly()) {
        paste();
        return true;
    }
    // From here on the field holds a long text; a short one keeps the line edit's own handling.
    if (m_field.echoMode() != QLineEdit::NoEcho)
        return false;
    if (event->type() == QEvent::KeyPress && m_field.hasSelectedText()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            const QString before = m_field.text();
            QString text = before;
            text.remove(m_field.selectionStart(), m_field.selectionLength());
            m_field.setText(text);
            Q_EMIT replacedWhole(before);
            return true;
        }
    }
    if (event->type() == QEvent::Paint) {
        // The field's frame as its style draws it, and the text's ends. The
        // line edit's own painting is left out: it measures the whole text
        // however little it shows.
        QPainter painter(&m_field);
        QStyleOptionFrame frame;
        frame.initFrom(&m_field);
        frame.lineWidth =
            m_field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &m_field);
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        m_field.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &m_field);
        const QRect area = m_field.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, &m_field)
                               .marginsRemoved(m_field.textMargins())
                               .adjusted(2, 0, -2, 0);
        painter.setPen(m_field.palette().color(QPalette::Text));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         m_field.fontMetrics().elidedText(shownText(m_field.text()),
                                                          Qt::ElideMiddle, area.width()));
        // Ends the event here, so that QLineEdit's own paintEvent() does not run.
        return true;
    }
    return false;
}

qreal TabStopDelegate::tabStopDistance(const QFont& font)
{
    // With an average width of 7 pixels, the stops lie 87.5 pixels apart.
    return 12.5 * QFontMetricsF(font).averageCharWidth();
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();

    // The style paints background, selection and focus frame; the text is
    // painted here, since the style's own text layout has no tab stops.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // A second option that still has its text: the style works out the text's rectangle from the
    // item's contents, and `opt` has had its text cleared.
    QStyleOptionViewItem textOpt = option;
    initStyleOption(&textOpt, index);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &textOpt, widget);
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTabStopDistance(tabStopDistance(opt.font));

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;

    // The view paints its other lines with the same painter, so font, pen and clip must not carry
    // over.
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    painter->setClipRect(textRect);
    painter->drawText(QRectF(textRect), text, textOption);
    painter->restore();
}

QString toolTipLines(const QString& text)
{
    QString lines;
    qsizetype start = 0;
    // 130 digits without a blank give lines of 64, 64 and 2. A blank right after the 64th
    // character still serves as the break, since it is dropped itself.
    while (text.size() - start > ToolTipLine) {
        qsizetype end = text.lastIndexOf(u' ', start + ToolTipLine);
        qsizetype next = end + 1;
        // Also taken when the blank found lies at or before `start`: it would give an empty line
        // or move backwards, and the loop would not end.
        if (end <= start) {
            // No blank: a long run of digits is broken where the line is full.
            end = start + ToolTipLine;
            if (text.at(end).isLowSurrogate())
                --end;
            next = end;
        }
        lines += text.mid(start, end - start) + u'\n';
        start = next;
    }
    return lines + text.mid(start);
}

void setRootDescription(QListWidgetItem& item, const QString& text)
{
    item.setData(Qt::AccessibleDescriptionRole, text);
    item.setData(Qt::ToolTipRole, toolTipLines(text));
}

ListBoxSink::ListBoxSink(QListWidget& list, QList<calculation::Root>& roots)
    : m_list(list), m_roots(roots)
{}

void ListBoxSink::addRoot(const calculation::Root& root)
{
    const QString text = QString::fromStdString(root.text);
    // Binary search for the first line that sorts after the new one; equal
    // lines keep the order in which they came.
    int low = 0;
    // Lines before `low` sort at or before the new text, those from `high` on after it, provided
    // the list is already in this collator's order. With A, B, B, C and a new B, `mid` is 2, then
    // 3, and B goes in at 3.
    int high = m_list.count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (m_collator.compare(m_list.item(mid)->text(), text) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    m_list.insertItem(low, text);

    // The missing certificate is tested first, because both other cases dereference it.
    const std::string description =
        !root.certificate ? std::string(words::NotVerified)
        : root.exact      ? calculation::certificateText(*root.certificate, *root.exact)
                          : calculation::certificateText(*root.certificate);
    setRootDescription(*m_list.item(low), QString::fromStdString(description));
    // Taken before the append, so it is the index this root is about to get. Rows shift as lines
    // are inserted, the index does not: with `roots` empty at first, the third root carries 2 even
    // in row 0.
    m_list.item(low)->setData(RootIndexRole, static_cast<int>(m_roots.size()));
    m_roots.append(root);
}

void ListBoxSink::verificationEnded(const calculation::Verification& verification)
{
    m_verification = verification;
}

QAction* pasteEntry(const QMenu& menu)
{
    // Qt shows the key after a tab in the entry's text, so the match does not depend on the
    // language of the name.
    const QString key =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* entry : menu.actions()) {
        if (entry->text().endsWith(key))
            return entry;
    }
    return nullptr;
}

// Copies the action's state as it is now; a later change to the action does not reach the entry.
QAction* addMenuEntry(QMenu& menu, QAction& action)
{
    if (action.isSeparator())
        return menu.addSeparator();
    QAction* entry = menu.addAction(action.text());
    entry->setShortcut(action.shortcut());
    // Shown, not a second way to the action: the action's own shortcut
    // stays the one that works.
    entry->setShortcutContext(Qt::WidgetShortcut);
    entry->setEnabled(action.isEnabled());
    entry->setCheckable(action.isCheckable());
    entry->setChecked(action.isChecked());
    QObject::connect(entry, &QAction::triggered, &action, &QAction::trigger);
    return entry;
}

QString allLinesText(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines.append(list.item(row)->text());
    return lines.join(u'\n');
}

QString selectedOrAllLinesText(const QListWidget& list)
{
    // One line is taken, the first that the list reports as selected.
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? allLinesText(list) : selected.first()->text();
}

} // namespace korventa::app
