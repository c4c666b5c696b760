// IterationState: one position of a rule iteration: the Usb first, then one
// index per repetition level, and the current text of a text level ("" when
// the iteration has none).
//
//   IterationState s({-2, 1, 1}, "");
//   int usb = s.getIndizes()[0];
//
// Thread-safety: a value. Ownership: owns its fields.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace briselrules_35_0 {

class IterationState {
 public:
  IterationState() = default;
  IterationState(std::vector<int> indizes, std::string text)
      : indizes_(std::move(indizes)), text_(std::move(text)) {}
  IterationState(const IterationState&) = default;
  IterationState(IterationState&&) noexcept = default;
  IterationState& operator=(const IterationState&) = default;
  IterationState& operator=(IterationState&&) noexcept = default;
  virtual ~IterationState() = default;

  void swap(IterationState& other) noexcept {
    indizes_.swap(other.indizes_);
    text_.swap(other.text_);
  }

  const std::vector<int>& getIndizes() const { return indizes_; }
  const std::string& getText() const { return text_; }

  bool operator==(const IterationState& o) const { return indizes_ == o.indizes_ && text_ == o.text_; }

 private:
  std::vector<int> indizes_;
  std::string text_;
};

}  // namespace briselrules_35_0
