/*
 * Words the certificate of a root line: a multiplicity phrase for multiple roots, then either the
 * exact wording or an upper bound on the deviation. The overload for a whole verification picks
 * the line's certificate and passes it to the other. Whatever fails the checks in either gets the
 * NotVerified message.
 */
#include "verify/certificatetext.h"

#include "command/messages.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korventa::verify {

namespace {

using messages::MultiplicityWords;

constexpr std::array<std::string_view, 10> SuperscriptDigits{"⁰", "¹", "²", "³", "⁴",
                                                             "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view SuperscriptMinus = "⁻";
constexpr std::string_view MiddleDot = "·";

// `bound` with one significant digit, rounded up: the decimal expansion of a
// double has at most 767 significant digits, so 800 give it exactly and any
// nonzero digit after the first raises it.
std::string oneDigitAbove(double bound)
{
    // The longest output, one digit, a point, 800 decimals and an exponent such as e-308, takes
    // 807 characters and a terminator.
    std::array<char, 840> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.800e", bound);
    int digit = buffer[0] - '0';
    const char* p = buffer.data() + 2;
    bool rest = false;
    for (; *p != 'e'; ++p)
        rest = rest || *p != '0';
    int exponent = std::atoi(p + 1);
    // Any remainder raises the digit, so 0.25 gives 3·10⁻¹. A raised 9 carries into the exponent:
    // 0.00096 is read as 9 and -4 and becomes 1·10⁻³.
    if (rest && ++digit == 10) {
        digit = 1;
        ++exponent;
    }
    std::string text(1, static_cast<char>('0' + digit));
    if (exponent == 0)
        return text;
    text += MiddleDot;
    text += "10";
    if (exponent < 0)
        text += SuperscriptMinus;
    const std::string digits = std::to_string(std::abs(exponent));
    for (const char c : digits)
        text += SuperscriptDigits[static_cast<std::size_t>(c - '0')];
    return text;
}

} // namespace

std::string certificateText(const LineCertificate& certificate)
{
    // The negated comparison refuses a NaN radius too, and the multiplicity range keeps the index
    // into MultiplicityWords valid.
    if (!(certificate.radius >= 0.0) || !std::isfinite(certificate.radius) ||
        certificate.multiplicity < 1 ||
        certificate.multiplicity >= static_cast<int>(MultiplicityWords.size()))
        return std::string(messages::NotVerified);
    std::string text;
    if (certificate.multiplicity > 1) {
        text += MultiplicityWords[static_cast<std::size_t>(certificate.multiplicity)];
        text += messages::MultipleRootAfterWord;
    }
    if (certificate.radius == 0.0)
        text += messages::Exact;
    else
        text.append(messages::DeviationAtMost).append(oneDigitAbove(certificate.radius));
    return text;
}

std::string certificateText(const Verification& verification, std::size_t line)
{
    if (!verification.verified || line >= verification.certificates.size())
        return std::string(messages::NotVerified);
    return certificateText(verification.certificates[line]);
}

} // namespace korventa::verify
