#pragma once
// The main window: eleven coefficient fields, the calculate button and the
// sorted result list, built from the stored layout tform1.ui. The window
// only wires the controls to the calculation command; Button1Click is its
// one piece of logic. Around the layout: names for screen readers, context
// menus to copy and paste, and the plot of the roots in the complex plane.

#include "app/history.h"
#include "app/rootplot.h"
#include "command/equation.h"

#include <QList>
#include <QPointer>
#include <QStringView>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ui {
class TForm1;
}
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's 27 components in creation order: Panel1, then what it holds.
    QList<QWidget*> components() const;

    // The first component, in creation order, whose name has the length of
    // `name` and equals it with the ASCII letters a to z folded to upper
    // case; nullptr if there is none.
    QWidget* FindComponent(QStringView name) const;

    // The decimal separator that the next run reads the fields with.
    static std::string decimalSeparator();

    // The context menu of a field or of the list; the caller owns it.
    QMenu* createContextMenu(QWidget* control);

    // The plot window, created when first asked for; it follows every
    // calculation from then on.
    korventa::app::RootPlotWindow* plotWindow();

    QAction* copyLineAction() const { return m_copyLine; }
    QAction* copyAllAction() const { return m_copyAll; }
    QAction* copyWithDigitsAction() const { return m_copyWithDigits; }
    QAction* showPlotAction() const { return m_showPlot; }
    QAction* pastePolynomialAction() const { return m_pastePolynomial; }
    QAction* enterEquationAction() const { return m_enterEquation; }
    QAction* saveHistoryAction() const { return m_saveHistory; }
    const korventa::app::EquationHistory& history() const { return m_history; }
    // Fills the fields with the history's entry `index` (0 is the newest).
    void recall(qsizetype index);
    QAction* copyPolynomialAction() const { return m_copyPolynomial; }
    QAction* copyAsExpressionAction() const { return m_copyAsExpression; }
    QAction* helpAction() const { return m_help; }
    QAction* aboutAction() const { return m_about; }
    QAction* quitAction() const { return m_quit; }

    // The line under the list that says whether every line is proven.
    QLabel* proofStatus() const { return m_proofStatus; }

public Q_SLOTS:
    void Button1Click();
    void showPlot();
    void pastePolynomial();
    void enterEquation();
    void copyPolynomial();
    void copyAsExpression();
    void showHelp();
    void showAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setWords();
    void addProgramEntries(QMenu& menu) const;
    void followPalette();
    void nameForScreenReaders();
    void createMenus();
    QList<QLineEdit*> fields() const;
    QList<QLabel*> powerLabels() const;
    void calculate();
    // Fills the eleven fields, keeping what they held for one step of undo
    // (Ctrl+Z in any field) until a field is edited by hand.
    void setFieldsUndoably(const korventa::command::CoefficientTexts& texts);
    // The fields' texts, E5 first.
    void setFieldTexts(const QStringList& texts);
    QStringList fieldTexts() const;
    // The fields' texts, each found by its name as the calculation finds it.
    korventa::command::CoefficientTexts coefficientTexts() const;
    void showProofStatus();
    // The 30 proven digits of the last calculation's roots, for the copy.
    void findDigits();
    void placePlot(QWidget& plot) const;
    // Copies the eleven fields as `write` puts them, or says why it cannot.
    using FieldsWriter = std::string (*)(const korventa::command::CoefficientTexts&,
                                         std::string_view);
    void copyFieldsAs(FieldsWriter write);
    void showErrorBox(const std::exception& failure);

    std::unique_ptr<Ui::TForm1> ui;
    // The roots of the last calculation, for the plot and the copy with
    // proven digits.
    QList<korventa::calculation::Root> m_roots;
    // What the last calculation read, for its digits (findDigits).
    korventa::command::CoefficientTexts m_calculated;
    std::string m_calculatedSeparator;
    QTimer* m_digitsLater = nullptr;
    QPointer<korventa::app::RootPlotWindow> m_plot;
    QAction* m_copyLine = nullptr;
    QAction* m_copyAll = nullptr;
    QAction* m_copyWithDigits = nullptr;
    QAction* m_showPlot = nullptr;
    QAction* m_pastePolynomial = nullptr;
    QAction* m_enterEquation = nullptr;
    QAction* m_saveHistory = nullptr;
    korventa::app::EquationHistory m_history;
    // The entry that Alt+Up and Alt+Down last recalled; -1: none.
    qsizetype m_recalled = -1;
    QAction* m_copyPolynomial = nullptr;
    QAction* m_copyAsExpression = nullptr;
    QAction* m_help = nullptr;
    QAction* m_about = nullptr;
    QAction* m_quit = nullptr;
    QLabel* m_proofStatus = nullptr;
    // The fields before the last paste or entered equation, for Ctrl+Z.
    std::optional<QStringList> m_fieldsBefore;
};
