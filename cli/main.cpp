// korventa-solve: see solvetool.h.

#include "cli/channels.h"
#include "cli/solvetool.h"
#include "command/separator.h"

#include <clocale>
#include <iostream>
#include <string_view>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The system's reasons for a failed read or write in the user's
    // language. Numbers never depend on the process's locale: the decimal
    // separator comes from the rule that the window follows too.
    std::setlocale(LC_ALL, "");
    const std::string separator = korventa::command::localeDecimalSeparator();

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    korventa::cli::FileInput in(STDIN_FILENO);
    korventa::cli::FileOutput out(STDOUT_FILENO);
    return korventa::cli::runSolveTool(args, in, out, std::cerr, separator);
}
