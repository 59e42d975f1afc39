/*
 * Gives each line its digits by one of two routes: found lines first try digitsFromLines, and the
 * exact roots are fetched only when that gives nothing or the lines are mended. The second route
 * maps each line to a root index in rootOf, asks for the digits of the roots once, and copies them
 * out in line order, so repeated roots share one result. A failure there yields nullopt, never a
 * partial list.
 */
#include "verify/digits.h"

#include "verify/exactroots.h"

#include "text/notation.h"

namespace korventa::verify {

std::string digitsLine(const LineDigits& digits)
{
    // Only the exact text "0" marks a real root; a tiny imaginary part has other digits and keeps
    // its column.
    if (digits.im == "0")
        return digits.re;
    std::string line = digits.re;
    line += '\t';
    if (!digits.im.starts_with('-'))
        line += '+';
    line.append(digits.im).append(text::ImaginaryUnit);
    return line;
}

std::optional<std::vector<LineDigits>> lineDigits(const ExactEquation& equation,
                                                  std::span<const LineValue> lines,
                                                  LinesProven proven, int count)
{
    if (!proven.verified)
        return std::nullopt;
    if (lines.empty() && !proven.mended)
        return std::vector<LineDigits>{};
    if (!proven.mended) {
        if (auto texts = digitsFromLines(equation, lines, count)) {
            std::vector<LineDigits> digits;
            for (const ExactRoots::PartTexts& t : *texts)
                digits.push_back({t.re, t.im});
            return digits;
        }
    }
    const ExactRoots* exact =
        equation.exactRoots(proven.mended ? std::span<const LineValue>{} : lines);
    if (!exact)
        return std::nullopt;

    // The root of each line as it finally stands.
    std::vector<std::size_t> rootOf;
    if (proven.mended) {
        // The mend order (verify.h): each root as often as its
        // multiplicity, a pair's two lines together.
        const auto roots = exact->roots();
        // This relies on a Lower root standing directly after its Upper partner: a double real
        // root followed by a double pair gives the indices 0, 0, 1, 2, 1, 2.
        for (std::size_t j = 0; j < roots.size(); ++j) {
            if (roots[j].kind == ExactRoots::Kind::Lower)
                continue;
            for (int copy = 0; copy < roots[j].multiplicity; ++copy) {
                rootOf.push_back(j);
                if (roots[j].kind == ExactRoots::Kind::Upper)
                    rootOf.push_back(j + 1);
            }
        }
    } else if (auto matched = exactRootsOfLines(*exact, lines)) {
        rootOf = std::move(*matched);
    } else {
        return std::nullopt;
    }

    const auto texts = exact->digits(count);
    if (!texts)
        return std::nullopt;
    std::vector<LineDigits> digits;
    digits.reserve(rootOf.size());
    for (const std::size_t j : rootOf)
        digits.push_back({(*texts)[j].re, (*texts)[j].im});
    return digits;
}

} // namespace korventa::verify
