#pragma once
// What every window test shares: the platform choice, the application set up
// as the program sets it up, and a guard against modal dialogs that a test
// did not ask for (an unanswered modal box would hang the run). Compiled
// once, with its meta-object code, into the korventa_guitest library.

#include "app/application.h"
#include "app/tform1.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPalette>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>

namespace korventa::testing {

// Answers modal dialogs as soon as their event loop runs. An expected box is
// handed to the test's inspection and then confirmed; any other is recorded
// and closed, and failIfUnexpected() reports it.
class ModalGuard : public QObject {
    Q_OBJECT
public:
    using Inspection = std::function<void(QMessageBox&)>;
    using DialogInspection = std::function<void(QDialog&)>;

    ModalGuard() { qApp->installEventFilter(this); }

    // Expectations are met in the order given: a message box, or any other
    // modal dialog (a file dialog), which the inspection answers itself.
    void expectBox(Inspection inspect)
    {
        m_expected.append({true, [inspect = std::move(inspect)](QDialog& dialog) {
                               if (inspect)
                                   inspect(static_cast<QMessageBox&>(dialog));
                           }});
    }
    void expectDialog(DialogInspection inspect) { m_expected.append({false, std::move(inspect)}); }
    bool expectationMet() const { return m_expected.isEmpty(); }
    const QStringList& unexpected() const { return m_unexpected; }
    void reset()
    {
        m_expected.clear();
        m_unexpected.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(const QPointer<QDialog>& dialog);

    struct Expected {
        bool box;
        DialogInspection inspect;
    };
    QList<Expected> m_expected;
    QStringList m_unexpected;
};

// The contrast ratio of the text in `area` of `picture` against its
// background: the area's most frequent colour is the background, the pixel
// farthest from it in luminance the text.
double inkContrast(const QImage& picture, const QRect& area);

// System palettes as desktops hand them out: a dark theme and a
// high-contrast one (light text on black).
QPalette darkPalette();
QPalette highContrastPalette();

// The data rows "light", "dark" and "high contrast", each a column
// "palette", for a test that must read under every theme.
void addThemeRows();

// A fresh, shown and active window for every test function; a test fails
// when a modal dialog came up that it did not expect.
class WindowTest : public QObject {
    Q_OBJECT
protected:
    QLineEdit* field(const char* name) const { return form->findChild<QLineEdit*>(name); }
    QListWidget* liste() const { return form->findChild<QListWidget*>("Liste"); }
    QPushButton* button() const { return form->findChild<QPushButton*>("Button1"); }
    QStringList lines() const
    {
        QStringList all;
        for (int row = 0; row < liste()->count(); ++row)
            all.append(liste()->item(row)->text());
        return all;
    }
    // Sets the eleven fields, E5 (x^10) first.
    void setFields(const QStringList& texts) const
    {
        for (int i = 0; i < texts.size(); ++i)
            field(qPrintable(QStringLiteral("E%1").arg(5 + i)))->setText(texts.at(i));
    }

    std::unique_ptr<TForm1> form;
    ModalGuard guard;

private Q_SLOTS:
    void init();
    void cleanup();
};

} // namespace korventa::testing

// A Qt Test main that runs on the offscreen platform unless the caller chose
// one (CI runs the same tests once more under Xvfb with QT_QPA_PLATFORM=xcb).
#define KORVENTA_GUI_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication application(argc, argv);                                                      \
        korventa::app::setUpApplication(application);                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
