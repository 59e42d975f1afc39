#pragma once
// The texts of root certificates, as the window shows them.

#include "verify/exactforms.h"
#include "verify/verify.h"

#include <cstddef>
#include <string>

namespace korventa::calculation {

using verify::ExactForm;
using verify::LineCertificate;

// The German text of a certificate for the window's tooltips, for example
// "Abweichung höchstens 3·10⁻¹⁶", "dreifache Nullstelle, exakt" or
// "doppelte Nullstelle, Abweichung höchstens 2·10⁻¹⁷". The bound is shown
// with one significant digit, rounded up: "d" for 1 <= bound < 10, otherwise
// "d·10ⁿ". A non-finite radius or multiplicity beyond 10 gives words::NotVerified.
std::string certificateText(const LineCertificate& certificate);

// The text for line `line` of a verification; words::NotVerified when
// !verification.verified.
std::string certificateText(const verify::Verification& verification, std::size_t line);

// The certificate's text with the exact form added: "Abweichung höchstens
// 3·10⁻¹⁶, exakt: √2"; "dreifache Nullstelle, exakt: 1" when the line is
// the root exactly.
std::string certificateText(const LineCertificate& certificate, const ExactForm& form);

} // namespace korventa::calculation
