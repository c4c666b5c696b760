// getPfadName: the path of a field by its key (field number or name), read
// from the meta model, to build identifiers of fixed fields.
//
//   QORIdentifier id(getPfadName("3000013", meta));   // "/USt2A/.../3000013"
//
// Throws std::runtime_error with a German text when the meta model has no
// such field or answers in the wrong form.
#pragma once

#include <string>

#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace qor2 {

std::string getPfadName(const std::string& feldKey, const briselrules_35_0::IMetaDatenartVZApp* meta);

}  // namespace qor2
}  // namespace tavo
