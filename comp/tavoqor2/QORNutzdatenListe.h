// QORNutzdatenListe: the blocks of one tax case, in input order. A read hands
// it to the host's case, which keeps it; later operations get it back from
// the case and cast it to this class.
//
//   auto liste = std::make_unique<QORNutzdatenListe>();
//   liste->add(block);                 // shared with every holder of block
//   tavoCase->setNutzdaten(liste.release());
//
// Thread-safety: one operation at a time.
// Ownership: the blocks are shared; the case owns the list.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "comp/tavoqor2/QORDaten.h"
#include "host/INutzdaten.h"

namespace tavo {
namespace qor2 {

class QORNutzdatenListe : public plugin2::iface::INutzdaten {
 public:
  ~QORNutzdatenListe() override = default;
  void dump() const override;

  void add(std::shared_ptr<QORDaten> daten) { bloecke_.push_back(std::move(daten)); }
  std::size_t size() const { return bloecke_.size(); }
  // std::out_of_range outside the list; no ownership passes.
  QORDaten* at(std::size_t position) const { return bloecke_.at(position).get(); }

 private:
  std::vector<std::shared_ptr<QORDaten>> bloecke_;
};

}  // namespace qor2
}  // namespace tavo
