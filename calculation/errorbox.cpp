#include "calculation/errorbox.h"

#include "command/polynomialtext.h"
#include "command/textreal.h"
#include "command/utf8.h"
#include "solver/faults.h"
#include "words/messages.h"

#include <array>

namespace korventa::calculation {

namespace {

using command::appendCodePointName;
using command::forEachCharacter;
using command::isHiddenCharacter;
using command::isRightToLeft;
using command::Utf8Character;

constexpr std::string_view Ellipsis = "\u2026";
constexpr std::string_view FirstStrongIsolate = "\u2068";
constexpr std::string_view PopDirectionalIsolate = "\u2069";
constexpr std::string_view NameOpens = "\u27E8";
constexpr std::string_view NameCloses = "\u27E9";
constexpr std::string_view ReplacementCharacter = "\uFFFD";

// A "." is appended when the last byte has a code above that of the period.
std::string withPeriod(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

// Appends `part` with its hidden characters named; tells whether it holds a
// right-to-left letter.
bool appendVisibly(std::string& out, std::string_view part)
{
    bool rightToLeft = false;
    forEachCharacter(part, [&](const Utf8Character& c) {
        if (!c.valid) {
            out += ReplacementCharacter;
        } else if (isHiddenCharacter(c.codePoint)) {
            out += NameOpens;
            appendCodePointName(out, c.codePoint);
            out += NameCloses;
        } else {
            out += c.bytes;
            rightToLeft = rightToLeft || isRightToLeft(c.codePoint);
        }
    });
    return rightToLeft;
}

// The user's text as the window's box quotes it: shortened, then with its
// hidden characters named, set apart when it holds right-to-left letters.
std::string windowQuote(std::string_view text)
{
    std::string quoted;
    if (!appendVisibly(quoted, shortQuote(text)))
        return quoted;
    return std::string(FirstStrongIsolate).append(quoted).append(PopDirectionalIsolate);
}

// `message` with the user's text it quotes shortened. Every pattern of the
// words quotes at most one text, between the sentence's first and last
// apostrophe, so a text that holds apostrophes itself is taken whole.
std::string withShortQuote(const std::string& message)
{
    const std::size_t opens = message.find('\'');
    const std::size_t closes = message.rfind('\'');
    if (opens == std::string::npos || closes == opens)
        return message;
    const std::string_view text = std::string_view(message).substr(opens + 1, closes - opens - 1);
    return message.substr(0, opens + 1) + shortQuote(text) + message.substr(closes);
}

} // namespace

std::string shortQuote(std::string_view text)
{
    std::size_t count = 0;
    std::size_t headEnd = text.size();
    // The starts of the last QuotedEnds characters met, oldest at count % QuotedEnds:
    // one pass finds both ends, however long the text is.
    std::array<std::size_t, QuotedEnds> lastStarts{};
    forEachCharacter(text, [&](const Utf8Character& c) {
        const auto start = static_cast<std::size_t>(c.bytes.data() - text.data());
        if (count == QuotedEnds)
            headEnd = start;
        lastStarts[count % QuotedEnds] = start;
        ++count;
    });
    if (count <= LongestQuote)
        return std::string(text);
    return std::string(text.substr(0, headEnd))
        .append(Ellipsis)
        .append(text.substr(lastStarts[count % QuotedEnds]));
}

std::string errorBoxText(std::string_view message)
{
    return withPeriod(std::string(message));
}

std::string faultMessage(const std::exception& failure)
{
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return words::notAReal(shortQuote(convert->text()));
    if (const auto* refused = dynamic_cast<const command::RefusedText*>(&failure))
        return withShortQuote(refused->message());
    if (const auto* fault = dynamic_cast<const Fault*>(&failure)) {
        switch (fault->code()) {
        case FaultCode::Overflow:
            return std::string(words::Overflow);
        case FaultCode::InvalidOp:
            return std::string(words::InvalidOp);
        case FaultCode::ZeroDivide:
            return std::string(words::ZeroDivide);
        default:
            break;
        }
    }
    return failure.what();
}

std::string errorBoxText(const std::exception& failure)
{
    return withPeriod(faultMessage(failure));
}

std::string windowErrorBoxText(const std::exception& failure)
{
    const auto* convert = dynamic_cast<const EConvertError*>(&failure);
    if (convert == nullptr)
        return errorBoxText(failure);
    return withPeriod(words::filled(words::NotAReal, {windowQuote(convert->text())}));
}

} // namespace korventa::calculation
