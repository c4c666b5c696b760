// createFormatDefinition: the format object of a format kind code.
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionJa.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionVordefiniert.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {
namespace {

template <typename Format, typename Parameter>
IFormatDefinition* erzeuge(const void* parameter) {
  return new Format(*static_cast<const Parameter*>(parameter));
}

}  // namespace

IFormatDefinition* createFormatDefinition(int formatArt, const void* parameter) {
  if (parameter == nullptr) return nullptr;
  switch (formatArt) {
    case 0:
      return erzeuge<FormatDefinitionZahl, FormatParameterZahl>(parameter);
    case 1:
      return erzeuge<FormatDefinitionString, FormatParameterString>(parameter);
    case 2:
      return erzeuge<FormatDefinitionDatum, FormatParameterDatum>(parameter);
    case 3:
      return erzeuge<FormatDefinitionDatumBereich, FormatParameterDatumBereich>(parameter);
    case 4:
      return erzeuge<FormatDefinitionJa, FormatParameterJa>(parameter);
    case 5:
      return erzeuge<FormatDefinitionJaNein, FormatParameterJaNein>(parameter);
    case 6:
      return erzeuge<FormatDefinitionVordefiniert, FormatParameterVordefiniert>(parameter);
    case 7:
      return erzeuge<FormatDefinitionString, FormatParameterEnumeration>(parameter);
    case 8:
      return erzeuge<FormatDefinitionString, FormatParameterOffeneEnumeration>(parameter);
    default:
      return nullptr;
  }
}

}  // namespace briselrules_35_0
