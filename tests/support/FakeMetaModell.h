// A small meta model of a data kind with containers and fields whose keys a
// test sets freely: "MetaFeld" finds a field by name (or by path when the
// text begins with "/"), "MetaContainer" a container by path. A key without
// value answers an empty boost::any, which is how a test leaves a value out.
//
//   FakeMetaModell meta;
//   auto& ust = meta.container("USt2A");                    // ContainerListe entry
//   meta.feld(ust, "/USt2A/Allgemein/3000601").setze("FormatKennzeichen", std::string("Betrag"));
//   meta.setze("Feldnamen_Eindeutig", true);
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaWerte.h"

namespace ust_test {

namespace rt = briselrules_35_0;

// Builds a tree of containers and fields in which each node keeps its answers in a map from key to
// boost::any. FakeMetaModell creates and owns the nodes, links them into the lists of their
// parents and indexes them by name and path, so a query reaches a node either by walking the lists
// or by a lookup. Nodes are handed out as references, and a test can go on changing their keys
// after they are linked.
class FakeModellFeld : public rt::IMetaFeld {
 public:
  // The name is the part after the last slash: "/USt2A/Allgemein/3000601" gives "3000601". Without
  // a slash rfind gives npos, npos + 1 wraps to 0, and the whole text is the name.
  explicit FakeModellFeld(const std::string& pfad) : name_(pfad.substr(pfad.rfind('/') + 1)) {
    werte_["PfadName"] = rt::MetaText(pfad);
    werte_["Name"] = rt::MetaText(name_);
    werte_["TransientField"] = rt::MetaFlag(false);
  }
  // Stores the value with exactly the type passed in, and readers must any_cast to that type, so a
  // string literal would not be found as a std::string. Setting "Name" changes the key's answer
  // only; getName() and the model's index keep the name taken from the path.
  FakeModellFeld& setze(const std::string& key, boost::any wert) {
    werte_[key] = std::move(wert);
    return *this;
  }
  // Afterwards getWert answers the empty any for this key, as for one that was never set.
  FakeModellFeld& entferne(const std::string& key) {
    werte_.erase(key);
    return *this;
  }
  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& k) const override {
    auto it = werte_.find(k);
    // The reference points into the map or to leer_, so it stays valid while other keys are added,
    // but not after entferne for the same key.
    return it == werte_.end() ? leer_ : it->second;
  }
  const std::string& getSbKzText(const std::vector<int>&, const std::string&) const override { return text_; }
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>&) const override {
    return getWert(k);
  }
  const std::string& getSbKz(const std::vector<int>&, const std::string&) const override { return text_; }
  std::string convert(const std::string& wert, const rt::DarstellungsInformation*, bool,
                      const rt::IDefdatenSteuernummer*) const override {
    return wert;
  }

 private:
  std::set<std::string> schluessel_;
  std::string name_;
  std::map<std::string, boost::any> werte_;
  boost::any leer_;
  std::string text_;
};

class FakeModellContainer : public rt::IMetaContainer {
 public:
  explicit FakeModellContainer(const std::string& pfad) : name_(pfad.substr(pfad.rfind('/') + 1)) {
    werte_["Name"] = rt::MetaText(name_);
    werte_["PfadName"] = rt::MetaText(pfad);
    // Both lists must exist with these exact types from the start, because the two methods that
    // append to them cast the stored value to a reference.
    werte_["FelderListe"] = rt::MetaFeldListe();
    werte_["ContainerListe"] = rt::MetaContainerListe();
  }
  FakeModellContainer& setze(const std::string& key, boost::any wert) {
    werte_[key] = std::move(wert);
    return *this;
  }
  void fuegeFeldHinzu(const rt::IMetaFeld* feld) {
    // The cast to a reference changes the list inside the map; a cast by value would append to a
    // copy. If a test has replaced "FelderListe" by a value of another type, this throws
    // bad_any_cast.
    boost::any_cast<rt::MetaFeldListe&>(werte_["FelderListe"]).push_back(feld);
  }
  void fuegeContainerHinzu(const rt::IMetaContainer* c) {
    boost::any_cast<rt::MetaContainerListe&>(werte_["ContainerListe"]).push_back(c);
  }
  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& k) const override {
    auto it = werte_.find(k);
    return it == werte_.end() ? leer_ : it->second;
  }

 private:
  std::set<std::string> schluessel_;
  std::string name_;
  std::map<std::string, boost::any> werte_;
  boost::any leer_;
};

class FakeMetaModell : public rt::IMetaDatenartVZApp {
 public:
  FakeMetaModell() {
    werte_["ContainerListe"] = rt::MetaContainerListe();
    werte_["Feldnamen_Eindeutig"] = rt::MetaFlag(true);
  }

  // A top-level container, appended to the data kind's ContainerListe.
  FakeModellContainer& container(const std::string& name) {
    // The slash is added here, so the name is passed without one: "USt2A" is indexed as "/USt2A".
    FakeModellContainer& c = neuerContainer("/" + name);
    boost::any_cast<rt::MetaContainerListe&>(werte_["ContainerListe"]).push_back(&c);
    return c;
  }
  // A container under another one.
  FakeModellContainer& unterContainer(FakeModellContainer& oben, const std::string& pfad) {
    // The full path must be given; it is not put together from the path of the upper container.
    FakeModellContainer& c = neuerContainer(pfad);
    oben.fuegeContainerHinzu(&c);
    return c;
  }
  // A field, listed in the container's FelderListe when one is given.
  FakeModellFeld& feld(const std::string& pfad, FakeModellContainer* in = nullptr) {
    // Each field is its own heap object, so references and list pointers handed out earlier stay
    // valid when the vector grows.
    felder_.push_back(std::make_unique<FakeModellFeld>(pfad));
    FakeModellFeld& f = *felder_.back();
    // Two fields with the same last path part share this entry and the later one wins. By path
    // both can still be found.
    nachName_[f.getName()] = &f;
    nachPfad_[pfad] = &f;
    if (in != nullptr) in->fuegeFeldHinzu(&f);
    return f;
  }
  void setze(const std::string& key, boost::any wert) { werte_[key] = std::move(wert); }

  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& k) const override {
    auto it = werte_.find(k);
    return it == werte_.end() ? leer_ : it->second;
  }
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>& p) const override {
    // Checked before the key, so a wrong number of parameters throws even for a key that is not
    // known here.
    if (p.size() != 1) throw std::runtime_error("genau ein Parameter erwartet");
    // One entry per query, such as "MetaFeld 3000601", written before the lookup so that failed
    // lookups are recorded too.
    anfragen.push_back(k + " " + boost::any_cast<std::string>(p[0]));
    const std::string text = boost::any_cast<std::string>(p[0]);
    if (k == "MetaFeld") {
      const auto& tabelle = !text.empty() && text[0] == '/' ? nachPfad_ : nachName_;
      auto it = tabelle.find(text);
      return rt::MetaFeldZeiger(it == tabelle.end() ? nullptr : it->second);
    }
    if (k == "MetaContainer") {
      auto it = containerNachPfad_.find(text);
      // The cast fixes the type inside the any to the interface pointer. any_cast needs an exact
      // match and would not find a pointer to the derived class. An unknown path gives a null
      // pointer of that type, not an empty any.
      return static_cast<const rt::IMetaContainer*>(it == containerNachPfad_.end() ? nullptr : it->second);
    }
    return boost::any();
  }

  mutable std::vector<std::string> anfragen;

 private:
  FakeModellContainer& neuerContainer(const std::string& pfad) {
    container_.push_back(std::make_unique<FakeModellContainer>(pfad));
    // A second container with the same path takes over the index entry; the first stays alive and
    // linked in its parent's list.
    containerNachPfad_[pfad] = container_.back().get();
    return *container_.back();
  }

  std::set<std::string> schluessel_;
  std::string name_ = "fake";
  std::map<std::string, boost::any> werte_;
  boost::any leer_;
  std::vector<std::unique_ptr<FakeModellFeld>> felder_;
  std::vector<std::unique_ptr<FakeModellContainer>> container_;
  std::map<std::string, const rt::IMetaFeld*> nachName_;
  std::map<std::string, const rt::IMetaFeld*> nachPfad_;
  std::map<std::string, const FakeModellContainer*> containerNachPfad_;
};

}  // namespace ust_test
