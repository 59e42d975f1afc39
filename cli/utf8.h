#pragma once
// UTF-8 as korventa-solve meets it in users' texts.

#include <cstddef>
#include <string_view>

namespace korventa::cli {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte does not begin one (overlong forms, surrogates and code
// points above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text);

} // namespace korventa::cli
