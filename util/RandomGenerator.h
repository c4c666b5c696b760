// Random integers and short random texts over the alphabet
// "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ" (no 0 and no O, which read alike).
//
//   tavo::util::RandomGenerator random;             // seeded from the clock
//   std::string t = random.randomString(3, {"SEX"}); // 3 characters, never "SEX"
//   int digit = random.randomInt(0, 10);              // 0 to 9: max is excluded
//
// Each object owns its own mt19937; an object is not safe for concurrent use.
// createRandomSeed may run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <boost/random/mersenne_twister.hpp>

namespace tavo::util {

// MD5 over the local date and time (TavoDate::toValue), the process id and
// the processor clock; the first four digest bytes, little-endian.
std::uint32_t createRandomSeed();

class RandomGenerator {
 public:
  RandomGenerator();
  explicit RandomGenerator(std::uint32_t seed);

  // Uniform from min to max - 1. Raises std::range_error when min >= max.
  int randomInt(int min, int max);

  // Uniform from 0 to 2147483647.
  int randomNonNegativeInt();

  // `length` characters of the alphabet in which no text of `avoid` occurs;
  // "" for a length of 0. Empty texts to avoid are passed over. Raises
  // std::runtime_error when the texts to avoid leave no text to draw.
  std::string randomString(std::size_t length, const std::set<std::string>& avoid);
  std::string randomString(std::size_t length);

 private:
  boost::random::mt19937 generator_;
};

}  // namespace tavo::util
