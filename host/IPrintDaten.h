// IPrintDaten: the print data of one data block as the host's print engine
// and the print classes ask it: values, field meta data and block facts.
// The plug-in implements it (one object per rendered block).
//
//   std::string kz = daten.getKennzahl(identifier);
//   std::string text = daten.getOberflaechenwert(feldname, wert);
//
// Thread-safety: used on the rendering thread only.
// Ownership: the implementer's; valid during one render call.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "host/IPrintDatenIterator.h"
#include "host/IPrintIdentifier.h"

namespace tavo {
namespace plugin2 {
namespace iface {

class INutzdatenblock;
class IPrintParameter;
class IRequest;

class IPrintDaten {
 public:
  virtual ~IPrintDaten() = default;
  virtual std::string getWert(const IPrintIdentifier& id) const = 0;
  // A new iterator over all values; the caller deletes it.
  virtual IPrintDatenIterator* getDatenIterator() const = 0;
  virtual std::string getFeldPfad(const IPrintIdentifier& id) const = 0;
  virtual std::string getKennzahl(const IPrintIdentifier& id) const = 0;
  virtual std::string getFeldtyp(const IPrintIdentifier& id) const = 0;
  virtual std::string getSachbereich(const IPrintIdentifier& id) const = 0;
  virtual std::string getOberflaechenwert(const std::string& feldname, const std::string& wert) const = 0;
  virtual std::string getSonderdruck(const IPrintIdentifier& id) const = 0;
  virtual std::string getFormat(const IPrintIdentifier& id) const = 0;
  virtual int getNachkommastellen(const IPrintIdentifier& id) const = 0;
  virtual bool istErsteSeiteFeld(const IPrintIdentifier& id) const = 0;
  virtual bool istZusatzFeld(const IPrintIdentifier& id) const = 0;
  virtual bool hatEindeutigeFeldnamen() const = 0;
  virtual IRequest* getOptionen() const = 0;
  virtual IPrintParameter* getDruckParameter() const = 0;
  virtual INutzdatenblock* getNutzdatenblock() const = 0;
  // False when the block holds no value for the path; else out stands on it.
  virtual bool getFeldIterator(const std::string& pfad,
                               boost::shared_ptr<IPrintDatenIterator>& out) const = 0;
  virtual bool hatFeld(const std::string& pfad) const = 0;
  virtual bool getFeldnameZuKennung(const std::string& kennung, std::string& pfad) const = 0;
  virtual int getIndex() const = 0;
  virtual int getAnzahl() const = 0;
  virtual std::string getDateiname() const = 0;
  virtual void setSbKzUnterdrueckt(bool unterdrueckt) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
