/*
 * Forms the C interface through which the host loads the plug-in. tavo_plugin2_initialize
 * registers the services by factory name; the host then calls the named functions, each of which
 * returns a new object that takes over the context passed in. These objects share the one
 * validator from getValidator, directly or through its meta data. The version texts are stored
 * once and serve both the registration and the two version exports.
 */
#include "ust/plugin/PluginExports.h"

#include <cstring>

#include "comp/tavoqor2/ProcessingInfoService.h"
#include "comp/tavoqor2/SelectListService.h"
#include "ust/PluginRegistrierung.h"
#include "ust/SchemaResolverService.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStProcessingInfo.h"
#include "ust/print/Druckvorlage_2015_50.h"

#ifndef TAVO_PLUGIN_PRODUKT_VERSION
// Used only if the build does not define the version. It must be a string literal, as it is joined
// to the marker at compile time.
#define TAVO_PLUGIN_PRODUKT_VERSION "1, 0, 0, 0"
#endif
#ifndef TAVO_PLUGIN_DATEI_VERSION
#define TAVO_PLUGIN_DATEI_VERSION "1, 0, 0, 0"
#endif

namespace {

namespace iface = tavo::plugin2::iface;

// Stored behind their markers so that the versions can be found in the file.
// `used`: the optimiser folds the exports' copies into immediate stores and
// would drop the arrays, markers and all.
__attribute__((used)) const char kProduktVersion[] = "\xC2\xA7TAVOVERSIONPROD=" TAVO_PLUGIN_PRODUKT_VERSION;
// The hex escape ends at the T because T is not a hex digit. A marker text starting with a letter
// from A to F would be swallowed by the escape.
__attribute__((used)) const char kDateiVersion[] = "\xC2\xA7TAVOVERSIONFILE=" TAVO_PLUGIN_DATEI_VERSION;
// The version exports get no buffer size: the host's buffer holds 27 bytes.
static_assert(sizeof(TAVO_PLUGIN_PRODUKT_VERSION) - 1 <= 26, "product version longer than 26 characters");
// sizeof counts the terminating zero, hence the minus one: 26 characters and the zero fill the 27
// bytes exactly.
static_assert(sizeof(TAVO_PLUGIN_DATEI_VERSION) - 1 <= 26, "file version longer than 26 characters");

// Returns a pointer into the stored text, not a copy: behind the product marker, "1, 0, 0, 0" is
// left. The text must contain an equals sign, since strchr would otherwise give null. The first
// one counts, and the markers have none before it.
const char* nachMarke(const char* text) { return std::strchr(text, '=') + 1; }

}  // namespace

extern "C" {

// The names of these functions are part of the contract: C linkage keeps them as written, and the
// kFactory constants repeat them.
bool tavo_plugin2_initialize(iface::IPluginRegistrar& registrar) {
  tavo::ust::registriere(registrar, tavo::ust::getValidator(), nachMarke(kProduktVersion),
                         nachMarke(kDateiVersion));
  return true;
}

// Appends to the host's list and keeps what is already in it.
void tavo_plugin_get_types(std::list<int>& typen) { typen.push_back(2); }

iface::IBriselDataProcessingService* tavo_plugin_get_dataprocessing_service_ust(
    iface::IHostContext* context) {
  return new tavo::ust::UStDataProcessingService(
      context, &tavo::ust::getValidator(), tavo::ust::druckvorlage2015_50(),
      static_cast<std::int32_t>(tavo::ust::druckvorlage2015_50Laenge()),
      &tavo::ust::kDruckvorlageInformationUSt2015);
}

iface::IBriselDataProcessingService* tavo_plugin_get_dataprocessing_service_ustdueoxu(
    iface::IHostContext* context) {
  // This data kind has no template, so the bytes are null and the size 0, but it still passes a
  // descriptor of its own.
  return new tavo::ust::UStDataProcessingService(context, &tavo::ust::getValidator(), nullptr, 0,
                                                 &tavo::ust::kDruckvorlageInformationUStDueOxu2015);
}

iface::IProcessingInfoService* tavo_plugin_get_processinginformation_service_ust(
    iface::IHostContext* context) {
  auto* service = new tavo::qor2::ProcessingInfoService(context);
  // Filled before the service is handed out, so the host never sees it without its properties.
  tavo::ust::fillUStProperties(*service);
  return service;
}

iface::IProcessingInfoService* tavo_plugin_get_processinginformation_service_ustdueoxu(
    iface::IHostContext* context) {
  auto* service = new tavo::qor2::ProcessingInfoService(context);
  tavo::ust::fillUStDueOxuProperties(*service);
  return service;
}

iface::ISchemaResolverService* tavo_plugin_get_schema_resolver_service_ust(iface::IHostContext* context) {
  return new tavo::ust::SchemaResolverService(context);
}

iface::ISelectListService* tavo_plugin_get_selectlistservice_ust(iface::IHostContext* context) {
  // Asking for the meta data here is what needs the full model; registration gets by with getWert.
  return new tavo::qor2::SelectListService(context, tavo::ust::getValidator().getMetaDaten());
}

// strcpy also writes the terminating zero, so the host's buffer must have room for it.
void getTavoSharedLibFileversion(char* puffer) { std::strcpy(puffer, nachMarke(kDateiVersion)); }

void getTavoSharedLibProductversion(char* puffer) { std::strcpy(puffer, nachMarke(kProduktVersion)); }
}
