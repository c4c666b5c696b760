/*
 * Builds the exception of a failed validation run from the meta data, so that throwing code
 * supplies just the message and the origin is filled in uniformly.
 */
#include "rules/engine/BriselRulesException.h"

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/RtIdentifierTemplate.h"

namespace briselrules_35_0 {

ValidatorException erzeugeValidatorException(const IMetaDataValidierung& meta, const std::string& message) {
  return ValidatorException(meta.getAnwendung(), versionsTeil(meta), meta.getDatenart(), message);
}

void werfeValidatorException(const IMetaDataValidierung& meta, const std::string& message) {
  throw erzeugeValidatorException(meta, message);
}

}  // namespace briselrules_35_0
