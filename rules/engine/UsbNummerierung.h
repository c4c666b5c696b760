// UsbNummerierung: the Usb numbers of one validation run. The data numbers
// its Untersachbereiche as it likes; the rules iterate over 1..n. Every
// external number met gets the next internal number (first come, first
// served, never reused), and identifiers are translated in both directions.
//
// Global mode (the meta model lists no Usb key fields): the identifiers' own
// Usb numbers are numbered. Key mode: the values of the key fields are the
// external numbers, numbered per data part and first index; a value
// registered twice, or the translation of an unknown Usb, sets konflikt.
//
//   UsbNummerierung usb(meta);
//   usb.registriere(RtExternalIdentifier("F", {1, 1}, 7), "x");   // 7 -> 1
//   usb.registriere(RtExternalIdentifier("F", {1, 1}, 3), "x");   // 3 -> 2
//   usb.alsText(2);                                              // "3"
//
// Thread-safety: one run, one thread.
// Ownership: the meta model is not owned and must outlive the numbering.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/values/IIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IMetaDataValidierung;

class UsbNummerierung {
 public:
  explicit UsbNummerierung(const IMetaDataValidierung& meta);

  // Gives `extern` its internal number (a new one when it has none) and
  // records it for the key under the identifiers' Usb.
  void nummeriere(const std::string& schluessel, int usb, int extern_);
  // Registers a checked value. In key mode only values of key fields count;
  // a value that is not a whole number raises boost::bad_lexical_cast.
  void registriere(const IIdentifier& identifier, const std::string& wert);
  bool istRegistriert(const std::string& schluessel, int extern_) const;
  // The internal Usb of an identifier; 0 and -2, and the Usb of a field
  // without a Usb level, stay unchanged.
  int zuIntern(const IIdentifier& identifier);
  int zuIntern(const RtInternalIdentifier& identifier);
  // The external Usb of an identifier with an internal Usb; 1 when the
  // number is unknown.
  int zuExtern(const IIdentifier& identifier) const;
  int zuExtern(const RtInternalIdentifier& identifier) const;
  // The external number of an internal one in decimal; "0" when unknown.
  std::string alsText(int intern) const;
  // Inserts a copy of every identifier with its internal Usb (without
  // qualifier or text).
  void uebersetze(const std::set<RtInternalIdentifier>& identifier, std::set<RtInternalIdentifier>& ergebnis);
  void uebersetze(const IIdentifierSet& identifier, std::set<RtInternalIdentifier>& ergebnis);
  bool istSchluesselfeld(const std::string& pfad) const;

  const std::map<int, int>& internZuExtern() const { return internZuExtern_; }
  const std::map<int, int>& externZuIntern() const { return externZuIntern_; }
  bool istSchluesselModus() const { return schluesselModus_; }
  bool hatKonflikt() const { return konflikt_; }

 private:
  std::string schluessel(const std::string& name, const std::vector<int>& indizes) const;
  int zuIntern(const std::string& name, const std::vector<int>& indizes, int usb);
  int zuExtern(const std::string& name, const std::vector<int>& indizes, int usb) const;

  std::map<std::string, std::map<int, int>> internJeSchluessel_;
  std::map<std::string, std::map<int, int>> externJeSchluessel_;
  std::map<int, int> internZuExtern_;
  std::map<int, int> externZuIntern_;
  int zaehler_ = 0;
  bool schluesselModus_;
  bool konflikt_ = false;
  const IMetaDataValidierung* meta_;
};

}  // namespace briselrules_35_0
