#include "cli/solvetool.h"

#include "cli/batch.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/solution.h"
#include "cli/terminaltext.h"

#include <ostream>
#include <string>

namespace korventa::cli {

namespace {

int usageError(std::ostream& err, std::string_view problem)
{
    err << "korventa-solve: " << forTerminal(problem) << '\n'
        << "Aufruf: korventa-solve [OPTIONEN] KOEFFIZIENT...  (mehr mit --help)\n";
    return UsageError;
}

} // namespace

int runSolveTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                 std::ostream& err, std::string_view localeSeparator)
{
    const auto parsed = parseOptions(args, localeSeparator);
    if (const auto* problem = std::get_if<UsageProblem>(&parsed))
        return usageError(err, problem->text);
    const auto& options = std::get<Options>(parsed);

    if (options.help) {
        out << Usage;
        return Success;
    }
    if (options.version) {
        out << Version << '\n';
        return Success;
    }
    if (options.batch)
        return runBatch(in, out, options.separator);

    Solution solution;
    solve(options.coefficients, options.separator, solution);
    if (options.json) {
        std::string object;
        appendJsonObject(object, solution);
        out << object;
    } else {
        out << solution.text;
        if (solution.error)
            err << forTerminal(*solution.error) << '\n';
    }
    out.flush();
    return solution.error ? CalculationFailed : Success;
}

} // namespace korventa::cli
