#include "comp/tavoqor2/ErklHandler.h"

#include <array>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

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

using Name = ErklHandler::Name;

// The vocabulary by length of the name: a name the parser delivers is looked
// up among the few of its length only.
class NamensTabelle {
 public:
  NamensTabelle() {
    const std::pair<const std::string*, Name> namen[] = {
        {&kDatenTeil, Name::DatenTeil},
        {&kNutzdatenblock, Name::Nutzdatenblock},
        {&kNutzdatenHeader, Name::NutzdatenHeader},
        {&kNutzdatenTicket, Name::NutzdatenTicket},
        {&kEmpfaenger, Name::Empfaenger},
        {&kHersteller, Name::Hersteller},
        {&kProduktName, Name::ProduktName},
        {&kProduktVersion, Name::ProduktVersion},
        {&kDatenLieferant, Name::DatenLieferant},
        {&kSigUser, Name::SigUser},
        {&kRC, Name::RC},
        {&kZusatz, Name::Zusatz},
        {&kNutzdaten, Name::Nutzdaten},
        {&kJahressteuererklaerung, Name::Jahressteuererklaerung},
        {&kVorsatz, Name::Vorsatz},
        {&kStNr, Name::StNr},
        {&kID, Name::ID},
        {&kIDEhefrau, Name::IDEhefrau},
        {&kZeitraum, Name::Zeitraum},
        {&kErstelldatum, Name::Erstelldatum},
        {&kErstellzeit, Name::Erstellzeit},
        {&kAbsName, Name::AbsName},
        {&kAbsStr, Name::AbsStr},
        {&kAbsPlz, Name::AbsPlz},
        {&kAbsOrt, Name::AbsOrt},
        {&kCopyright, Name::Copyright},
        {&kTeleNummer, Name::TeleNummer},
        {&kRueckuebermittlung, Name::Rueckuebermittlung},
        {&kArtRueckuebermittlung, Name::ArtRueckuebermittlung},
        {&kSchluesselRueckuebermittlung, Name::SchluesselRueckuebermittlung},
        {&kAdresseRueckuebermittlung, Name::AdresseRueckuebermittlung},
        {&kUsb, Name::Usb},
        {&kFeld, Name::Feld},
        {&kVordruck, Name::Vordruck},
        {&kKz, Name::Kz},
        {&kVersion, Name::version},
        {&kEmpfaengerId, Name::id},
        {&kUnterfallart, Name::unterfallart},
        {&kOrdNrArt, Name::ordNrArt},
        {&kVorgang, Name::vorgang},
        {&kBescheid, Name::bescheid},
        {&kNr, Name::nr},
        {&kLfdNr, Name::lfdNr},
        {&kIndex, Name::index},
        {&kWert, Name::wert},
        {&kAlias, Name::alias},
        {&kName, Name::name},
        {&kFormat, Name::format},
        {&kUsbAttribut, Name::usb},
        {&kSb, Name::sb},
    };
    for (const auto& [text, name] : namen) {
      if (text->size() < nachLaenge_.size()) nachLaenge_[text->size()].push_back({text, name});
    }
  }

  struct Eintrag {
    const std::string* text;
    Name name;
  };

  // The entry that the parser's name spells, null for every other name; the
  // units are compared as they stand, nothing is converted.
  const Eintrag* finde(const XMLCh* text) const {
    if (text == nullptr) return nullptr;
    std::size_t n = 0;
    while (text[n] != 0) {
      if (++n == nachLaenge_.size()) return nullptr;
    }
    // The vocabulary is ASCII: a unit beyond it differs from every entry.
    for (const Eintrag& e : nachLaenge_[n]) {
      const char* v = e.text->data();
      std::size_t k = 0;
      while (k < n && text[k] == static_cast<unsigned char>(v[k])) ++k;
      if (k == n) return &e;
    }
    return nullptr;
  }

 private:
  std::array<std::vector<Eintrag>, 32> nachLaenge_;
};

const NamensTabelle& namensTabelle() {
  static const NamensTabelle tabelle;
  return tabelle;
}

}  // namespace

ErklHandler::ErklHandler(QORErklDaten* block, std::int32_t inputLength, plugin2::iface::IProgress* progress,
                         X::SAX2XMLReader* parser)
    : block_(block),
      inputLength_(inputLength),
      progress_(progress),
      parser_(parser),
      naechsterWert_(block != nullptr ? block->getWerte().end() : QORDaten::Werte::const_iterator()) {}

ErklHandler::~ErklHandler() = default;

ErklHandler::Name ErklHandler::leseName(const XMLCh* text, std::string& puffer, const std::string*& name) {
  if (const NamensTabelle::Eintrag* e = namensTabelle().finde(text)) {
    name = e->text;
    return e->name;
  }
  transcodeInto(text, -1, puffer);
  name = &puffer;
  return Name::Andere;
}

void ErklHandler::appendTranscoded(const XMLCh* text, std::int64_t length, std::string& out) {
  // Names and most values are ASCII, which reads the same in UTF-8: copy the
  // units and leave the library's transcoder to everything else.
  if (text != nullptr) {
    std::size_t n = 0;
    XMLCh alle = 0;
    if (length < 0) {
      for (; text[n] != 0; ++n) alle |= text[n];
    } else {
      n = static_cast<std::size_t>(length);
      for (std::size_t i = 0; i < n; ++i) alle |= text[i];
    }
    if (alle < 0x80) {
      const std::size_t alt = out.size();
      out.resize(alt + n);
      char* ziel = &out[alt];
      for (std::size_t i = 0; i < n; ++i) ziel[i] = static_cast<char>(text[i]);
      return;
    }
  }
  out += transcode(text, length);
}

void ErklHandler::transcodeInto(const XMLCh* text, std::int64_t length, std::string& out) {
  out.clear();
  appendTranscoded(text, length, out);
}

std::string ErklHandler::transcode(const XMLCh* text, std::int64_t length) {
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
  appendTranscoded(chars, static_cast<std::int64_t>(length), textBuffer_);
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

ErklHandler::Name ErklHandler::attributName(const X::Attributes& attrs, XMLSize_t i) {
  return leseName(attrs.getLocalName(i), attributNameText_, attributName_);
}

void ErklHandler::attributWert(const X::Attributes& attrs, XMLSize_t i, std::string& out) {
  transcodeInto(attrs.getValue(i), -1, out);
}

bool ErklHandler::isSchemaInstance(const X::Attributes& attrs, XMLSize_t i) {
  const XMLCh* uri = attrs.getURI(i);
  return uri != nullptr && X::XMLString::equals(uri, X::SchemaSymbols::fgURI_XSI);
}

ErklHandler::Lage ErklHandler::checkElement(const std::string& name, ElementState& state,
                                            std::int32_t maximum, bool quiet) {
  if (currentName_ == state.name) {
    if (state.offen) reportError(kXmlLeseFehler, "Element " + name + " darf nicht verschachtelt werden");
    state.offen = true;
    if (state.anzahl < std::numeric_limits<std::int32_t>::max()) ++state.anzahl;
    if (maximum > 0 && state.anzahl > maximum) {
      reportError(kXmlLeseFehler, "Zu Viele " + name + " Elemente gefunden");
    }
    return Lage::Gestartet;
  }
  if (state.offen) return Lage::Innerhalb;
  if (!quiet) reportWarning("Unbekanntes Element : " + *currentElement_ + " wird ignoriert");
  return Lage::Ausserhalb;
}

void ErklHandler::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                               const X::Attributes& attrs) {
  depth_.enter(locator_);
  previousStartOffset_ = startOffset_;
  startOffset_ = sourceOffset();
  currentName_ = leseName(localname, currentElementText_, currentElement_);
  textBuffer_.clear();

  switch (checkElement(kNutzdatenblock, nutzdatenblock_, 2, true)) {
    case Lage::Gestartet:
      if (nutzdatenblock_.anzahl == 2) {
        reportError(
            kMehrereNutzdatenbloecke,
            "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.");
      }
      checkKeineAttribute(*currentElement_, attrs);
      rangeStart_ = previousStartOffset_;
      break;
    case Lage::Innerhalb:
      if (!handleNutzdatenHeader(attrs) && !handleNutzdaten(attrs)) {
        reportWarning("Unbekanntes Element " + *currentElement_ + " in Nutzdatenblock wird ignoriert");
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
  const std::string& e = *currentElement_;
  const Name n = currentName_;
  if (n == Name::NutzdatenTicket) {
    checkKeineAttribute(e, attrs);
  } else if (n == Name::Empfaenger) {
    readEmpfaengerAttribute(attrs);
  } else if (n == Name::SigUser) {
    // Accepted as it stands.
  } else {
    switch (checkElement(kHersteller, hersteller_, 1, true)) {
      case Lage::Gestartet:
        checkKeineAttribute(e, attrs);
        break;
      case Lage::Innerhalb:
        if (n == Name::ProduktName || n == Name::ProduktVersion) {
          checkKeineAttribute(e, attrs);
        } else {
          reportWarning("Unbekanntes Element " + e + " in Hersteller wird ignoriert");
        }
        break;
      case Lage::Ausserhalb:
        if (n == Name::DatenLieferant) {
          checkKeineAttribute(e, attrs);
        } else if (n == Name::RC) {
          reportWarning("Element RC soll nicht gesetzt werden - wird ignoriert");
        } else if (n == Name::Zusatz) {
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
        reportError(kMehrereNutzdaten, "Zu Viele " + *currentElement_ + " Elemente gefunden");
      }
      checkKeineAttribute(*currentElement_, attrs);
      return true;
    case Lage::Ausserhalb:
      return false;
    case Lage::Innerhalb:
      break;
  }
  if (!handleJahressteuererklaerung(attrs)) {
    reportWarning("Unbekanntes Element " + *currentElement_ + " in Nutzdaten wird ignoriert");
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
    reportWarning("Unbekanntes Element " + *currentElement_ + " in Jahressteuer wird ignoriert");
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
  const std::string& e = *currentElement_;
  switch (currentName_) {
    case Name::StNr:
    case Name::ID:
    case Name::IDEhefrau:
    case Name::Zeitraum:
    case Name::Erstelldatum:
    case Name::Erstellzeit:
    case Name::AbsName:
    case Name::AbsStr:
    case Name::AbsPlz:
    case Name::AbsOrt:
    case Name::Copyright:
      checkKeineAttribute(e, attrs);
      return true;
    case Name::TeleNummer:
      if (!teleNummerErlaubt) break;
      checkKeineAttribute(e, attrs);
      return true;
    default:
      break;
  }
  switch (checkElement(kRueckuebermittlung, rueckuebermittlung_, 1, true)) {
    case Lage::Gestartet:
      readRueckuebermittlungAttribute(attrs);
      break;
    case Lage::Innerhalb:
      if (currentName_ == Name::ArtRueckuebermittlung || currentName_ == Name::SchluesselRueckuebermittlung ||
          currentName_ == Name::AdresseRueckuebermittlung) {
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
    attributName(attrs, i);
    reportWarning(kUnbekanntesAttribut + *attributName_ + " in " + element + " wird ignoriert");
  }
}

void ErklHandler::readEinAttribut(const X::Attributes& attrs, Name attribut,
                                  const std::function<void(const std::string&)>& setze,
                                  const std::string& element) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    if (attributName(attrs, i) == attribut) {
      attributWert(attrs, i, attributWert_);
      setze(attributWert_);
    } else {
      reportWarning(kUnbekanntesAttribut + *attributName_ + kInElement + element);
    }
  }
}

void ErklHandler::readNutzdatenHeaderAttribute(const X::Attributes& attrs) {
  readEinAttribut(
      attrs, Name::version, [this](const std::string& v) { block_->setHeaderVersion(v); }, "Nutzdatenheader");
}

void ErklHandler::readEmpfaengerAttribute(const X::Attributes& attrs) {
  readEinAttribut(
      attrs, Name::id, [this](const std::string& v) { block_->setEmpfaengerId(v); }, kEmpfaenger);
}

void ErklHandler::readJahressteuererklaerungAttribute(const X::Attributes& attrs) {
  readEinAttribut(
      attrs, Name::version, [this](const std::string& v) { block_->setVersionsnummerDatensatz(v); },
      kJahressteuererklaerung);
}

void ErklHandler::readVorsatzAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    const Name name = attributName(attrs, i);
    if (name == Name::unterfallart) {
      attributWert(attrs, i, attributWert_);
      block_->setUnterfallart(attributWert_);
    } else if (name == Name::ordNrArt) {
      attributWert(attrs, i, attributWert_);
      block_->setOrdNrArt(attributWert_);
    } else if (name == Name::vorgang) {
      attributWert(attrs, i, attributWert_);
      block_->setVorgang(attributWert_);
    } else {
      reportWarning(kUnbekanntesAttribut + *attributName_ + kInElement + kVorsatz);
    }
  }
}

void ErklHandler::readRueckuebermittlungAttribute(const X::Attributes& attrs) {
  // Schema-instance attributes are not accepted here.
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (attributName(attrs, i) == Name::bescheid && !isSchemaInstance(attrs, i)) {
      attributWert(attrs, i, attributWert_);
      block_->setBescheid(attributWert_);
    } else {
      reportWarning(kUnbekanntesAttribut + *attributName_ + kInElement + kRueckuebermittlung);
    }
  }
}

void ErklHandler::readUsbAttribute(const X::Attributes& attrs) {
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (isSchemaInstance(attrs, i)) continue;
    if (attributName(attrs, i) == Name::nr) {
      attributWert(attrs, i, usbText_);
    } else {
      reportWarning(kUnbekanntesAttribut + *attributName_ + kInElement + kUsb);
    }
  }
}

void ErklHandler::beginEndTag(const XMLCh* localname) {
  depth_.leave();
  previousEndOffset_ = endOffset_;
  endOffset_ = sourceOffset();
  endedName_ = leseName(localname, endedElementText_, endedElement_);
  // Swapped, so that both keep their storage from element to element.
  elementText_.clear();
  elementText_.swap(textBuffer_);
  if (endedName_ == Name::DatenTeil) {
    rangeEnd_ = previousEndOffset_;
    rangeEndSet_ = true;
  }
}

void ErklHandler::endCommon(const std::string& text) {
  switch (endedName_) {
    case Name::Nutzdatenblock:
      nutzdatenblock_.offen = false;
      return;
    case Name::Nutzdaten:
      nutzdaten_.offen = false;
      return;
    case Name::NutzdatenHeader:
      nutzdatenHeader_.offen = false;
      return;
    case Name::Hersteller:
      hersteller_.offen = false;
      return;
    case Name::Jahressteuererklaerung:
      jahressteuererklaerung_.offen = false;
      return;
    case Name::Vorsatz:
      vorsatz_.offen = false;
      return;
    case Name::Rueckuebermittlung:
      rueckuebermittlung_.offen = false;
      return;
    default:
      break;
  }
  if (nutzdatenHeader_.offen) {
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
  beginEndTag(localname);
  endCommon(elementText_);
}

void ErklHandler::storeHeaderWert(const std::string& wert) {
  switch (endedName_) {
    case Name::NutzdatenTicket:
      block_->setNutzdatenTicket(wert);
      break;
    case Name::Empfaenger:
      block_->setEmpfaenger(wert);
      break;
    case Name::DatenLieferant:
      block_->setDatenLieferant(wert);
      break;
    default:
      break;
  }
}

void ErklHandler::storeHerstellerWert(const std::string& wert) {
  if (endedName_ == Name::ProduktName) {
    block_->setProduktName(wert);
  } else if (endedName_ == Name::ProduktVersion) {
    block_->setProduktVersion(wert);
  }
}

void ErklHandler::storeRueckuebermittlungWert(const std::string& wert) {
  switch (endedName_) {
    case Name::SchluesselRueckuebermittlung:
      block_->setSchluesselRueckuebermittlung(wert);
      break;
    case Name::AdresseRueckuebermittlung:
      block_->setAdresseRueckuebermittlung(wert);
      break;
    case Name::ArtRueckuebermittlung:
      block_->setArtRueckuebermittlung(wert);
      break;
    default:
      break;
  }
}

void ErklHandler::storeVorsatzWert(const std::string& wert) {
  QORErklDaten& b = *block_;
  switch (endedName_) {
    case Name::StNr:
      b.setStNr(wert);
      break;
    case Name::ID:
      b.setID(wert);
      break;
    case Name::IDEhefrau:
      b.setIDEhefrau(wert);
      break;
    case Name::Zeitraum:
      b.setZeitraum(wert);
      break;
    case Name::Erstelldatum:
      b.setErstelldatum(wert);
      break;
    case Name::Erstellzeit:
      b.setErstellzeit(wert);
      break;
    case Name::AbsName:
      b.setAbsName(wert);
      break;
    case Name::AbsStr:
      b.setAbsStr(wert);
      break;
    case Name::AbsPlz:
      b.setAbsPlz(wert);
      break;
    case Name::AbsOrt:
      b.setAbsOrt(wert);
      break;
    case Name::Copyright:
      b.setCopyright(wert);
      break;
    default:
      break;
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

  const std::string* pfad = &nrText_;
  if (meta_ != nullptr && (!letzteNrGefragt_ || nrText_ != letzteNr_)) {
    letzteNrGefragt_ = false;
    letztesFeld_ = meta_->findeMetaFeld(nrText_);
    letzteNr_ = nrText_;
    letzteNrGefragt_ = true;
  }
  const rt::IMetaFeld* feld = meta_ != nullptr ? letztesFeld_ : nullptr;
  if (feld == nullptr) {
    reportWarning("Feld " + nrText_ + " unbekannt");
  } else if (const std::string* pfadName = feld->findePfadName()) {
    pfad = pfadName;
  } else {
    reportWarning("Feldwert-Typ vom Feld " + nrText_ + " unbekannt");
  }

  if (usbNichtLesbar) {
    const QORIdentifier id(*pfad, {lfdNr, index}, usb);
    block_->addNotParsableUntersachbereich(id, usbText_);
    if (!aliasText_.empty()) block_->setPrivateKennnummer(id, aliasText_);
    return;
  }
  // A path of the meta model is shared by every value of its field; the
  // value is moved: the end tag empties the wert text anyway.
  if (pfad != &nrText_ && (letzterGeteilterPfad_ == nullptr || *pfad != *letzterGeteilterPfad_)) {
    letzterGeteilterPfad_ = QORIdentifier::geteilterPfad(*pfad);
  }
  QORIdentifier id = pfad != &nrText_ ? QORIdentifier::geteilt(letzterGeteilterPfad_, lfdNr, index, usb)
                                      : QORIdentifier(*pfad, {lfdNr, index}, usb);
  const auto [eintrag, neu] = block_->emplaceWert(naechsterWert_, std::move(id), std::move(wertText_));
  naechsterWert_ = std::next(eintrag);
  if (!neu) {
    reportError(kXmlLeseFehler, "Feld " + nrText_ + (usbText_.empty() ? std::string() : " Usb " + usbText_) +
                                    " lfdNr " + lfdNrText_ + " Index " + indexText_ + " doppelt vorhanden");
  }
  if (!aliasText_.empty()) block_->setPrivateKennnummer(eintrag->first, aliasText_);
}

}  // namespace qor2
}  // namespace tavo
