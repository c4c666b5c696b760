#include "rules/engine/internal/FeldPruefTabelle.h"

#include <exception>
#include <utility>

#include <boost/any.hpp>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {
namespace internal {

FeldPruefTabelle::FeldPruefTabelle(const IMetaDataValidierung& meta,
                                   const std::vector<std::string>& uniqueNamen) {
  felder_.reserve(2 * uniqueNamen.size());
  for (const std::string& unique : uniqueNamen) {
    trageEin(meta, unique);
    try {
      trageEin(meta, meta.getPfad(unique));
    } catch (const std::exception&) {
      // No path: the name stays with the meta data's own answer.
    }
  }
}

void FeldPruefTabelle::trageEin(const IMetaDataValidierung& meta, const std::string& name) {
  if (felder_.count(name) != 0) return;
  // The same queries, in the same order, as the check of a value asks them.
  try {
    if (!meta.istFeld(name)) return;
    FeldPruefDaten f;
    f.uniqueName = meta.getUniqueName(name);
    f.maxUsb = meta.getMaxUsb(f.uniqueName);
    f.maxIndices = &meta.getMaxIndicesVonFeld(f.uniqueName);
    try {
      f.pfad = meta.getPfad(name);
      f.mitPfad = true;
    } catch (const std::exception&) {
      // Only a data kind whose names are paths asks for it, and then gets
      // the meta data's own answer.
    }
    f.format = meta.getFormatDefinition(f.uniqueName);
    if (f.format != nullptr) {
      const auto* text = dynamic_cast<const FormatDefinitionString*>(f.format);
      f.ohneWertpruefung = text != nullptr && text->isOhneWertpruefung();
      const auto* feldtyp = boost::any_cast<MetaText>(&f.format->getParameter(KEY_Feldtyp));
      f.enumeration = feldtyp != nullptr && *feldtyp == "Enumeration";
    }
    felder_.emplace(name, std::move(f));
  } catch (const std::exception&) {
    // Left to the meta data, which throws again where the check asks.
  }
}

}  // namespace internal
}  // namespace briselrules_35_0
