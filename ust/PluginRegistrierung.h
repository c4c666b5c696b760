// What the plug-in tells the host about itself: the names of its data kinds
// and factory exports, the property map of a data kind, the registration of
// its eight services and the one validator of the process.
//
//   registriere(registrar, getValidator());   // what the initialise export does
//
// Thread-safety: getValidator's static is created once, thread-safe; the
// rest builds its values per call.
#pragma once

#include <map>
#include <string>

#include "host/IPluginRegistrar.h"
#include "rules/engine/IQOValidator.h"
#include "rules/generated/tavo_50_2015/QOValidator_tavo_50_2015.h"

namespace tavo {
namespace ust {

extern const char* const kDatenartUSt;
extern const char* const kDatenartUStDueOxu;
extern const char* const kFactoryDataProcessingUSt;
extern const char* const kFactoryDataProcessingUStDueOxu;
extern const char* const kFactoryProcessingInfoUSt;
extern const char* const kFactoryProcessingInfoUStDueOxu;
extern const char* const kFactorySchemaResolver;
extern const char* const kFactorySelectList;

// The process-wide validator; created on first use, never deleted by a service.
tavo_50_2015::QOValidator_tavo_50_2015& getValidator();

// The property map of a data kind from the validator's values. Asks only
// getWert, which leaves the validator's meta data unbuilt.
std::map<std::string, std::string> getPluginInformation(const briselrules_35_0::IQOValidator& validator);

// Versions, then the eight services in the host's expected order; only the
// data processing of "USt_2015", registered last, carries the print
// template's information.
void registriere(plugin2::iface::IPluginRegistrar& registrar, const briselrules_35_0::IQOValidator& validator,
                 const std::string& produktVersion, const std::string& dateiVersion);

}  // namespace ust
}  // namespace tavo
