// MetaEntity: the key-value store inside every concrete meta entity. It
// knows the allowed keys (from a null-ended list) and the values stored so
// far; a key outside the allowed set throws SchluesselNichtDefiniertException
// on reading and on writing.
//
//   MetaEntity store(kContainerSchluessel);
//   store.setzeWert(KEY_MaxIndex, MetaMaxIndex{4});
//   store.getWert(KEY_MaxUSB).empty();     // true: allowed, no value
//
// Thread-safety: setzeWert only while the meta data is built; afterwards
// read-only and safe for any number of readers.
// Ownership: holds copies of keys and values.
#pragma once

#include <map>
#include <set>
#include <string>

#include "rules/engine/IMetaEntity.h"

namespace briselrules_35_0 {

class MetaEntity : public IMetaEntity {
 public:
  // schluessel: key texts ended by a null pointer.
  explicit MetaEntity(const char* const* schluessel);

  const std::set<std::string>& getSchluessel() const override { return erlaubteSchluessel_; }
  // The constant "MetaEntity"; the concrete entities answer their own names.
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& schluessel) const override;
  void setzeWert(const std::string& schluessel, boost::any wert);

  // The process-wide empty value answered for keys without a value.
  static const boost::any& leererWert();

 private:
  void pruefeSchluessel(const std::string& schluessel) const;

  std::set<std::string> erlaubteSchluessel_;
  std::map<std::string, boost::any> werte_;
};

}  // namespace briselrules_35_0
