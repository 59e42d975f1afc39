#pragma once
// korventa-solve: the calculation command for terminals and scripts.
//
//   korventa-solve [OPTIONS] COEFF...
//
// One to eleven coefficient texts, highest power first (missing higher
// powers are "0"), each converted exactly as a field of the window. Root
// lines go to standard output in the order the root finder finds them. A
// failure writes the lines found so far, then the error box's message on
// standard error, and exits with 1; a usage error exits with 2; a failed
// read of standard input or write of standard output stops the tool at
// once, says so on standard error and exits with 3. An answer that is not
// proven (verification on) gets one German note on standard error after its
// lines, and with --require-verified exits with 4 instead of 0; a batch does
// so when any of its answers is not proven, errors included.
//
// Options: --json (one JSON object), --batch (one polynomial per input line,
// JSON Lines out), --jobs N (threads of a batch), --decimal-separator C,
// --help, --version, and "--" to end the options. An argument that begins
// with "-" followed by a digit or the decimal separator is a coefficient,
// not an option.

#include "cli/channels.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace korventa::cli {

enum ExitCode : int {
    Success = 0,
    CalculationFailed = 1,
    UsageError = 2,
    ChannelFailed = 3,
    Unverified = 4, // with --require-verified: an answer is not proven
};

// Runs the tool over `args` (without the program name). `localeSeparator` is
// the default decimal separator, normally command::localeDecimalSeparator().
int runSolveTool(std::span<const std::string_view> args, Input& in, Output& out, std::ostream& err,
                 std::string_view localeSeparator);

} // namespace korventa::cli
