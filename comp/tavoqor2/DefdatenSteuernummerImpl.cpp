/*
 * Answers tax-office queries by passing them to the host services and turning the host's objects
 * into the types the rules expect. Layouts and check-digit methods arrive as objects the caller
 * must delete, so each is held in a unique_ptr, copied into a mutable member and released on
 * return. The remaining queries pass the host's value on or collect its output texts.
 */
#include "comp/tavoqor2/DefdatenSteuernummerImpl.h"

#include <memory>

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;
namespace rt = briselrules_35_0;

void FormatierungImpl::kopiere(const iface::IHostFormatierung& host) {
  laengeBezirk_ = host.getLaengeBezirk();
  laengeFinanzamt_ = host.getLaengeFinanzamt();
  laengePruefziffer_ = host.getLaengeGesamt();
  laengeUnterscheidungsnummer_ = host.getLaengeUnterscheidungsnummer();
  praefix_ = host.getPraefix();
  trenner1_ = host.getTrenner1();
  trenner2_ = host.getTrenner2();
  trenner3_ = host.getTrenner3();
}

void PruefziffernverfahrenDefinitionImpl::kopiere(const iface::IHostPruefziffernverfahren& host) {
  name_ = host.getName();
  faktoren_ = host.getFaktoren();
  summanden_ = host.getSummanden();
}

const rt::IFormatierung* DefdatenSteuernummerImpl::getFormatierung(int land) const {
  if (hostServices_ == nullptr) return nullptr;
  const std::unique_ptr<iface::IHostFormatierung> host(hostServices_->getFormatierung(land));
  if (!host) return nullptr;
  // Overwrites the object that earlier answers point to: after queries for Land 21 and then 11,
  // both pointers show the layout of 11. A null answer from the host returns before this and
  // leaves the copy untouched.
  formatierung_.kopiere(*host);
  return &formatierung_;
}

bool DefdatenSteuernummerImpl::istFinanzamtBekannt(int bufaNr) const {
  return hostServices_ != nullptr && hostServices_->istFinanzamtBekannt(bufaNr);
}

const rt::IPruefziffernverfahrenDefinition* DefdatenSteuernummerImpl::getPruefziffernverfahren(
    int land, int bufaNr, int bezirk) const {
  if (hostServices_ == nullptr) return nullptr;
  const std::unique_ptr<iface::IHostPruefziffernverfahren> host(
      hostServices_->getPruefziffernverfahren(land, bufaNr, bezirk));
  if (!host) return nullptr;
  verfahren_.kopiere(*host);
  return &verfahren_;
}

const FinanzamtAdresseImpl* DefdatenSteuernummerImpl::getFinanzamtAdresse(int bufaNr) const {
  std::string zeile1, zeile2, zeile3, zeile4, unbenutzt;
  // The host fills the fourth line first, then a text that is dropped, then lines one to three.
  // Without host services the caller still gets an address, with four empty lines, not null.
  if (hostServices_ != nullptr)
    hostServices_->getFinanzamtAdresse(std::to_string(bufaNr), zeile4, unbenutzt, zeile1, zeile2, zeile3, 0);
  adresse_ = FinanzamtAdresseImpl(zeile1, zeile2, zeile3, zeile4);
  return &adresse_;
}

std::string DefdatenSteuernummerImpl::konvertiereSteuernummer(int nummer) const {
  return hostServices_ != nullptr ? hostServices_->getLandId(nummer) : std::string();
}

std::vector<std::string> DefdatenSteuernummerImpl::getNegativmuster(int land) const {
  negativmuster_ =
      hostServices_ != nullptr ? hostServices_->getNegativmuster(land) : std::vector<std::string>();
  return negativmuster_;
}

bool DefdatenSteuernummerImpl::istGueltigesLaenderkuerzel(const std::string& kuerzel) const {
  return hostServices_ != nullptr && hostServices_->istGueltigesLaenderkuerzel(kuerzel);
}

}  // namespace qor2
}  // namespace tavo
