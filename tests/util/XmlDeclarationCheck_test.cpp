/*
 * Checks the test of an XML declaration against the form of the document's first bytes. Each case
 * passes through check(), which detects the form, hands version and encoding to XMLDecl() directly
 * without a parser, and turns a refusal into text with its position. The last test supplies a
 * locator to show where that position comes from.
 */
#include "util/xml/internal/DeclarationCheck.h"

#include <gtest/gtest.h>

#include <string>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "util/xml/Utf8Transcoder.h"
#include "util/xml/internal/DocumentForm.h"

namespace {

namespace X = xercesc;
using tavo::util::xml::DeclarationCheck;
using tavo::util::xml::detectForm;
using tavo::util::xml::Utf8Transcoder;

// Reports a position that cannot be mistaken for the 0:0 that refusals carry without a locator.
class FixedLocator : public X::Locator {
 public:
  const XMLCh* getPublicId() const override { return nullptr; }
  const XMLCh* getSystemId() const override { return nullptr; }
  XMLFileLoc getLineNumber() const override { return 3; }
  XMLFileLoc getColumnNumber() const override { return 7; }
};

// "" when the declaration passes, else the refusal with its position.
std::string check(const std::string& bytes, const XMLCh* version, const XMLCh* encoding,
                  const X::Locator* locator = nullptr) {
  const Utf8Transcoder transcoder;
  // Binds to the parameter itself, not to a temporary, so the reference stays valid for as long as
  // the check is used here.
  const X::Locator* const& at = locator;
  DeclarationCheck declaration(detectForm(bytes.data(), bytes.size()), at, transcoder);
  try {
    declaration.XMLDecl(version, encoding, u"", u"");
  } catch (const X::SAXParseException& e) {
    return std::to_string(e.getLineNumber()) + ":" + std::to_string(e.getColumnNumber()) + " " +
           tavo::util::xml::transcodeToString(e.getMessage(), -1, transcoder.get(),
                                              tavo::util::xml::kTranscodeFallback);
  }
  return "";
}

TEST(XmlDeclarationCheckTest, RefusesOtherVersionsAndContradictingEncodings) {
  const std::string plain = "<?xml version='1.0'?><a/>";
  const std::string marked = "\xEF\xBB\xBF" + plain;
  // The length is given because the text holds zero bytes; without it the string would end after
  // "<".
  const std::string wide("<\0?\0", 4);
  const std::string ebcdic = "\x4C\x6F\xA7\x94";
  struct Case {
    // A reference, so the byte strings above must outlive the table.
    const std::string& bytes;
    const XMLCh* version;
    const XMLCh* encoding;
    std::string failure;
  };
  // The declared name is refused when its character width contradicts the bytes: UTF-16 on
  // one-byte data, UTF-8 on two-byte data. IBM037 settles no width and passes. After a UTF-8 mark
  // even the one-byte ISO-8859-1 is refused, while " utf-8 " passes despite case and blanks. Bytes
  // of unknown form, as in the last row, contradict nothing. A null version or encoding is
  // accepted.
  const Case cases[] = {
      {plain, u"1.0", u"UTF-8", ""},
      {plain, u"1.1", u"ISO-8859-15", ""},
      {plain, u"", u"", ""},
      {plain, nullptr, nullptr, ""},
      {plain, u"2.0", u"UTF-8", "0:0 Die XML-Version \"2.0\" ist nicht zulaessig"},
      {plain, u"1.0", u"UTF-16",
       "0:0 Das deklarierte Encoding \"UTF-16\" widerspricht der Kodierung der Daten"},
      {plain, u"1.0", u"IBM037", ""},
      {marked, u"1.0", u" utf-8 ", ""},
      {marked, u"1.0", u"ISO-8859-1",
       "0:0 Das deklarierte Encoding \"ISO-8859-1\" widerspricht der Kodierung der Daten"},
      {wide, u"1.0", u"UTF-16", ""},
      {wide, u"1.0", u"UTF-8", "0:0 Das deklarierte Encoding \"UTF-8\" widerspricht der Kodierung der Daten"},
      {ebcdic, u"1.0", u"UTF-16", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.bytes, c.version, c.encoding), c.failure) << c.failure;
}

TEST(XmlDeclarationCheckTest, RefusesAtTheLocatorsPosition) {
  const FixedLocator locator;
  EXPECT_EQ(check("<a/>", u"3.0", u"", &locator), "3:7 Die XML-Version \"3.0\" ist nicht zulaessig");
}

}  // namespace
