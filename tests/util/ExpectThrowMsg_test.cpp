// The message-asserting helper of the tests must fail on each way a throw can
// go wrong; otherwise every test built on it would pass vacuously.
#include "tests/support/ExpectThrowMsg.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

void wirft(const std::string& text) { throw std::invalid_argument(text); }

TEST(ExpectThrowMsgTest, PassesOnTypeAndExactMessage) {
  EXPECT_THROW_MSG(wirft("Keine ganze Zahl: <x>"), std::invalid_argument, "Keine ganze Zahl: <x>");
  // A subclass of the named type counts, as with EXPECT_THROW.
  EXPECT_THROW_MSG(wirft("a"), std::logic_error, std::string("a"));
}

TEST(ExpectThrowMsgTest, FailsOnEveryOtherOutcome) {
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(wirft("ab"), std::invalid_argument, "a"),
                          "expected: a\n  actual:   ab");
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(wirft("a"), std::runtime_error, "a"), "threw another type: a");
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG((void)0, std::runtime_error, "a"), "threw nothing, expected: a");
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throw 7, std::runtime_error, "a"), "no std::exception");
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(wirft("b"), std::invalid_argument, "a") << "Zusatz", "Zusatz");
}

}  // namespace
