#pragma once
// The text of the error box that a failed calculation shows.

#include <exception>
#include <string>
#include <string_view>

namespace korventa::command {

// A failure's message as the error box shows it: a "." is appended when the
// last byte of the message has a code above that of the period, so "...wert"
// and "...überlauf" end in a period while "...)" or "... " do not.
std::string errorBoxText(std::string_view message);
std::string errorBoxText(const std::exception& failure);

// The same text for a window that draws it with the Unicode bidirectional
// algorithm: a quoted user text is set apart as an isolate (U+2068 first
// strong isolate ... U+2069 pop directional isolate), so that the
// direction controls it may hold reorder nothing of the message around it.
// The text itself stays as typed; where it closes isolates it did not open,
// leaves some open, or holds a paragraph separator, each paragraph of it
// gets as many isolate marks as keep it sealed.
std::string isolatedErrorBoxText(const std::exception& failure);

} // namespace korventa::command
