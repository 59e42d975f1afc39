#pragma once
// The little JSON that korventa-solve writes: strings and doubles.

#include <string>
#include <string_view>

namespace korventa::cli {

// Appends `text` as a JSON string. Quotes, backslashes and control bytes are
// escaped, and bytes that are not valid UTF-8 become U+FFFD, so that the
// output stays valid JSON whatever a user's text held.
void AppendJsonString(std::string& out, std::string_view text);

// Appends a finite double in its shortest form that reads back to the same
// double ("2.1303954347672787", "-0.5", "1e+200").
void AppendJsonNumber(std::string& out, double value);

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte does not begin one (overlong forms, surrogates and code
// points above U+10FFFF are not valid).
std::size_t Utf8SequenceLength(std::string_view text);

} // namespace korventa::cli
