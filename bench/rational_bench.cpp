// Fraction arithmetic of the rules: RationalNumber (64-bit fields, checked
// 128-bit intermediates) against boost's arbitrary-precision cpp_rational on
// the same operands: amounts in cents and rates such as 19/100, as the rules
// compute them.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "rules/values/RationalNumber.h"

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;
using briselrules_35_0::RationalNumber;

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
    for (std::size_t i = 0; i < kOperands; ++i) v.push_back({cents(random), nenner[random() % 6]});
    return v;
  }();
  return values;
}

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

template <typename T>
void add(benchmark::State& state) {
  const std::vector<T> v = operands<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    T sum = v[i % kOperands] + v[(i + 1) % kOperands];
    benchmark::DoNotOptimize(sum);
    ++i;
  }
}
BENCHMARK_TEMPLATE(add, cpp_rational)->Name("add:baseline");
BENCHMARK_TEMPLATE(add, RationalNumber)->Name("add:RationalNumber");

template <typename T>
void multiply(benchmark::State& state) {
  const std::vector<T> v = operands<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    T product = v[i % kOperands] * v[(i + 1) % kOperands];
    benchmark::DoNotOptimize(product);
    ++i;
  }
}
BENCHMARK_TEMPLATE(multiply, cpp_rational)->Name("multiply:baseline");
BENCHMARK_TEMPLATE(multiply, RationalNumber)->Name("multiply:RationalNumber");

template <typename T>
void compare(benchmark::State& state) {
  const std::vector<T> v = operands<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    bool less = v[i % kOperands] < v[(i + 1) % kOperands];
    benchmark::DoNotOptimize(less);
    ++i;
  }
}
BENCHMARK_TEMPLATE(compare, cpp_rational)->Name("compare:baseline");
BENCHMARK_TEMPLATE(compare, RationalNumber)->Name("compare:RationalNumber");

}  // namespace
