// DefdatenSteuernummerImpl: the tax-office definitions of one validation run
// over the host services: tax-number layouts, known offices, check-digit
// methods, office addresses, Land ids, negative patterns and country codes.
//
//   DefdatenSteuernummerImpl defdaten(context.getHostServices());
//   modus.defdatenSteuernummer = &defdaten;
//   const IFormatierung* f = defdaten.getFormatierung(21);   // copied from the host
//
// Each query that answers by pointer refills its own cached copy; the
// pointer stays valid until the next call of the same query or the end of
// the run. Host objects are copied and deleted at once. Without host
// services every query answers "nothing" (null, false, empty).
// Ownership: the host services stay the host's. Thread-safety: one run, one
// thread (the caches are not locked).
#pragma once

#include <string>
#include <vector>

#include "host/IHostServices.h"
#include "rules/engine/IDefdatenSteuernummer.h"

namespace tavo {
namespace qor2 {

class FormatierungImpl : public briselrules_35_0::IFormatierung {
 public:
  int getLaengeBezirk() const override { return laengeBezirk_; }
  int getLaengeFinanzamt() const override { return laengeFinanzamt_; }
  // The third layout number: the host's fourth (its total length), which
  // the verifiers do not read.
  int getLaengePruefziffer() const override { return laengePruefziffer_; }
  int getLaengeUnterscheidungsnummer() const override { return laengeUnterscheidungsnummer_; }
  std::string getPraefix() const override { return praefix_; }
  std::string getTrenner1() const override { return trenner1_; }
  std::string getTrenner2() const override { return trenner2_; }
  std::string getTrenner3() const override { return trenner3_; }

  // Copies the lengths by their meaning, the texts in order.
  void kopiere(const plugin2::iface::IHostFormatierung& host);

 private:
  int laengeBezirk_ = 0;
  int laengeFinanzamt_ = 0;
  int laengePruefziffer_ = 0;
  int laengeUnterscheidungsnummer_ = 0;
  std::string praefix_;
  std::string trenner1_;
  std::string trenner2_;
  std::string trenner3_;
};

// The four address lines of a tax office.
class FinanzamtAdresseImpl : public briselrules_35_0::IFinanzamtAdresse {
 public:
  FinanzamtAdresseImpl() = default;
  FinanzamtAdresseImpl(std::string zeile1, std::string zeile2, std::string zeile3, std::string zeile4)
      : zeilen_{std::move(zeile1), std::move(zeile2), std::move(zeile3), std::move(zeile4)} {}
  std::string getAdresszeile1() const override { return zeilen_[0]; }
  std::string getAdresszeile2() const override { return zeilen_[1]; }
  std::string getAdresszeile3() const override { return zeilen_[2]; }
  std::string getAdresszeile4() const override { return zeilen_[3]; }

 private:
  std::string zeilen_[4];
};

class PruefziffernverfahrenDefinitionImpl : public briselrules_35_0::IPruefziffernverfahrenDefinition {
 public:
  std::string getName() const override { return name_; }
  std::vector<int> getFaktoren() const override { return faktoren_; }
  std::vector<int> getSummanden() const override { return summanden_; }

  void kopiere(const plugin2::iface::IHostPruefziffernverfahren& host);

 private:
  std::string name_;
  std::vector<int> faktoren_;
  std::vector<int> summanden_;
};

class DefdatenSteuernummerImpl : public briselrules_35_0::IDefdatenSteuernummer {
 public:
  explicit DefdatenSteuernummerImpl(plugin2::iface::IHostServices* hostServices)
      : hostServices_(hostServices) {}

  // Null when the host has no layout for the Land.
  const briselrules_35_0::IFormatierung* getFormatierung(int land) const override;
  bool istFinanzamtBekannt(int bufaNr) const override;
  // Null when the host has no method.
  const briselrules_35_0::IPruefziffernverfahrenDefinition* getPruefziffernverfahren(
      int land, int bufaNr, int bezirk) const override;
  // The host's address of the office, asked by its number as decimal text.
  const FinanzamtAdresseImpl* getFinanzamtAdresse(int bufaNr) const override;
  // The Land id the host gives for the number.
  std::string konvertiereSteuernummer(int nummer) const override;
  std::vector<std::string> getNegativmuster(int land) const override;
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) const override;

 private:
  plugin2::iface::IHostServices* hostServices_;
  mutable FormatierungImpl formatierung_;
  mutable FinanzamtAdresseImpl adresse_;
  mutable PruefziffernverfahrenDefinitionImpl verfahren_;
  mutable std::vector<std::string> negativmuster_;
};

}  // namespace qor2
}  // namespace tavo
