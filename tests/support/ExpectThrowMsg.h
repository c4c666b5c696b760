// EXPECT_THROW_MSG(statement, ExceptionType, message): like EXPECT_THROW, and
// the exception's what() must equal message byte for byte. Failures point at
// the line of the macro and may be streamed to, as with EXPECT_THROW:
//
//   EXPECT_THROW_MSG(decodeBase64("TWF"), std::runtime_error, "...") << input;
#pragma once

#include <exception>
#include <string>

#include <gtest/gtest.h>

namespace ust_test::detail {

template <typename E, typename F>
::testing::AssertionResult throwsWithMessage(F&& f, const std::string& message, const char* statement) {
  try {
    f();
  } catch (const E& e) {
    if (message == e.what()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << statement << " threw the expected type with another message\n"
                                         << "  expected: " << message << "\n  actual:   " << e.what();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << statement << " threw another type: " << e.what();
  } catch (...) {
    return ::testing::AssertionFailure() << statement << " threw something that is no std::exception";
  }
  return ::testing::AssertionFailure() << statement << " threw nothing, expected: " << message;
}

}  // namespace ust_test::detail

// The switch keeps a following else from binding to the macro's if.
#define EXPECT_THROW_MSG(statement, exception, expected_message)                                         \
  switch (0)                                                                                             \
  case 0:                                                                                                \
  default:                                                                                               \
    if (const ::testing::AssertionResult ust_throws_ = ::ust_test::detail::throwsWithMessage<exception>( \
            [&] { statement; }, (expected_message), #statement))                                         \
      ;                                                                                                  \
    else                                                                                                 \
      ADD_FAILURE() << ust_throws_.message()
