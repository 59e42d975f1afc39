#pragma once
// The fast proof: an inclusion of all roots around the listed lines.
//
// Theorem. Let p have degree n, leading coefficient a_n, and let z_1..z_n be
// distinct points. With the Weierstrass corrections
//     W_k = p(z_k) / (a_n * prod_{j != k} (z_k - z_j)),
// the matrix A = diag(z_1..z_n) - [1..1]^T [W_1..W_n] has the characteristic
// polynomial p / a_n (both are monic of degree n, and by Lagrange
// interpolation at the z_k, p / a_n - prod (x - z_j) = sum_k W_k prod_{j != k}
// (x - z_j) = det(xI - A) - prod (x - z_j)). Gerschgorin's theorem on the
// columns of A puts every root of p into the union of the discs
// D(z_k - W_k, (n - 1)|W_k|), and a union of m of them that is disjoint from
// the others holds exactly m roots counted with multiplicity. Each such disc
// lies in D(z_k, n|W_k|). This is the inclusion of Braess and Hadeler
// (Numer. Math. 21, 1973; see also Carstensen, Numer. Math. 59, 1991).
//
// Use: when the n line values are distinct and the discs D(z_k, R_k) with
// R_k >= n|W_k| are pairwise disjoint, each holds exactly one root, and that
// root is simple: R_k is line k's certificate with multiplicity 1. Since the
// discs are disjoint, every root has its line.
//
// Clusters: where discs meet, a component of m discs, disjoint from the
// others, holds m roots. Lines over roots that lie closer together than the
// lines' own error (two roots 10^-54 apart, listed 10^-8 off) always give
// such components, and their discs are as wide as n times that error. The
// points are then moved towards the roots by Weierstrass steps (the theorem
// holds for any distinct points), and the discs are taken again around the
// moved points: a line is within |line - z_j| + R_j
// of every root in its component, for every j in it, and every root of the
// component has the component's lines that near. When the equation has only
// simple roots (decided exactly, on the integer polynomial, within the
// exact roots' budget), each of those is a certificate with multiplicity 1,
// and the lines of a component account for its roots one to one in any
// order. This proves what the exact roots would prove, in microseconds
// instead of milliseconds at a thousand bits, and also clusters too tight
// for the exact roots' precision cap; an equation with a repeated root is
// left to the exact roots.
//
// Arithmetic: 80-bit, with every rounding bounded (u = 2^-64). Enclose80
// (decimal.h) gives each coefficient with |a - ã| <= e|ã|; e is u for
// moderate exponents and (q + 2)u when the power of ten takes q rounded
// products. The complex Horner scheme in real arithmetic
// (re = (sr x - si y) + a, im = sr y + si x) makes at each step a relative
// error of at most sqrt(2) gamma_2 in the product (Higham, Accuracy and
// Stability of Numerical Algorithms, 2nd ed., Lemma 3.5) and u in the
// addition, together less than 4u, so over n steps
// |p(z) - p̂(z)| <= ((4n + 1) u + max e) sum |ã_i| |z|^i; gradual underflow
// adds at most 8 half-spacings of the least subnormal per step, each
// carried into the result by at most max(1, |z|)^n, which
// 8n^2 * 2^-16382 * max(1, |z|)^n covers. |p̂| is taken from the computed
// parts; the distances |z_k - z_j| and their product are bounded from
// below, and every bound is finally widened by 2^-40, far more than the
// rounding errors in computing the bounds. A value beyond the 80-bit range
// makes the proof fail, never pass.

#include "verify/verify.h"

#include <optional>
#include <span>
#include <vector>

namespace korventa::verify {

struct Inclusion {
    std::vector<LineCertificate> certificates; // one per line, multiplicity 1
    // Every radius within the sound distance of the roots it is for: the
    // lines then stand.
    bool sound;
};

// The inclusion for `lines`; nullopt when it proves nothing: the line count
// differs from the degree, a line stands for two roots, a coefficient is
// beyond Enclose80, two lines or two moved points are equal, discs meet and
// the equation may have a repeated root, or a bound leaves the range.
std::optional<Inclusion> includeRoots(const ExactEquation& equation,
                                      std::span<const LineValue> lines);

} // namespace korventa::verify
