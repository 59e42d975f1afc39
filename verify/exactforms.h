#pragma once
// Roots in exact form: where a distinct root of the typed equation is
// rational or a quadratic irrationality, that is a root of a factor of degree
// 1 or 2 over the rationals, the form people write for it: "−3/4", "√2",
// "(1 + √13)/2", "1 + 2·i". Roots of factors of degree 3 and more, and
// nested radicals, are not attempted. An integer that ends in six or more
// zeros is written as the digits before them times a power of ten: "10³⁰⁰",
// "1/10³⁰", "25·10⁶", "1/(3·10⁶)" (for programs "10^300", "1/(3*10^6)").
//
// The integer polynomial (within ExactRoots::BudgetBits, as the exact roots)
// is factored completely over the integers (FLINT's fmpz_poly_factor), unless
// a few small primes prove first that it has no factor of degree 1 or 2,
// which settles most equations at a fraction of that cost. A
// quadratic factor's discriminant is cleared of the squares of the primes
// below 1000 and of a square cofactor, so "√12" is written "2√3"; a square of
// a larger prime may stay under the root, which is still exact.
//
// A line gets a form only when that is proven to be the root it stands for:
// the root z of a factor f with multiplicity m lies within the line's
// certified radius, the certificate's multiplicity is m, the other root of f
// lies outside that disc, and the rest of the polynomial, P / f^m, is proven
// nonzero on a box around the disc (ball arithmetic), so z is the only root
// in it. When any of this cannot be shown, the line has no form.

#include "verify/verify.h"

#include <memory>
#include <optional>
#include <string>

namespace korventa::verify {

struct ExactForm {
    std::string text;  // for people, as the window shows it: "(1 + √13)/2"
    std::string ascii; // for programs to read back: "(1+sqrt(13))/2", "1+2*i"
};

class ExactForms {
public:
    // The roots of the linear and quadratic factors of the equation; none
    // for degree 0 or an equation beyond the budget.
    static ExactForms find(const ExactEquation& equation);

    ExactForms();
    ExactForms(ExactForms&&) noexcept;
    ExactForms& operator=(ExactForms&&) noexcept;
    ~ExactForms();

    bool empty() const;

    // The exact form of the root that a line with value `line` and
    // `certificate` stands for, when proven as above.
    std::optional<ExactForm> of(LineValue line, const LineCertificate& certificate) const;

private:
    struct Candidates;
    std::unique_ptr<Candidates> m_candidates;
};

} // namespace korventa::verify
