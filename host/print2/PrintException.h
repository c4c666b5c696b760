// PrintException and IllegalStateException: what print classes throw into the
// print engine; message, source file and line are kept as given.
//
//   throw IllegalStateException("Zustand falsch", __FILE__, __LINE__);
//
// Thread-safety: immutable after construction.
#pragma once

#include <exception>
#include <string>

namespace tavo {
namespace print2 {

class PrintException : public std::exception {
 public:
  PrintException(std::string message, std::string file, int line)
      : message_(std::move(message)), file_(std::move(file)), line_(line) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& getMessage() const { return message_; }
  const std::string& getFile() const { return file_; }
  int getLine() const { return line_; }

 private:
  std::string message_;
  std::string file_;
  int line_;
};

class IllegalStateException : public PrintException {
 public:
  using PrintException::PrintException;
};

}  // namespace print2
}  // namespace tavo
