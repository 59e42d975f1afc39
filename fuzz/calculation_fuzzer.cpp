// The whole calculation over eleven arbitrary texts.
//
// Input: the first byte picks the decimal separator ("." when even, ","
// when odd); then the eleven texts, constant term first, each ended by a
// backslash followed by any byte other than a backslash ("\\" stands for
// one backslash), as FuzzedDataProvider::ConsumeRandomLengthString reads
// them; missing texts are empty.
//
// Every run without checking (Checking::Off) lists at most 10 lines, none
// of them with "nan" or "inf", and one line per real root or two per pair
// that the root finder reports; a failure is either the message of
// the lowest text that is not a number (the lower texts all being numbers),
// with no line listed, or one of the three floating-point messages. The same
// texts give the same result twice in a row.
//
// The checked calculation on the same texts agrees: the same failure, except
// that an invalid operation may be mended; lines that are verified and not
// mended are the root finder's own; a certificate for every line exactly
// when the lines are verified, each a bound >= 0 with a multiplicity of 1 to
// 10; mended lines are never more than the degree.

#include "calculation/errorbox.h"
#include "command/equation.h"
#include "solver/faults.h"
#include "solver/rootfinder.h"
#include "words/messages.h"
#include "command/textreal.h"
#include "calculation/checkedcalculation.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

using korventa::command::CoefficientCount;
namespace words = korventa::words;

struct Result {
    std::vector<std::string> lines;
    int reportedLines = 0;
    std::string error; // the error box's text, empty without a failure

    bool operator==(const Result&) const = default;
};

// Counts the lines of the roots that the root finder reports.
class CycleCounter : public korventa::solver::RootSink {
public:
    explicit CycleCounter(int& lines) : m_lines(lines) {}
    void cycleEnded(const korventa::solver::CycleReport& cycle) override
    {
        m_lines += cycle.pair ? 2 : 1;
    }

private:
    int& m_lines;
};

struct Checked : korventa::calculation::CheckedSink {
    void addRoot(const korventa::calculation::Root& root) override
    {
        result.lines.emplace_back(root.text);
        certified += root.certificate ? 1 : 0;
        if (root.certificate &&
            !(root.certificate->radius >= 0.0 && root.certificate->multiplicity >= 1 &&
              root.certificate->multiplicity <= 10))
            badCertificate = true;
    }
    void verificationEnded(const korventa::calculation::Verification& v) override
    {
        verification = v;
    }

    Result result;
    std::size_t certified = 0;
    bool badCertificate = false;
    korventa::calculation::Verification verification;
};

Checked runChecked(const std::array<std::string_view, CoefficientCount>& texts,
                   std::string_view separator, korventa::calculation::Checking checking)
{
    Checked checked;
    try {
        korventa::calculation::CheckedCalculation().run(texts, separator, checking, checked);
    } catch (const std::exception& failure) {
        checked.result.error = korventa::calculation::errorBoxText(failure);
    }
    return checked;
}

// The calculation without checking, and the number of lines of the roots
// that the root finder reports for the same equation.
Result run(const std::array<std::string_view, CoefficientCount>& texts, std::string_view separator)
{
    Result result = runChecked(texts, separator, korventa::calculation::Checking::Off).result;
    try {
        korventa::solver::CoeffArray Coeffs =
            korventa::command::readEquation(texts, separator).Coeffs;
        CycleCounter counter(result.reportedLines);
        korventa::solver::FindRoots(Coeffs, counter);
    } catch (const std::exception&) {
        // The failure is the calculation's, compared above.
    }
    return result;
}

[[noreturn]] void fail(const char* what,
                       const std::array<std::string_view, CoefficientCount>& texts,
                       const Result& result)
{
    std::fprintf(stderr, "%s\n", what);
    for (int power = 0; power < CoefficientCount; ++power) {
        std::fprintf(stderr, "  x^%d:", power);
        for (const char c : texts[static_cast<std::size_t>(power)])
            std::fprintf(stderr, " %02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        std::fprintf(stderr, "\n");
    }
    for (const std::string& line : result.lines)
        std::fprintf(stderr, "  line \"%s\"\n", line.c_str());
    std::fprintf(stderr, "  error \"%s\"\n", result.error.c_str());
    std::abort();
}

bool isNumber(std::string_view text, std::string_view separator)
{
    try {
        korventa::command::textToCoefficient(text, separator);
    } catch (const korventa::EConvertError&) {
        return false;
    } catch (const korventa::EOverflow&) {
    }
    return true;
}

// The power whose text the message quotes, when it is the conversion
// message of the lowest text that is not a number; -1 otherwise.
int quotedPower(const std::string& error,
                const std::array<std::string_view, CoefficientCount>& texts,
                std::string_view separator)
{
    for (int power = 0; power < CoefficientCount; ++power) {
        const std::string_view text = texts[static_cast<std::size_t>(power)];
        if (isNumber(text, separator))
            continue;
        const std::string expected = korventa::calculation::errorBoxText(
            words::notAReal(korventa::calculation::shortQuote(text)));
        return error == expected ? power : -1;
    }
    return -1;
}

bool isKnownFault(const std::string& error)
{
    using korventa::calculation::errorBoxText;
    return error == errorBoxText(words::Overflow) || error == errorBoxText(words::InvalidOp) ||
           error == errorBoxText(words::ZeroDivide);
}

bool showsNonFinite(const std::string& line)
{
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string_view separator =
        (provider.ConsumeIntegral<std::uint8_t>() & 1) != 0 ? "," : ".";
    std::array<std::string, CoefficientCount> owned;
    std::array<std::string_view, CoefficientCount> texts;
    for (int power = 0; power < CoefficientCount; ++power) {
        owned[static_cast<std::size_t>(power)] = provider.ConsumeRandomLengthString();
        texts[static_cast<std::size_t>(power)] = owned[static_cast<std::size_t>(power)];
    }

    const Result first = run(texts, separator);
    if (first.lines.size() > 10)
        fail("more than 10 lines", texts, first);
    if (first.reportedLines != static_cast<int>(first.lines.size()))
        fail("lines do not match the roots reported", texts, first);
    for (const std::string& line : first.lines)
        if (showsNonFinite(line))
            fail("a line shows a non-finite value", texts, first);
    if (!first.error.empty() && !isKnownFault(first.error)) {
        if (quotedPower(first.error, texts, separator) < 0)
            fail("unknown message", texts, first);
        if (!first.lines.empty())
            fail("lines listed before a text was read", texts, first);
    }

    const Result second = run(texts, separator);
    if (second != first)
        fail("the second run differs from the first", texts, second);

    const Checked checked = runChecked(texts, separator, korventa::calculation::Checking::On);
    const Result& c = checked.result;
    const bool mendedInvalidOp =
        first.error == korventa::calculation::errorBoxText(words::InvalidOp) && c.error.empty();
    if (c.error != first.error && !mendedInvalidOp)
        fail("the checked calculation fails otherwise", texts, c);
    if (c.error.empty()) {
        const auto& v = checked.verification;
        if (v.verified && !v.mended && c.lines != first.lines)
            fail("verified lines differ from the root finder's", texts, c);
        if (checked.certified != (v.verified ? c.lines.size() : 0))
            fail("certificates do not match the verification", texts, c);
        if (v.mended && c.lines.size() > 10)
            fail("more mended lines than the degree allows", texts, c);
        if (!v.mended && !mendedInvalidOp && c.lines != first.lines)
            fail("unmended lines differ from the root finder's", texts, c);
    }
    if (checked.badCertificate)
        fail("a certificate out of range", texts, c);
    return 0;
}
