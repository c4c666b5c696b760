// Golden files of written documents, kept under the test folder's data/.
// expectGolden compares byte for byte; with UST_UPDATE_GOLDEN=1 in the
// environment it writes the file instead (review the diff before committing).
//
//   ust_test::expectGolden("ergebnis_meldungen.xml", text);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ust_test {

inline std::string testDatei(const std::string& name) {
  std::ifstream in(std::string(UST_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void expectGolden(const std::string& name, const std::string& text) {
  const char* update = std::getenv("UST_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(std::string(UST_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    out << text;
    return;
  }
  EXPECT_EQ(testDatei(name), text) << "golden file " << name;
}

}  // namespace ust_test
