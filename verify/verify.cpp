#include "verify/verify.h"

#include "verify/decimal.h"
#include "verify/exactroots.h"
#include "verify/inclusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korventa::verify {

namespace {

int degreeOf(Coefficients coefficientsByPower)
{
    int degree = 0;
    for (int k = 0; k <= solver::MaxDegree; ++k)
        if (!significant(coefficientsByPower[static_cast<std::size_t>(k)]).zero)
            degree = k;
    return degree;
}

// SoundDistance * max(1, |r|), rounded down, for a root r within `distance`
// of `line`: |r| >= |line| - distance.
double soundLimit(LineValue line, double distance)
{
    constexpr double Narrow = 1.0 - 0x1p-50;
    const double below = (std::hypot(line.x, line.y) * Narrow - distance) * Narrow;
    return SoundDistance * std::max(1.0, below) * Narrow;
}

// The lines as they stand, certified against the exact roots; nullopt when
// they are not sound.
std::optional<std::vector<LineCertificate>> certifyLines(const ExactRoots& exact,
                                                         std::span<const LineValue> lines)
{
    std::vector<LineCertificate> certificates;
    certificates.reserve(lines.size());
    std::vector<bool> covered(exact.roots().size(), false);
    bool sound = true;
    for (const LineValue& line : lines) {
        const ExactRoots::Distance d = exact.nearest(line);
        certificates.push_back({d.upper, exact.roots()[d.root].multiplicity});
        if (d.upper <= soundLimit(line, d.upper))
            covered[d.root] = true;
        else
            sound = false;
    }
    if (!sound || std::find(covered.begin(), covered.end(), false) != covered.end())
        return std::nullopt;
    return certificates;
}

void mend(const ExactRoots& exact, Verification& v)
{
    const auto roots = exact.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const ExactRoots::Root& r = roots[i];
        if (r.kind == ExactRoots::Kind::Lower)
            continue;
        const LineCertificate certificate{exact.roundingBound(i), r.multiplicity};
        for (int copy = 0; copy < r.multiplicity; ++copy) {
            if (r.kind == ExactRoots::Kind::Real) {
                v.mendedLines.push_back({r.x, 0.0, false});
                v.certificates.push_back(certificate);
            } else {
                v.mendedLines.push_back({r.x, r.y, true});
                v.mendedLines.push_back({r.x, -r.y, true});
                v.certificates.push_back(certificate);
                v.certificates.push_back(certificate);
            }
        }
    }
    v.mended = true;
    v.verified = true;
}

} // namespace

Verification verifyLines(Coefficients coefficientsByPower, std::span<const LineValue> lines,
                         bool finderFailed)
{
    Verification v;
    if (degreeOf(coefficientsByPower) == 0) {
        v.verified = lines.empty() && !finderFailed;
        v.proof = v.verified ? Proof::Exact : Proof::None;
        return v;
    }
    if (!finderFailed) {
        if (auto inclusion = includeRoots(coefficientsByPower, lines);
            inclusion && inclusion->sound) {
            v.verified = true;
            v.proof = Proof::Inclusion;
            v.certificates = std::move(inclusion->certificates);
            return v;
        }
    }
    const auto exact = ExactRoots::find(coefficientsByPower);
    if (!exact)
        return v;
    v.proof = Proof::Exact;
    if (!finderFailed) {
        if (auto certificates = certifyLines(*exact, lines)) {
            v.verified = true;
            v.certificates = std::move(*certificates);
            return v;
        }
    }
    mend(*exact, v);
    return v;
}

} // namespace korventa::verify
