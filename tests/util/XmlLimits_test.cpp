/*
 * Feeds small documents to Xerces SAX and DOM parsers that carry the shared settings, and checks
 * that doctypes, deep nesting and external resources are refused with the expected text. On the
 * SAX side the content handler takes part: it hands the parser's locator to the doctype check and
 * to a depth guard, both of which throw, and parse() turns that exception into "line:column
 * message". On the DOM side the reason arrives through an error handler, which parseDom() returns
 * after the parse. In both helpers the settings go onto a fresh parser before the handlers are
 * registered and the document is parsed.
 */
#include "util/xml/XmlLimits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include "util/xml/Utf8Transcoder.h"

namespace {

namespace X = xercesc;
using tavo::util::xml::kMaxXmlDepth;

// A SAX handler of another reader, taking the limits as the header shows.
class LimitedHandler : public X::DefaultHandler {
 public:
  explicit LimitedHandler(std::size_t maxDepth = kMaxXmlDepth) : depth_(maxDepth) {}
  // SAX delivers the locator ahead of the other events. It belongs to the parser and moves along
  // with it, so the pointer stored here gives the checks below the current line and column.
  void setDocumentLocator(const X::Locator* const locator) override { locator_ = locator; }
  // A callback of the lexical handler interface, not of the content handler: it is reached because
  // parse() registers the handler for both.
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    tavo::util::xml::refuseXmlDoctype(locator_);
  }
  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                    const X::Attributes&) override {
    // Pairs with leave() in endElement, so the guard counts the elements that are open, not those
    // seen so far. After a refusal no leave() follows; parse() builds a new handler for each
    // document, so the count does not carry over.
    depth_.enter(locator_);
    ++elements;
  }
  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { depth_.leave(); }
  // Throwing the parser's own exception type lets malformed input end in the same catch of parse()
  // as a refused document.
  void fatalError(const X::SAXParseException& e) override { throw e; }

  int elements = 0;

 private:
  const X::Locator* locator_ = nullptr;
  tavo::util::xml::XmlDepthGuard depth_;
};

// "" when the document parses, else the message and position of the failure.
std::string parse(const std::string& doc, std::size_t maxDepth = kMaxXmlDepth) {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  tavo::util::xml::applySafeXmlSettings(*parser);
  LimitedHandler handler(maxDepth);
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);
  // Without this registration startDTD would not be called and the handler's doctype check would
  // not run.
  parser->setLexicalHandler(&handler);
  // The last argument is false: the source borrows the bytes, so doc has to live until the parse
  // is over.
  X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "doc", false);
  const tavo::util::xml::Utf8Transcoder transcoder;
  try {
    parser->parse(source);
  } catch (const X::SAXParseException& e) {
    return std::to_string(e.getLineNumber()) + ":" + std::to_string(e.getColumnNumber()) + " " +
           tavo::util::xml::transcodeToString(e.getMessage(), -1, transcoder.get(),
                                              tavo::util::xml::kTranscodeFallback);
  }
  return "";
}

// nested(2) gives "<a><a></a></a>". Each start tag takes three characters, so the n-th one ends at
// column 3n and the position behind it is 3n + 1.
std::string nested(std::size_t depth) {
  std::string doc;
  for (std::size_t i = 0; i < depth; ++i) doc += "<a>";
  for (std::size_t i = 0; i < depth; ++i) doc += "</a>";
  return doc;
}

TEST(XmlLimitsTest, AHandlerRefusesDoctypesAndDeepNesting) {
  struct Case {
    std::string doc;
    std::string failure;
  };
  // The columns follow from where the parser stands when the callback comes. "<!DOCTYPE r " has 12
  // characters, so the internal subset is refused at 13; with the system id the declaration has 26
  // characters before its ">", hence 27. The 10001st start tag ends at 30003, hence 30004. Exactly
  // kMaxXmlDepth levels still pass.
  const Case cases[] = {
      {"<r/>", ""},
      {"<!DOCTYPE r [<!ENTITY x 'y'>]>\n<r>&x;</r>", "1:13 Eine DOCTYPE-Deklaration ist nicht zulaessig"},
      {"<!DOCTYPE r SYSTEM 'r.dtd'><r/>", "1:27 Eine DOCTYPE-Deklaration ist nicht zulaessig"},
      {nested(kMaxXmlDepth), ""},
      {nested(kMaxXmlDepth + 1), "1:30004 Eine Verschachtelung tiefer als 10000 Ebenen ist nicht zulaessig"},
  };
  // The nested documents are some 70000 characters long, so a failure prints the first 40.
  for (const Case& c : cases) EXPECT_EQ(parse(c.doc), c.failure) << c.doc.substr(0, 40);
}

TEST(XmlLimitsTest, AReaderSetsItsOwnNestingBound) {
  EXPECT_EQ(parse(nested(3), 3), "");
  // The fourth start tag ends at column 12, so the position is 13. The message names the guard's
  // own bound, not the default.
  EXPECT_EQ(parse(nested(4), 3), "1:13 Eine Verschachtelung tiefer als 3 Ebenen ist nicht zulaessig");
  // A reader may also go above the default: kMaxXmlDepth is a default value and no ceiling.
  EXPECT_EQ(parse(nested(kMaxXmlDepth + 1), kMaxXmlDepth * 2), "");
  EXPECT_EQ(tavo::util::xml::XmlDepthGuard().maxDepth(), kMaxXmlDepth);
}

TEST(XmlLimitsTest, TheResolverRefusesEveryRequest) {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  tavo::util::xml::applySafeXmlSettings(*parser);
  // An assertion that ends the test, as the next line dereferences the resolver.
  ASSERT_NE(parser->getEntityResolver(), nullptr);
  EXPECT_THROW(parser->getEntityResolver()->resolveEntity(u"", u"file:///etc/passwd"), X::SAXException);
  EXPECT_FALSE(parser->getFeature(X::XMLUni::fgSAX2CoreValidation));
  EXPECT_FALSE(parser->getFeature(X::XMLUni::fgXercesLoadExternalDTD));
  EXPECT_FALSE(parser->getFeature(X::XMLUni::fgXercesLoadSchema));
  EXPECT_TRUE(parser->getFeature(X::XMLUni::fgXercesDisableDefaultEntityResolution));
}

// A DOM parser with the shared settings, as the page description of the
// print reads its text: the first error's message, or "" when it parses.
struct DomErrors : X::DOMErrorHandler {
  // Returning false asks the parser to stop. Should further errors still be reported, the first
  // one is kept, as it names the cause.
  bool handleError(const X::DOMError& e) override {
    if (first.empty()) first = transcode(e.getMessage());
    return false;
  }
  static std::string transcode(const XMLCh* text) {
    const tavo::util::xml::Utf8Transcoder transcoder;
    return tavo::util::xml::transcodeToString(text, -1, transcoder.get(),
                                              tavo::util::xml::kTranscodeFallback);
  }
  std::string first;
};

std::string parseDom(const std::string& doc) {
  // Xerces takes feature names as zero-terminated UTF-16, so the name is spelled out character by
  // character.
  static const XMLCh kLs[] = {'L', 'S', 0};
  auto* impl = static_cast<X::DOMImplementationLS*>(X::DOMImplementationRegistry::getDOMImplementation(kLs));
  X::DOMLSParser* parser = impl->createLSParser(X::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
  tavo::util::xml::applySafeXmlSettings(*parser->getDomConfig());
  DomErrors errors;
  // The parameter travels as an untyped pointer. The cast to the interface type comes first, so
  // that the library gets back exactly the pointer type it expects.
  parser->getDomConfig()->setParameter(X::XMLUni::fgDOMErrorHandler,
                                       static_cast<X::DOMErrorHandler*>(&errors));
  X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "doc", false);
  // Neither the wrapper nor the source inside it takes ownership; both live on this stack frame
  // until the parse has ended.
  X::Wrapper4InputSource input(&source, false);
  try {
    parser->parse(&input);
  } catch (const X::DOMLSException&) {
    // the handler holds the reason
  }
  // The parser is freed by release(), not by delete, and while errors, to which it holds a
  // pointer, still exists.
  parser->release();
  return errors.first;
}

TEST(XmlLimitsTest, TheDomSettingsRefuseEveryDoctypeAndLoadNothing) {
  struct Case {
    std::string doc;
    std::string failure;
  };
  // Even a bare doctype without subset or external id is refused. The text is the library's own,
  // not the German message of the SAX handlers.
  const Case cases[] = {
      {"<r a='1'><s/></r>", ""},
      {"<!DOCTYPE r><r/>", "invalid document structure"},
      {"<!DOCTYPE r [<!ENTITY x 'y'>]><r>&x;</r>", "invalid document structure"},
      {"<!DOCTYPE r SYSTEM 'file:///etc/passwd'><r/>", "invalid document structure"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDom(c.doc), c.failure) << c.doc;

  static const XMLCh kLs[] = {'L', 'S', 0};
  auto* impl = static_cast<X::DOMImplementationLS*>(X::DOMImplementationRegistry::getDOMImplementation(kLs));
  X::DOMLSParser* parser = impl->createLSParser(X::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
  X::DOMConfiguration& config = *parser->getDomConfig();
  tavo::util::xml::applySafeXmlSettings(config);
  auto* resolver = static_cast<X::DOMLSResourceResolver*>(
      const_cast<void*>(config.getParameter(X::XMLUni::fgDOMResourceResolver)));
  ASSERT_NE(resolver, nullptr);
  // This resolver answers with null, where the SAX one above throws.
  EXPECT_EQ(resolver->resolveResource(u"", u"", u"", u"file:///etc/passwd", u""), nullptr);
  parser->release();
}

}  // namespace
