// The state of a path-query read that can outlive one readXmlValues call
// (through an XmlParseContext): the parser with its input and scan token,
// the element path with its sibling counts and open elements, the name
// cache, the document encoding and the declarations of every open level.
// A read without a context makes one for the call.
//
// Thread-safety: one context serves one call at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/internal/SiblingCounter.h"

namespace tavo::util::xml {

// No offset: where no value can end at an element.
constexpr std::uint64_t kNoOffset = std::numeric_limits<std::uint64_t>::max();

// A parser name text met before and the sibling counter's number of its
// name: the parser hands over the same text for every element of a name.
struct NameCacheEntry {
  const XMLCh* text = nullptr;
  std::uint32_t id = 0;
};

// An open element: the offsets behind and at its start tag (kNoOffset where
// no value can end at it) and the length of its qualified name, which its
// end tag repeats.
struct OpenElement {
  std::uint64_t afterStartTag;
  std::uint64_t startTag;
  std::size_t qnameLength;
};

class XmlReaderContext {
 public:
  XmlReaderContext() : prefixMappings(1) {}

  Utf8Transcoder transcoder;
  // The input source outlives the parser that reads from it.
  std::unique_ptr<xercesc::MemBufInputSource> source;
  std::unique_ptr<xercesc::SAX2XMLReader> parser;
  xercesc::XMLPScanToken token;
  SiblingCounter siblings;
  std::vector<OpenElement> elementStarts;
  // The current element path is the first pathDepth entries; the entries
  // behind them keep their name buffers for the next element at that depth.
  std::vector<XmlPathStep> elementPath;
  // The sibling counter's number of each element name in elementPath;
  // kNoId where an attribute name stands.
  std::vector<std::uint32_t> nameIds;
  std::array<NameCacheEntry, 64> nameCache{};
  std::size_t pathDepth = 0;
  std::string documentEncoding = "UTF-8";
  bool more = true;
  // The offset behind the root element's end tag, once it is read.
  std::uint64_t rootEnd = std::numeric_limits<std::uint64_t>::max();
  // The declarations of each level; empty levels hold none. A level is
  // shared with every value recorded while it stood, so it is copied before
  // it changes after that.
  std::vector<std::shared_ptr<XmlNamespaceMap>> prefixMappings;
};

}  // namespace tavo::util::xml
