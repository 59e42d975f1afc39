// Start-up: the application object, the one window Form1, the event loop.

#include "app/application.h"
#include "app/tform1.h"
#include "words/messages.h"
#include "words/windowwords.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Messages that Qt gives while it connects to the display. They are held
// back: if no display can be reached, one line saying so is clearer than
// the platform plugin's diagnostics followed by an abort.
struct StartupMessage {
    QtMsgType type;
    QString text;
    std::string category;
};
std::vector<StartupMessage> heldMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const std::string_view said = korventa::windowwords::NoDisplay;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(said.size()), said.data());
        std::_Exit(1);
    }
    StartupMessage held{type, text, context.category ? context.category : ""};
    heldMessages.push_back(std::move(held));
}

void replayStartupMessages()
{
    for (StartupMessage& held : heldMessages) {
        QMessageLogContext context;
        context.category = held.category.c_str();
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered before Qt looks for a display, so it works without one.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option(argv[i]);
        if (option == "--version" || option == "--help") {
            const std::string text =
                option == "--help"
                    ? std::string(korventa::windowwords::WindowUsage)
                    : korventa::words::versionText(korventa::windowwords::ProgramName);
            return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                           std::fflush(stdout) == 0
                       ? EXIT_SUCCESS
                       : EXIT_FAILURE;
        }
    }
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    replayStartupMessages();

    korventa::app::setUpApplication(application);

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
