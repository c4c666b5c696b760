// Verifiers of the four predefined types that need the tax-office data of the
// run: "Steuernummer", "Bundessteuernummer", "Bundesfinanzamtsnummer" and
// "Laenderkuerzel", and the conversion of tax numbers between the stored form
// (13 digits) and the screen form of a Land ("21/123/45670@11").
//
//   const SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
//   int code = v.verifiziere("1121012345670", &defdaten);   // 0 or 1001..1005
//   Konvertierung k = v.konvertiereNachOberflaeche("1121012345670", &defdaten);
//
// Result codes: 1001 layout, 1002 tax office or Land unknown, 1003 district 0,
// 1004 negative pattern, 1005 check digit or method; 301 Bundessteuernummer;
// 201/202 tax-office number; 801 country code. A value never makes them
// throw; faulty tax data do (a negative pattern that does not compile, a
// method without twelve factors or summands), and so do a conversion
// without tax data and a screen-form value without "@" and Land number.
//
// Thread-safety: singletons shared by all runs. The screen-form patterns are
// compiled once per distinct layout into a map guarded by a mutex, held only
// around look-up and insertion, never while the tax data are asked.
#pragma once

#include <map>
#include <string>

#include <boost/thread/mutex.hpp>

#include "rules/engine/IDefdatenSteuernummer.h"
#include "rules/values/IFeldtypVordefiniert.h"
#include "rules/values/Pattern.h"

namespace briselrules_35_0 {

class SteuernummerVerifier final : public IFeldtypVordefiniert {
 public:
  static const SteuernummerVerifier& getInstance();

  int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  Konvertierung konvertiereVonOberflaeche(const std::string& wert,
                                          const IDefdatenSteuernummer* defdaten) const override;
  Konvertierung konvertiereNachOberflaeche(const std::string& wert,
                                           const IDefdatenSteuernummer* defdaten) const override;

  // The check shared with the Bundessteuernummer: layout is the form the value
  // must have; its groups 1 and 2, when present, give the tax-office number.
  int pruefeSteuernummer(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                         const Pattern& layout, bool finanzamtBekannt) const;
  // The compiled screen-form pattern of a layout (kept for the process).
  const Pattern& getOberflaechenmuster(const IFormatierung& fmt) const;
  static std::string bildeBundesfinanzamtsnummer(int land, const std::string& finanzamtsziffern, int laenge);
  // The user message for 1001..1005, else the empty text.
  static std::string getFehlertext(int code);
  // Number of distinct screen-form patterns compiled so far.
  std::size_t anzahlOberflaechenmuster() const;

  SteuernummerVerifier(const SteuernummerVerifier&) = delete;
  SteuernummerVerifier& operator=(const SteuernummerVerifier&) = delete;

 private:
  SteuernummerVerifier() = default;

  mutable boost::mutex mutex_;
  mutable std::map<std::string, Pattern> oberflaechenmuster_;
};

class BundessteuernummerVerifier final : public IFeldtypVordefiniert {
 public:
  static const BundessteuernummerVerifier& getInstance();
  int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;

 private:
  BundessteuernummerVerifier() = default;
};

class BundesfinanzamtsnummerVerifier final : public IFeldtypVordefiniert {
 public:
  static const BundesfinanzamtsnummerVerifier& getInstance();
  int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;

 private:
  BundesfinanzamtsnummerVerifier() = default;
};

class LaenderkuerzelVerifier final : public IFeldtypVordefiniert {
 public:
  static const LaenderkuerzelVerifier& getInstance();
  int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;

 private:
  LaenderkuerzelVerifier() = default;
};

}  // namespace briselrules_35_0
