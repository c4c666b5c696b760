/*
 * Checks which step of the number check refuses a value and with which message. Every row pairs a
 * value with one of the small formats below; erwartet fills the template of the expected id from
 * the same record, and the result is compared with the recorded report. A second test spells out
 * complete sentences, so that a mistake shared by erwartet and the check would still show. The
 * last test covers parameters, null value, conversion and numeric order. A configured decimal
 * separator must be set before the call that depends on it.
 */
#include "rules/values/FormatDefinitionZahl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/FehlerLookup.h"
#include "rules/values/StringUtils.h"
#include "tests/support/FormatKontext.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FormatKontext;

// Own small formats: Z* numbers, G* money amounts (0 or 2 decimal places).
// clang-format off
//                                  sign   zero   lead0  V   N   M  minP min maxP max money  min         max
const FormatParameterZahl Z1 = {true,  true,  false, 5,  0,  -1, -1, 1, -1, 6,  false, "-100",     "100"};
// N and M are both 2, so exactly two places are required: "15" lacks the separator and "1,5" has
// too few digits. With sign and zero both forbidden, "-1,00" and "0,00" fail too.
const FormatParameterZahl Z2 = {false, false, false, 3,  2,  2,  -1, 4, -1, 6,  false, "",         ""};
// An open M (-1) beside N = 2 still means exactly two places: "1,50" passes and "1,5" does not.
const FormatParameterZahl Z3 = {true,  true,  true,  3,  2,  -1, -1, 1, -1, 7,  false, "",         ""};
// A true span of 1 to 3 places. "1,123" passes, "1,12345" fails. V is -1, so the digits before the
// separator are not limited by the format.
const FormatParameterZahl Z4 = {true,  false, true,  -1, 1,  3,  -1, 1, -1, 20, false, "",         ""};
// Only the lengths are limited: "1" is below 2 characters and "12345" above 4.
const FormatParameterZahl Z5 = {true,  true,  true,  -1, -1, -1, 2,  2, 4,  4,  false, "",         ""};
// With N open and M = 2 the decimal part is optional, so "1" and "1,12" pass and "1,123" fails. A
// separator with nothing behind it, "1,", counts as a character error.
const FormatParameterZahl Z6 = {true,  true,  true,  -1, -1, 2,  -1, 1, -1, 20, false, "",         ""};
// Zero is allowed but the sign is not, so "-0" is refused for its sign (7). Z1 allows both and
// refuses "-0" as a signed zero (10).
const FormatParameterZahl Z7 = {false, true,  true,  3,  0,  -1, -1, 1, -1, 3,  false, "",         ""};
// Combines lengths and limits to show their order: "5" is reported as too short (30), though it is
// also below the minimum of 100.
const FormatParameterZahl G0 = {false, false, false, 12, 0,  -1, 2,  1, 10, 12, true,  "100",      "17500"};
// Signed counterpart of G0. Its messages have ids of their own, for instance 23 in place of 22 for
// a wrong character.
const FormatParameterZahl G0s = {true, true,  false, 12, 0,  -1, -1, 1, -1, 13, true,  "",         ""};
// The check applies minP and maxP, 5 and 10, while getParameter reports min and max, 4 and 16.
// Thus "1,00" with 4 characters is too short in the check although KEY_MinLaenge says 4.
const FormatParameterZahl G2 = {true,  true,  false, 12, 2,  2,  5,  4, 10, 16, true,  "-1000,00", "1000,00"};
// Shows that a single zero before the separator is not a leading zero: "0,50" passes even though
// leading zeros are forbidden.
const FormatParameterZahl G2n = {false, false, false, 12, 2, 2,  -1, 4, -1, 15, true,  "",         ""};
// Differs from G2n by the allowed sign, which changes the id for a forbidden zero from 15 to 16.
const FormatParameterZahl G2z = {true, false, false, 12, 2,  2,  -1, 4, -1, 16, true,  "",         ""};
// Everything is left open, so what remains are the general rules, such as the limit of 15 digits.
const FormatParameterZahl Zf = {true,  true,  true,  -1, -1, -1, -1, 1, -1, 20, false, "",         ""};
// Money with N open and M = 2. It counts as an amount with cents, although its N is later treated
// as 0.
const FormatParameterZahl Gx = {true,  true,  false, -1, -1, 2,  -1, 1, -1, 16, true,  "",         ""};
// clang-format on

struct Fall {
  // Points to one of the constants above, so that erwartet reads the very record the check was
  // built from.
  const FormatParameterZahl* format;
  std::string wert;
  std::string schluessel;  // "" valid
  int id;
  // Rows with the default run without any configured separator and so also test that the comma is
  // assumed.
  char trenner = ',';
};

// The template of the id with the format's values, as the check must fill it.
std::string erwartet(const FormatParameterZahl& f, int id, char c) {
  // The template comes from the default lookup by formal id. That ties each row to its number,
  // which the recorded report does not carry.
  std::string t = getDefaultFehlerLookup().getFormalerFehlertext(id);
  // An open N counts as 0 once M is positive: Z6 (-1, 2) gives 0. If both are open, as in Z5, n
  // stays -1.
  const int n = f.maxNachkommastellen > 0 && f.nachkommastellen == -1 ? 0 : f.nachkommastellen;
  // Zeros are shown only for a fixed number of places: G2 gives "00", while Z4 with 1 to 3 places
  // gives an empty string. The character named as invalid is the opposite of the separator in use.
  // Id 6 always says 15, because that limit counts digits and is independent of maxP.
  const std::map<std::string, std::string> werte = {
      {"<decimalSeparator>", std::string(1, c)},
      {"<decimalSeparatorInvalid>", c == '.' ? "Kommata" : "Punkte"},
      {"<zeros>",
       n > 0 && (f.maxNachkommastellen == n || f.maxNachkommastellen == -1) ? std::string(n, '0') : ""},
      {"<numberOfDecimalPlaces>", std::to_string(n)},
      {"<maxNumberOfDecimalPlaces>", std::to_string(f.maxNachkommastellen)},
      {"<numberOfDigitsBeforeDecimalPoint>", std::to_string(f.vorkommastellen)},
      {"<minLength>", std::to_string(f.minLaengePruefung)},
      {"<maxLength>", id == 6 ? "15" : std::to_string(f.maxLaengePruefung)},
      {"<minValue>", f.minWert},
      {"<maxValue>", f.maxWert},
      {"<fieldName>", "PF1"},
  };
  // The order of replacement does not matter, since no inserted value contains another
  // placeholder. The dollar signs around the field name belong to the template and remain.
  for (const auto& w : werte) t = replaceAll(t, w.first, w.second);
  return t;
}

TEST(FormatDefinitionZahl, EveryStepWithItsKeyAndFormalId) {
  // The groups follow the order of the steps, and only the first failing one reports. A plus sign
  // is reported only if the rest is readable, hence "+5x" is a character error.
  // "12345678901234,56" has 14 + 2 = 16 digits and is too long, while the minus in
  // "-123456789012345" is not counted. With zero and sign both forbidden, "-0" is reported as zero
  // (15), not for its sign.
  const std::vector<Fall> faelle = {
      // plus sign (even when a minus is allowed)
      {&Z1, "+5", "zahlMitPlus", 8},
      {&Z2, "+5,00", "zahlMitPlus", 7},
      {&G0s, "+5", "zahlMitPlus", 25},
      {&G0, "+5", "zahlMitPlus", 24},
      {&G2, "+5,00", "zahlMitPlus", 37},
      {&G2n, "+5,00", "zahlMitPlus", 36},
      // characters, with rule P for "Zahl"
      {&Z1, "+5x", "zahlHatUngueltigeZeichen", 1},
      {&Z1, "1a", "zahlHatUngueltigeZeichen", 1},
      {&Z2, "1a", "zahlHatUngueltigeZeichen", 2},
      {&Z3, "1 ,00", "zahlHatUngueltigeZeichen", 3},
      {&Z4, "--1,0", "zahlHatUngueltigeZeichen", 4},
      {&Z6, "1,", "zahlHatUngueltigeZeichen", 4},
      {&Z5, "x", "zahlHatUngueltigeZeichen", 5},
      {&G0, "1a", "zahlHatUngueltigeZeichen", 22},
      {&G0s, "1a", "zahlHatUngueltigeZeichen", 23},
      {&G2n, "3.5", "zahlHatUngueltigeZeichen", 34},
      {&G2, "3.5", "zahlHatUngueltigeZeichen", 35},
      {&Gx, "1a", "zahlHatUngueltigeZeichen", 23},
      {&G2, "", "zahlHatUngueltigeZeichen", 35},
      // more than 15 digits; a negative number of 15 digits passes that step
      {&Z5, "1234567890123456", "stelligkeitZuLang", 6},
      {&G2, "12345678901234,56", "stelligkeitZuLang", 6},
      {&Z6, "-123456789012345", "", 0},
      // zero with a sign
      {&Z1, "-0", "zahlNullEnthaeltVorzeichen", 10},
      {&G0s, "-0", "zahlNullEnthaeltVorzeichen", 26},
      {&G2, "-0,00", "zahlNullEnthaeltVorzeichen", 38},
      {&G0, "-0", "zahlIstNull", 15},
      {&G2n, "-0,00", "zahlIstNull", 15},
      // minus sign not allowed
      {&Z2, "-1,00", "zahlMitVorzeichen", 7},
      {&Z7, "-0", "zahlMitVorzeichen", 7},
      {&G0, "-5", "zahlMitVorzeichen", 24},
      {&G2n, "-5,00", "zahlMitVorzeichen", 36},
      // separator
      {&Z1, "1,5", "zahlHatDezimalTrenner", 9},
      {&G0, "5,5", "zahlHatDezimalTrenner", 22},
      {&G0s, "5,5", "zahlHatDezimalTrenner", 23},
      {&Z2, "15", "zahlOhneDezimalTrenner", 2},
      {&G2, "5", "zahlOhneDezimalTrenner", 35},
      {&G2n, "5", "zahlOhneDezimalTrenner", 34},
      // decimal places (patterns A, B and C)
      {&Z3, "1,5", "zahlFalscheAnzahlNachkommastellen", 3},
      {&Z3, "1,50", "", 0},
      {&Z6, "1,123", "zahlFalscheAnzahlNachkommastellen", 4},
      {&Z6, "1", "", 0},
      {&Z6, "1,12", "", 0},
      {&Z4, "1,12345", "zahlFalscheAnzahlNachkommastellen", 4},
      {&Z4, "1,123", "", 0},
      {&Z2, "1,5", "zahlFalscheAnzahlNachkommastellen", 2},
      {&G2, "5,5", "zahlFalscheAnzahlNachkommastellen", 35},
      {&G2, "15,50", "", 0},
      {&Gx, "5,555", "zahlFalscheAnzahlNachkommastellen", 23},
      {&Zf, "1,123456", "", 0},
      // digits before the separator
      {&Z1, "123456", "zahlZuvieleVorkommastellen", 14},
      {&Z7, "1234", "zahlZuvieleVorkommastellen", 13},
      {&Z3, "1234,00", "zahlZuvieleVorkommastellen", 12},
      {&Z2, "1234,00", "zahlZuvieleVorkommastellen", 11},
      {&G0, "1234567890123", "zahlZuvieleVorkommastellen", 27},
      {&G0s, "1234567890123", "zahlZuvieleVorkommastellen", 28},
      {&G2n, "1234567890123,00", "zahlZuvieleVorkommastellen", 39},
      {&G2, "1234567890123,00", "zahlZuvieleVorkommastellen", 40},
      {&Zf, "123456789012345", "", 0},
      // zero
      {&Z2, "0,00", "zahlIstNull", 15},
      {&Z4, "0,0", "zahlIstNull", 16},
      {&G0, "0", "zahlIstNull", 15},
      {&G2z, "0,00", "zahlIstNull", 16},
      {&Z1, "0", "", 0},
      // leading zeros
      {&Z1, "007", "zahlHatFuehrendeNullen", 17},
      {&Z1, "-07", "zahlHatFuehrendeNullen", 17},
      {&G0, "0100", "zahlHatFuehrendeNullen", 29},
      {&G2, "01,00", "zahlHatFuehrendeNullen", 41},
      {&G2n, "0,50", "", 0},
      {&Z3, "007,00", "", 0},
      // lengths (bytes) and limits
      {&Z5, "1", "zahlZuKurz", 18},
      {&Z5, "12345", "zahlZuLang", 19},
      {&G0, "5", "zahlZuKurz", 30},
      {&G0, "12345678901", "zahlZuLang", 31},
      {&G2, "1,00", "zahlZuKurz", 42},
      {&G2, "12345678,00", "zahlZuLang", 43},
      {&Z1, "-101", "zahlZuKlein", 20},
      {&Z1, "101", "zahlZuGross", 21},
      {&Z1, "-100", "", 0},
      {&Z1, "100", "", 0},
      {&G0, "99", "zahlZuKlein", 32},
      {&G0, "17501", "zahlZuGross", 33},
      {&G0, "17500", "", 0},
      {&G2, "-1000,01", "zahlZuKlein", 44},
      {&G2, "1000,01", "zahlZuGross", 45},
      {&G2, "-1000,00", "", 0},
      // the configured separator
      {&G2, "15.50", "", 0, '.'},
      {&G2, "5,50", "zahlHatUngueltigeZeichen", 35, '.'},
      {&Z1, "1.5", "zahlHatDezimalTrenner", 9, '.'},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wert + " " + f.schluessel + " " + std::to_string(f.id));
    FormatKontext k;
    if (f.trenner != ',') k.setInfo(ust_test::info({{"DezimalTrenner", std::string(1, f.trenner)}}));
    const FormatDefinitionZahl format(*f.format);
    EXPECT_EQ(format.validiere(k.fuer(f.wert), k.meta), f.id == 0 ? 0 : 1);
    if (f.id == 0) {
      EXPECT_TRUE(k.ergebnis.aufrufe.empty());
      continue;
    }
    // Has to be fatal, because the next lines access element 0.
    ASSERT_EQ(k.ergebnis.aufrufe.size(), 1u);
    EXPECT_EQ(k.ergebnis.aufrufe[0].fehlerId, f.schluessel);
    // The key is shared by many ids, so the text is what proves that the right one was chosen.
    EXPECT_EQ(k.ergebnis.aufrufe[0].text, erwartet(*f.format, f.id, f.trenner));
  }
}

TEST(FormatDefinitionZahl, FullySubstitutedMessages) {
  struct Fall {
    const FormatParameterZahl* format;
    std::string wert;
    char trenner;
    std::string meldung;
  };
  // The first two rows differ only in separator. The example amounts and the named wrong character
  // both switch: '0,00' with "Punkte" becomes '0.00' with "Kommata".
  const std::vector<Fall> faelle = {
      {&G2, "3.5", ',',
       "Feld '$PF1$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. "
       "Leerzeichen oder Punkte sind nicht zulässig."},
      {&G2, "3,5", '.',
       "Feld '$PF1$': Geldbeträge müssen vom Format '0.00' oder '-0.00' mit genau 2 Nachkommastellen sein. "
       "Leerzeichen oder Kommata sind nicht zulässig."},
      {&G2, "+5,00", ',',
       "Feld '$PF1$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge müssen ohne Vorzeichen "
       "eingetragen werden."},
      {&G2, "1234567890123,00", ',',
       "Das Feld '$PF1$' darf maximal 12 Vorkommastellen und ein negatives Vorzeichen enthalten."},
      {&Z4, "1,12345", ',',
       "Das Feld '$PF1$' muss eine Zahl mit 1 bis 3 Nachkommastellen sein. Leerzeichen oder Punkte sind "
       "nicht "
       "zulässig."},
      {&Z5, "1234567890123456", ',', "Das Feld '$PF1$' darf nur maximal 15 Stellen umfassen."},
      {&Z5, "1", ',', "Das Feld '$PF1$' muss mindestens 2 Zeichen enthalten."},
      {&Z5, "12345", ',', "Das Feld '$PF1$' darf maximal 4 Zeichen enthalten."},
      {&G0, "99", ',', "Der im Feld '$PF1$' eingegebene Wert muss größer oder gleich 100 sein."},
      {&G0, "17501", ',', "Der im Feld '$PF1$' eingegebene Wert muss kleiner oder gleich 17500 sein."},
      {&G0, "0", ',', "Der im Feld '$PF1$' eingegebene Wert muss größer als 0 sein."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wert);
    FormatKontext k;
    if (f.trenner != ',') k.setInfo(ust_test::info({{"DezimalTrenner", std::string(1, f.trenner)}}));
    FormatDefinitionZahl(*f.format).validiere(k.fuer(f.wert), k.meta);
    ASSERT_EQ(k.ergebnis.aufrufe.size(), 1u);
    EXPECT_EQ(k.ergebnis.aufrufe[0].text, f.meldung);
  }
  // Ulda wording and no report on request.
  FormatKontext k;
  // The flag belongs to the context of a single value and must be set before validiere. The limit
  // is the same; just the sentence changes, from "eingegebene" to "enthaltene".
  FeldWertKontext ulda = k.fuer("17501");
  ulda.uldaTexte = true;
  EXPECT_EQ(FormatDefinitionZahl(G0).validiere(ulda, k.meta), 1);
  EXPECT_EQ(k.ergebnis.aufrufe.at(0).text,
            "Der im Feld '$PF1$' enthaltene Wert muss kleiner oder gleich 17500 sein.");
  // The report of the Ulda check is still recorded and would make the check for silence fail.
  k.ergebnis.aufrufe.clear();
  EXPECT_EQ(FormatDefinitionZahl(G0).validiere(k.fuer("17501", true, true), k.meta), 1);
  EXPECT_TRUE(k.ergebnis.aufrufe.empty());
}

TEST(FormatDefinitionZahl, ParametersNullValueConversionAndOrder) {
  const FormatDefinitionZahl g2(G2), g0(G0), z2(Z2), gx(Gx), z5(Z5);
  EXPECT_EQ(boost::any_cast<MetaText>(g2.getParameter(KEY_Feldtyp)), "GeldBetragMitCent");
  EXPECT_EQ(boost::any_cast<MetaText>(g0.getParameter(KEY_Feldtyp)), "GeldBetragOhneCent");
  EXPECT_EQ(boost::any_cast<MetaText>(z2.getParameter(KEY_Feldtyp)), "Zahl");
  EXPECT_EQ(boost::any_cast<MetaText>(gx.getParameter(KEY_Feldtyp)),
            "GeldBetragMitCent");  // decided before N becomes 0
  // Parameters show the normalised places: N open with M = 2 becomes 0 and 2, and both open become
  // 0 and 0.
  EXPECT_EQ(boost::any_cast<MetaZahl>(gx.getParameter(KEY_Nachkommastellen)), 0);
  EXPECT_EQ(boost::any_cast<MetaZahl>(gx.getParameter(KEY_MaxNachkommastellen)), 2);
  EXPECT_EQ(boost::any_cast<MetaZahl>(z5.getParameter(KEY_Nachkommastellen)), 0);
  EXPECT_EQ(boost::any_cast<MetaZahl>(z5.getParameter(KEY_MaxNachkommastellen)), 0);
  // An open V is not normalised but gives an empty value, so callers must not cast it unchecked.
  EXPECT_TRUE(z5.getParameter(KEY_Vorkommastellen).empty());
  EXPECT_EQ(boost::any_cast<MetaZahl>(g2.getParameter(KEY_Vorkommastellen)), 12);
  EXPECT_EQ(boost::any_cast<MetaZahl>(g2.getParameter(KEY_MinLaenge)), 4);
  EXPECT_EQ(boost::any_cast<MetaZahl>(g2.getParameter(KEY_MaxLaenge)), 16);
  EXPECT_TRUE(boost::any_cast<MetaFlag>(g2.getParameter(KEY_Vorzeichen)));
  EXPECT_TRUE(boost::any_cast<MetaFlag>(g2.getParameter(KEY_NullErlaubt)));
  EXPECT_FALSE(boost::any_cast<MetaFlag>(g2.getParameter(KEY_FuehrendeNullen)));
  EXPECT_TRUE(g2.getParameter(KEY_Muster).empty());
  EXPECT_EQ(g2.getTyp(), 0);

  FormatKontext k;
  // The null value has as many decimal places as N demands: two for G2, none for G0. Gx gives "0",
  // since its open N counts as 0 even though M permits two.
  EXPECT_EQ(g2.getNullwert(k.meta, DarstellungsInformation()), "0,00");
  // The separator comes from the information passed in, not from the context, which has none
  // configured at this point.
  EXPECT_EQ(g2.getNullwert(k.meta, ust_test::info({{"DezimalTrenner", "."}})), "0.00");
  EXPECT_EQ(g0.getNullwert(k.meta, DarstellungsInformation()), "0");
  EXPECT_EQ(gx.getNullwert(k.meta, DarstellungsInformation()), "0");

  EXPECT_EQ(g2.konvertiere("1234,50", *k.konfiguration, true, nullptr),
            "1234,50");  // no separator configured
  k.setInfo(ust_test::info({{"DezimalTrenner", "."}}));
  // True replaces the comma by the configured separator, false restores it. An empty value stays
  // empty.
  EXPECT_EQ(g2.konvertiere("1234,50", *k.konfiguration, true, nullptr), "1234.50");
  EXPECT_EQ(g2.konvertiere("1234.50", *k.konfiguration, false, nullptr), "1234,50");
  EXPECT_EQ(g2.konvertiere("", *k.konfiguration, true, nullptr), "");

  // Values are compared as numbers. As text "9,99" would sort behind "10,00", and "1,50" would
  // differ from "1,5".
  EXPECT_EQ(g2.vergleiche("9,99", "10,00"), -1);
  EXPECT_EQ(g2.vergleiche("-1,00", "-2,00"), 1);
  EXPECT_EQ(g2.vergleiche("1,50", "1,5"), 0);
}

}  // namespace
}  // namespace briselrules_35_0
