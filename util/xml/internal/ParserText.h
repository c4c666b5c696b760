// Texts between the parser's UTF-16 and the reader's UTF-8, for the names,
// prefixes and messages the path-query reader handles. Names are ASCII in
// nearly every document: those are copied unit by unit, and only the rest
// goes through the transcoder (mode kTranscodeFallback).
//
//   std::string name;
//   assignUtf8(name, localname, transcoder);   // reuses name's buffer
//
// Thread-safety: none needed; the transcoder is the caller's.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

#include "util/xml/Utf8Transcoder.h"

namespace tavo::util::xml {

// White space of a raw tag: space, tab, carriage return, line feed.
inline bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text in an XMLCh buffer, converted to UTF-8 into `out`; ASCII needs no
// transcoder. A null text gives the empty string.
inline void assignUtf8(std::string& out, const XMLCh* text, const Utf8Transcoder& transcoder) {
  if (text == nullptr) {
    out.clear();
    return;
  }
  std::size_t n = 0;
  XMLCh seen = 0;
  for (; text[n] != 0; ++n) seen |= text[n];
  if (seen >= 0x80) {
    out = transcodeToString(text, -1, transcoder.get(), kTranscodeFallback);
    return;
  }
  out.resize(n);
  char* to = &out[0];
  for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char>(text[i]);
}

inline std::string toUtf8(const XMLCh* text, const Utf8Transcoder& transcoder) {
  std::string out;
  assignUtf8(out, text, transcoder);
  return out;
}

// The bytes of `text` as units, each byte one unit, zero-terminated: for the
// reader's own (ASCII) messages.
inline std::vector<XMLCh> toXmlCh(const std::string& text) {
  std::vector<XMLCh> out;
  out.reserve(text.size() + 1);
  for (unsigned char c : text) out.push_back(c);
  out.push_back(0);
  return out;
}

}  // namespace tavo::util::xml
