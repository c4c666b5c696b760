// A recording fake of the host services: every call is recorded as a text
// with its arguments, in order; the objects it hands out count their
// deletion.
//
//   RecordingHostServices host;
//   host.formatierung = true;                  // getFormatierung answers
//   defdaten.getFormatierung(21);
//   EXPECT_EQ(host.calls, {"getFormatierung 21"});
//   EXPECT_EQ(host.deleted, 1);
#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/IHostServices.h"

namespace ust_test {

// Stands in for the host in tests: a query first appends its text to calls, then answers from
// antwortet, from sperrliste or from its own arguments, so a test can work out the expected answer
// from the call. The two queries that return an object create a new one each time, and the caller
// has to delete it. Its destructor then raises the counter deleted, which it holds by reference,
// so the fake must outlive the objects it handed out.
class RecordingHostServices : public tavo::plugin2::iface::IHostServices {
 public:
  class Formatierung : public tavo::plugin2::iface::IHostFormatierung {
   public:
    Formatierung(int basis, int& deleted) : basis_(basis), deleted_(deleted) {}
    ~Formatierung() override { ++deleted_; }
    // The four lengths are basis_ plus 1 to 4, so a value shows which getter it came from: for
    // land 21 basis_ is 210 and the lengths are 211, 212, 213 and 214.
    int getLaengeBezirk() const override { return basis_ + 1; }
    int getLaengeFinanzamt() const override { return basis_ + 2; }
    int getLaengeUnterscheidungsnummer() const override { return basis_ + 3; }
    int getLaengeGesamt() const override { return basis_ + 4; }
    std::string getPraefix() const override { return "P" + std::to_string(basis_); }
    std::string getTrenner1() const override { return "/"; }
    std::string getTrenner2() const override { return "-"; }
    std::string getTrenner3() const override { return " "; }

   private:
    int basis_;
    int& deleted_;
  };

  class Verfahren : public tavo::plugin2::iface::IHostPruefziffernverfahren {
   public:
    Verfahren(std::string name, int& deleted) : name_(std::move(name)), deleted_(deleted) {}
    ~Verfahren() override { ++deleted_; }
    std::string getName() const override { return name_; }
    std::vector<int> getFaktoren() const override { return {1, 2, 3}; }
    std::vector<int> getSummanden() const override { return {0, 9}; }

   private:
    std::string name_;
    int& deleted_;
  };

  tavo::plugin2::iface::IHostFormatierung* getFormatierung(int land) override {
    calls.push_back("getFormatierung " + std::to_string(land));
    // The factor 10 leaves room for the offsets 1 to 4, so two lands do not share a length: land 2
    // gives 21 to 24, land 3 gives 31 to 34.
    return antwortet ? new Formatierung(land * 10, deleted) : nullptr;
  }
  bool istFinanzamtBekannt(int finanzamt) override {
    calls.push_back("istFinanzamtBekannt " + std::to_string(finanzamt));
    return antwortet;
  }
  tavo::plugin2::iface::IHostPruefziffernverfahren* getPruefziffernverfahren(int land, int finanzamt,
                                                                             int art) override {
    calls.push_back("getPruefziffernverfahren " + std::to_string(land) + " " + std::to_string(finanzamt) +
                    " " + std::to_string(art));
    return antwortet ? new Verfahren("V" + std::to_string(land), deleted) : nullptr;
  }
  int getFinanzamtAdresse(const std::string& finanzamt, std::string& zeile4, std::string& unbenutzt,
                          std::string& zeile1, std::string& zeile2, std::string& zeile3,
                          int reserviert) override {
    calls.push_back("getFinanzamtAdresse " + finanzamt + " " + std::to_string(reserviert));
    // A refusal returns before an output is written, so the caller's strings keep their old
    // content; 0 means that all five were filled.
    if (!antwortet) return 1;
    zeile4 = "vier " + finanzamt;
    unbenutzt = "weg";
    zeile1 = "eins";
    zeile2 = "zwei";
    zeile3 = "drei";
    return 0;
  }
  std::string getLandId(int praefix) override {
    calls.push_back("getLandId " + std::to_string(praefix));
    return "L" + std::to_string(praefix);
  }
  std::vector<std::string> getNegativmuster(int land) override {
    calls.push_back("getNegativmuster " + std::to_string(land));
    return {"0+", std::to_string(land) + "9*"};
  }
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) override {
    calls.push_back("istGueltigesLaenderkuerzel " + kuerzel);
    return kuerzel == "DE";
  }
  std::set<std::string> getTelenummerSperrliste() override {
    calls.push_back("getTelenummerSperrliste");
    return sperrliste;
  }

  // Switches the answers of getFormatierung, istFinanzamtBekannt, getPruefziffernverfahren and
  // getFinanzamtAdresse between success and refusal; the other queries do not look at it.
  bool antwortet = true;
  std::set<std::string> sperrliste;
  std::vector<std::string> calls;
  int deleted = 0;
};

}  // namespace ust_test
