// What the print fixations read of the block being printed, beyond
// IPrintDaten: the block's header and Vorsatz texts. The plug-in's print data
// offers it beside IPrintDaten; a fixation finds it with a cross cast of the
// print data. The request they read is the host's own, the print data's
// options.
//
//   const IRequest* anfrage = getDruckAnfrage(printDaten);         // null without one
//   const IDruckErklDaten* erkl = getDruckErklDaten(printDaten);   // null for another block
//
// Thread-safety: the rendering thread only.
// Ownership: the print data owns what it hands out; nothing is deleted here.
#pragma once

#include <string>

#include "host/ICase.h"
#include "host/IPrintDaten.h"

namespace tavo {
namespace qor2 {

// A data block's header: its recipient.
class IDruckNutzdatenblock {
 public:
  virtual ~IDruckNutzdatenblock() = default;
  // "F" for a tax office.
  virtual std::string getEmpfaengerId() const = 0;
  virtual std::string getEmpfaenger() const = 0;
};

// A block of an annual return: its Vorsatz texts.
class IDruckErklDaten : public IDruckNutzdatenblock {
 public:
  virtual std::string getZeitraum() const = 0;
  // "S" tax number, "O" Ordnungsbegriff.
  virtual std::string getOrdNrArt() const = 0;
  virtual std::string getStNr() const = 0;
  virtual std::string getID() const = 0;
  virtual std::string getIDEhefrau() const = 0;
  virtual std::string getVorgang() const = 0;
  virtual std::string getUnterfallart() const = 0;
  virtual std::string getTeleNummer() const = 0;
  virtual std::string getCopyright() const = 0;
  virtual std::string getBescheid() const = 0;
};

class IDruckQuelle {
 public:
  virtual ~IDruckQuelle() = default;
  // Null when there is no block.
  virtual const IDruckNutzdatenblock* getDruckNutzdatenblock() const = 0;
};

// The print data's source, or null when it offers none (or is null).
inline const IDruckQuelle* getDruckQuelle(const plugin2::iface::IPrintDaten* printDaten) {
  return dynamic_cast<const IDruckQuelle*>(printDaten);
}

// The request of the print data, or null.
inline const plugin2::iface::IRequest* getDruckAnfrage(const plugin2::iface::IPrintDaten* printDaten) {
  return printDaten != nullptr ? printDaten->getOptionen() : nullptr;
}

// The block of the print data, or null.
inline const IDruckNutzdatenblock* getDruckNutzdatenblock(const plugin2::iface::IPrintDaten* printDaten) {
  const IDruckQuelle* quelle = getDruckQuelle(printDaten);
  return quelle != nullptr ? quelle->getDruckNutzdatenblock() : nullptr;
}

// The block of the print data as a return, or null.
inline const IDruckErklDaten* getDruckErklDaten(const plugin2::iface::IPrintDaten* printDaten) {
  return dynamic_cast<const IDruckErklDaten*>(getDruckNutzdatenblock(printDaten));
}

}  // namespace qor2
}  // namespace tavo
