// ErklHandler: the SAX2 handler behind the tax-case reader. It keeps an open
// flag and a count per structural element, accepts a fixed vocabulary of
// elements and attributes and stores header, Vorsatz and field values into
// one QORErklDaten. Structural violations end the parse with a
// ReaderException carrying the result code; everything else it does not
// accept is logged as a warning ("Zeile L (Spalte C): ...") and skipped.
// ErklJebHandler and ErklNdsHandler add the two forms of the fields.
//
//   ErklJebHandler handler(&block, length, progress, parser);
//   handler.setMeta(meta);
//   parser->setContentHandler(&handler);   // see ErklaerungssteuerReader
//
// Thread-safety: one parse at a time. Ownership: block, progress reporter,
// parser and meta model stay the caller's and must outlive the parse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "comp/tavoqor2/QORErklDaten.h"
#include "host/IProgress.h"
#include "rules/engine/IMetaEntity.h"
#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlLimits.h"

namespace tavo {
namespace qor2 {

class ErklHandler : public xercesc::DefaultHandler {
 public:
  ErklHandler(QORErklDaten* block, std::int32_t inputLength, plugin2::iface::IProgress* progress,
              xercesc::SAX2XMLReader* parser);
  ~ErklHandler() override;
  ErklHandler(const ErklHandler&) = delete;
  ErklHandler& operator=(const ErklHandler&) = delete;

  // The element and attribute names of the vocabulary, told apart once per
  // name the parser delivers; Andere for every other name.
  enum class Name : std::uint8_t {
    Andere,
    DatenTeil,
    Nutzdatenblock,
    NutzdatenHeader,
    NutzdatenTicket,
    Empfaenger,
    Hersteller,
    ProduktName,
    ProduktVersion,
    DatenLieferant,
    SigUser,
    RC,
    Zusatz,
    Nutzdaten,
    Jahressteuererklaerung,
    Vorsatz,
    StNr,
    ID,
    IDEhefrau,
    Zeitraum,
    Erstelldatum,
    Erstellzeit,
    AbsName,
    AbsStr,
    AbsPlz,
    AbsOrt,
    Copyright,
    TeleNummer,
    Rueckuebermittlung,
    ArtRueckuebermittlung,
    SchluesselRueckuebermittlung,
    AdresseRueckuebermittlung,
    Usb,
    Feld,
    Vordruck,
    Kz,
    // Attributes.
    version,
    id,
    unterfallart,
    ordNrArt,
    vorgang,
    bescheid,
    nr,
    lfdNr,
    index,
    wert,
    alias,
    name,
    format,
    usb,
    sb,
  };
  void setMeta(const briselrules_35_0::IMetaDatenartVZApp* meta) { meta_ = meta; }
  // The parser drops a byte order mark before it counts source offsets; the
  // mark's length puts the offsets back onto the bytes of the input.
  void setByteOrderMarkLength(std::uint64_t length) { markLength_ = length; }
  std::uint64_t getRangeStart() const { return rangeStart_; }
  std::uint64_t getRangeEnd() const { return rangeEnd_; }
  // Whether the range end was set by a DatenTeil end tag.
  bool hasRangeEnd() const { return rangeEndSet_; }
  std::int32_t getLastErrorCode() const { return lastErrorCode_; }

  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void setDocumentLocator(const xercesc::Locator* const locator) override;
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attrs) override;
  void warning(const xercesc::SAXParseException& exc) override;
  void error(const xercesc::SAXParseException& exc) override;
  void fatalError(const xercesc::SAXParseException& exc) override;
  // Outside data: a DOCTYPE could name files or URLs to load and entities to
  // expand, so a case with one is refused before anything of it is read.
  void startDTD(const XMLCh* const name, const XMLCh* const publicId, const XMLCh* const systemId) override;

 protected:
  struct ElementState {
    explicit ElementState(Name n) : name(n) {}
    bool offen = false;
    std::int32_t anzahl = 0;
    // The element it stands for, so that a start tag is told by its name.
    Name name;
  };
  enum class Lage { Gestartet, Innerhalb, Ausserhalb };

  virtual bool handleNutzdatenHeader(const xercesc::Attributes& attrs);
  virtual bool handleNutzdaten(const xercesc::Attributes& attrs);
  virtual bool handleJahressteuererklaerung(const xercesc::Attributes& attrs);
  virtual bool handleVorsatz(const xercesc::Attributes& attrs) = 0;
  virtual bool handleFeldElemente(const xercesc::Attributes& attrs) = 0;
  virtual void checkKeineAttribute(const std::string& element, const xercesc::Attributes& attrs);
  virtual void readEmpfaengerAttribute(const xercesc::Attributes& attrs);
  virtual void storeVorsatzWert(const std::string& wert);
  virtual void storeRueckuebermittlungWert(const std::string& wert);
  virtual void storeHeaderWert(const std::string& wert);
  virtual void storeHerstellerWert(const std::string& wert);
  virtual void readFeldAttribute(const xercesc::Attributes& attrs) = 0;
  virtual void readRueckuebermittlungAttribute(const xercesc::Attributes& attrs);
  virtual void readVorsatzAttribute(const xercesc::Attributes& attrs);
  virtual void readJahressteuererklaerungAttribute(const xercesc::Attributes& attrs);
  virtual void readUsbAttribute(const xercesc::Attributes& attrs);
  virtual void readNutzdatenHeaderAttribute(const xercesc::Attributes& attrs);
  virtual void storeFeld();
  virtual void reportWarning(const std::string& message);
  [[noreturn]] virtual void reportError(std::int32_t code, const std::string& message);
  virtual std::string transcode(const XMLCh* text, std::int64_t length);

  // The parser's current source offset as a position in the input bytes.
  std::uint64_t sourceOffset() const;
  // Tests the current start tag against one structural element.
  Lage checkElement(const std::string& name, ElementState& state, std::int32_t maximum, bool quiet);
  // The common part of Vorsatz; the forms differ only in TeleNummer.
  bool handleVorsatzElemente(const xercesc::Attributes& attrs, bool teleNummerErlaubt);
  // Steps of every end tag before the form's own rows; the element's text
  // is then in elementText_.
  void beginEndTag(const XMLCh* localname);
  // The rows of the end-tag table that both forms share, after the form's.
  void endCommon(const std::string& text);
  // The name of the vocabulary that the parser's name spells, compared once;
  // name then points to its text: the vocabulary's own, or for every other
  // name the name converted into puffer.
  Name leseName(const XMLCh* text, std::string& puffer, const std::string*& name);
  // transcode into out (replaced, or appended to), reusing its storage.
  void transcodeInto(const XMLCh* text, std::int64_t length, std::string& out);
  void appendTranscoded(const XMLCh* text, std::int64_t length, std::string& out);
  // The local name of attribute i: its text at attributName_, its name as
  // the result.
  Name attributName(const xercesc::Attributes& attrs, XMLSize_t i);
  // The value of attribute i into out.
  void attributWert(const xercesc::Attributes& attrs, XMLSize_t i, std::string& out);
  // An element that carries exactly one known attribute: hands its value to
  // setze and warns about every other attribute.
  void readEinAttribut(const xercesc::Attributes& attrs, Name attribut,
                       const std::function<void(const std::string&)>& setze, const std::string& element);
  static bool isSchemaInstance(const xercesc::Attributes& attrs, XMLSize_t i);

  QORErklDaten* block_;
  std::int32_t inputLength_;
  plugin2::iface::IProgress* progress_;
  xercesc::SAX2XMLReader* parser_;
  const briselrules_35_0::IMetaDatenartVZApp* meta_ = nullptr;
  std::uint64_t markLength_ = 0;
  std::uint64_t rangeStart_ = 0;
  std::uint64_t rangeEnd_ = 0;
  bool rangeEndSet_ = false;
  std::int32_t lastErrorCode_ = 0;
  util::xml::Utf8Transcoder transcoder_;
  const xercesc::Locator* locator_ = nullptr;
  // Bounds the nesting of outside documents (util/xml/XmlLimits.h).
  util::xml::XmlDepthGuard depth_;
  std::uint64_t startOffset_ = 0;
  std::uint64_t previousStartOffset_ = 0;
  std::uint64_t endOffset_ = 0;
  std::uint64_t previousEndOffset_ = 0;

  ElementState nutzdatenblock_{Name::Nutzdatenblock};
  ElementState nutzdatenHeader_{Name::NutzdatenHeader};
  ElementState hersteller_{Name::Hersteller};
  ElementState nutzdaten_{Name::Nutzdaten};
  ElementState jahressteuererklaerung_{Name::Jahressteuererklaerung};
  ElementState vorsatz_{Name::Vorsatz};
  ElementState rueckuebermittlung_{Name::Rueckuebermittlung};
  ElementState usb_{Name::Usb};
  ElementState feld_{Name::Feld};

  std::string textBuffer_;
  // The text of the element whose end tag came last.
  std::string elementText_;
  // The local names of the latest start tag, end tag and attribute: the
  // texts (the vocabulary's own, or converted into the buffer beside them)
  // and the names they spell.
  const std::string* currentElement_ = &currentElementText_;
  std::string currentElementText_;
  Name currentName_ = Name::Andere;
  const std::string* endedElement_ = &endedElementText_;
  std::string endedElementText_;
  Name endedName_ = Name::Andere;
  const std::string* attributName_ = &attributNameText_;
  std::string attributNameText_;
  // The value of the attribute read last.
  std::string attributWert_;
  // Where the next field value is looked for first in the block.
  QORDaten::Werte::const_iterator naechsterWert_;
  // The meta model's answer and the shared path for the field read last:
  // the rows of a table repeat one field. The model does not change during
  // a parse.
  std::string letzteNr_;
  bool letzteNrGefragt_ = false;
  const briselrules_35_0::IMetaFeld* letztesFeld_ = nullptr;
  const std::string* letzterGeteilterPfad_ = nullptr;
  std::string lfdNrText_;
  std::string nrText_;
  std::string indexText_;
  std::string usbText_;
  std::string wertText_;
  std::string aliasText_;
};

}  // namespace qor2
}  // namespace tavo
