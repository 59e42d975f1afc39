#pragma once
// A root sink that keeps what the root finder reports, with the lines the
// list shows for it, for the tests.

#include "solver/rootfinder.h"
#include "text/roottext.h"

#include <string>
#include <vector>

namespace korventa::testing {

class CollectingSink : public solver::RootSink {
public:
    void cycleEnded(const solver::CycleReport& report) override
    {
        text::forEachRootLine(report.x, report.y, report.pair,
                              [this](std::string_view line) { lines.emplace_back(line); });
        cycles.push_back(report);
        steps.push_back(report.steps);
    }

    std::vector<std::string> lines;
    std::vector<solver::CycleReport> cycles;
    std::vector<int> steps;
};

} // namespace korventa::testing
