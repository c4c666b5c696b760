// MetaRegel: the meta entity of one rule. Built from its generated record;
// each field reference that names a known field becomes an internal
// identifier that the rule owns, and the field is listed under "RefFelder".
//
//   MetaRegel regel(datenart, beschreibung);   // fields by datenart.feldVonNummer
//   MetaRegel probe(datenart, [&](int nr) { return feld(nr); }, beschreibung);
//   auto felder = boost::any_cast<MetaRefFelder>(regel.getWert(KEY_RefFelder)).at("");
//
// Thread-safety: read-only after construction; any number of readers.
// Ownership: owns its identifiers (deleted with the rule); the field pointers
// belong to the data-kind meta data.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaBeschreibung.h"
#include "rules/engine/MetaEntity.h"

namespace briselrules_35_0 {

class MetaDatenartVZApp;
class RtInternalIdentifier;

class MetaRegel : public IMetaRegel {
 public:
  // The field of an internal field number, null when there is none.
  using FeldVonNummer = std::function<const IMetaFeld*(int)>;

  // The data kind finds the referenced fields by number and the error field
  // by name.
  MetaRegel(const MetaDatenartVZApp& datenart, const MetaRegelBeschreibung& beschreibung);
  // datenart answers "MetaFeld" for the rule's error field.
  MetaRegel(const IMetaDatenartVZApp& datenart, const FeldVonNummer& feldVonNummer,
            const MetaRegelBeschreibung& beschreibung);
  MetaRegel(const MetaRegel&) = delete;
  MetaRegel& operator=(const MetaRegel&) = delete;
  ~MetaRegel() override;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& schluessel) const override {
    return entity_.getWert(schluessel);
  }
  // The parameters play no part: the same as getWert.
  boost::any getWertParams(const std::string& schluessel,
                           const std::vector<boost::any>& parameter) const override;

 private:
  MetaEntity entity_;
  std::set<RtInternalIdentifier*> identifier_;
  std::string name_;
};

}  // namespace briselrules_35_0
