#include "comp/tavoqor2/ErklHandler.h"

#include <functional>

#include <limits>
#include <stdexcept>
#include <vector>

#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>

#include "comp/tavoqor2/ErklVokabular.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/ReaderException.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "util/StringUtil.h"

namespace tavo {
namespace qor2 {

namespace X = xercesc;
namespace rt = briselrules_35_0;
using namespace erkl;

namespace {

std::string positionText(std::uint64_t line, std::uint64_t column) {
  return "Zeile " + std::to_string(line) + " (Spalte " + std::to_string(column) + ")";
}

// The whole text as a 32-bit decimal number (optional sign, digits only).
bool toInt(const std::string& text, std::int32_t& value) {
  try {
    value = util::parseInt(text);
    return true;
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
}

}  // namespace

ErklHandler::ErklHandler(QORErklDaten* block, std::int32_t inputLength, plugin2::iface::IProgress* progress,
                         X::SAX2XMLReader* parser)
    : block_(block), inputLength_(inputLength), progress_(progress), parser_(parser) {}

ErklHandler::~ErklHandler() = default;

std::string ErklHandler::transcode(const XMLCh* text, std::int64_t length) {
  // Names and most values are ASCII, which reads the same in UTF-8: copy the
  // units and leave the library's transcoder to everything else.
  if (text != nullptr) {
    std::string ascii;
    std::int64_t i = 0;
    for (; length < 0 ? text[i] != 0 : i < length; ++i) {
      if (text[i] >= 0x80) break;
      ascii.push_back(static_cast<char>(text[i]));
    }
    if (length < 0 ? text[i] == 0 : i == length) return ascii;
  }
  try {
    return util::xml::transcodeToString(text, length, transcoder_.get(), util::xml::kTranscodeThrow);
  } catch (const std::runtime_error& e) {
    reportError(kXmlLeseFehler, e.what());
  }
  return std::string();  // not reached: reportError throws
}

std::uint64_t ErklHandler::sourceOffset() const { return parser_->getSrcOffset() + markLength_; }

void ErklHandler::setDocumentLocator(const X::Locator* const locator) { locator_ = locator; }

void ErklHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  textBuffer_ += transcode(chars, static_cast<std::int64_t>(length));
}

void ErklHandler::reportWarning(const std::string& message) {
  plugin2::iface::IHostLogger* logger = getPluginLogger();
  if (logger == nullptr) return;
  const std::uint64_t line = locator_ != nullptr ? locator_->getLineNumber() : 0;
  const std::uint64_t column = locator_ != nullptr ? locator_->getColumnNumber() : 0;
  logger->log(kLogWarnung, positionText(line, column) + ": " + message);
}

void ErklHandler::reportError(std::int32_t code, const std::string& message) {
  lastErrorCode_ = code;
  const std::uint64_t line = locator_ != nullptr ? locator_->getLineNumber() : 0;
  const std::uint64_t column = locator_ != nullptr ? locator_->getColumnNumber() : 0;
  throw ReaderException(code, positionText(line, column) + ": " + message);
}

void ErklHandler::warning(const X::SAXParseException&) {}

void ErklHandler::error(const X::SAXParseException& exc) { fatalError(exc); }

void ErklHandler::fatalError(const X::SAXParseException& exc) {
  lastErrorCode_ = kXmlLeseFehler;
  const std::string message =
      util::xml::transcodeToString(exc.getMessage(), -1, transcoder_.get(), util::xml::kTranscodeFallback);
  throw ReaderException(kXmlLeseFehler,
                        positionText(exc.getLineNumber(), exc.getColumnNumber()) + " : " + message);
}

void ErklHandler::startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
  reportError(kXmlLeseFehler,
              "Der Steuerfall enthaelt eine DOCTYPE-Deklaration. Sie ist nicht zulaessig; der Steuerfall "
              "wird nicht gelesen.");
}

std::string ErklHandler::attributName(const X::Attributes& attrs, XMLSize_t i) {
  return transcode(attrs.getLocalName(i), -1);
}

std::string ErklHandler::attributWert(const X::Attributes& attrs, XMLSize_t i) {
  return transcode(attrs.getValue(i), -1);
}

bool ErklHandler::isSchemaInstance(const X::Attributes& attrs, XMLSize_t i) {
  const XMLCh* uri = attrs.getURI(i);
  return uri != nullptr && X::XMLString::equals(uri, X::SchemaSymbols::fgURI_XSI);
}

bool ErklHandler::hatAttribut(const X::Attributes& attrs, const std::string& name) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    const XMLCh* local = attrs.getLocalName(i);
    if (local == nullptr || isSchemaInstance(attrs, i)) continue;
    // Attribute names are ASCII in this vocabulary; compare unit by unit.
    std::size_t k = 0;
    while (k < name.size() && local[k] == static_cast<XMLCh>(static_cast<unsigned char>(name[k]))) ++k;
    if (k == name.size() && local[k] == 0) return true;
  }
  return false;
}

ErklHandler::Lage ErklHandler::checkElement(const std::string& name, ElementState& state,
                                            std::int32_t maximum, bool quiet) {
  if (currentElement_ == name) {
    if (state.offen) reportError(kXmlLeseFehler, "Element " + name + " darf nicht verschachtelt werden");
    state.offen = true;
    if (state.anzahl < std::numeric_limits<std::int32_t>::max()) ++state.anzahl;
    if (maximum > 0 && state.anzahl > maximum) {
      reportError(kXmlLeseFehler, "Zu Viele " + name + " Elemente gefunden");
    }
    return Lage::Gestartet;
  }
  if (state.offen) return Lage::Innerhalb;
  if (!quiet) reportWarning("Unbekanntes Element : " + currentElement_ + " wird ignoriert");
  return Lage::Ausserhalb;
}

void ErklHandler::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                               const X::Attributes& attrs) {
  depth_.enter(locator_);
  previousStartOffset_ = startOffset_;
  startOffset_ = sourceOffset();
  currentElement_ = transcode(localname, -1);
  textBuffer_.clear();

  switch (checkElement(kNutzdatenblock, nutzdatenblock_, 2, true)) {
    case Lage::Gestartet:
      if (nutzdatenblock_.anzahl == 2) {
        reportError(
            kMehrereNutzdatenbloecke,
            "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.");
      }
      checkKeineAttribute(currentElement_, attrs);
      rangeStart_ = previousStartOffset_;
      break;
    case Lage::Innerhalb:
      if (!handleNutzdatenHeader(attrs) && !handleNutzdaten(attrs)) {
        reportWarning("Unbekanntes Element " + currentElement_ + " in Nutzdatenblock wird ignoriert");
      }
      break;
    case Lage::Ausserhalb:
      // The envelope around the block is not examined.
      break;
  }
}

bool ErklHandler::handleNutzdatenHeader(const X::Attributes& attrs) {
  switch (checkElement(kNutzdatenHeader, nutzdatenHeader_, 1, true)) {
    case Lage::Gestartet:
      readNutzdatenHeaderAttribute(attrs);
      return true;
    case Lage::Ausserhalb:
      return false;
    case Lage::Innerhalb:
      break;
  }
  const std::string& e = currentElement_;
  if (e == kNutzdatenTicket) {
    checkKeineAttribute(e, attrs);
  } else if (e == kEmpfaenger) {
    readEmpfaengerAttribute(attrs);
  } else if (e == kSigUser) {
    // Accepted as it stands.
  } else {
    switch (checkElement(kHersteller, hersteller_, 1, true)) {
      case Lage::Gestartet:
        checkKeineAttribute(e, attrs);
        break;
      case Lage::Innerhalb:
        if (e == kProduktName || e == kProduktVersion) {
          checkKeineAttribute(e, attrs);
        } else {
          reportWarning("Unbekanntes Element " + e + " in Hersteller wird ignoriert");
        }
        break;
      case Lage::Ausserhalb:
        if (e == kDatenLieferant) {
          checkKeineAttribute(e, attrs);
        } else if (e == kRC) {
          reportWarning("Element RC soll nicht gesetzt werden - wird ignoriert");
        } else if (e == kZusatz) {
          reportWarning("Element Zusatz wird ignoriert");
        } else {
          reportWarning("Unbekanntes Element " + e + " Nutzdatenheader wird ignoriert");
        }
        break;
    }
  }
  return true;
}

bool ErklHandler::handleNutzdaten(const X::Attributes& attrs) {
  switch (checkElement(kNutzdaten, nutzdaten_, 2, true)) {
    case Lage::Gestartet:
      if (nutzdaten_.anzahl == 2) {
        reportError(kMehrereNutzdaten, "Zu Viele " + currentElement_ + " Elemente gefunden");
      }
      checkKeineAttribute(currentElement_, attrs);
      return true;
    case Lage::Ausserhalb:
      return false;
    case Lage::Innerhalb:
      break;
  }
  if (!handleJahressteuererklaerung(attrs)) {
    reportWarning("Unbekanntes Element " + currentElement_ + " in Nutzdaten wird ignoriert");
  }
  return true;
}

bool ErklHandler::handleJahressteuererklaerung(const X::Attributes& attrs) {
  switch (checkElement(kJahressteuererklaerung, jahressteuererklaerung_, 1, false)) {
    case Lage::Gestartet:
      readJahressteuererklaerungAttribute(attrs);
      return true;
    case Lage::Ausserhalb:
      return false;
    case Lage::Innerhalb:
      break;
  }
  if (!handleVorsatz(attrs) && !handleFeldElemente(attrs)) {
    reportWarning("Unbekanntes Element " + currentElement_ + " in Jahressteuer wird ignoriert");
  }
  return true;
}

bool ErklHandler::handleVorsatzElemente(const X::Attributes& attrs, bool teleNummerErlaubt) {
  switch (checkElement(kVorsatz, vorsatz_, 1, true)) {
    case Lage::Gestartet:
      readVorsatzAttribute(attrs);
      return true;
    case Lage::Ausserhalb:
      return false;
    case Lage::Innerhalb:
      break;
  }
  const std::string& e = currentElement_;
  if (e == kStNr || e == kID || e == kIDEhefrau || e == kZeitraum || e == kErstelldatum ||
      e == kErstellzeit || e == kAbsName || e == kAbsStr || e == kAbsPlz || e == kAbsOrt || e == kCopyright ||
      (teleNummerErlaubt && e == kTeleNummer)) {
    checkKeineAttribute(e, attrs);
    return true;
  }
  switch (checkElement(kRueckuebermittlung, rueckuebermittlung_, 1, true)) {
    case Lage::Gestartet:
      readRueckuebermittlungAttribute(attrs);
      break;
    case Lage::Innerhalb:
      if (e == kArtRueckuebermittlung || e == kSchluesselRueckuebermittlung ||
          e == kAdresseRueckuebermittlung) {
        checkKeineAttribute(e, attrs);
      } else {
        reportWarning("Unbekanntes Element " + e + " in Rückübermittlung wird ignoriert");
      }
      break;
    case Lage::Ausserhalb:
      reportWarning("Unbekanntes Element " + e + " in Vorsatz wird ignoriert");
      break;
  }
  return true;
}

void ErklHandler::checkKeineAttribute(const std::string& element, const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    reportWarning(kUnbekanntesAttribut + attributName(attrs, i) + " in " + element + " wird ignoriert");
  }
}

void ErklHandler::readEinAttribut(const X::Attributes& attrs, const std::string& attribut,
                                  const std::function<void(const std::string&)>& setze,
                                  const std::string& element) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == attribut) {
      setze(attributWert(attrs, i));
    } else {
      reportWarning(kUnbekanntesAttribut + name + kInElement + element);
    }
  }
}

void ErklHandler::readNutzdatenHeaderAttribute(const X::Attributes& attrs) {
  readEinAttribut(
      attrs, kVersion, [this](const std::string& v) { block_->setHeaderVersion(v); }, "Nutzdatenheader");
}

void ErklHandler::readEmpfaengerAttribute(const X::Attributes& attrs) {
  readEinAttribut(
      attrs, kEmpfaengerId, [this](const std::string& v) { block_->setEmpfaengerId(v); }, kEmpfaenger);
}

void ErklHandler::readJahressteuererklaerungAttribute(const X::Attributes& attrs) {
  readEinAttribut(
      attrs, kVersion, [this](const std::string& v) { block_->setVersionsnummerDatensatz(v); },
      kJahressteuererklaerung);
}

void ErklHandler::readVorsatzAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == kUnterfallart) {
      block_->setUnterfallart(attributWert(attrs, i));
    } else if (name == kOrdNrArt) {
      block_->setOrdNrArt(attributWert(attrs, i));
    } else if (name == kVorgang) {
      block_->setVorgang(attributWert(attrs, i));
    } else {
      reportWarning(kUnbekanntesAttribut + name + kInElement + kVorsatz);
    }
  }
}

void ErklHandler::readRueckuebermittlungAttribute(const X::Attributes& attrs) {
  // Schema-instance attributes are not accepted here.
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    const std::string name = attributName(attrs, i);
    if (name == kBescheid && !isSchemaInstance(attrs, i)) {
      block_->setBescheid(attributWert(attrs, i));
    } else {
      reportWarning(kUnbekanntesAttribut + name + kInElement + kRueckuebermittlung);
    }
  }
}

void ErklHandler::readUsbAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const std::string name = attributName(attrs, i);
    if (name == kNr) {
      usbText_ = attributWert(attrs, i);
    } else {
      reportWarning(kUnbekanntesAttribut + name + kInElement + kUsb);
    }
  }
}

std::string ErklHandler::beginEndTag(const XMLCh* localname) {
  depth_.leave();
  previousEndOffset_ = endOffset_;
  endOffset_ = sourceOffset();
  endedElement_ = transcode(localname, -1);
  std::string text;
  text.swap(textBuffer_);
  if (endedElement_ == kDatenTeil) {
    rangeEnd_ = previousEndOffset_;
    rangeEndSet_ = true;
  }
  return text;
}

void ErklHandler::endCommon(const std::string& text) {
  const std::string& e = endedElement_;
  if (e == kNutzdatenblock) {
    nutzdatenblock_.offen = false;
  } else if (e == kNutzdaten) {
    nutzdaten_.offen = false;
  } else if (e == kNutzdatenHeader) {
    nutzdatenHeader_.offen = false;
  } else if (e == kHersteller) {
    hersteller_.offen = false;
  } else if (e == kJahressteuererklaerung) {
    jahressteuererklaerung_.offen = false;
  } else if (e == kVorsatz) {
    vorsatz_.offen = false;
  } else if (e == kRueckuebermittlung) {
    rueckuebermittlung_.offen = false;
  } else if (nutzdatenHeader_.offen) {
    if (hersteller_.offen) {
      storeHerstellerWert(text);
    } else {
      storeHeaderWert(text);
    }
  } else if (nutzdaten_.offen && jahressteuererklaerung_.offen && vorsatz_.offen) {
    if (rueckuebermittlung_.offen) {
      storeRueckuebermittlungWert(text);
    } else {
      storeVorsatzWert(text);
    }
  }
}

void ErklHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  endCommon(beginEndTag(localname));
}

void ErklHandler::storeHeaderWert(const std::string& wert) {
  const std::string& e = endedElement_;
  if (e == kNutzdatenTicket) {
    block_->setNutzdatenTicket(wert);
  } else if (e == kEmpfaenger) {
    block_->setEmpfaenger(wert);
  } else if (e == kDatenLieferant) {
    block_->setDatenLieferant(wert);
  }
}

void ErklHandler::storeHerstellerWert(const std::string& wert) {
  if (endedElement_ == kProduktName) {
    block_->setProduktName(wert);
  } else if (endedElement_ == kProduktVersion) {
    block_->setProduktVersion(wert);
  }
}

void ErklHandler::storeRueckuebermittlungWert(const std::string& wert) {
  const std::string& e = endedElement_;
  if (e == kSchluesselRueckuebermittlung) {
    block_->setSchluesselRueckuebermittlung(wert);
  } else if (e == kAdresseRueckuebermittlung) {
    block_->setAdresseRueckuebermittlung(wert);
  } else if (e == kArtRueckuebermittlung) {
    block_->setArtRueckuebermittlung(wert);
  }
}

void ErklHandler::storeVorsatzWert(const std::string& wert) {
  using Setter = void (QORErklDaten::*)(const std::string&);
  static const std::pair<const std::string*, Setter> setter[] = {
      {&kStNr, &QORErklDaten::setStNr},
      {&kID, &QORErklDaten::setID},
      {&kIDEhefrau, &QORErklDaten::setIDEhefrau},
      {&kZeitraum, &QORErklDaten::setZeitraum},
      {&kErstelldatum, &QORErklDaten::setErstelldatum},
      {&kErstellzeit, &QORErklDaten::setErstellzeit},
      {&kAbsName, &QORErklDaten::setAbsName},
      {&kAbsStr, &QORErklDaten::setAbsStr},
      {&kAbsPlz, &QORErklDaten::setAbsPlz},
      {&kAbsOrt, &QORErklDaten::setAbsOrt},
      {&kCopyright, &QORErklDaten::setCopyright},
  };
  for (const auto& [name, set] : setter) {
    if (endedElement_ == *name) {
      (block_->*set)(wert);
      return;
    }
  }
}

void ErklHandler::storeFeld() {
  if (progress_ != nullptr && (static_cast<std::int64_t>(feld_.anzahl) - 1) % 128 == 0) {
    progress_->report(10, static_cast<std::int32_t>(static_cast<std::uint32_t>(startOffset_)), inputLength_);
  }
  std::int32_t lfdNr = 0;
  if (!toInt(lfdNrText_, lfdNr)) reportError(kXmlLeseFehler, "lfdNr in Feld " + nrText_ + " nicht numerisch");
  std::int32_t index = 0;
  if (!toInt(indexText_, index)) reportError(kXmlLeseFehler, "Index in Feld " + nrText_ + " nicht numerisch");

  int usb = kKeinUsb;
  bool usbNichtLesbar = false;
  if (!usbText_.empty()) {
    std::int32_t gelesen = 0;
    if (!toInt(usbText_, gelesen) || gelesen == kGelieferteUsbMinus2) {
      usbNichtLesbar = true;
    } else {
      // A delivered -2 must stay apart from "no Usb".
      usb = gelesen == kKeinUsb ? kGelieferteUsbMinus2 : gelesen;
    }
  }

  std::string pfad = nrText_;
  const rt::IMetaFeld* feld = nullptr;
  if (meta_ != nullptr) {
    const boost::any antwort = meta_->getWertParams("MetaFeld", std::vector<boost::any>{boost::any(nrText_)});
    if (!antwort.empty()) feld = boost::any_cast<const rt::IMetaFeld*>(antwort);
  }
  if (feld == nullptr) {
    reportWarning("Feld " + nrText_ + " unbekannt");
  } else {
    const boost::any& pfadName = feld->getWert("PfadName");
    if (pfadName.empty()) {
      reportWarning("Feldwert-Typ vom Feld " + nrText_ + " unbekannt");
    } else {
      pfad = boost::any_cast<std::string>(pfadName);
    }
  }

  const QORIdentifier id(pfad, {lfdNr, index}, usb);
  if (usbNichtLesbar) {
    block_->addNotParsableUntersachbereich(id, usbText_);
  } else if (!block_->addWert(id, wertText_)) {
    reportError(kXmlLeseFehler, "Feld " + nrText_ + (usbText_.empty() ? std::string() : " Usb " + usbText_) +
                                    " lfdNr " + lfdNrText_ + " Index " + indexText_ + " doppelt vorhanden");
  }
  if (!aliasText_.empty()) block_->setPrivateKennnummer(id, aliasText_);
}

}  // namespace qor2
}  // namespace tavo
