#pragma once
// The text-to-real conversion of the coefficient fields.
//
// Syntax, read from left to right (only the space counts as a blank):
//   blanks, an optional "+" or "-", digits, optionally the decimal separator
//   and digits, optionally "E" or "e" with an optional sign and digits,
//   blanks, end of text.
// At least one digit or the separator must stand between the sign and the
// exponent, so "," alone reads as 0 while "", "+" and "E5" are not numbers.
// An exponent without digits is 0 ("1E" reads as 1). Exponent digits are
// taken while the exponent read so far is below 500; a digit left over after
// that makes the text invalid ("1E5000").
//
// Value: the digits before and after the separator form one integer M,
// accumulated in the 80-bit extended format as M * 10 + digit; with F digits
// after the separator and exponent X the value is M * 10^(X - F), the power
// applied by one multiplication or division (exact up to 10^27). A value
// beyond the extended range (about 1.19E4932) makes the text invalid; one
// below it comes out as a tiny number or zero.

#include "solver/faults.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korventa {

// A coefficient text that is not a number. It carries the text as it was
// read; message() is the sentence that quotes it, made when it is asked for,
// and what() names the fault only, so that a long text is held once.
class EConvertError : public Fault {
public:
    explicit EConvertError(std::string_view text) : Fault(FaultCode::NotAReal), m_text(text) {}
    const char* what() const noexcept override { return "EConvertError"; }
    std::string_view text() const { return m_text; }
    std::string message() const;

private:
    std::string m_text;
};

} // namespace korventa

namespace korventa::command {

// A coefficient text taken apart by the syntax above: its exact value is
// (-1)^negative * D * 10^(exponent - fractionDigits.size()), where D is the
// integer written by integerDigits followed by fractionDigits (either may be
// empty; both empty only for a lone separator, which is 0). The views point
// into the text. |exponent| stays below 5000.
struct NumberText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
};

// The parts of `text`, with `separator` (one character, UTF-8 encoded) as
// decimal separator. Throws EConvertError for a text that is not a number.
NumberText scanNumber(std::string_view text, std::string_view separator);

// A number inside a longer text: the one that starts at text[0] with a digit
// or the separator (no blanks, no sign), read as far as the syntax above
// reads it; `length` bytes of `text` are its. Throws EConvertError when text
// does not start with a number or its exponent runs on past the limit.
struct NumberPrefix {
    NumberText number;
    std::size_t length = 0;
};
NumberPrefix scanNumberPrefix(std::string_view text, std::string_view separator);

// A number's significant digits, from its first nonzero digit to its last:
// those of the integer part, then those of the fraction (views into the
// number's text), and the power of ten of the last one. Empty for zero.
struct SignificantDigits {
    std::string_view integer;
    std::string_view fraction;
    long exponent = 0;

    std::size_t count() const { return integer.size() + fraction.size(); }
    bool empty() const { return count() == 0; }
    std::string digits() const;
    // The digits as an integer: for at most MaxWordDigits of them, which a
    // 64-bit word always holds.
    static constexpr std::size_t MaxWordDigits = 19;
    std::uint64_t word() const;
};

SignificantDigits significantDigits(const NumberText& number);

// The value of `number`, which was scanned from `text`. Throws EConvertError
// for a value beyond the extended range.
long double numberToReal(const NumberText& number, std::string_view text);

// The value of `text`, with `separator` (one character, UTF-8 encoded) as
// decimal separator. Throws EConvertError.
long double textToReal(std::string_view text, std::string_view separator);

// A value rounded to the double that a coefficient keeps. Throws EOverflow
// for a value beyond the double range ("1E400"); a value below it becomes a
// subnormal or zero ("1E-400").
double toCoefficient(long double value);

// textToReal rounded to the double that a coefficient keeps. Throws
// EConvertError or EOverflow.
double textToCoefficient(std::string_view text, std::string_view separator);

} // namespace korventa::command
