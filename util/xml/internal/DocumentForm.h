// How the bytes of a document write its characters, told from its first
// bytes (the byte order mark, or the form of the "<" it begins with), and
// the few scans the reader makes over the raw bytes in that form: the end
// of what may follow the root element, and a line and column for a message.
//
//   const DocumentForm form = detectForm(data, length);
//   if (endOfMisc(data, length, rootEnd, form) < length) ...   // more after the root
//   const auto [line, column] = lineAndColumn(data, offset, form);
//
// Thread-safety: pure functions over the caller's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include <xercesc/util/XercesDefs.hpp>

namespace tavo::util::xml {

struct DocumentForm {
  unsigned width = 1;  // bytes per code unit
  bool bigEndian = false;
  unsigned markLength = 0;
  bool utf8Mark = false;
  bool known = true;  // false for forms without an ASCII "<" (EBCDIC and the like)
};

DocumentForm detectForm(const char* data, std::size_t length);

// The text trimmed of space, tab, carriage return and line feed and with
// ASCII letters in lower case, for comparing encoding names.
std::string lowerTrimmed(const std::string& text);

// The code-unit width an encoding name stands for; 0 where the name does not
// say (EBCDIC families and names the library may know under other forms).
unsigned declaredWidth(const std::string& name);

// "1." followed by digits.
bool isXml1Version(const XMLCh* version);

// The code units of a document in its form.
class UnitReader {
 public:
  UnitReader(const char* data, std::size_t length, const DocumentForm& form)
      : data_(reinterpret_cast<const unsigned char*>(data)), length_(length), form_(form) {}

  // Whether `units` whole units begin at `pos`.
  bool has(std::size_t pos, std::size_t units = 1) const {
    return pos <= length_ && (length_ - pos) / form_.width >= units;
  }
  // The unit `unit` units behind `pos`; has(pos, unit + 1) must hold.
  std::uint32_t at(std::size_t pos, std::size_t unit = 0) const {
    const unsigned char* p = data_ + pos + unit * form_.width;
    std::uint32_t c = 0;
    for (unsigned i = 0; i < form_.width; ++i) {
      const unsigned byte = form_.bigEndian ? i : form_.width - 1 - i;
      c = (c << 8) | p[byte];
    }
    return c;
  }
  std::size_t width() const { return form_.width; }

 private:
  const unsigned char* data_;
  std::size_t length_;
  DocumentForm form_;
};

// The offset of the first unit from `pos` on that is no white space, comment
// or processing instruction; `length` when there is none.
std::size_t endOfMisc(const char* data, std::size_t length, std::size_t pos, const DocumentForm& form);

// Line and column (both from 1) of the unit at `pos`, counting characters.
std::pair<std::size_t, std::size_t> lineAndColumn(const char* data, std::size_t pos,
                                                  const DocumentForm& form);

}  // namespace tavo::util::xml
