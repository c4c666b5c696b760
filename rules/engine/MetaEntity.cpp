#include "rules/engine/MetaEntity.h"

#include <utility>

#include "rules/engine/SchluesselNichtDefiniertException.h"

namespace briselrules_35_0 {

MetaEntity::MetaEntity(const char* const* schluessel) {
  for (; schluessel != nullptr && *schluessel != nullptr; ++schluessel)
    erlaubteSchluessel_.insert(*schluessel);
}

const std::string& MetaEntity::getName() const {
  static const std::string name = "MetaEntity";
  return name;
}

const boost::any& MetaEntity::leererWert() {
  static const boost::any leer;
  return leer;
}

void MetaEntity::pruefeSchluessel(const std::string& schluessel) const {
  if (erlaubteSchluessel_.count(schluessel) == 0) throw SchluesselNichtDefiniertException(schluessel, this);
}

const boost::any& MetaEntity::getWert(const std::string& schluessel) const {
  pruefeSchluessel(schluessel);
  auto it = werte_.find(schluessel);
  return it == werte_.end() ? leererWert() : it->second;
}

void MetaEntity::setzeWert(const std::string& schluessel, boost::any wert) {
  pruefeSchluessel(schluessel);
  werte_[schluessel] = std::move(wert);
}

}  // namespace briselrules_35_0
