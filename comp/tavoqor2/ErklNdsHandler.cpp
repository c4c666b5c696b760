#include "comp/tavoqor2/ErklNdsHandler.h"

#include "comp/tavoqor2/ErklVokabular.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace X = xercesc;
using namespace erkl;

void ErklNdsHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  beginEndTag(localname);
  // Everything but the form's own elements ends in endCommon.
  if (endedName_ == Name::Vordruck) {
    vordruck_.offen = false;
    lfdNrText_.clear();
  } else if (endedName_ == Name::Feld) {
    storeFeld();
    feld_.offen = false;
    indexText_.clear();
    wertText_.clear();
    aliasText_.clear();
    usbText_.clear();
    kz_.anzahl = 0;
  } else if (endedName_ == Name::Kz) {
    kz_.offen = false;
  } else {
    endCommon(elementText_);
  }
}

bool ErklNdsHandler::handleVorsatz(const X::Attributes& attrs) { return handleVorsatzElemente(attrs, true); }

bool ErklNdsHandler::handleFeldElemente(const X::Attributes& attrs) {
  switch (checkElement(kVordruck, vordruck_, 0, true)) {
    case Lage::Gestartet:
      readVordruckAttribute(attrs);
      return true;
    case Lage::Ausserhalb:
      return false;
    case Lage::Innerhalb:
      break;
  }
  switch (checkElement(kFeld, feld_, 0, true)) {
    case Lage::Gestartet:
      readFeldAttribute(attrs);
      break;
    case Lage::Ausserhalb:
      reportWarning("Unbekanntes Element " + *currentElement_ + " in Vordruck wird ignoriert");
      break;
    case Lage::Innerhalb:
      switch (checkElement(kKz, kz_, 1, true)) {
        case Lage::Gestartet:
          readKzAttribute(attrs);
          break;
        case Lage::Innerhalb:
          reportWarning("Unbekanntes Element " + *currentElement_ + " in Kennzahl wird ignoriert");
          break;
        case Lage::Ausserhalb:
          reportWarning("Unbekanntes Element " + *currentElement_ + " in Feld wird ignoriert");
          break;
      }
      break;
  }
  return true;
}

void ErklNdsHandler::readVordruckAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const Name name = attributName(attrs, i);
    if (name == Name::lfdNr) {
      attributWert(attrs, i, lfdNrText_);
    } else if (name != Name::name) {
      logPlugin(kLogWarnung, kUnbekanntesAttribut + *attributName_ + " in Vordruck wird ignoriert");
    }
  }
}

void ErklNdsHandler::readFeldAttribute(const X::Attributes& attrs) {
  // As in the JEB form: absence from this tag, not an empty text.
  bool mitIndex = false;
  bool mitNr = false;
  bool mitWert = false;
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    switch (attributName(attrs, i)) {
      case Name::index:
        attributWert(attrs, i, indexText_);
        mitIndex = true;
        break;
      case Name::nr:
        attributWert(attrs, i, nrText_);
        mitNr = true;
        break;
      case Name::wert:
        attributWert(attrs, i, wertText_);
        mitWert = true;
        break;
      case Name::format:
        break;
      default:
        logPlugin(kLogWarnung, "Unbekanntes Feldattribut " + *attributName_ + " wird ignoriert");
        break;
    }
  }
  if (!mitIndex) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut index.");
  if (!mitNr) reportError(kXmlLeseFehler, "Feld hat kein Attribut nr.");
  if (!mitWert) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut wert.");
}

void ErklNdsHandler::readKzAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const Name name = attributName(attrs, i);
    if (name == Name::usb) {
      attributWert(attrs, i, usbText_);
    } else if (name != Name::nr && name != Name::sb && name != Name::wert) {
      logPlugin(kLogWarnung, kUnbekanntesAttribut + *attributName_ + " in Kennzahl wird ignoriert");
    }
  }
}

void ErklNdsHandler::storeVorsatzWert(const std::string& wert) {
  if (endedName_ == Name::TeleNummer) {
    block_->setTeleNummer(wert);
    return;
  }
  ErklHandler::storeVorsatzWert(wert);
}

}  // namespace qor2
}  // namespace tavo
