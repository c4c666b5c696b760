// Checks the XML declaration against what the bytes show: a version other
// than 1.x, or an encoding that contradicts the byte order mark or the width
// of the document's code units, is refused with a SAXParseException at the
// locator's position (a parse error of status 3 for the reader).
//
//   const X::Locator* locator = nullptr;   // set by the handler later
//   DeclarationCheck check(detectForm(data, length), locator, transcoder);
//   parser.installAdvDocHandler(&check);
//
// The check reads `locator` when it raises, so the handler may receive its
// locator after the check was made. Thread-safety: one check serves one
// read.
#pragma once

#include <string>

#include <xercesc/sax/Locator.hpp>

#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/internal/DocumentForm.h"

namespace tavo::util::xml {

// Raises a SAXParseException with `message` (ASCII) at the locator's
// position, or at 0:0 without one.
[[noreturn]] void raiseAt(const std::string& message, const xercesc::Locator* locator);

class DeclarationCheck : public AbstractXmlDocumentHandler {
 public:
  DeclarationCheck(const DocumentForm& form, const xercesc::Locator* const& locator,
                   const Utf8Transcoder& transcoder)
      : form_(form), locator_(locator), transcoder_(transcoder) {}

  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr, const XMLCh* const,
               const XMLCh* const) override;

 private:
  DocumentForm form_;
  const xercesc::Locator* const& locator_;
  Utf8Transcoder transcoder_;
};

}  // namespace tavo::util::xml
