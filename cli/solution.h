#pragma once
// One calculation as korventa-solve reports it: the root lines, the value of
// each line, and the error box's text of a failure.

#include "solver/rootfinder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::cli {

// The lines are kept in one buffer, each ended by a newline (a root line
// holds none), so a batch of many polynomials reuses the same memory.
class Solution : public solver::RootSink {
public:
    void addLine(std::string_view line) override;
    void cycleEnded(const solver::CycleReport& cycle) override;
    void clear();

    template <typename Visit> void forEachLine(Visit visit) const
    {
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            visit(std::string_view(text).substr(start, end - start));
    }

    std::string text;                        // the lines, each ended by '\n'
    std::vector<solver::ComplexValue> roots; // one per line: x + 0i, or x +- yi
    std::optional<std::string> error;        // the error box's text
};

// Runs the calculation command on one to eleven texts, highest power first
// (missing higher powers are "0"), into `solution`, which it clears first.
void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           Solution& solution);

} // namespace korventa::cli
