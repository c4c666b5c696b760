// MetaEntity: the key-value store inside every concrete meta entity. It
// knows the allowed keys (from a null-ended list) and the values stored so
// far; a key outside the allowed set throws SchluesselNichtDefiniertException
// on reading and on writing.
//
//   MetaEntity store(kContainerSchluessel);
//   store.setzeWert(KEY_MaxIndex, MetaMaxIndex{4});
//   store.getWert(KEY_MaxUSB).empty();     // true: allowed, no value
//
// Keys of the runtime's vocabulary (MetaSchluessel.h) are found by their
// number (schluesselNummer): one hashed look-up of the text, then a slot of
// the entity; any other allowed text goes through an ordered map.
//
// Thread-safety: setzeWert only while the meta data is built; afterwards
// read-only and safe for any number of readers.
// Ownership: holds copies of keys and values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/IMetaEntity.h"

namespace briselrules_35_0 {

class MetaEntity : public IMetaEntity {
 public:
  // The number of key texts in the runtime's vocabulary.
  static constexpr int kAnzahlSchluessel = 105;

  // schluessel: key texts ended by a null pointer.
  explicit MetaEntity(const char* const* schluessel);

  const std::set<std::string>& getSchluessel() const override { return erlaubteSchluessel_; }
  // The constant "MetaEntity"; the concrete entities answer their own names.
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& schluessel) const override;
  void setzeWert(const std::string& schluessel, boost::any wert);

  // The value of a key by its number (0 <= nummer < kAnzahlSchluessel), with
  // the same check and answers as getWert of its text.
  const boost::any& getWertNach(int nummer) const;

  // The process-wide empty value answered for keys without a value.
  static const boost::any& leererWert();
  // The number of a key text of the vocabulary; -1 for any other text.
  static int schluesselNummer(const std::string& text);
  // The text of a key number (0 <= nummer < kAnzahlSchluessel).
  static const std::string& schluesselText(int nummer);

 private:
  // Slot of a vocabulary key in werte_; -1 for a key not allowed here.
  std::array<std::int8_t, kAnzahlSchluessel> platz_;
  std::vector<boost::any> werte_;
  std::set<std::string> erlaubteSchluessel_;
  // Allowed keys outside the vocabulary.
  std::map<std::string, boost::any> andere_;
};

}  // namespace briselrules_35_0
