/*
 * Copies a message character by character, replacing what a terminal would not show plainly with
 * hexadecimal escapes.
 */
#include "cli/terminaltext.h"

#include "command/utf8.h"

namespace korventa::cli {

std::string forTerminal(std::string_view message)
{
    using command::HexCase;
    std::string shown;
    shown.reserve(message.size());
    command::forEachCharacter(message, [&](const command::Utf8Character& c) {
        if (c.valid && (c.codePoint == U'\t' || !command::isHiddenCharacter(c.codePoint))) {
            shown += c.bytes;
            return;
        }
        // An escape character becomes \x1b, and U+202E, three bytes long, becomes \xe2\x80\xae.
        for (const char byte : c.bytes) {
            shown += "\\x";
            command::appendHex(shown, static_cast<unsigned char>(byte), 2, HexCase::Lower);
        }
    });
    return shown;
}

} // namespace korventa::cli
