// Feeds raw bytes as field values to a field format of every kind, under
// several display configurations: the check must never throw, conversions
// throw at most the runtime's own std::runtime_error (a date that does not
// exist), and ordering never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionJa.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "tests/support/FormatKontext.h"

namespace {

using namespace briselrules_35_0;

// Both lists have the same number of entries and end with a null pointer, as no count is passed
// with them.
const char* const kWerte[] = {"01", "02", nullptr};
const char* const kAnzeige[] = {"Eins", "Zwei", nullptr};

// Owns one instance of each format variant under test; a new variant only has to be appended to
// the list to be run with every input.
struct Formate {
  Formate() {
    // The parameter blocks are filled by position, so a change to the order of the struct's fields
    // changes the meaning of these values, possibly without a compile error.
    const FormatParameterZahl betrag = {true, true, false, 12,   2,          2,         -1,
                                        4,    -1,   16,    true, "-1000,00", "99999,99"};
    const FormatParameterZahl zahl = {false, false, false, 5, -1, 3, 1, 1, 9, 9, false, "1", "9999"};
    const FormatParameterString text = {1, 5, 1, 5, "", "", false, false};
    // The pattern asks for two capital letters, then any number of digits or umlauts: "AB1" fits,
    // "A1" does not.
    const FormatParameterString muster = {-1,   20,   -1, 20, "[A-Z]{2}[0-9äöü]*", "$Feld$: $Feld.Wert$",
                                          true, false};
    const FormatParameterEnumeration liste = {"$Feld$", kWerte, kAnzeige, nullptr, nullptr, ""};
    alle.emplace_back(new FormatDefinitionZahl(betrag));
    alle.emplace_back(new FormatDefinitionZahl(zahl));
    alle.emplace_back(new FormatDefinitionString(text));
    alle.emplace_back(new FormatDefinitionString(muster));
    alle.emplace_back(new FormatDefinitionString(liste));
    alle.emplace_back(new FormatDefinitionDatum({"dd.MM.yyyy", true, kBekannt}));
    alle.emplace_back(new FormatDefinitionDatum({"dd.MM.yyyy", false, kJahrOptional}));
    alle.emplace_back(new FormatDefinitionDatum({"dd.MM.", false, kMonatOptional}));
    alle.emplace_back(new FormatDefinitionDatum({"MM.yyyy", false, kTagOptional}));
    alle.emplace_back(new FormatDefinitionDatumBereich({"dd.MM", true, "-", 1}));
    alle.emplace_back(new FormatDefinitionDatumBereich({"dd.MM.yyyy", true, "-", 2}));
    alle.emplace_back(new FormatDefinitionJa({"X"}));
    alle.emplace_back(new FormatDefinitionJaNein({"1", "2"}));
  }
  std::vector<std::unique_ptr<IFormatDefinition>> alle;
};

// Display settings, of which each input selects one entry. The empty entry runs the formats
// without any setting; the second one changes numbers, yes/no values and enumerations, and the
// other three go through different date orders and separators.
const ust_test::Eintraege kInfos[] = {
    {},
    {{"DezimalTrenner", "."}, {"WertWahr", "J"}, {"WertFalsch", "N"}, {"KonvertiereEnumerationen", "j"}},
    {{"DatumTrenner", "/"},
     {"DatumBereichTrenner", "~"},
     {"DatumReihenfolge", "JMT"},
     {"DatumNullenOptional", "j"}},
    {{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
    {{"DatumTrenner", "-"},
     {"DatumBereichTrenner", "."},
     {"DatumReihenfolge", "MTJ"},
     {"DatumNullenOptional", "n"}},
};

}  // namespace

// Run once before the first input, by libFuzzer and by the corpus replayer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built at the first input, thus after LLVMFuzzerInitialize has started Xerces-C, and kept for
  // all later inputs.
  static const Formate formate;
  // The first byte is read as a control byte below, so an empty input has nothing to offer.
  if (size == 0) return 0;
  const std::size_t n = sizeof(kInfos) / sizeof(kInfos[0]);
  ust_test::FormatKontext k;
  // The whole first byte selects the settings by its remainder, and its two top bits serve as
  // flags as well. With 0xC1 (193) and five entries, 193 % 5 = 3 takes the fourth entry, utf8 is
  // false and the flag from 0x40 is true.
  k.setInfo(ust_test::info(kInfos[data[0] % n]));
  const bool utf8 = (data[0] & 0x80) == 0;
  // The value starts after the control byte; an input of one byte tests the empty value.
  const std::string wert(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const auto& f : formate.alle) {
    // Stands outside the try block, so an exception from the check ends the run as a finding.
    f->validiere(k.fuer(wert, utf8, (data[0] & 0x40) != 0), k.meta);
    for (bool nachOberflaeche : {true, false}) {
      // The try block is inside the loop so that a refusal in one direction still lets the other
      // direction run.
      try {
        f->konvertiere(wert, *k.konfiguration, nachOberflaeche, nullptr);
      } catch (const std::runtime_error&) {
        // a date that does not exist
      }
    }
    // The second operand is a well-formed date for every kind of format, so number and text
    // formats also have to cope with a foreign value. Only the absence of an exception counts; the
    // order itself is not checked.
    f->vergleiche(wert, "05.07.2015");
  }
  return 0;
}
