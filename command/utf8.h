#pragma once
// UTF-8 as users' texts bring it: coefficient texts, batch lines, the
// decimal separator.

#include <cstddef>
#include <string_view>

namespace korventa::command {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte does not begin one (overlong forms, surrogates and code
// points above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text);

// The code point of a valid sequence, one that utf8SequenceLength measured.
char32_t utf8CodePoint(std::string_view sequence);

// The characters that change the drawing direction of the text around them:
// the marks U+061C, U+200E and U+200F, the embeddings and overrides U+202A
// to U+202E, the isolates U+2066 to U+2069, and the separators U+2028 and
// U+2029, which end a line or paragraph and every embedding with it.
bool isDirectionalFormatting(char32_t c);

} // namespace korventa::command
