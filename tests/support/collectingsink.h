#pragma once
// A root sink that keeps what the root finder reports, for the tests.

#include "solver/rootfinder.h"

#include <string>
#include <vector>

namespace korventa::testing {

class CollectingSink : public solver::RootSink {
public:
    void addLine(std::string_view line) override { lines.emplace_back(line); }
    void cycleEnded(const solver::CycleReport& report) override
    {
        cycles.push_back(report);
        steps.push_back(report.steps);
    }

    std::vector<std::string> lines;
    std::vector<solver::CycleReport> cycles;
    std::vector<int> steps;
};

} // namespace korventa::testing
