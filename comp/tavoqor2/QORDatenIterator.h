// QORDatenIterator: a position in the value map of one block, for the rules
// runtime (IDatenIterator) and the print engine (IPrintDatenIterator).
//
//   for (QORDatenIterator it(daten.getWerte()); it.hasNext(); it.next())
//     use(*it.getIdentifier(), it.getWert());
//
// Ownership: does not own the block, which must outlive it.
#pragma once

#include <string>

#include "comp/tavoqor2/QORDaten.h"
#include "host/IPrintDatenIterator.h"
#include "rules/engine/IDatenIterator.h"

namespace tavo {
namespace qor2 {

class QORDatenIterator : public briselrules_35_0::IDatenIterator, public plugin2::iface::IPrintDatenIterator {
 public:
  explicit QORDatenIterator(const QORDaten::Werte& werte) : pos_(werte.begin()), end_(werte.end()) {}
  QORDatenIterator(QORDaten::Werte::const_iterator pos, QORDaten::Werte::const_iterator end)
      : pos_(pos), end_(end) {}
  ~QORDatenIterator() override = default;

  bool hasNext() const override { return pos_ != end_; }
  void next() override { ++pos_; }
  // The map's own key, valid as long as the value is stored.
  const QORIdentifier* getIdentifier() const override { return &pos_->first; }
  std::string getWert() const override { return pos_->second; }

 private:
  QORDaten::Werte::const_iterator pos_;
  QORDaten::Werte::const_iterator end_;
};

}  // namespace qor2
}  // namespace tavo
