/*
 * Hands out three names fixed at build time. Each string is built from its macro on the first call
 * and shared from then on, so callers may keep the reference; a missing macro stops the build.
 */
#include "comp/tavoqor2/print/PluginName.h"

#ifndef TAVO_PRINT_PLUGIN_NAME
#error "TAVO_PRINT_PLUGIN_NAME is a build setting"
#endif
#ifndef TAVO_PRINT_DATENART
#error "TAVO_PRINT_DATENART is a build setting"
#endif
#ifndef TAVO_PRINT_MODULWORT
#error "TAVO_PRINT_MODULWORT is a build setting"
#endif

namespace tavo {
namespace qor2 {

const std::string& getDruckPluginName() {
  static const std::string name(TAVO_PRINT_PLUGIN_NAME);
  return name;
}

const std::string& getDruckDatenart() {
  static const std::string name(TAVO_PRINT_DATENART);
  return name;
}

const std::string& getDruckModulwort() {
  static const std::string name(TAVO_PRINT_MODULWORT);
  return name;
}

}  // namespace qor2
}  // namespace tavo
