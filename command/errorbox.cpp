#include "command/errorbox.h"

#include "words/messages.h"
#include "command/textreal.h"
#include "command/utf8.h"

#include <utility>

namespace korventa::command {

namespace {

constexpr std::string_view FirstStrongIsolate = "\u2068";
constexpr std::string_view PopDirectionalIsolate = "\u2069";

// The code point at the start of `text` and its length in bytes; a byte
// that begins no valid sequence stands for U+FFFD.
std::pair<char32_t, std::size_t> nextCodePoint(std::string_view text)
{
    const std::size_t length = utf8SequenceLength(text);
    if (length == 0)
        return {U'\uFFFD', 1};
    return {utf8CodePoint(text.substr(0, length)), length};
}

// Characters that end a paragraph for the bidirectional algorithm: every
// embedding and isolate ends with them.
bool isParagraphSeparator(char32_t c)
{
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

// One paragraph of a user's text between isolate marks: first one mark for
// each isolate end that the paragraph has without its start, so that those
// ends close marks of ours, then the paragraph, then one end for each isolate
// that is still open, the outermost of ours last.
void appendIsolated(std::string& out, std::string_view paragraph)
{
    int open = 0;
    int unopened = 0;
    for (std::size_t i = 0; i < paragraph.size();) {
        const auto [c, length] = nextCodePoint(paragraph.substr(i));
        if (c >= 0x2066 && c <= 0x2068)
            ++open;
        else if (c == 0x2069 && open > 0)
            --open;
        else if (c == 0x2069)
            ++unopened;
        i += length;
    }
    for (int k = 0; k <= unopened; ++k)
        out.append(FirstStrongIsolate);
    out.append(paragraph);
    for (int k = 0; k <= open; ++k)
        out.append(PopDirectionalIsolate);
}

// A "." is appended when the last byte has a code above that of the period.
std::string withPeriod(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace

std::string errorBoxText(std::string_view message)
{
    return withPeriod(std::string(message));
}

std::string errorBoxText(const std::exception& failure)
{
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return withPeriod(convert->message());
    return errorBoxText(failure.what());
}

std::string isolatedErrorBoxText(const std::exception& failure)
{
    const auto* convert = dynamic_cast<const EConvertError*>(&failure);
    if (convert == nullptr)
        return errorBoxText(failure);
    const std::string_view text = convert->text();
    std::string quoted;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = nextCodePoint(text.substr(i));
        if (isParagraphSeparator(c)) {
            appendIsolated(quoted, text.substr(start, i - start));
            quoted.append(text.substr(i, length));
            start = i + length;
        }
        i += length;
    }
    appendIsolated(quoted, text.substr(start));
    return withPeriod(words::filled(words::NotAReal, {quoted}));
}

} // namespace korventa::command
