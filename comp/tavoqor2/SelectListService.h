// The select-list service: writes the value lists of the fields whose values
// come from an open list (field type "NichtAbgeschlosseneEnumeration") as the
// document "TavoGetAuswahlListen".
//
//   SelectListService s(context, validator.getMetaDaten());
//   std::string doc;
//   int rc = s.getSelectList("", doc);   // every open list of the data kind
//   int rc = s.getSelectList("0100070", doc);  // the list of one field
//
// Codes: 0 when a list was written; 610001008 when the field is unknown or
// there is no open list; 610001032 when a field of the meta model has no key.
// The out text is cleared first, so a reused text never passes as a list.
// Thread-safety: keeps no state between calls; the meta model is read-only.
// Ownership: owns the host context; the meta model stays the validator's.
#pragma once

#include <string>

#include "comp/tavoqor2/BasePluginService.h"
#include "host/IServices.h"
#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace qor2 {

// The default namespace of the select-list document.
extern const char* const kAuswahlListenNamespace;

class SelectListService : public BasePluginService<plugin2::iface::ISelectListService> {
 public:
  SelectListService(plugin2::iface::IHostContext* context, const briselrules_35_0::IMetaDatenartVZApp* meta);

  int getSelectList(const std::string& feldKennung, std::string& dokument) override;

 private:
  const briselrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace qor2
}  // namespace tavo
