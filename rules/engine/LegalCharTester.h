// LegalCharTester: the formal check's test whether a value holds only
// characters of the data kind's legal set: code points when the data is
// UTF-8 (a text that is not valid UTF-8 fails), bytes otherwise.
//
//   LegalCharTester tester(&meta.getZeichensatz(), meta.istEncodingUTF8());
//   if (!tester.isLegal(wert)) meldeFehler(...);
//
// Thread-safety: read-only; one thread, the run's.
// Ownership: the set belongs to the meta data and must outlive the tester.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

namespace briselrules_35_0 {

using Zeichensatz = std::unordered_set<std::uint16_t>;

class LegalCharTester {
 public:
  // A null set counts as empty: only the empty text is legal.
  LegalCharTester(const Zeichensatz* zeichen, bool utf8) : zeichen_(zeichen), utf8_(utf8) {}
  virtual ~LegalCharTester() = default;

  bool isLegal(const std::string& text) const;

 private:
  bool enthaelt(std::uint16_t c) const { return zeichen_ != nullptr && zeichen_->count(c) > 0; }

  const Zeichensatz* zeichen_;
  bool utf8_;
};

}  // namespace briselrules_35_0
