// Test validator facade that only hands out a given meta model and counts
// how often it was asked for it; the checks do nothing.
#pragma once

#include <set>
#include <string>

#include <boost/any.hpp>

#include "rules/engine/IQOValidator.h"

namespace ust_test {

class MetaValidator : public briselrules_35_0::IQOValidator {
 public:
  explicit MetaValidator(const briselrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}

  void checkAll(const briselrules_35_0::IDaten&, const briselrules_35_0::ApplikationsBedingungen&,
                briselrules_35_0::IErgebnis&, const briselrules_35_0::ValidierungsModus&,
                const briselrules_35_0::ILogger&) override {}
  void check(const briselrules_35_0::IDaten&, const std::set<const briselrules_35_0::IIdentifier*>&,
             const briselrules_35_0::ApplikationsBedingungen&, briselrules_35_0::IErgebnis&,
             const briselrules_35_0::ValidierungsModus&, const briselrules_35_0::ILogger&) override {}
  const briselrules_35_0::IMetaDatenartVZApp* getMetaDaten() override {
    ++metaAufrufe;
    return meta_;
  }
  boost::any getWert(const std::string&) const override { return boost::any(); }

  int metaAufrufe = 0;

 private:
  const briselrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace ust_test
