#include "app/controls.h"

#include "words/messages.h"
#include "verify/certificatetext.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

namespace korventa::app {

QValidator::State UpperCaseValidator::validate(QString& input, int& /*pos*/) const
{
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, input.at(i + 1)));
            if (QChar::requiresSurrogates(upper)) {
                input[i] = QChar(QChar::highSurrogate(upper));
                input[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            ++i;
        } else {
            input[i] = c.toUpper();
        }
    }
    return Acceptable;
}

qreal TabStopDelegate::tabStopDistance(const QFont& font)
{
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

    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    painter->setClipRect(textRect);
    painter->drawText(QRectF(textRect), text, textOption);
    painter->restore();
}

void setRootDescription(QListWidgetItem& item, const QString& text)
{
    item.setData(Qt::AccessibleDescriptionRole, text);
    item.setData(Qt::ToolTipRole, text);
}

ListBoxSink::ListBoxSink(QListWidget& list, QList<verify::Root>& roots)
    : m_list(list), m_roots(roots)
{}

void ListBoxSink::addRoot(const verify::Root& root)
{
    const QString text = QString::fromStdString(root.text);
    // Binary search for the first line that sorts after the new one; equal
    // lines keep the order in which they came.
    int low = 0;
    int high = m_list.count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (m_collator.compare(m_list.item(mid)->text(), text) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    m_list.insertItem(low, text);

    const std::string description = !root.certificate ? std::string(words::NotVerified)
                                    : root.exact
                                        ? verify::certificateText(*root.certificate, *root.exact)
                                        : verify::certificateText(*root.certificate);
    setRootDescription(*m_list.item(low), QString::fromStdString(description));
    m_roots.append(root);
}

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
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? allLinesText(list) : selected.first()->text();
}

} // namespace korventa::app
