#pragma once
// Simple roots refined one by one from their lines, for verify's own files
// (it names FLINT's and Arb's types).
//
// Where every line of an answer stands for one root, each root is refined
// on its own by Newton's method from its line, at precisions doubling up to
// about half the bits asked for, and then proven by one more step with
// bounds: the disc of radius n |f(z) / f'(z)| about z holds a root of f, and
// n such discs that do not meet hold one root each, so the roots are simple
// and each line has its own; a disc about a real point holds a real root
// then, since its root's conjugate is in it too. The step itself, with
// Taylor's bound on what it leaves (max |f''| over the disc times the disc's
// radius squared, over 2 |f'(z)|), gives the root to the full precision.
// This costs three evaluations of f and f' per root, where an iteration on
// all roots at once costs n per step.

#include "verify/verify.h"

#include <acb.h>
#include <flint/fmpz_poly.h>

#include <span>

namespace korventa::verify {

// The roots of f (integer coefficients, degree lines.size()) near `lines`,
// each line's in roots[j]: a ball of `precision` bits or so about it that
// holds that root and no other; a real line's ball is exactly real and a
// pair's lines that are conjugates get conjugate balls, and each line is
// shown sound for its own root and for no other (soundDistance). False where
// the iteration does not settle within a few steps, the discs meet, or a
// line is not so shown.
bool refineSimpleRoots(const fmpz_poly_struct* f, std::span<const LineValue> lines, slong precision,
                       acb_ptr roots);

} // namespace korventa::verify
