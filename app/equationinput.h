#pragma once
// "Gleichung eingeben": one line that takes what "Polynom einfügen" takes,
// an expression such as "2x² + 3x − 1 = 0" or a list of numbers. A text the
// reader refuses keeps the input open and says why, with the place, under
// the line; an accepted one leaves its eleven field texts behind.

#include "command/equation.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace korventa::app {

class EquationInput : public QDialog {
    Q_OBJECT
public:
    explicit EquationInput(QWidget* parent = nullptr);

    QLineEdit* line() const { return m_line; }
    QLabel* error() const { return m_error; }
    // The coefficient texts, once the input was accepted.
    const command::CoefficientTexts& coefficientTexts() const { return m_texts; }

public Q_SLOTS:
    void accept() override;

private:
    QLineEdit* m_line;
    QLabel* m_error;
    command::CoefficientTexts m_texts;
};

} // namespace korventa::app
