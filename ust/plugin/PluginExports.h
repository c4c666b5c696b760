// The functions the plug-in library exports, by the names the host looks up
// with dlsym. Nothing else of the library is visible to the host.
//
//   auto init = reinterpret_cast<TavoPluginInitialize>(dlsym(h, "tavo_plugin2_initialize"));
//   init(registrar);
//
// The version exports copy a text of at most 26 characters and its
// terminating zero: the caller's buffer must hold 27 bytes.
#pragma once

#include <list>

#include "host/IHostContext.h"
#include "host/IPluginRegistrar.h"
#include "host/IServices.h"

#define TAVO_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
TAVO_PLUGIN_EXPORT bool tavo_plugin2_initialize(tavo::plugin2::iface::IPluginRegistrar& registrar);
TAVO_PLUGIN_EXPORT void tavo_plugin_get_types(std::list<int>& typen);
TAVO_PLUGIN_EXPORT tavo::plugin2::iface::IBriselDataProcessingService*
tavo_plugin_get_dataprocessing_service_ust(tavo::plugin2::iface::IHostContext* context);
TAVO_PLUGIN_EXPORT tavo::plugin2::iface::IBriselDataProcessingService*
tavo_plugin_get_dataprocessing_service_ustdueoxu(tavo::plugin2::iface::IHostContext* context);
TAVO_PLUGIN_EXPORT tavo::plugin2::iface::IProcessingInfoService*
tavo_plugin_get_processinginformation_service_ust(tavo::plugin2::iface::IHostContext* context);
TAVO_PLUGIN_EXPORT tavo::plugin2::iface::IProcessingInfoService*
tavo_plugin_get_processinginformation_service_ustdueoxu(tavo::plugin2::iface::IHostContext* context);
TAVO_PLUGIN_EXPORT tavo::plugin2::iface::ISchemaResolverService* tavo_plugin_get_schema_resolver_service_ust(
    tavo::plugin2::iface::IHostContext* context);
TAVO_PLUGIN_EXPORT tavo::plugin2::iface::ISelectListService* tavo_plugin_get_selectlistservice_ust(
    tavo::plugin2::iface::IHostContext* context);
TAVO_PLUGIN_EXPORT void getTavoSharedLibFileversion(char* puffer);
TAVO_PLUGIN_EXPORT void getTavoSharedLibProductversion(char* puffer);
}

using TavoPluginInitialize = bool (*)(tavo::plugin2::iface::IPluginRegistrar&);
using TavoPluginGetTypes = void (*)(std::list<int>&);
using TavoPluginVersion = void (*)(char*);
