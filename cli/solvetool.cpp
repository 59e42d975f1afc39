/*
 * Turns a command line into an exit code. The arguments are parsed first, and a usage problem ends
 * the run before any input is read; otherwise help, version, a batch or a single calculation
 * follows, in that order of precedence. Results go to the output channel, notes and errors to the
 * error stream. A channel failure thrown during the run is caught at the outermost level and gets
 * an exit code of its own.
 */
#include "cli/solvetool.h"

#include "cli/batch.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/solution.h"
#include "cli/terminaltext.h"
#include "words/messages.h"

#include <optional>
#include <ostream>
#include <string>

namespace korventa::cli {

namespace {

// A line on standard error, after the tool's name as every one begins.
void say(std::ostream& err, std::string_view text)
{
    // The text may quote an argument or a coefficient, so it is made printable here, once for all
    // callers.
    err << words::SolveToolName << ": " << forTerminal(text) << '\n';
}

int usageError(std::ostream& err, std::string_view problem)
{
    say(err, problem);
    err << words::UsageLine << words::MoreWithHelp << '\n';
    return UsageError;
}

// The root lines, or with proven digits one line per root in the same
// layout: the real part, and for a non-real root a tab, the signed
// imaginary part and "·i".
std::string plainLines(const Solution& solution)
{
    std::string lines;
    for (const calculation::Root& root : solution.roots()) {
        // The choice is made root by root: one without proven digits falls back to its ordinary
        // text.
        lines.append(root.digits ? calculation::digitsLine(*root.digits) : root.text);
        lines.append(1, '\n');
    }
    return lines;
}

calculation::Checking checkingOf(const Options& options)
{
    return options.verify ? calculation::Checking::On : calculation::Checking::Off;
}

int run(const Options& options, Input& in, Output& out, std::ostream& err)
{
    // Help and version come first because the parser returns early for them, without checking
    // whether the other options fit together.
    if (options.help) {
        out.write(words::solveToolUsage());
        return Success;
    }
    if (options.version) {
        out.write(words::versionText(words::SolveToolName));
        return Success;
    }
    if (options.batch) {
        // Declared outside the condition so that the file lives as long as the batch that reads
        // it; without a file name the batch reads the given input.
        std::optional<FileInput> file;
        if (options.batchFile)
            file.emplace(std::string(*options.batchFile));
        const bool allVerified = runBatch(file ? *file : in, out, options.separator,
                                          checkingOf(options), options.exactForms, options.digits,
                                          options.jobs > 0 ? options.jobs : defaultJobCount());
        return options.requireVerified && !allVerified ? Unverified : Success;
    }

    Solution solution;
    // The plain lines do not show exact forms; the JSON always has them.
    solution.exactForms = options.json;
    solution.digits = options.digits;
    if (options.expression)
        solveExpression(*options.expression, options.separator, checkingOf(options), solution);
    else
        solve(options.coefficients, options.separator, checkingOf(options), solution);
    if (options.json) {
        std::string object;
        appendJsonObject(object, solution);
        out.write(object);
    } else {
        // Written even after an error, so that the roots found before it are shown ahead of the
        // message.
        out.write(plainLines(solution));
        // At most one note is given, the weightiest first: an error hides the others, and unproven
        // lines hide unproven digits.
        if (solution.error)
            say(err, *solution.error);
        else if (solution.everyNumber)
            say(err, words::EveryNumberIsRoot);
        else if (!solution.verified && options.verify)
            say(err, words::NotProvenNote);
        else if (options.digits > 0 && !solution.digitsProven)
            say(err, words::filled(words::DigitsNotProven, {std::to_string(options.digits)}));
    }
    // An error outranks a missing proof: a failed calculation exits with 1 even under
    // --require-verified.
    if (solution.error)
        return CalculationFailed;
    // Digits that were asked for count towards the proof: with --digits 20, certified lines whose
    // digits are not proven still exit with 4 under --require-verified.
    const bool proven = solution.verified && (options.digits == 0 || solution.digitsProven);
    return options.requireVerified && !proven ? Unverified : Success;
}

} // namespace

int runSolveTool(std::span<const std::string_view> args, Input& in, Output& out, std::ostream& err,
                 std::string_view localeSeparator)
{
    // The options hold views into the arguments and the locale's separator, so both must outlive
    // the run.
    const auto parsed = parseOptions(args, localeSeparator);
    if (const auto* problem = std::get_if<UsageProblem>(&parsed))
        return usageError(err, problem->text);
    try {
        return run(std::get<Options>(parsed), in, out, err);
    } catch (const ChannelFailure& failure) {
        say(err, failure.message());
        err.flush();
        return ChannelFailed;
    }
}

} // namespace korventa::cli
