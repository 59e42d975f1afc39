#pragma once
// Korventa as a library: the real and complex roots of a real polynomial of
// degree at most 10, the same answers as the window and korventa-solve give
// (each root line with its value, and, verified against the exact equation,
// its certificate; exact forms and proven digits when asked for), or a
// refusal with its code and German message, the same as the tool's.
//
// The surface is plain value types and one class behind a pointer, with
// nothing of the implementation in it, so programs built against it keep
// working with later builds of the same soname. Needs C++17.
//
//     #include <korventa/korventa.h>
//     korventa::Answer answer = korventa::solveExpression("x^2 - 2");
//     for (const korventa::Line& line : answer.lines)
//         std::cout << line.text << '\n';   // 1.4142136, -1.4142136

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#define KORVENTA_EXPORT __attribute__((visibility("default")))

namespace korventa {

// At most this many coefficients: powers 10 down to 0.
inline constexpr std::size_t MaxCoefficients = 11;

// Why an answer failed. The numbers stay as they are: programs keep them.
enum class ErrorCode : int {
    None = 0,
    NotAReal = 1,         // a coefficient text that is not a number, or beyond the reader's range
    Overflow = 2,         // a value beyond the double range, given or on the way
    InvalidOp = 3,        // the root finder met a vanishing derivative
    ZeroDivide = 4,       // a nonzero value divided by zero
    Expression = 5,       // an expression that cannot be read or expanded
    PolynomialText = 6,   // a list of numbers that cannot be read
    CoefficientCount = 7, // no coefficient, or more than MaxCoefficients
    Usage = 8,            // an option out of its range
};

struct Options {
    // Verify the lines against the exact equation (certificates, mending).
    bool verify = true;
    // Give each certified root that is rational or a quadratic
    // irrationality its exact form.
    bool exactForms = false;
    // The decimal separator of coefficient texts and expressions: one
    // visible character that is no digit, "E", sign or blank. Numbers given
    // as doubles ignore it.
    std::string decimalSeparator = ".";
    // Proven significant digits of every root, 1 to 1000; 0 for none. Needs
    // verify.
    int digits = 0;
};

// One root line as the window lists it and korventa-solve prints it.
struct Line {
    std::string text; // "1.4142136", "-0.5651977\t+1.0434274·i" (UTF-8)
    double re = 0;    // the value the line stands for
    double im = 0;    // 0 for a real line
    // With verification: an exact root lies within radius of (re, im), a
    // root of this multiplicity; unset when the answer is not verified.
    std::optional<double> radius;
    std::optional<int> multiplicity;
    // How many roots the root finder divided out with this line (2 for a
    // line it found twice).
    int count = 1;
    // With exactForms: "-3/4", "(1+sqrt(13))/2", "1+2*i"; unset when none
    // is proven.
    std::optional<std::string> exact;
    // With digits: each part with that many proven significant digits,
    // "1.41421356237309504880", "0" for the imaginary part of a real line;
    // unset when the answer's digits are not proven.
    std::optional<std::string> reDigits;
    std::optional<std::string> imDigits;
};

struct Answer {
    // The eleven coefficient texts that were solved, highest power first:
    // as given, the expansion of an expression, or the shortest text of
    // each double.
    std::vector<std::string> coefficients;
    // The root lines in the order they were found. After a failure: the
    // lines listed before it, as the tool shows them.
    std::vector<Line> lines;
    bool verified = false;     // every line certified
    bool mended = false;       // the lines are the exact roots, replacing the found ones
    bool everyNumber = false;  // every coefficient is 0: every number is a root
    bool digitsProven = false; // with digits: every line has its digits
    ErrorCode error = ErrorCode::None;
    std::string message; // the German message of the error, as the tool's
                         // ("'x' ist kein gültiger Gleitkommawert.")
};

// A failed answer, as the throwing functions below report it.
class KORVENTA_EXPORT Error : public std::runtime_error {
public:
    Error(ErrorCode code, const std::string& message);
    ~Error() override;
    ErrorCode code() const noexcept { return m_code; }

private:
    ErrorCode m_code;
};

// Solves one equation after another with the same options, reusing its
// memory. One Solver serves one thread at a time; use one per thread. The
// answer stays valid until the next call on the same Solver. Calls never
// throw Error: a refusal is the answer's error (std::bad_alloc may leave).
class KORVENTA_EXPORT Solver {
public:
    // Throws Error (ErrorCode::Usage) for options out of range.
    explicit Solver(const Options& options = {});
    ~Solver();
    Solver(Solver&&) noexcept;
    Solver& operator=(Solver&&) noexcept;

    const Options& options() const;
    // Whether each answer's lines carry their text (the default). Without,
    // Line::text is empty and everything else is the same: a program that
    // keeps only the values, bounds and forms saves writing the lines.
    void setLineTexts(bool wanted);

    // One to eleven coefficient texts, highest power first (missing higher
    // powers are 0), read as korventa-solve reads its arguments.
    const Answer& solveTexts(const std::string_view* texts, std::size_t count);
    const Answer& solveTexts(const std::vector<std::string>& texts);
    // One to eleven doubles, highest power first, each read as the shortest
    // text that reads back to it (0.1 is one tenth); NaN and infinities are
    // refused as the texts "nan" and "inf" are.
    const Answer& solveNumbers(const double* coefficients, std::size_t count);
    const Answer& solveNumbers(const std::vector<double>& coefficients);
    // A polynomial written as an expression: "2x^2 + 3x - 1", "(x - 1)^7 = 0".
    const Answer& solveExpression(std::string_view expression);
    // A line as korventa-solve --batch reads it: an expression when it
    // holds an x, "(" or "^", otherwise one to eleven coefficient texts
    // separated by blanks or tabs. No text, or more than eleven, is refused
    // (CoefficientCount) with the batch's words ("Keine Koeffizienten in der
    // Zeile.").
    const Answer& solveLine(std::string_view line);

private:
    class Private;
    std::unique_ptr<Private> m_private;
};

// One equation each; these throw Error when the answer failed.
KORVENTA_EXPORT Answer solve(const std::vector<std::string>& texts, const Options& options = {});
KORVENTA_EXPORT Answer solve(const std::vector<double>& coefficients, const Options& options = {});
KORVENTA_EXPORT Answer solveExpression(std::string_view expression, const Options& options = {});

// The library's version, "1.0.0".
KORVENTA_EXPORT const char* version();

} // namespace korventa
