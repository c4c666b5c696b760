// PrintDaten: the print data of one data block, as the host's print engine
// and our print classes ask it: the block's values, the field meta data of
// the data kind (Kennzahl, Sachbereich, formats, enumeration texts) and the
// facts of the print call. It also offers the fixations' view of the block
// (IDruckQuelle); they read the request through getOptionen.
//
//   PrintDaten daten(&block, i, n, &validator, request, parameter, dateiname);
//   job->render(tavoCase, &daten, factory, vorlage, n > 1, 0);
//
// A field the meta model does not know is logged (level 3) and answered
// with the operation's fallback. A meta value of the wrong type throws
// boost::bad_any_cast out of the operation, on to the caller of the render.
// Thread-safety: the rendering thread only.
// Ownership: block, validator, request and print parameter are not owned and
// must outlive the object; it lives for one render call.
#pragma once

#include <memory>
#include <string>

#include "comp/tavoqor2/QORDaten.h"
#include "comp/tavoqor2/print/DruckQuelle.h"
#include "host/ICase.h"
#include "host/IPrintDaten.h"
#include "host/IPrintParameter.h"
#include "rules/engine/IQOValidator.h"

namespace tavo {
namespace qor2 {

class PrintDaten : public plugin2::iface::IPrintDaten, public IDruckQuelle {
 public:
  PrintDaten(QORDaten* block, int index, int anzahl, briselrules_35_0::IQOValidator* validator,
             plugin2::iface::IRequest* optionen, plugin2::iface::IPrintParameter* druckParameter,
             std::string dateiname);
  ~PrintDaten() override;
  PrintDaten(const PrintDaten&) = delete;
  PrintDaten& operator=(const PrintDaten&) = delete;

  std::string getWert(const plugin2::iface::IPrintIdentifier& id) const override;
  plugin2::iface::IPrintDatenIterator* getDatenIterator() const override;
  std::string getFeldPfad(const plugin2::iface::IPrintIdentifier& id) const override;
  std::string getKennzahl(const plugin2::iface::IPrintIdentifier& id) const override;
  std::string getFeldtyp(const plugin2::iface::IPrintIdentifier& id) const override;
  std::string getSachbereich(const plugin2::iface::IPrintIdentifier& id) const override;
  std::string getOberflaechenwert(const std::string& feldname, const std::string& wert) const override;
  std::string getSonderdruck(const plugin2::iface::IPrintIdentifier& id) const override;
  std::string getFormat(const plugin2::iface::IPrintIdentifier& id) const override;
  int getNachkommastellen(const plugin2::iface::IPrintIdentifier& id) const override;
  bool istErsteSeiteFeld(const plugin2::iface::IPrintIdentifier& id) const override;
  bool istZusatzFeld(const plugin2::iface::IPrintIdentifier& id) const override;
  bool hatEindeutigeFeldnamen() const override;
  plugin2::iface::IRequest* getOptionen() const override;
  plugin2::iface::IPrintParameter* getDruckParameter() const override;
  plugin2::iface::INutzdatenblock* getNutzdatenblock() const override;
  bool getFeldIterator(const std::string& pfad,
                       boost::shared_ptr<plugin2::iface::IPrintDatenIterator>& out) const override;
  bool hatFeld(const std::string& pfad) const override;
  bool getFeldnameZuKennung(const std::string& kennung, std::string& pfad) const override;
  int getIndex() const override;
  int getAnzahl() const override;
  std::string getDateiname() const override;
  void setSbKzUnterdrueckt(bool unterdrueckt) override;
  virtual const std::string& getFeldname(const plugin2::iface::IPrintIdentifier& id) const;

  // The fixations' view of the block: a return's Vorsatz texts, else its
  // recipient.
  const IDruckNutzdatenblock* getDruckNutzdatenblock() const override;

 private:
  const briselrules_35_0::IMetaFeld* metaFeld(const std::string& name) const;
  const briselrules_35_0::IMetaDatenartVZApp* metaDaten() const;
  // The stored value at the identifier of the path, or the end.
  QORDaten::Werte::const_iterator suche(const std::string& pfad) const;

  QORDaten* block_;
  int index_;
  int anzahl_;
  briselrules_35_0::IQOValidator* validator_;
  plugin2::iface::IRequest* optionen_;
  plugin2::iface::IPrintParameter* druckParameter_;
  std::string dateiname_;
  bool sbKzUnterdrueckt_ = false;

  std::unique_ptr<IDruckNutzdatenblock> blockSicht_;
};

}  // namespace qor2
}  // namespace tavo
