// The message of the exception a call raises, for tables that state the
// exact German texts: "(kein Fehler)" when the call returns.
//
//   EXPECT_EQ(fehlerVon([&] { meta.getWert("X"); }), "Unbekannter Schluessel 'X' ...");
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace ust_test {

inline std::string fehlerVon(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(kein Fehler)";
}

}  // namespace ust_test
