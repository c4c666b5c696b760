// Raised when an invalid number or a zero denominator is turned into an
// integer. Arithmetic itself never raises it: a zero divisor gives an invalid
// number instead.
//
//   try { QORRationalNumber::INVALID.toInteger(); }
//   catch (const DivisionByZero& e) { /* e.what(): "In Class RationalNumber. [...]" */ }
//
// Thread-safety: an immutable value once constructed.
// Ownership: holds its own copy of the message.
#pragma once

#include <stdexcept>
#include <string>

namespace briselrules_35_0 {

class DivisionByZero : public std::runtime_error {
 public:
  explicit DivisionByZero(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace briselrules_35_0
