// The program's own start-up, ending once its window is shown and usable.
// With "--calculations N" it then runs the command N times by the Enter key
// on the default equation, or on the coefficients given with "--fields
// 'A10 A9 ... A0'" (highest power first, as many as wanted), and prints how
// long the runs took, from the key press to the filled list; with "--random
// N" the same on the first N of the benchmark's random polynomials
// (bench/polynomialset.h).

#include "app/application.h"
#include "bench/startup/quitwhenshown.h"
#include "app/tform1.h"
#include "bench/polynomialset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void setFields(TForm1& window, const QStringList& highestFirst)
{
    for (int power = 0; power < korventa::command::CoefficientCount; ++power) {
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("E%1").arg(15 - power));
        const qsizetype at = highestFirst.size() - 1 - power;
        field->setText(at >= 0 ? highestFirst.at(at) : QString());
    }
}

void timeCalculations(TForm1& window, int count, bool defaultEquation)
{
    std::vector<qint64> nanoseconds;
    auto* list = window.findChild<QListWidget*>(QStringLiteral("Liste"));
    for (int i = 0; i < count; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(window.focusWidget(), &press);
        nanoseconds.push_back(timer.nsecsElapsed());
        if (defaultEquation && list->count() != 3)
            std::fprintf(stderr, "the list holds %d lines, not 3\n", list->count());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    std::printf("calculation: median %.3f ms, max %.3f ms over %d runs\n",
                static_cast<double>(nanoseconds[nanoseconds.size() / 2]) / 1e6,
                static_cast<double>(nanoseconds.back()) / 1e6, count);
}

void timeRandomCalculations(TForm1& window, int count)
{
    const korventa::bench::PolynomialSet& set = korventa::bench::benchmarkSet();
    std::vector<qint64> nanoseconds;
    for (int i = 0; i < count && static_cast<std::size_t>(i) < set.size(); ++i) {
        for (int power = 0; power < korventa::command::CoefficientCount; ++power) {
            auto* field = window.findChild<QLineEdit*>(QStringLiteral("E%1").arg(15 - power));
            const std::string_view text =
                set.texts(static_cast<std::size_t>(i))[static_cast<std::size_t>(power)];
            field->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(window.focusWidget(), &press);
        nanoseconds.push_back(timer.nsecsElapsed());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    std::printf("random polynomials: median %.1f us over %zu runs\n",
                static_cast<double>(nanoseconds[nanoseconds.size() / 2]) / 1e3, nanoseconds.size());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    korventa::app::setUpApplication(application);

    int calculations = 0;
    int random = 0;
    const QStringList arguments = QApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--calculations"));
    if (option >= 0 && option + 1 < arguments.size())
        calculations = arguments.at(option + 1).toInt();
    const qsizetype randomOption = arguments.indexOf(QStringLiteral("--random"));
    if (randomOption >= 0 && randomOption + 1 < arguments.size())
        random = arguments.at(randomOption + 1).toInt();

    QStringList fields;
    const qsizetype fieldsOption = arguments.indexOf(QStringLiteral("--fields"));
    if (fieldsOption >= 0 && fieldsOption + 1 < arguments.size())
        fields = arguments.at(fieldsOption + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    TForm1 Form1;
    QuitWhenShown quit(Form1);
    if (calculations > 0 || random > 0)
        quit.whenShown = [&] {
            if (!fields.isEmpty())
                setFields(Form1, fields);
            if (calculations > 0)
                timeCalculations(Form1, calculations, fields.isEmpty());
            if (random > 0)
                timeRandomCalculations(Form1, random);
        };
    Form1.show();
    return application.exec();
}
