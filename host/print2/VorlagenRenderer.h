// VorlagenRenderer: the engine's rendering of one data block driven by the
// print template (page description). It reads the template, creates the
// components, the fixation and the conditions the template names through
// the ObjectFactory (or takes the engine's own classes), fills the global
// store with the template's globals and the print mode, runs the fixation
// and publishes its exports, chooses the page furniture, walks the run data
// (forms, blocks, MZI rows, Untersachbereiche, fields) with the attendants'
// hooks, chooses every field's layout by its conditions, renders the
// triggered elements and writes a trace of what would be printed.
//
//   print2::ObjectFactory factory;
//   registriereDruckklassen(factory);
//   std::ostringstream spur;
//   print2::VorlagenRenderer(factory).render(seitenbeschreibung, &printDaten, spur);
//
// The block's values are read once and indexed by field, form and MZI row,
// so a rendering takes time linear in the values, however many rows a
// repeated field has.
// The trace is stable: maps in name order, no addresses, no times. A
// template fault (not XML, no "tavoprint" root, a class neither registered
// nor the engine's own, a missing configuration or layout) throws
// PrintException with a German text; what the print classes throw passes
// out unchanged. On an exception the trace holds what was done until then.
// The program initialises the XML library (XMLPlatformUtils::Initialize)
// before the first rendering; the renderer never does.
// Thread-safety: one rendering at a time per object.
// Ownership: the factory and the print data are the caller's and must
// outlive the call; everything the rendering creates dies with it.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "host/IPrintDaten.h"
#include "host/print2/ObjectFactory.h"

namespace tavo {
namespace print2 {

struct VorlagenOptionen {
  // The template's "konfiguration" to use.
  std::string konfiguration = "swhersteller";
  // The int print mode in the global store: 1 preview, 2 live, 3 debug.
  int druckmodus = 2;
  // Further global variables the engine sets (such as "tavo.betriebsmodus").
  std::map<std::string, std::string> globaleVariablen;
  // Fields (by path) the engine hands over as items of the old data API.
  std::set<std::string> felderAlsDataField;
};

class VorlagenRenderer {
 public:
  explicit VorlagenRenderer(ObjectFactory& factory, VorlagenOptionen optionen = {});

  // Renders the block's print data; the trace goes to `spur`.
  void render(const std::string& seitenbeschreibung, plugin2::iface::IPrintDaten* daten, std::ostream& spur);

 private:
  ObjectFactory& factory_;
  VorlagenOptionen optionen_;
};

// The class names the engine brings itself: the renderer component, the PDF
// elements and its conditions.
const std::set<std::string>& getHostKlassen();

}  // namespace print2
}  // namespace tavo
