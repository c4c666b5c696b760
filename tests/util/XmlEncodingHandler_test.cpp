/*
 * Checks the comparison of a document's declared encoding with the one the caller expects. The
 * table runs it inside a real parse through parseStart(), then reads from the handler whether a
 * declaration was seen and which encoding was recorded. The second test calls XMLDecl() directly,
 * to reach arguments and exception handling that a parse does not show.
 */
#include "util/xml/XmlEncodingHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

namespace tavo {
namespace util {
namespace xml {
namespace {

// Runs the check inside a real progressive parse, as the path-query reader
// does; returns the exception text or "" when the parse start passed.
std::string parseStart(const std::string& document, XmlEncodingHandler& handler) {
  std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
  // The reader passes the XML declaration to this handler but does not own it, so the caller can
  // still query it after the reader is destroyed.
  reader->installAdvDocHandler(&handler);
  xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(),
                                    "doc");
  xercesc::XMLPScanToken token;
  try {
    reader->parseFirst(source, token);
    // Each call parses one more piece, and the loop ends when parseNext() returns false. The
    // handler's exception passes through the parser to the catch below; exceptions of other types
    // leave the function.
    while (reader->parseNext(token)) {
    }
  } catch (const WrongEncodingException& e) {
    return e.what();
  }
  return "";
}

TEST(XmlEncodingHandler, DeclarationAgainstExpectation) {
  struct Case {
    const char* document;
    const char* expected;
    const char* error;
    bool declared;
    const char* recorded;
  };
  // Case and surrounding blanks do not count in the comparison, yet the message quotes the
  // expectation unchanged, tab included. A refused name is recorded as well: ISO-8859-15 is in the
  // handler after the exception. Without a declaration nothing is refused and the record stays at
  // UTF-8.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", " utf-8 ", "", true, "UTF-8"},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", "UTF-8", "", true, "utf-8"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>", "UTF-8",
       "Falsches Encoding der XML-Daten: \"ISO-8859-15\". Erwartetes Encoding ist \"UTF-8\"", true,
       "ISO-8859-15"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>", "\tutf-8 ",
       "Falsches Encoding der XML-Daten: \"ISO-8859-15\". Erwartetes Encoding ist \"\tutf-8 \"", true,
       "ISO-8859-15"},
      {"<a/>", "UTF-8", "", false, "UTF-8"},
      {"<?xml version=\"1.0\"?><a/>", "ISO-8859-15", "", false, "UTF-8"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>", "", "", true, "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // A new handler for each row, because the flag and the recorded name of an earlier parse would
    // otherwise carry over.
    XmlEncodingHandler handler(c.expected, Utf8Transcoder());
    EXPECT_EQ(parseStart(c.document, handler), c.error);
    EXPECT_EQ(handler.hasEncodingDeclaration(), c.declared);
    EXPECT_EQ(handler.getEncoding(), c.recorded);
  }
}

TEST(XmlEncodingHandler, DirectCallsAndCopies) {
  XmlEncodingHandler handler("UTF-8", Utf8Transcoder());
  const XMLCh version[] = {'1', '.', '0', 0};
  const XMLCh empty[] = {0};
  handler.XMLDecl(version, empty, empty, empty);
  // Null arguments must be accepted too, and like the empty ones they do not count as a
  // declaration.
  handler.XMLDecl(version, nullptr, nullptr, nullptr);
  EXPECT_FALSE(handler.hasEncodingDeclaration());
  const XMLCh latin[] = {'l', 'a', 't', 'i', 'n', '1', 0};
  try {
    handler.XMLDecl(version, latin, empty, empty);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // Catching the base class shows that callers may handle this as a runtime_error. The cast
    // throws if the object is of another type, and the copy must carry the full text.
    const WrongEncodingException copy = dynamic_cast<const WrongEncodingException&>(e);
    EXPECT_STREQ(copy.what(),
                 "Falsches Encoding der XML-Daten: \"latin1\". Erwartetes Encoding ist \"UTF-8\"");
  }
  // The declaration counts as seen although it was refused.
  EXPECT_TRUE(handler.hasEncodingDeclaration());
}

}  // namespace
}  // namespace xml
}  // namespace util
}  // namespace tavo
