// The Ordnungsbegriff of a VAT declaration that applies for a new tax number:
// tax office (4) + name key (4) + the last two postcode digits + Telenummer
// (3), thirteen characters in all.
//
//   tavo::ust::bildeNamensschluessel("Müller GmbH", 4);   // "MLLR"
//
// Thread-safety: none needed; the word table is constant.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "comp/tavoqor2/Anreichern.h"
#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace ust {

// The words that say nothing about a name, upper case, in the order they are
// taken out (a longer word before the shorter one it contains).
const std::vector<std::string>& namensschluesselWoerter();

std::string bildeNamensschluessel(const std::string& name, std::size_t laenge);

class UStOrdnungsmerkmal : public qor2::IOrdnungsbegriff {
 public:
  explicit UStOrdnungsmerkmal(const briselrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
  std::string createOrdnungsbegriff(plugin2::iface::IRequest& request, qor2::QORErklDaten& daten,
                                    qor2::ProcessingContext& context) override;

 private:
  const briselrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace ust
}  // namespace tavo
