// VectorBuilder: collects values (the operand templates of a rule) and hands
// out the vector.
//
//   VectorBuilder<RtIdentifierTemplate> b(2);
//   b.add(t1); b.add(t2);
//   std::vector<RtIdentifierTemplate> operanden = b.build();
//   auto liste = VectorBuilder<RtIdentifierTemplate>(2).add(t1).add(t2).build();
//
// Thread-safety: one thread. Ownership: holds copies; `build` returns a copy,
// or, on a builder that ends with the expression (a temporary), hands over
// its vector instead of copying it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace briselrules_35_0 {

template <class T>
class VectorBuilder {
 public:
  explicit VectorBuilder(std::size_t anzahl) { werte_.reserve(anzahl); }
  virtual ~VectorBuilder() = default;

  VectorBuilder& add(const T& wert) & {
    werte_.push_back(wert);
    return *this;
  }
  VectorBuilder&& add(const T& wert) && {
    werte_.push_back(wert);
    return std::move(*this);
  }
  std::vector<T> build() const& { return werte_; }
  std::vector<T> build() && { return std::move(werte_); }

 private:
  std::vector<T> werte_;
};

}  // namespace briselrules_35_0
