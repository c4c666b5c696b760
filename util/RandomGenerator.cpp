/*
 * Draws integers and texts from one mt19937 per object, so each call moves the sequence on and the
 * same seed with the same calls repeats it. Without a seed, the constructor takes one from
 * createRandomSeed, which feeds clock and process values through MD5. randomString draws single
 * characters and leans on removeAll to drop the texts to avoid.
 */
#include "util/RandomGenerator.h"

#include <ctime>
#include <stdexcept>

#include <unistd.h>

#include <boost/random/uniform_int_distribution.hpp>

#include "util/MD5.h"
#include "util/StringUtil.h"
#include "util/TavoDate.h"

namespace tavo::util {

namespace {

const char kAlphabet[] = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
// Leaves out the terminating zero byte, which must not be drawn.
constexpr int kAlphabetSize = sizeof(kAlphabet) - 1;

// A host's avoid list could exclude every text; rather than draw forever the
// generator gives up after this many characters per requested character.
constexpr std::size_t kDrawsPerCharacter = 100000;

template <typename T>
void appendLittleEndian(tavo::digest::MD5& md5, T value, std::size_t bytes) {
  // Holds 8 bytes, so the argument bytes may be 8 at most; shifting instead of copying memory
  // keeps the order the same on every host.
  unsigned char buffer[8];
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < bytes; ++i) buffer[i] = static_cast<unsigned char>(bits >> (8 * i));
  md5.update(buffer, 0, bytes);
}

}  // namespace

std::uint32_t createRandomSeed() {
  const TavoDate now;
  tavo::digest::MD5 md5;
  appendLittleEndian(md5, now.toValue(), 8);
  appendLittleEndian(md5, static_cast<std::uint32_t>(getpid()), 4);
  appendLittleEndian(md5, static_cast<std::uint32_t>(std::clock()), 4);
  const auto digest = md5.digest();
  return std::uint32_t(digest[0]) | (std::uint32_t(digest[1]) << 8) | (std::uint32_t(digest[2]) << 16) |
         (std::uint32_t(digest[3]) << 24);
}

RandomGenerator::RandomGenerator() : generator_(createRandomSeed()) {}

RandomGenerator::RandomGenerator(std::uint32_t seed) : generator_(seed) {}

int RandomGenerator::randomInt(int min, int max) {
  if (min >= max) {
    throw std::range_error("Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
  }
  // The distribution includes both ends, hence max - 1. The check above guarantees min < max, so
  // the subtraction cannot overflow.
  boost::random::uniform_int_distribution<int> distribution(min, max - 1);
  return distribution(generator_);
}

int RandomGenerator::randomNonNegativeInt() {
  boost::random::uniform_int_distribution<int> distribution(0, 2147483647);
  return distribution(generator_);
}

std::string RandomGenerator::randomString(std::size_t length, const std::set<std::string>& avoid) {
  std::string text;
  if (length == 0) return text;
  boost::random::uniform_int_distribution<int> distribution(0, kAlphabetSize - 1);
  const std::size_t maxDraws = kDrawsPerCharacter * length;
  for (std::size_t draws = 0; draws < maxDraws; ++draws) {
    text.push_back(kAlphabet[distribution(generator_)]);
    if (text.size() < length) continue;
    // Any removal makes the text shorter than length, so the loop draws more and checks all parts
    // again. A text is returned only after a pass that removed nothing. With length 3 and "AB" to
    // avoid, "1AB" shrinks to "1" and two more characters are drawn.
    for (const std::string& part : avoid) {
      if (!part.empty()) text = removeAll(text, part);
    }
    if (text.size() == length) return text;
  }
  throw std::runtime_error("Zufallstext konnte nicht erzeugt werden: alle Zeichenfolgen sind gesperrt");
}

std::string RandomGenerator::randomString(std::size_t length) { return randomString(length, {}); }

}  // namespace tavo::util
