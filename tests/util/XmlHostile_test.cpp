// Attack documents against the path-query reader: each is refused or read
// within bounds. Memory is measured by a counting operator new for this test
// binary (the XML library allocates through it as well), never by a timer.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <list>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "util/xml/XmlLimits.h"
#include "util/xml/XmlReader.h"

namespace {

// Bytes held through operator new, and the most held since the last reset.
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* countedAllocation(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t held = heldBytes += malloc_usable_size(p);
  std::size_t peak = peakBytes.load();
  while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
  }
  return p;
}

void countedRelease(void* p) {
  if (p == nullptr) return;
  heldBytes -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return countedAllocation(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return countedAllocation(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { countedRelease(p); }
void operator delete[](void* p) noexcept { countedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { countedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { countedRelease(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { countedRelease(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedRelease(p); }

namespace {

using tavo::util::xml::kMaxXmlDepth;
using tavo::util::xml::matchXmlPath;
using tavo::util::xml::parseXmlPath;
using tavo::util::xml::readXmlValues;
using tavo::util::xml::XmlPathStep;
using tavo::util::xml::XmlQueryNode;
using tavo::util::xml::XmlResultSet;

// The result of one read and the most memory it held on top of what was held
// before (the result set itself included).
struct Measured {
  XmlResultSet rs;
  std::size_t peak = 0;
};

Measured measuredRead(const std::string& doc, const XmlQueryNode& root, const std::string& encoding = "") {
  Measured m;
  const std::size_t before = heldBytes.load();
  peakBytes = before;
  readXmlValues(m.rs, doc.data(), doc.size(), root, "", nullptr, encoding);
  m.peak = peakBytes.load() - before;
  return m;
}

XmlQueryNode queries() {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("/r/a", -1));
  root.addQuery(XmlQueryNode("//a", -1));
  root.addQuery(XmlQueryNode("//@x1", -1));
  return root;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string parseError(const std::string& position, const std::string& text) {
  return "Fehler beim Einlesen der XML-Daten in Zeile " + position + ". Nachricht: \"" + text + "\"";
}

// The reader's memory for a document of n bytes stays below this: a fixed
// part for the parser and a part linear in the input.
std::size_t memoryBound(std::size_t n) { return 4 * 1024 * 1024 + 64 * n; }

TEST(XmlHostileTest, FixturesAreRefusedOrReadWithinBounds) {
  const std::string doctype = "Eine DOCTYPE-Deklaration ist nicht zulaessig";
  const std::string trailing = "Daten nach dem Ende des Wurzelelements sind nicht zulaessig";
  const auto contradicts = [](const std::string& encoding) {
    return "Das deklarierte Encoding \"" + encoding + "\" widerspricht der Kodierung der Daten";
  };
  struct Case {
    const char* file;
    int status;
    std::string message;  // the whole message; not checked when empty
    std::size_t values;   // of /r/a
  };
  const Case cases[] = {
      // Entity bombs, external entities and DTDs: the DOCTYPE is refused
      // before any of it is read.
      {"billion_laughs.xml", 3, parseError("2 Spalte 13", doctype), 0},
      {"quadratic_blowup.xml", 3, parseError("2 Spalte 13", doctype), 0},
      {"external_entity_file.xml", 3, parseError("2 Spalte 13", doctype), 0},
      {"external_entity_url.xml", 3, parseError("2 Spalte 13", doctype), 0},
      {"external_dtd_public.xml", 3, parseError("2 Spalte 64", doctype), 0},
      {"parameter_entity.xml", 3, parseError("2 Spalte 13", doctype), 0},
      {"doctype_late.xml", 3, parseError("4 Spalte 13", doctype), 0},
      // A DOCTYPE of the root name alone declares and names nothing: the
      // XML library does not report it, and it is read as before.
      {"doctype_bare.xml", 0, "", 1},
      // Inclusions and schema hints are plain markup: read, never followed.
      {"xinclude.xml", 0, "", 1},
      {"schema_location.xml", 0, "", 1},
      // Invalid and cut-off UTF-8.
      {"truncated_utf8_in_text.xml", 3, "", 0},
      {"truncated_utf8_at_end.xml", 3, parseError("2 Spalte 16", trailing), 1},
      {"invalid_utf8_lead_byte.xml", 3, "", 0},
      {"overlong_utf8.xml", 3, "", 0},
      {"utf8_surrogate.xml", 3, "", 0},
      {"nul_byte.xml", 3, parseError("2 Spalte 9", "invalid character 0x0"), 0},
      // Declarations that contradict the bytes, unknown encodings and
      // versions.
      {"utf16_declared_in_ascii.xml", 3, parseError("1 Spalte 40", contradicts("UTF-16")), 0},
      {"utf8_mark_latin1_declared.xml", 3, parseError("1 Spalte 44", contradicts("ISO-8859-1")), 0},
      {"utf16_mark_utf8_declared.xml", 3, parseError("1 Spalte 39", contradicts("UTF-8")), 0},
      {"ucs4_declared_utf8.xml", 3, parseError("1 Spalte 39", contradicts("UTF-8")), 0},
      {"utf16le_odd_length.xml", 3, parseError("3 Spalte 1", trailing), 1},
      {"unknown_encoding.xml", 3, "", 0},
      {"version_2.xml", 3, "", 0},
      {"version_blank.xml", 3, parseError("1 Spalte 23", "Die XML-Version \"1.0 \" ist nicht zulaessig"), 0},
      // Odd but sound encodings are read.
      {"utf16le_with_mark.xml", 0, "", 1},
      {"ebcdic.xml", 0, "", 1},
      {"latin1.xml", 0, "", 1},
  };
  const std::string dir = std::string(UST_TEST_DATA_DIR) + "/hostile/";
  static std::list<std::string> documents;  // result sets point into them
  for (const Case& c : cases) {
    const std::string& doc = documents.emplace_back(readFile(dir + c.file));
    ASSERT_FALSE(doc.empty()) << c.file;
    const Measured m = measuredRead(doc, queries());
    EXPECT_EQ(m.rs.getStatus(), c.status) << c.file << ": " << m.rs.getMessage();
    if (!c.message.empty()) {
      EXPECT_EQ(m.rs.getMessage(), c.message) << c.file;
    }
    EXPECT_EQ(m.rs.getValueCount(0), c.values) << c.file;
    EXPECT_LT(m.peak, memoryBound(doc.size())) << c.file;
  }
}

// Many namespace declarations, each with an attribute of the queried name:
// every value shares the one set of declarations instead of a copy each.
TEST(XmlHostileTest, NamespaceFloodIsSharedNotCopied) {
  for (const int n : {4000, 16000}) {
    std::string doc = "<r";
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      doc += " xmlns:p" + k + "=\"urn:" + k + "\" p" + k + ":a=\"" + k + "\"";
    }
    doc += "/>";
    XmlQueryNode root;
    root.addQuery(XmlQueryNode("/r/@a", -1));
    const Measured m = measuredRead(doc, root);
    ASSERT_EQ(m.rs.getStatus(), 0) << m.rs.getMessage();
    ASSERT_EQ(m.rs.getValueCount(0), static_cast<std::size_t>(n));
    EXPECT_LT(m.peak, memoryBound(doc.size())) << n;
    const auto& mappings = m.rs.getRecords()[0].namespaceMappings;
    ASSERT_EQ(mappings.size(), static_cast<std::size_t>(n));
    ASSERT_TRUE(mappings.front());
    EXPECT_EQ(mappings.front()->size(), static_cast<std::size_t>(n));
    EXPECT_EQ(mappings.front()->at("p7"), "urn:7");
    for (const auto& shared : mappings) EXPECT_EQ(shared.get(), mappings.front().get());
  }
}

std::string nested(std::size_t depth, const std::string& inner) {
  std::string doc;
  for (std::size_t i = 0; i < depth; ++i) doc += "<a>";
  doc += inner;
  for (std::size_t i = 0; i < depth; ++i) doc += "</a>";
  return doc;
}

TEST(XmlHostileTest, NestingIsBounded) {
  // At the bound: read, with "//" queries as with absolute ones.
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("//b", -1));
  root.addQuery(XmlQueryNode("/a//a//b", -1));
  root.addQuery(XmlQueryNode("//a/b/@x", -1));
  const std::string atBound = nested(kMaxXmlDepth - 1, "<b x='1'>v</b>");
  const Measured read = measuredRead(atBound, root);
  ASSERT_EQ(read.rs.getStatus(), 0) << read.rs.getMessage();
  EXPECT_EQ(read.rs.getStrings(0), std::vector<std::string>{"v"});
  EXPECT_EQ(read.rs.getStrings(1), std::vector<std::string>{"v"});
  EXPECT_EQ(read.rs.getStrings(2), std::vector<std::string>{"1"});
  EXPECT_LT(read.peak, memoryBound(atBound.size()));

  // One level deeper, and far deeper: refused at the first level too many.
  const std::string message =
      parseError("1 Spalte 30004", "Eine Verschachtelung tiefer als 10000 Ebenen ist nicht zulaessig");
  for (const std::size_t depth : {kMaxXmlDepth, kMaxXmlDepth * 10}) {
    const std::string doc = nested(depth, "<b>v</b>");
    const Measured refused = measuredRead(doc, root);
    EXPECT_EQ(refused.rs.getStatus(), 3) << depth;
    EXPECT_EQ(refused.rs.getMessage(), message) << depth;
    EXPECT_EQ(refused.rs.getValueCount(0), 0u) << depth;
    EXPECT_LT(refused.peak, memoryBound(doc.size())) << depth;
  }
}

// The reader's matching of "//" level by level against matchXmlPath over
// every element and attribute path of a generated document.
TEST(XmlHostileTest, DescendantStepsMatchAsMatchXmlPath) {
  std::vector<std::vector<XmlPathStep>> paths;  // of every element and attribute
  std::string doc;
  unsigned seed = 12345;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  std::vector<XmlPathStep> path;
  // The children of one element, counted by name in `counts`.
  const std::function<void(int, std::vector<int>&)> children = [&](int depth, std::vector<int>& counts) {
    const unsigned n = depth >= 6 ? 0 : next(4);
    for (unsigned c = 0; c < n; ++c) {
      const unsigned k = next(3);
      const std::string name(1, static_cast<char>('a' + k));
      path.push_back(XmlPathStep{name, ++counts[k], XmlPathStep::kElement});
      paths.push_back(path);
      doc += "<" + name;
      if (next(2) == 0) {
        doc += " x='1'";
        path.push_back(XmlPathStep{"x", -1, XmlPathStep::kAttribute});
        paths.push_back(path);
        path.pop_back();
      }
      doc += ">";
      std::vector<int> own(3, 0);
      children(depth + 1, own);
      doc += "</" + name + ">";
      path.pop_back();
    }
  };
  doc = "<a>";
  path.push_back(XmlPathStep{"a", 1, XmlPathStep::kElement});
  paths.push_back(path);
  std::vector<int> counts(3, 0);
  for (int round = 0; round < 40; ++round) children(1, counts);
  doc += "</a>";
  ASSERT_GT(paths.size(), 500u);

  const char* const queryPaths[] = {
      "//a",    "//b/c", "a//b",    "/a//b", "//a//b", "/a//",   "//",        "/a/b//c",       "//b[2]",
      "//a/@x", "//@x",  "a//b//c", "//c//", "//a//",  "/a//@x", "//b//a[1]", "/a[1]//b[1]/c", "/a//c//b//a"};
  XmlQueryNode root;
  for (const char* q : queryPaths) root.addQuery(XmlQueryNode(q, -1));
  const Measured m = measuredRead(doc, root);
  ASSERT_EQ(m.rs.getStatus(), 0) << m.rs.getMessage();
  for (std::size_t i = 0; i < std::size(queryPaths); ++i) {
    const std::vector<XmlPathStep> steps = parseXmlPath(queryPaths[i]);
    std::size_t expected = 0;
    for (const auto& p : paths) expected += matchXmlPath(steps, p) == 2 ? 1 : 0;
    EXPECT_EQ(m.rs.getValueCount(static_cast<int>(i)), expected) << queryPaths[i];
  }
}

TEST(XmlHostileTest, NothingMayFollowTheRootElement) {
  const std::string trailing = "Daten nach dem Ende des Wurzelelements sind nicht zulaessig";
  struct Case {
    std::string tail;
    std::string message;  // "" when the document is read
    std::string head = "";
    std::string query = "/r/a";
    std::string value = "1";
  };
  const Case cases[] = {
      {"\xe2\x82", parseError("1 Spalte 16", trailing)},
      {"\xc3", parseError("1 Spalte 17", trailing), " "},             // a document that begins with a blank
      {"\xc3", parseError("1 Spalte 16", trailing), "\xEF\xBB\xBF"},  // the mark is no column
      {"\xc3", parseError("1 Spalte 16", trailing), "", "/x/a", ""},  // a root that no query reaches
      {"\xc3", parseError("1 Spalte 16", trailing)},
      {"\xff", parseError("1 Spalte 16", trailing)},
      {"\xf0\x9f\x98", parseError("1 Spalte 16", trailing)},
      {"\n<!-- c -->\xc3", parseError("2 Spalte 11", trailing)},
      {"\n \t\r\n", ""},
      {"<!-- c --><?pi x?>\n", ""},
  };
  for (const Case& c : cases) {
    for (const char* encoding : {"UTF-8", ""}) {
      XmlQueryNode root;
      root.addQuery(XmlQueryNode(c.query, -1));
      const std::string doc = c.head + "<r><a>1</a></r>" + c.tail;
      const Measured m = measuredRead(doc, root, encoding);
      EXPECT_EQ(m.rs.getStatus(), c.message.empty() ? 0 : 3) << doc;
      EXPECT_EQ(m.rs.getMessage(), c.message) << doc;
      EXPECT_EQ(m.rs.getString(0), c.value) << doc;  // what was read before stays
    }
  }
}

TEST(XmlHostileTest, VersionAndDeclaredEncodingMustFitTheBytes) {
  const auto version = [](const std::string& v) {
    return "Die XML-Version \"" + v + "\" ist nicht zulaessig";
  };
  const auto contradicts = [](const std::string& encoding) {
    return "Das deklarierte Encoding \"" + encoding + "\" widerspricht der Kodierung der Daten";
  };
  const auto utf16le = [](const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  struct Case {
    std::string doc;
    std::string message;  // "" when the document is read
  };
  const Case cases[] = {
      {"<?xml version=\"1.0 \"?><r/>", parseError("1 Spalte 23", version("1.0 "))},
      {"<?xml version=\"1.0?\"?><r/>", parseError("1 Spalte 23", version("1.0?"))},
      {"<?xml version=\"1.0^\"?><r/>", parseError("1 Spalte 23", version("1.0^"))},
      {"<?xml version=\"1.\"?><r/>", parseError("1 Spalte 21", version("1."))},
      {"<?xml version=\"1.0\"?><r/>", ""},
      {"<?xml version=\"1.1\"?><r/>", ""},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>", parseError("1 Spalte 40", contradicts("UTF-16"))},
      {"<?xml version=\"1.0\" encoding=\"UCS-4\"?><r/>", parseError("1 Spalte 39", contradicts("UCS-4"))},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding='iso-8859-1'?><r/>",
       parseError("1 Spalte 44", contradicts("iso-8859-1"))},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding='utf-8'?><r/>", ""},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r/>", ""},
      {utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>"), ""},
      {utf16le("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><r/>"), ""},
      {utf16le("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>"),
       parseError("1 Spalte 44", contradicts("ISO-8859-1"))},
  };
  for (const Case& c : cases) {
    const Measured m = measuredRead(c.doc, XmlQueryNode("/r"));
    EXPECT_EQ(m.rs.getStatus(), c.message.empty() ? 0 : 3) << c.doc;
    EXPECT_EQ(m.rs.getMessage(), c.message) << c.doc;
  }
}

// Large but well-formed documents are read, in memory linear in their size.
TEST(XmlHostileTest, WideDocumentsAreReadWithinBounds) {
  std::string attributes = "<r><a";
  for (int i = 0; i < 20000; ++i) attributes += " x" + std::to_string(i) + "='" + std::to_string(i) + "'";
  attributes += ">1</a></r>";
  std::string siblings = "<r>";
  for (int i = 0; i < 20000; ++i) siblings += "<e" + std::to_string(i % 5000) + "/>";
  siblings += "<a>1</a></r>";
  const std::string longName = "<r><" + std::string(200000, 'n') + "/><a>1</a></r>";
  std::string references = "<r><a>";
  for (int i = 0; i < 5000; ++i) references += "&#x10FFFF;&#65;&amp;";
  references += "</a></r>";
  for (const std::string* doc :
       std::vector<const std::string*>{&attributes, &siblings, &longName, &references}) {
    XmlQueryNode root = queries();
    root.addQuery(XmlQueryNode("/r/e4999[4]", -1));
    const Measured m = measuredRead(*doc, root);
    EXPECT_EQ(m.rs.getStatus(), 0) << m.rs.getMessage();
    EXPECT_EQ(m.rs.getValueCount(0), 1u);
    EXPECT_LT(m.peak, memoryBound(doc->size()));
  }
}

}  // namespace
