#include "cli/solution.h"

#include "command/calculation.h"

#include <array>
#include <exception>

namespace korventa::cli {

void Solution::addLine(std::string_view line)
{
    text.append(line);
    text.push_back('\n');
}

void Solution::cycleEnded(const solver::CycleReport& cycle)
{
    if (cycle.pair) {
        roots.push_back({cycle.x, cycle.y});
        roots.push_back({cycle.x, -cycle.y});
    } else {
        roots.push_back({cycle.x, 0.0});
    }
}

void Solution::clear()
{
    text.clear();
    roots.clear();
    error.reset();
}

void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           Solution& solution)
{
    solution.clear();
    std::array<std::string_view, command::CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = textsHighestFirst.size();
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = textsHighestFirst[i];
    try {
        command::calculate(byPower, separator, solution);
    } catch (const std::exception& failure) {
        solution.error = command::errorBoxText(failure);
    }
}

} // namespace korventa::cli
