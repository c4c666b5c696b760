// FieldContext: what a print formatter gets for one field: the data item,
// the engine's format state, the Veranlagungszeitraum (four digits, such as
// "2015") and the print data of the block (may be null).
//
//   FieldContext ctx(item.get());
//   ctx.setVeranlagungszeitraum("2015");
//   std::string anzeige = formatter->format(ctx, &zweiterText);
//
// Thread-safety: none; built on the stack for one call.
// Ownership: nothing is owned; the pointed-to objects outlive the context.
#pragma once

#include <string>

#include "host/IPrintDaten.h"
#include "host/print2/DataField.h"
#include "host/print2/FormatState.h"

namespace tavo {
namespace print2 {
namespace businesslogic {
namespace formatter {

class FieldContext {
 public:
  explicit FieldContext(DataField* item) : item_(item) {}
  virtual ~FieldContext() = default;

  DataField* getItem() const { return item_; }
  FormatState* getFormatState() const { return state_; }
  void setFormatState(FormatState* state) { state_ = state; }
  std::string getVeranlagungszeitraum() const { return veranlagungszeitraum_; }
  void setVeranlagungszeitraum(const std::string& vz) { veranlagungszeitraum_ = vz; }
  plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }
  void setPrintDaten(plugin2::iface::IPrintDaten* daten) { printDaten_ = daten; }

 private:
  DataField* item_;
  FormatState* state_ = nullptr;
  std::string veranlagungszeitraum_;
  plugin2::iface::IPrintDaten* printDaten_ = nullptr;
};

}  // namespace formatter
}  // namespace businesslogic
}  // namespace print2
}  // namespace tavo
