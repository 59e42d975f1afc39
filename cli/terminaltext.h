#pragma once
// Text for the terminal: what korventa-solve writes on standard error may
// quote a user's text, which must not be able to drive the terminal.

#include <string>
#include <string_view>

namespace korventa::cli {

// `message` with control bytes (C0, DEL, C1) and bytes that are not UTF-8
// written as \xNN; a tab and every other character stay as they are.
std::string forTerminal(std::string_view message);

} // namespace korventa::cli
