#pragma once
// One root as the calculation finally lists it: the line the list shows,
// the value it stands for and, when verified, its certificate and, when
// asked for and proven, its exact form. The window's
// list and plot and korventa-solve's output are all made from it.

#include "verify/exactforms.h"
#include "verify/verify.h"

#include <optional>
#include <string>

namespace korventa::calculation {

// A root's value, certificate and exact form are the proof's own types.
using verify::ExactForm;
using verify::LineCertificate;
using verify::LineValue;

struct Root {
    std::string text;                           // the line, as the list shows it
    LineValue value{};                          // x + yi as listed: a real line is (x, 0)
    std::optional<LineCertificate> certificate; // unset: not verified
    std::optional<ExactForm> exact;             // unset: not asked for, or none proven
};

} // namespace korventa::calculation
