#pragma once
// UTF-8 as users' texts bring it: coefficient texts, batch lines, the
// decimal separator; one walk over the characters and one rule for the
// characters that are shown back escaped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korventa::command {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte does not begin one (overlong forms, surrogates and code
// points above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text);

// The code point of a valid sequence, one that utf8SequenceLength measured.
char32_t utf8CodePoint(std::string_view sequence);

// One character of a text: its bytes and its code point. A byte that begins
// no valid sequence is a character of its own, not valid, read as U+FFFD.
struct Utf8Character {
    std::string_view bytes;
    char32_t codePoint;
    bool valid;
};

// Calls visit(Utf8Character) for every character of `text`, in order.
template <typename Visit> void forEachCharacter(std::string_view text, Visit&& visit)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text.substr(i));
        const std::string_view bytes = text.substr(i, length == 0 ? 1 : length);
        visit(Utf8Character{bytes, length == 0 ? U'\uFFFD' : utf8CodePoint(bytes), length != 0});
        i += bytes.size();
    }
}

// The characters that a reader of a quoted text cannot see, or that act on
// the text around them: controls (C0, DEL, C1), format characters (Unicode
// category Cf: direction marks, embeddings, overrides and isolates,
// zero-width characters, the byte order mark, tags...), the line and
// paragraph separators, and every space but the plain one (no-break, thin,
// ideographic...). Wherever a user's text is shown back (the error box,
// JSON, the terminal) these are written as escapes.
bool isHiddenCharacter(char32_t c);

// Characters of the right-to-left scripts (Hebrew, Arabic, Syriac, Thaana,
// N'Ko ...), which reorder the text around them when drawn.
bool isRightToLeft(char32_t c);

// Appends `value` in hexadecimal with at least `digits` digits, lower case
// or upper case.
enum class HexCase { Lower, Upper };
void appendHex(std::string& out, std::uint32_t value, int digits, HexCase hexCase);

// Appends the name of a code point as Unicode writes it: "U+202E", "U+E0001".
void appendCodePointName(std::string& out, char32_t c);

} // namespace korventa::command
