// Stand-ins for the two things an iteration asks: a field index that accepts
// only listed prefixes (and records every question), and a text provider that
// answers a fixed list per prefix (and records every question).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/engine/FeldIndexMap.h"
#include "rules/values/IterationTextProvider.h"

namespace ust_test {

class FakeFilter : public briselrules_35_0::FeldIndexMap {
 public:
  explicit FakeFilter(std::set<std::vector<int>> erlaubt) : erlaubt_(std::move(erlaubt)) {}
  bool registriereIndex(const std::vector<int>& prefix, int position) override {
    fragen.emplace_back(prefix, position);
    return erlaubt_.count(prefix) > 0;
  }
  std::vector<std::pair<std::vector<int>, int>> fragen;

 private:
  std::set<std::vector<int>> erlaubt_;
};

class FakeTextProvider : public briselrules_35_0::IterationTextProvider {
 public:
  explicit FakeTextProvider(std::map<std::vector<int>, std::vector<std::string>> texte)
      : texte_(std::move(texte)) {}
  std::vector<std::string> texteFuer(const std::vector<std::string>& felder,
                                     const std::vector<int>& prefix) const override {
    fragen.emplace_back(felder, prefix);
    const auto it = texte_.find(prefix);
    return it == texte_.end() ? std::vector<std::string>() : it->second;
  }
  mutable std::vector<std::pair<std::vector<std::string>, std::vector<int>>> fragen;

 private:
  std::map<std::vector<int>, std::vector<std::string>> texte_;
};

}  // namespace ust_test
