// Test print data: a block of values with per-path field meta data, keys to
// paths, enumeration texts and a print parameter, recording every call in
// order. With FakePrintParameter, which converts tax numbers by a table.
#pragma once

#include <boost/shared_ptr.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/IPrintDaten.h"
#include "host/IPrintParameter.h"

namespace ust_test {

// Serves print data from one ordered list of identifier and value pairs, with side tables for meta
// data, keys and display texts that a test fills directly or through add. An identifier is matched
// in full when a value is read, but by its name alone for meta data and path searches, since the
// name serves as the path. Iterators walk the list in place and do not copy it, so the print data
// must outlive them.
class FakePrintIdentifier : public tavo::plugin2::iface::IPrintIdentifier {
 public:
  FakePrintIdentifier(std::string name, std::vector<int> indizes = {1, 1}, int usb = -2)
      : name_(std::move(name)), indizes_(std::move(indizes)), usb_(usb) {}
  FakePrintIdentifier(const FakePrintIdentifier&) = default;
  FakePrintIdentifier& operator=(const FakePrintIdentifier&) = default;
  ~FakePrintIdentifier() = default;
  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndizes() const override { return indizes_; }
  int getUsb() const override { return usb_; }
  const std::string& getQualifier() const override {
    // Static because a reference is returned; the text is shared by all identifiers.
    static const std::string q("DEFAULT");
    return q;
  }

 private:
  std::string name_;
  std::vector<int> indizes_;
  int usb_;
};

class FakePrintParameter : public tavo::plugin2::iface::IPrintParameter {
 public:
  std::map<std::string, std::string> steuernummern;  // known conversions
  // Known tax offices: number -> the two name lines.
  std::map<std::string, std::pair<std::string, std::string>> finanzaemter;
  // Returns 0 on success and 1 for an unknown number, in which case out is left untouched.
  int konvertiereSteuernummer(const std::string& stnr, std::string& out) const override {
    auto it = steuernummern.find(stnr);
    if (it == steuernummern.end()) return 1;
    out = it->second;
    return 0;
  }
  int getFinanzamt(const std::string& nummer, std::string& name1, std::string& name2, std::string& text1,
                   std::string& text2, std::string& text3) const override {
    auto it = finanzaemter.find(nummer);
    if (it == finanzaemter.end()) return 1;
    name1 = it->second.first;
    name2 = it->second.second;
    // Fixed filler for the three remaining texts, so that their use shows up in the output. On an
    // unknown number none of the five outputs is written.
    text1 = text2 = text3 = "?";
    return 0;
  }
};

class FakePrintDaten : public tavo::plugin2::iface::IPrintDaten {
 public:
  // The defaults also answer for paths without meta data: empty texts, -1 decimal places and not a
  // first-page field.
  struct Meta {
    std::string kennzahl, sachbereich, feldtyp, format, sonderdruck;
    int nachkommastellen = -1;
    bool ersteSeite = false;
  };

  std::vector<std::pair<FakePrintIdentifier, std::string>> werte;  // in block order
  std::map<std::string, Meta> meta;                                // by path
  std::map<std::string, std::string> pfade;                        // key -> path
  std::map<std::pair<std::string, std::string>, std::string> oberflaechenwerte;
  // Not owned; the test keeps the object alive. It stays null until set.
  tavo::plugin2::iface::IPrintParameter* druckParameter = nullptr;
  // Holds the calls to getWert, getDatenIterator, getOberflaechenwert, getDruckParameter,
  // getFeldIterator and getFeldnameZuKennung. Meta data getters and hatFeld leave no entry.
  mutable std::vector<std::string> aufrufe;

  void add(const FakePrintIdentifier& id, const std::string& wert, const Meta& m) {
    werte.emplace_back(id, wert);
    // Meta data belongs to the path, not to the single value: adding a second instance of a path
    // with other meta data changes the answer for the first one as well.
    meta[id.getName()] = m;
  }
  // Leaves meta data already stored for the path in place.
  void add(const FakePrintIdentifier& id, const std::string& wert) { werte.emplace_back(id, wert); }

  std::string getWert(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    aufrufe.push_back("getWert " + id.getName());
    for (const auto& [fid, wert] : werte) {
      // Name, indices and usb must all agree. A value added under ("A", {1, 2}) is not found with
      // ("A", {1, 1}). Of equal identifiers the first in block order wins.
      if (fid.getName() == id.getName() && fid.getIndizes() == id.getIndizes() &&
          fid.getUsb() == id.getUsb()) {
        return wert;
      }
    }
    // A missing value looks the same as an empty one here; hatFeld tells whether the path occurs
    // at all.
    return "";
  }
  tavo::plugin2::iface::IPrintDatenIterator* getDatenIterator() const override {
    aufrufe.push_back("getDatenIterator");
    // A new object on each call, to which this class keeps no pointer.
    return new Iterator(werte, 0);
  }
  std::string getFeldPfad(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return id.getName();
  }
  std::string getKennzahl(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).kennzahl;
  }
  std::string getFeldtyp(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).feldtyp;
  }
  std::string getSachbereich(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).sachbereich;
  }
  std::string getOberflaechenwert(const std::string& feld, const std::string& wert) const override {
    aufrufe.push_back("getOberflaechenwert " + feld + " " + wert);
    auto it = oberflaechenwerte.find({feld, wert});
    // Without a table entry for this field and value, the raw value is returned unchanged.
    return it == oberflaechenwerte.end() ? wert : it->second;
  }
  std::string getSonderdruck(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).sonderdruck;
  }
  std::string getFormat(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).format;
  }
  int getNachkommastellen(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).nachkommastellen;
  }
  bool istErsteSeiteFeld(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return m(id).ersteSeite;
  }
  bool istZusatzFeld(const tavo::plugin2::iface::IPrintIdentifier&) const override { return false; }
  bool hatEindeutigeFeldnamen() const override { return true; }
  tavo::plugin2::iface::IRequest* getOptionen() const override { return nullptr; }
  tavo::plugin2::iface::IPrintParameter* getDruckParameter() const override {
    aufrufe.push_back("getDruckParameter");
    return druckParameter;
  }
  tavo::plugin2::iface::INutzdatenblock* getNutzdatenblock() const override { return nullptr; }
  bool getFeldIterator(const std::string& pfad,
                       boost::shared_ptr<tavo::plugin2::iface::IPrintDatenIterator>& out) const override {
    aufrufe.push_back("getFeldIterator " + pfad);
    for (std::size_t i = 0; i < werte.size(); ++i) {
      if (werte[i].first.getName() == pfad) {
        // Starts at the first value of the path but does not stop at its last one: the iterator
        // runs on to the end of the block. With paths A, B, B, C a search for B yields B, B, C, so
        // the caller has to compare names. When nothing matches, out keeps its old content.
        out.reset(new Iterator(werte, i));
        return true;
      }
    }
    return false;
  }
  bool hatFeld(const std::string& pfad) const override {
    for (const auto& w : werte) {
      if (w.first.getName() == pfad) return true;
    }
    return false;
  }
  bool getFeldnameZuKennung(const std::string& kennung, std::string& pfad) const override {
    aufrufe.push_back("getFeldnameZuKennung " + kennung);
    auto it = pfade.find(kennung);
    if (it == pfade.end()) return false;
    pfad = it->second;
    return true;
  }
  int getIndex() const override { return 0; }
  int getAnzahl() const override { return 1; }
  std::string getDateiname() const override { return "test.pdf"; }
  void setSbKzUnterdrueckt(bool) override {}

 private:
  class Iterator : public tavo::plugin2::iface::IPrintDatenIterator {
   public:
    Iterator(const std::vector<std::pair<FakePrintIdentifier, std::string>>& werte, std::size_t pos)
        : werte_(werte), pos_(pos) {}
    // Tells whether the current position holds a value, not whether another follows. The iterator
    // starts on its first value, so the loop is hasNext, read, next; reading once hasNext is false
    // would go past the end of the vector.
    bool hasNext() const override { return pos_ < werte_.size(); }
    void next() override { ++pos_; }
    const tavo::plugin2::iface::IPrintIdentifier* getIdentifier() const override {
      // Points into the vector itself, so adding values may invalidate it.
      return &werte_[pos_].first;
    }
    std::string getWert() const override { return werte_[pos_].second; }

   private:
    const std::vector<std::pair<FakePrintIdentifier, std::string>>& werte_;
    std::size_t pos_;
  };

  const Meta& m(const tavo::plugin2::iface::IPrintIdentifier& id) const {
    // Static so that the reference returned for an unknown path outlives the call. Using find
    // instead of operator[] keeps the lookup const and adds no entry.
    static const Meta leer;
    auto it = meta.find(id.getName());
    return it == meta.end() ? leer : it->second;
  }
};

}  // namespace ust_test
