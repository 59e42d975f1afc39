// korventa-solve: see solvetool.h.

#include "cli/solvetool.h"
#include "command/textreal.h"

#include <clocale>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // The default decimal separator is that of the user's locale, as in the
    // window; the rest of the tool does not depend on the locale.
    const char* locale = std::setlocale(LC_NUMERIC, "");
    const std::string_view separator = korventa::command::decimalSeparatorOrPoint(
        locale != nullptr ? std::localeconv()->decimal_point : ".");

    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return korventa::cli::runSolveTool(args, std::cin, std::cout, std::cerr, separator);
}
