/*
 * Stops a parse from within the declaration callback: XMLDecl tests the version, then the
 * encoding, and raises either refusal through raiseAt.
 */
#include "util/xml/internal/DeclarationCheck.h"

#include <vector>

#include <xercesc/sax/SAXParseException.hpp>

#include "util/xml/internal/ParserText.h"

namespace tavo::util::xml {

namespace X = xercesc;

void raiseAt(const std::string& message, const X::Locator* locator) {
  const std::vector<XMLCh> text = toXmlCh(message);
  // The exception keeps its own copy of the message, so the local buffer may go.
  if (locator != nullptr) throw X::SAXParseException(text.data(), *locator);
  throw X::SAXParseException(text.data(), u"", u"", 0, 0);
}

void DeclarationCheck::XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
                               const XMLCh* const, const XMLCh* const) {
  if (versionStr != nullptr && versionStr[0] != 0 && !isXml1Version(versionStr)) {
    raiseAt("Die XML-Version \"" + toUtf8(versionStr, transcoder_) + "\" ist nicht zulaessig", locator_);
  }
  if (encodingStr == nullptr || encodingStr[0] == 0 || !form_.known) return;
  const std::string encoding = toUtf8(encodingStr, transcoder_);
  const unsigned width = declaredWidth(encoding);
  // After a UTF-8 mark even "iso-8859-1" is refused, though its width of 1 fits. Without a mark,
  // "utf-16" over single bytes fails as 2 against 1, while width 0 passes.
  const bool contradicts =
      (form_.utf8Mark && lowerTrimmed(encoding) != "utf-8") || (width != 0 && width != form_.width);
  if (contradicts) {
    raiseAt("Das deklarierte Encoding \"" + encoding + "\" widerspricht der Kodierung der Daten", locator_);
  }
}

}  // namespace tavo::util::xml
