#pragma once
// The faults that end a calculation. Each carries its code and, in what(),
// its name ("EOverflow"); the sentence a user reads is made from the code by
// the words (words/messages.h) where the fault is shown
// (calculation/errorbox.h), so the method does not link the catalogue.

#include <exception>

namespace korventa {

// Which fault ended a calculation or refused its input. The numbers stay as
// they are: programs keep them.
enum class FaultCode {
    NotAReal = 1,       // EConvertError: a coefficient text that is not a number
    Overflow = 2,       // EOverflow
    InvalidOp = 3,      // EInvalidOp
    ZeroDivide = 4,     // EZeroDivide
    Expression = 5,     // command::ExpressionError: an expression that cannot fill the fields
    PolynomialText = 6, // command::PolynomialTextError: a list of numbers that cannot
    // Refused before any calculation by the library's entry points, as
    // korventa-solve refuses its command line:
    CoefficientCount = 7, // no coefficient, or more than eleven
    Usage = 8,            // an option out of its range
};

// A fault with its code.
class Fault : public std::exception {
public:
    explicit Fault(FaultCode code) : m_code(code) {}
    FaultCode code() const { return m_code; }

private:
    FaultCode m_code;
};

// A floating-point fault: the calculation stops where it is.
class EMathError : public Fault {
public:
    using Fault::Fault;
};

// Invalid operation, such as 0 / 0 when the derivative vanishes at an iterate.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(FaultCode::InvalidOp) {}
    const char* what() const noexcept override { return "EInvalidOp"; }
};

// A value beyond the largest double was to be stored.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(FaultCode::Overflow) {}
    const char* what() const noexcept override { return "EOverflow"; }
};

// A nonzero value divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(FaultCode::ZeroDivide) {}
    const char* what() const noexcept override { return "EZeroDivide"; }
};

} // namespace korventa
