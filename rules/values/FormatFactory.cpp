// createFormatDefinition: the format object of a format kind code.
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {

IFormatDefinition* createFormatDefinition(int formatArt, const void* parameter) {
  if (parameter == nullptr) return nullptr;
  switch (formatArt) {
    case 2: return new FormatDefinitionDatum(*static_cast<const FormatParameterDatum*>(parameter));
    case 3: return new FormatDefinitionDatumBereich(*static_cast<const FormatParameterDatumBereich*>(parameter));
    default: return nullptr;
  }
}

}  // namespace briselrules_35_0
