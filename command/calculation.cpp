#include "command/calculation.h"

#include "command/messages.h"
#include "command/textreal.h"
#include "command/utf8.h"

#include <utility>

namespace korventa::command {

namespace {

// Stores the coefficient of every power, constant term first, so that the
// first bad text met is that of the lowest power.
template <typename TextOfPower>
void storeCoefficients(const TextOfPower& textOf, std::string_view separator,
                       solver::CoeffArray& Coeffs)
{
    for (int power = 0; power < CoefficientCount; ++power)
        Coeffs[power] = textToCoefficient(textOf(power), separator);
}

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

} // namespace

std::array<std::string_view, CoefficientCount>
textsByPower(std::span<const std::string_view> highestFirst)
{
    std::array<std::string_view, CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = highestFirst.size();
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = highestFirst[i];
    return byPower;
}

void readCoeffs(const FieldTextReader& fieldText, std::string_view separator,
                solver::CoeffArray& Coeffs)
{
    storeCoefficients(fieldText, separator, Coeffs);
}

void readCoeffs(std::span<const std::string_view, CoefficientCount> textsByPower,
                std::string_view separator, solver::CoeffArray& Coeffs)
{
    storeCoefficients([&](int power) { return textsByPower[power]; }, separator, Coeffs);
}

void calculate(const FieldTextReader& fieldText, std::string_view separator, solver::RootSink& sink)
{
    solver::CoeffArray Coeffs;
    readCoeffs(fieldText, separator, Coeffs);
    solver::FindRoots(Coeffs, sink);
}

void calculate(std::span<const std::string_view, CoefficientCount> textsByPower,
               std::string_view separator, solver::RootSink& sink)
{
    solver::CoeffArray Coeffs;
    readCoeffs(textsByPower, separator, Coeffs);
    solver::FindRoots(Coeffs, sink);
}

std::string errorBoxText(std::string_view message)
{
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

std::string errorBoxText(const std::exception& failure)
{
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return errorBoxText(convert->message());
    return errorBoxText(failure.what());
}

std::string isolatedErrorBoxText(const std::exception& failure)
{
    const auto* convert = dynamic_cast<const EConvertError*>(&failure);
    if (convert == nullptr)
        return errorBoxText(failure);
    const std::string_view text = convert->text();
    std::string message(messages::NotARealBefore);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = nextCodePoint(text.substr(i));
        if (isParagraphSeparator(c)) {
            appendIsolated(message, text.substr(start, i - start));
            message.append(text.substr(i, length));
            start = i + length;
        }
        i += length;
    }
    appendIsolated(message, text.substr(start));
    message.append(messages::NotARealAfter);
    return errorBoxText(message);
}

} // namespace korventa::command
