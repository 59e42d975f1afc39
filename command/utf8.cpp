/*
 * Measures and decodes single UTF-8 characters, classes code points by table lookup and writes
 * them in hexadecimal. The length comes first: utf8SequenceLength does all the validation, and
 * utf8CodePoint then only strips the marker bits and joins the rest, relying on the size of the
 * view it is given. Nothing is kept between calls; the tables are constant and the append
 * functions only extend the caller's string.
 */
#include "command/utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korventa::command {

namespace {

using Range = std::pair<char32_t, char32_t>;

// The binary search needs ranges in ascending order without overlap. For U+00A5 it stops at
// {0x00AD, 0x00AD}, which starts above it, so the answer is false.
bool inRanges(char32_t c, const auto& ranges)
{
    // The ranges are sorted; the first that ends at or after c decides.
    const auto range = std::lower_bound(ranges.begin(), ranges.end(), c,
                                        [](const Range& r, char32_t v) { return r.second < v; });
    return range != ranges.end() && range->first <= c;
}

// Categories Cc, Cf, Zl, Zp, and Zs without U+0020 (U+2065, unassigned
// amid the invisible operators, counts with them).
constexpr std::array<Range, 24> HiddenCharacters{{
    {0x0000, 0x001F},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

// The blocks of the right-to-left scripts and their presentation forms.
constexpr std::array<Range, 5> RightToLeftCharacters{{
    {0x0590, 0x08FF},
    {0xFB1D, 0xFDFF},
    {0xFE70, 0xFEFE},
    {0x10800, 0x10FFF},
    {0x1E800, 0x1EFFF},
}};

constexpr std::string_view HexDigits = "0123456789abcdef0123456789ABCDEF";

} // namespace

std::size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) {
        // The bounds test comes before the read, so a sequence cut off by the end of the text
        // gives 0.
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    if (text.empty())
        return 0;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the final 0, as
    // does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0; // overlong, or a surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0; // overlong, or beyond U+10FFFF
        return 4;
    }
    return 0;
}

char32_t utf8CodePoint(std::string_view sequence)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
    };
    // An empty view would land in the default case and be read out of bounds. E2 80 AE gives
    // 0x2000 | 0 | 0x2E = U+202E.
    switch (sequence.size()) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
               (byte(3) & 0x3F);
    }
}

bool isHiddenCharacter(char32_t c)
{
    return inRanges(c, HiddenCharacters);
}

bool isRightToLeft(char32_t c)
{
    return inRanges(c, RightToLeftCharacters);
}

void appendHex(std::string& out, std::uint32_t value, int digits, HexCase hexCase)
{
    const std::size_t offset = hexCase == HexCase::Upper ? 16 : 0;
    int count = 1;
    // Stopping at 8 keeps the shift below the 32 bits of value; zero still counts as one digit.
    while (count < 8 && (value >> (4 * count)) != 0)
        ++count;
    // The larger count wins, so 0xE0001 with digits 4 is written in full as five.
    for (int k = std::max(count, digits) - 1; k >= 0; --k)
        out += HexDigits[offset + ((value >> (4 * k)) & 0xF)];
}

void appendCodePointName(std::string& out, char32_t c)
{
    out += "U+";
    appendHex(out, c, 4, HexCase::Upper);
}

} // namespace korventa::command
