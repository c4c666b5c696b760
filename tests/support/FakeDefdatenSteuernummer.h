// A small in-memory IDefdatenSteuernummer for tests: per-Land layouts,
// check-digit methods and negative patterns, a set of known tax offices and
// of valid country codes, tax-office addresses and Land ids by prefix. It
// records the arguments of getPruefziffernverfahren
// (under a mutex, so that threads may share it).
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rules/engine/IDefdatenSteuernummer.h"

namespace ust_test {

// Answers look-ups from data held in public maps and sets that a test fills directly. The value
// structs return their fields through the interface's getters, and the definition class keeps them
// by value under integer keys. A look-up by key hands out a pointer into the map, or null when the
// key is absent, so the fake must outlive the pointer and the entry must not be erased. The mutex
// guards just the list of recorded calls; the maps are read without it and must be complete before
// threads share the object.
struct FakeFormatierung : briselrules_35_0::IFormatierung {
  FakeFormatierung() = default;
  // Takes no length for the check digit, which keeps its default of 1 unless a test sets the field
  // afterwards.
  FakeFormatierung(int f, int b, int u, std::string p, std::string t1, std::string t2, std::string t3)
      : finanzamt(f),
        bezirk(b),
        unterscheidung(u),
        praefix(std::move(p)),
        trenner1(std::move(t1)),
        trenner2(std::move(t2)),
        trenner3(std::move(t3)) {}
  int getLaengeBezirk() const override { return bezirk; }
  int getLaengeFinanzamt() const override { return finanzamt; }
  int getLaengePruefziffer() const override { return pruefziffer; }
  int getLaengeUnterscheidungsnummer() const override { return unterscheidung; }
  std::string getPraefix() const override { return praefix; }
  std::string getTrenner1() const override { return trenner1; }
  std::string getTrenner2() const override { return trenner2; }
  std::string getTrenner3() const override { return trenner3; }

  int finanzamt = 0, bezirk = 0, unterscheidung = 0, pruefziffer = 1;
  std::string praefix, trenner1, trenner2, trenner3;
};

struct FakeVerfahren : briselrules_35_0::IPruefziffernverfahrenDefinition {
  // The map's operator[] creates an empty entry before assigning to it, so the type needs a
  // default constructor.
  FakeVerfahren() = default;
  // Without a third argument the summands are twelve zeros, the same length as the factor lists
  // used below; the parentheses matter, as braces would give the two elements 12 and 0.
  FakeVerfahren(std::string n, std::vector<int> f, std::vector<int> s = std::vector<int>(12, 0))
      : name(std::move(n)), faktoren(std::move(f)), summanden(std::move(s)) {}
  std::string getName() const override { return name; }
  std::vector<int> getFaktoren() const override { return faktoren; }
  std::vector<int> getSummanden() const override { return summanden; }

  std::string name;
  std::vector<int> faktoren, summanden;
};

struct FakeAdresse : briselrules_35_0::IFinanzamtAdresse {
  FakeAdresse() = default;
  FakeAdresse(std::string a, std::string b, std::string c, std::string d)
      : zeilen{std::move(a), std::move(b), std::move(c), std::move(d)} {}
  std::string getAdresszeile1() const override { return zeilen[0]; }
  std::string getAdresszeile2() const override { return zeilen[1]; }
  std::string getAdresszeile3() const override { return zeilen[2]; }
  std::string getAdresszeile4() const override { return zeilen[3]; }

  std::string zeilen[4];
};

class FakeDefdatenSteuernummer : public briselrules_35_0::IDefdatenSteuernummer {
 public:
  // Has to be spelled out because the copy constructor declared below suppresses the implicit one.
  FakeDefdatenSteuernummer() = default;
  // Copies the data, not the recorded calls.
  FakeDefdatenSteuernummer(const FakeDefdatenSteuernummer& o)
      : formatierungen(o.formatierungen),
        finanzaemter(o.finanzaemter),
        verfahren(o.verfahren),
        negativmuster(o.negativmuster),
        laenderkuerzel(o.laenderkuerzel),
        adressen(o.adressen),
        landIds(o.landIds) {}
  FakeDefdatenSteuernummer& operator=(const FakeDefdatenSteuernummer&) = delete;

  // A pointer stays valid when further Länder are added, since std::map does not move its nodes.
  const briselrules_35_0::IFormatierung* getFormatierung(int land) const override {
    const auto it = formatierungen.find(land);
    return it == formatierungen.end() ? nullptr : &it->second;
  }
  bool istFinanzamtBekannt(int bufaNr) const override { return finanzaemter.count(bufaNr) > 0; }
  // Records the arguments before looking up, so a call for an unknown Land is listed too. The
  // method depends on the Land alone; office and district are just recorded. The inner block
  // releases the mutex before the map is read.
  const briselrules_35_0::IPruefziffernverfahrenDefinition* getPruefziffernverfahren(
      int land, int bufaNr, int bezirk) const override {
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      verfahrensAufrufe_.emplace_back(land, bufaNr, bezirk);
    }
    const auto it = verfahren.find(land);
    return it == verfahren.end() ? nullptr : &it->second;
  }
  const briselrules_35_0::IFinanzamtAdresse* getFinanzamtAdresse(int bufaNr) const override {
    const auto it = adressen.find(bufaNr);
    return it == adressen.end() ? nullptr : &it->second;
  }
  // An unknown prefix gives an empty string instead of an error.
  std::string konvertiereSteuernummer(int landPraefix) const override {
    const auto it = landIds.find(landPraefix);
    return it == landIds.end() ? std::string() : it->second;
  }
  // A Land without an entry and one with an empty list give the same empty result.
  std::vector<std::string> getNegativmuster(int land) const override {
    const auto it = negativmuster.find(land);
    return it == negativmuster.end() ? std::vector<std::string>() : it->second;
  }
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) const override {
    return laenderkuerzel.count(kuerzel) > 0;
  }

  // Returns a copy made under the lock, so a caller can walk through it while other threads still
  // add calls.
  std::vector<std::tuple<int, int, int>> verfahrensAufrufe() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return verfahrensAufrufe_;
  }

  std::map<int, FakeFormatierung> formatierungen;
  std::set<int> finanzaemter;
  std::map<int, FakeVerfahren> verfahren;
  std::map<int, std::vector<std::string>> negativmuster;
  std::set<std::string> laenderkuerzel;
  std::map<int, FakeAdresse> adressen;
  std::map<int, std::string> landIds;

 private:
  // Mutable because the const look-up has to lock and record.
  mutable std::mutex mutex_;
  mutable std::vector<std::tuple<int, int, int>> verfahrensAufrufe_;
};

// Sixteen Länder in the usual screen layouts, keyed by the first two digits
// of their tax offices, each with one known office and one of the four
// check-digit methods (synthetic factors).
inline FakeDefdatenSteuernummer laenderDefdaten() {
  FakeDefdatenSteuernummer d;
  const std::vector<int> f11 = {0, 0, 0, 0, 0, 5, 4, 3, 2, 7, 6, 5};
  const std::vector<int> fNrw = {0, 0, 0, 0, 0, 3, 2, 1, 7, 6, 5, 4};
  const std::vector<int> f2 = {0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2};
  // Passed to one method only; the other three fall back to the zero summands.
  const std::vector<int> s2 = {0, 0, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3};
  const std::vector<int> fMod = {0, 0, 0, 0, 0, 1, 2, 1, 2, 1, 2, 1};
  const FakeVerfahren elf("11er-Verfahren", f11);
  const FakeVerfahren nrw("11er-Verfahren-NRW", fNrw);
  const FakeVerfahren zwei("2er-Verfahren", f2, s2);
  const FakeVerfahren mod("modifiziertes 11er-Verfahren", fMod);
  // The method is held by reference, which is fine because the four objects above live until the
  // function returns.
  struct Land {
    int nummer;
    int amt;
    FakeFormatierung fmt;
    const FakeVerfahren& verfahren;
  };
  // The inner braces call the layout constructor: Land 51 has {3, 4, 3, "", "/", "/", ""}, so
  // office length 3, district 4, distinguishing number 3, no prefix, and a slash as first and
  // second separator. Its office 5117 starts with the key 51.
  const Land laender[] = {
      {28, 2893, {2, 3, 4, "", "", "/", ""}, elf},    {91, 9181, {3, 3, 4, "", "/", "/", ""}, zwei},
      {11, 1127, {2, 3, 4, "", "/", "/", ""}, mod},   {30, 3048, {2, 3, 4, "0", "/", "/", ""}, elf},
      {24, 2457, {2, 3, 4, "", " ", " ", ""}, elf},   {22, 2227, {2, 3, 4, "", "/", "/", ""}, elf},
      {26, 2643, {2, 3, 4, "0", " ", " ", ""}, zwei}, {40, 4079, {2, 3, 4, "0", "/", "/", ""}, elf},
      {23, 2324, {2, 3, 4, "", "/", "/", ""}, elf},   {51, 5117, {3, 4, 3, "", "/", "/", ""}, nrw},
      {27, 2722, {2, 3, 4, "", "/", "/", "/"}, mod},  {10, 1010, {2, 3, 4, "0", "/", "/", ""}, elf},
      {32, 3201, {2, 3, 4, "2", "/", "/", ""}, elf},  {31, 3102, {2, 3, 4, "1", "/", "/", ""}, elf},
      {21, 2115, {2, 3, 4, "", " ", " ", ""}, elf},   {41, 4151, {2, 3, 4, "1", "/", "/", ""}, elf},
  };
  // Copies layout and method into the maps, so the result keeps no reference to the locals. A Land
  // number listed twice would keep the last row's layout and method, but both offices.
  for (const Land& l : laender) {
    d.formatierungen[l.nummer] = l.fmt;
    d.finanzaemter.insert(l.amt);
    d.verfahren[l.nummer] = l.verfahren;
  }
  // Negative patterns, addresses and Land ids stay empty here; a test that needs them adds them to
  // the returned object.
  d.laenderkuerzel = {"DE", "AT", "FR"};
  return d;
}

}  // namespace ust_test
