// What the print fixations read of a print request and of the block being
// printed, beyond IPrintDaten: the request's print options and the block's
// header and Vorsatz texts. The plug-in's print data offers it beside
// IPrintDaten; a fixation finds it with a cross cast of the print data.
//
//   const IDruckQuelle* quelle = getDruckQuelle(printDaten);
//   const IDruckAnfrage* anfrage = quelle ? quelle->getDruckAnfrage() : nullptr;
//   const IDruckErklDaten* erkl = getDruckErklDaten(printDaten);   // null for another block
//
// Thread-safety: the rendering thread only.
// Ownership: the print data owns what it hands out; nothing is deleted here.
#pragma once

#include <string>

#include "host/IPrintDaten.h"

namespace tavo {
namespace qor2 {

// The request of a print, as far as the fixations ask it.
class IDruckAnfrage {
 public:
  virtual ~IDruckAnfrage() = default;
  // The short form of the data kind ("USt").
  virtual std::string getDatenart() const = 0;
  // "yyyymmddHHMMSS", empty when the case was not transmitted yet.
  virtual std::string getUebermittlungszeitpunkt() const = 0;
  // The manufacturer id.
  virtual std::string getKennung() const = 0;
  virtual std::string getTestmerker() const = 0;
  virtual std::string getHashcode() const = 0;
  virtual std::string getVorgang() const = 0;
  virtual bool isAuthentifiziert() const = 0;
  virtual bool isVorschau() const = 0;
  virtual bool isErsteSeiteDruck() const = 0;
  virtual std::string getFusstext() const = 0;
  virtual bool isOhneDokumenttyp() const = 0;
};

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
  // Null when the print has no request.
  virtual const IDruckAnfrage* getDruckAnfrage() const = 0;
  // Null when there is no block.
  virtual const IDruckNutzdatenblock* getDruckNutzdatenblock() const = 0;
};

// The print data's source, or null when it offers none (or is null).
inline const IDruckQuelle* getDruckQuelle(const plugin2::iface::IPrintDaten* printDaten) {
  return dynamic_cast<const IDruckQuelle*>(printDaten);
}

// The request of the print data, or null.
inline const IDruckAnfrage* getDruckAnfrage(const plugin2::iface::IPrintDaten* printDaten) {
  const IDruckQuelle* quelle = getDruckQuelle(printDaten);
  return quelle != nullptr ? quelle->getDruckAnfrage() : nullptr;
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
