/*
 * Reads version numbers out of free text, orders them and writes them in comma form. The text
 * constructors go through parse(), which pads parts_ to at least four entries. compare() and
 * toString() index those four unchecked, so whatever builds or refills a Version must keep that
 * minimum. The operators rest on compare(), and the factories run the build settings through the
 * same parsing.
 */
#include "util/Version.h"

#include <locale>
#include <ostream>
#include <sstream>

#include <boost/lexical_cast.hpp>

#ifndef TAVOUTIL_FILE_VERSION
#define TAVOUTIL_FILE_VERSION "1.0.0.0"
#endif
#ifndef TAVOUTIL_PRODUCT_VERSION
#define TAVOUTIL_PRODUCT_VERSION TAVOUTIL_FILE_VERSION
#endif

namespace tavo::util {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The build settings in the comma form the factories expect.
std::string commaForm(const std::string& dotted) {
  std::string out;
  for (char c : dotted) {
    if (c == '.') {
      out += ", ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

Version::Version() : complete_(false), parts_(4, 0) {}

Version::Version(const std::string& text) : complete_(false) {
  parts_.reserve(4);
  parse(text);
}

// Null reads like an empty text: four zero parts, not complete.
Version::Version(const char* text) : Version(std::string(text == nullptr ? "" : text)) {}

Version::Version(std::int16_t p1, std::int16_t p2, std::int16_t p3, std::int16_t p4)
    : complete_(false), parts_{p1, p2, p3, p4} {}

// Every non-digit separates, so "v2.10-b3" gives 2, 10, 3 and a padding 0, and returns false. A
// run above 32767 ends the loop: "1.70000.3" gives 1, 0, 0, 0.
bool Version::parse(const std::string& text) {
  parts_.clear();
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (!isAsciiDigit(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && isAsciiDigit(text[i])) ++i;
    std::int16_t value = 0;
    // A number too large for a part ends the reading quietly.
    if (!boost::conversion::try_lexical_convert(text.substr(start, i - start), value)) break;
    parts_.push_back(value);
  }
  // Taken before the padding; afterwards it would always be true.
  complete_ = parts_.size() >= 4;
  while (parts_.size() < 4) parts_.push_back(0);
  return complete_;
}

int Version::compare(const Version& a, const Version& b) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (a.parts_[i] != b.parts_[i]) return a.parts_[i] < b.parts_[i] ? -1 : 1;
  }
  return 0;
}

std::string Version::toString() const {
  if (parts_[0] == 0 && parts_[1] == 0 && parts_[2] == 0 && parts_[3] == 0) return std::string();
  std::ostringstream out;
  // Keeps a global locale with digit grouping from writing 1234 as "1,234".
  out.imbue(std::locale::classic());
  out << parts_[0] << ", " << parts_[1] << ", " << parts_[2] << ", " << parts_[3];
  return out.str();
}

bool operator==(const Version& a, const Version& b) { return Version::compare(a, b) == 0; }
bool operator!=(const Version& a, const Version& b) { return Version::compare(a, b) != 0; }
// The ordering operators need compare() to return exactly -1, 0 or 1, not just any negative or
// positive number.
bool operator<(const Version& a, const Version& b) { return Version::compare(a, b) == -1; }
bool operator<=(const Version& a, const Version& b) { return Version::compare(a, b) != 1; }
bool operator>(const Version& a, const Version& b) { return Version::compare(a, b) == 1; }
bool operator>=(const Version& a, const Version& b) { return Version::compare(a, b) != -1; }

std::ostream& operator<<(std::ostream& out, const Version& v) { return out << v.toString(); }

std::string getFileVersion() { return TAVOUTIL_FILE_VERSION; }

Version* createProductVersion() { return new Version(commaForm(TAVOUTIL_PRODUCT_VERSION)); }
Version* createFileVersion() { return new Version(commaForm(TAVOUTIL_FILE_VERSION)); }

}  // namespace tavo::util
