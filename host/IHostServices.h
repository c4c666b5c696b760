// IHostServices: the host's tax-office data, handed to each processing call.
//
// Ownership: the host keeps the services object. Objects returned by
// getFormatierung and getPruefziffernverfahren are new and belong to the
// caller, who deletes them.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace tavo {
namespace plugin2 {
namespace iface {

// How a federal state writes its tax numbers: four integers, four texts.
class IHostFormatierung {
 public:
  virtual ~IHostFormatierung() = default;
  virtual int getLaengeBezirk() const = 0;
  virtual int getLaengeFinanzamt() const = 0;
  virtual int getLaengeUnterscheidungsnummer() const = 0;
  virtual int getLaengeGesamt() const = 0;
  virtual std::string getPraefix() const = 0;
  virtual std::string getTrenner1() const = 0;
  virtual std::string getTrenner2() const = 0;
  virtual std::string getTrenner3() const = 0;
};

class IHostPruefziffernverfahren {
 public:
  virtual ~IHostPruefziffernverfahren() = default;
  virtual std::string getName() const = 0;
  virtual std::vector<int> getFaktoren() const = 0;
  virtual std::vector<int> getSummanden() const = 0;
};

class IHostServices {
 public:
  virtual ~IHostServices() = default;
  virtual IHostFormatierung* getFormatierung(int land) = 0;
  virtual bool istFinanzamtBekannt(int finanzamt) = 0;
  virtual IHostPruefziffernverfahren* getPruefziffernverfahren(int land, int finanzamt, int art) = 0;
  // Out texts in this order: address line 4, an unused text, lines 1 to 3;
  // the last argument is reserved (0). 0 when the office is known.
  virtual int getFinanzamtAdresse(const std::string& finanzamt, std::string& zeile4, std::string& unbenutzt,
                                  std::string& zeile1, std::string& zeile2, std::string& zeile3,
                                  int reserviert) = 0;
  virtual std::string getLandId(int praefix) = 0;
  virtual std::vector<std::string> getNegativmuster(int land) = 0;
  virtual bool istGueltigesLaenderkuerzel(const std::string& kuerzel) = 0;
  // Texts a generated Telenummer must not contain.
  virtual std::set<std::string> getTelenummerSperrliste() = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
