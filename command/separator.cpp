#include "command/separator.h"

#include "command/utf8.h"

#include <langinfo.h>
#include <locale.h>

namespace korventa::command {

bool isDecimalSeparator(std::string_view candidate)
{
    const std::size_t length = utf8SequenceLength(candidate);
    if (length == 0 || length != candidate.size())
        return false;
    const char32_t c = utf8CodePoint(candidate);
    const bool syntax =
        (c >= U'0' && c <= U'9') || c == U'E' || c == U'e' || c == U'+' || c == U'-' || c == U' ';
    return !isHiddenCharacter(c) && !syntax;
}

std::string_view decimalSeparatorOrPoint(std::string_view candidate)
{
    return isDecimalSeparator(candidate) ? candidate : std::string_view(".");
}

std::string localeDecimalSeparator()
{
    // A locale object of its own, not the process's: the answer does not
    // depend on whether and how the program called setlocale, and asking
    // changes nothing for other threads.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{})
        return ".";
    std::string point(decimalSeparatorOrPoint(nl_langinfo_l(RADIXCHAR, numeric)));
    freelocale(numeric);
    return point;
}

} // namespace korventa::command
