// The yardstick for the window's start-up: a plain Qt Widgets program that
// shows the same 27 widgets, built in code, with no layout file, no icon,
// no fonts of its own and no logic.

#include "bench/startup/quitwhenshown.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(529, 360);
    auto* panel = new QFrame(&window);
    panel->setGeometry(0, 0, 529, 360);
    for (int i = 0; i < 13; ++i)
        (new QLabel(QStringLiteral("x^%1 +").arg(i), panel))->setGeometry(144, 20 + 24 * i, 48, 16);
    (new QPushButton(QStringLiteral("Berechnung"), panel))->setGeometry(32, 316, 161, 25);
    for (int i = 0; i < 11; ++i)
        (new QLineEdit(QStringLiteral("0"), panel))->setGeometry(48, 40 + 24 * i, 81, 24);
    (new QListWidget(panel))->setGeometry(240, 36, 265, 309);

    QuitWhenShown quit(window);
    window.show();
    return application.exec();
}
