// IndexFeldRegister: inside a validation state, records the values of index
// fields (fields that name a group instance by a text instead of a number),
// resolves such texts to group numbers, and names the index-field
// instances that the loaded groups imply.
//
//   IndexFeldRegister register(meta);
//   register.registriereWert(RtInternalIdentifier("/DT1/Zeilen/Art", {1, 2, 1}, -2), "A");
//   register.gruppeZuWert("/DT1/Zeilen", {1}, "A");   // 2
//   register.gruppeZuWert("/DT1/Zeilen", {1}, "X");   // -5
//
// The prefix of an instance for a level is its index vector up to, not
// including, that level's group index.
// Thread-safety: one thread, the run's.
// Ownership: the query object is not owned and must outlive the register;
// answers are values or pointers into the register.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IMetaDataValidierung;

class IndexFeldRegister {
 public:
  using Wertetabelle = std::map<std::string, int>;  // index-field value -> group number

  explicit IndexFeldRegister(const IMetaDataValidierung& meta) : meta_(meta) {}

  // Throws std::runtime_error when the identifier has fewer indices than its
  // path's levels need.
  void registriereWert(const RtInternalIdentifier& identifier, const std::string& wert);
  void registriereAbgelehnt(const RtInternalIdentifier& identifier);
  bool istAbgelehnt(const RtInternalIdentifier& identifier) const;
  // Asked once after all values are loaded; clears the group records.
  std::set<RtInternalIdentifier> impliziteIndexfelder();
  // Null when the container or the prefix has no values.
  const Wertetabelle* werteVon(const std::string& containerPfad, const std::vector<int>& prefix) const;
  // -5 when the container, the prefix or the text is not there.
  int gruppeZuWert(const std::string& containerPfad, const std::vector<int>& prefix,
                   const std::string& text) const;

 private:
  const std::set<std::string>& indexfelderVon(const std::string& containerPfad);

  const IMetaDataValidierung& meta_;
  std::map<std::string, std::map<std::vector<int>, Wertetabelle>> werteNachContainer_;
  std::map<std::string, std::map<std::vector<int>, std::set<int>>> gruppenNachIndexfeld_;
  std::map<std::string, std::set<std::string>> cache_;
  std::map<std::string, std::set<std::vector<int>>> abgelehnteContainer_;
};

}  // namespace briselrules_35_0
