#pragma once
// The JSON that korventa-solve writes: one object per calculation,
//   {"lines": [...],
//    "roots": [{"re": x, "im": y, "radius": r, "multiplicity": m, "count": c}, ...],
//    "verified": true, "mended": false, "error": null}
// followed by a newline, so a batch is JSON Lines. A root's radius is the
// proven bound on its distance to the exact root, multiplicity that root's
// multiplicity; both are null when the line is not verified. A root's count
// is the number of the degree's roots its line stands for (1, or 2 for a
// real line whose cycle divided out a quadratic factor). The zero
// polynomial, whose roots are every number, has "everyNumber": true before
// "verified" (false); no other object has that member. When exact
// forms are asked for, each root also has "exact": its exact form in ASCII
// ("sqrt(2)", "(1+sqrt(13))/2", "-3/4", "1+2*i"), or null. With digits
// asked for, each root has "reDigits" and "imDigits" after "im", the proven
// digits of its parts (verify/digits.h) or null, and the object has
// "digitsProven" after "mended". A polynomial
// given as an expression is echoed first as the coefficient texts it gave,
// highest power first ("coefficients": ["1", "-3.3", ...], null when the
// expression was refused), so a program sees exactly what was solved.

#include "cli/solution.h"

#include <string>
#include <string_view>

namespace korventa::cli {

// Appends `solution` as one JSON object and a newline.
void appendJsonObject(std::string& out, const Solution& solution);

// Appends `text` as a JSON string. Quotes, backslashes and hidden characters
// (command::isHiddenCharacter: controls, direction controls, line separators,
// unusual spaces) are escaped, and bytes that are not valid UTF-8 become
// U+FFFD, so that the output stays valid JSON whatever a user's text held and
// printing it cannot drive a terminal or reorder a line.
void appendJsonString(std::string& out, std::string_view text);

// Appends a finite double in its shortest form that reads back to the same
// double ("2.1303954347672787", "-0.5", "1e+200").
void appendJsonNumber(std::string& out, double value);

} // namespace korventa::cli
