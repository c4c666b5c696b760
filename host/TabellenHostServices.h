// TabellenHostServices: the substitute host's tax-office data, answered from a
// fixed table of its own: four federal states, each with its tax-number
// layout, its check-digit method (12 factors, 12 summands) and a negative
// pattern, a handful of known tax offices with their addresses, the country
// codes of the EU member states and a few others, and an empty Telenummer
// block list. The driver and the end-to-end tests hand it to the plug-in.
//
//   prefix  state  screen form        check-digit method
//   91, 92  BY     FFF/BBB/UUUUP      2er-Verfahren
//   51-55   NW     FFF/BBBB/UUUP      11er-Verfahren-NRW
//   26, 27  HE     0FF BBB UUUUP      11er-Verfahren
//   21      SH     FF/BBB/UUUUP       modifiziertes 11er-Verfahren
//
//   TabellenHostServices host;
//   service->bearbeiteVorgang(tavoCase, &host, &texte, ergebnis);
//
// "9198012345678" (office 9198, district 123) is a valid tax number of the
// table; tests use it as the standard case.
//
// Thread-safety: read-only after construction; any number of threads may ask
// at once. Ownership: the formatting and check-digit objects it returns are
// new and belong to the caller.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/IHostServices.h"

namespace tavo {
namespace plugin2 {
namespace iface {

class TabellenHostServices : public IHostServices {
 public:
  TabellenHostServices() = default;
  explicit TabellenHostServices(std::set<std::string> telenummerSperrliste)
      : sperrliste_(std::move(telenummerSperrliste)) {}

  // Null for a prefix the table does not know.
  IHostFormatierung* getFormatierung(int land) override;
  bool istFinanzamtBekannt(int finanzamt) override;
  // Null for a prefix the table does not know; the office and district do
  // not change the method.
  IHostPruefziffernverfahren* getPruefziffernverfahren(int land, int finanzamt, int art) override;
  // 0 and the address of a known office; 1 and empty lines otherwise.
  int getFinanzamtAdresse(const std::string& finanzamt, std::string& zeile4, std::string& unbenutzt,
                          std::string& zeile1, std::string& zeile2, std::string& zeile3,
                          int reserviert) override;
  // The state's short name ("BY"), "" for an unknown prefix.
  std::string getLandId(int praefix) override;
  std::vector<std::string> getNegativmuster(int land) override;
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) override;
  std::set<std::string> getTelenummerSperrliste() override { return sperrliste_; }

 private:
  std::set<std::string> sperrliste_;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
