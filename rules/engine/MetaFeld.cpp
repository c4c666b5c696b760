/*
 * Builds the meta data of one form field from a generated description record and answers questions
 * about it. The constructor copies the record into a key-value store and creates the format that
 * knows the field's type. A read goes by key number to a derived value, the format or the store;
 * derived values are made on first use under a once-flag and then handed out by reference.
 * berechneIndexebenen is a second building step: it needs the containers of the Datenart, and
 * without it the SbKz look-ups find nothing. Value checks, conversion and transformation delegate
 * to the format or a transformation object, with pruefe as the common path for checking.
 */
#include "rules/engine/MetaFeld.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/LoggerImpl.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/engine/WertTransformation.h"
#include "rules/values/DarstellungsInformation.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FeldWertKontext.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// Description records may hold null for a missing text; building a std::string straight from null
// would be undefined behaviour.
std::string textVon(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// A null array gives an empty list whatever the count says.
MetaPflichtListe liste(int anzahl, const int* werte) {
  MetaPflichtListe l;
  for (int i = 0; werte != nullptr && i < anzahl; ++i) l.push_back(werte[i]);
  return l;
}

// A 0 in the list is what makes the field mandatory: {0, 7} gives true, {3, 7} and the empty list
// give false.
bool enthaeltNull(const MetaPflichtListe& l) { return std::find(l.begin(), l.end(), 0L) != l.end(); }

// How getWert answers a key, by key number: the derived values, the keys
// a field answers from its format (they bypass the allowed-key check;
// "Zusatzpruefung" is in no list), everything else from the store.
enum class Antwort : unsigned char {
  kGespeichert,
  kDezimalTrenner,
  kName,
  kPflichtfeld,
  kVordruckPflichtfeld,
  // The store holds the path text of another field under this key; the answer is the pointer to
  // that field.
  kSbKzFeld,
  kFormat
};

// A table from key number to kind of answer, so that getWert needs one array access instead of a
// chain of text comparisons.
class Antworten {
 public:
  Antworten() {
    // The array has no initial values of its own. Filling it first makes the store the answer for
    // the keys not named below.
    art_.fill(Antwort::kGespeichert);
    setze(KEY_DezimalTrenner, Antwort::kDezimalTrenner);
    setze(KEY_Name, Antwort::kName);
    setze(KEY_Pflichtfeld, Antwort::kPflichtfeld);
    setze(KEY_VordruckPflichtfeld, Antwort::kVordruckPflichtfeld);
    setze(KEY_IndexFieldRequired4SbKzQuery, Antwort::kSbKzFeld);
    // The list holds addresses, since an initializer list of strings would copy them all.
    for (const std::string* k : {&KEY_MinLaenge,
                                 &KEY_MaxLaenge,
                                 &KEY_Feldtyp,
                                 &KEY_Muster,
                                 &KEY_Fehlertext,
                                 &KEY_Zeilenumbruch,
                                 &KEY_Nachkommastellen,
                                 &KEY_MaxNachkommastellen,
                                 &KEY_Vorzeichen,
                                 &KEY_Vorkommastellen,
                                 &KEY_NullErlaubt,
                                 &KEY_FuehrendeNullen,
                                 &KEY_Format,
                                 &KEY_Zusatzpruefung,
                                 &KEY_WertWahr,
                                 &KEY_WertFalsch,
                                 &KEY_EnumerationWerte,
                                 &KEY_EnumerationOberflaechenwerte,
                                 &KEY_TeilBekanntArt,
                                 &KEY_EnumerationCategoryValues,
                                 &KEY_NoValueValidation,
                                 &KEY_SValue})
      setze(*k, Antwort::kFormat);
  }
  // No range check here: getWert sorts out negative numbers before it asks.
  Antwort art(int nummer) const { return art_[static_cast<std::size_t>(nummer)]; }

 private:
  // The key must belong to the vocabulary. For other texts schluesselNummer gives -1, which the
  // cast turns into an index far outside the array.
  void setze(const std::string& schluessel, Antwort a) {
    art_[static_cast<std::size_t>(MetaEntity::schluesselNummer(schluessel))] = a;
  }
  std::array<Antwort, MetaEntity::kAnzahlSchluessel> art_;
};

// Built on the first call, which the language makes thread-safe, so the KEY_ texts need not exist
// before the first read of a field.
const Antworten& antworten() {
  static const Antworten a;
  return a;
}

// Types whose values cannot be checked without the tax-office data.
bool istSteuernummerTyp(const std::string& typ) {
  return typ == "Steuernummer" || typ == "Laenderkuerzel" || typ == "Bundesfinanzamtsnummer" ||
         typ == "Bundessteuernummer";
}

// Static, because getSbKz and getSbKzText hand out references into the pair when no entry fits.
const std::pair<std::string, std::string>& leeresPaar() {
  static const std::pair<std::string, std::string> leer;
  return leer;
}

int laenge(const std::string& t, bool utf8) { return static_cast<int>(feldLaenge(t, utf8)); }

// The tax-office data of a parameter: const or not, else bad_any_cast.
const IDefdatenSteuernummer* defdatenAus(const boost::any& wert) {
  // any_cast compares exact types, so a pointer to non-const does not match a request for a
  // pointer to const. The first cast works on the address and yields null on a mismatch; the
  // second works on the value and throws.
  if (const auto* p = boost::any_cast<IDefdatenSteuernummer*>(&wert)) return *p;
  return boost::any_cast<const IDefdatenSteuernummer*>(wert);
}

}  // namespace

// Two things are kept as pointers, not copies: the Datenart, which must outlive the field, and the
// array b.sbKz, which must still exist when berechneIndexebenen reads it. The Datenart must
// already answer KEY_EncodingUTF8, as that value is copied below.
MetaFeld::MetaFeld(const MetaDatenartVZApp& datenart, const MetaFeldBeschreibung& b)
    : datenart_(&datenart),
      format_(createFormatDefinition(b.formatArt, b.formatParameter)),
      entity_(kFeldSchluessel),
      sbKzAnzahl_(b.sbKzAnzahl),
      sbKz_(b.sbKz) {
  const std::string pfad = textVon(b.pfadName);
  // Stopping here lets the other methods use format_ without a null check.
  if (!format_)
    throw std::runtime_error("Fehlerhafte Codeerzeugung: Das Feld '" + pfad +
                             "' hat die unbekannte Formatart " + std::to_string(b.formatArt) + ".");
  // The name is the last part of the path: "/A/B/Feld" gives "Feld", and a path without a slash is
  // taken whole.
  const std::size_t slash = pfad.rfind('/');
  name_ = slash == std::string::npos ? pfad : pfad.substr(slash + 1);
  pfadName_ = pfad;
  uniqueName_ = textVon(b.uniqueName);
  interneNummer_ = b.interneNummer;
  explicitlyMandatory_ = b.explicitlyMandatory != 0;
  // Both lists are also kept as members because getWert answers their keys with a flag computed
  // from them, not with the list in the store.
  pflichtListe_ = liste(b.pflichtAnzahl, b.pflicht);
  vordruckPflichtListe_ = liste(b.vordruckPflichtAnzahl, b.vordruckPflicht);

  // setzeWert throws for a key outside kFeldSchluessel, so a key added to this block must be added
  // to that list too.
  entity_.setzeWert(KEY_Name, MetaText(name_));
  entity_.setzeWert(KEY_UniqueName, MetaText(uniqueName_));
  entity_.setzeWert(KEY_PfadName, MetaText(pfad));
  entity_.setzeWert(KEY_MaxZeile, MetaMaxZeile{b.maxZeile});
  entity_.setzeWert(KEY_Pflichtfeld, pflichtListe_);
  entity_.setzeWert(KEY_VordruckPflichtfeld, vordruckPflichtListe_);
  // This key has two meanings: getWert answers the number stored here, while getWertParams with
  // the same key checks a value.
  entity_.setzeWert(KEY_Validierung, MetaInterneNummer{b.interneNummer});
  entity_.setzeWert(KEY_FormatKennzeichen, MetaText(textVon(b.formatKennzeichen)));
  entity_.setzeWert(KEY_EingefuegtKennzeichen, MetaText(textVon(b.eingefuegtKennzeichen)));
  entity_.setzeWert(KEY_Sonderdruck, MetaText(textVon(b.sonderdruck)));
  entity_.setzeWert(KEY_ErsteSeiteFeld, MetaFlag(b.ersteSeiteFeld != 0));
  entity_.setzeWert(KEY_VordruckZeilennummer, MetaText(textVon(b.vordruckZeilennummer)));
  entity_.setzeWert(KEY_DruckText, MetaText(textVon(b.druckText)));
  entity_.setzeWert(KEY_OberflaechenText, MetaText(textVon(b.oberflaechenText)));
  entity_.setzeWert(KEY_GlobalesFeld, MetaFlag(b.globalesFeld != 0));
  entity_.setzeWert(KEY_TransientField, MetaFlag(b.transientField != 0));
  entity_.setzeWert(KEY_ExplicitlyMandatory, MetaFlag(b.explicitlyMandatory != 0));
  // The address form of any_cast gives null when the Datenart has no such flag, which counts as
  // false. The field therefore has a flag in any case, and istUtf8 can rely on it.
  const MetaFlag* utf8 = boost::any_cast<MetaFlag>(&datenart.getWert(KEY_EncodingUTF8));
  entity_.setzeWert(KEY_EncodingUTF8, MetaFlag(utf8 != nullptr && *utf8));
  entity_.setzeWert(KEY_IndexFieldRequired4SbKzQuery, MetaText(textVon(b.indexFieldRequired4SbKzQuery)));
  // With a null array the key stays without a value, and sbKzEintrag then skips its repetition
  // step.
  if (b.sbKzRepetition != nullptr) {
    MetaSbKzRepetition positionen;
    // Negative entries are dropped, as the cast to unsigned would make them huge positions: {0,
    // -1, 2} becomes {0, 2}.
    for (int i = 0; i < b.sbKzRepetitionAnzahl; ++i)
      if (b.sbKzRepetition[i] >= 0) positionen.push_back(static_cast<unsigned long>(b.sbKzRepetition[i]));
    entity_.setzeWert(KEY_SbKzRepetition1, std::move(positionen));
  }
}

MetaFeld::~MetaFeld() = default;

// Reads the text straight from the store, past the derived answers of getWert. A key without a
// value, or with one of another type, gives an empty text; a key that is not allowed still throws.
const std::string& MetaFeld::gespeichert(const std::string& schluessel) const {
  static const std::string leer;
  const MetaText* t = boost::any_cast<MetaText>(&entity_.getWert(schluessel));
  return t == nullptr ? leer : *t;
}

// The type name comes from the format, not from the store, and decides most of the special cases
// below. A format without one gives an empty text, which matches none of them.
const std::string& MetaFeld::feldtyp() const {
  static const std::string leer;
  const MetaText* t = boost::any_cast<MetaText>(&format_->getParameter(KEY_Feldtyp));
  return t == nullptr ? leer : *t;
}

// Casts by value, which would throw without a flag; the constructor has stored one.
bool MetaFeld::istUtf8() const { return boost::any_cast<MetaFlag>(entity_.getWert(KEY_EncodingUTF8)); }

// Falls back to 2000 when the Datenart holds no text for the key. A text that does not start with
// a number makes std::stoi throw.
int MetaFeld::getVZ() const {
  const MetaText* vz = boost::any_cast<MetaText>(&datenart_->getWert(KEY_VZ));
  return vz == nullptr ? 2000 : std::stoi(*vz);
}

// Collects the highest index of each level and turns the SbKz records into a map keyed by full
// index lists. Take "/A/B/Feld" with maxima 1 for "/A" and 5 for "/A/B", and maxZeile 3: the
// levels are {1, 5, 3}. A record whose indices begin 2, 3 then gets the key {1, 2, 3}. The
// containers must be findable by then, and because the store is written, no reader may be active
// yet.
void MetaFeld::berechneIndexebenen() {
  const std::string& pfad = gespeichert(KEY_PfadName);
  MetaMaxIndices maxIndices;
  // Starts behind the leading slash, which would otherwise ask for the container of an empty path.
  for (std::size_t i = 1; i < pfad.size(); ++i) {
    if (pfad[i] != '/') continue;
    const boost::any c = datenart_->getWertParams(KEY_MetaContainer, {boost::any(pfad.substr(0, i))});
    const MetaContainerZeiger* container = boost::any_cast<MetaContainerZeiger>(&c);
    // A prefix without a container adds no level, nor does a container without KEY_MaxIndex. The
    // number of levels can thus be smaller than the number of path parts.
    if (container == nullptr || *container == nullptr) continue;
    if (const MetaMaxIndex* max = boost::any_cast<MetaMaxIndex>(&(*container)->getWert(KEY_MaxIndex)))
      maxIndices.push_back(*max);
  }
  // The innermost level is the line of the field itself, so the list has at least one entry.
  maxIndices.push_back(boost::any_cast<MetaMaxZeile>(entity_.getWert(KEY_MaxZeile)));

  // Levels that cannot repeat take 1; every other level the next of the
  // record's five indices.
  MetaSbKz sbKz;
  for (int e = 0; sbKz_ != nullptr && e < sbKzAnzahl_; ++e) {
    const MetaSbKzBeschreibung& eintrag = sbKz_[e];
    std::vector<long> schluessel;
    // Starts again at 0 for each record, as the indices belong to the record and not to the field.
    std::size_t naechster = 0;
    for (long max : maxIndices) {
      if (max < 2) {
        schluessel.push_back(1);
        continue;
      }
      // Must come before the read below, which would otherwise run past the record's array.
      if (naechster >= sizeof eintrag.index / sizeof eintrag.index[0])
        throw std::runtime_error("Fehlerhafte Codeerzeugung: Das Feld '" + pfad +
                                 "' hat mehr wiederholte Ebenen, als ein SbKz-Eintrag Indizes hat.");
      schluessel.push_back(eintrag.index[naechster++]);
    }
    // Two records with the same indices share one entry, and the later one wins.
    sbKz[schluessel] = {textVon(eintrag.code), textVon(eintrag.nummer)};
  }
  // The copy has to be made before the list is moved into the store on the next line.
  maxIndices_ = maxIndices;
  entity_.setzeWert(KEY_MaxIndices, std::move(maxIndices));
  entity_.setzeWert(KEY_SbKz, std::move(sbKz));
}

// Finds the container of the first path part: "/A/B/Feld" asks for "/A", since the search for the
// slash starts behind the leading one. A path with no further slash is asked for whole. An empty
// path or an unknown container gives null.
const IMetaContainer* MetaFeld::getDatenteil() const {
  const std::string& pfad = gespeichert(KEY_PfadName);
  const std::size_t slash = pfad.find('/', 1);
  const std::string teil = slash == std::string::npos ? pfad : pfad.substr(0, slash);
  if (teil.empty()) return nullptr;
  const boost::any c = datenart_->getWertParams(KEY_MetaContainer, {boost::any(teil)});
  const MetaContainerZeiger* container = boost::any_cast<MetaContainerZeiger>(&c);
  return container == nullptr ? nullptr : *container;
}

// A key outside the vocabulary goes straight to the store, which throws if it is not allowed. The
// result is a reference, so derived values live in members. call_once lets concurrent readers wait
// for the first one, and if the computation throws, the next call tries again.
const boost::any& MetaFeld::getWert(const std::string& schluessel) const {
  const int nummer = MetaEntity::schluesselNummer(schluessel);
  if (nummer < 0) return entity_.getWert(schluessel);
  switch (antworten().art(nummer)) {
    case Antwort::kDezimalTrenner:
      // The field's key and the Datenart's key are two constants that differ in the case of the
      // "t"; the value belongs to the Datenart.
      return datenart_->getWert(KEY_Dezimaltrenner);
    case Antwort::kName:
      std::call_once(nameFlag_, [this] { nameWert_ = MetaText(name_); });
      return nameWert_;
    case Antwort::kPflichtfeld:
      std::call_once(pflichtFlag_, [this] { pflicht_ = MetaFlag(enthaeltNull(pflichtListe_)); });
      return pflicht_;
    case Antwort::kVordruckPflichtfeld:
      std::call_once(vordruckPflichtFlag_,
                     [this] { vordruckPflicht_ = MetaFlag(enthaeltNull(vordruckPflichtListe_)); });
      return vordruckPflicht_;
    case Antwort::kSbKzFeld:
      // The path is resolved at the first read and the outcome then stays, even a null. The other
      // field must therefore be findable before anyone asks for this key.
      std::call_once(sbKzFeldFlag_, [this] {
        const boost::any f = datenart_->getWertParams(
            KEY_MetaFeld, {boost::any(gespeichert(KEY_IndexFieldRequired4SbKzQuery))});
        const MetaFeldZeiger* feld = boost::any_cast<MetaFeldZeiger>(&f);
        // An unknown field is stored as a null pointer, not as an empty any, so that sbKzEintrag
        // can take the value out with a throwing cast.
        sbKzFeld_ = MetaFeldZeiger(feld == nullptr ? nullptr : *feld);
      });
      return sbKzFeld_;
    case Antwort::kFormat:
      return formatWert(schluessel);
    case Antwort::kGespeichert:
      break;
  }
  return entity_.getWertNach(nummer);
}

// Answers the keys that belong to the format. Category values and the lengths of enumerations and
// strings are derived and cached here; the rest is passed on to the format.
const boost::any& MetaFeld::formatWert(const std::string& schluessel) const {
  if (schluessel == KEY_EnumerationCategoryValues) {
    std::call_once(kategorienFlag_, [this] {
      const MetaKategorien* k = nullptr;
      // Field types other than Enumeration answer an empty category list instead of no value.
      if (feldtyp() == "Enumeration")
        k = boost::any_cast<MetaKategorien>(&format_->getParameter(KEY_EnumerationCategoryValues));
      kategorien_ = k == nullptr ? MetaKategorien() : *k;
    });
    return kategorien_;
  }
  const bool min = schluessel == KEY_MinLaenge;
  if (min || schluessel == KEY_MaxLaenge) {
    if (feldtyp() == "Enumeration") {
      // One pass fills both lengths, so they share a flag. The values "1", "10" and "125" give the
      // minimum 1 and the maximum 3.
      std::call_once(enumLaengenFlag_, [this] {
        // An enumeration without values has the lengths 0.
        int kuerzeste = 0, laengste = 0;
        const MetaTextListe* werte =
            boost::any_cast<MetaTextListe>(&format_->getParameter(KEY_EnumerationWerte));
        const bool utf8 = istUtf8();
        for (std::size_t i = 0; werte != nullptr && i < werte->size(); ++i) {
          const int n = laenge((*werte)[i], utf8);
          // The first value sets both lengths; starting the comparison from 0 would pin the
          // minimum to 0.
          kuerzeste = i == 0 ? n : std::min(kuerzeste, n);
          laengste = i == 0 ? n : std::max(laengste, n);
        }
        enumMinLaenge_ = MetaZahl(kuerzeste);
        enumMaxLaenge_ = MetaZahl(laengste);
      });
      return min ? enumMinLaenge_ : enumMaxLaenge_;
    }
    // Both the type name and the class must fit, because the lengths are read through the getters
    // of FormatDefinitionString. Otherwise the format's own parameter answers.
    const auto* text = dynamic_cast<const FormatDefinitionString*>(format_.get());
    if (feldtyp() == "String" && text != nullptr) {
      if (min) {
        std::call_once(minLaengeFlag_, [this, text] { minLaenge_ = MetaZahl(text->getMinLaenge()); });
        return minLaenge_;
      }
      std::call_once(maxLaengeFlag_, [this, text] { maxLaenge_ = MetaZahl(text->getMaxLaenge()); });
      return maxLaenge_;
    }
  }
  return format_->getParameter(schluessel);
}

// Finds the record for an instance given by its indices v and, if the field depends on an index
// field, by that field's value w. With the levels {1, 5, 3}, the indices {1, 2, 3} and no index
// field, the key is {1, 2, 3}. Whatever does not fit ends in the pair of empty texts, not in an
// exception.
const std::pair<std::string, std::string>& MetaFeld::sbKzEintrag(const std::vector<int>& v,
                                                                 const std::string& w) const {
  const IMetaFeld* f = boost::any_cast<MetaFeldZeiger>(getWert(KEY_IndexFieldRequired4SbKzQuery));
  const MetaMaxIndices* max = boost::any_cast<MetaMaxIndices>(&entity_.getWert(KEY_MaxIndices));
  const MetaSbKz* sbKz = boost::any_cast<MetaSbKz>(&entity_.getWert(KEY_SbKz));
  // Before berechneIndexebenen has run, both values are missing and the answer is empty. Equal
  // sizes are needed for the comparison level by level below.
  if (max == nullptr || sbKz == nullptr || sbKz->empty() || v.size() != max->size()) return leeresPaar();
  // Indices count from 1: for the levels {1, 5, 3}, both {1, 0, 3} and {1, 6, 3} are refused.
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] < 1 || v[i] > (*max)[i]) return leeresPaar();
  std::vector<long> schluessel(v.begin(), v.end());
  if (f != nullptr) {
    if (w.empty()) return leeresPaar();
    const MetaTextListe* werte = boost::any_cast<MetaTextListe>(&f->getWert(KEY_EnumerationWerte));
    if (werte == nullptr) return leeresPaar();
    const auto it = std::find(werte->begin(), werte->end(), w);
    if (it == werte->end()) return leeresPaar();
    const MetaText* pfad = boost::any_cast<MetaText>(&f->getWert(KEY_PfadName));
    // The slashes in the index field's path tell which level its value selects: "/A/B/Index" has
    // three, so the position is 3 - 2 = 1.
    const long position =
        pfad == nullptr ? -1 : static_cast<long>(std::count(pfad->begin(), pfad->end(), '/')) - 2;
    // An index field deeper than the instance's levels names no position.
    if (position < 0 || position >= static_cast<long>(schluessel.size())) return leeresPaar();
    // The place of the value in the enumeration, counted from 1, replaces the index given by the
    // caller. With the values "X" and "Y", "Y" turns {1, 4, 3} into {1, 2, 3}.
    schluessel[static_cast<std::size_t>(position)] = (it - werte->begin()) + 1;
  } else if (!w.empty()) {
    // A value without an index field to interpret it is a mismatch, not something to ignore.
    return leeresPaar();
  }
  // Levels listed as repeating share the entry of index 1: position 2 turns {1, 2, 3} into {1, 2,
  // 1}. This comes after the index value is inserted, so it also overrides that value.
  if (const auto* wiederholt = boost::any_cast<MetaSbKzRepetition>(&entity_.getWert(KEY_SbKzRepetition1)))
    for (unsigned long p : *wiederholt)
      if (p < schluessel.size()) schluessel[p] = 1;
  const auto it = sbKz->find(schluessel);
  return it == sbKz->end() ? leeresPaar() : it->second;
}

// The code of the matching record, or an empty text if none matches.
const std::string& MetaFeld::getSbKz(const std::vector<int>& indizes, const std::string& wert) const {
  return sbKzEintrag(indizes, wert).first;
}

// The same look-up as getSbKz, but it answers the record's second text, its nummer.
const std::string& MetaFeld::getSbKzText(const std::vector<int>& indizes, const std::string& wert) const {
  return sbKzEintrag(indizes, wert).second;
}

// Runs the format's check in a context made for this one call and hands its result on. The result
// 1 means invalid, and meldung is written in that case alone; it may be null if the text is not
// wanted.
int MetaFeld::pruefe(const std::string& wert, const IIdentifier& identifier,
                     const DarstellungsKonfiguration& konfiguration, const IDefdatenSteuernummer* defdaten,
                     std::string* meldung) const {
  const IMetaDataValidierung& meta = datenart_->getMetaDataValidierung();
  LoggerImpl logger;
  ValidationLogger validationLogger(&logger);
  DatenImpl daten;
  ErgebnisFacade ergebnis;
  FeldWertKontext kontext;
  kontext.wert = wert;
  // The context holds addresses of the locals above and of the arguments, all of which last until
  // the check returns.
  kontext.identifier = &identifier;
  kontext.ergebnis = &ergebnis;
  kontext.keineMeldung = false;
  kontext.konfiguration = &konfiguration;
  kontext.defdaten = defdaten;
  kontext.logger = &validationLogger;
  kontext.daten = &daten;
  kontext.uldaTexte = meta.istQuelldatenart();
  kontext.utf8 = meta.istEncodingUTF8();
  const int r = format_->validiere(kontext, meta);
  if (r == 1 && meldung != nullptr) {
    const std::vector<ErgebnisFacadeEintrag> eintraege = ergebnis.getEintraege();
    // Every format reports the error it finds; the fallback keeps an invalid
    // value from passing as valid should one stay silent.
    *meldung = eintraege.empty() ? "Der Wert '" + wert + "' ist formal ungueltig." : eintraege.front().text;
  }
  return r;
}

// An empty result means that the value was not found invalid; otherwise the result is the message.
// Without a configuration, one with default display settings is built.
std::string MetaFeld::validiereEinzelwert(const std::string& wert,
                                          const DarstellungsKonfiguration* konfiguration,
                                          const IDefdatenSteuernummer* defdaten) const {
  const RtExternalIdentifier identifier(name_, {1, 1}, -2);
  // Declared outside the block because konfiguration may point into it until pruefe has finished.
  std::unique_ptr<DarstellungsKonfiguration> standard;
  if (konfiguration == nullptr) {
    standard = std::make_unique<DarstellungsKonfiguration>(
        boost::any_cast<MetaZeichen>(getWert(KEY_DezimalTrenner)), DarstellungsInformation(), getVZ());
    konfiguration = standard.get();
  }
  std::string meldung;
  return pruefe(wert, identifier, *konfiguration, defdaten, &meldung) == 1 ? meldung : std::string();
}

// Handles the keys whose answer depends on arguments. For the remaining keys the arguments are
// ignored and getWert answers.
boost::any MetaFeld::getWertParams(const std::string& schluessel,
                                   const std::vector<boost::any>& parameter) const {
  if (schluessel == KEY_WertZuordnung) {
    if (parameter.empty()) throw std::runtime_error("Anzahl der Parameter muss 1 sein");
    return datenart_->wertZuordnungFuer(gespeichert(KEY_PfadName),
                                        boost::any_cast<std::string>(parameter[0]));
  }
  if (schluessel == KEY_Validierung) return validierung(parameter);
  if (schluessel == KEY_WertTransformation) return wertTransformation(parameter);
  if (schluessel == KEY_MaxLaenge || schluessel == KEY_MinLaenge)
    return darstellungsLaenge(schluessel, parameter);
  return getWert(schluessel);
}

// Has three outcomes: true for a value that passes, NICHT_GEPRUEFT when the tax-office data is
// missing for a type that needs it, and an exception for an invalid value. The first two have
// different types, so a caller must look at the type before casting.
boost::any MetaFeld::validierung(const std::vector<boost::any>& parameter) const {
  if (parameter.empty())
    throw std::runtime_error(
        "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
  const std::string wert = boost::any_cast<std::string>(parameter[0]);
  // A second argument holding a null pointer counts the same as a missing one.
  const IDefdatenSteuernummer* defdaten = parameter.size() > 1 ? defdatenAus(parameter[1]) : nullptr;
  if (defdaten == nullptr && istSteuernummerTyp(feldtyp())) return ValidType::NICHT_GEPRUEFT;
  const std::string& pfad = gespeichert(KEY_PfadName);
  const RtExternalIdentifier identifier(pfad, {1, 1}, 1);
  const DarstellungsKonfiguration konfiguration(boost::any_cast<MetaZeichen>(getWert(KEY_DezimalTrenner)),
                                                DarstellungsInformation(), getVZ());
  // No message is requested, since the exception carries its own text with the value and the path.
  if (pruefe(wert, identifier, konfiguration, defdaten, nullptr) == 1)
    throw std::runtime_error("Der Wert '" + wert + "' ist fuer das Feld '" + pfad + "' nicht gueltig.");
  return MetaFlag(true);
}

// Converts a value of this field into one for a target field and checks the result there. The
// arguments are, in order, the value, the target field, the name of the conversion, a constant and
// the flag for negative values. The local pointers refer into the argument list, so nothing is
// copied.
boost::any MetaFeld::wertTransformation(const std::vector<boost::any>& parameter) const {
  const std::string* wert = nullptr;
  const IMetaFeld* zielFeld = nullptr;
  const std::string* artName = nullptr;
  const std::string* konstante = nullptr;
  bool negativWirdNull = false;
  std::string ziel;
  try {
    // Checked access: fewer than five parameters count as parameters of the
    // wrong kind.
    wert = &boost::any_cast<const std::string&>(parameter.at(0));
    zielFeld = boost::any_cast<MetaFeldZeiger>(parameter.at(1));
    artName = &boost::any_cast<const std::string&>(parameter.at(2));
    konstante = &boost::any_cast<const std::string&>(parameter.at(3));
    negativWirdNull = boost::any_cast<bool>(parameter.at(4));
    if (zielFeld == nullptr) throw std::invalid_argument("kein Zielfeld");
    ziel = boost::any_cast<MetaText>(zielFeld->getWert(KEY_PfadName));
  } catch (const std::runtime_error&) {
    // This handler must come before the general one, which would replace the text. Failed casts,
    // at() out of range and the invalid_argument above are not runtime_errors and so reach the
    // second handler.
    throw;
  } catch (const std::exception&) {
    throw std::runtime_error(
        "Der zweite Parameter muss drei Referencen in der Reihenfolge [String, IMetaFeld, "
        "KonvertierungsInformation] beinhalten.");
  }
  // These two calls stand outside the try blocks, so their own exceptions reach the caller
  // unchanged.
  const WertTransformation& transformation = getWertTransformation(feldtyp());
  const std::int32_t art = konvertierungsartAusText(*artName);
  std::string ergebnis;
  try {
    const KonvertierungsInformation info(art, *konstante, negativWirdNull);
    ergebnis = transformation.transformiere(*wert, info, *this, *zielFeld);
  } catch (const std::exception&) {
    throw std::runtime_error("Der Wert '" + *wert + "' kann nicht vom Quellfeld '" +
                             gespeichert(KEY_PfadName) + "' ins Zielfeld '" + ziel +
                             "' transformiert werden.");
  }
  // An empty result is refused without asking the target field. If this field has one of the
  // tax-number types, the target's check is skipped and a non-empty result is enough.
  bool gueltig = !ergebnis.empty();
  if (gueltig && !istSteuernummerTyp(feldtyp())) {
    try {
      // An exception is the sole sign of an invalid value. The return value is ignored, so
      // NICHT_GEPRUEFT counts as accepted.
      zielFeld->getWertParams(KEY_Validierung, {boost::any(ergebnis)});
    } catch (const std::runtime_error&) {
      gueltig = false;
    }
  }
  if (!gueltig)
    throw std::runtime_error("Der Wert '" + ergebnis + "' ist fuer das Zielfeld '" + ziel +
                             "' nicht gueltig.");
  return MetaText(ergebnis);
}

// Lengths of date and yes/no fields can depend on how the value is displayed; the caller passes
// the display settings as the one optional argument.
boost::any MetaFeld::darstellungsLaenge(const std::string& schluessel,
                                        const std::vector<boost::any>& parameter) const {
  if (parameter.size() > 1)
    throw std::runtime_error(
        "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
  const std::string& typ = feldtyp();
  // Without an argument, or for other types, the plain length answers, and the argument's type is
  // not examined.
  if (parameter.empty() || !(startsWith(typ, "Datum") || startsWith(typ, "Ja"))) return getWert(schluessel);
  const DarstellungsInformation* info = boost::any_cast<DarstellungsInformation>(&parameter[0]);
  if (info == nullptr)
    throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
  const DarstellungsKonfiguration k(boost::any_cast<MetaZeichen>(getWert(KEY_DezimalTrenner)), *info,
                                    getVZ());
  const bool max = schluessel == KEY_MaxLaenge;
  const bool utf8 = istUtf8();
  if (typ == "Ja") {
    // The text "null" marks a display value that is not set, so the format's length applies.
    // Otherwise minimum and maximum are equal, as there is a single text.
    if (k.getWertWahr() == "null") return getWert(schluessel);
    return MetaZahl(laenge(k.getWertWahr(), utf8));
  }
  if (typ == "JaNein") {
    // Each of the two texts falls back to the format's value on its own. "ja" and "nein" give the
    // minimum 2 and the maximum 4.
    const std::string wahr =
        k.getWertWahr() == "null" ? boost::any_cast<MetaText>(getWert(KEY_WertWahr)) : k.getWertWahr();
    const std::string falsch =
        k.getWertFalsch() == "null" ? boost::any_cast<MetaText>(getWert(KEY_WertFalsch)) : k.getWertFalsch();
    const int a = laenge(wahr, utf8), b = laenge(falsch, utf8);
    return MetaZahl(max ? std::max(a, b) : std::min(a, b));
  }
  const auto* datum = dynamic_cast<const FormatDefinitionDatum*>(format_.get());
  // Other types beginning with "Ja" have no display-dependent length.
  if (!startsWith(typ, "Datum") || datum == nullptr) return getWert(schluessel);
  // Ranges must be picked out first, because they also pass the cast to FormatDefinitionDatum.
  // Their length depends on the separator as well.
  if (const auto* bereich = dynamic_cast<const FormatDefinitionDatumBereich*>(datum)) {
    return MetaZahl(max ? k.getDatumsbereichslaenge(bereich->getDatumsformat(), bereich->getTrenner())
                        : k.getDatumsbereichslaengeIntern(bereich->getDatumsformat(), bereich->getTrenner()));
  }
  return MetaZahl(max ? k.getDatumslaenge(datum->getDatumsformat())
                      : k.getDatumslaengeIntern(datum->getDatumsformat()));
}

// Translates between the stored and the displayed form; nachOberflaeche selects the direction. The
// value is checked in the form it arrives in, and an invalid one throws before a result is
// returned.
std::string MetaFeld::convert(const std::string& wert, const DarstellungsInformation* info,
                              bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const {
  const auto* text = dynamic_cast<const FormatDefinitionString*>(format_.get());
  // Such fields take any text, so it goes back as it came, line breaks included.
  if (text != nullptr && text->isOhneWertpruefung()) return wert;
  const char trenner = boost::any_cast<MetaZeichen>(datenart_->getWert(KEY_Dezimaltrenner));
  const DarstellungsKonfiguration k(trenner, info != nullptr ? *info : DarstellungsInformation(), getVZ());
  // Done before the check, so that a line break counts as one character there: "a\r\nb" is checked
  // as "a\nb".
  const std::string v = wert.empty() ? wert : replaceAll(wert, "\r\n", "\n");
  std::string aus;
  std::string fehler;
  if (nachOberflaeche) {
    // The incoming value is in stored form here, so it is checked with default display settings;
    // info applies to the output alone.
    const DarstellungsKonfiguration gespeichert(trenner, DarstellungsInformation(), getVZ());
    fehler = validiereEinzelwert(v, &gespeichert, defdaten);
  } else if (feldtyp() == "Steuernummer") {
    // For this type the conversion runs before the check, so an exception from it comes first. The
    // result is kept and returned below once the check has passed.
    aus = format_->konvertiere(v, k, false, defdaten);
    fehler = validiereEinzelwert(v, &k, defdaten);
  } else {
    fehler = validiereEinzelwert(v, &k, defdaten);
  }
  if (!fehler.empty())
    throw FormalUngueltigException(
        "Der Wert '" + v + "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + fehler);
  // An empty aus means that nothing has been converted yet, or that the early conversion gave an
  // empty text; in both cases the conversion runs now.
  return aus.empty() ? format_->konvertiere(v, k, nachOberflaeche, defdaten) : aus;
}

}  // namespace briselrules_35_0
