// The window on a long accepted text, as a user meets it: MEGABYTES of "0"
// and then "1 0 -2" pasted with "Polynom einfügen" (x² - 2 with its x²
// coefficient written very long), then Enter, then every field cleared.
// Prints the time of each step as a ratio to the calculation alone on the
// same texts (what korventa-solve does with them), the peak memory over the
// text's size, and what is still held once the fields are cleared. Then the
// same text once more, pasted into a field by Ctrl+V and into another by the
// field menu's "Einfügen": the first paste into each, then four more each,
// alternately, and the ratios of the two.
//
//   windowtext_bench [MEGABYTES]     (offscreen unless QT_QPA_PLATFORM is set)

#include "app/tform1.h"
#include "calculation/checkedcalculation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work> double seconds(Work work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident memory now and at its peak, in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096.0;
}

double peakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

class Sink : public korventa::calculation::CheckedSink {
public:
    void addRoot(const korventa::calculation::Root&) override { ++roots; }
    int roots = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    const std::size_t size = megabytes * 1000 * 1000;
    const double bytes = static_cast<double>(size);

    std::string longText(size, '0');
    longText += '1';
    // The calculation alone, as korventa-solve runs it on these texts.
    Sink sink;
    const double alone = seconds([&] {
        std::array<std::string_view, 11> texts{"-2", "0", longText, "0", "0", "0",
                                               "0",  "0", "0",      "0", "0"};
        korventa::calculation::CheckedCalculation calculation;
        calculation.setExactForms(true);
        calculation.run(texts, ".", korventa::calculation::Checking::On, sink);
    });

    TForm1 form;
    form.show();
    QApplication::processEvents();
    const double before = residentBytes();
    const double peakBefore = peakBytes();
    QApplication::clipboard()->setText(QString::fromStdString(longText + " 0 -2"));
    longText = std::string();
    const double afterClipboard = residentBytes();

    const double paste = seconds([&] {
        form.pastePolynomialAction()->trigger();
        QApplication::processEvents();
    });
    const double enter = seconds([&] {
        form.Button1Click();
        QApplication::processEvents();
    });
    const int lines = form.findChild<QListWidget*>(QStringLiteral("Liste"))->count();
    const double peak = peakBytes();

    // Cleared as a user clears a field: all selected, Delete.
    for (QLineEdit* field : form.findChildren<QLineEdit*>()) {
        field->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
    }
    QApplication::clipboard()->clear();
    QApplication::processEvents();
    const double held = residentBytes() - before;

    // Ctrl+V into a field against the field menu's "Einfügen"; the field is
    // cleared as above after each paste. First into a field that never
    // held a long text, one field each way, then into the same fields again.
    QApplication::clipboard()->setText(QString(static_cast<qsizetype>(size), u'0') + u'1');
    const auto clear = [&](QLineEdit* field) {
        field->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QApplication::processEvents();
    };
    QLineEdit* keyField = form.findChild<QLineEdit*>(QStringLiteral("E11"));
    QLineEdit* menuField = form.findChild<QLineEdit*>(QStringLiteral("E12"));
    const auto pasteByKey = [&] {
        keyField->setFocus();
        // As a key arrives: offered to the shortcuts first, then pressed.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(keyField, &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(keyField, &press);
        QApplication::processEvents();
    };
    const auto pasteByMenu = [&] {
        menuField->setFocus();
        const std::unique_ptr<QMenu> menu(form.createContextMenu(menuField));
        for (QAction* entry : menu->actions()) {
            if (entry->text().endsWith(QStringLiteral("\tCtrl+V")))
                entry->trigger();
        }
        QApplication::processEvents();
    };
    const double firstByKey = seconds(pasteByKey);
    clear(keyField);
    const double firstByMenu = seconds(pasteByMenu);
    clear(menuField);
    double byKey = 0.0, byMenu = 0.0;
    // Four rounds, each way first in turn, so that neither pays for the
    // memory the other left.
    for (int round = 0; round < 4; ++round) {
        if (round % 2 == 0) {
            byKey += seconds(pasteByKey);
            clear(keyField);
            byMenu += seconds(pasteByMenu);
            clear(menuField);
        } else {
            byMenu += seconds(pasteByMenu);
            clear(menuField);
            byKey += seconds(pasteByKey);
            clear(keyField);
        }
    }
    QApplication::clipboard()->clear();

    std::printf("text: %zu MB, %d root lines (calculation alone: %d)\n", megabytes, lines,
                sink.roots);
    std::printf("paste / calculation alone:  %8.1f\n", paste / alone);
    std::printf("Enter / calculation alone:  %8.1f\n", enter / alone);
    std::printf("clipboard / text size:      %8.2f\n", (afterClipboard - before) / bytes);
    std::printf("peak growth / text size:    %8.2f\n",
                (peak - std::max(peakBefore, before)) / bytes);
    std::printf("held after clearing / text: %8.2f\n", held / bytes);
    std::printf("Ctrl+V / menu's Einfügen, first paste into a field: %8.2f\n",
                firstByKey / firstByMenu);
    std::printf("Ctrl+V / menu's Einfügen, later pastes:             %8.2f\n", byKey / byMenu);
    std::printf("(times: calculation alone %.3f s, paste %.3f s, Enter %.3f s, Ctrl+V %.3f s "
                "first and %.3f s later, Einfügen %.3f s first and %.3f s later)\n",
                alone, paste, enter, firstByKey, byKey / 4, firstByMenu, byMenu / 4);
    return 0;
}
