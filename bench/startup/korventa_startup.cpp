// The program's own start-up, ending once its window is shown and usable.
// With "--calculations N" it then runs the command N times by the Enter key
// on the default equation, or on the coefficients given with "--fields
// 'A10 A9 ... A0'" (highest power first, as many as wanted), and prints how
// long the runs took, from the key press to the filled list; with "--random
// N" the same on the first N of the benchmark's random polynomials
// (bench/polynomialset.h). With "--history N" it times, on those
// polynomials, Enter against the history's own step (the expression written
// and added to the list, as Enter runs it after the calculation), and then a
// window with "Verlauf speichern" on (in a temporary settings folder)
// against one with it off, in "--saved-rounds R" (8) rounds of two seconds
// each: fewer let a change in the machine's load decide the ratio.

#include "app/application.h"
#include "app/history.h"
#include "calculation/checkedcalculation.h"
#include "command/expression.h"
#include "bench/startup/quitwhenshown.h"
#include "app/tform1.h"
#include "bench/polynomialset.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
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

// Enter to the filled list against the calculation alone on the same texts
// (the checked calculation with exact forms, as the window runs it, into a
// sink that keeps nothing), alternately, so that the ratio holds on a busy
// machine where the times do not.
class CountingSink : public korventa::calculation::CheckedSink {
public:
    void addRoot(const korventa::calculation::Root&) override { ++roots; }
    int roots = 0;
};

void timeRandomCalculations(TForm1& window, int count)
{
    const korventa::bench::PolynomialSet& set = korventa::bench::benchmarkSet();
    std::vector<qint64> nanoseconds, alone;
    CountingSink sink;
    for (int i = 0; i < count && static_cast<std::size_t>(i) < set.size(); ++i) {
        std::array<std::string_view, korventa::command::CoefficientCount> byPower{};
        for (int power = 0; power < korventa::command::CoefficientCount; ++power) {
            auto* field = window.findChild<QLineEdit*>(QStringLiteral("E%1").arg(15 - power));
            const std::string_view text =
                set.texts(static_cast<std::size_t>(i))[static_cast<std::size_t>(power)];
            byPower[static_cast<std::size_t>(power)] = text;
            field->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(window.focusWidget(), &press);
        nanoseconds.push_back(timer.nsecsElapsed());
        timer.restart();
        korventa::calculation::CheckedCalculation calculation;
        calculation.setExactForms(true);
        calculation.run(byPower, TForm1::decimalSeparator(), korventa::calculation::Checking::On,
                        sink);
        alone.push_back(timer.nsecsElapsed());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    std::sort(alone.begin(), alone.end());
    const auto median = [](const std::vector<qint64>& sorted) {
        return static_cast<double>(sorted[sorted.size() / 2]);
    };
    std::printf("random polynomials: median %.1f us over %zu runs, the calculation alone %.1f us\n",
                median(nanoseconds) / 1e3, nanoseconds.size(), median(alone) / 1e3);
    std::printf("Enter to list / calculation alone (medians): %.2f\n",
                median(nanoseconds) / median(alone));
}

template <typename Work> qint64 nanosecondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

void setRandomFields(TForm1& window, std::size_t index, korventa::command::CoefficientTexts* texts)
{
    const korventa::bench::PolynomialSet& set = korventa::bench::benchmarkSet();
    for (int power = 0; power < korventa::command::CoefficientCount; ++power) {
        const std::string_view text = set.texts(index)[static_cast<std::size_t>(power)];
        if (texts)
            (*texts)[static_cast<std::size_t>(power)] = std::string(text);
        window.findChild<QLineEdit*>(QStringLiteral("E%1").arg(15 - power))
            ->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

void pressEnter(TForm1& window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window.findChild<QLineEdit*>(QStringLiteral("E5")), &press);
}

// Enter against the history's own step, on the window as it starts
// (saving off).
void timeHistoryStep(TForm1& window, int count)
{
    const korventa::bench::PolynomialSet& set = korventa::bench::benchmarkSet();
    korventa::app::EquationHistory alone;
    qint64 enter = 0, step = 0;
    int runs = 0;
    for (int i = 0; i < count && static_cast<std::size_t>(i) < set.size(); ++i, ++runs) {
        korventa::command::CoefficientTexts texts;
        setRandomFields(window, static_cast<std::size_t>(i), &texts);
        enter += nanosecondsOf([&] { pressEnter(window); });
        step += nanosecondsOf([&] {
            alone.add(QString::fromStdString(
                korventa::command::expressionText(texts, TForm1::decimalSeparator())));
        });
    }
    const double withHistory = static_cast<double>(enter);
    const double withoutHistory = static_cast<double>(enter - step);
    std::printf("history: Enter %.1f us, its history step %.2f us (means over %d runs)\n",
                withHistory / runs / 1e3, static_cast<double>(step) / runs / 1e3, runs);
    std::printf("Enter with the history / without:  %.3f\n", withHistory / withoutHistory);
}

// Two windows, one with "Verlauf speichern" off and one with it on, each
// calculating the random polynomials for BlockSeconds in turn, as a user
// who keeps pressing Enter. Timed per calculation: Enter to the filled
// list, and the event loop's work after it (painting; with saving on, the
// delayed writes). A block ends by closing its window, which writes what
// still waits, so every write that the block's calculations cause is
// counted in it.
void timeSavedHistory(TForm1& off, int rounds)
{
    constexpr qint64 BlockNanoseconds = 2'000'000'000;
    const korventa::bench::PolynomialSet& set = korventa::bench::benchmarkSet();
    TForm1 on;
    on.show();
    on.saveHistoryAction()->setChecked(true);
    QCoreApplication::processEvents();
    struct Times {
        qint64 enter = 0, after = 0;
        qint64 runs = 0;
    };
    Times timesOff, timesOn;
    std::size_t next = 0;
    const auto block = [&](TForm1& window, Times& times) {
        QElapsedTimer blockTimer;
        blockTimer.start();
        while (blockTimer.nsecsElapsed() < BlockNanoseconds) {
            setRandomFields(window, next++ % set.size(), nullptr);
            times.enter += nanosecondsOf([&] { pressEnter(window); });
            times.after += nanosecondsOf([] { QCoreApplication::processEvents(); });
            ++times.runs;
        }
        times.after += nanosecondsOf([&] { window.close(); });
        window.show();
        QCoreApplication::processEvents();
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            block(off, timesOff);
            block(on, timesOn);
        } else {
            block(on, timesOn);
            block(off, timesOff);
        }
    }
    on.saveHistoryAction()->setChecked(false);
    const auto mean = [](qint64 total, qint64 runs) {
        return static_cast<double>(total) / static_cast<double>(runs) / 1e3;
    };
    std::printf("saving off: Enter %.1f us, after it %.1f us; on: Enter %.1f us, after it %.1f us "
                "(means over %lld and %lld runs)\n",
                mean(timesOff.enter, timesOff.runs), mean(timesOff.after, timesOff.runs),
                mean(timesOn.enter, timesOn.runs), mean(timesOn.after, timesOn.runs),
                static_cast<long long>(timesOff.runs), static_cast<long long>(timesOn.runs));
    std::printf("Enter to list with saving on / off:              %.3f\n",
                mean(timesOn.enter, timesOn.runs) / mean(timesOff.enter, timesOff.runs));
    std::printf("Enter and the event loop after it, on / off:      %.3f\n",
                mean(timesOn.enter + timesOn.after, timesOn.runs) /
                    mean(timesOff.enter + timesOff.after, timesOff.runs));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    korventa::app::setUpApplication(application);

    int calculations = 0;
    int random = 0;
    int history = 0;
    const QStringList arguments = QApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--calculations"));
    if (option >= 0 && option + 1 < arguments.size())
        calculations = arguments.at(option + 1).toInt();
    const qsizetype randomOption = arguments.indexOf(QStringLiteral("--random"));
    if (randomOption >= 0 && randomOption + 1 < arguments.size())
        random = arguments.at(randomOption + 1).toInt();

    const qsizetype historyOption = arguments.indexOf(QStringLiteral("--history"));
    if (historyOption >= 0 && historyOption + 1 < arguments.size())
        history = arguments.at(historyOption + 1).toInt();
    int savedRounds = 8;
    const qsizetype savedOption = arguments.indexOf(QStringLiteral("--saved-rounds"));
    if (savedOption >= 0 && savedOption + 1 < arguments.size())
        savedRounds = arguments.at(savedOption + 1).toInt();

    QStringList fields;
    const qsizetype fieldsOption = arguments.indexOf(QStringLiteral("--fields"));
    if (fieldsOption >= 0 && fieldsOption + 1 < arguments.size())
        fields = arguments.at(fieldsOption + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    // The history's benchmark writes its settings in a folder of its own;
    // set before the window reads them.
    QTemporaryDir settings;
    if (history > 0)
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    TForm1 Form1;
    QuitWhenShown quit(Form1);
    if (calculations > 0 || random > 0 || history > 0)
        quit.whenShown = [&] {
            if (!fields.isEmpty())
                setFields(Form1, fields);
            if (calculations > 0)
                timeCalculations(Form1, calculations, fields.isEmpty());
            if (random > 0)
                timeRandomCalculations(Form1, random);
            if (history > 0) {
                timeHistoryStep(Form1, history);
                timeSavedHistory(Form1, savedRounds);
            }
        };
    Form1.show();
    return application.exec();
}
