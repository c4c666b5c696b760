// Stand-in validation state for operand iterations: highest values per
// level, instance bounds and recorded instances per name, a field index,
// and the set of instances that are not evaluable (recording each question).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/engine/FeldIndexMap.h"
#include "rules/engine/ValidierungsZustand.h"

namespace ust_test {

class FakeZustand : public briselrules_35_0::ValidierungsZustand {
 public:
  int getHoechsterWert(std::size_t level) const override {
    return level < hoechste.size() ? hoechste[level] : 1;
  }
  int getInstanzGrenze(const std::string& name) const override {
    const auto it = grenzen.find(name);
    return it == grenzen.end() ? 1 : it->second;
  }
  briselrules_35_0::FeldIndexMap* getFeldIndex() const override { return &feldIndex; }
  const std::set<briselrules_35_0::RtInternalIdentifier>* getInstanzen(
      const std::string& name) const override {
    const auto it = instanzen.find(name);
    return it == instanzen.end() ? nullptr : &it->second;
  }
  bool istInstanzAuswertbar(const briselrules_35_0::RtInternalIdentifier& id, bool flag) const override {
    gefragt.emplace_back(id, flag);
    return nichtAuswertbar.count(id) == 0;
  }
  std::vector<std::string> texteFuer(const std::vector<std::string>&,
                                     const std::vector<int>&) const override {
    return {};
  }

  std::vector<int> hoechste;
  std::map<std::string, int> grenzen;
  std::map<std::string, std::set<briselrules_35_0::RtInternalIdentifier>> instanzen;
  std::set<briselrules_35_0::RtInternalIdentifier> nichtAuswertbar;
  mutable briselrules_35_0::FeldIndexMap feldIndex;
  mutable std::vector<std::pair<briselrules_35_0::RtInternalIdentifier, bool>> gefragt;
};

}  // namespace ust_test
