// KleinerVektor: a vector of trivially copyable values that keeps up to N of
// them in the object itself and moves to the heap only beyond that. The
// runtime's index lists (template levels, cursor positions) have two or
// three entries and are built on every rule call, so they should cost no
// allocation.
//
//   KleinerVektor<IndexInterval, 4> ebenen{{1, 1}, {1, 1}};
//   ebenen.push_back(IndexInterval(2, 7));
//   std::vector<IndexInterval> kopie = ebenen;   // or compare with ==
//
// Thread-safety: a value. Ownership: owns its values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace briselrules_35_0 {

template <class T, std::size_t N>
class KleinerVektor {
  static_assert(std::is_trivially_copyable_v<T>, "values are copied bytewise");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  KleinerVektor() = default;
  KleinerVektor(std::initializer_list<T> werte) { assign(werte.begin(), werte.end()); }
  explicit KleinerVektor(const std::vector<T>& werte) { assign(werte.data(), werte.data() + werte.size()); }
  template <class It>
  KleinerVektor(It von, It bis) {
    if constexpr (std::is_base_of_v<std::random_access_iterator_tag,
                                    typename std::iterator_traits<It>::iterator_category>) {
      assign(von, bis);
    } else {
      for (; von != bis; ++von) push_back(*von);
    }
  }
  // The heap vector is copied only when it holds the values: the usual
  // inline copy stays a few stores.
  KleinerVektor(const KleinerVektor& other) : groesse_(other.groesse_) {
    if (other.heap_.empty()) {
      std::copy(other.innen_, other.innen_ + N, innen_);
    } else {
      heap_ = other.heap_;
    }
  }
  KleinerVektor(KleinerVektor&& other) noexcept { swap(other); }
  KleinerVektor& operator=(const KleinerVektor& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  KleinerVektor& operator=(KleinerVektor&& other) noexcept {
    swap(other);
    return *this;
  }
  KleinerVektor& operator=(const std::vector<T>& werte) {
    assign(werte.data(), werte.data() + werte.size());
    return *this;
  }
  ~KleinerVektor() = default;

  void swap(KleinerVektor& other) noexcept {
    std::swap(innen_, other.innen_);
    heap_.swap(other.heap_);
    std::swap(groesse_, other.groesse_);
  }

  std::size_t size() const { return groesse_; }
  bool empty() const { return groesse_ == 0; }
  T* data() { return heap_.empty() ? innen_ : heap_.data(); }
  const T* data() const { return heap_.empty() ? innen_ : heap_.data(); }
  T* begin() { return data(); }
  T* end() { return data() + groesse_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + groesse_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  // std::out_of_range beyond the end, as std::vector::at.
  const T& at(std::size_t i) const {
    if (i >= groesse_) throw std::out_of_range("KleinerVektor::at");
    return data()[i];
  }
  T& at(std::size_t i) {
    if (i >= groesse_) throw std::out_of_range("KleinerVektor::at");
    return data()[i];
  }
  const T& front() const { return data()[0]; }
  const T& back() const { return data()[groesse_ - 1]; }

  void clear() {
    heap_.clear();
    groesse_ = 0;
  }
  void push_back(const T& wert) {
    if (heap_.empty() && groesse_ < N) {
      innen_[groesse_++] = wert;
      return;
    }
    if (heap_.empty()) heap_.assign(innen_, innen_ + groesse_);
    heap_.push_back(wert);
    ++groesse_;
  }
  template <class... A>
  void emplace_back(A&&... args) {
    push_back(T(std::forward<A>(args)...));
  }
  // Shrinks to `n` values or appends copies of `wert` up to `n`.
  void resize(std::size_t n, const T& wert = T()) {
    if (n <= groesse_) {
      if (!heap_.empty()) heap_.resize(n);
      groesse_ = n;
      return;
    }
    while (groesse_ < n) push_back(wert);
  }

  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  friend bool operator==(const KleinerVektor& a, const KleinerVektor& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator!=(const KleinerVektor& a, const KleinerVektor& b) { return !(a == b); }
  friend bool operator==(const KleinerVektor& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const std::vector<T>& a, const KleinerVektor& b) { return b == a; }
  friend bool operator!=(const KleinerVektor& a, const std::vector<T>& b) { return !(a == b); }
  friend bool operator!=(const std::vector<T>& a, const KleinerVektor& b) { return !(b == a); }

 private:
  template <class P>
  void assign(P von, P bis) {
    const std::size_t n = static_cast<std::size_t>(bis - von);
    if (n <= N) {
      if (!heap_.empty()) std::vector<T>().swap(heap_);
      std::copy(von, bis, innen_);
    } else {
      heap_.assign(von, bis);
    }
    groesse_ = n;
  }

  T innen_[N] = {};
  // Holds every value once there are more than N (innen_ is unused then).
  std::vector<T> heap_;
  std::size_t groesse_ = 0;
};

}  // namespace briselrules_35_0
