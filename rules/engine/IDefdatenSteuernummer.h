// Tax-office definitions of a validation run, as the tax-number verifiers
// need them: the screen layout and the check-digit method of a federal state
// (Land), whether a tax office is known, the address of a tax office, the
// Land id text of a numeric Land prefix, the negative patterns of a Land and
// the valid country codes. The plug-in implements it over the host.
//
//   const IFormatierung* fmt = defdaten.getFormatierung(21);
//   if (fmt != nullptr && defdaten.istFinanzamtBekannt(2166)) { ... }
//
// Ownership: the objects returned by pointer belong to the implementation;
// a pointer is valid until the next call of the same operation, so callers
// read it at once. Null means "no such definition".
// Thread-safety: one run, one thread; the implementation need not lock.
#pragma once

#include <string>
#include <vector>

namespace briselrules_35_0 {

// Layout of the tax number of one Land in screen form.
class IFormatierung {
 public:
  virtual ~IFormatierung() = default;
  virtual int getLaengeBezirk() const = 0;
  virtual int getLaengeFinanzamt() const = 0;
  // Length of the check-digit part; the verifiers take the layout from the
  // other three lengths and do not read it.
  virtual int getLaengePruefziffer() const = 0;
  virtual int getLaengeUnterscheidungsnummer() const = 0;
  virtual std::string getPraefix() const = 0;
  virtual std::string getTrenner1() const = 0;
  virtual std::string getTrenner2() const = 0;
  virtual std::string getTrenner3() const = 0;
};

// A check-digit method: its name and twelve factors and summands.
class IPruefziffernverfahrenDefinition {
 public:
  virtual ~IPruefziffernverfahrenDefinition() = default;
  virtual std::string getName() const = 0;
  virtual std::vector<int> getFaktoren() const = 0;
  virtual std::vector<int> getSummanden() const = 0;
};

// The address of a tax office as four texts.
class IFinanzamtAdresse {
 public:
  virtual ~IFinanzamtAdresse() = default;
  virtual std::string getAdresszeile1() const = 0;
  virtual std::string getAdresszeile2() const = 0;
  virtual std::string getAdresszeile3() const = 0;
  virtual std::string getAdresszeile4() const = 0;
};

class IDefdatenSteuernummer {
 public:
  virtual ~IDefdatenSteuernummer() = default;
  virtual const IFormatierung* getFormatierung(int land) const = 0;
  virtual bool istFinanzamtBekannt(int bufaNr) const = 0;
  virtual const IPruefziffernverfahrenDefinition* getPruefziffernverfahren(int land, int bufaNr,
                                                                           int bezirk) const = 0;
  virtual const IFinanzamtAdresse* getFinanzamtAdresse(int bufaNr) const = 0;
  // The id text of the Land whose tax numbers begin with the numeric prefix
  // (the first two digits of a tax-office number).
  virtual std::string konvertiereSteuernummer(int landPraefix) const = 0;
  // Regular expressions; a tax number that matches one of them as a whole is
  // refused.
  virtual std::vector<std::string> getNegativmuster(int land) const = 0;
  virtual bool istGueltigesLaenderkuerzel(const std::string& kuerzel) const = 0;
};

}  // namespace briselrules_35_0
