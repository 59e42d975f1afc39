#pragma once
// Text for the terminal: what korventa-solve writes on standard error may
// quote a user's text, which must not be able to drive the terminal.

#include <string>
#include <string_view>

namespace korventa::cli {

// `message` with its hidden characters (command::isHiddenCharacter: controls,
// format characters such as a right-to-left override, which would draw the
// rest of the message reversed, unusual spaces) and bytes that are not UTF-8
// written as \xNN, byte by byte; a tab and every other character stay as
// they are.
std::string forTerminal(std::string_view message);

} // namespace korventa::cli
