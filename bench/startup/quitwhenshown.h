#pragma once
// Ends a start-up measurement once the window is shown and usable: after the
// first paint of any of its widgets, when the event loop is idle again.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }

    // Called once the window is usable, before the program quits.
    std::function<void()> whenShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                if (whenShown)
                    whenShown();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
    bool m_painted = false;
};
