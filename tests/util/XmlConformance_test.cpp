// The W3C XML conformance suite through the path-query reader. The suite is
// installed by scripts/setup-deps.sh into the folder CMake names here; it is
// never committed, and a missing suite fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlLimits.h"
#include "util/xml/XmlReader.h"

namespace {

namespace X = xercesc;
using tavo::util::xml::readXmlValues;
using tavo::util::xml::XmlQueryNode;
using tavo::util::xml::XmlResultSet;

// One TEST entry of the manifest. The fields are the attribute texts as written, and an attribute
// that is absent leaves its field empty; path already has the base folders in front.
struct SuiteTest {
  std::string id;
  std::string type;  // valid, invalid, not-wf, error
  std::string path;
  std::string edition;
  std::string namespaces;
  std::string version;
  std::string recommendation;
};

// Collects the TEST entries of the flattened manifest, resolving the
// xml:base of the enclosing TESTCASES.
class ManifestHandler : public X::DefaultHandler {
 public:
  // The root is the bottom entry of the stack, so back() is valid even for a TEST outside any
  // TESTCASES.
  explicit ManifestHandler(std::string root) : bases_{std::move(root)} {}

  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const X::Attributes& attributes) override {
    const std::string name = text(localname);
    if (name == "TESTCASES") {
      // Bases are joined as plain text, so each must bring its own trailing slash. A TESTCASES
      // without xml:base pushes the enclosing base again, which keeps one push for each pop in
      // endElement.
      bases_.push_back(bases_.back() + attribute(attributes, u"xml:base"));
    } else if (name == "TEST") {
      tests.push_back(SuiteTest{attribute(attributes, u"ID"), attribute(attributes, u"TYPE"),
                                bases_.back() + attribute(attributes, u"URI"),
                                attribute(attributes, u"EDITION"), attribute(attributes, u"NAMESPACE"),
                                attribute(attributes, u"VERSION"), attribute(attributes, u"RECOMMENDATION")});
    }
  }
  void endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) override {
    if (text(localname) == "TESTCASES") bases_.pop_back();
  }
  // A broken manifest leaves parse() by this exception and fails the test, instead of letting it
  // go on with a partial list.
  void fatalError(const X::SAXParseException& e) override { throw e; }

  std::vector<SuiteTest> tests;

 private:
  std::string text(const XMLCh* s) const {
    return tavo::util::xml::transcodeToString(s, -1, transcoder_.get(), tavo::util::xml::kTranscodeFallback);
  }
  std::string attribute(const X::Attributes& attributes, const char16_t* qname) const {
    // getValue returns null for an attribute the element does not have, which must not reach the
    // transcoder.
    const XMLCh* value = attributes.getValue(qname);
    return value == nullptr ? std::string() : text(value);
  }

  tavo::util::xml::Utf8Transcoder transcoder_;
  std::vector<std::string> bases_;
};

// Binary mode keeps the bytes as they are on disk, which matters for the UTF-16 documents and for
// line ends. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Compares whole words split at blanks, not substrings: "1 2 5" contains "5", but "15" does not.
bool contains(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (w == word) return true;
  }
  return false;
}

TEST(XmlConformanceTest, EveryDocumentOfTheSuite) {
  const std::string suite = UST_XML_CONFORMANCE_DIR;
  const std::string manifest = suite + "/cleaned/xmlconf-flattened.xml";
  ASSERT_TRUE(std::filesystem::exists(manifest))
      << manifest << " is missing: scripts/setup-deps.sh installs the suite there";

  // Declared outside the block because the parser holds plain pointers to it and the collected
  // tests are needed after the parser is gone. The root ends in a slash, as the bases are appended
  // to it directly.
  ManifestHandler handler(suite + "/xmlconf/");
  {
    std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
    tavo::util::xml::applySafeXmlSettings(*parser);
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    const std::vector<XMLCh> path(manifest.begin(), manifest.end() + 1);
    X::LocalFileInputSource source(path.data());
    parser->parse(source);
  }
  // With an empty or short list the loop below would pass while checking next to nothing.
  ASSERT_GT(handler.tests.size(), 2000u);

  const std::string doctype = "Nachricht: \"Eine DOCTYPE-Deklaration ist nicht zulaessig\"";
  XmlQueryNode root;
  // Neither query names a root element, so the same query tree serves every document of the suite.
  root.addQuery(XmlQueryNode("//", -1));
  root.addQuery(XmlQueryNode("//@a", -1));
  // Both counters count the documents that reached an expectation, whether or not it held. The
  // bounds at the end show that the filters in the loop did not skip too many.
  std::size_t refusedNotWellFormed = 0;
  std::size_t readWellFormed = 0;
  for (const SuiteTest& t : handler.tests) {
    const std::string doc = readFile(t.path);
    XmlResultSet rs;
    readXmlValues(rs, doc.data(), doc.size(), root, "", nullptr, "");
    // Searched for rather than compared, because only this part of the message is the same for
    // every refused DOCTYPE.
    const bool refusedForDoctype = rs.getMessage().find(doctype) != std::string::npos;
    // Entries of type "error" fit neither branch: they are read, but no result is expected of
    // them.
    if (t.type == "not-wf") {
      // Some documents are not well-formed only before the fifth edition.
      const bool notWellFormedNow = t.edition.empty() || contains(t.edition, "5");
      // An entry with edition "1 2 3 4" is skipped here, while one with "5" or with no edition at
      // all must be refused.
      if (notWellFormedNow) {
        EXPECT_NE(rs.getStatus(), 0) << t.id << " (" << t.path << ") was accepted";
        ++refusedNotWellFormed;
      }
    } else if (t.type == "valid" || t.type == "invalid") {
      // Well-formed: read, unless it has a DOCTYPE (refused by design) or
      // names that namespaces forbid.
      if (!refusedForDoctype && t.namespaces != "no") {
        EXPECT_EQ(rs.getStatus(), 0) << t.id << " (" << t.path << "): " << rs.getMessage();
        ++readWellFormed;
      }
    }
  }
  EXPECT_GT(refusedNotWellFormed, 1000u);
  EXPECT_GT(readWellFormed, 50u);
}

}  // namespace
