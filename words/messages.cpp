/*
 * Builds the message texts that are more than one constant, by joining constants or by putting
 * parts into a pattern in a single pass.
 */
#include "words/messages.h"

#include <cstddef>

namespace korventa::words {

std::string filled(std::string_view pattern, std::initializer_list<std::string_view> parts)
{
    std::size_t size = pattern.size();
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // One digit counts: "%2" gives '2' - '1' = 1, the second part. A character below '1' wraps
        // to a huge n, so "%0" stays as written, like a final '%'.
        const std::size_t n =
            i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : parts.size();
        if (pattern[i] == '%' && n < parts.size()) {
            // Inserted text is not scanned again, so a "%1" within it stays.
            text += parts.begin()[n];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string notAReal(std::string_view text)
{
    return filled(NotAReal, {text});
}

std::string versionText(std::string_view program)
{
    return std::string(program)
        .append(" " KORVENTA_VERSION "\n")
        .append(CopyrightLine)
        .append("\n")
        .append(LicenceLines)
        .append("\n");
}

std::string solveToolUsage()
{
    return std::string(UsageLine).append("\n").append(UsageBody);
}

} // namespace korventa::words
