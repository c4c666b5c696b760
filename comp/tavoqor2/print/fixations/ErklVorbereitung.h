// ErklVorbereitung: the print variables of an annual return: it runs a
// BaseFixation2 and adds the issue date, the signature block's texts, the
// manufacturer id, the tax number or Ordnungsbegriff lines, Telenummer,
// Vorgang, Veranlagungszeitraum, the adviser's phone number, the copyright
// and the output file name.
//
//   ErklVorbereitung erkl;
//   erkl.evaluate(state, argumente, fixierung, export_);   // BaseFixation2's PrintException passes
//
// Without data-set service nothing happens; without print data or with a
// block of another kind an error line is logged and nothing is exported.
// Thread-safety: the rendering thread only. Ownership: keeps nothing.
#pragma once

#include <list>
#include <string>

#include "comp/tavoqor2/print/DruckQuelle.h"
#include "host/ICase.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatFixationExternalClass.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {

class ErklVorbereitung : public FormatFixationExternalClass {
 public:
  void evaluate(FormatState& state, std::list<std::string> argumente, SimplyTypedMap& fixierung,
                SimplyTypedMap& export_) override;
  void finalize(FormatState& state) override;

  void exportHerstellerId(const plugin2::iface::IPrintDaten* printDaten, const SimplyTypedMap& fixierung,
                          SimplyTypedMap& export_);
  // False only when the block is no return.
  bool exportSteuernummerOderOrdnungsbegriff(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                                             const plugin2::iface::IPrintDaten* printDaten,
                                             const SimplyTypedMap& fixierung, SimplyTypedMap& export_);
  // Throws std::out_of_range for a Zeitraum of fewer than two characters.
  void exportVeranlagungszeitraumKurzform(const std::string& zeitraum, SimplyTypedMap& export_);
  void exportMitwirkungTelefon(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                               const SimplyTypedMap& fixierung, SimplyTypedMap& export_);
  void exportAusgabedateiname(const plugin2::iface::IRequest& anfrage, const qor2::IDruckErklDaten& block,
                              SimplyTypedMap& export_);
  bool leseFeldwert(FormatState& state, const std::string& kennung, std::string& wert);
};

}  // namespace print2
}  // namespace tavo
