/*
 * Checks the field types that are known by name: their error keys, the check of a value, and the
 * conversion of tax numbers between two notations. pruefe returns an error code, a result and a
 * flag that says whether the caller still has to evaluate the code. When pruefe settles a case
 * itself the flag is false, and a message it reports lands in ergebnis.aufrufe of the
 * FormatKontext. The tests therefore look at both the returned triple and the list of reports,
 * which grows as long as the same FormatKontext is used.
 */
#include "rules/values/VordefinierterFeldtyp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/FakeDefdatenSteuernummer.h"
#include "tests/support/FormatKontext.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FormatKontext;
using ust_test::info;

const std::string kM = "Feld '$PF1$': Sie haben eine ungültige Steuernummer angegeben.";

// With auszuwerten true the caller must look at fehlercode, where 0 means the value passed. With
// false the code is 0 in these tests even for a refused value, so the code alone does not tell
// that a value is good.
void erwarte(const FeldtypPruefErgebnis& e, int fehlercode, int ergebnis, bool auszuwerten) {
  EXPECT_EQ(e.fehlercode, fehlercode);
  EXPECT_EQ(e.ergebnis, ergebnis);
  EXPECT_EQ(e.auszuwerten, auszuwerten);
}

TEST(VordefinierterFeldtyp, ErrorKeysOfTheSixteenTypes) {
  // One IBAN object serves for all lookups, because the key follows from the name passed in and
  // not from the object's own type.
  const VordefinierterFeldtyp typ("IBAN");
  struct Fall {
    const char* typ;
    const char* schluessel;
  };
  const Fall faelle[] = {
      {"IDNr", "ungueltigeIDNummer"},
      {"Steuernummer", "ungueltigeSteuernummer"},
      {"Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer"},
      {"Laenderkuerzel", "ungueltigesLaenderkuerzel"},
      {"UStIdNr", "ungueltigeUStIDNr"},
      {"Bundessteuernummer", "ungueltigeBundessteuernummer"},
      {"EMail", "ungueltigeEmail"},
      {"IBAN", "ungueltigeIBAN"},
      {"BIC", "ungueltigeBIC"},
      {"DATUM_MMJJ", "ungueltigesDatumMMJJ"},
      {"DATUM_TTMMJJ", "ungueltigesDatumTTMMJJ"},
      {"deutscheUStIdNr", "ungueltigeDeutscheUStIDNr"},
      {"Verfahrenskennung", "ungueltigeVerfahrenskennung"},
      {"Registrierungsnummer", "ungueltigeRegistrierungsnummer"},
      {"FAMKASchluessel", "ungueltigerFAMKASchluessel"},
      {"FAMKASchluesselNurNumerischerTeil", "ungueltigerFAMKASchluesselNurNumerischerTeil"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(typ.getFehlerschluessel(f.typ), f.schluessel) << f.typ;
  for (const char* falsch : {"iban", "", "Datum"}) {
    try {
      typ.getFehlerschluessel(falsch);
      ADD_FAILURE() << falsch;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "FeldtypName nicht unterstuetzt!");
    }
  }
}

TEST(VordefinierterFeldtyp, VerifierCodeIsLeftToTheCaller) {
  FormatKontext k;
  // The two IBANs differ only in the check digits, 88 against the correct 89. The IDNr ends in 9
  // where its check digit is 8. Both faults come back as a code and leave the list of reports
  // empty.
  erwarte(VordefinierterFeldtyp("IBAN").pruefe(k.fuer("DE88370400440532013000")), 604, 1, true);
  erwarte(VordefinierterFeldtyp("IBAN").pruefe(k.fuer("DE89370400440532013000")), 0, 1, true);
  erwarte(VordefinierterFeldtyp("IDNr").pruefe(k.fuer("01234567889")), 704, 1, true);
  EXPECT_TRUE(k.ergebnis.aufrufe.empty());
  try {
    VordefinierterFeldtyp("iban").pruefe(k.fuer("x"));
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
  }
}

TEST(VordefinierterFeldtyp, ValidTestIdentificationNumberIsReportedAndSettled) {
  FormatKontext k;
  // The check digit is right, so the code is 0, yet the number is a test number: result 2, nothing
  // left to evaluate, and one report that counts as an error.
  erwarte(VordefinierterFeldtyp("IDNr").pruefe(k.fuer("01234567888")), 0, 2, false);
  ASSERT_EQ(k.ergebnis.aufrufe.size(), 1u);
  const auto& a = k.ergebnis.aufrufe[0];
  EXPECT_TRUE(a.istFehler);
  EXPECT_EQ(a.regelName, "formalePruefung");
  EXPECT_EQ(a.fehlerId, "testIDNummer");
  EXPECT_EQ(a.text,
            "Feld '$PF1$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen.");

  // The last argument suppresses the report but must not change the returned triple.
  FormatKontext still;
  erwarte(VordefinierterFeldtyp("IDNr").pruefe(still.fuer("01234567888", true, true)), 0, 2, false);
  EXPECT_TRUE(still.ergebnis.aufrufe.empty());

  FormatKontext iso;
  // With false as second argument the message comes in a single-byte encoding, where the umlaut is
  // the one byte FC instead of the UTF-8 pair C3 BC.
  VordefinierterFeldtyp("IDNr").pruefe(iso.fuer("01234567888", false));
  ASSERT_EQ(iso.ergebnis.aufrufe.size(), 1u);
  EXPECT_NE(iso.ergebnis.aufrufe[0].text.find("f\xfcr"), std::string::npos);
}

TEST(VordefinierterFeldtyp, UldaSkipsOnlyTheTaxDataTypes) {
  FormatKontext k;
  for (const char* typ : {"Steuernummer", "Bundesfinanzamtsnummer", "Bundessteuernummer", "Laenderkuerzel"}) {
    FeldWertKontext kontext = k.fuer("zz");
    // With this flag the four tax types accept even the senseless value zz unchecked, with result
    // 0 and no report. IBAN ignores the flag and still returns 601.
    kontext.uldaTexte = true;
    erwarte(VordefinierterFeldtyp(typ).pruefe(kontext), 0, 0, false);
  }
  FeldWertKontext kontext = k.fuer("zz");
  kontext.uldaTexte = true;
  erwarte(VordefinierterFeldtyp("IBAN").pruefe(kontext), 601, 1, true);
  EXPECT_TRUE(k.ergebnis.aufrufe.empty());
}

TEST(VordefinierterFeldtyp, ScreenFormTaxNumbersAreConvertedBeforeTheCheck) {
  const ust_test::FakeDefdatenSteuernummer defdaten = ust_test::laenderDefdaten();
  FormatKontext mit;
  mit.setInfo(info({{"KonvertiereSteuernummer", "j"}}));
  FormatKontext ohne;

  // In the screen form the number after @ is the Land. 27/123/45677@22 becomes 2227012345677: Land
  // 22, then 27, a 0, 123 and 45677. The converted value is what gets checked.
  FeldWertKontext kontext = mit.fuer("27/123/45677@22");
  kontext.defdaten = &defdaten;
  erwarte(VordefinierterFeldtyp("Steuernummer").pruefe(kontext), 0, 1, true);
  kontext.wert = "27/123/45678@22";  // converts, then fails the check digit
  erwarte(VordefinierterFeldtyp("Steuernummer").pruefe(kontext), 1005, 1, true);
  EXPECT_TRUE(mit.ergebnis.aufrufe.empty());

  // One digit is missing in the last block, so the conversion fails. pruefe reports this itself
  // and clears auszuwerten, as there is no converted value whose code the caller could evaluate.
  kontext.wert = "27/123/4567@22";
  erwarte(VordefinierterFeldtyp("Steuernummer").pruefe(kontext), 0, 1, false);
  ASSERT_EQ(mit.ergebnis.aufrufe.size(), 1u);
  EXPECT_EQ(mit.ergebnis.aufrufe[0].fehlerId, "ungueltigeSteuernummer");
  EXPECT_EQ(mit.ergebnis.aufrufe[0].text, kM);
  // The Bundessteuernummer has no screen form of its own: it is checked as it is.
  kontext.wert = "27/123/45677@22";
  erwarte(VordefinierterFeldtyp("Bundessteuernummer").pruefe(kontext), 301, 1, true);
  kontext.wert = "9116012345670";
  erwarte(VordefinierterFeldtyp("Bundessteuernummer").pruefe(kontext), 0, 1, true);

  // A value without the Land number is a fault of the call: it leaves the check.
  kontext.wert = "2227012345677";
  EXPECT_THROW(VordefinierterFeldtyp("Steuernummer").pruefe(kontext), std::runtime_error);
  ASSERT_EQ(mit.ergebnis.aufrufe.size(), 1u);

  FeldWertKontext iso = mit.fuer("27/123/4567@22", false);
  iso.defdaten = &defdaten;
  VordefinierterFeldtyp("Steuernummer").pruefe(iso);
  ASSERT_EQ(mit.ergebnis.aufrufe.size(), 2u);
  EXPECT_EQ(mit.ergebnis.aufrufe[1].text,
            "Feld '$PF1$': Sie haben eine ung\xfcltige Steuernummer angegeben.");

  // Without the setting nothing is converted: the screen form fails the check with 1001, while the
  // 13-digit form passes.
  FeldWertKontext unveraendert = ohne.fuer("27/123/45677@22");
  unveraendert.defdaten = &defdaten;
  erwarte(VordefinierterFeldtyp("Steuernummer").pruefe(unveraendert), 1001, 1, true);
  unveraendert.wert = "2227012345677";
  erwarte(VordefinierterFeldtyp("Steuernummer").pruefe(unveraendert), 0, 1, true);
  EXPECT_TRUE(ohne.ergebnis.aufrufe.empty());
}

TEST(VordefinierterFeldtyp, KonvertiereChangesOnlyTaxNumbers) {
  const ust_test::FakeDefdatenSteuernummer defdaten = ust_test::laenderDefdaten();
  FormatKontext mit;
  mit.setInfo(info({{"KonvertiereSteuernummer", "j"}}));
  FormatKontext ohne;
  const VordefinierterFeldtyp stnr("Steuernummer");
  // The third argument gives the direction: true leads to the screen form, false back to the 13
  // digits. The second part of the result is a message and stays empty when the value is merely
  // passed through.
  EXPECT_EQ(stnr.konvertiere("2227012345677", *mit.konfiguration, true, &defdaten),
            Konvertierung("27/123/45677@22", ""));
  EXPECT_EQ(stnr.konvertiere("27/123/45677@22", *mit.konfiguration, false, &defdaten),
            Konvertierung("2227012345677", ""));
  EXPECT_EQ(stnr.konvertiere("2227012345677", *ohne.konfiguration, true, &defdaten),
            Konvertierung("2227012345677", ""));
  EXPECT_EQ(VordefinierterFeldtyp("Bundessteuernummer")
                .konvertiere("9116012345670", *mit.konfiguration, true, &defdaten),
            Konvertierung("9116012345670", ""));
  EXPECT_EQ(VordefinierterFeldtyp("IBAN").konvertiere("de89", *mit.konfiguration, true, &defdaten),
            Konvertierung("de89", ""));
  // An empty value gives the same message for both types, although IBAN values are otherwise never
  // converted.
  for (const char* typ : {"Steuernummer", "IBAN"}) {
    EXPECT_EQ(VordefinierterFeldtyp(typ).konvertiere("", *mit.konfiguration, true, &defdaten),
              Konvertierung("", "Wert mit der Laenge 0 wird nicht konvertiert."));
  }
}

}  // namespace
}  // namespace briselrules_35_0
