// IterationState: one position of a rule iteration: the Usb first, then one
// index per repetition level, and the current text of a text level ("" when
// the iteration has none).
//
//   IterationState s({-2, 1, 1}, "");
//   int usb = s.getIndizes()[0];
//
// Thread-safety: a value. Ownership: owns its fields; the indices of the
// usual few levels without an allocation, as every rule call takes a state.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "rules/values/KleinerVektor.h"

namespace briselrules_35_0 {

class IterationState {
 public:
  using Indizes = KleinerVektor<int, 6>;

  IterationState() = default;
  IterationState(const std::vector<int>& indizes, std::string text)
      : indizes_(indizes), text_(std::move(text)) {}
  // The `anzahl` indices from `indizes` on (a cursor's position).
  IterationState(const int* indizes, std::size_t anzahl, std::string text)
      : indizes_(indizes, indizes + anzahl), text_(std::move(text)) {}
  IterationState(const IterationState&) = default;
  IterationState(IterationState&&) noexcept = default;
  IterationState& operator=(const IterationState&) = default;
  IterationState& operator=(IterationState&&) noexcept = default;
  virtual ~IterationState() = default;

  void swap(IterationState& other) noexcept {
    indizes_.swap(other.indizes_);
    text_.swap(other.text_);
  }

  const Indizes& getIndizes() const { return indizes_; }
  const std::string& getText() const { return text_; }

  bool operator==(const IterationState& o) const { return indizes_ == o.indizes_ && text_ == o.text_; }

 private:
  Indizes indizes_;
  std::string text_;
};

}  // namespace briselrules_35_0
