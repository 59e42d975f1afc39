#pragma once
// The behaviours of the window's controls that Qt's widgets lack: the
// fields' upper-case mode, the result list's tab stops and its sorted
// insertion of the root lines.

#include "solver/rootfinder.h"

#include <QCollator>
#include <QStyledItemDelegate>
#include <QValidator>

class QListWidget;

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

// Puts each root line into the list at its place in the locale's text
// order as soon as the root finder reports it, so a failure later in the
// run leaves the lines found so far in the list.
class ListBoxSink : public solver::RootSink {
public:
    explicit ListBoxSink(QListWidget& list);
    void addLine(std::string_view line) override;

private:
    QListWidget& m_list;
    QCollator m_collator;
};

} // namespace korventa::app
