#pragma once
// The batch mode of korventa-solve: one polynomial per input line, its texts
// separated by blanks or tabs, highest power first; one JSON object per line
// out (JSON Lines), in input order. A line that cannot be a polynomial gets
// an object with its error, and the batch goes on.

#include <iosfwd>
#include <string_view>

namespace korventa::cli {

// Answers every line of `in` on `out`. Returns 0 when every line could be
// read and every object written, else 1.
int runBatch(std::istream& in, std::ostream& out, std::string_view separator);

} // namespace korventa::cli
