#include "cli/solution.h"

#include "command/calculation.h"

#include <array>
#include <exception>

namespace korventa::cli {

void Solution::addLine(const verify::CheckedLine& line)
{
    text.append(line.text);
    text.push_back('\n');
    roots.push_back({line.value.x, line.value.y,
                     line.certificate ? std::optional(*line.certificate) : std::nullopt});
}

void Solution::verificationEnded(const verify::Verification& verification)
{
    verified = verification.verified;
    mended = verification.mended;
}

void Solution::clear()
{
    text.clear();
    roots.clear();
    verified = false;
    mended = false;
    error.reset();
}

void solve(const std::vector<std::string_view>& textsHighestFirst, std::string_view separator,
           verify::Checking checking, Solution& solution)
{
    solution.clear();
    std::array<std::string_view, command::CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = textsHighestFirst.size();
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = textsHighestFirst[i];
    try {
        solution.calculation.run(byPower, separator, checking, solution);
    } catch (const std::exception& failure) {
        solution.error = command::errorBoxText(failure);
    }
}

} // namespace korventa::cli
