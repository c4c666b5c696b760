/*
 * Turns a generated rule record into an entity that answers by key, resolving numeric field
 * references to fields and identifiers on the way. The constructor stores the texts first, then
 * handles the references and finally asks the data kind for the error field. A reference to an
 * unknown field is left out of both the identifiers and the field list. The identifiers are raw
 * pointers held by the owning set and by the stored value alike, so a reader of that value must
 * not use them after the rule is gone.
 */
#include "rules/engine/MetaRegel.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/RtInternalIdentifier.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// Record texts may be null, and building a std::string from a null pointer is undefined behaviour.
std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// Whole text as a decimal int; nothing for any other text.
std::optional<int> alsZahl(const std::string& s) {
  if (s.empty()) return std::nullopt;
  errno = 0;
  char* ende = nullptr;
  const long wert = std::strtol(s.c_str(), &ende, 10);
  // The end pointer rejects trailing characters such as "12a". The INT limits matter where long is
  // wider than int, as ERANGE does not report such values there.
  if (ende != s.c_str() + s.size() || errno == ERANGE || wert < INT_MIN || wert > INT_MAX)
    return std::nullopt;
  return static_cast<int>(wert);
}

// Calling an empty std::function would throw std::bad_function_call, so an empty one counts as "no
// field".
const IMetaFeld* bekanntesFeld(const MetaRegel::FeldVonNummer& feldVonNummer, int nummer) {
  return feldVonNummer ? feldVonNummer(nummer) : nullptr;
}

// The identifier of one reference; the qualifier may come from the next
// reference in the chain. Null when the reference names no known field.
std::unique_ptr<RtInternalIdentifier> baueIdentifier(const MetaRegelFeldReferenz& ref,
                                                     const MetaRegel::FeldVonNummer& feldVonNummer) {
  const IMetaFeld* feld = bekanntesFeld(feldVonNummer, ref.interneFeldnummer);
  if (feld == nullptr) return nullptr;
  std::string pfad;
  if (const MetaText* name = boost::any_cast<MetaText>(&feld->getWert(KEY_UniqueName))) pfad = *name;
  std::vector<int> indizes;
  const std::string indexText = text(ref.indizes);
  if (!indexText.empty())
    for (const std::string& teil : split(indexText, ','))
      if (std::optional<int> n = alsZahl(teil)) indizes.push_back(*n);
  IdentifierQualifier qualifier;
  const std::string qualifierText = text(ref.qualifier);
  if (!qualifierText.empty()) {
    qualifier = IdentifierQualifier(qualifierText);
  } else if (ref.naechste != nullptr) {
    if (std::unique_ptr<RtInternalIdentifier> naechster = baueIdentifier(*ref.naechste, feldVonNummer))
      qualifier = IdentifierQualifier(*naechster);
  }
  return std::make_unique<RtInternalIdentifier>(pfad, indizes, ref.usb, std::string(), qualifier);
}

}  // namespace

MetaRegel::MetaRegel(const IMetaDatenartVZApp& datenart, const FeldVonNummer& feldVonNummer,
                     const MetaRegelBeschreibung& beschreibung)
    : entity_(kRegelSchluessel), name_(text(beschreibung.name)) {
  entity_.setzeWert(KEY_Name, MetaText(name_));
  entity_.setzeWert(KEY_PfadName, MetaText(text(beschreibung.pfadName)));
  entity_.setzeWert(KEY_Fehlercode, MetaText(text(beschreibung.fehlercode)));
  entity_.setzeWert(KEY_Fehlertext, MetaText(text(beschreibung.fehlertext)));
  entity_.setzeWert(KEY_Regelart, MetaText(text(beschreibung.regelart)));
  MetaFeldListe felder;
  // The destructor does not run when this constructor throws, so the identifiers collected so far
  // are deleted in the handler.
  try {
    for (int i = 0; i < beschreibung.refAnzahl && beschreibung.refFelder != nullptr; ++i) {
      const MetaRegelFeldReferenz& ref = beschreibung.refFelder[i];
      std::unique_ptr<RtInternalIdentifier> id = baueIdentifier(ref, feldVonNummer);
      if (!id) continue;
      // Insert first, release second: if the insertion throws, the unique_ptr still frees the
      // identifier.
      identifier_.insert(id.get());
      id.release();
      felder.push_back(bekanntesFeld(feldVonNummer, ref.interneFeldnummer));
    }
    entity_.setzeWert(KEY_RefFelder, MetaRefFelder{{std::string(), felder}});
    entity_.setzeWert(KEY_ReferenzierteFeldIdentifierIntern,
                      MetaRefIdentifierIntern(identifier_.begin(), identifier_.end()));
    MetaFeldZeiger fehlerfeld = nullptr;
    const boost::any feld =
        datenart.getWertParams(KEY_MetaFeld, {boost::any(std::string(text(beschreibung.fehlerfeld)))});
    // The pointer form of any_cast gives null on another type instead of throwing, and the error
    // field then stays null.
    if (const MetaFeldZeiger* f = boost::any_cast<MetaFeldZeiger>(&feld)) fehlerfeld = *f;
    entity_.setzeWert(KEY_Fehlerfeld, fehlerfeld);
  } catch (...) {
    for (RtInternalIdentifier* id : identifier_) delete id;
    throw;
  }
}

// Capturing datenart by reference is enough, because the function is used only during construction
// and is not stored.
MetaRegel::MetaRegel(const MetaDatenartVZApp& datenart, const MetaRegelBeschreibung& beschreibung)
    : MetaRegel(
          datenart, [&datenart](int nummer) { return datenart.feldVonNummer(nummer); }, beschreibung) {}

MetaRegel::~MetaRegel() {
  for (RtInternalIdentifier* id : identifier_) delete id;
}

boost::any MetaRegel::getWertParams(const std::string& schluessel,
                                    const std::vector<boost::any>& parameter) const {
  (void)parameter;
  return getWert(schluessel);
}

}  // namespace briselrules_35_0
