/*
 * Writes the result of a check run as an XML document and reads such a document back into a
 * result. Writing takes the maxima from the host settings, cuts the error and hint lists to them
 * and to what the request wants, and ends with an Erfolg element when no entry is written. Both
 * directions share one table of child element names, whose positions 0 to 8 also select the getter
 * in feld and the constructor argument in meldungAus, so these must change together.
 */
#include "comp/tavoqor2/ErgebnisXml.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "comp/tavoqor2/PluginLogger.h"
#include "host/HostFactories.h"
#include "host/SettingsKeys.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlStreamWriter.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;
namespace xml = util::xml;

const char* const kErgebnisNamespace = "urn:brisel:ergebnis:TavoBearbeiteVorgang";

namespace {

// Names as strings, so that writing an entry builds none.
const std::string kFehlerElement = "FehlerRegelpruefung";
const std::string kHinweisElement = "Hinweis";
const char* const kLeseFehler = "Fehler beim Einlesen des Ergebnis-XML-Dokuments";

// The child elements of an entry in document order; the eighth differs
// between errors and hints.
const std::string kKinder[] = {"Nutzdatenticket", "Feldidentifikator", "Mehrfachzeilenindex",
                               "LfdNrVordruck",   "Untersachbereich",  "PrivateKennnummer",
                               "RegelName",       "FachlicheFehlerId", "Text"};
// Counted from 0, so 7 is the eighth child. kindName swaps the name only here: position 7 is
// FachlicheFehlerId for an error and FachlicheHinweisId for a hint.
constexpr std::size_t kIdPosition = 7;
const std::string kHinweisId = "FachlicheHinweisId";
const std::string kStrich = "-";

const std::string& kindName(std::size_t i, bool fehler) {
  if (i == kIdPosition && !fehler) return kHinweisId;
  return kKinder[i];
}

struct Maxima {
  std::size_t fehler = kStandardMaxMeldungen;
  std::size_t hinweise = kStandardMaxMeldungen;
};

// A value counts when the query succeeds; a negative one gives the default.
void leseMaximum(const iface::ISettings& settings, const std::string& key, std::size_t& maximum) {
  int wert = 0;
  if (settings.getInt(key, wert) != 0) return;
  // The sign is tested before the cast, because a negative int would become a huge size_t and lift
  // the limit. So -1 gives the default, 0 allows no entry and 50 allows 50.
  maximum = wert < 0 ? kStandardMaxMeldungen : static_cast<std::size_t>(wert);
}

Maxima leseMaxima(iface::IHostContext* context) {
  Maxima maxima;
  auto factory = iface::getFactory<iface::kFactorySettings>();
  if (factory == nullptr) return maxima;
  // The settings object stays the host's.
  const iface::ISettings* settings = factory(context);
  if (settings == nullptr) return maxima;
  leseMaximum(*settings, iface::keys::kMaxFehler, maxima.fehler);
  leseMaximum(*settings, iface::keys::kMaxHinweise, maxima.hinweise);
  return maxima;
}

// Returns references, so no text is copied while an entry is measured or written; the default
// branch serves position 8, the text.
const std::string& feld(const RegelpruefungsMeldung& m, std::size_t i) {
  switch (i) {
    case 0:
      return m.getNutzdatenticket();
    case 1:
      return m.getFeldidentifikator();
    case 2:
      return m.getMehrfachzeilenindex();
    case 3:
      return m.getLfdNrVordruck();
    case 4:
      return m.getUntersachbereich();
    case 5:
      return m.getPrivateKennnummer();
    case 6:
      return m.getRegelName();
    case 7:
      return m.getFachlicheFehlerId();
    default:
      return m.getText();
  }
}

// An error with an empty ticket gets "-" as its Nutzdatenticket, while a hint with an empty ticket
// has no such element. Other empty texts are left out for both kinds.
void schreibeMeldung(xml::XmlStreamWriter& w, const RegelpruefungsMeldung& m, bool fehler) {
  w.writeStartElement(fehler ? kFehlerElement : kHinweisElement);
  for (std::size_t i = 0; i < 9; ++i) {
    const std::string& wert = feld(m, i);
    // The host requires a ticket on every error.
    if (i == 0 && fehler)
      w.writeTextElement(kKinder[0], wert.empty() ? kStrich : wert);
    else
      w.writeTextElementIfNotEmpty(kindName(i, fehler), wert);
  }
  w.writeEndElement();
}

// Room for the document of the first entries of each list: their texts and
// the tags and indentation around them; escaping may need more.
std::size_t groesse(const BearbeiteVorgangErgebnis& ergebnis, std::size_t fehler, std::size_t hinweise) {
  // One error whose nine texts add up to 100 bytes, with no hints, gives 256 + 400 + 100 = 756.
  // The result only feeds reserve, so a low estimate costs a reallocation and no content.
  constexpr std::size_t kRahmen = 256;
  constexpr std::size_t kProEintrag = 400;
  std::size_t n = kRahmen;
  auto addiere = [&n](const RegelpruefungsMeldung& m) {
    n += kProEintrag;
    for (std::size_t i = 0; i < 9; ++i) n += feld(m, i).size();
  };
  for (std::size_t i = 0; i < fehler; ++i) addiere(ergebnis.getFehler(i));
  for (std::size_t i = 0; i < hinweise; ++i) addiere(ergebnis.getHinweis(i));
  return n;
}

// Describes one result table: a row for each matching element below the root, with its nine
// children asked for under the same names that schreibeMeldung writes.
xml::XmlQueryNode tabelle(const std::string& element, bool fehler) {
  xml::XmlQueryNode node("/TavoBearbeiteVorgang[1]/" + element, -1);
  for (std::size_t i = 0; i < 9; ++i) node.addChild(xml::XmlQueryNode(kindName(i, fehler), 1));
  return node;
}

// Reverses schreibeMeldung by position. A ticket written as "-" comes back as "-", not as an empty
// text.
RegelpruefungsMeldung meldungAus(const xml::XmlResultSet& zeile, bool fehler) {
  std::vector<std::string> t(9);
  for (std::size_t i = 0; i < 9; ++i) t[i] = zeile.getString(kindName(i, fehler));
  return RegelpruefungsMeldung(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
}

}  // namespace

std::string writeErgebnisXml(iface::IHostContext* context, const iface::IRequest& request,
                             const BearbeiteVorgangErgebnis& ergebnis) {
  const Maxima maxima = leseMaxima(context);
  // Min keeps the index loops inside the list: 120 errors with a maximum of 50 give 50, and 30
  // errors give 30. An unwanted kind counts as 0.
  const std::size_t fehler = request.wantsFehler() ? std::min(ergebnis.getAnzahlFehler(), maxima.fehler) : 0;
  const std::size_t hinweise =
      request.wantsHinweise() ? std::min(ergebnis.getAnzahlHinweise(), maxima.hinweise) : 0;
  std::string out;
  out.reserve(groesse(ergebnis, fehler, hinweise));
  xml::XmlStreamWriter w(out, "UTF-8", true);
  w.setDefaultNamespace(kErgebnisNamespace);
  w.writeStartDocument();
  w.writeStartElement("TavoBearbeiteVorgang");
  for (std::size_t i = 0; i < fehler; ++i) schreibeMeldung(w, ergebnis.getFehler(i), true);
  for (std::size_t i = 0; i < hinweise; ++i) schreibeMeldung(w, ergebnis.getHinweis(i), false);
  // Looks at the entries written, not at those found, so a result whose errors the request does
  // not want also gets Erfolg.
  if (fehler + hinweise == 0) {
    // Either wish is enough to release both values; each is then written only if it is not empty.
    const bool gewuenscht = request.wantsTelenummer() || request.wantsOrdnungsbegriff();
    const std::string telenummer = gewuenscht ? ergebnis.getTelenummer() : std::string();
    const std::string ordnungsbegriff = gewuenscht ? ergebnis.getOrdnungsbegriff() : std::string();
    if (telenummer.empty() && ordnungsbegriff.empty()) {
      w.writeEmptyElement("Erfolg");
    } else {
      w.writeStartElement("Erfolg");
      w.writeTextElementIfNotEmpty("Telenummer", telenummer);
      w.writeTextElementIfNotEmpty("Ordnungsbegriff", ordnungsbegriff);
      w.writeEndElement();
    }
  }
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

BearbeiteVorgangErgebnis readErgebnisXml(const std::string& text) {
  BearbeiteVorgangErgebnis ergebnis;
  // An empty text counts as a result without entries, not as a read error, and never reaches the
  // parser.
  if (text.empty()) return ergebnis;
  xml::XmlQueryNode root;
  // Both queries have to be registered before the read; the returned numbers fetch their tables
  // from the result set afterwards.
  const int fehlerTabelle = root.addQuery(tabelle(kFehlerElement, true));
  const int hinweisTabelle = root.addQuery(tabelle(kHinweisElement, false));
  xml::XmlResultSet rs;
  // One pass answers both tables.
  xml::readXmlValues(rs, text.data(), text.size(), root, "", nullptr, "UTF-8");
  // Has to come before the tables are used. The detail goes to the log, and the caller sees an
  // XmlError.
  if (rs.hasError()) {
    logPlugin(kLogFehler, kLeseFehler);
    throw XmlError();
  }
  try {
    for (const xml::XmlResultSet& zeile : rs.getTable(fehlerTabelle))
      ergebnis.addFehler(meldungAus(zeile, true));
    for (const xml::XmlResultSet& zeile : rs.getTable(hinweisTabelle))
      ergebnis.addHinweis(meldungAus(zeile, false));
  } catch (const xml::XmlResultSet::ParseException& e) {
    // Turns a failure while fetching values into the same XmlError as a failed read, so callers
    // handle one type; message and query path are kept in the log. Entries added so far are lost
    // with the local result.
    logPlugin(kLogFehler, std::string(kLeseFehler) + e.what() + e.getQueryPath());
    throw XmlError();
  }
  return ergebnis;
}

}  // namespace qor2
}  // namespace tavo
