/*
 * Checks random numbers, random texts and the making of seeds. The generators get fixed seeds, so
 * their draws repeat from run to run and a failure can be reproduced; the seed test at the end is
 * the exception, as it depends on the processor clock.
 */
#include "util/RandomGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ExpectThrowMsg.h"
#include "util/Clock.h"

namespace {

using tavo::util::RandomGenerator;

// Neither the digit 0 nor the letter O belongs to the alphabet.
const std::string kAlphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

TEST(RandomGeneratorTest, RandomIntExcludesItsUpperBound) {
  RandomGenerator random(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.randomInt(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
    seen.insert(v);
  }
  // With 2000 draws over ten values, a missing value points to wrong bounds and not to bad luck.
  EXPECT_EQ(seen.size(), 10u);
  // An interval one wide leaves a single possible result, here also with negative bounds.
  EXPECT_EQ(random.randomInt(-3, -2), -3);
}

TEST(RandomGeneratorTest, EmptyIntervalRaises) {
  RandomGenerator random(1);
  // Equal bounds are an error as well: as the upper one is excluded, {5, 5} holds no number.
  for (const std::pair<int, int>& bounds : {std::pair{5, 5}, std::pair{6, 5}}) {
    EXPECT_THROW_MSG(random.randomInt(bounds.first, bounds.second), std::range_error,
                     "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max")
        << bounds.first << " " << bounds.second;
  }
}

TEST(RandomGeneratorTest, SameSeedSameSequence) {
  RandomGenerator a(12345), b(12345), c(54321);
  std::vector<int> sa, sb, sc;
  for (int i = 0; i < 20; ++i) {
    sa.push_back(a.randomInt(0, 1000000));
    sb.push_back(b.randomInt(0, 1000000));
    sc.push_back(c.randomInt(0, 1000000));
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  // Two separate generators with seed 7, because a second draw from the same one would continue
  // its sequence.
  EXPECT_EQ(RandomGenerator(7).randomString(12), RandomGenerator(7).randomString(12));
  const int n = a.randomNonNegativeInt();
  EXPECT_GE(n, 0);
}

TEST(RandomGeneratorTest, RandomStringUsesTheAlphabetAndAvoidsTexts) {
  RandomGenerator random(2015);
  for (int i = 0; i < 2000; ++i) {
    const std::string t = random.randomString(3);
    ASSERT_EQ(t.size(), 3u);
    ASSERT_EQ(t.find_first_not_of(kAlphabet), std::string::npos) << t;
  }
  const std::set<std::string> avoidAB{"AB"};
  const std::set<std::string> avoidDigits{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Avoiding texts must not shorten the result: with the digits barred, three characters still
  // come back.
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(random.randomString(3, avoidAB).find("AB"), std::string::npos);
    const std::string letters = random.randomString(3, avoidDigits);
    ASSERT_EQ(letters.size(), 3u);
    ASSERT_EQ(letters.find_first_of("0123456789"), std::string::npos) << letters;
  }
}

TEST(RandomGeneratorTest, RandomStringTerminatesOnDegenerateAvoidLists) {
  RandomGenerator random(3);
  EXPECT_EQ(random.randomString(0), "");
  // An empty text to avoid would remove nothing, forever: it is passed over.
  EXPECT_EQ(random.randomString(3, {""}).size(), 3u);
  // Each character of the alphabet is barred on its own, so no text of length 3 exists. The call
  // has to raise instead of trying for ever.
  std::set<std::string> everything;
  for (char c : kAlphabet) everything.insert(std::string(1, c));
  EXPECT_THROW_MSG(random.randomString(3, everything), std::runtime_error,
                   "Zufallstext konnte nicht erzeugt werden: alle Zeichenfolgen sind gesperrt");
}

tavo::util::LocalTime fixedNoon() { return {2015, 3, 5, 12, 0, 0, 0}; }

TEST(RandomGeneratorTest, SeedMixesClockProcessAndProcessorTime) {
  // The same wall-clock reading still gives a seed; two generators made from
  // fresh seeds over a moving clock differ.
  tavo::util::ScopedClock clock(fixedNoon);
  const std::uint32_t first = tavo::util::createRandomSeed();
  volatile unsigned long spin = 0;
  std::uint32_t other = first;
  // Seeds taken in quick succession may be equal, so the loop burns processor time and tries
  // again, at most 200 times, ending at the first difference. The wall clock stands still and the
  // process is the same, so the change has to come from elsewhere.
  for (int i = 0; i < 200 && other == first; ++i) {
    for (int j = 0; j < 1000000; ++j) spin = spin + j;  // let the processor clock move
    // spin is volatile so that the compiler can't remove the busy loop before this call.
    other = tavo::util::createRandomSeed();
  }
  EXPECT_NE(first, other);
}

}  // namespace
