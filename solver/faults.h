#pragma once
// The floating-point faults that end a calculation. Each carries its German
// message from words/messages.h (without the final period, which the error
// box adds).

#include "words/messages.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace korventa {

// A floating-point fault: the calculation stops where it is.
class EMathError : public std::runtime_error {
public:
    explicit EMathError(std::string_view message) : std::runtime_error(std::string(message)) {}
};

// Invalid operation, such as 0 / 0 when the derivative vanishes at an iterate.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(words::InvalidOp) {}
};

// A value beyond the largest double was to be stored.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(words::Overflow) {}
};

// A nonzero value divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(words::ZeroDivide) {}
};

} // namespace korventa
