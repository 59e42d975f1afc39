#pragma once
// The floating-point faults that end a calculation. Each carries the German
// message that the error box shows (without the final period, which the box
// adds). Every German message of the system is written once, here or in
// command/messages.h; tests, fuzzers and scripts take them from there.

#include <stdexcept>
#include <string>
#include <string_view>

namespace korventa {

namespace messages {
inline constexpr std::string_view InvalidOp = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view Overflow = "Gleitkommaüberlauf";
inline constexpr std::string_view ZeroDivide = "Gleitkommadivision durch Null";
} // namespace messages

// A floating-point fault: the calculation stops where it is.
class EMathError : public std::runtime_error {
public:
    explicit EMathError(std::string_view message) : std::runtime_error(std::string(message)) {}
};

// Invalid operation, such as 0 / 0 when the derivative vanishes at an iterate.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(messages::InvalidOp) {}
};

// A value beyond the largest double was to be stored.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(messages::Overflow) {}
};

// A nonzero value divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(messages::ZeroDivide) {}
};

} // namespace korventa
