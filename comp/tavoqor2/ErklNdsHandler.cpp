/*
 * Reads nested Vordruck, Feld and Kz elements, each level adding its part to text members
 * inherited from ErklHandler. Vordruck supplies the lfdNr for the fields in it, Feld its own
 * number, index and value, and Kz the Usb text. Since Kz is a child of Feld, the data of a field
 * is complete only at the end tag of Feld, which is where storeFeld is called. Each end tag then
 * resets what belonged to its level.
 */
#include "comp/tavoqor2/ErklNdsHandler.h"

#include "comp/tavoqor2/ErklVokabular.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace X = xercesc;
using namespace erkl;

void ErklNdsHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  const std::string text = beginEndTag(localname);
  const std::string& e = endedElement_;
  // Everything but the form's own elements ends in endCommon.
  if (e == kVordruck) {
    vordruck_.offen = false;
    // The lfdNr lives as long as its Vordruck, not just one Feld; clearing it here keeps a
    // following Vordruck without lfdNr from taking over the old one.
    lfdNrText_.clear();
  } else if (e == kFeld) {
    storeFeld();
    feld_.offen = false;
    indexText_.clear();
    wertText_.clear();
    aliasText_.clear();
    // The Usb text came from the Kz child, so the next Feld, which may have no Kz, must start
    // without it.
    usbText_.clear();
    // The limit of one Kz counts per Feld; without the reset, the Kz of the second Feld would
    // already exceed it.
    kz_.anzahl = 0;
  } else if (e == kKz) {
    kz_.offen = false;
  } else {
    endCommon(text);
  }
}

bool ErklNdsHandler::handleVorsatz(const X::Attributes& attrs) { return handleVorsatzElemente(attrs, true); }

bool ErklNdsHandler::handleFeldElemente(const X::Attributes& attrs) {
  switch (checkElement(kVordruck, vordruck_, 0, true)) {
    case Lage::Gestartet:
      readVordruckAttribute(attrs);
      return true;
    case Lage::Ausserhalb:
      // Returning false tells the caller that this element was not handled here; from inside a
      // Vordruck the result is true, even for unknown elements.
      return false;
    case Lage::Innerhalb:
      break;
  }
  switch (checkElement(kFeld, feld_, 0, true)) {
    case Lage::Gestartet:
      readFeldAttribute(attrs);
      break;
    case Lage::Ausserhalb:
      reportWarning("Unbekanntes Element " + currentElement_ + " in Vordruck wird ignoriert");
      break;
    case Lage::Innerhalb:
      // Kz is looked for only inside an open Feld; directly under Vordruck it gets the warning
      // above.
      switch (checkElement(kKz, kz_, 1, true)) {
        case Lage::Gestartet:
          readKzAttribute(attrs);
          break;
        case Lage::Innerhalb:
          reportWarning("Unbekanntes Element " + currentElement_ + " in Kennzahl wird ignoriert");
          break;
        case Lage::Ausserhalb:
          reportWarning("Unbekanntes Element " + currentElement_ + " in Feld wird ignoriert");
          break;
      }
      break;
  }
  return true;
}

void ErklNdsHandler::readVordruckAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == kLfdNr) {
      lfdNrText_ = attributWert(attrs, i);
    } else if (name != kName) {
      logPlugin(kLogWarnung, kUnbekanntesAttribut + name + " in Vordruck wird ignoriert");
    }
  }
}

void ErklNdsHandler::readFeldAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == kIndex) {
      indexText_ = attributWert(attrs, i);
    } else if (name == kNr) {
      nrText_ = attributWert(attrs, i);
    } else if (name == kWert) {
      wertText_ = attributWert(attrs, i);
    } else if (name != kFormat) {
      logPlugin(kLogWarnung, "Unbekanntes Feldattribut " + name + " wird ignoriert");
    }
  }
  // As in the JEB form: absence from this tag, not an empty text.
  if (!hatAttribut(attrs, kIndex))
    reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut index.");
  if (!hatAttribut(attrs, kNr)) reportError(kXmlLeseFehler, "Feld hat kein Attribut nr.");
  if (!hatAttribut(attrs, kWert)) reportError(kXmlLeseFehler, "Feld " + nrText_ + " hat kein Attribut wert.");
}

void ErklNdsHandler::readKzAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == kUsbAttribut) {
      usbText_ = attributWert(attrs, i);
    } else if (name != kNr && name != kSb && name != kWert) {
      logPlugin(kLogWarnung, kUnbekanntesAttribut + name + " in Kennzahl wird ignoriert");
    }
  }
}

void ErklNdsHandler::storeVorsatzWert(const std::string& wert) {
  // Unlike the JEB form, this one accepts a delivered TeleNummer and puts it straight into the
  // block.
  if (endedElement_ == kTeleNummer) {
    block_->setTeleNummer(wert);
    return;
  }
  ErklHandler::storeVorsatzWert(wert);
}

}  // namespace qor2
}  // namespace tavo
