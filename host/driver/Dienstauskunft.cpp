/*
 * Prints what a check module's services answer for one kind of data and tells whether that went
 * without failure. berichteDienste runs three reports in a fixed order, each through berichte, and
 * they share one Bericht that carries the output and the failure flag, so a failure in one report
 * does not keep the next from running. The schema report does the most: it asks the resolver for a
 * schema, inflates it with entpacke, reads its references with schemaVerweise and follows those in
 * turn. Xerces must be initialised before that report runs.
 */
#include "host/driver/Dienstauskunft.h"

#include <zlib.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <set>

#include "util/xml/XmlLimits.h"

namespace tavo {
namespace driver {

namespace X = xercesc;

namespace {

// More schemas than any transfer format has: a resolver that answers every
// name it is asked for would otherwise be followed without end.
constexpr std::size_t kHoechstensSchemata = 100;

// Xerces hands out UTF-16; null becomes the empty string, so messages can be passed in unchecked.
// The bytes are copied before the transcoder that owns them goes away.
std::string utf8(const XMLCh* text) {
  if (text == nullptr) return std::string();
  X::TranscodeToStr out(text, "UTF-8");
  return std::string(reinterpret_cast<const char*>(out.str()), out.length());
}

// Collects the schema references; refuses a DOCTYPE where it begins, so no
// entity is declared or read.
class VerweisSammler : public X::DefaultHandler {
 public:
  // The list belongs to the caller and is only appended to, so it must be empty beforehand if it
  // is to hold one schema's references.
  explicit VerweisSammler(std::vector<std::string>& verweise) : verweise_(verweise) {}

  // The parser sets the locator before its other events; startDTD needs it to say where the
  // DOCTYPE stands.
  void setDocumentLocator(const X::Locator* const locator) override { locator_ = locator; }

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                    const X::Attributes& attrs) override {
    // Matching goes by namespace and local name, so the prefix a schema chooses, xs: or xsd: or
    // none, makes no difference.
    static const XMLCh kXsd[] = u"http://www.w3.org/2001/XMLSchema";
    if (!X::XMLString::equals(uri, kXsd)) return;
    if (!X::XMLString::equals(localname, u"include") && !X::XMLString::equals(localname, u"import") &&
        !X::XMLString::equals(localname, u"redefine"))
      return;
    // An import may leave the location to the host.
    if (const XMLCh* ort = attrs.getValue(u"", u"schemaLocation")) verweise_.push_back(utf8(ort));
  }

  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    util::xml::refuseXmlDoctype(locator_);
  }

  // Ends the parse at the first well-formedness error; schemaVerweise catches it and takes the
  // line and column from it.
  void fatalError(const X::SAXParseException& e) override { throw e; }

 private:
  std::vector<std::string>& verweise_;
  const X::Locator* locator_ = nullptr;
};

// The failures of one report, each as its line.
class Bericht {
 public:
  Bericht(std::ostream& out, Terminalzeile& zeile) : out_(out), zeile_(zeile) {}
  std::ostream& out() { return out_; }
  // The output is flushed first, because the message goes out through a different object and would
  // otherwise appear ahead of lines written earlier. The flag is never set back, so one failure
  // decides the whole report.
  void fehler(const std::string& text) {
    out_ << std::flush;
    zeile_.schreibe(text);
    gut_ = false;
  }
  bool gut() const { return gut_; }

 private:
  std::ostream& out_;
  Terminalzeile& zeile_;
  bool gut_ = true;
};

// A property that is not set is printed as such and does not count as a failure.
void berichteInformation(const iface::IProcessingInfoService& service, Bericht& b) {
  for (const std::string& name : verarbeitungsEigenschaften()) {
    std::string wert;
    if (service.getProperty(name, wert))
      b.out() << "  " << name << ": " << wert << "\n";
    else
      b.out() << "  " << name << ": nicht gesetzt\n";
  }
}

// The code is only shown, not judged: a code other than 0 leaves the run successful. A line end is
// added only if the document lacks one, so the next report starts on its own line.
void berichteAuswahlliste(iface::ISelectListService& service, const std::string& feldKennung, Bericht& b) {
  std::string dokument;
  const int code = service.getSelectList(feldKennung, dokument);
  b.out() << "  Feldkennung \"" << feldKennung << "\": Code " << code << "\n";
  b.out() << dokument;
  if (!dokument.empty() && dokument.back() != '\n') b.out() << "\n";
}

// A schema's name for the resolver: the reference without leading "./".
std::string schemaName(std::string verweis) {
  while (verweis.compare(0, 2, "./") == 0) verweis.erase(0, 2);
  // "././a.xsd" has become "a.xsd" by now, so both spellings count as one schema; "../a.xsd" stays
  // as it is.
  return verweis;
}

// Each schema once, depth first from the location, in the order in which the
// schemas name each other.
void berichteSchemata(const iface::ISchemaResolverService& service, const std::vector<std::string>& orte,
                      Bericht& b) {
  // A stack, filled in reverse so that the first location is taken first. With locations a and b,
  // and a naming c and d, the order is a, c, d, b.
  std::vector<std::string> offen(orte.rbegin(), orte.rend());
  std::set<std::string> gesehen;
  while (!offen.empty()) {
    const std::string name = schemaName(offen.back());
    offen.pop_back();
    // Marked as seen before it is resolved, so schemas that include each other end the walk, and a
    // name that fails is reported just once.
    if (!gesehen.insert(name).second) continue;
    // Names count whether or not they resolve: the 101st different name stops the walk, and
    // whatever is still on the stack is dropped.
    if (gesehen.size() > kHoechstensSchemata) {
      b.fehler("Mehr als " + std::to_string(kHoechstensSchemata) + " Schemata, " + name +
               " und die folgenden werden nicht aufgeloest");
      return;
    }
    const char* daten = nullptr;
    int entpackt = 0, gespeichert = 0;
    // The resolver gives the unpacked size before the stored size, while entpacke takes the stored
    // size first. Both are int, so the compiler would not notice a swap.
    if (!service.resolveSchema(name, daten, entpackt, gespeichert)) {
      // The base schemas of the filing standard lie in folders of their own
      // that the host brings.
      if (name.find('/') != std::string::npos)
        b.out() << "  " << name << ": nicht im Pruefmodul\n";
      else
        b.fehler("Das Pruefmodul liefert das Schema " + name + " nicht");
      continue;
    }
    std::string text, fehler;
    if (!entpacke(daten, gespeichert, entpackt, text, fehler)) {
      b.fehler("Schema " + name + ": " + fehler);
      continue;
    }
    // Printed only after entpacke has confirmed both sizes, so these are checked figures and not
    // just the module's claim.
    b.out() << "  " << name << ": " << entpackt << " Bytes entpackt, " << gespeichert
            << " Bytes gespeichert\n";
    std::vector<std::string> verweise;
    // A schema that does not parse contributes no references, but those already on the stack are
    // still followed.
    if (!schemaVerweise(text, verweise, fehler)) {
      b.fehler("Schema " + name + " ist kein wohlgeformtes XML: " + fehler);
      continue;
    }
    offen.insert(offen.end(), verweise.rbegin(), verweise.rend());
  }
}

// A missing location is no failure; with neither location the walk has nothing to do. If both name
// the same schema, it is reported once.
void berichteSchemaaufloesung(const iface::ISchemaResolverService& service, Bericht& b) {
  std::vector<std::string> orte;
  std::string ort;
  if (service.getSchemaLocation(ort)) {
    b.out() << "  Schemaort: " << ort << "\n";
    orte.push_back(ort);
  } else {
    b.out() << "  Schemaort: keiner\n";
  }
  std::string weiterer;
  if (service.getExtraSchemaLocation(weiterer)) {
    b.out() << "  weiterer Schemaort: " << weiterer << "\n";
    orte.push_back(weiterer);
  } else {
    b.out() << "  weiterer Schemaort: keiner\n";
  }
  b.out() << "  Schemaversion: " << service.getSchemaVersion() << "\n";
  const std::string variante = service.getSchemaVariant();
  b.out() << "  Schemavariante: " << (variante.empty() ? "(leer)" : variante) << "\n";
  berichteSchemata(service, orte, b);
}

// Runs one service's report; a missing service or an exception out of it is
// a failure of the run.
template <class Service, class Aufgabe>
void berichte(const Dienst<Service>& dienst, const std::string& titel, const std::string& datenart,
              Bericht& b, Aufgabe bericht) {
  // Dienst may come without a service, so this test must precede the use of the pointer and of the
  // factory name.
  if (!dienst.service) {
    b.fehler("Das Pruefmodul registriert keine " + titel + " fuer " + datenart);
    return;
  }
  b.out() << titel << " (" << dienst.factory << ")\n";
  // Lines the report wrote before the exception remain in the output. Only exceptions derived from
  // std::exception are turned into a failure here; others pass on to the caller.
  try {
    bericht(*dienst.service);
  } catch (const std::exception& e) {
    b.fehler(titel + ": Abbruch durch Ausnahme: " + e.what());
  }
}

}  // namespace

// The order of the names is the order of the printed lines. The list is built at the first call
// and lives until the program ends, so the reference may be kept.
const std::vector<std::string>& verarbeitungsEigenschaften() {
  static const std::vector<std::string> kNamen = {"verfahren",
                                                  "datenArt",
                                                  "allowNonAuthenticatedTransmission",
                                                  "allowAuthenticatedTransmission",
                                                  "allowPrinting",
                                                  "allowFirstPagePrinting",
                                                  "forcePrintForSendNoSig",
                                                  "transformNutzdaten",
                                                  "allowTransportSchluessel",
                                                  "isBetaVersion"};
  return kNamen;
}

// Succeeds only if the data is one complete zlib stream that uses exactly the stored size and
// yields exactly the unpacked size. On failure fehler says why, and text may hold the part already
// inflated.
bool entpacke(const char* daten, int gespeichert, int entpackt, std::string& text, std::string& fehler) {
  text.clear();
  if (daten == nullptr || gespeichert <= 0 || entpackt < 0) {
    fehler = "keine Daten (gespeichert " + std::to_string(gespeichert) + " Bytes, entpackt " +
             std::to_string(entpackt) + " Bytes gemeldet)";
    return false;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    fehler = "zlib laesst sich nicht initialisieren";
    return false;
  }
  // zlib's input pointer is not const by default, hence the cast; inflate only reads from it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten));
  z.avail_in = static_cast<uInt>(gespeichert);
  // One byte more than reported, so that a longer text shows without
  // inflating all of it.
  const std::size_t grenze = static_cast<std::size_t>(entpackt) + 1;
  text.resize(grenze);
  int rc = Z_OK;
  // Ends at the stream's end, on an error or when the buffer is full. Input that is cut short
  // gives Z_OK while there is progress and then Z_BUF_ERROR, which ends the loop as well.
  while (rc == Z_OK && z.total_out < grenze) {
    z.next_out = reinterpret_cast<Bytef*>(&text[z.total_out]);
    z.avail_out = static_cast<uInt>(grenze - z.total_out);
    rc = inflate(&z, Z_NO_FLUSH);
  }
  // Both counters are needed for the checks below, which run after zlib's state has been released.
  const std::size_t laenge = z.total_out;
  const std::size_t rest = z.avail_in;
  inflateEnd(&z);
  text.resize(laenge);
  // Comes before the look at rc, because a full buffer can end the loop with rc still Z_OK. With
  // 10 bytes reported the buffer takes 11, and a length of 11 proves the text too long.
  if (laenge > static_cast<std::size_t>(entpackt)) {
    fehler = "entpackt mehr als die gemeldeten " + std::to_string(entpackt) + " Bytes";
    return false;
  }
  // Z_BUF_ERROR is left out on purpose: it means the input ran out, which the next check reports
  // in its own words.
  if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_STREAM_ERROR || rc == Z_MEM_ERROR) {
    fehler = "kein gueltiger zlib-Datenstrom";
    return false;
  }
  if (rc != Z_STREAM_END) {
    fehler =
        "der zlib-Datenstrom endet nicht innerhalb der gemeldeten " + std::to_string(gespeichert) + " Bytes";
    return false;
  }
  // Bytes after the stream's end count as a wrong stored size: of 120 reported bytes with 5 left
  // over, the message names 115.
  if (rest != 0) {
    fehler = "der zlib-Datenstrom endet nach " + std::to_string(gespeichert - rest) + " der gemeldeten " +
             std::to_string(gespeichert) + " Bytes";
    return false;
  }
  // Only a text shorter than reported can still fail here.
  if (laenge != static_cast<std::size_t>(entpackt)) {
    fehler = "entpackt " + std::to_string(laenge) + " Bytes, gemeldet " + std::to_string(entpackt);
    return false;
  }
  return true;
}

// Replaces the contents of verweise with the references in document order, duplicates included;
// the caller sorts those out.
bool schemaVerweise(const std::string& schema, std::vector<std::string>& verweise, std::string& fehler) {
  verweise.clear();
  try {
    std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
    VerweisSammler sammler(verweise);
    // A schema names others by location, never by a DOCTYPE; nothing of it
    // is loaded here. The walk keeps no state per level: no nesting bound.
    util::xml::applySafeXmlSettings(*parser);
    // Without namespace processing the handler could not match the schema namespace and would find
    // no references.
    parser->setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
    parser->setContentHandler(&sammler);
    // startDTD is a lexical event, so the DOCTYPE refusal depends on this registration; the
    // content handler alone would not receive it.
    parser->setLexicalHandler(&sammler);
    parser->setErrorHandler(&sammler);
    // The source reads the string's own memory without copying it, so the schema must stay
    // unchanged until parse returns. "schema" merely serves as the document's name.
    X::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(schema.data()), schema.size(), "schema");
    parser->parse(quelle);
    return true;
  } catch (const X::SAXParseException& e) {
    // Caught ahead of SAXException, its base class, which has no position to give. The Xerces
    // exceptions are not derived from std::exception, so berichte would not catch them.
    fehler = utf8(e.getMessage()) + " (Zeile " + std::to_string(e.getLineNumber()) + ", Spalte " +
             std::to_string(e.getColumnNumber()) + ")";
  } catch (const X::SAXException& e) {
    fehler = utf8(e.getMessage());
  } catch (const X::OutOfMemoryException&) {
    fehler = "zu wenig Speicher";
  } catch (const X::XMLException& e) {
    fehler = utf8(e.getMessage());
  }
  // References gathered before the error are dropped, so a failed call never leaves half a list.
  verweise.clear();
  return false;
}

// Answers true only if all three services were there and none of their reports recorded a failure.
bool berichteDienste(const std::string& datenart, const Dienste& dienste, const std::string& feldKennung,
                     std::ostream& out, Terminalzeile& zeile) {
  Bericht b(out, zeile);
  out << "Datenart " << datenart << "\n";
  berichte(dienste.information, "Verarbeitungsinformation", datenart, b,
           [&](const iface::IProcessingInfoService& s) { berichteInformation(s, b); });
  berichte(dienste.auswahlliste, "Auswahlliste", datenart, b,
           [&](iface::ISelectListService& s) { berichteAuswahlliste(s, feldKennung, b); });
  berichte(dienste.schema, "Schemaaufloesung", datenart, b,
           [&](const iface::ISchemaResolverService& s) { berichteSchemaaufloesung(s, b); });
  // Puts the last lines out before the caller writes anywhere else.
  out << std::flush;
  return b.gut();
}

}  // namespace driver
}  // namespace tavo
