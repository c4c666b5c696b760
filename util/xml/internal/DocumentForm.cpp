/*
 * Guesses the code unit width and byte order from at most four leading bytes, then scans the raw
 * document in those units. The form from detectForm feeds a UnitReader, through which endOfMisc
 * and lineAndColumn see numbers instead of bytes, so one loop serves every width. The name helpers
 * stand apart and judge what a declaration claims.
 */
#include "util/xml/internal/DocumentForm.h"

#include <cstring>

#include "util/StringUtil.h"
#include "util/xml/internal/ParserText.h"

namespace tavo::util::xml {

DocumentForm detectForm(const char* data, std::size_t length) {
  // The count is passed along because the patterns contain zero bytes; testing the length first
  // keeps memcmp within short input.
  const auto starts = [data, length](const char* bytes, std::size_t n) {
    return length >= n && std::memcmp(data, bytes, n) == 0;
  };
  DocumentForm f;
  // A UCS-4 mark begins like a UTF-16 one: tested first.
  if (starts("\xEF\xBB\xBF", 3)) {
    f.markLength = 3;
    f.utf8Mark = true;
  } else if (starts("\x00\x00\xFE\xFF", 4) || starts("\x00\x00\x00<", 4)) {
    // Recognized by "<" alone, the mark length stays 0, as those bytes belong to the document.
    f = DocumentForm{4, true, starts("\x00\x00\xFE\xFF", 4) ? 4u : 0u, false, true};
  } else if (starts("\xFF\xFE\x00\x00", 4) || starts("<\x00\x00\x00", 4)) {
    f = DocumentForm{4, false, starts("\xFF\xFE\x00\x00", 4) ? 4u : 0u, false, true};
  } else if (starts("\xFE\xFF", 2) || starts("\x00<", 2)) {
    f = DocumentForm{2, true, starts("\xFE\xFF", 2) ? 2u : 0u, false, true};
  } else if (starts("\xFF\xFE", 2) || starts("<\x00", 2)) {
    f = DocumentForm{2, false, starts("\xFF\xFE", 2) ? 2u : 0u, false, true};
  } else if (length > 0 && data[0] != '<' && !isXmlBlank(data[0])) {
    // Empty input does not get here and keeps the defaults: one byte per unit, known.
    f.known = false;
  }
  return f;
}

std::string lowerTrimmed(const std::string& text) {
  std::string out = trim(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

unsigned declaredWidth(const std::string& name) {
  const std::string n = lowerTrimmed(name);
  const auto starts = [&n](const char* prefix) { return n.rfind(prefix, 0) == 0; };
  // Matching by prefix also covers names with a byte order, such as "utf-16le".
  if (starts("utf-16") || starts("utf16") || n == "ucs-2" || n == "iso-10646-ucs-2") return 2;
  if (starts("utf-32") || starts("utf32") || n == "ucs-4" || n == "iso-10646-ucs-4") return 4;
  if (starts("ibm") || starts("ebcdic") || starts("cp")) return 0;
  // Any other name counts as single-byte, even one nobody knows.
  return 1;
}

bool isXml1Version(const XMLCh* version) {
  // Each unit is read only if the one before it was not the terminator. "1.0" passes; "1." and
  // "1.0a" do not.
  if (version == nullptr || version[0] != u'1' || version[1] != u'.' || version[2] == 0) return false;
  for (const XMLCh* p = version + 2; *p != 0; ++p) {
    if (*p < u'0' || *p > u'9') return false;
  }
  return true;
}

namespace {

// The offset behind the first run of a, b (and c, when count is 3) from
// `from` on; npos when there is none.
std::size_t findAfter(const UnitReader& u, std::size_t from, std::uint32_t a, std::uint32_t b,
                      std::uint32_t c, std::size_t count) {
  // Moves one unit at a time, so in "--->" the match at the second dash is found.
  for (std::size_t p = from; u.has(p, count); p += u.width()) {
    if (u.at(p) == a && u.at(p, 1) == b && (count == 2 || u.at(p, 2) == c)) return p + count * u.width();
  }
  return std::string::npos;
}

// The offset behind the comment or processing instruction at `pos`; npos
// when none begins there or it does not end.
std::size_t afterMarkup(const UnitReader& u, std::size_t pos) {
  const std::size_t w = u.width();
  if (u.at(pos) != '<') return std::string::npos;
  // The search starts behind the opening four units, so their dashes cannot count as part of the
  // end.
  if (u.has(pos, 4) && u.at(pos, 1) == '!' && u.at(pos, 2) == '-' && u.at(pos, 3) == '-')
    return findAfter(u, pos + 4 * w, '-', '-', '>', 3);
  if (u.has(pos, 2) && u.at(pos, 1) == '?') return findAfter(u, pos + 2 * w, '?', '>', 0, 2);
  return std::string::npos;
}

}  // namespace

std::size_t endOfMisc(const char* data, std::size_t length, std::size_t pos, const DocumentForm& form) {
  const UnitReader u(data, length, form);
  while (pos < length) {
    // Left-over bytes too few for a unit, such as one byte at width 2, count as further content.
    if (!u.has(pos)) return pos;
    const std::uint32_t c = u.at(pos);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      pos += u.width();
      continue;
    }
    const std::size_t next = afterMarkup(u, pos);
    if (next == std::string::npos) return pos;
    pos = next;
  }
  return length;
}

std::pair<std::size_t, std::size_t> lineAndColumn(const char* data, std::size_t pos,
                                                  const DocumentForm& form) {
  // The reader ends at pos, so only units before it are counted.
  const UnitReader u(data, pos, form);
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t p = form.markLength; u.has(p); p += u.width()) {
    const std::uint32_t c = u.at(p);
    // In a CR LF pair only the line feed counts, giving one new line.
    if (c == '\n' || (c == '\r' && !(u.has(p, 2) && u.at(p, 1) == '\n'))) {
      ++line;
      column = 1;
    } else if (c != '\r' && !(form.width == 1 && (c & 0xC0) == 0x80) &&
               !(form.width == 2 && c >= 0xDC00 && c <= 0xDFFF)) {
      // UTF-8 continuation bytes and low surrogates are left out: a two-byte character advances
      // the column by one.
      ++column;
    }
  }
  return {line, column};
}

}  // namespace tavo::util::xml
