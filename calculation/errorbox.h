#pragma once
// The text of the error box that a failed calculation shows.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace korventa::calculation {

// A failure's message as the error box shows it: a "." is appended when the
// last byte of the message has a code above that of the period, so "...wert"
// and "...überlauf" end in a period while "...)" or "... " do not.
std::string errorBoxText(std::string_view message);
std::string errorBoxText(const std::exception& failure);

// A failure's message without the period: the sentence the words make for a
// fault (by its code, with the text or reason it carries, a user's text
// quoted as shortQuote gives it), what() for any other exception.
std::string faultMessage(const std::exception& failure);

// A user's text as every message quotes it, in the window and in the tool:
// a text of more than LongestQuote characters (UTF-8 characters; a byte that
// is not UTF-8 counts as one) is shortened to its first and last QuotedEnds
// characters around "…", so that a message stays as short as its words
// however long the text is. A shorter text is returned as it is.
inline constexpr std::size_t LongestQuote = 80;
inline constexpr std::size_t QuotedEnds = 32;
std::string shortQuote(std::string_view text);

// The same text as the window's box shows it. A quoted user text is quoted
// so that the reader sees what was refused and nothing in it disturbs the
// message:
// - a long text is shortened as shortQuote shortens it (the field keeps it
//   whole);
// - hidden characters (command::isHiddenCharacter: controls, format
//   characters such as a right-to-left override, unusual spaces) are shown
//   by their names, "1⟨U+00A0⟩5";
// - a quote that holds right-to-left letters is set apart as an isolate
//   (U+2068 first strong isolate ... U+2069 pop directional isolate), so
//   that they reorder nothing of the message around it. With the direction
//   controls and paragraph separators shown by name, nothing in the quote
//   can end the isolate early. Every other message is exactly errorBoxText.
std::string windowErrorBoxText(const std::exception& failure);

} // namespace korventa::calculation
