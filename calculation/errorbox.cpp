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

// The user's text as the window's box quotes it; one pass to find where its
// ends are, one over those ends only.
std::string windowQuote(std::string_view text)
{
    std::size_t count = 0;
    std::size_t headEnd = text.size();
    // The starts of the last QuotedEnds characters met, oldest at count % QuotedEnds.
    std::array<std::size_t, QuotedEnds> lastStarts{};
    forEachCharacter(text, [&](const Utf8Character& c) {
        const auto start = static_cast<std::size_t>(c.bytes.data() - text.data());
        if (count == QuotedEnds)
            headEnd = start;
        lastStarts[count % QuotedEnds] = start;
        ++count;
    });
    std::string quoted;
    bool rightToLeft = false;
    if (count <= LongestQuote) {
        rightToLeft = appendVisibly(quoted, text);
    } else {
        rightToLeft = appendVisibly(quoted, text.substr(0, headEnd));
        quoted += Ellipsis;
        const bool tailRightToLeft =
            appendVisibly(quoted, text.substr(lastStarts[count % QuotedEnds]));
        rightToLeft = rightToLeft || tailRightToLeft;
    }
    if (!rightToLeft)
        return quoted;
    return std::string(FirstStrongIsolate).append(quoted).append(PopDirectionalIsolate);
}

} // namespace

std::string errorBoxText(std::string_view message)
{
    return withPeriod(std::string(message));
}

std::string faultMessage(const std::exception& failure)
{
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return convert->message();
    if (const auto* refused = dynamic_cast<const command::RefusedText*>(&failure))
        return refused->message();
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
