// Cuts attribute values out of the raw bytes of a start tag, in the order
// the parser reports the attributes: from the tag's "<" past the element
// name, then per attribute past white space, the name and "=" to the next
// quote (double or single), the value running to the next same quote. No
// scan goes beyond the end of the start tag. The byte scan holds in
// encodings that write ASCII as single bytes (UTF-8, ISO-8859-x).
//
//   StartTagScanner scan(data, tagStart, afterTag);   // offsets into data
//   XmlRange value;
//   while (scan.next(value)) use(value);              // points into data
//
// Thread-safety: a scanner reads the caller's bytes for one tag.
#pragma once

#include <cstddef>
#include <cstring>

#include "util/xml/XmlResultSet.h"
#include "util/xml/internal/ParserText.h"

namespace tavo::util::xml {

class StartTagScanner {
 public:
  // The tag begins at the first "<" from `from` on and ends at `end`; both
  // are offsets into `data`, `from` no further than `end`.
  StartTagScanner(const char* data, std::size_t from, std::size_t end) : data_(data), pos_(end), end_(end) {
    if (const void* open = std::memchr(data_ + from, '<', end_ - from))
      pos_ = static_cast<std::size_t>(static_cast<const char*>(open) - data_);
    while (pos_ < end_ && !isXmlBlank(data_[pos_]) && data_[pos_] != '>') ++pos_;
  }

  // The next attribute's value, between its quotes; false when the tag
  // holds no further quoted value.
  bool next(XmlRange& value) {
    while (pos_ < end_ && isXmlBlank(data_[pos_])) ++pos_;
    while (pos_ < end_ && !isXmlBlank(data_[pos_]) && data_[pos_] != '=') ++pos_;
    while (pos_ < end_ && data_[pos_] != '"' && data_[pos_] != '\'') ++pos_;
    if (pos_ >= end_) return false;
    const std::size_t valueStart = pos_ + 1;
    const void* close = std::memchr(data_ + valueStart, data_[pos_], end_ - valueStart);
    if (close == nullptr) return false;
    const std::size_t valueEnd = static_cast<std::size_t>(static_cast<const char*>(close) - data_);
    pos_ = valueEnd + 1;
    value = XmlRange{data_ + valueStart, valueEnd - valueStart};
    return true;
  }

 private:
  const char* data_;
  std::size_t pos_;
  std::size_t end_;
};

}  // namespace tavo::util::xml
