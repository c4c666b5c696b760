/*
 * Stores attribute values under text keys for an entity that accepts just the keys given to its
 * constructor. A fixed vocabulary of key texts is numbered by array position, and one shared hash
 * table turns a text into its number. Each entity maps that number to a place in its compact value
 * list; accepted keys outside the vocabulary go into a separate map instead. Reading and writing
 * follow the same two paths, and both raise SchluesselNichtDefiniertException for a key the entity
 * does not accept. An accepted key without a value reads as an empty boost::any.
 */
#include "rules/engine/MetaEntity.h"

#include <cstring>
#include <utility>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/SchluesselNichtDefiniertException.h"

namespace briselrules_35_0 {

namespace {

// Every key text of the runtime, numbered by its place here.
const std::string* const kVokabular[] = {&KEY_AdditivPflichtfeld,
                                         &KEY_Anwendung,
                                         &KEY_ApplikationsBedingungen,
                                         &KEY_AppVersion,
                                         &KEY_BenutzerEntscheidet,
                                         &KEY_BranchUrsprung,
                                         &KEY_Container,
                                         &KEY_ContainerListe,
                                         &KEY_Datenart,
                                         &KEY_DatenuebernahmeInnerhalbVonVZ,
                                         &KEY_Dezimaltrenner,
                                         &KEY_DezimalTrenner,
                                         &KEY_DruckText,
                                         &KEY_EinfuelldatenAusVorjahr,
                                         &KEY_EingefuegtKennzeichen,
                                         &KEY_EncodingUTF8,
                                         &KEY_EnumerationCategoryValues,
                                         &KEY_EnumerationFreitextBezeichnung,
                                         &KEY_EnumerationOberflaechenwerte,
                                         &KEY_EnumerationWerte,
                                         &KEY_ErsteSeiteFeld,
                                         &KEY_ExplicitlyMandatory,
                                         &KEY_Fehlercode,
                                         &KEY_Fehlerfeld,
                                         &KEY_Fehlertext,
                                         &KEY_FelderListe,
                                         &KEY_Feldnamen_Eindeutig,
                                         &KEY_Feldtyp,
                                         &KEY_Format,
                                         &KEY_FormatKennzeichen,
                                         &KEY_FuehrendeNullen,
                                         &KEY_GlobalesFeld,
                                         &KEY_GruppenIDFuerNaechsteFreie,
                                         &KEY_IndexFieldRequired4SbKzQuery,
                                         &KEY_IndexFields,
                                         &KEY_InterneNr,
                                         &KEY_Jahressteuer,
                                         &KEY_LangName,
                                         &KEY_MaxAnzahlUSB,
                                         &KEY_MaxIndex,
                                         &KEY_MaxIndices,
                                         &KEY_MaxLaenge,
                                         &KEY_MaxNachkommastellen,
                                         &KEY_MaxUSB,
                                         &KEY_MaxZeile,
                                         &KEY_MetaContainer,
                                         &KEY_MetaFeld,
                                         &KEY_MetaFeldEindeutig,
                                         &KEY_MetaRegel,
                                         &KEY_MinLaenge,
                                         &KEY_MitOberflaeche,
                                         &KEY_Muster,
                                         &KEY_Nachkommastellen,
                                         &KEY_Name,
                                         &KEY_NoValueValidation,
                                         &KEY_NullErlaubt,
                                         &KEY_OberflaechenText,
                                         &KEY_PfadName,
                                         &KEY_Pflichtfeld,
                                         &KEY_PflichtFelder,
                                         &KEY_QOHostname,
                                         &KEY_QOServletname,
                                         &KEY_QOVersion,
                                         &KEY_QuellDatenarten,
                                         &KEY_Quelleinheit,
                                         &KEY_ReferenzierteFeldIdentifierIntern,
                                         &KEY_RefFelder,
                                         &KEY_RefIdentifier,
                                         &KEY_RefVordrucke,
                                         &KEY_Regelart,
                                         &KEY_RegelListe,
                                         &KEY_SbKz,
                                         &KEY_SbKzRepetition1,
                                         &KEY_Sonderdruck,
                                         &KEY_SortedData,
                                         &KEY_SortInfo,
                                         &KEY_SValue,
                                         &KEY_TeilBekanntArt,
                                         &KEY_Teilgenerierung,
                                         &KEY_TransientField,
                                         &KEY_UniqueName,
                                         &KEY_USBIndexFeld,
                                         &KEY_Validierung,
                                         &KEY_Version,
                                         &KEY_Vordruck,
                                         &KEY_VordruckPflichtfeld,
                                         &KEY_VordruckZeilennummer,
                                         &KEY_Vorkommastellen,
                                         &KEY_Vorzeichen,
                                         &KEY_VZ,
                                         &KEY_VZbasiert,
                                         &KEY_VZFuerDatumsErgaenzung,
                                         &KEY_WertFalsch,
                                         &KEY_WertTransformation,
                                         &KEY_WertWahr,
                                         &KEY_WertZuordnung,
                                         &KEY_XMLReader,
                                         &KEY_XMLWriter,
                                         &KEY_Zeilenumbruch,
                                         &KEY_ZielDatenart,
                                         &KEY_Zieleinheit,
                                         &KEY_ZuordnungBenoetigteZielFelder,
                                         &KEY_ZuordnungEinfuelldaten,
                                         &KEY_ZuordnungReferenzierteQuellfelder,
                                         &KEY_Zusatzpruefung};
// The position in kVokabular is the key number, so a key added or removed there needs
// kAnzahlSchluessel changed as well; otherwise the loops and number ranges built on the constant
// would no longer match the array.
static_assert(sizeof kVokabular / sizeof kVokabular[0] == MetaEntity::kAnzahlSchluessel);

// FNV-1a with 32 bits; the unsigned arithmetic wraps by design. The cast to unsigned char keeps
// bytes from 0x80 upwards from being sign-extended, so the result does not depend on the
// signedness of char.
std::uint32_t streuwert(const char* text, std::size_t laenge) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < laenge; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
  return h;
}

// Open addressing over the vocabulary: a slot holds a key number + 1, 0 is
// free. Built once, read-only afterwards.
class Schluesseltabelle {
 public:
  // Must stay a power of two, because the slot is cut out with & (kGroesse - 1), and larger than
  // the vocabulary: both probe loops end only at a free slot or a match. The 105 keys leave 407
  // slots free.
  static constexpr std::size_t kGroesse = 512;

  // Reads the KEY_ strings, so they must be initialised before the first look-up. Texts are not
  // compared here: if two entries had the same text, nummer() would find the lower number and
  // never the higher one.
  Schluesseltabelle() {
    for (int n = 0; n < MetaEntity::kAnzahlSchluessel; ++n) {
      const std::string& text = *kVokabular[n];
      // The mask acts as modulo 512: the text "a" hashes to 0xE40C292C and starts at slot 300. If
      // that slot is taken, the next one is tried, wrapping from 511 to 0.
      std::size_t i = streuwert(text.data(), text.size()) & (kGroesse - 1);
      while (platz_[i] != 0) i = (i + 1) & (kGroesse - 1);
      platz_[i] = static_cast<std::int16_t>(n + 1);
    }
  }

  // Follows the same probe sequence as the constructor. A free slot proves the text is absent,
  // since entries are never removed; the answer is then -1. The comparison is exact, including
  // case.
  int nummer(const std::string& text) const {
    std::size_t i = streuwert(text.data(), text.size()) & (kGroesse - 1);
    for (;;) {
      const int n = platz_[i] - 1;
      if (n < 0) return -1;
      const std::string& k = *kVokabular[n];
      if (k.size() == text.size() && std::memcmp(k.data(), text.data(), k.size()) == 0) return n;
      i = (i + 1) & (kGroesse - 1);
    }
  }

 private:
  // The zero initialisation is required: it marks every slot as free before the constructor
  // probes.
  std::int16_t platz_[kGroesse] = {};
};

// Built on the first call, which the language makes thread-safe, and shared by all entities.
const Schluesseltabelle& tabelle() {
  static const Schluesseltabelle t;
  return t;
}

}  // namespace

// Takes a list ended by a null pointer; a null list gives an entity that accepts no key. For a
// vocabulary key, an unknown key, a second vocabulary key and the first one again, the places are
// 0 and 1, and the unknown key is recorded only as accepted.
MetaEntity::MetaEntity(const char* const* schluessel) {
  // -1 means that this entity does not accept the key; 0 would already be a valid place.
  platz_.fill(-1);
  for (; schluessel != nullptr && *schluessel != nullptr; ++schluessel) {
    const std::string text = *schluessel;
    // A repeated key must not get a second place. This also limits werte_ to one element per
    // vocabulary key, so at most 105, which fits std::int8_t.
    if (!erlaubteSchluessel_.insert(text).second) continue;
    const int n = schluesselNummer(text);
    if (n < 0) continue;
    // Taken before emplace_back, so size() is the index of the element about to be added.
    platz_[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(werte_.size());
    werte_.emplace_back();
  }
}

int MetaEntity::schluesselNummer(const std::string& text) { return tabelle().nummer(text); }

// No range check: the number must come from the vocabulary, and the -1 of schluesselNummer must be
// filtered out first.
const std::string& MetaEntity::schluesselText(int nummer) { return *kVokabular[nummer]; }

const std::string& MetaEntity::getName() const {
  static const std::string name = "MetaEntity";
  return name;
}

// One shared empty object, so that getters returning a reference have something lasting to refer
// to when no value is set.
const boost::any& MetaEntity::leererWert() {
  static const boost::any leer;
  return leer;
}

// Spares the hashing when the caller already knows the key number. The number must be within the
// vocabulary; -1 would index far outside platz_.
const boost::any& MetaEntity::getWertNach(int nummer) const {
  const int p = platz_[static_cast<std::size_t>(nummer)];
  if (p < 0) throw SchluesselNichtDefiniertException(schluesselText(nummer), this);
  const boost::any& wert = werte_[static_cast<std::size_t>(p)];
  // An unset value answers with the shared object, not with its own element, so a reference
  // fetched before the value is set stays empty afterwards.
  return wert.empty() ? leererWert() : wert;
}

const boost::any& MetaEntity::getWert(const std::string& schluessel) const {
  const int n = schluesselNummer(schluessel);
  if (n >= 0) return getWertNach(n);
  // Separates a key that is not accepted, which raises, from one that is accepted but has no value
  // yet, which reads as empty.
  if (erlaubteSchluessel_.count(schluessel) == 0) throw SchluesselNichtDefiniertException(schluessel, this);
  const auto it = andere_.find(schluessel);
  return it == andere_.end() ? leererWert() : it->second;
}

// Replaces an earlier value; passing an empty boost::any makes the key read as unset again. Places
// are fixed by the constructor, so setting a vocabulary key never adds an element to werte_.
void MetaEntity::setzeWert(const std::string& schluessel, boost::any wert) {
  const int n = schluesselNummer(schluessel);
  const int p = n >= 0 ? platz_[static_cast<std::size_t>(n)] : -1;
  if (p >= 0) {
    werte_[static_cast<std::size_t>(p)] = std::move(wert);
    return;
  }
  // A vocabulary key without a place was not in the constructor's list, so n >= 0 settles it
  // without searching the set. The exception leaves the stored values unchanged.
  if (n >= 0 || erlaubteSchluessel_.count(schluessel) == 0)
    throw SchluesselNichtDefiniertException(schluessel, this);
  andere_[schluessel] = std::move(wert);
}

}  // namespace briselrules_35_0
