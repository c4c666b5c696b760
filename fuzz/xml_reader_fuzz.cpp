// Fuzz target of the path-query reader: raw bytes in, every query form out,
// every value read back and decoded. Any crash, leak or sanitizer report is a
// finding; parse errors are expected results.
#include <cstddef>
#include <cstdint>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "util/xml/XmlReader.h"

namespace {

using tavo::util::xml::readXmlValues;
using tavo::util::xml::XmlParseContext;
using tavo::util::xml::XmlQueryNode;
using tavo::util::xml::XmlResultSet;

XmlQueryNode makeQueries() {
  XmlQueryNode root;
  XmlQueryNode table("/TavoBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
  table.addChild(XmlQueryNode("Nutzdatenticket", -1));
  table.addChild(XmlQueryNode("Text", 1));
  table.addChild(XmlQueryNode("@id", -1));
  XmlQueryNode nested("Zeile", -1);
  nested.addChild(XmlQueryNode("//Wert", 2));
  table.addChild(nested);
  root.addQuery(table);
  root.addQuery(XmlQueryNode("//Hinweis/Text", -1));
  root.addQuery(XmlQueryNode("/*/@a", 3));
  root.addQuery(XmlQueryNode("//", 1));
  return root;
}

// Every range the reader reports must lie inside the input; one that does not
// is a finding even where reading it would happen to stay in mapped memory.
struct Input {
  const char* begin;
  const char* end;
};

void checkRange(const Input& in, const tavo::util::xml::XmlRange& r) {
  if (r.data == nullptr || in.begin == nullptr) {
    if (r.length != 0) __builtin_trap();
    return;
  }
  if (r.data < in.begin || r.data > in.end || r.length > static_cast<std::size_t>(in.end - r.data))
    __builtin_trap();
}

void consume(const Input& in, const XmlResultSet& rs, int depth) {
  (void)rs.getMessage();
  for (std::size_t i = 0; i < rs.getRecords().size(); ++i) {
    const int index = static_cast<int>(i);
    try {
      (void)rs.getString(index);
      (void)rs.getStrings(index);
    } catch (const XmlResultSet::ParseException&) {
      // A character that may not stand in a value: an expected answer.
    }
    for (const auto& v : rs.getRawValues(index)) {
      checkRange(in, v);
      if (v.length != 0) (void)v.data[v.length - 1];
    }
    for (std::size_t n = 0; n < rs.getValueCount(index); ++n) checkRange(in, rs.getRawElement(index, n));
    const auto element = rs.getRawElement(index, 0);
    if (element.length != 0) (void)element.data[element.length - 1];
    if (depth < 4) {
      for (const XmlResultSet& row : rs.getTable(index)) consume(in, row, depth + 1);
    }
  }
}

}  // namespace

// Run once before the first input, by libFuzzer and by the corpus replayer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const XmlQueryNode queries = makeQueries();
  const char* text = reinterpret_cast<const char*>(data);
  const Input in{text, text + size};
  try {
    XmlResultSet rs;
    readXmlValues(rs, text, size, queries, "", nullptr, "UTF-8");
    consume(in, rs, 0);
    readXmlValues(rs, text, size, queries, "", nullptr, "");
    consume(in, rs, 0);

    // Resumed reads over one context, stopping at each Zeile.
    XmlParseContext context;
    for (int call = 0; call < 4; ++call) {
      readXmlValues(rs, text, size, queries, "//Zeile", &context, "");
      consume(in, rs, 0);
    }
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
