/*
 * Gathers the attributes of a Feld at its start tag into text members inherited from ErklHandler
 * and has storeFeld process them when the end tag arrives. The text of a Usb stays in place until
 * that Usb ends, so the fields between its tags share it. End tags of other elements go on to
 * endCommon. Unknown elements and attributes lead to a warning, missing mandatory attributes to an
 * error.
 */
#include "comp/tavoqor2/ErklJebHandler.h"

#include "comp/tavoqor2/ErklVokabular.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace X = xercesc;
using namespace erkl;

void ErklJebHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  beginEndTag(localname);
  // Everything but the form's own elements ends in endCommon.
  if (endedName_ == Name::Usb) {
    usb_.offen = false;
    // Without this, a Feld that follows outside any Usb would still carry the last Usb text.
    usbText_.clear();
  } else if (endedName_ == Name::Feld) {
    // storeFeld takes no arguments and works from the text members, so it must run before they are
    // cleared. The clearing keeps a later Feld without alias from inheriting the previous one.
    storeFeld();
    feld_.offen = false;
    indexText_.clear();
    wertText_.clear();
    aliasText_.clear();
    lfdNrText_.clear();
  } else {
    endCommon(elementText_);
  }
}

bool ErklJebHandler::handleVorsatz(const X::Attributes& attrs) { return handleVorsatzElemente(attrs, false); }

bool ErklJebHandler::handleFeldElemente(const X::Attributes& attrs) {
  // A Feld may stand inside or outside a Usb, so both other results simply go on to the Feld
  // check.
  if (checkElement(kUsb, usb_, 0, true) == Lage::Gestartet) {
    readUsbAttribute(attrs);
    return true;
  }
  switch (checkElement(kFeld, feld_, 0, true)) {
    case Lage::Gestartet:
      readFeldAttribute(attrs);
      break;
    case Lage::Innerhalb:
      reportWarning("Unbekanntes Element " + *currentElement_ + " in Feld wird ignoriert");
      break;
    case Lage::Ausserhalb:
      reportWarning("Unbekanntes Element " + *currentElement_ + " wird ignoriert");
      break;
  }
  return true;
}

void ErklJebHandler::readFeldAttribute(const X::Attributes& attrs) {
  // The nr text is not cleared between fields: a missing attribute is told by
  // its absence from this tag, never by an empty text.
  bool mitIndex = false;
  bool mitLfdNr = false;
  bool mitNr = false;
  bool mitWert = false;
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    switch (attributName(attrs, i)) {
      case Name::index:
        attributWert(attrs, i, indexText_);
        mitIndex = true;
        break;
      case Name::lfdNr:
        attributWert(attrs, i, lfdNrText_);
        mitLfdNr = true;
        break;
      case Name::nr:
        attributWert(attrs, i, nrText_);
        mitNr = true;
        break;
      case Name::wert:
        attributWert(attrs, i, wertText_);
        mitWert = true;
        break;
      case Name::alias:
        attributWert(attrs, i, aliasText_);
        break;
      default:
        reportWarning("Unbekanntes Feldattribut " + *attributName_ + "  wird ignoriert");
        break;
    }
  }
  // The flags record presence, not content: wert="" sets mitWert and passes, while a tag without
  // wert is reported. A missing alias is no error.
  if (!mitIndex) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut index.");
  if (!mitLfdNr) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut lfdNr.");
  if (!mitNr) reportError(kXmlLeseFehler, "Feld hat kein Attribut nr.");
  if (!mitWert) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut wert.");
}

void ErklJebHandler::storeVorsatzWert(const std::string& wert) {
  if (endedName_ == Name::TeleNummer) {
    // A delivered number is dropped with a warning and never reaches the base class.
    reportWarning("Element TeleNummer wird von Tavo gebildet und darf nicht übergeben werden. Wert " + wert +
                  " wird nicht verwendet.");
    return;
  }
  ErklHandler::storeVorsatzWert(wert);
}

}  // namespace qor2
}  // namespace tavo
