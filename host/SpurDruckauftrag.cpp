#include "host/SpurDruckauftrag.h"

#include "host/IPrintDaten.h"
#include "host/print2/ObjectFactory.h"
#include "host/print2/PrintException.h"

namespace tavo {
namespace plugin2 {
namespace iface {

SpurDruckauftrag::SpurDruckauftrag(std::ostream& spur, print2::VorlagenOptionen optionen)
    : spur_(spur), optionen_(std::move(optionen)) {}

int SpurDruckauftrag::render(ICase*, IPrintDaten* daten, tavo::print2::ObjectFactory* factory,
                             const std::string& pageDescription, bool mehrereBloecke, int) {
  if (factory == nullptr) throw print2::PrintException("Keine ObjectFactory uebergeben", __FILE__, __LINE__);
  // Straight into the sink: a trace can be large, and on a fault the sink
  // holds what was done until then.
  if (daten != nullptr) {
    spur_ << "druck block " << daten->getIndex() + 1 << " von " << daten->getAnzahl()
          << (mehrereBloecke ? " (mehrere)" : "") << " datei=" << daten->getDateiname() << '\n';
  } else {
    spur_ << "druck ohne Druckdaten\n";
  }
  print2::VorlagenRenderer(*factory, optionen_).render(pageDescription, daten, spur_);
  return antwort_;
}

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
