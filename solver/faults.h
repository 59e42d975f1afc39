#pragma once
// The floating-point faults that end a calculation. Each carries the German
// message that the error box shows (without the final period, which the box
// adds).

#include <stdexcept>

namespace korventa {

// A floating-point fault: the calculation stops where it is.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Invalid operation, such as 0 / 0 when the derivative vanishes at an iterate.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
};

// A value beyond the largest double was to be stored.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

// A nonzero value divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};

} // namespace korventa
