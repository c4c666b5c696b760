/*
 * Validates delivered data in two stages, a formal check of each value and then the rules. The
 * formal pass sorts the delivered identifiers into fields, containers and unknown names, checks
 * them, and collects accepted values in a buffer. Only after the pass are these sorted, given
 * their internal Usb and stored in zustand, the state shared by the formal check and the rules.
 * The full run and the partial run both set the data first, then do the formal check, ask whether
 * to go on, and hand a controller to the rule set. The partial run also works out which instances
 * are relevant.
 */
#include "rules/engine/CheckCommand.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <boost/any.hpp>

#include "rules/engine/FeldWerteIteratorWrapper.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/internal/FeldPruefTabelle.h"
#include "rules/engine/internal/Gruppen.h"
#include "rules/values/FehlerLookup.h"
#include "rules/values/FeldWertKontext.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {

namespace {

using K = IFormaleFehlerConstants;

// Exclusive limit: a value of 99999 characters passes, one of 100000 is rejected.
constexpr std::size_t kMaxWertLaenge = 100000;
constexpr std::size_t kErwarteteWerte = 256;

std::string ersetze(std::string text, const std::string& platzhalter, const std::string& wert) {
  return replaceAll(text, platzhalter, wert);
}

}  // namespace

// A field without a format definition counts as not numeric.
bool istZahlenformat(const IMetaDataValidierung& meta, const std::string& uniqueName) {
  const IFormatDefinition* format = meta.getFormatDefinition(uniqueName);
  return format != nullptr && format->getTyp() == 0;
}

// darstellung reads modus, and zustand receives the addresses of both members, so the class has to
// declare modus before darstellung and both before zustand. In a HINWEIS run fehlerMelden is
// false: the checks still reject values but send no formal errors to the sink.
CheckCommand::CheckCommand(IValidatorIntern* regelwerk_, const ValidierungsModus& modus_,
                           const IMetaDataValidierung* meta, const ILogger* logger_)
    : logger(logger_),
      modus(modus_),
      darstellung(meta->getDezimaltrenner(), modus.darstellungsInformation, meta->getVZ()),
      regelwerk(regelwerk_),
      metaDaten(meta),
      zustand(meta, &modus, &darstellung),
      zeichenTester(&meta->getZeichensatz(), meta->istEncodingUTF8()),
      fehlerMelden(modus.regelart != Regelart::HINWEIS),
      defdatenSteuernummer(modus.defdatenSteuernummer) {}

// Uses a default mode and sets the data at once, without application conditions, so the check
// methods that read zustand.getDaten() can be called without going through check or checkAll.
CheckCommand::CheckCommand(IValidatorIntern* regelwerk_, const IMetaDataValidierung* meta,
                           const ILogger* logger_, const IDaten* daten)
    : CheckCommand(regelwerk_, ValidierungsModus(), meta, logger_) {
  zustand.setDaten(daten, nullptr);
}

CheckCommand::~CheckCommand() = default;

// A text specific to the kind of data wins over the general one. formalerTextFuerDaten returns
// null when there is none.
std::string CheckCommand::formalerText(int formaleId) const {
  if (const std::string* text = formalerTextFuerDaten(formaleId)) return *text;
  return getFormalerFehlertext(formaleId, metaDaten->istQuelldatenart(), metaDaten->istEncodingUTF8());
}

const std::string* CheckCommand::formalerTextFuerDaten(int formaleId) const {
  return formalerFehlertextFuerDaten(formaleId, metaDaten->istQuelldatenart(), metaDaten->istEncodingUTF8());
}

void CheckCommand::meldeFormalenFehler(IErgebnis* ergebnis, const RtExternalIdentifier& identifier,
                                       const std::string& schluessel, const std::string& text, int kategorie,
                                       bool mitLogZeile) {
  meldeFormalenFehlerFuer(ergebnis, identifier, schluessel, text, kategorie, mitLogZeile);
}

void CheckCommand::meldeFormalenFehlerFuer(IErgebnis* ergebnis, const IIdentifier& identifier,
                                           const std::string& schluessel, const std::string& text,
                                           int kategorie, bool mitLogZeile) {
  // Leaves before the display path is looked up. Callers take their verdict from their own return
  // value, so suppressing the message does not turn a rejected value into an accepted one.
  if (!fehlerMelden) return;
  const std::string pfad = zustand.getDaten()->getFeldBezeichnung(identifier);
  if (mitLogZeile && logger.isInfoEnabled()) {
    constexpr std::string_view kVorPfad = "Feld <";
    constexpr std::string_view kVorSchluessel = "> hat formalen Fehler ";
    constexpr std::string_view kVorText = ": ";
    std::string zeile;
    zeile.reserve(kVorPfad.size() + pfad.size() + kVorSchluessel.size() + schluessel.size() +
                  kVorText.size() + text.size());
    zeile.append(kVorPfad)
        .append(pfad)
        .append(kVorSchluessel)
        .append(schluessel)
        .append(kVorText)
        .append(text);
    logger.info(zeile);
  }
  const IIdentifierSet betroffen{&identifier};
  // A text without the placeholder goes to the sink as it is.
  std::string ersetzt;
  const bool mitFeldname = text.find("<fieldName>") != std::string::npos;
  if (mitFeldname) ersetzt = replaceAll(text, "<fieldName>", pfad);
  const std::string& meldung = mitFeldname ? ersetzt : text;
  ergebnis->addFehler(K::kFormalePruefung, schluessel, identifier, meldung, kategorie, betroffen,
                      IIdentifierSet(), IIdentifierSet());
}

void CheckCommand::meldeFormalText(IErgebnis* ergebnis, const IIdentifier& id, const std::string& schluessel,
                                   const std::string& text, bool mitLogZeile) {
  // The data's identifier itself: the display path and the sink read only
  // its name, indices and Usb, which a copy would carry unchanged.
  meldeFormalenFehlerFuer(ergebnis, id, schluessel, text, 1, mitLogZeile);
}

void CheckCommand::meldeFormalId(IErgebnis* ergebnis, const IIdentifier& id, const std::string& schluessel,
                                 int formaleId, bool mitLogZeile) {
  if (const std::string* text = formalerTextFuerDaten(formaleId)) {
    meldeFormalText(ergebnis, id, schluessel, *text, mitLogZeile);
    return;
  }
  meldeFormalText(ergebnis, id, schluessel, formalerText(formaleId), mitLogZeile);
}

void CheckCommand::meldeAnzahlIndices(IErgebnis* ergebnis, const IIdentifier& id, std::size_t erwartet) {
  std::string text = ersetze(formalerText(80), "<fieldPathName>", id.getName());
  text = ersetze(text, "<numberOfIndicesSpecified>", std::to_string(id.getIndizes().size()));
  text = ersetze(text, "<numberOfIndicesExpected>", std::to_string(erwartet));
  meldeFormalText(ergebnis, id, K::kFalscheAnzahlIndices, text);
}

// Cuts the path after the segment that belongs to an index level: for "/A/B/C", level 0 gives "/A"
// and level 1 gives "/A/B". Searching from pos + 1 skips the leading slash. A path with fewer
// segments than the level comes back whole.
std::string CheckCommand::gruppenPfad(const std::string& name, std::size_t level) const {
  std::string pfad;
  try {
    pfad = metaDaten->getPfad(name);
  } catch (const std::exception&) {
    // A name the meta data cannot resolve is used as the path itself, so that building an error
    // text does not end the run.
    pfad = name;
  }
  // The group of level i is the path up to its (i + 1)-th segment.
  std::size_t pos = 0;
  for (std::size_t i = 0; i <= level && pos != std::string::npos; ++i) pos = pfad.find('/', pos + 1);
  return pfad.substr(0, pos);
}

// Reports at most one error per identifier and returns false for it. The count of indices is
// compared first, because the loops read max at the same positions. All lower bounds are tested
// before any upper bound.
bool CheckCommand::pruefeIdentifier(const IIdentifier& id, const std::vector<long>& max, long maxU,
                                    IErgebnis* ergebnis) {
  const std::vector<int>& ind = id.getIndizes();
  if (ind.size() != max.size()) {
    meldeAnzahlIndices(ergebnis, id, max.size());
    return false;
  }
  const std::size_t n = ind.size();
  if (n > 0 && ind[0] < 1) {
    meldeFormalId(ergebnis, id, K::kZuKleineLfdNummer, 66, false);
    return false;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (ind[i] >= 1) continue;
    // The last index is reported as a line, those between the first and the last as a group's
    // context number. With indices {1,3,2} and maxima {1,2,5}, the upper-bound loop below stops at
    // the 3 and names the group of level 1 with its maximum 2.
    if (i + 1 == n) {
      meldeFormalId(ergebnis, id, K::kZuKleineZeile, 68, false);
    } else {
      std::string text = ersetze(formalerText(81), "<groupName>", gruppenPfad(id.getName(), i));
      text = ersetze(text, "<groupIndexSpecified>", std::to_string(ind[i]));
      meldeFormalText(ergebnis, id, K::kZuKleineKontextnummer, text, false);
    }
    return false;
  }
  if (n > 0 && ind[0] > max[0]) {
    meldeFormalId(ergebnis, id, K::kZuGrosseLfdNummer, 67);
    return false;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (ind[i] <= max[i]) continue;
    if (i + 1 == n) {
      meldeFormalId(ergebnis, id, K::kZuGrosseZeile, 69);
    } else {
      std::string text = ersetze(formalerText(82), "<groupName>", gruppenPfad(id.getName(), i));
      text = ersetze(text, "<groupIndexSpecified>", std::to_string(ind[i]));
      text = ersetze(text, "<maxGroupIndex>", std::to_string(max[i]));
      meldeFormalText(ergebnis, id, K::kZuGrosseKontextnummer, text);
    }
    return false;
  }
  // Raised before the Usb itself is tested, so a field whose Usb is refused still counts.
  // teilRegeln later compares this maximum with the number of different requested Usb values.
  maxUsb = std::max<long>(maxUsb, maxU);
  const int usb = id.getUsb();
  // A field without Usb accepts only an identifier without one. Any other field needs a Usb from 1
  // to maxU: with maxU 2, both 0 and 3 are refused, each with its own message.
  if (maxU == kNichtAngegeben) {
    if (usb == kNichtAngegeben) return true;
    meldeFormalId(ergebnis, id, K::kUsbAngegebenBeiMaxUsbNull, 73);
    return false;
  }
  if (usb == kNichtAngegeben) {
    meldeFormalId(ergebnis, id, K::kKeinUsbAngegeben, 72);
  } else if (usb < 1) {
    meldeFormalId(ergebnis, id, K::kZuKleinerUsb, 70, false);
  } else if (usb > maxU) {
    meldeFormalId(ergebnis, id, K::kZuGrosserUsb, 71);
  } else {
    return true;
  }
  return false;
}

// Tests both bounds index by index, unlike pruefeIdentifier. For {5,0} with maxima {1,1} it
// reports the 5 as too large, where pruefeIdentifier would report the 0 as too small. Each index
// after the first is reported as a line, and the Usb is not looked at.
bool CheckCommand::pruefeContainerIndizes(const IIdentifier& id, const std::vector<long>& max,
                                          IErgebnis* ergebnis) {
  const std::vector<int>& ind = id.getIndizes();
  if (ind.size() != max.size()) {
    meldeAnzahlIndices(ergebnis, id, max.size());
    return false;
  }
  for (std::size_t i = 0; i < ind.size(); ++i) {
    if (ind[i] < 1) {
      meldeFormalId(ergebnis, id, i == 0 ? K::kZuKleineLfdNummer : K::kZuKleineZeile, i == 0 ? 66 : 68,
                    false);
      return false;
    }
    if (ind[i] > max[i]) {
      meldeFormalId(ergebnis, id, i == 0 ? K::kZuGrosseLfdNummer : K::kZuGrosseZeile, i == 0 ? 67 : 69);
      return false;
    }
  }
  return true;
}

int CheckCommand::pruefeWert(const std::string& wert, const IIdentifier& id, const IFormatDefinition* format,
                             IErgebnis* ergebnis) {
  // The overload below moves the text out and back, so the caller's constant value needs a copy.
  // The -1 makes it ask the format whether the field is an enumeration.
  std::string kopie = wert;
  return pruefeWert(kopie, id, format, -1, metaDaten->istEncodingUTF8(), ergebnis);
}

// Returns 0 for an accepted value, 1 for a rejected one, or whatever the format's own check
// yields. The tests run from general to specific and stop at the first failure, so an empty or
// blank-edged value never reaches the format. For enumeration, a negative number means not known
// yet, 0 no and 1 yes.
int CheckCommand::pruefeWert(std::string& wert, const IIdentifier& id, const IFormatDefinition* format,
                             int enumeration, bool utf8, IErgebnis* ergebnis) {
  if (wert.empty()) {
    meldeFormalId(ergebnis, id, K::kFeldLeer, 74);
    return 1;
  }
  bool zeichenPruefen = true;
  // When enumerations are converted, an enumeration value skips the character set test. The
  // pointer form of any_cast gives null for a parameter of another type, and the value is then
  // tested like ordinary text.
  if (format != nullptr && darstellung.getKonvertiereEnumerationen()) {
    if (enumeration < 0) {
      const auto* feldtyp = boost::any_cast<MetaText>(&format->getParameter(KEY_Feldtyp));
      zeichenPruefen = feldtyp == nullptr || *feldtyp != "Enumeration";
    } else {
      zeichenPruefen = enumeration == 0;
    }
  }
  if (zeichenPruefen && !zeichenTester.isLegal(wert)) {
    meldeFormalId(ergebnis, id, K::kZeichenNichtImZeichensatz, 79);
    return 1;
  }
  if (startsWithBlank(wert)) {
    meldeFormalId(ergebnis, id, K::kFuehrendesBlank, 76);
    return 1;
  }
  if (endsWithBlank(wert)) {
    meldeFormalId(ergebnis, id, K::kNachfolgendesBlank, 77);
    return 1;
  }
  // Without a format the general tests above are all there is, and the value is accepted.
  if (format == nullptr) return 0;
  FeldWertKontext kontext;
  // The value is lent to the check and taken back, instead of copied.
  kontext.wert = std::move(wert);
  kontext.identifier = &id;
  kontext.ergebnis = ergebnis;
  kontext.keineMeldung = !fehlerMelden;
  kontext.konfiguration = &darstellung;
  kontext.defdaten = defdatenSteuernummer;
  kontext.logger = &logger;
  kontext.daten = zustand.getDaten();
  kontext.uldaTexte = metaDaten->istQuelldatenart();
  kontext.utf8 = utf8;
  int ergebnisWert = 0;
  try {
    ergebnisWert = format->validiere(kontext, *metaDaten);
  } catch (...) {
    wert = std::move(kontext.wert);
    throw;
  }
  wert = std::move(kontext.wert);
  return ergebnisWert;
}

// Called while the values are still being read, so that the numbering knows the accepted keys
// before ladeWerte translates the first Usb.
void CheckCommand::registriereUsb(const RtInternalIdentifier& intern, const std::string& wert) {
  try {
    zustand.getUsbNummerierung().registriere(intern, wert);
  } catch (const std::exception&) {
    // A Usb key value that is no whole number is bad data, not a failure of
    // the run: it stays unregistered, and translating its Usb later records
    // the conflict that keeps the Usb rules from running.
  }
}

// The order of the steps matters. ladeWerte needs the finished pass, because a Usb can only be
// translated once its keys are registered. merkeAbhaengigeVonAbgelehnten follows it, because
// loading the implicit index fields can still add rejected entries.
void CheckCommand::formalePruefung(const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis) {
  if (logger.isDebugEnabled()) logger.debug("Starte die formale Pruefung");
  const ValidationLogger::Zeitpunkt start = logger.startZeit();
  const bool eindeutig = metaDaten->istFeldnamenEindeutig();
  // With paths for names the groups of a relevant field are relevant too.
  const internal::RelevanteInstanzen relevante(relevant, !eindeutig);
  // The prepared check table exists only for the internal meta data class. With any other
  // implementation the pointer stays null and pruefeFeld asks the meta data for each value.
  const auto* intern = dynamic_cast<const MetaDataValidierungIntern*>(metaDaten);
  Durchlauf lauf{relevante,
                 eindeutig,
                 metaDaten->istEncodingUTF8(),
                 intern != nullptr ? &intern->getFeldPruefTabelle() : nullptr,
                 logger.isTraceEnabled(),
                 {},
                 RtInternalIdentifier(std::string(), std::vector<int>(), kNichtAngegeben)};
  // Room for the values of a usual return, so that collecting them seldom
  // moves them.
  lauf.geladen.werte.reserve(kErwarteteWerte);
  lauf.geladen.indizes.reserve(2 * kErwarteteWerte);
  pruefeAlleWerte(lauf, ergebnis);
  ladeWerte(lauf.geladen);
  merkeAbhaengigeVonAbgelehnten();
  meldeUnbekannte(ergebnis);
  if (logger.isTraceEnabled()) logger.logDauer("Die formale Pruefung benoetigt ", start);
}

void CheckCommand::pruefeAlleWerte(Durchlauf& lauf, IErgebnis* ergebnis) {
  FeldWerteIteratorWrapper werte(logger.getLogger(), zustand.getDaten()->createIterator());
  for (; werte.hasNext(); werte.next()) {
    const IIdentifier& id = *werte.current();
    const std::string& name = id.getName();
    const internal::FeldPruefDaten* feld = lauf.felder != nullptr ? lauf.felder->finde(name) : nullptr;
    // A hit in the table settles that the name is a field and saves the question to the meta data.
    // Containers are accepted only when paths serve as names; with unique field names a container
    // name ends among the unknown ones.
    if (feld != nullptr || metaDaten->istFeld(name)) {
      pruefeFeld(id, feld, lauf, ergebnis);
    } else if (!lauf.eindeutig && metaDaten->istContainer(name)) {
      pruefeContainer(id, lauf.geladen, ergebnis);
    } else {
      // Only noted here; meldeUnbekannte reports the collected names after the pass.
      zustand.merkeUnbekannt(id);
    }
  }
}

// Checks the identifier, builds the internal key, filters by relevance and only then reads the
// value. The key in lauf.intern is refilled for each value, so nothing may hold on to it beyond
// this call.
void CheckCommand::pruefeFeld(const IIdentifier& id, const internal::FeldPruefDaten* feld, Durchlauf& lauf,
                              IErgebnis* ergebnis) {
  const std::string& name = id.getName();
  std::string gefragt;
  if (feld == nullptr) gefragt = metaDaten->getUniqueName(name);
  // Refers to the table's name or to the local text, which is filled only when there is no table
  // entry. This spares a string copy per value.
  const std::string& unique = feld != nullptr ? feld->uniqueName : gefragt;
  const long maxU = feld != nullptr ? feld->maxUsb : metaDaten->getMaxUsb(unique);
  if (!pruefeIdentifier(id, feld != nullptr ? *feld->maxIndices : metaDaten->getMaxIndicesVonFeld(unique),
                        maxU, ergebnis))
    return;
  if (lauf.trace) logger.trace("Field == " + zustand.getDaten()->getFeldBezeichnung(id));
  RtInternalIdentifier& intern = lauf.intern;
  // The internal key uses the unique name when field names are unique and the full path otherwise.
  // Relevance and storage both depend on this form.
  if (lauf.eindeutig) {
    intern.setPath(unique);
  } else if (feld != nullptr && feld->mitPfad) {
    intern.setPath(feld->pfad);
  } else {
    intern.setPath(metaDaten->getPfad(name));
  }
  intern.setIndizes(id.getIndizes());
  intern.setUsb(id.getUsb());
  // The filter sits after the identifier check, so a field outside the request can still be
  // reported for a bad index, while its value is neither read nor stored.
  if (!lauf.relevante.enthaelt(intern)) return;
  const IFormatDefinition* format = feld != nullptr ? feld->format : metaDaten->getFormatDefinition(unique);
  if (!pruefeFeldwert(id, intern, format, feld, lauf.utf8, lauf.geladen, ergebnis)) return;
  // Relies on pruefeFeldwert having appended exactly one entry whenever it returns true. The
  // converted form is registered, not the delivered text.
  if (maxU != kNichtAngegeben) registriereUsb(intern, lauf.geladen.werte.back().konvertiert);
}

// All indices lie in one shared array, and an entry keeps its offset and count. After {1,2} and
// {1,3} the array holds 1,2,1,3 and the second entry has von 2 and anzahl 2. Offsets stay valid
// when the array grows, which pointers would not.
void CheckCommand::GeladeneWerte::neu(const std::string& pfad, const std::vector<int>& ind, int usb,
                                      std::string geliefert, std::string konvertiert) {
  const auto von = static_cast<std::uint32_t>(indizes.size());
  indizes.insert(indizes.end(), ind.begin(), ind.end());
  Geladen& g = werte.emplace_back();
  g.pfad = pfad;
  g.usb = usb;
  g.von = von;
  g.anzahl = static_cast<std::uint32_t>(ind.size());
  g.geliefert = std::move(geliefert);
  g.konvertiert = std::move(konvertiert);
}

// True means one entry was added to geladen, false that the value was rejected, reported where
// messages are on, and noted in the state.
bool CheckCommand::pruefeFeldwert(const IIdentifier& id, const RtInternalIdentifier& intern,
                                  const IFormatDefinition* format, const internal::FeldPruefDaten* feld,
                                  bool utf8, GeladeneWerte& geladen, IErgebnis* ergebnis) {
  bool ohneWertpruefung = false;
  if (feld != nullptr) {
    ohneWertpruefung = feld->ohneWertpruefung;
  } else {
    const auto* text = dynamic_cast<const FormatDefinitionString*>(format);
    ohneWertpruefung = text != nullptr && text->isOhneWertpruefung();
  }
  // Such a value is not even read. The "X" records that the field is present, and none of the
  // tests below apply to it.
  if (ohneWertpruefung) {
    geladen.neu(intern.getPath(), intern.getIndizes(), intern.getUsb(), "X", "X");
    return true;
  }
  std::string wert = zustand.getDaten()->getWert(id);
  // Length means code points for UTF-8 and bytes otherwise. It is measured before the line ends
  // are unified, so a CR LF pair still counts as two.
  if ((utf8 ? countCodePoints(wert) : wert.size()) >= kMaxWertLaenge) {
    meldeFormalId(ergebnis, id, K::kWertZuLang, 75);
    zustand.merkeAbgelehnt(RtExternalIdentifier(id));
    return false;
  }
  // Done before the checks, so that the format, the conversion and the stored text all see the
  // same single line feed.
  if (wert.find("\r\n") != std::string::npos) wert = replaceAll(wert, "\r\n", "\n");
  const int enumeration = feld != nullptr ? (feld->enumeration ? 1 : 0) : -1;
  const int ergebnisWert = pruefeWert(wert, id, format, enumeration, utf8, ergebnis);
  if (ergebnisWert == 1) {
    zustand.merkeAbgelehnt(RtExternalIdentifier(id));
    return false;
  }
  // Result 2 counts an error but keeps the value, which is still converted and loaded.
  // weiterNachFormalerPruefung weighs this counter against the total in the sink.
  if (ergebnisWert == 2) ++gezaehlteFormatFehler;
  // Has to happen before the next statement moves wert away. Without a format the converted form
  // equals the delivered one.
  std::string konvertiert =
      format != nullptr ? format->konvertiere(wert, darstellung, false, defdatenSteuernummer) : wert;
  geladen.neu(intern.getPath(), intern.getIndizes(), intern.getUsb(), std::move(wert),
              std::move(konvertiert));
  return true;
}

// A container's value passes no format, character or relevance test and is stored unconverted. An
// empty one is dropped silently, whereas an empty field is an error.
void CheckCommand::pruefeContainer(const IIdentifier& id, GeladeneWerte& geladen, IErgebnis* ergebnis) {
  const std::string& name = id.getName();
  if (!pruefeContainerIndizes(id, metaDaten->getContainerMaxIndices(name), ergebnis)) return;
  std::string wert = zustand.getDaten()->getWert(id);
  if (!wert.empty()) geladen.neu(name, id.getIndizes(), id.getUsb(), wert, wert);
}

void CheckCommand::merkeAbhaengigeVonAbgelehnten() {
  const bool eindeutig = metaDaten->istFeldnamenEindeutig();
  for (const RtExternalIdentifier& abgelehnt : zustand.getAbgelehnte()) {
    // The rejected list holds external identifiers; the internal form is noted as well, and the
    // walk over the groups needs it.
    const RtInternalIdentifier intern = zustand.zuIntern(abgelehnt);
    zustand.merkeAbgelehntIntern(intern);
    if (eindeutig) continue;
    // With paths for names, the groups above a rejected value depend on it.
    internal::fuerJedeGruppe(intern,
                             [this](const RtInternalIdentifier& gruppe) { zustand.merkeAbhaengig(gruppe); });
  }
}

void CheckCommand::meldeUnbekannte(IErgebnis* ergebnis) {
  for (const auto& unbekannt : zustand.getUnbekannte()) {
    const RtExternalIdentifier& id = unbekannt.second;
    // The report is about the name, not one occurrence: {3,2} is reported as {0,0}, with the
    // number of indices kept. A given Usb becomes 0, a missing one stays missing.
    const RtExternalIdentifier gemeldet(id.getName(), std::vector<int>(id.getIndizes().size(), 0),
                                        id.getUsb() == kNichtAngegeben ? kNichtAngegeben : 0);
    meldeFormalId(ergebnis, gemeldet, K::kFeldUnbekannt, 78);
  }
}

// Brings the collected values into key order, translates their Usb and stores them, then adds the
// implied groups and index fields. The raw index pointer stays valid because nothing is appended
// to geladen from here on.
void CheckCommand::ladeWerte(GeladeneWerte& geladen) {
  const int* indizes = geladen.indizes.data();
  // Sorted by reference, in the order of RtInternalIdentifier: the same
  // comparisons give the same order as sorting the entries themselves,
  // without moving their texts around.
  const auto nameVor = [](const Geladen& a, const Geladen& b) {
    // Shorter names come first whatever their letters, so "B" precedes "AA". Texts are compared
    // only at equal length.
    if (a.pfad.size() != b.pfad.size()) return a.pfad.size() < b.pfad.size();
    return a.pfad.compare(b.pfad) < 0;
  };
  const auto restVor = [indizes](const Geladen& a, const Geladen& b) {
    // Compares the Usb as delivered. The loop that stores the values overwrites g->usb, so the
    // ordering has to be complete by then.
    if (a.usb != b.usb) return a.usb < b.usb;
    return std::lexicographical_compare(indizes + a.von, indizes + a.von + a.anzahl, indizes + b.von,
                                        indizes + b.von + b.anzahl);
  };
  std::vector<Geladen>& werte = geladen.werte;
  // The data delivers the values of a name together and mostly in order.
  // When every such run is in order and no two runs share a name, all keys
  // differ, and the runs in the order of their names give the one order a
  // sort can give, with far fewer comparisons.
  std::size_t anzahlLaeufe = 0;
  // A run is a stretch of neighbours with the same name. A,A,A,B,B gives 2 runs for 5 values and
  // qualifies, as 4 <= 5; four different names give 4 runs, 8 > 4, and go to the plain sort.
  for (std::size_t i = 0; i < werte.size(); ++i)
    if (i == 0 || werte[i].pfad != werte[i - 1].pfad) ++anzahlLaeufe;
  // Runs of about one value each save nothing: those values are sorted.
  bool inLaeufen = 2 * anzahlLaeufe <= werte.size();
  std::vector<std::pair<std::size_t, std::size_t>> laeufe;  // [von, bis) in werte
  if (inLaeufen) laeufe.reserve(anzahlLaeufe);
  for (std::size_t i = 0; inLaeufen && i < werte.size(); ++i) {
    if (i > 0 && werte[i].pfad == werte[i - 1].pfad) {
      // The comparison is strict, so two entries with the same key also end the shortcut and send
      // everything to the full sort.
      inLaeufen = restVor(werte[i - 1], werte[i]);
      laeufe.back().second = i + 1;
    } else {
      laeufe.emplace_back(i, i + 1);
    }
  }
  if (inLaeufen) {
    std::sort(laeufe.begin(), laeufe.end(),
              [&](const auto& a, const auto& b) { return nameVor(werte[a.first], werte[b.first]); });
    // After sorting, runs of the same name are neighbours. For A,A,B,B,A,A the two A runs meet
    // here, and since their entries might interleave, the full sort takes over.
    for (std::size_t l = 1; inLaeufen && l < laeufe.size(); ++l)
      inLaeufen = werte[laeufe[l - 1].first].pfad != werte[laeufe[l].first].pfad;
  }
  // Pointers into werte are ordered instead of the entries; werte must not grow or shrink while
  // they are in use.
  std::vector<Geladen*> reihenfolge;
  reihenfolge.reserve(werte.size());
  if (inLaeufen) {
    for (const auto& [von, bis] : laeufe)
      for (std::size_t i = von; i < bis; ++i) reihenfolge.push_back(&werte[i]);
  } else {
    for (Geladen& g : werte) reihenfolge.push_back(&g);
    std::sort(reihenfolge.begin(), reihenfolge.end(), [indizes](const Geladen* a, const Geladen* b) {
      if (a->pfad.size() != b->pfad.size()) return a->pfad.size() < b->pfad.size();
      if (const int c = a->pfad.compare(b->pfad); c != 0) return c < 0;
      if (a->usb != b->usb) return a->usb < b->usb;
      return std::lexicographical_compare(indizes + a->von, indizes + a->von + a->anzahl, indizes + b->von,
                                          indizes + b->von + b->anzahl);
    });
  }
  // One identifier for all of them, refilled per value.
  RtInternalIdentifier id(std::string(), std::vector<int>(), kNichtAngegeben);
  std::vector<int> ind;
  const auto fuelle = [&](const Geladen& g) {
    id.setPath(g.pfad);
    ind.assign(indizes + g.von, indizes + g.von + g.anzahl);
    id.setIndizes(ind);
    id.setUsb(g.usb);
  };
  IUsbNummerierung& usb = zustand.getUsbNummerierung();
  zustand.reserviereWerte(geladen.werte.size(), geladen.indizes.size());
  for (Geladen* g : reihenfolge) {
    fuelle(*g);
    // Written back to the entry because the group loop below refills the identifier from it and
    // needs the translated Usb. The two texts are moved out here, so that later loop may read only
    // name, indices and Usb.
    g->usb = usb.zuIntern(id);
    id.setUsb(g->usb);
    zustand.speichereWert(id, std::move(g->geliefert), std::move(g->konvertiert));
  }
  if (!metaDaten->istFeldnamenEindeutig()) {
    // With paths for names every stored value implies its groups.
    for (const Geladen* g : reihenfolge) {
      fuelle(*g);
      internal::fuerJedeGruppe(id, [this](const RtInternalIdentifier& gruppe) {
        // A group delivered with a value of its own was stored by the loop above and keeps it. The
        // "X" is set only for groups that exist merely through what lies below them.
        if (!zustand.hatWert(gruppe)) zustand.speichereWert(gruppe, "X", "X");
      });
    }
  }
  ladeImpliziteIndexfelder();
}

void CheckCommand::ladeImpliziteIndexfelder() {
  IIndexFelder* indexFelder = zustand.getIndexFelder();
  if (indexFelder == nullptr) return;
  // A partial run did not check the groups behind them: not evaluable.
  const bool ablehnen = !zustand.getAngeforderte().empty();
  for (const RtInternalIdentifier& id : indexFelder->impliziteIndexfelder()) {
    if (ablehnen) {
      zustand.merkeAbgelehnt(zustand.zuExtern(id));
      continue;
    }
    const std::string unique = zustand.internerName(id.getPath());
    const IFormatDefinition* format = metaDaten->getFormatDefinition(unique);
    const auto* werte = format == nullptr
                            ? nullptr
                            : boost::any_cast<MetaTextListe>(&format->getParameter(KEY_EnumerationWerte));
    // The first entry of the field's enumeration list serves as the value: a list "1", "2" stores
    // "1" and its converted form. A field without a format or with an empty list is left without a
    // value.
    if (werte == nullptr || werte->empty()) continue;
    zustand.speichereWert(id, werte->front(),
                          format->konvertiere(werte->front(), darstellung, false, defdatenSteuernummer));
  }
}

// --- ValidationCommand -----------------------------------------------------------

bool ValidationCommand::weiterNachFormalerPruefung(IErgebnis* ergebnis) {
  switch (modus.pruefungsart) {
    case Pruefungsart::nurFormalOhnePflichtFeldPruefung:
      if (logger.isInfoEnabled()) logger.info("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
      return false;
    case Pruefungsart::gesamtPruefungMitAbbruchBeiFormalenFehlern:
      // Errors from values that were kept do not stop the run. With 3 such values and 3 errors in
      // the sink the rules still run; with 4 in the sink at least one other error exists and the
      // run ends.
      if (gezaehlteFormatFehler >= ergebnis->getAnzahlFehler(1)) return true;
      if (logger.isInfoEnabled())
        logger.info("Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung");
      return false;
    default:
      // Other kinds of check continue with the rules whatever the formal check found.
      return true;
  }
}

void ValidationCommand::checkAll(const IDaten* daten, const ApplikationsBedingungen& bedingungen,
                                 IErgebnis* ergebnis) {
  const ValidationLogger::Zeitpunkt start = logger.startZeit();
  // Has to precede everything else: the formal check takes its iterator, values and display paths
  // from the data held by the state.
  zustand.setDaten(daten, &bedingungen);
  alleRegeln(ergebnis);
  if (logger.isTraceEnabled()) logger.logDauer("Die Validierung der neuen Schnittstelle benoetigt ", start);
}

void ValidationCommand::alleRegeln(IErgebnis* ergebnis) {
  formalePruefung(nullptr, ergebnis);
  if (!weiterNachFormalerPruefung(ergebnis)) return;
  // Created only after the values are loaded and the mode allows the rules to run. It works on the
  // same state and the same sink as the formal check.
  MainValidatorController ctx(ergebnis, &zustand, &logger, &modus, metaDaten, this);
  if (logger.isInfoEnabled()) logger.info("Starte alleRegeln");
  regelwerk->initialize(ctx);
  regelwerk->checkAll(ctx, modus);
}

void ValidationCommand::check(const IDaten* daten, const std::set<const IIdentifier*>& angefordert,
                              const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis) {
  const ValidationLogger::Zeitpunkt start = logger.startZeit();
  zustand.setDaten(daten, &bedingungen);
  teilRegeln(angefordert, ergebnis);
  if (logger.isTraceEnabled()) {
    logger.logDauer("Die Teilvalidierung der neuen Schnittstelle benoetigt ", start);
  }
}

// Turns a requested container into one relevant instance per field below it. The container's
// indices become the leading ones and the rest stay 0, meaning all: a request with {2} and a field
// with three indices gives {2,0,0}. Surplus container indices are cut off.
void ValidationCommand::sammleContainerFelder(const std::string& pfad, const IIdentifier& angefordert,
                                              std::set<RtInternalIdentifier>& relevant) {
  const bool eindeutig = metaDaten->istFeldnamenEindeutig();
  for (const std::string& feld : metaDaten->getFeldnamen(pfad)) {
    const std::string name = zustand.internerName(feld);
    const std::size_t anzahl = eindeutig ? 2 : metaDaten->getMaxIndicesVonFeld(feld).size();
    std::vector<int> indizes(anzahl, 0);
    const std::vector<int>& fuehrend = angefordert.getIndizes();
    std::copy_n(fuehrend.begin(), std::min(anzahl, fuehrend.size()), indizes.begin());
    relevant.insert(RtInternalIdentifier(name, indizes, angefordert.getUsb()));
    if (angefordert.getUsb() == 0) zustand.merkeJedeUsbRelevant(name);
  }
  for (const std::string& kind : metaDaten->getContainerPfade(pfad)) {
    // Follows only a longer path, so a list that contains pfad itself cannot lead to endless
    // recursion.
    if (kind.size() > pfad.size()) sammleContainerFelder(kind, angefordert, relevant);
  }
}

EbenenMaske ValidationCommand::teilpruefungsmaske(const std::set<RtInternalIdentifier>& relevant) const {
  std::size_t tiefe = 0;
  for (const RtInternalIdentifier& r : relevant) tiefe = std::max(tiefe, r.getIndizes().size());
  // Slot 0 belongs to the Usb and slot i + 1 to index i, hence one more than the greatest depth.
  EbenenMaske maske(std::max<std::size_t>(3, tiefe + 1), true);
  // A set flag lets the operators walk the level over all the data; a
  // relevant instance that names one index (or one Usb) there clears it,
  // and counting over a cleared level gives the absent value. (Read the
  // other way round, a request with Usb 0, which asks for every Usb, would
  // make a sum over all Usb absent.)
  for (const RtInternalIdentifier& r : relevant) {
    const std::string unique = zustand.internerName(r.getPath());
    const std::vector<long>* max = nullptr;
    try {
      max = &metaDaten->getMaxIndicesVonFeld(unique);
    } catch (const std::exception&) {
      // An entry whose name has no index maxima in the meta data cannot restrict a level and is
      // passed over.
      continue;
    }
    for (std::size_t i = 0; i < r.getIndizes().size() && i < max->size(); ++i) {
      // A level that allows just one index is not narrowed by naming it. For indices {1,3} with
      // maxima {1,5}, slot 1 stays set and slot 2 is cleared.
      if (r.getIndizes()[i] != 0 && (*max)[i] > 1) maske[i + 1] = false;
    }
    if (r.getUsb() != 0 && r.getUsb() != kNichtAngegeben && metaDaten->getMaxUsb(unique) != kNichtAngegeben) {
      maske[0] = false;
    }
  }
  return maske;
}

void ValidationCommand::erweitereUeberGruppen(std::map<std::string, RtInternalIdentifier>& felder) const {
  // A group asked for in several instances stands for all of them (index 0):
  // so do the levels it shares with every entry below it, so that a rule
  // over the group's fields meets each requested instance. Longer paths
  // first, so that a group is widened before what lies above it.
  std::vector<RtInternalIdentifier*> reihenfolge;
  for (auto& f : felder) reihenfolge.push_back(&f.second);
  std::sort(reihenfolge.begin(), reihenfolge.end(),
            [](const RtInternalIdentifier* a, const RtInternalIdentifier* b) {
              if (a->getPath().size() != b->getPath().size())
                return a->getPath().size() > b->getPath().size();
              return a->getPath() < b->getPath();
            });
  for (RtInternalIdentifier* eintrag : reihenfolge) {
    // Changes are gathered in copies and written after the walk, so the walk over the groups sees
    // the entry unchanged. With group "/A" at {0}, a field "/A/B" at {2,3} becomes {0,3}.
    std::vector<int> indizes = eintrag->getIndizes();
    int usb = eintrag->getUsb();
    internal::fuerJedeGruppe(*eintrag, [&](const RtInternalIdentifier& gruppe) {
      const auto g = felder.find(gruppe.getPath());
      if (g == felder.end()) return;
      const std::vector<int>& oben = g->second.getIndizes();
      for (std::size_t i = 0; i < oben.size() && i < indizes.size(); ++i)
        if (oben[i] == 0) indizes[i] = 0;
      if (g->second.getUsb() == 0) usb = 0;
    });
    eintrag->setIndizes(indizes);
    eintrag->setUsb(usb);
  }
}

void ValidationCommand::teilRegeln(const std::set<const IIdentifier*>& angefordert, IErgebnis* ergebnis) {
  // Set before the formal check, because ladeImpliziteIndexfelder recognises a partial run by it.
  zustand.setAngeforderte(angefordert);
  // Holds the Usb as requested, since the formal check compares it with delivered identifiers. The
  // translated set is built separately afterwards.
  std::set<RtInternalIdentifier> relevant;
  for (const IIdentifier* a : angefordert) {
    if (a == nullptr) continue;
    const std::string& name = a->getName();
    if (metaDaten->istFeld(name)) {
      const std::string intern = zustand.internerName(name);
      relevant.insert(RtInternalIdentifier(intern, a->getIndizes(), a->getUsb()));
      if (a->getUsb() == 0) zustand.merkeJedeUsbRelevant(intern);
    } else if (metaDaten->istContainer(name)) {
      sammleContainerFelder(name, *a, relevant);
    } else {
      zustand.merkeUnbekannt(*a);
    }
  }
  // The formats report their own errors: the sink counts them all.
  const int vorher = ergebnis->getAnzahlFehler(1);
  formalePruefung(&relevant, ergebnis);
  if (logger.isInfoEnabled()) {
    logger.info("Ende der formalen Ueberpruefung fuer relevante Felder - " +
                std::to_string(ergebnis->getAnzahlFehler(1) - vorher) + " Fehler gefunden.");
  }
  if (!weiterNachFormalerPruefung(ergebnis)) return;

  IUsbNummerierung& usb = zustand.getUsbNummerierung();
  std::set<RtInternalIdentifier> intern;
  std::set<int> usbs;
  for (const RtInternalIdentifier& r : relevant) {
    RtInternalIdentifier i = r;
    // Possible only now, as the formal check registered the Usb keys. The changed copies go into a
    // new set because the Usb is part of the sort key.
    i.setUsb(usb.zuIntern(r));
    usbs.insert(i.getUsb());
    intern.insert(std::move(i));
  }
  // Compares distinct requested Usb values with the greatest number a checked field allows: two
  // requested out of three sets the mark.
  if (maxUsb != -1 && static_cast<int>(usbs.size()) != maxUsb) zustand.setNichtJedeUsbAngefordert(true);
  // With paths for names the groups of the relevant fields are relevant
  // too, as the formal check took them.
  std::set<RtInternalIdentifier> mitGruppen = intern;
  std::set<std::string> gruppenPfade;
  if (!metaDaten->istFeldnamenEindeutig()) {
    for (const RtInternalIdentifier& r : intern) {
      internal::fuerJedeGruppe(r, [&](const RtInternalIdentifier& gruppe) {
        // Path prefixes that the meta data does not know as containers are left out.
        if (!metaDaten->istContainer(gruppe.getPath())) return;
        gruppenPfade.insert(gruppe.getPath());
        mitGruppen.insert(gruppe);
      });
    }
  }
  zustand.setRelevante(mitGruppen);
  zustand.bestaetigeRelevanteGruppen(gruppenPfade);

  // The rule set takes one entry per path, so several requested instances are merged and 0
  // replaces whatever differs: {1,2} and {1,3} become {1,0}. A further {1,4} leaves it at {1,0},
  // and the Usb is treated the same way.
  std::map<std::string, RtInternalIdentifier> felder;
  for (const RtInternalIdentifier& r : mitGruppen) {
    // Known to the field index, so that large iterations do not skip it.
    zustand.getFeldIndex()->registriereInstanz(r);
    const auto it = felder.find(r.getPath());
    if (it == felder.end()) {
      felder.emplace(r.getPath(), r);
      continue;
    }
    RtInternalIdentifier& behalten = it->second;
    std::vector<int> indizes = behalten.getIndizes();
    for (std::size_t i = 0; i < indizes.size() && i < r.getIndizes().size(); ++i) {
      if (indizes[i] != r.getIndizes()[i]) indizes[i] = 0;
    }
    behalten.setIndizes(indizes);
    if (behalten.getUsb() != r.getUsb()) behalten.setUsb(0);
  }
  if (!gruppenPfade.empty()) erweitereUeberGruppen(felder);

  MainValidatorController ctx(ergebnis, &zustand, &logger, &modus, metaDaten, this);
  // Built from the separate instances, not from the merged map. There {1,2} and {1,3} have already
  // become {1,0}, and the second level would wrongly look unrestricted.
  ctx.setTeilpruefungsmaske(teilpruefungsmaske(intern));
  zustand.setTeilpruefung(true);
  regelwerk->check(ctx, modus, felder);
}

}  // namespace briselrules_35_0
