#include "cli/options.h"

#include "calculation/checkedcalculation.h"
#include "calculation/errorbox.h"
#include "command/equation.h"
#include "words/messages.h"
#include "command/separator.h"

#include <charconv>
#include <optional>

namespace korventa::cli {

namespace {

// The separator must be known before the arguments are sorted into options
// and coefficients ("-,5" is a coefficient only where "," separates).
std::optional<std::string_view> findSeparatorOption(std::span<const std::string_view> args)
{
    std::optional<std::string_view> separator;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            break;
        if (args[i] == "--decimal-separator" && i + 1 < args.size())
            separator = args[++i];
        else if (args[i].starts_with("--decimal-separator="))
            separator = args[i].substr(std::string_view("--decimal-separator=").size());
    }
    return separator;
}

// The count of an option written "--name N" or "--name=N": 1 to `most`,
// digits only. Moves `i` past a separate value.
std::optional<int> countOf(std::span<const std::string_view> args, std::size_t& i,
                           std::string_view name, int most)
{
    std::string_view text;
    if (args[i] == name) {
        if (++i == args.size())
            return std::nullopt;
        text = args[i];
    } else {
        text = args[i].substr(name.size() + 1);
    }
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1 || count > most)
        return std::nullopt;
    return count;
}

} // namespace

std::variant<Options, UsageProblem> parseOptions(std::span<const std::string_view> args,
                                                 std::string_view localeSeparator)
{
    Options options;
    options.separator = findSeparatorOption(args).value_or(localeSeparator);
    if (!command::isDecimalSeparator(options.separator))
        return UsageProblem{std::string(words::BadSeparator)};

    // "-3" and "-.5" are coefficients; so is every argument without a "-".
    const auto isCoefficient = [&](std::string_view arg) {
        if (!arg.starts_with('-'))
            return true;
        const std::string_view rest = arg.substr(1);
        return !rest.empty() &&
               ((rest[0] >= '0' && rest[0] <= '9') || rest.starts_with(options.separator));
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || isCoefficient(arg) || arg == "-") {
            options.coefficients.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--batch") {
            options.batch = true;
        } else if (arg.starts_with("--batch=")) {
            options.batch = true;
            options.batchFile = arg.substr(std::string_view("--batch=").size());
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--no-verify") {
            options.verify = false;
        } else if (arg == "--exact-forms") {
            options.exactForms = true;
        } else if (arg == "--require-verified") {
            options.requireVerified = true;
        } else if (arg == "--jobs" || arg.starts_with("--jobs=")) {
            const std::optional<int> jobs = countOf(args, i, "--jobs", words::MaxJobs);
            if (!jobs)
                return UsageProblem{words::filled(words::BadJobCount, {"--jobs"})};
            options.jobs = *jobs;
        } else if (arg == "--digits" || arg.starts_with("--digits=")) {
            const std::optional<int> digits =
                countOf(args, i, "--digits", calculation::CheckedCalculation::MaxDigits);
            if (!digits)
                return UsageProblem{std::string(words::BadDigitCount)};
            options.digits = *digits;
        } else if (arg == "--expression" || arg == "-e") {
            if (++i == args.size())
                return UsageProblem{std::string(words::ExpressionNeedsText)};
            options.expression = args[i];
        } else if (arg.starts_with("--expression=")) {
            options.expression = arg.substr(std::string_view("--expression=").size());
        } else if (arg.starts_with("-e")) {
            // A short option's value attached, as in -e'x^2 - 1'.
            options.expression = arg.substr(2);
        } else if (arg == "--decimal-separator") {
            if (++i == args.size())
                return UsageProblem{std::string(words::SeparatorNeedsCharacter)};
        } else if (!arg.starts_with("--decimal-separator=")) {
            return UsageProblem{std::string(words::UnknownOption) + calculation::shortQuote(arg)};
        }
    }

    if (options.help || options.version)
        return options;
    // Threads serve the lines of a batch only; a --jobs without --batch is
    // more likely a forgotten --batch than a wish that can be granted.
    // The same holds for every option that serves the batch alone.
    if (options.jobs > 0 && !options.batch)
        return UsageProblem{std::string(words::JobsNeedBatch)};
    if (options.exactForms && !options.batch)
        return UsageProblem{std::string(words::ExactFormsNeedBatch)};
    // Nothing is proven without the check: every answer would fail.
    if (options.requireVerified && !options.verify)
        return UsageProblem{std::string(words::RequireVerifiedNeedsVerify)};
    // Digits are proven digits: they need the check.
    if (options.digits > 0 && !options.verify)
        return UsageProblem{std::string(words::DigitsNeedVerify)};
    if (options.batch) {
        // One operand at most: the file to read, "-" for standard input.
        if (options.expression || options.coefficients.size() + (options.batchFile ? 1 : 0) > 1)
            return UsageProblem{std::string(words::BatchTakesNoCoefficients)};
        if (!options.coefficients.empty())
            options.batchFile = options.coefficients.front();
        options.coefficients.clear();
        if (options.batchFile == "-")
            options.batchFile.reset();
        return options;
    }
    if (options.expression) {
        if (!options.coefficients.empty())
            return UsageProblem{std::string(words::ExpressionOrCoefficients)};
        return options;
    }
    if (options.coefficients.empty())
        return UsageProblem{std::string(words::NoCoefficients)};
    if (options.coefficients.size() > static_cast<std::size_t>(command::CoefficientCount))
        return UsageProblem{std::string(words::TooManyCoefficients)};
    return options;
}

} // namespace korventa::cli
