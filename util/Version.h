// A version number of four (or more) parts, read from any text that holds
// runs of digits, compared part by part and written in the comma form.
//
//   tavo::util::Version v("2.5.0.1");   // parts 2, 5, 0, 1; complete
//   v.toString();                        // "2, 5, 0, 1"
//   v < tavo::util::Version("2.10");     // true: numbers, not texts
//
// A plain value; not synchronised. getFileVersion() gives the library's file
// version, a build setting (TAVOUTIL_FILE_VERSION, "a.b.c.d").
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavo::util {

class Version {
 public:
  Version();
  explicit Version(const std::string& text);
  explicit Version(const char* text);
  Version(std::int16_t p1, std::int16_t p2, std::int16_t p3, std::int16_t p4);
  virtual ~Version() = default;

  // Replaces the parts by the numbers of `text`; returns isComplete().
  bool parse(const std::string& text);

  // -1, 0 or 1 over the first four parts, as signed numbers.
  static int compare(const Version& a, const Version& b);

  // "" when the first four parts are 0, else "a, b, c, d".
  std::string toString() const;

  bool isComplete() const { return complete_; }
  const std::vector<std::int16_t>& getParts() const { return parts_; }

  void setPart1(std::int16_t v) { parts_[0] = v; }
  void setPart2(std::int16_t v) { parts_[1] = v; }
  void setPart3(std::int16_t v) { parts_[2] = v; }
  void setPart4(std::int16_t v) { parts_[3] = v; }

 private:
  bool complete_;
  std::vector<std::int16_t> parts_;
};

bool operator==(const Version& a, const Version& b);
bool operator!=(const Version& a, const Version& b);
bool operator<(const Version& a, const Version& b);
bool operator<=(const Version& a, const Version& b);
bool operator>(const Version& a, const Version& b);
bool operator>=(const Version& a, const Version& b);
std::ostream& operator<<(std::ostream& out, const Version& v);

// The library's file version, "a.b.c.d".
std::string getFileVersion();

// Heap copies of the build's product and file versions (comma form); the
// caller owns them.
Version* createProductVersion();
Version* createFileVersion();

}  // namespace tavo::util
