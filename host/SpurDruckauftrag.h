// SpurDruckauftrag: a print job of our host stand-in that prints nothing but
// writes down what would be printed. Its render runs the engine's rendering
// driven by the page description (print2::VorlagenRenderer) over the block's
// print data and appends the trace, headed by the block's number and PDF
// file name, to the sink it was given.
//
//   std::ostringstream spur;
//   SpurDruckauftrag job(spur);
//   int rc = service->print(tavoCase, parameter, &job);   // spur holds one trace per block
//
// A template fault or an exception of the print classes passes out of
// render unchanged (the plug-in's print road turns it into its failure
// code); the sink then holds the trace up to that point. Without a fault
// render answers the set code (0 unless setAntwort says otherwise).
// Thread-safety: one render at a time; the sink is written on the caller's
// thread.
// Ownership: the sink is the caller's and must outlive the job; the job
// keeps nothing of a render beyond the trace it wrote.
#pragma once

#include <ostream>
#include <string>

#include "host/IServices.h"
#include "host/print2/VorlagenRenderer.h"

namespace tavo {
namespace plugin2 {
namespace iface {

class SpurDruckauftrag : public IPrintJob {
 public:
  explicit SpurDruckauftrag(std::ostream& spur, print2::VorlagenOptionen optionen = {});

  int render(ICase* tavoCase, IPrintDaten* daten, tavo::print2::ObjectFactory* factory,
             const std::string& pageDescription, bool mehrereBloecke, int reserviert) override;

  // The code a render answers after a rendering without fault.
  void setAntwort(int code) { antwort_ = code; }
  const print2::VorlagenOptionen& getOptionen() const { return optionen_; }

 private:
  std::ostream& spur_;
  print2::VorlagenOptionen optionen_;
  int antwort_ = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
