#pragma once
// The batch mode of korventa-solve: one polynomial per input line, its texts
// separated by blanks or tabs, highest power first, or an expression when
// the line holds an x, "(" or "^" (command/expression.h); one JSON object per line
// out (JSON Lines), in input order. A line that cannot be a polynomial gets
// an object with its error, and the batch goes on.
//
// Each line's answer depends on the line's text alone, so lines are solved
// on several threads at once: blocks of lines are read in order, answered
// in parallel and written in the order they were read, with a fixed number
// of blocks in flight. The output is the same byte for byte whatever the
// number of threads.

#include "cli/channels.h"
#include "cli/linesplitter.h"
#include "cli/solution.h"

#include <string>
#include <string_view>
#include <vector>

namespace korventa::cli {

// Turns batch lines into their JSON objects. Keeps its buffers from one line
// to the next; one per thread.
class LineAnswerer {
public:
    LineAnswerer(std::string_view separator, calculation::Checking checking, bool exactForms, int digits)
        : m_separator(separator), m_checking(checking)
    {
        m_solution.exactForms = exactForms;
        m_solution.digits = digits;
    }

    // Appends the object that answers `line`, with its newline, to `out`.
    void answer(const Line& line, std::string& out);
    // Whether every answer so far was verified (a failure is not).
    bool allVerified() const { return m_allVerified; }

private:
    std::string m_separator;
    calculation::Checking m_checking;
    Solution m_solution;
    std::vector<std::string_view> m_texts;
    bool m_allVerified = true;
};

// The number of threads a batch uses by default: the cores this process may
// run on.
int defaultJobCount();

// Answers every line of `in` on `out` with `jobs` threads; with `exactForms`
// each root of the JSON carries its exact form, with `digits` (not 0) its
// proven digits. A failed read ends
// the input: the lines read before it are answered and written, then the
// failure is thrown. A failed write stops the batch at once and is thrown.
// Returns whether every answer was verified.
bool runBatch(Input& in, Output& out, std::string_view separator, calculation::Checking checking,
              bool exactForms, int digits, int jobs);

} // namespace korventa::cli
