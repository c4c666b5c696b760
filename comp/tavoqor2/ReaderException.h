// ReaderException: a failure of the tax-case reader with its result code and
// the message as logged. Raised by the SAX handlers, caught by the reader.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace tavo {
namespace qor2 {

class ReaderException : public std::exception {
 public:
  ReaderException(std::int32_t code, std::string message) : code_(code), message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  std::int32_t getCode() const { return code_; }

 private:
  std::int32_t code_;
  std::string message_;
};

}  // namespace qor2
}  // namespace tavo
