/*
 * Builds a small dialog around one line edit and turns its text into coefficient texts on
 * acceptance. OK leads to accept(), which hands the line to the reader: a result is stored and the
 * dialog closes, an exception becomes the message under the line. The stored texts are meant to be
 * read after acceptance.
 */
#include "app/equationinput.h"

#include "app/application.h"
#include "app/tform1.h"
#include "calculation/errorbox.h"
#include "command/expression.h"
#include "words/windowwords.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korventa::app {

EquationInput::EquationInput(QWidget* parent)
    : QDialog(parent), m_line(new QLineEdit(this)), m_error(new QLabel(this))
{
    setWindowTitle(fromMessage(windowwords::EnterEquation));
    auto* prompt = new QLabel(fromMessage(windowwords::EquationPrompt), this);
    prompt->setBuddy(m_line);
    m_line->setAccessibleName(fromMessage(windowwords::EnterEquation));
    m_line->setMinimumWidth(m_line->fontMetrics().averageCharWidth() * 48);
    m_error->setObjectName(QStringLiteral("EquationError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &EquationInput::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EquationInput::reject);
    // A new text, a new chance: the old reason goes.
    connect(m_line, &QLineEdit::textEdited, m_error, [this] {
        m_error->clear();
        m_error->hide();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_line);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    // The dialog takes its size from the layout, so it grows and shrinks as the message appears
    // and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void EquationInput::accept()
{
    try {
        // If the reader throws, m_texts keeps its former value, since the assignment comes after
        // it returns.
        m_texts = command::textsFromPaste(m_line->text().toStdString(), TForm1::decimalSeparator());
    } catch (const std::exception& failure) {
        m_error->setText(QString::fromStdString(calculation::windowErrorBoxText(failure)));
        m_error->show();
        m_line->setFocus(Qt::OtherFocusReason);
        // Leaving without QDialog::accept() is what keeps the dialog open.
        return;
    }
    QDialog::accept();
}

} // namespace korventa::app
