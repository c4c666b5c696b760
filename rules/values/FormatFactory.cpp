// createFormatDefinition: the format object of a parameter record, typed or
// by its kind code.
#include "rules/values/FormatFactory.h"

#include <memory>

#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionJa.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionVordefiniert.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {
namespace {

// The format class must be named by the caller, while the record type is deduced. It compiles only
// if the class has a constructor for that record.
template <typename Format, typename Parameter>
std::unique_ptr<IFormatDefinition> erzeuge(const Parameter& parameter) {
  return std::make_unique<Format>(parameter);
}

// Nothing can verify the cast, so the pointer must really refer to a Parameter record. The
// restored type selects the matching overload below, and release() gives the raw pointer to the
// caller, who must delete it.
template <typename Parameter>
IFormatDefinition* ausZeiger(const void* parameter) {
  return createFormatDefinition(*static_cast<const Parameter*>(parameter)).release();
}

}  // namespace

std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterZahl& p) {
  return erzeuge<FormatDefinitionZahl>(p);
}
// Texts and both enumeration records build the same class; the constructor chosen by the record
// type tells them apart.
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterString& p) {
  return erzeuge<FormatDefinitionString>(p);
}
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterDatum& p) {
  return erzeuge<FormatDefinitionDatum>(p);
}
// A date range has its own class, unlike the enumerations, which share one with texts.
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterDatumBereich& p) {
  return erzeuge<FormatDefinitionDatumBereich>(p);
}
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterJa& p) {
  return erzeuge<FormatDefinitionJa>(p);
}
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterJaNein& p) {
  return erzeuge<FormatDefinitionJaNein>(p);
}
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterVordefiniert& p) {
  return erzeuge<FormatDefinitionVordefiniert>(p);
}
// The result reports getTyp() 1 like a plain text, although the kind code of this record is 7.
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterEnumeration& p) {
  return erzeuge<FormatDefinitionString>(p);
}
// Here too getTyp() gives 1, while the kind code is 8.
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterOffeneEnumeration& p) {
  return erzeuge<FormatDefinitionString>(p);
}

// The untyped entry of tables that keep a kind code beside a record pointer.
IFormatDefinition* createFormatDefinition(int formatArt, const void* parameter) {
  // A missing record gives null whatever the kind code, so callers must test the result before
  // use.
  if (parameter == nullptr) return nullptr;
  // The labels come from kFormatArt, so code and record type cannot drift apart, and two records
  // with the same code would not compile. Code 7, for example, reads the pointer as
  // FormatParameterEnumeration and yields a FormatDefinitionString. A new record type needs its
  // own case here besides its overload.
  switch (formatArt) {
    case kFormatArt<FormatParameterZahl>:
      return ausZeiger<FormatParameterZahl>(parameter);
    case kFormatArt<FormatParameterString>:
      return ausZeiger<FormatParameterString>(parameter);
    case kFormatArt<FormatParameterDatum>:
      return ausZeiger<FormatParameterDatum>(parameter);
    case kFormatArt<FormatParameterDatumBereich>:
      return ausZeiger<FormatParameterDatumBereich>(parameter);
    case kFormatArt<FormatParameterJa>:
      return ausZeiger<FormatParameterJa>(parameter);
    case kFormatArt<FormatParameterJaNein>:
      return ausZeiger<FormatParameterJaNein>(parameter);
    case kFormatArt<FormatParameterVordefiniert>:
      return ausZeiger<FormatParameterVordefiniert>(parameter);
    case kFormatArt<FormatParameterEnumeration>:
      return ausZeiger<FormatParameterEnumeration>(parameter);
    case kFormatArt<FormatParameterOffeneEnumeration>:
      return ausZeiger<FormatParameterOffeneEnumeration>(parameter);
    // An unknown code, such as 9, gives null instead of an exception.
    default:
      return nullptr;
  }
}

}  // namespace briselrules_35_0
