// korventa-solve: see solvetool.h.

#include "cli/channels.h"
#include "cli/solvetool.h"
#include "command/separator.h"

#include <iostream>
#include <string_view>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The environment's locale names the default decimal separator, by the
    // rule that the window follows too; the process itself stays in the C
    // locale, so nothing else it writes depends on it.
    const std::string separator = korventa::command::localeDecimalSeparator();

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    korventa::cli::FileInput in(STDIN_FILENO);
    korventa::cli::FileOutput out(STDOUT_FILENO);
    return korventa::cli::runSolveTool(args, in, out, std::cerr, separator);
}
