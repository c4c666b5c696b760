// QORErklDaten: the declaration form of a data block, the form of every block
// the readers build. Beside the block it keeps the texts of the Vorsatz that
// are no field values, the private Kennnummern delivered with values and the
// fields whose Usb number could not be read. The thirteen Vorsatz values
// themselves are ordinary values under "/Vorsatzdat/Vorsatzdaten/<name>",
// indices {1, 1}, no Usb, so that the rules see them like any field.
//
//   QORErklDaten erkl;
//   erkl.setStNr("9198012345678");
//   erkl.getWert(QORIdentifier("/Vorsatzdat/Vorsatzdaten/StNr"));   // the same
//   erkl.getFeldBezeichnung(QORIdentifier("/A/B/Kz81", {1, 3}, 2));  // "Kz81/1.3@2"
//
// Thread-safety and ownership: as QORDaten.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "comp/tavoqor2/QORDaten.h"

namespace tavo {
namespace qor2 {

// A second private Kennnummer for one identifier.
class PrivateKennnummerFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QORErklDaten : public QORDaten {
 public:
  using Kennnummern = std::map<QORIdentifier, std::string, QORIdentifier::Ordnung>;
  using NichtLesbareUsbs = std::multimap<QORIdentifier, std::string, QORIdentifier::Ordnung>;

  // The path prefix of the Vorsatz values.
  static const std::string& vorsatzPfad();

  QORErklDaten() = default;
  ~QORErklDaten() override = default;

  using QORDaten::getFeldBezeichnung;
  // The short form (QORIdentifier::toKurzform), as every message shows it.
  std::string getFeldBezeichnung(const briselrules_35_0::IIdentifier& identifier) const override;
  void dump() const override;

  virtual std::string getUnterfallart() const;
  virtual std::string getOrdNrArt() const;
  virtual std::string getVorgang() const;
  virtual std::string getStNr() const;
  virtual std::string getID() const;
  virtual std::string getIDEhefrau() const;
  virtual std::string getZeitraum() const;
  virtual std::string getErstelldatum() const;
  virtual std::string getErstellzeit() const;
  virtual std::string getAbsName() const;
  virtual std::string getAbsStr() const;
  virtual std::string getAbsPlz() const;
  virtual std::string getAbsOrt() const;
  virtual void setUnterfallart(const std::string& v);
  virtual void setOrdNrArt(const std::string& v);
  virtual void setVorgang(const std::string& v);
  virtual void setStNr(const std::string& v);
  virtual void setID(const std::string& v);
  virtual void setIDEhefrau(const std::string& v);
  virtual void setZeitraum(const std::string& v);
  virtual void setErstelldatum(const std::string& v);
  virtual void setErstellzeit(const std::string& v);
  virtual void setAbsName(const std::string& v);
  virtual void setAbsStr(const std::string& v);
  virtual void setAbsPlz(const std::string& v);
  virtual void setAbsOrt(const std::string& v);

  const std::string& getCopyright() const { return copyright_; }
  const std::string& getBescheid() const { return bescheid_; }
  const std::string& getArtRueckuebermittlung() const { return artRueckuebermittlung_; }
  const std::string& getSchluesselRueckuebermittlung() const { return schluesselRueckuebermittlung_; }
  const std::string& getAdresseRueckuebermittlung() const { return adresseRueckuebermittlung_; }
  const std::string& getTeleNummer() const { return teleNummer_; }
  const std::string& getVersionsnummerDatensatz() const { return versionsnummerDatensatz_; }
  void setCopyright(const std::string& v) { copyright_ = v; }
  void setBescheid(const std::string& v) { bescheid_ = v; }
  void setArtRueckuebermittlung(const std::string& v) { artRueckuebermittlung_ = v; }
  void setSchluesselRueckuebermittlung(const std::string& v) { schluesselRueckuebermittlung_ = v; }
  void setAdresseRueckuebermittlung(const std::string& v) { adresseRueckuebermittlung_ = v; }
  void setTeleNummer(const std::string& v) { teleNummer_ = v; }
  void setVersionsnummerDatensatz(const std::string& v) { versionsnummerDatensatz_ = v; }

  // A second registration for one identifier throws PrivateKennnummerFehler
  // and keeps the first.
  void setPrivateKennnummer(const briselrules_35_0::IIdentifier& identifier, const std::string& kennnummer);
  // The empty text when none is registered.
  std::string getPrivateKennnummer(const briselrules_35_0::IIdentifier& identifier) const;
  const Kennnummern& getPrivateKennnummern() const { return privateKennnummern_; }

  // Records the Usb text as delivered; every call adds a record.
  void addNotParsableUntersachbereich(const briselrules_35_0::IIdentifier& identifier,
                                      const std::string& usb);
  const NichtLesbareUsbs& getNotParsableUntersachbereiche() const { return nichtLesbareUsbs_; }

 private:
  enum class Vorsatzfeld {
    unterfallart,
    ordNrArt,
    vorgang,
    StNr,
    ID,
    IDEhefrau,
    Zeitraum,
    Erstelldatum,
    Erstellzeit,
    AbsName,
    AbsStr,
    AbsPlz,
    AbsOrt,
  };
  std::string vorsatzWert(Vorsatzfeld feld) const;
  void setVorsatzWert(Vorsatzfeld feld, const std::string& v);

  std::string copyright_;
  std::string bescheid_;
  std::string artRueckuebermittlung_;
  std::string schluesselRueckuebermittlung_;
  std::string adresseRueckuebermittlung_;
  std::string teleNummer_;
  std::string versionsnummerDatensatz_;
  Kennnummern privateKennnummern_;
  NichtLesbareUsbs nichtLesbareUsbs_;
};

}  // namespace qor2
}  // namespace tavo
