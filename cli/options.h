#pragma once
// The command line of korventa-solve.
//
//   korventa-solve [OPTIONS] COEFF...
//
//   korventa-solve [OPTIONS] --expression TEXT
//
// Options: --json, --batch, --jobs N (or --jobs=N), --digits N (or
// --digits=N, 1 to calculation::CheckedCalculation::MaxDigits), --decimal-separator C
// (or --decimal-separator=C), --expression TEXT (or -e TEXT,
// --expression=TEXT) in place of the coefficients, --help (-h), --version,
// and "--" to end the options. An argument that
// begins with "-" followed by a digit or the decimal separator is a
// coefficient, not an option ("-3", "-,5" where "," separates).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korventa::cli {

struct Options {
    bool json = false;
    bool batch = false;
    bool help = false;
    bool version = false;
    bool verify = true;           // check the lines against the exact equation
    bool exactForms = false;      // --exact-forms: exact forms in the batch's JSON
    bool requireVerified = false; // --require-verified: an unproven answer exits with 4
    int digits = 0;               // --digits N: N proven significant digits of each root; 0: none
    int jobs = 0;                 // threads of a batch; 0: one per core the process may use
    std::string_view separator;
    std::vector<std::string_view> coefficients;
    std::optional<std::string_view> expression; // the polynomial as an expression
    std::optional<std::string_view> batchFile;  // --batch FILE; none: standard input
};

// What is wrong with a command line, in German, for standard error.
struct UsageProblem {
    std::string text;
};

// Sorts `args` (without the program name) into options and coefficients.
// `localeSeparator` is the decimal separator when no option names one. A
// separator given must pass command::isDecimalSeparator.
std::variant<Options, UsageProblem> parseOptions(std::span<const std::string_view> args,
                                                 std::string_view localeSeparator);

} // namespace korventa::cli
