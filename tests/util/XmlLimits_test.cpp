#include "util/xml/XmlLimits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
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
  void setDocumentLocator(const X::Locator* const locator) override { locator_ = locator; }
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    tavo::util::xml::refuseXmlDoctype(locator_);
  }
  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                    const X::Attributes&) override {
    depth_.enter(locator_);
    ++elements;
  }
  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { depth_.leave(); }
  void fatalError(const X::SAXParseException& e) override { throw e; }

  int elements = 0;

 private:
  const X::Locator* locator_ = nullptr;
  tavo::util::xml::XmlDepthGuard depth_;
};

// "" when the document parses, else the message and position of the failure.
std::string parse(const std::string& doc) {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  tavo::util::xml::applySafeXmlSettings(*parser);
  LimitedHandler handler;
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);
  parser->setLexicalHandler(&handler);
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
  const Case cases[] = {
      {"<r/>", ""},
      {"<!DOCTYPE r [<!ENTITY x 'y'>]>\n<r>&x;</r>", "1:13 Eine DOCTYPE-Deklaration ist nicht zulaessig"},
      {"<!DOCTYPE r SYSTEM 'r.dtd'><r/>", "1:27 Eine DOCTYPE-Deklaration ist nicht zulaessig"},
      {nested(kMaxXmlDepth), ""},
      {nested(kMaxXmlDepth + 1), "1:30004 Eine Verschachtelung tiefer als 10000 Ebenen ist nicht zulaessig"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.doc), c.failure) << c.doc.substr(0, 40);
}

TEST(XmlLimitsTest, TheResolverRefusesEveryRequest) {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  tavo::util::xml::applySafeXmlSettings(*parser);
  ASSERT_NE(parser->getEntityResolver(), nullptr);
  EXPECT_THROW(parser->getEntityResolver()->resolveEntity(u"", u"file:///etc/passwd"), X::SAXException);
  EXPECT_FALSE(parser->getFeature(X::XMLUni::fgSAX2CoreValidation));
  EXPECT_FALSE(parser->getFeature(X::XMLUni::fgXercesLoadExternalDTD));
  EXPECT_FALSE(parser->getFeature(X::XMLUni::fgXercesLoadSchema));
  EXPECT_TRUE(parser->getFeature(X::XMLUni::fgXercesDisableDefaultEntityResolution));
}

}  // namespace
