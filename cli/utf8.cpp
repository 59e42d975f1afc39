/*
 * Measures the UTF-8 sequence at the start of a text: the lead byte fixes the length, then the
 * bytes after it are checked.
 */
#include "cli/utf8.h"

namespace korventa::cli {

std::size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) {
        // The bound is tested before the byte is read, so a sequence cut off by the end of the
        // text gives 0.
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    if (text.empty())
        return 0;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0; // overlong, or a surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0; // overlong, or beyond U+10FFFF
        return 4;
    }
    // Stray continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up end here.
    return 0;
}

} // namespace korventa::cli
