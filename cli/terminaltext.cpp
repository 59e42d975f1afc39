#include "cli/terminaltext.h"

#include "command/utf8.h"

namespace korventa::cli {

using command::utf8SequenceLength;

std::string forTerminal(std::string_view message)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    std::size_t i = 0;
    while (i < message.size()) {
        const auto c = static_cast<unsigned char>(message[i]);
        const std::size_t length = utf8SequenceLength(message.substr(i));
        const bool c1Control =
            length == 2 && c == 0xC2 && static_cast<unsigned char>(message[i + 1]) < 0xA0;
        const bool directional =
            length > 1 &&
            command::isDirectionalFormatting(command::utf8CodePoint(message.substr(i, length)));
        if (length != 0 && !c1Control && !directional && (c >= 0x20 || c == '\t') && c != 0x7F) {
            shown.append(message.substr(i, length));
            i += length;
            continue;
        }
        const std::size_t count = c1Control || directional ? length : 1;
        for (std::size_t k = 0; k < count; ++k) {
            const auto b = static_cast<unsigned char>(message[i + k]);
            shown += "\\x";
            shown += Hex[b >> 4];
            shown += Hex[b & 0xF];
        }
        i += count;
    }
    return shown;
}

} // namespace korventa::cli
