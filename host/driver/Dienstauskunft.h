// What the driver tells of the three small services of a data kind: every
// property of the processing information, the select list of a field key,
// the schema resolver's answers and each schema it carries, inflated and
// checked against the sizes it reports.
//
//   Dienste d;
//   d.information = {"tavo_plugin_get_processinginformation_service_ust", std::move(info)};
//   ...
//   bool gut = berichteDienste("USt_2015", d, "", std::cout, zeile);
//
// The schemas are found as a host finds them: the one the schema location
// names, then every schema that one of them includes, imports or redefines.
// A schema named with a folder (the filing standard's base schemas) is the
// host's own; that the plug-in does not deliver it is no failure.
//
// Thread-safety: one call uses its services on the calling thread. The
// caller initialises Xerces-C.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/IServices.h"
#include "host/driver/HostObjekte.h"

namespace tavo {
namespace driver {

template <class Service>
struct Dienst {
  std::string factory;               // the registered factory export
  std::unique_ptr<Service> service;  // null: none registered for the data kind
};

struct Dienste {
  Dienst<iface::IProcessingInfoService> information;
  Dienst<iface::ISelectListService> auswahlliste;
  Dienst<iface::ISchemaResolverService> schema;
};

// The properties a host asks of the processing information, in this order.
const std::vector<std::string>& verarbeitungsEigenschaften();

// Prints every answer to out and each failure as a line to zeile; true when
// every service is there and every schema the plug-in delivers inflates to
// exactly the size it reports.
bool berichteDienste(const std::string& datenart, const Dienste& dienste, const std::string& feldKennung,
                     std::ostream& out, Terminalzeile& zeile);

// Inflates the zlib stream of `gespeichert` bytes into text; false with the
// reason in fehler when the bytes are no single whole stream or do not
// inflate to exactly `entpackt` bytes. Never writes more than `entpackt`
// bytes.
bool entpacke(const char* daten, int gespeichert, int entpackt, std::string& text, std::string& fehler);

// The schemaLocation of every include, import and redefine of an XML Schema
// document, in document order; false with the reason in fehler when the
// text is no well-formed XML or holds a DOCTYPE. Nothing outside the text is
// read.
bool schemaVerweise(const std::string& schema, std::vector<std::string>& verweise, std::string& fehler);

}  // namespace driver
}  // namespace tavo
