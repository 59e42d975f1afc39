#pragma once
// Root text: the texts that the result list shows for the roots.
//
// Numbers are written in fixed-point notation with a given number of decimals
// (the system always asks for seven) and a "." as decimal point, whatever the
// locale. The digits come from one fixed algorithm, the fixed-point
// conversion below, which works in the 80-bit extended format: a value is
// scaled into [1, 16) by powers of ten, brought to 18 significant digits, and
// rounded half away from zero at the last decimal asked for. The list shows
// these digits exactly, so they must not be produced by printf or iostreams.
//
// Contract:
//   - every finite double gives a text; nothing here keeps state, reads
//     settings or throws (apart from std::bad_alloc for the std::string
//     results);
//   - magnitudes of 2^120 and more are written in exponent notation;
//   - non-finite values give "Nan", "+Inf" and "-Inf".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korventa::text {

// A short text built without touching the heap; every text of this library
// fits (the fixed-point conversion writes at most 255 characters).
class TextBuffer {
public:
    static constexpr std::size_t Capacity = 320;

    std::string_view view() const { return {m_data, m_size}; }
    std::size_t size() const { return m_size; }
    void clear() { m_size = 0; }
    void push(char c) { m_data[m_size++] = c; }
    void append(std::string_view s);
    void dropLast() { --m_size; }
    char back() const { return m_data[m_size - 1]; }
    void insertFront(char c, std::size_t count);
    void setAt(std::size_t index, char c);

private:
    char m_data[Capacity];
    std::size_t m_size = 0;
};

// The fixed-point conversion of `value` with field width `width` (the least
// length of the text, padded with spaces in front) and `decimals` digits
// after the point (more than 216 count as 216). The sign is written exactly
// when the sign bit is set, so -0.0 gives "-0.0000000". From 2^120 upward the
// text is in exponent notation, " 1.3E+0036", with width - 8 digits (2 to 18).
std::string fixedToText(double value, std::uint8_t width, std::uint8_t decimals);
void fixedToText(TextBuffer& out, double value, std::uint8_t width, std::uint8_t decimals);

// The shortest fixed-point form at `decimals` decimals: trailing zero
// decimals and then a bare point removed, and "-0" written as "0"
// ("1.25", "10", "-2.5", "0").
//
// Magnitudes from 2^120 upward, where fixed notation would need more than 37
// integer digits, get an exponent text of their value instead: the mantissa
// rounded to `decimals` decimals, trailing zeros removed, then "E", the
// exponent's sign and its digits ("1E+200", "-2.5E+150").
std::string RealToText(double value, std::uint8_t width, std::uint8_t decimals);
void RealToText(TextBuffer& out, double value, std::uint8_t width, std::uint8_t decimals);

// RealToText with an explicit sign: "+" in front for a value >= 0.0 (-0.0
// included), and "+0" for every value that shows as zero.
std::string SignedToText(double value, std::uint8_t width, std::uint8_t decimals);
void SignedToText(TextBuffer& out, double value, std::uint8_t width, std::uint8_t decimals);

// Root lines, as the result list shows them (seven decimals):
//   real root x:              RealToText(x)
//   root x + yi of a pair:    RealToText(x) TAB SignedToText(y) ImaginaryUnit
void realRootLine(TextBuffer& out, double x);
void complexRootLine(TextBuffer& out, double x, double y);

// Turns the line of x + yi, as complexRootLine made it, into that of x - yi:
// the same digits with the other sign, and "+0" stays "+0".
void conjugateRootLine(TextBuffer& line);

// The lines of one root, in the order the list takes them: one line for a
// real root x; for a root x + yi of a conjugate pair (`pair`) two, that of
// x + yi and then that of x - yi. `visit` gets each line as a view that holds
// until it returns.
template <typename Visit> void forEachRootLine(double x, double y, bool pair, Visit visit)
{
    TextBuffer line;
    if (!pair) {
        realRootLine(line, x);
        visit(line.view());
        return;
    }
    complexRootLine(line, x, y);
    visit(line.view());
    conjugateRootLine(line);
    visit(line.view());
}

} // namespace korventa::text
