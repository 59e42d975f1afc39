#include "calculation/certificatetext.h"

#include "text/notation.h"
#include "words/messages.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korventa::calculation {

namespace {

using words::MultiplicityWords;

// `bound` with one significant digit, rounded up: the decimal expansion of a
// double has at most 767 significant digits, so 800 give it exactly and any
// nonzero digit after the first raises it. std::to_chars writes the same
// exact digits as printf's "%.800e", about twenty times as fast; a root line
// of the window waits for this text.
std::string oneDigitAbove(double bound)
{
    std::array<char, 840> buffer{};
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, bound,
                      std::chars_format::scientific, 800);
    *written.ptr = '\0';
    int digit = buffer[0] - '0';
    const char* p = buffer.data() + 2;
    bool rest = false;
    for (; *p != 'e'; ++p)
        rest = rest || *p != '0';
    int exponent = std::atoi(p + 1);
    if (rest && ++digit == 10) {
        digit = 1;
        ++exponent;
    }
    std::string shown(1, static_cast<char>('0' + digit));
    if (exponent == 0)
        return shown;
    return shown.append(text::MiddleDot).append(text::superscriptPowerOfTen(exponent));
}

} // namespace

std::string certificateText(const LineCertificate& certificate)
{
    if (!(certificate.radius >= 0.0) || !std::isfinite(certificate.radius) ||
        certificate.multiplicity < 1 ||
        certificate.multiplicity >= static_cast<int>(MultiplicityWords.size()))
        return std::string(words::NotVerified);
    const std::string bound =
        certificate.radius == 0.0
            ? std::string(words::Exact)
            : words::filled(words::DeviationAtMost, {oneDigitAbove(certificate.radius)});
    if (certificate.multiplicity == 1)
        return bound;
    return words::filled(
        words::MultipleRoot,
        {MultiplicityWords[static_cast<std::size_t>(certificate.multiplicity)], bound});
}

std::string certificateText(const verify::Verification& verification, std::size_t line)
{
    if (!verification.verified || line >= verification.certificates.size())
        return std::string(words::NotVerified);
    return certificateText(verification.certificates[line]);
}

std::string certificateText(const LineCertificate& certificate, const ExactForm& form)
{
    std::string text = certificateText(certificate);
    if (text.ends_with(words::Exact))
        text.append(words::ExactFormAfterWord);
    else
        text.append(words::ExactFormAfter);
    return text.append(form.text);
}

} // namespace korventa::calculation
