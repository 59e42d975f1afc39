#pragma once
// What every window test shares: the platform choice, the application set up
// as the program sets it up, and a guard against modal dialogs that a test
// did not ask for (an unanswered modal box would hang the run).

#include "app/application.h"
#include "app/tform1.h"

#include <QApplication>
#include <QDialog>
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

    ModalGuard() { qApp->installEventFilter(this); }

    void expectBox(Inspection inspect)
    {
        m_inspect = std::move(inspect);
        m_expected = true;
    }
    bool expectationMet() const { return !m_expected; }
    const QStringList& unexpected() const { return m_unexpected; }
    void reset()
    {
        m_expected = false;
        m_inspect = {};
        m_unexpected.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isModal()) {
                QPointer<QDialog> shown(dialog);
                QTimer::singleShot(0, this, [this, shown] { answer(shown); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void answer(const QPointer<QDialog>& dialog)
    {
        if (!dialog || !dialog->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(dialog.data());
        if (m_expected && box) {
            m_expected = false;
            if (m_inspect)
                m_inspect(*box);
            if (dialog && dialog->isVisible())
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                             : box->reject();
            return;
        }
        m_unexpected.append(dialog->windowTitle() + QStringLiteral(": ") +
                            (box ? box->text() : dialog->metaObject()->className()));
        dialog->reject();
    }

    bool m_expected = false;
    Inspection m_inspect;
    QStringList m_unexpected;
};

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
    void init()
    {
        guard.reset();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup()
    {
        form.reset();
        QVERIFY2(guard.unexpected().isEmpty(), qPrintable(guard.unexpected().join(u'\n')));
        QVERIFY2(guard.expectationMet(), "the expected message box did not come up");
    }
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
