// Stand-in meta query object: one maximum-index list for every field, unique
// names "U" + path, paths "/P/" + name, MaxUSB per name; records the names
// asked for the maximum-index list.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/StandardMetaDataValidierung.h"

namespace ust_test {

// Answers meta queries from constants, simple prefix rules and a few public members that a test
// fills before the call. The maximum-index list is given at construction and is the same for each
// name, so a test varies the other answers by name but not this one.
class FakeMetaIndizes : public StandardMetaDataValidierung {
 public:
  explicit FakeMetaIndizes(std::vector<long> max = {}) : max_(std::move(max)) {}
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return usbIndexFelder; }
  std::string getAnwendung() const override { return "Anwendung"; }
  std::string getDatenart() const override { return "Datenart"; }
  bool istVZbasiert() const override { return vzBasiert; }
  bool istEncodingUTF8() const override { return true; }
  std::string getVZText() const override { return "2015"; }
  std::string getAppVersion() const override { return "1.2"; }
  char getDezimaltrenner() const override { return ','; }
  int getVZ() const override { return 2015; }
  std::string getPfad(const std::string& n) const override { return "/P/" + n; }
  std::string getUniqueName(const std::string& n) const override { return "U" + n; }
  bool istFeld(const std::string& n) const override { return n != "Container"; }
  // The name does not affect the result; it is only noted, repeats included, so that a test can
  // see how often the list was fetched.
  const std::vector<long>& getMaxIndicesVonFeld(const std::string& n) const override {
    gefragt.push_back(n);
    return max_;
  }
  long getMaxUsb(const std::string& n) const override {
    const auto it = maxUsb.find(n);
    // A name without an entry answers -2. With maxUsb = {{"A", 3}}, "A" gives 3 and "B" gives -2.
    return it == maxUsb.end() ? -2 : it->second;
  }

  bool vzBasiert = true;
  std::vector<std::string> usbIndexFelder;
  std::map<std::string, long> maxUsb;
  // Mutable because the recording happens inside a const query.
  mutable std::vector<std::string> gefragt;

 private:
  std::vector<long> max_;
};

}  // namespace ust_test
