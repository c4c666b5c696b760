/*
 * Writes the one data block of a case as XML text: writeNds checks the payload, emits the envelope
 * and passes the block down through Vorsatz and Vordruck to the single fields. buildVordrucke
 * first sorts the values of the block into forms, which writeVordruck then emits in map order;
 * both this sorting and the writing of fields depend on findMetaFeld. Problems with the data are
 * thrown as std::runtime_error and end in writeJahressteuererklaerung, which logs them and returns
 * a code. The steps share one XmlStreamWriter, so the order of calls is the order of elements in
 * the text.
 */
#include "comp/tavoqor2/ErklSteuerWriter.h"

#include <cstdio>
#include <stdexcept>
#include <tuple>

#include <boost/any.hpp>

#include "comp/tavoqor2/BriselXmlVersion.h"
#include "comp/tavoqor2/HostObjects.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "rules/engine/MetaWerte.h"
#include "util/TavoDate.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;
namespace rt = briselrules_35_0;
using util::xml::XmlStreamWriter;

namespace {

// Writes the end tags of the elements it still holds when its scope is left
// by an exception, so that the writer's state stays consistent.
class ElementGuard {
 public:
  explicit ElementGuard(XmlStreamWriter& writer, int offen = 0) : writer_(writer), offen_(offen) {}
  // Runs during stack unwinding, where an exception leaving the destructor would terminate the
  // program, so failures are swallowed. The try encloses the loop: the first failing end tag stops
  // the closing.
  ~ElementGuard() {
    try {
      while (offen_-- > 0) writer_.writeEndElement();
    } catch (const std::exception&) {
    }
  }
  ElementGuard(const ElementGuard&) = delete;
  ElementGuard& operator=(const ElementGuard&) = delete;

  // To be called only after writeStartElement has returned; if that call throws, there is no
  // element to close.
  void opened() { ++offen_; }
  void close() {
    // Counted down before writing, so that a throwing writeEndElement is not repeated for the same
    // element by the destructor.
    --offen_;
    writer_.writeEndElement();
  }

 private:
  XmlStreamWriter& writer_;
  int offen_;
};

// "/A/3001401" gives "3001401"; a text without a slash comes back whole, and one ending in a slash
// gives an empty text.
std::string letztesSegment(const std::string& pfad) {
  const auto slash = pfad.rfind('/');
  return slash == std::string::npos ? pfad : pfad.substr(slash + 1);
}

// The text between the leading "/" and the next "/".
std::string erstesSegment(const std::string& pfad) {
  // The leading slash is optional: "/A/3001401" and "A/3001401" both give "A". Without a further
  // slash the rest of the text is taken.
  const std::size_t anfang = !pfad.empty() && pfad[0] == '/' ? 1 : 0;
  const auto ende = pfad.find('/', anfang);
  return pfad.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
}

// Pads to at least two characters and never cuts: 7 becomes "07", 12 stays "12", 123 stays "123".
std::string zweistellig(int wert) {
  std::string text = std::to_string(wert);
  return text.size() == 1 ? "0" + text : text;
}

std::string ziffern(const char* format, int a, int b, int c) {
  // Three 32-bit values take at most 11 characters each with sign, so 34 with the terminator fit.
  char puffer[48];
  std::snprintf(puffer, sizeof puffer, format, a, b, c);
  return puffer;
}

// Maps a container name to its place in ContainerListe, which later decides the order of the
// forms. A missing meta model or list gives an empty index.
std::map<std::string, ErklSteuerWriter::ContainerInfo> containerIndex(const rt::IMetaDatenartVZApp* meta) {
  std::map<std::string, ErklSteuerWriter::ContainerInfo> index;
  if (meta == nullptr) return index;
  const boost::any& liste = meta->getWert("ContainerListe");
  if (liste.empty()) return index;
  int position = 0;
  for (const rt::IMetaContainer* container : boost::any_cast<const rt::MetaContainerListe&>(liste)) {
    std::string name;
    if (container != nullptr) {
      const boost::any& wert = container->getWert("Name");
      if (!wert.empty()) name = boost::any_cast<const std::string&>(wert);
    }
    // emplace keeps the first entry for a repeated name. The position advances for null, unnamed
    // and repeated containers too, so it stays the true list place: in a list of A, null, B, the
    // container B has position 2.
    index.emplace(name, ErklSteuerWriter::ContainerInfo{name, position});
    ++position;
  }
  return index;
}

}  // namespace

bool ErklSteuerWriter::VordruckKey::operator<(const VordruckKey& o) const {
  // Keys equal in these three parts are one map entry and therefore one Vordruck, whatever their
  // names. With the same usb, position 1 with lfdNr 9 comes before position 2 with lfdNr 1.
  return std::tie(usb, container.position, lfdNr) < std::tie(o.usb, o.container.position, o.lfdNr);
}

std::int32_t ErklSteuerWriter::writeNds(iface::IHostContext* context, iface::ICase* tavoCase,
                                        const rt::IMetaDatenartVZApp* meta, const Optionen& optionen) {
  // A null case and a payload of another type both end as a null list and share one error path.
  const auto* liste =
      tavoCase != nullptr ? dynamic_cast<const QORNutzdatenListe*>(tavoCase->getNutzdaten()) : nullptr;
  if (liste == nullptr) {
    logPlugin(kLogFehler, "Nutzdatenliste entspricht nicht dem richtigen Typ");
    return kDruckOderNdsFehler;
  }
  if (liste->size() != 1) {
    logPlugin(kLogFehler, "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste");
    return kDruckOderNdsFehler;
  }
  // Only the declaration form carries a Vorsatz; another block is of the
  // wrong type as well.
  const auto* block = dynamic_cast<const QORErklDaten*>(liste->at(0));
  if (block == nullptr) {
    logPlugin(kLogFehler, "Nutzdatenliste entspricht nicht dem richtigen Typ");
    return kDruckOderNdsFehler;
  }
  std::string text;
  XmlStreamWriter writer(text, "UTF-8", true);
  // The NDS text declares no namespace: the writer takes the schema's as its
  // default and counts it as already declared.
  const std::string ns = getSchemaNamespace(getBriselXmlVersion(context));
  writer.setDefaultNamespace(ns);
  writer.setDefaultNamespaceWritten(true);
  writer.writeStartElement(ns, "Nutzdatenblock");
  writeNutzdatenHeader(context, *block, writer);
  writer.writeStartElement(ns, "Nutzdaten");
  // On failure the function leaves before setNdsXml, so the partial text is discarded and the case
  // keeps what it had.
  const std::int32_t code = writeJahressteuererklaerung(context, ns, *block, meta, optionen, writer);
  if (code != kOk) return code;
  // Nutzdaten and Nutzdatenblock are still open here; ending the document is what completes them.
  writer.writeEndDocument();
  tavoCase->setNdsXml(text);
  return kOk;
}

void ErklSteuerWriter::writeNutzdatenHeader(iface::IHostContext*, const QORErklDaten& block,
                                            XmlStreamWriter& writer) {
  writer.writeStartElement("NutzdatenHeader");
  writer.writeAttribute("version", block.getHeaderVersion());
  writer.writeTextElement("NutzdatenTicket", block.getNutzdatenTicket());
  writer.writeStartElement("Empfaenger");
  writer.writeAttribute("id", block.getEmpfaengerId());
  writer.writeCharacters(block.getEmpfaenger());
  writer.writeEndElement();
  // Hersteller appears when at least one of its two parts is filled, and then holds only the
  // filled ones.
  if (!block.getProduktName().empty() || !block.getProduktVersion().empty()) {
    writer.writeStartElement("Hersteller");
    writer.writeTextElementIfNotEmpty("ProduktName", block.getProduktName());
    writer.writeTextElementIfNotEmpty("ProduktVersion", block.getProduktVersion());
    writer.writeEndElement();
  }
  writer.writeTextElementIfNotEmpty("DatenLieferant", block.getDatenLieferant());
  if (!block.getUntersachbereiche().empty()) {
    writer.writeStartElement("Zusatz");
    for (const std::string& info : block.getUntersachbereiche()) writer.writeTextElement("Info", info);
    writer.writeEndElement();
  }
  writer.writeEndElement();
}

std::int32_t ErklSteuerWriter::writeJahressteuererklaerung(iface::IHostContext* context,
                                                           const std::string& ns, const QORErklDaten& block,
                                                           const rt::IMetaDatenartVZApp* meta,
                                                           const Optionen& optionen,
                                                           XmlStreamWriter& writer) {
  try {
    // The guard lives inside the try, so open elements are closed before the handler logs and
    // returns the code.
    ElementGuard guard(writer);
    writer.writeStartElement(ns, "Jahressteuererklaerung");
    guard.opened();
    writer.writeAttribute("version", "1");
    writeVorsatz(ns, block, writer);
    writeVordruck(context, ns, block, meta, optionen, writer);
    guard.close();
    return kOk;
  } catch (const std::runtime_error& e) {
    logPlugin(kLogFehler, std::string("Fehler beim Schreiben der NDS-XML: ") + e.what());
    return kNdsSchreibFehler;
  }
}

void ErklSteuerWriter::writeVorsatz(const std::string& ns, const QORErklDaten& block,
                                    XmlStreamWriter& writer) {
  ElementGuard guard(writer);
  writer.writeStartElement(ns, "Vorsatz");
  guard.opened();
  writer.writeAttribute("ordNrArt", block.getOrdNrArt());
  writer.writeAttribute("unterfallart", block.getUnterfallart());
  writer.writeAttribute("vorgang", block.getVorgang());
  // These three numbers are left out when empty; the elements from Zeitraum on are written even
  // without content.
  writer.writeTextElementIfNotEmpty(ns, "StNr", block.getStNr());
  writer.writeTextElementIfNotEmpty(ns, "ID", block.getID());
  writer.writeTextElementIfNotEmpty(ns, "IDEhefrau", block.getIDEhefrau());
  writer.writeTextElement(ns, "Zeitraum", block.getZeitraum());
  writeErstellDatumZeit(ns, block, writer);
  writer.writeTextElement(ns, "AbsName", block.getAbsName());
  writer.writeTextElement(ns, "AbsStr", block.getAbsStr());
  writer.writeTextElement(ns, "AbsPlz", block.getAbsPlz());
  writer.writeTextElement(ns, "AbsOrt", block.getAbsOrt());
  writer.writeTextElement(ns, "Copyright", block.getCopyright());
  writer.writeTextElement(ns, "TeleNummer", block.getTeleNummer());
  guard.close();
}

void ErklSteuerWriter::writeErstellDatumZeit(const std::string& ns, const QORErklDaten& block,
                                             XmlStreamWriter& writer) {
  util::TavoDate zeitpunkt;
  const std::string datum = block.getErstelldatum();
  // Date and time are joined and parsed as one timestamp. With an empty Erstelldatum nothing is
  // parsed, Erstellzeit is ignored, and the fields of the default-constructed date are written.
  if (!datum.empty() && !util::parseTimestamp(datum + block.getErstellzeit(), zeitpunkt))
    throw std::runtime_error("Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden");
  writer.writeTextElement(
      ns, "Erstelldatum",
      ziffern("%04d%02d%02d", zeitpunkt.getYear(), zeitpunkt.getMonth(), zeitpunkt.getDay()));
  writer.writeTextElement(
      ns, "Erstellzeit",
      ziffern("%02d%02d%02d", zeitpunkt.getHour(), zeitpunkt.getMinute(), zeitpunkt.getSecond()));
}

ErklSteuerWriter::Vordrucke ErklSteuerWriter::buildVordrucke(const QORErklDaten& block,
                                                             const rt::IMetaDatenartVZApp* meta,
                                                             const Optionen& optionen) {
  const auto index = containerIndex(meta);
  Vordrucke vordrucke;
  for (const auto& eintrag : block.getWerte()) {
    const QORIdentifier& id = eintrag.first;
    // The first index is the lfdNr of the form, the second the index of the field. Indices 2 and 7
    // lead to Vordruck lfdNr="2" and Feld index="07". The check guards the unchecked element
    // accesses here and in writeFelder.
    if (id.getIndizes().size() != 2) throw std::runtime_error("IIdentifier indices Größe != 2!");
    const rt::IMetaFeld* feld = findMetaFeld(meta, id);
    // The container is the first segment of the field's path in the meta model, and the option map
    // is searched by that name.
    const std::string name = erstesSegment(boost::any_cast<const std::string&>(feld->getWert("PfadName")));
    const auto option = optionen.find(name);
    // An empty option text drops the value before a key is made, so a container left out this way
    // produces no Vordruck at all. The meta data must exist even for such values, because the
    // lookup comes first.
    if (option != optionen.end() && option->second.empty()) continue;
    const auto gefunden = index.find(name);
    VordruckKey key;
    key.usb = id.getUsb();
    if (gefunden != index.end()) key.container = gefunden->second;
    key.lfdNr = id.getIndizes()[0];
    // Stores the address of the block's own key, not a copy, so the block must outlive the result
    // and stay unchanged meanwhile.
    vordrucke[key].push_back(&id);
  }
  return vordrucke;
}

void ErklSteuerWriter::writeVordruck(iface::IHostContext* context, const std::string& ns,
                                     const QORErklDaten& block, const rt::IMetaDatenartVZApp* meta,
                                     const Optionen& optionen, XmlStreamWriter& writer) {
  const HostProgress progress(context);
  // Grouping is finished before the first Vordruck is written, so a value without meta data fails
  // before any form appears in the text.
  const Vordrucke vordrucke = buildVordrucke(block, meta, optionen);
  const int anzahl = static_cast<int>(vordrucke.size());
  int gezaehlt = 0;
  for (const auto& vordruck : vordrucke) {
    // Reports the number of forms already finished, starting at 0; the call after the loop reports
    // completion, also when there are no forms.
    progress.report(20, gezaehlt++, anzahl);
    const std::string& container = vordruck.first.container.name;
    const auto option = optionen.find(container);
    ElementGuard guard(writer);
    writer.writeStartElement(ns, "Vordruck");
    guard.opened();
    writer.writeAttribute("lfdNr", std::to_string(vordruck.first.lfdNr));
    writer.writeAttribute("name", option != optionen.end() ? option->second : container);
    // Transient fields are skipped only in there, so a form made up solely of such fields still
    // gets its Vordruck element.
    writeFelder(ns, vordruck.first.usb, vordruck.second, meta, block, writer);
    guard.close();
  }
  progress.report(20, anzahl, anzahl);
}

void ErklSteuerWriter::writeFelder(const std::string& ns, std::int32_t usb,
                                   const std::vector<const QORIdentifier*>& felder,
                                   const rt::IMetaDatenartVZApp* meta, const QORErklDaten& block,
                                   XmlStreamWriter& writer) {
  for (const QORIdentifier* id : felder) {
    const rt::IMetaFeld* feld = findMetaFeld(meta, *id);
    const boost::any& transient = feld->getWert("TransientField");
    // A missing flag is an error rather than "not transient", since the field might otherwise be
    // written by mistake.
    if (transient.empty())
      throw std::runtime_error("Nutzdatenfeld-Kennzeichen für Feld \"" + id->getName() + "\" nicht gefunden");
    if (boost::any_cast<rt::MetaFlag>(transient)) continue;
    // A Usb needs a Kz child, so Feld is then opened as a parent and closed below. Without one it
    // is an empty element, which takes its attributes after the call and needs no end tag.
    const bool mitKz = usb != kKeinUsb;
    if (mitKz)
      writer.writeStartElement(ns, "Feld");
    else
      writer.writeEmptyElement(ns, "Feld");
    writer.writeAttribute("format", formatKennzeichen(*feld));
    writer.writeAttribute("index", zweistellig(id->getIndizes()[1]));
    writer.writeAttribute("nr", letztesSegment(id->getName()));
    writer.writeAttribute("wert", block.getWert(*id));
    if (mitKz) {
      writer.writeEmptyElement(ns, "Kz");
      // usbText writes a delivered -2 as -2 again, not as INT32_MIN.
      writer.writeAttribute("usb", usbText(usb));
      writer.writeEndElement();
    }
  }
}

// Never returns null: a missing meta model, an unknown number and a differing path all end in the
// exception, so callers use the result unchecked.
const rt::IMetaFeld* ErklSteuerWriter::findMetaFeld(const rt::IMetaDatenartVZApp* meta,
                                                    const rt::IIdentifier& identifier) {
  const rt::IMetaFeld* feld = nullptr;
  if (meta != nullptr) {
    // The model is asked by the last segment only; the full path is compared afterwards.
    const boost::any antwort = meta->getWertParams(
        "MetaFeld", std::vector<boost::any>{boost::any(letztesSegment(identifier.getName()))});
    if (!antwort.empty()) feld = boost::any_cast<rt::MetaFeldZeiger>(antwort);
  }
  // The last segment alone would take a number that only ends like a known
  // field ("x/3001401", stored under its own text as unknown) for that field
  // and write it a second time under the known number: only the field's own
  // path stands for it.
  if (feld != nullptr) {
    // The pointer form of any_cast yields null instead of throwing when PfadName holds no string;
    // the comparison is then skipped and the field accepted.
    const auto* pfad = boost::any_cast<std::string>(&feld->getWert("PfadName"));
    if (pfad != nullptr && *pfad != identifier.getName()) feld = nullptr;
  }
  if (feld == nullptr)
    throw std::runtime_error("Metainformationen für Feld \"" + identifier.getName() + "\" nicht gefunden");
  return feld;
}

std::string ErklSteuerWriter::formatKennzeichen(const rt::IMetaFeld& feld) {
  const boost::any& wert = feld.getWert("FormatKennzeichen");
  // The default applies only to an absent value: a code "N2" gives "N", while an empty code stays
  // empty.
  if (wert.empty()) return "C";
  const std::string& kennzeichen = boost::any_cast<const std::string&>(wert);
  return kennzeichen.size() < 2 ? kennzeichen : kennzeichen.substr(0, 1);
}

}  // namespace qor2
}  // namespace tavo
