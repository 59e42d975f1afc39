#pragma once
// One root as the calculation finally lists it: the line the list shows,
// the value it stands for and, when verified, its certificate and, when
// asked for and proven, its exact form and its digits. The window's
// list and plot and korventa-solve's output are all made from it.

#include "verify/digits.h"
#include "verify/exactforms.h"
#include "verify/verify.h"

#include <optional>
#include <string>

namespace korventa::calculation {

// A root's value, certificate, exact form and digits are the proof's own
// types; digitsLine writes the digits in the layout of a root line.
using verify::digitsLine;
using verify::ExactForm;
using verify::LineCertificate;
using verify::LineDigits;
using verify::LineValue;

struct Root {
    std::string text;                           // the line, as the list shows it
    LineValue value{};                          // x + yi as listed: a real line is (x, 0)
    std::optional<LineCertificate> certificate; // unset: not verified
    std::optional<ExactForm> exact;             // unset: not asked for, or none proven
    std::optional<LineDigits> digits;           // unset: not asked for, or not proven
};

} // namespace korventa::calculation
