#pragma once
// Proven digits: the exact roots that a verified answer's lines stand for,
// each part correctly rounded to a number of significant digits.
//
// A line's digits are those of an exact root it is certified for: mended
// lines are the exact roots in order; found lines are matched to the exact
// roots as the verification matches them (each line to a root it is sound
// for, the roots counted with multiplicity, one to one). The digits come
// from the roots' isolating balls, refined until both ends of each part
// round alike (ExactRoots::digits), so every digit shown is proven.
//
// Budget: the exact roots' own (ExactRoots::BudgetBits, PrecisionCap) and,
// for the digits, a precision cap that grows with the digits asked for
// (ExactRoots::digitsPrecisionCap: about 17,500 bits for 1,000 digits); the
// work is a bounded number of root iterations on a polynomial of degree 10
// at most at each doubling precision, and memory a few vectors of eleven
// numbers of that precision, well under a megabyte. Where the budget ends
// first, no digits are given for the equation.

#include "verify/verify.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korventa::verify {

struct LineDigits {
    std::string re; // "1.41421356237309504880", "-2.5E-100", "0"
    std::string im; // "0" for a real root
};

// One root's digits in the layout of a root line: the real part alone for a
// real root; else the real part, a tab, the signed imaginary part and "·i".
std::string digitsLine(const LineDigits& digits);

// How the lines stand: verified, and mended or as found.
struct LinesProven {
    bool verified;
    bool mended;
};

// The digits of each of `lines` as they finally stand (the mended lines when
// the verification mended), with `count` significant digits, 1 to
// ExactRoots::MaxDigits; nullopt when the lines are not verified or the
// digits are not decided within the budget.
std::optional<std::vector<LineDigits>> lineDigits(const ExactEquation& equation,
                                                  std::span<const LineValue> lines,
                                                  LinesProven proven, int count);

} // namespace korventa::verify
