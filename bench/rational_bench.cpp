// Fraction arithmetic of the rules: RationalNumber (64-bit fields, checked
// 128-bit intermediates) against boost's arbitrary-precision cpp_rational on
// the same operands: amounts in cents and rates such as 19/100, as the rules
// compute them.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "rules/values/QORRationalNumber.h"
#include "rules/values/RationalNumber.h"

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;
using briselrules_35_0::QORRationalNumber;
using briselrules_35_0::RationalNumber;

// Times addition, multiplication and less-than on the rules' two fraction types and on boost's
// cpp_rational. One table of 1,024 fractions, drawn from a fixed seed on first use, is converted
// into each number type, so all of them work on equal values. binary() builds its operand list
// before the timed loop and then applies one stateless operation object to neighbouring pairs from
// that list.
constexpr std::size_t kOperands = 1024;

struct Fraction {
  std::int64_t zaehler;
  std::int64_t nenner;
};

const std::vector<Fraction>& fractions() {
  static const std::vector<Fraction> values = [] {
    std::mt19937_64 random(2015);
    std::uniform_int_distribution<std::int64_t> cents(-100000000, 100000000);
    const std::int64_t nenner[] = {1, 100, 1000, 3, 12, 365};
    std::vector<Fraction> v;
    // The braced list is evaluated left to right, so the numerator is drawn before the
    // denominator's index. Together with the fixed seed this gives the same table in every run of
    // a build.
    for (std::size_t i = 0; i < kOperands; ++i) v.push_back({cents(random), nenner[random() % 6]});
    return v;
  }();
  return values;
}

// Has no general body, so a number type without a specialization below fails at link time.
template <typename T>
std::vector<T> operands();

template <>
std::vector<cpp_rational> operands<cpp_rational>() {
  std::vector<cpp_rational> v;
  for (const Fraction& f : fractions()) {
    cpp_rational r(f.zaehler);
    r /= f.nenner;
    v.push_back(r);
  }
  return v;
}

template <>
std::vector<RationalNumber> operands<RationalNumber>() {
  std::vector<RationalNumber> v;
  for (const Fraction& f : fractions()) {
    RationalNumber r;
    r.set(f.zaehler, f.nenner, false, false);
    v.push_back(r);  // the copy reduces
  }
  return v;
}

// Plain values of the fields, as the rules hold most of them.
template <>
std::vector<QORRationalNumber> operands<QORRationalNumber>() {
  std::vector<QORRationalNumber> v;
  // Starts from the reduced RationalNumber list, so that specialization has to be declared above
  // this one.
  for (const RationalNumber& r : operands<RationalNumber>()) v.emplace_back(r, false, false, false);
  return v;
}

// Results are forced into T so that cpp_rational evaluates its expression.
struct Add {
  template <typename T>
  T operator()(const T& a, const T& b) const {
    return T(a + b);
  }
};
struct Multiply {
  template <typename T>
  T operator()(const T& a, const T& b) const {
    return T(a * b);
  }
};
struct Less {
  template <typename T>
  bool operator()(const T& a, const T& b) const {
    return a < b;
  }
};

template <typename T, typename Operation>
void binary(benchmark::State& state) {
  const std::vector<T> v = operands<T>();
  const Operation operation;
  std::size_t i = 0;
  for (auto _ : state) {
    // Pair i takes entries i and i + 1 modulo 1,024. At i = 1023 the last entry meets the first,
    // so the index never leaves the list.
    auto result = operation(v[i % kOperands], v[(i + 1) % kOperands]);
    benchmark::DoNotOptimize(result);
    ++i;
  }
}
BENCHMARK_TEMPLATE(binary, cpp_rational, Add)->Name("add:baseline");
BENCHMARK_TEMPLATE(binary, RationalNumber, Add)->Name("add:RationalNumber");
BENCHMARK_TEMPLATE(binary, QORRationalNumber, Add)->Name("add:QORRationalNumber");
BENCHMARK_TEMPLATE(binary, cpp_rational, Multiply)->Name("multiply:baseline");
BENCHMARK_TEMPLATE(binary, RationalNumber, Multiply)->Name("multiply:RationalNumber");
BENCHMARK_TEMPLATE(binary, QORRationalNumber, Multiply)->Name("multiply:QORRationalNumber");
BENCHMARK_TEMPLATE(binary, cpp_rational, Less)->Name("compare:baseline");
BENCHMARK_TEMPLATE(binary, RationalNumber, Less)->Name("compare:RationalNumber");
BENCHMARK_TEMPLATE(binary, QORRationalNumber, Less)->Name("compare:QORRationalNumber");

}  // namespace
