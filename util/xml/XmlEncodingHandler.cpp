/*
 * Compares the encoding named in an XML declaration with the one a caller expects, while the
 * parser runs. The base class answers each parser event with nothing, so the derived handler acts
 * on the declaration alone. Its result stays in two members that callers query after the parse has
 * started; a mismatch leaves as an exception through the parse call.
 */
#include "util/xml/XmlEncodingHandler.h"

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tavo {
namespace util {
namespace xml {

// The library declares these operations pure virtual; the empty bodies let a derived handler
// override just the events it needs.
void AbstractXmlDocumentHandler::docCharacters(const XMLCh* const, const XMLSize_t, const bool) {}
void AbstractXmlDocumentHandler::docComment(const XMLCh* const) {}
void AbstractXmlDocumentHandler::docPI(const XMLCh* const, const XMLCh* const) {}
void AbstractXmlDocumentHandler::endDocument() {}
void AbstractXmlDocumentHandler::endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool,
                                            const XMLCh* const) {}
void AbstractXmlDocumentHandler::endEntityReference(const xercesc::XMLEntityDecl&) {}
void AbstractXmlDocumentHandler::ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) {}
void AbstractXmlDocumentHandler::resetDocument() {}
void AbstractXmlDocumentHandler::startDocument() {}
void AbstractXmlDocumentHandler::startElement(const xercesc::XMLElementDecl&, const unsigned int,
                                              const XMLCh* const,
                                              const xercesc::RefVectorOf<xercesc::XMLAttr>&, const XMLSize_t,
                                              const bool, const bool) {}
void AbstractXmlDocumentHandler::startEntityReference(const xercesc::XMLEntityDecl&) {}
void AbstractXmlDocumentHandler::XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                                         const XMLCh* const) {}

XmlEncodingHandler::XmlEncodingHandler(const std::string& expectedEncoding, const Utf8Transcoder& transcoder)
    : transcoder_(transcoder),
      expectedEncoding_(expectedEncoding),
      encoding_("UTF-8"),
      encodingDeclared_(false) {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encodingStr, const XMLCh* const,
                                 const XMLCh* const) {
  if (encodingStr == nullptr || encodingStr[0] == 0) return;
  // Set before the comparison, so it also holds true when the mismatch below throws.
  encodingDeclared_ = true;
  // Without an expectation encoding_ keeps "UTF-8", whatever the document declares.
  if (expectedEncoding_.empty()) return;
  // The fallback mode turns non-ASCII units into "?" instead of raising, so an odd name ends as an
  // ordinary mismatch.
  encoding_ = transcodeToString(encodingStr, -1, transcoder_.get(), kTranscodeFallback);
  // Only the compared copies are normalised: "utf-8" matches "UTF-8", while encoding_ and the
  // message keep the declared spelling.
  if (toLower(trim(encoding_, kBlankSet)) == toLower(trim(expectedEncoding_, kBlankSet))) return;
  throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + encoding_ +
                               "\". Erwartetes Encoding ist \"" + expectedEncoding_ + "\"");
}

}  // namespace xml
}  // namespace util
}  // namespace tavo
