// A small data kind for runs and rule contexts: fields by unique name with
// their paths, index limits, MaxUSB and formats (owned), containers by path
// with their fields and sub-containers, rules with referenced fields, and
// the flags (UTF-8, unique names, source data kind). The legal characters
// are the printable ASCII and Latin-1 characters and the line break.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/values/IFormatDefinition.h"
#include "tests/support/StandardMetaDataValidierung.h"

namespace ust_test {

// Keeps a data kind in maps that a test fills through feld and container, and answers the meta
// queries from them. A field is stored under its unique name, and a second map leads from its path
// back to that name, so finde accepts either. Containers are known by path alone and are not
// checked against the fields they list. For an unknown name some queries throw
// std::invalid_argument, while others give a neutral answer such as null, 0 or an empty set.
// Returned references and pointers lead into the maps, so filling comes before use.
class ToyMeta : public StandardMetaDataValidierung {
 public:
  struct Feld {
    std::string pfad;
    std::vector<long> maxIndices;
    long maxUsb;
    std::unique_ptr<briselrules_35_0::IFormatDefinition> format;
  };

  ToyMeta() {
    briselrules_35_0::MetaZeichensatz zeichen{'\n'};
    // The two loops leave out 0x7F to 0x9F, and of the characters below 0x20 only the line break
    // is legal, so a tab is not. The 16-bit counter can pass 0xFF; an 8-bit one would wrap to 0
    // and the second loop would not end.
    for (std::uint16_t c = 0x20; c < 0x7F; ++c) zeichen.insert(c);
    for (std::uint16_t c = 0xA0; c <= 0xFF; ++c) zeichen.insert(c);
    setzeZeichensatz(zeichen);
  }

  // Takes ownership of `format`.
  ToyMeta& feld(const std::string& unique, const std::string& pfad, std::vector<long> max = {1, 1},
                briselrules_35_0::IFormatDefinition* format = nullptr, long maxUsb = -2) {
    // Registering the same unique name again replaces the entry and deletes its old format, so a
    // pointer obtained earlier from getFormatDefinition becomes invalid.
    felder_[unique] =
        Feld{pfad, std::move(max), maxUsb, std::unique_ptr<briselrules_35_0::IFormatDefinition>(format)};
    // Needed for every lookup by path; if two fields share a path, the one registered last is
    // found.
    uniqueNachPfad_[pfad] = unique;
    return *this;
  }
  ToyMeta& container(const std::string& pfad, std::set<std::string> feldnamen,
                     std::set<std::string> kinder = {}, std::vector<long> max = {1}) {
    container_[pfad] = Container{std::move(feldnamen), std::move(kinder), std::move(max)};
    return *this;
  }

  std::string getAnwendung() const override { return "Brisel"; }
  std::string getDatenart() const override { return "50"; }
  bool istEncodingUTF8() const override { return utf8; }
  std::string getVersion() const override { return "2.3"; }
  std::string getPfad(const std::string& name) const override {
    // A field is tried before a container. A container's key is its path already, so it is
    // returned as it is.
    if (const Feld* f = finde(name)) return f->pfad;
    if (container_.count(name) != 0) return name;
    throw std::invalid_argument("Container <" + name + "> in Regelmenge nicht definiert");
  }
  std::string getUniqueName(const std::string& name) const override {
    // With the fields of RegelKontext, "A" and "/UR/Abschnitt/A" both give "A", and the container
    // "/UR" gives itself; any other name throws.
    if (felder_.count(name) != 0) return name;
    const auto it = uniqueNachPfad_.find(name);
    if (it != uniqueNachPfad_.end()) return it->second;
    if (container_.count(name) != 0) return name;
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
  }
  bool istFeld(const std::string& name) const override { return finde(name) != nullptr; }
  bool istContainer(const std::string& pfad) const override { return container_.count(pfad) != 0; }
  const std::vector<long>& getMaxIndicesVonFeld(const std::string& unique) const override {
    // Accepts the unique name only: a path, which istFeld would accept, throws here.
    const auto it = felder_.find(unique);
    if (it == felder_.end())
      throw std::invalid_argument("Feld <" + unique + "> in Regelmenge nicht definiert");
    return it->second.maxIndices;
  }
  const std::vector<long>& getContainerMaxIndices(const std::string& pfad) const override {
    const auto it = container_.find(pfad);
    if (it == container_.end())
      throw std::invalid_argument("Container <" + pfad + "> in Regelmenge nicht definiert");
    return it->second.max;
  }
  int getInterneFeldnummer(const std::string& unique) const override {
    // The number is the position in the map, which is sorted by name: with A, B and T they are 0,
    // 1 and 2. Adding C later moves T to 3, so numbers hold only once all fields are registered.
    int n = 0;
    for (const auto& f : felder_) {
      if (f.first == unique) return n;
      ++n;
    }
    throw std::invalid_argument("Feld <" + unique + "> in Regelmenge nicht definiert");
  }
  bool istEindeutigerFeldname(const std::string& name) const override { return felder_.count(name) != 0; }
  bool istFeldnamenEindeutig() const override { return eindeutig; }
  const briselrules_35_0::MetaRefIdentifierIntern& getReferenzierteFelder(
      const std::string& regel) const override {
    const auto it = referenzen.find(regel);
    // Both branches name existing objects of the same type, so the reference leads to a member and
    // not to a temporary copy.
    return it == referenzen.end() ? keineIds_ : it->second;
  }
  std::set<std::string> getUnterelemente(const std::string& pfad) const override {
    // Joins field names and sub-container paths in one set: a container with field "A" and
    // sub-container "/X/Y" gives "/X/Y" and "A". An unknown path gives an empty set, since both
    // queries do.
    std::set<std::string> s = getFeldnamen(pfad);
    const std::set<std::string> k = getContainerPfade(pfad);
    s.insert(k.begin(), k.end());
    return s;
  }
  std::set<std::string> getContainerPfade(const std::string& pfad) const override {
    const auto it = container_.find(pfad);
    return it == container_.end() ? std::set<std::string>() : it->second.kinder;
  }
  std::set<std::string> getFeldnamen(const std::string& pfad) const override {
    const auto it = container_.find(pfad);
    return it == container_.end() ? std::set<std::string>() : it->second.felder;
  }
  long getMaxUsb(const std::string& name) const override {
    const Feld* f = finde(name);
    return f == nullptr ? -2 : f->maxUsb;
  }
  const briselrules_35_0::IFormatDefinition* getFormatDefinition(const std::string& unique) const override {
    const auto it = felder_.find(unique);
    return it == felder_.end() ? nullptr : it->second.format.get();
  }
  long getMaxZeile(const std::string& unique) const override {
    const auto it = felder_.find(unique);
    // The last index limit is the row limit: {1, 5} gives 5. The test for an empty list must come
    // before back(), which is undefined on an empty vector.
    return it == felder_.end() || it->second.maxIndices.empty() ? 0 : it->second.maxIndices.back();
  }

  bool utf8 = true;
  bool eindeutig = true;
  // Filled directly by the test, keyed by rule; a rule without an entry counts as one without
  // referenced fields.
  std::map<std::string, briselrules_35_0::MetaRefIdentifierIntern> referenzen;

 private:
  struct Container {
    std::set<std::string> felder;
    std::set<std::string> kinder;
    std::vector<long> max;
  };
  const Feld* finde(const std::string& name) const {
    auto it = felder_.find(name);
    if (it != felder_.end()) return &it->second;
    const auto p = uniqueNachPfad_.find(name);
    // Relies on feld writing both maps together: at() would throw if a path led to a name that is
    // not in felder_.
    return p == uniqueNachPfad_.end() ? nullptr : &felder_.at(p->second);
  }

  std::map<std::string, Feld> felder_;
  std::map<std::string, std::string> uniqueNachPfad_;
  std::map<std::string, Container> container_;
  briselrules_35_0::MetaRefIdentifierIntern keineIds_;
};

}  // namespace ust_test
