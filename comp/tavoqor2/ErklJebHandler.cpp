#include "comp/tavoqor2/ErklJebHandler.h"

#include "comp/tavoqor2/ErklVokabular.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace X = xercesc;
using namespace erkl;

void ErklJebHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  const std::string text = beginEndTag(localname);
  const std::string& e = endedElement_;
  // Everything but the form's own elements ends in endCommon.
  if (e == kUsb) {
    usb_.offen = false;
    usbText_.clear();
  } else if (e == kFeld) {
    storeFeld();
    feld_.offen = false;
    indexText_.clear();
    wertText_.clear();
    aliasText_.clear();
    lfdNrText_.clear();
  } else {
    endCommon(text);
  }
}

bool ErklJebHandler::handleVorsatz(const X::Attributes& attrs) { return handleVorsatzElemente(attrs, false); }

bool ErklJebHandler::handleFeldElemente(const X::Attributes& attrs) {
  if (checkElement(kUsb, usb_, 0, true) == Lage::Gestartet) {
    readUsbAttribute(attrs);
    return true;
  }
  switch (checkElement(kFeld, feld_, 0, true)) {
    case Lage::Gestartet:
      readFeldAttribute(attrs);
      break;
    case Lage::Innerhalb:
      reportWarning("Unbekanntes Element " + currentElement_ + " in Feld wird ignoriert");
      break;
    case Lage::Ausserhalb:
      reportWarning("Unbekanntes Element " + currentElement_ + " wird ignoriert");
      break;
  }
  return true;
}

void ErklJebHandler::readFeldAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == kIndex) {
      indexText_ = attributWert(attrs, i);
    } else if (name == kLfdNr) {
      lfdNrText_ = attributWert(attrs, i);
    } else if (name == kNr) {
      nrText_ = attributWert(attrs, i);
    } else if (name == kWert) {
      wertText_ = attributWert(attrs, i);
    } else if (name == kAlias) {
      aliasText_ = attributWert(attrs, i);
    } else {
      reportWarning("Unbekanntes Feldattribut " + name + "  wird ignoriert");
    }
  }
  // The nr text is not cleared between fields: a missing attribute is told by
  // its absence from this tag, never by an empty text.
  if (!hatAttribut(attrs, kIndex))
    reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut index.");
  if (!hatAttribut(attrs, kLfdNr))
    reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut lfdNr.");
  if (!hatAttribut(attrs, kNr)) reportError(kXmlLeseFehler, "Feld hat kein Attribut nr.");
  if (!hatAttribut(attrs, kWert)) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut wert.");
}

void ErklJebHandler::storeVorsatzWert(const std::string& wert) {
  if (endedElement_ == kTeleNummer) {
    reportWarning("Element TeleNummer wird von Tavo gebildet und darf nicht übergeben werden. Wert " + wert +
                  " wird nicht verwendet.");
    return;
  }
  ErklHandler::storeVorsatzWert(wert);
}

}  // namespace qor2
}  // namespace tavo
