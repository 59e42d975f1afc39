#include "gui/guitest.h"

namespace korventa::testing {

bool ModalGuard::eventFilter(QObject* watched, QEvent* event)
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

void ModalGuard::answer(const QPointer<QDialog>& dialog)
{
    if (!dialog || !dialog->isVisible())
        return;
    auto* box = qobject_cast<QMessageBox*>(dialog.data());
    if (m_expected && box) {
        m_expected = false;
        if (m_inspect)
            m_inspect(*box);
        if (dialog && dialog->isVisible())
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        return;
    }
    m_unexpected.append(dialog->windowTitle() + QStringLiteral(": ") +
                        (box ? box->text() : dialog->metaObject()->className()));
    dialog->reject();
}

void WindowTest::init()
{
    guard.reset();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::cleanup()
{
    form.reset();
    QVERIFY2(guard.unexpected().isEmpty(), qPrintable(guard.unexpected().join(u'\n')));
    QVERIFY2(guard.expectationMet(), "the expected message box did not come up");
}

} // namespace korventa::testing
