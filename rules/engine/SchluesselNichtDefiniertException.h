// Raised when a meta entity is asked for a key outside its allowed set.
//
//   try { container.getWert("Fehlercode"); }
//   catch (const SchluesselNichtDefiniertException& e) { e.getSchluessel(); }
//
// A value type; the entity pointer is not owned and only identifies the
// entity that was asked.
#pragma once

#include <stdexcept>
#include <string>

namespace briselrules_35_0 {

class IMetaEntity;

class SchluesselNichtDefiniertException : public std::runtime_error {
 public:
  SchluesselNichtDefiniertException(const std::string& schluessel, const IMetaEntity* entity)
      : std::runtime_error("Unbekannter Schluessel '" + schluessel +
                           "' beim Zugriff auf die Metadatenschnittstelle."),
        schluessel_(schluessel),
        entity_(entity) {}

  const std::string& getSchluessel() const { return schluessel_; }
  const IMetaEntity* getEntity() const { return entity_; }

 private:
  std::string schluessel_;
  const IMetaEntity* entity_;
};

}  // namespace briselrules_35_0
