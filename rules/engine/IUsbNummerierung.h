// IUsbNummerierung: how a validation state translates the Usb numbers of
// the data (external) into the consecutive numbers the rules iterate over
// (internal) and back. The run's Usb numbering implements it; UsbIdentitaet
// keeps every number as it is, which is right for data kinds whose fields
// carry no Usb.
//
//   nummerierung.registriere(id, wert);         // while values are collected
//   int intern = nummerierung.zuIntern(id);     // when a value is loaded
//   std::string text = nummerierung.alsText(intern);   // "#Usb" in messages
//
// Thread-safety: one run, one thread.
// Ownership: the state holds it without owning it.
#pragma once

#include <string>

#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IUsbNummerierung {
 public:
  virtual ~IUsbNummerierung() = default;
  virtual void registriere(const RtInternalIdentifier& identifier, const std::string& wert) = 0;
  virtual int zuIntern(const RtInternalIdentifier& identifier) = 0;
  virtual int zuExtern(const RtInternalIdentifier& identifier) const = 0;
  // The external number of an internal one in decimal, "0" when it has none.
  virtual std::string alsText(int intern) const = 0;
  // A conflict among the Usb key fields was recorded.
  virtual bool hatKonflikt() const = 0;
};

class UsbIdentitaet : public IUsbNummerierung {
 public:
  void registriere(const RtInternalIdentifier&, const std::string&) override {}
  int zuIntern(const RtInternalIdentifier& identifier) override { return identifier.getUsb(); }
  int zuExtern(const RtInternalIdentifier& identifier) const override { return identifier.getUsb(); }
  std::string alsText(int intern) const override { return intern > 0 ? std::to_string(intern) : "0"; }
  bool hatKonflikt() const override { return false; }
};

// Serves a numbering class that registers identifiers of the data and
// translates internal identifiers (registriere, zuIntern, zuExtern,
// alsText, hatKonflikt) through this interface, without owning it.
template <class Nummerierung>
class UsbNummerierungAdapter : public IUsbNummerierung {
 public:
  explicit UsbNummerierungAdapter(Nummerierung& nummerierung) : n_(nummerierung) {}
  void registriere(const RtInternalIdentifier& identifier, const std::string& wert) override {
    n_.registriere(RtExternalIdentifier(identifier.getPath(), identifier.getIndizes(), identifier.getUsb()),
                   wert);
  }
  int zuIntern(const RtInternalIdentifier& identifier) override { return n_.zuIntern(identifier); }
  int zuExtern(const RtInternalIdentifier& identifier) const override { return n_.zuExtern(identifier); }
  std::string alsText(int intern) const override { return n_.alsText(intern); }
  bool hatKonflikt() const override { return n_.hatKonflikt(); }

 private:
  Nummerierung& n_;
};

}  // namespace briselrules_35_0
