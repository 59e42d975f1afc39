/*
 * Certifies a list of approximate roots against the exact roots of its equation, or writes a new
 * list from the exact roots. verifyBy is the common path: it settles degree 0 directly, tries the
 * inclusion proof if the route allows it, then fetches the exact roots, which the equation caches.
 * Accounting then matches lines to roots, and mend takes over when no matching exists or the
 * finder failed. Within Accounting the matching state is shared by the methods, so certify must
 * succeed before rootOfLines is read.
 */
#include "verify/verify.h"

#include "verify/exactroots.h"
#include "verify/inclusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korventa::verify {

namespace {

// The lines matched to the exact roots they stand for (see verify.h): each
// root the root finder divided out is a unit of its line, each exact root
// takes as many units as its multiplicity. Kuhn's augmenting paths find a
// complete matching whenever there is one; the sizes are at most ten.
class Accounting {
public:
    Accounting(const ExactRoots& exact, std::span<const LineValue> lines)
        : m_exact(exact), m_lines(lines), m_distance(lines.size() * exact.roots().size()),
          m_near(m_distance.size(), false)
    {
        const auto roots = exact.roots();
        for (std::size_t j = 0; j < roots.size(); ++j) {
            // Both sides err towards rejection: the limit comes from a lower bound on the modulus
            // and is compared with an upper bound on the distance, so a pair marked near is proven
            // near.
            const double limit = soundDistance(exact.modulusBelow(j));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const double d = exact.between(j, lines[i]).upper;
                m_distance[at(i, j)] = d;
                m_near[at(i, j)] = d <= limit;
            }
        }
        // Units of one line are adjacent: lines with dividedOut 1 and 2 give m_unitLine 0, 1, 1.
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (int copy = 0; copy < lines[i].dividedOut; ++copy)
                m_unitLine.push_back(i);
    }

    std::optional<std::vector<LineCertificate>> certify()
    {
        // The multiplicities add up to the degree, so with equal counts a matching that places
        // every unit also fills every root.
        if (static_cast<int>(m_unitLine.size()) != m_exact.degree())
            return std::nullopt;
        m_multiplicityOf.assign(m_lines.size(), 0);
        if (!matchAll())
            return std::nullopt;
        // The first matching ignores the rule of one multiplicity per line; the search runs only
        // when that matching breaks it. A successful search leaves its own matching in m_rootOf,
        // which the loop below reads.
        if (!consistent() && !matchWithOneMultiplicityPerLine(0))
            return std::nullopt;
        std::vector<LineCertificate> certificates(m_lines.size(), {0.0, 0});
        for (std::size_t u = 0; u < m_unitLine.size(); ++u) {
            const std::size_t i = m_unitLine[u];
            const std::size_t j = m_rootOf[u];
            // A line with two units keeps the larger bound, so its radius covers both roots:
            // bounds 2e-9 and 5e-9 give 5e-9.
            certificates[i].radius = std::max(certificates[i].radius, m_distance[at(i, j)]);
            certificates[i].multiplicity = m_exact.roots()[j].multiplicity;
        }
        return certificates;
    }

    // After certify() succeeded: for each line, the root its first unit
    // went to.
    std::vector<std::size_t> rootOfLines() const
    {
        std::vector<std::size_t> roots(m_lines.size());
        // Going backwards makes the first unit's root the last one written for its line.
        for (std::size_t u = m_unitLine.size(); u-- > 0;)
            roots[m_unitLine[u]] = m_rootOf[u];
        return roots;
    }

private:
    std::size_t at(std::size_t line, std::size_t root) const
    {
        return line * m_exact.roots().size() + root;
    }

    bool allowed(std::size_t line, std::size_t root) const
    {
        return m_near[at(line, root)] &&
               (m_multiplicityOf[line] == 0 ||
                m_exact.roots()[root].multiplicity == m_multiplicityOf[line]);
    }

    // Starts afresh on each call, so the search can repeat it under other restrictions. One unit
    // without an augmenting path already proves that no complete matching exists.
    bool matchAll()
    {
        const std::size_t none = m_exact.roots().size();
        // The number of roots is no valid index, so a unit not yet placed never looks like an
        // occupant of a root.
        m_rootOf.assign(m_unitLine.size(), none);
        m_load.assign(m_exact.roots().size(), 0);
        for (std::size_t u = 0; u < m_unitLine.size(); ++u) {
            m_visited.assign(m_exact.roots().size(), false);
            if (!augment(u))
                return false;
        }
        return true;
    }

    bool augment(std::size_t unit)
    {
        const auto roots = m_exact.roots();
        for (std::size_t j = 0; j < roots.size(); ++j) {
            if (m_visited[j] || !allowed(m_unitLine[unit], j))
                continue;
            // A root is tried once per search, which ends the recursion and keeps a displaced unit
            // from going back to the root it must leave.
            m_visited[j] = true;
            if (m_load[j] < roots[j].multiplicity) {
                ++m_load[j];
                m_rootOf[unit] = j;
                return true;
            }
            // The root is full, so one of its units must move. Its load stays as it is, since one
            // unit leaves and one enters; only the root at the end of the chain gains. With two
            // simple roots, unit 0 on root 0 but near both, and unit 1 near root 0 only, unit 0
            // moves to root 1 and unit 1 takes root 0.
            for (std::size_t v = 0; v < m_rootOf.size(); ++v) {
                if (m_rootOf[v] == j && augment(v)) {
                    m_rootOf[unit] = j;
                    return true;
                }
            }
        }
        return false;
    }

    // Whether the units of every line went to roots of one multiplicity.
    bool consistent() const
    {
        for (std::size_t u = 0; u < m_unitLine.size(); ++u)
            for (std::size_t v = u + 1; v < m_unitLine.size(); ++v)
                if (m_unitLine[u] == m_unitLine[v] && m_exact.roots()[m_rootOf[u]].multiplicity !=
                                                          m_exact.roots()[m_rootOf[v]].multiplicity)
                    return false;
        return true;
    }

    // Tries each multiplicity for each line that stands for two roots, from
    // line `from` on: rare, and at most five such lines.
    bool matchWithOneMultiplicityPerLine(std::size_t from)
    {
        if (from == m_lines.size())
            return matchAll();
        // A single unit cannot disagree with itself, so such a line needs no restriction.
        if (m_lines[from].dividedOut == 1)
            return matchWithOneMultiplicityPerLine(from + 1);
        const auto roots = m_exact.roots();
        for (std::size_t j = 0; j < roots.size(); ++j) {
            if (!m_near[at(from, j)])
                continue;
            m_multiplicityOf[from] = roots[j].multiplicity;
            if (matchWithOneMultiplicityPerLine(from + 1))
                return true;
        }
        m_multiplicityOf[from] = 0;
        return false;
    }

    const ExactRoots& m_exact;
    std::span<const LineValue> m_lines;
    // Must stay declared before m_near, whose initialiser reads this vector's size.
    std::vector<double> m_distance; // upper bounds, by line and root
    std::vector<bool> m_near;       // the line is sound for the root
    std::vector<std::size_t> m_unitLine;
    std::vector<int> m_multiplicityOf; // 0: any
    std::vector<std::size_t> m_rootOf; // by unit
    std::vector<int> m_load;           // units per root
    std::vector<bool> m_visited;
};

// Appends to v, whose lists must be empty on entry, and keeps the order of exact.roots(). A double
// real root 3 and a simple pair 1 ± 2i give 3, 3, (1, 2), (1, -2) with four certificates in step.
void mend(const ExactRoots& exact, Verification& v)
{
    const auto roots = exact.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const ExactRoots::Root& r = roots[i];
        // The root's conjugate writes both lines of the pair, so taking this one too would list
        // the pair twice.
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

const ExactRoots* ExactEquation::exactRoots(std::span<const LineValue> near) const
{
    if (!m_exactRootsSought) {
        // Set before the search so that a failed one is not repeated; `near` therefore matters
        // only on the first call.
        m_exactRootsSought = true;
        if (auto found = ExactRoots::find(*this, nullptr, ExactRoots::PrecisionCap, near))
            m_exactRoots = std::make_unique<ExactRoots>(std::move(*found));
    }
    return m_exactRoots.get();
}

// A modulus of 5 gives just under 1e-7, and 1e10 gives just under 1e-5.
double soundDistance(double modulus)
{
    // Covers the roundings here and a modulus rounded to nearest.
    constexpr double Narrow = 1.0 - 0x1p-48;
    return 1e-7 * std::max(1.0, modulus / 1e8) * Narrow;
}

void appendLineValues(const solver::CycleReport& cycle, std::vector<LineValue>& values)
{
    // A pair's two lines share its quadratic factor, one root each, so the counts over all lines
    // add up to the roots divided out.
    const int dividedOut = !cycle.pair && solver::dividesQuadratic(cycle.y) ? 2 : 1;
    solver::forEachLineValue(cycle, [&](solver::ComplexValue value) {
        values.push_back({value.re, value.im, dividedOut});
    });
}

namespace {

enum class Route { InclusionFirst, ExactRootsOnly };

Verification verifyBy(Route route, const ExactEquation& equation, std::span<const LineValue> lines,
                      bool finderFailed)
{
    Verification v;
    if (equation.degree() == 0) {
        // No digits means the constant is zero. With a nonzero constant, any listed line leaves
        // the result unverified, and nothing is mended.
        v.everyNumber = equation.polynomial().byPower[0].digits.empty();
        v.verified = lines.empty() && !finderFailed && !v.everyNumber;
        v.proof = v.verified ? Proof::Exact : Proof::None;
        return v;
    }
    if (route == Route::InclusionFirst && !finderFailed) {
        if (auto inclusion = includeRoots(equation, lines); inclusion && inclusion->sound) {
            v.verified = true;
            v.proof = Proof::Inclusion;
            v.certificates = std::move(inclusion->certificates);
            return v;
        }
    }
    // The exact-only route passes no lines, so a search it starts does not depend on the values
    // being checked.
    const ExactRoots* exact =
        equation.exactRoots(route == Route::InclusionFirst ? lines : std::span<const LineValue>{});
    if (!exact)
        return v;
    // Holds for both outcomes below, since the certificates rest on the exact roots whether the
    // lines stand or are replaced.
    v.proof = Proof::Exact;
    if (!finderFailed) {
        if (auto certificates = Accounting(*exact, lines).certify()) {
            v.verified = true;
            v.certificates = std::move(*certificates);
            return v;
        }
    }
    mend(*exact, v);
    return v;
}

} // namespace

// The results are indices into exact.roots(), one per line. A line with two units reports only the
// first one's root; the other may be a different root of the same multiplicity.
std::optional<std::vector<std::size_t>> exactRootsOfLines(const ExactRoots& exact,
                                                          std::span<const LineValue> lines)
{
    Accounting accounting(exact, lines);
    if (!accounting.certify())
        return std::nullopt;
    return accounting.rootOfLines();
}

Verification verifyLines(const ExactEquation& equation, std::span<const LineValue> lines,
                         bool finderFailed)
{
    return verifyBy(Route::InclusionFirst, equation, lines, finderFailed);
}

Verification verifyLinesOnExactRoots(const ExactEquation& equation,
                                     std::span<const LineValue> lines, bool finderFailed)
{
    return verifyBy(Route::ExactRootsOnly, equation, lines, finderFailed);
}

} // namespace korventa::verify
