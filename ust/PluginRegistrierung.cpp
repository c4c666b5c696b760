/*
 * Announces to the host which services the plug-in offers and which exported functions create
 * them. registriere reports the versions first, then builds one property map per data kind and
 * passes each registration a service kind, a factory name, a data kind and the matching map. Both
 * maps come from getPluginInformation, so a property added there reaches both data kinds; only the
 * data kind's name and the print template entry set them apart afterwards. The factory exports use
 * the same validator through getValidator.
 */
#include "ust/PluginRegistrierung.h"

#include <boost/any.hpp>

#include "comp/tavoqor2/print/PrintUtils.h"
#include "ust/print/Druckvorlage_2015_50.h"
#include "util/Version.h"

namespace tavo {
namespace ust {

namespace iface = plugin2::iface;

const char* const kDatenartUSt = "USt_2015";
const char* const kDatenartUStDueOxu = "UStDueOxu_2015";
// The factory names must match the extern "C" functions in PluginExports.cpp letter for letter.
// They are registered as text, so the compiler does not notice a difference.
const char* const kFactoryDataProcessingUSt = "tavo_plugin_get_dataprocessing_service_ust";
const char* const kFactoryDataProcessingUStDueOxu = "tavo_plugin_get_dataprocessing_service_ustdueoxu";
const char* const kFactoryProcessingInfoUSt = "tavo_plugin_get_processinginformation_service_ust";
const char* const kFactoryProcessingInfoUStDueOxu = "tavo_plugin_get_processinginformation_service_ustdueoxu";
const char* const kFactorySchemaResolver = "tavo_plugin_get_schema_resolver_service_ust";
const char* const kFactorySelectList = "tavo_plugin_get_selectlistservice_ust";

namespace {

using Eigenschaften = std::map<std::string, std::string>;

// Only a non-empty text counts; an existing key is never replaced.
void putIfNotEmpty(Eigenschaften& map, const std::string& schluessel, const boost::any& wert) {
  // The pointer form of any_cast gives null for an empty value or another type instead of
  // throwing, so such a property is simply left out.
  const auto* text = boost::any_cast<std::string>(&wert);
  if (text != nullptr && !text->empty()) map.insert({schluessel, *text});
}

}  // namespace

tavo_50_2015::QOValidator_tavo_50_2015& getValidator() {
  static tavo_50_2015::QOValidator_tavo_50_2015 validator;
  return validator;
}

Eigenschaften getPluginInformation(const briselrules_35_0::IQOValidator& validator) {
  Eigenschaften map;
  putIfNotEmpty(map, "Label-Information", validator.getWert("Version"));
  putIfNotEmpty(map, "Branch-Information", validator.getWert("BranchUrsprung"));
  putIfNotEmpty(map, "Datenart", validator.getWert("Datenart"));
  // The local keeps the value alive while flag points into it. True adds "Veranlagungszeitraum"
  // from "VZ", false adds "Version" from "AppVersion", and a value that is not exactly a bool adds
  // neither.
  const boost::any vzBasiert = validator.getWert("VZbasiert");
  if (const auto* flag = boost::any_cast<bool>(&vzBasiert)) {
    if (*flag)
      putIfNotEmpty(map, "Veranlagungszeitraum", validator.getWert("VZ"));
    else
      putIfNotEmpty(map, "Version", validator.getWert("AppVersion"));
  }
  map.insert({"QOR Runtime-Version", "35_0"});
  return map;
}

void registriere(iface::IPluginRegistrar& registrar, const briselrules_35_0::IQOValidator& validator,
                 const std::string& produktVersion, const std::string& dateiVersion) {
  registrar.setVersions(produktVersion, dateiVersion, util::getFileVersion());
  Eigenschaften ust = getPluginInformation(validator);
  Eigenschaften dueOxu = getPluginInformation(validator);
  // Assignment through operator[] replaces the "Datenart" taken from the validator; insert would
  // keep the old value.
  dueOxu["Datenart"] = "UStDueOxu";

  registrar.registerService(iface::kServiceSelectList, kFactorySelectList, kDatenartUSt, ust);
  registrar.registerService(iface::kServiceProcessingInfo, kFactoryProcessingInfoUSt, kDatenartUSt, ust);
  registrar.registerService(iface::kServiceSchemaResolver, kFactorySchemaResolver, kDatenartUSt, ust);
  registrar.registerService(iface::kServiceSelectList, kFactorySelectList, kDatenartUStDueOxu, dueOxu);
  registrar.registerService(iface::kServiceProcessingInfo, kFactoryProcessingInfoUStDueOxu,
                            kDatenartUStDueOxu, dueOxu);
  registrar.registerService(iface::kServiceSchemaResolver, kFactorySchemaResolver, kDatenartUStDueOxu,
                            dueOxu);
  registrar.registerService(iface::kServiceDataProcessing, kFactoryDataProcessingUStDueOxu,
                            kDatenartUStDueOxu, dueOxu);

  // Added only now because the three earlier registrations of "USt_2015" pass the same map without
  // this entry.
  ust["Druckvorlage-Information"] =
      qor2::PrintUtils::getDruckvorlageInformation(kDruckvorlageInformationUSt2015);
  registrar.registerService(iface::kServiceDataProcessing, kFactoryDataProcessingUSt, kDatenartUSt, ust);
}

}  // namespace ust
}  // namespace tavo
