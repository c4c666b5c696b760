// Small file helpers the driver's tests share: a whole file as bytes, a file
// written from a text, and a folder's names.
#ifndef UST_TESTS_DRIVER_TESTDATEIEN_H
#define UST_TESTS_DRIVER_TESTDATEIEN_H

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace driver_test {

inline std::string lies(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void schreibe(const std::string& pfad, const std::string& text) {
  std::ofstream(pfad, std::ios::binary) << text;
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string> inhalt(const std::string& ordner) {
  std::vector<std::string> namen;
  if (DIR* d = opendir(ordner.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") namen.push_back(e->d_name);
    closedir(d);
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

}  // namespace driver_test

#endif  // UST_TESTS_DRIVER_TESTDATEIEN_H
