// The program's own start-up, ending once its window is shown and usable.
// With "--calculations N" it then runs the command N times by the Enter key
// on the default equation and prints how long each run took, from the key
// press to the filled list.

#include "app/application.h"
#include "bench/startup/quitwhenshown.h"
#include "app/tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void timeCalculations(TForm1& window, int count)
{
    std::vector<qint64> nanoseconds;
    auto* list = window.findChild<QListWidget*>(QStringLiteral("Liste"));
    for (int i = 0; i < count; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(window.focusWidget(), &press);
        nanoseconds.push_back(timer.nsecsElapsed());
        if (list->count() != 3)
            std::fprintf(stderr, "the list holds %d lines, not 3\n", list->count());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    std::printf("calculation: median %.3f ms, max %.3f ms over %d runs\n",
                static_cast<double>(nanoseconds[nanoseconds.size() / 2]) / 1e6,
                static_cast<double>(nanoseconds.back()) / 1e6, count);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    korventa::app::setUpApplication(application);

    int calculations = 0;
    const QStringList arguments = QApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--calculations"));
    if (option >= 0 && option + 1 < arguments.size())
        calculations = arguments.at(option + 1).toInt();

    TForm1 Form1;
    QuitWhenShown quit(Form1);
    if (calculations > 0)
        quit.whenShown = [&] { timeCalculations(Form1, calculations); };
    Form1.show();
    return application.exec();
}
