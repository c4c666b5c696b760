// The configured version of the transfer format and its namespace URI.
//
//   int version = getBriselXmlVersion(context);     // 8 when not configured
//   std::string ns = getSchemaNamespace(version);   // "Nicht unterstuetzt" but for 11
//
// Thread-safety: no shared state. Ownership: the settings object stays the
// host's.
#pragma once

#include <string>

#include "host/IHostContext.h"

namespace tavo {
namespace qor2 {

constexpr int kBriselXmlVersionStandard = 8;

// The host setting of the XML version; 8 when the host has no settings, or
// the query fails.
int getBriselXmlVersion(plugin2::iface::IHostContext* context);

// The filing standard's namespace URI of the version; "Nicht unterstuetzt"
// for every version but 11.
std::string getSchemaNamespace(int version);
std::string getSchemaNamespace(plugin2::iface::IHostContext* context);

}  // namespace qor2
}  // namespace tavo
