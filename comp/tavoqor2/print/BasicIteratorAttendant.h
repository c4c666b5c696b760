// BasicIteratorAttendant: fills the field variables of the current field
// (value formatted by its field format, Kennzahl and second text, Sachbereich,
// the Sachbereich key), the spacing before the first field of a block or MZI
// area, and the numbers of the current form, Untersachbereich and MZI area.
// Offers the texts of legal-form and religion keys to subclasses.
//
//   for a cent amount "123456" with Kennzahl "81": feld.wert = feld.kzwert = "1.234,56", feld.kz = "81"
//
// Thread-safety: one rendering thread; shared names are thread-safe statics.
// Ownership: created and released by the print engine.
#pragma once

#include <string>

#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatStateVariables.h"
#include "host/print2/IteratorAttendant.h"

namespace tavo {
namespace print2 {

class BasicIteratorAttendant : public IteratorAttendant {
 public:
  void beginBlock(FormatState& state, void* x) override;
  void beginField(FormatState& state, void* x, BaseIntrusivePtr<DataField> item) override;
  void beginVordruck(FormatState& state, FormatTemplateInstanceAbstract* instanz, int nr) override;
  void beginUntersachbereich(FormatState& state, void* x, int usb) override;
  void beginMziBereich(FormatState& state, void* x, int mzi) override;

  // The display text and the second text of the item by its field format.
  virtual void formatiereWert(FormatState& state, BaseIntrusivePtr<DataField> item, std::string* anzeige,
                              std::string* zweiterText);
  virtual std::string getRechtsformText(BaseIntrusivePtr<DataField> item);
  virtual std::string getReligionText(FormatState& state, BaseIntrusivePtr<DataField> item,
                                      int veranlagungszeitraum);

  bool getDataSetService(FormatState& state, BaseIntrusivePtr<DataSetServiceTavoDataImpl>& out) const;
  bool getVariables(FormatState& state, int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
  // "export.meta.veranlagungszeitraum" of the local store; "" without one.
  std::string getVeranlagungszeitraum(FormatState& state) const;
  // Marks the next field as the first of its block or MZI area.
  void setzeAbstandVorErstemFeld(BaseIntrusivePtr<FormatStateVariables> variablen) const;
};

}  // namespace print2
}  // namespace tavo
