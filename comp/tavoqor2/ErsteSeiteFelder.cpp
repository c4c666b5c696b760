/*
 * Walks the meta model depth first from one container path. Each call looks its container up by
 * path, adds the flagged fields to the shared set and then calls itself with the path of each
 * sub-container. Missing entries are skipped, but a value of an unexpected type leaves as
 * boost::bad_any_cast.
 */
#include "comp/tavoqor2/ErsteSeiteFelder.h"

#include <memory>
#include <vector>

#include <boost/any.hpp>

#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "rules/engine/MetaWerte.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

namespace {

// Null when there is no value under the key. Otherwise the pointer leads into the any that holds
// the value and must not outlive it.
template <typename T>
const T* liste(const rt::IMetaEntity& entity, const std::string& key) {
  const boost::any& wert = entity.getWert(key);
  return wert.empty() ? nullptr : &boost::any_cast<const T&>(wert);
}

// A missing value counts as false.
bool flag(const rt::IMetaEntity& entity, const std::string& key) {
  const boost::any& wert = entity.getWert(key);
  return !wert.empty() && boost::any_cast<rt::MetaFlag>(wert);
}

}  // namespace

void collectErsteSeiteFelder(const std::string& pfad, const rt::IMetaDatenartVZApp* meta,
                             std::set<const rt::IIdentifier*>& felder) {
  const rt::IMetaContainer* container = nullptr;
  if (meta != nullptr) {
    const boost::any antwort =
        meta->getWertParams("MetaContainer", std::vector<boost::any>{boost::any(pfad)});
    // Only a pointer is taken out of the answer, so it stays usable after the local any is gone.
    if (!antwort.empty()) container = boost::any_cast<const rt::IMetaContainer*>(antwort);
  }
  if (container == nullptr) {
    logPlugin(kLogFehler, "Unerwarteter Fehler: MetaContainer für Kontext " + pfad + " ist NULL.");
    return;
  }
  if (const auto* feldListe = liste<rt::MetaFeldListe>(*container, "FelderListe")) {
    for (const rt::IMetaFeld* feld : *feldListe) {
      if (feld == nullptr) {
        logPlugin(kLogFehler, "Unerwarteter Fehler: MetaFeld in Kontext " + pfad + " ist NULL.");
        continue;
      }
      if (!flag(*feld, "ErsteSeiteFeld")) continue;
      auto id = std::make_unique<QORIdentifier>(
          boost::any_cast<const std::string&>(feld->getWert("PfadName")), std::vector<int>{0, 0}, kKeinUsb);
      // The set takes over the identifier only once it is inserted; if the insert throws, the
      // unique_ptr still deletes it. The set compares addresses, not paths, so a field reached
      // twice is held twice.
      if (felder.insert(id.get()).second) id.release();
    }
  }
  if (const auto* unter = liste<rt::MetaContainerListe>(*container, "ContainerListe")) {
    for (const rt::IMetaContainer* c : *unter) {
      if (c == nullptr) {
        logPlugin(kLogFehler, "Unerwarteter Fehler: MetaContainer in Kontext " + pfad + " ist NULL.");
        continue;
      }
      collectErsteSeiteFelder(boost::any_cast<const std::string&>(c->getWert("PfadName")), meta, felder);
    }
  }
}

}  // namespace qor2
}  // namespace tavo
