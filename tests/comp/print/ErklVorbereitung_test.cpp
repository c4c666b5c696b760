// The generic return fixation: tax number or Ordnungsbegriff, issue date,
// declaration texts, manufacturer id, the adviser's phone number and the
// output file name, over the template's fixation variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/tavoqor2/print/fixations/ErklVorbereitung.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/RecordingPrintLog.h"
#include "util/TavoDate.h"

namespace tavo::print2 {
namespace {

using ust_test::FakeDruckAnfrage;
using ust_test::FakeDruckBlock;
using ust_test::FakeDruckErklDaten;
using ust_test::FakeFixierungsDaten;
using ust_test::FakePrintParameter;
using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;
using ust_test::textVon;
using Log = std::vector<PrintLogZeile>;

// The print request, return, print data, state and service come from DruckFall. gtest builds a new
// fixture for each test, so what one test changes in them or in fixierung does not reach the next.
class ErklVorbereitungTest : public ::testing::Test, public ust_test::DruckFall {
 protected:
  // The stored conversion ends in a blank, while the tests expect "Steuernummer 198/123/45678"
  // without one, so they also prove that the line is trimmed at its end.
  ErklVorbereitungTest() { parameter.steuernummern["9198012345678"] = "198/123/45678 "; }
  // Runs the whole evaluation against the fixture's state and starts with an empty export map each
  // time, so a variable found in the result was written by this run. Changes to the fixture must
  // be made before the call.
  SimplyTypedMap lauf() {
    SimplyTypedMap export_;
    ErklVorbereitung().evaluate(state, {}, fixierung, export_);
    return export_;
  }

  SimplyTypedMap fixierung = ust_test::vorlagenFixierung();
};

// Kind S prints the tax number in all three places. Kind O leaves the variable for the first
// page's second form as a single blank and puts the template's hint on page 1, or the
// Ordnungsbegriff itself when that hint is empty.
TEST_F(ErklVorbereitungTest, TaxNumberOrOrdnungsbegriff) {
  struct Case {
    const char* art;
    const char* ersteSeite;  // null: the template's text
    const char* seite1;
    const char* seite1Sb;
    const char* seite2ff;
  };
  // The order of the rows matters: the third one empties the hint in the shared fixierung and
  // nothing puts it back, so rows that need the template's text have to stand before it.
  const Case cases[] = {
      {"S", nullptr, "Steuernummer 198/123/45678", "Steuernummer 198/123/45678",
       "Steuernummer 198/123/45678"},
      {"O", nullptr, "Ordnungsbegriff siehe Seite 2 ff.", " ", "Ordnungsbegriff 9198012345678"},
      {"O", "", "Ordnungsbegriff 9198012345678", " ", "Ordnungsbegriff 9198012345678"},
  };
  for (const Case& c : cases) {
    erkl.ordNrArt = c.art;
    if (c.ersteSeite != nullptr)
      fixierung.setStringVariable("ordnungsbegriff.text.stb_erste_seite_druck", c.ersteSeite);
    SimplyTypedMap m;
    ErklVorbereitung e;
    EXPECT_TRUE(e.exportSteuernummerOderOrdnungsbegriff(service, &daten, fixierung, m));
    EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite1"), c.seite1) << c.art;
    EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite1_sb"), c.seite1Sb);
    EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite2ff"), c.seite2ff);
  }
  // No kind, another block: no line.
  RecordingPrintLog log;
  // One map serves both calls below, so the check that it is empty covers the unknown kind and the
  // unknown block together.
  SimplyTypedMap m;
  ErklVorbereitung e;
  erkl.ordNrArt = "X";
  // An unknown kind still answers true although no line is written; false is kept for a block of
  // another type. The return value alone therefore does not tell whether a line exists.
  EXPECT_TRUE(e.exportSteuernummerOderOrdnungsbegriff(service, &daten, fixierung, m));
  FakeDruckBlock block;
  daten.block = &block;
  EXPECT_FALSE(e.exportSteuernummerOderOrdnungsbegriff(service, &daten, fixierung, m));
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(log.zeilen, (Log{{4, "Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!"},
                             {4, "Steuerfalldaten liegen in einem unbekannten Format vor"}}));
}

// A print parameter that answers a fixed code and leaves a fixed text.
class AntwortParameter : public FakePrintParameter {
 public:
  // Code and text are set independently, so a failing code can come with a text and a successful
  // one without. Only the pointer is kept, so the text must outlive the object; the callers pass
  // string literals.
  AntwortParameter(int code, const char* ausgabe) : code_(code), ausgabe_(ausgabe) {}
  int konvertiereSteuernummer(const std::string&, std::string& out) const override {
    if (ausgabe_ != nullptr) out = ausgabe_;
    return code_;
  }

 private:
  int code_;
  const char* ausgabe_;  // null: the output is left as it was
};

// The conversion's code has no influence on the line: -3 with a text prints that text just as 0
// does. Whatever text comes back is trimmed at both ends, tabs and line breaks included, so "
// 12/345 " with an empty prefix becomes "12/345".
TEST_F(ErklVorbereitungTest, TheTaxNumberLineIsSetWhateverTheConversionAnswers) {
  struct Case {
    int code;
    const char* ausgabe;  // null: left as it was
    // Stands for print data without a print parameter. The row that uses it still carries a text,
    // which must not turn up in the result.
    bool ohneParameter;
    const char* prefix;  // null: the template's
    const char* text;
  };
  const Case cases[] = {
      {0, "198/123/45678 ", false, nullptr, "Steuernummer 198/123/45678"},
      {1, nullptr, false, nullptr, "Steuernummer"},
      {1, "198/123/4567\t\r\n", false, nullptr, "Steuernummer 198/123/4567"},
      {-3, "9198012345678", false, nullptr, "Steuernummer 9198012345678"},
      {0, "", false, nullptr, "Steuernummer"},
      {0, "unbenutzt", true, nullptr, "Steuernummer"},
      {1, "  12/345 ", false, "", "12/345"},
      {1, nullptr, false, "", ""},
  };
  erkl.ordNrArt = "S";
  // AntwortParameter ignores the number it is given, so this value has no effect on the expected
  // texts.
  erkl.stNr = "1";
  for (const Case& c : cases) {
    AntwortParameter antwort(c.code, c.ausgabe);
    // daten holds just the address of an object that lives for one pass of the loop, so the
    // pointer has to be set again in each pass before the export runs.
    daten.druckParameter = c.ohneParameter ? nullptr : &antwort;
    // A fresh template map for each row keeps an emptied prefix from reaching the rows after it.
    SimplyTypedMap fix = ust_test::vorlagenFixierung();
    if (c.prefix != nullptr) fix.setStringVariable("prefix.steuernummer", c.prefix);
    RecordingPrintLog log;
    SimplyTypedMap m;
    EXPECT_TRUE(ErklVorbereitung().exportSteuernummerOderOrdnungsbegriff(service, &daten, fix, m));
    for (const char* name :
         {"steuernummer_oder_ordnungsbegriff_seite1", "steuernummer_oder_ordnungsbegriff_seite1_sb",
          "steuernummer_oder_ordnungsbegriff_seite2ff"}) {
      // The last row expects an empty text, so presence is checked separately: the variable is
      // written even when there is nothing to print.
      EXPECT_TRUE(m.hasVariable(name)) << name << " " << c.text;
      EXPECT_EQ(textVon(m, name), c.text) << name;
    }
    EXPECT_TRUE(log.zeilen.empty()) << c.text;
  }
}

TEST_F(ErklVorbereitungTest, IssueDateFromTheTransmissionOrToday) {
  {
    // The inner block ends this recording before the second one starts, so the message about the
    // local clock cannot be counted for the run with a transmission time.
    RecordingPrintLog log;
    const std::string heute = util::TavoDate().format("%d.%m.%Y");
    const SimplyTypedMap m = lauf();
    const std::string datum = textVon(m, "export.meta.ausfertigungsdatum");
    // Around midnight the day may have turned during the run.
    EXPECT_TRUE(datum == heute || datum == util::TavoDate().format("%d.%m.%Y")) << datum;
    EXPECT_TRUE(log.enthaelt(2, "Lokale Rechnerzeit ermitteln."));
  }
  RecordingPrintLog log;
  // Year, month and day are taken from the first eight digits, 2016 03 15, and turned round to
  // 15.03.2016; the time of day, 143005, does not appear.
  anfrage.uebermittlungszeitpunkt = "20160315143005";
  EXPECT_EQ(textVon(lauf(), "export.meta.ausfertigungsdatum"), "15.03.2016");
  EXPECT_FALSE(log.enthaelt(2, "Lokale Rechnerzeit ermitteln."));
}

// Without authentication the long text is chosen when bescheid is "1" or "ja", or when field
// 0100076 holds "1"; a missing field and "0" both lead to the short one. With authentication a
// different pair of texts is used, and the signature line is left out.
TEST_F(ErklVorbereitungTest, LongOrShortDeclarationTexts) {
  struct Case {
    const char* bescheid;
    const char* feld0100076;  // null: not in the block
    bool authentifiziert;
    const char* beschreibung;
  };
  const Case cases[] = {
      {"1", nullptr, false, "Lange Erklaerung ohne Authentifizierung."},
      {"ja", nullptr, false, "Lange Erklaerung ohne Authentifizierung."},
      {"nein", "1", false, "Lange Erklaerung ohne Authentifizierung."},
      {"nein", nullptr, false, "Kurze Erklaerung."},
      {"nein", "0", false, "Kurze Erklaerung."},
      {"", nullptr, true, "Kurz versichert."},
      {"1", nullptr, true, "Ich versichere. Die Angaben sind wahr."},
  };
  for (const Case& c : cases) {
    // Each row needs its own print data because a field that is missing and a field with "0" are
    // separate cases, and a value set for one row would still be there for the next.
    FakeFixierungsDaten d;
    d.anfrage = &anfrage;
    d.block = &erkl;
    if (c.feld0100076 != nullptr) d.feld("0100076", c.feld0100076);
    FormatState s;
    // evaluate receives no print data directly and reaches it through the service in the state, so
    // the registration has to come first.
    ust_test::registriereDienst(s, &d);
    erkl.bescheid = c.bescheid;
    anfrage.authentifiziert = c.authentifiziert;
    SimplyTypedMap m;
    ErklVorbereitung().evaluate(s, {}, fixierung, m);
    EXPECT_EQ(textVon(m, "export.block103031.beschreibung"), c.beschreibung) << c.bescheid;
    EXPECT_EQ(m.hasVariable("export.block1030.unterschriftlinie"), !c.authentifiziert);
  }
}

TEST_F(ErklVorbereitungTest, HeaderVariablesPhoneAndFileName) {
  daten.feld("3002505", "0301234");
  daten.feld("3000901", "Muster");
  erkl.id = "ID1";
  erkl.idEhefrau = "ID2";
  anfrage.kennung = "X1";
  anfrage.vorschau = true;
  const SimplyTypedMap m = lauf();
  struct Erwartet {
    const char* name;
    const char* wert;
  };
  // The file name joins period, "USt", number, both ids and the preview mark: 2015, USt,
  // 9198012345678, _ID1, _ID2, _Preview.
  const Erwartet erwartet[] = {
      {"export.schluesselbereich.herstellerid", "ID: X1"},
      {"export.meta.telenummer", "T-1"},
      {"export.meta.vorgang", "send-Auth"},
      {"export.meta.veranlagungszeitraum", "2015"},
      {"export.meta.veranlagungszeitraum.kurzform", "15"},
      {"export.mitwirkung.aufbereiteteTelefonNr", "Telefon: 0301234"},
      {"export.meta.copyright", "(c) X"},
      {"export.meta.unterfallart", "50"},
      {"export.meta.finanzamtname", "9198"},
      {"export.steuernamen", "Muster"},
      {"tavoprint.output.filename", "2015USt9198012345678_ID1_ID2_Preview.pdf"},
  };
  for (const Erwartet& e : erwartet) EXPECT_EQ(textVon(m, e.name), e.wert) << e.name;

  ErklVorbereitung e;
  const std::pair<const char*, const char*> telefone[] = {{"030/1234", "030/1234"}, {"", ""}};
  for (const auto& [nummer, text] : telefone) {
    FakeFixierungsDaten d;
    d.feld("3002505", nummer);
    FormatState s;
    auto dienst = ust_test::registriereDienst(s, &d);
    SimplyTypedMap t;
    // The document type is put into the same map that receives the result, so it must be there
    // before the export. The number then appears under the name ending in .ende, without the
    // "Telefon: " label seen above.
    t.setStringVariable("export.dokument.typ", "FZD");
    e.exportMitwirkungTelefon(dienst, fixierung, t);
    EXPECT_EQ(textVon(t, "export.mitwirkung.aufbereiteteTelefonNr.ende"), text);
  }
  RecordingPrintLog log;
  SimplyTypedMap t;
  FakeFixierungsDaten ohne;
  FormatState s;
  e.exportMitwirkungTelefon(ust_test::registriereDienst(s, &ohne), fixierung, t);
  // With an empty template map there is no field number to look up, which is why the second
  // message below has a gap where the first names 3002505.
  e.exportMitwirkungTelefon(service, SimplyTypedMap(), t);
  // An empty kennung gives a single blank, not a bare "ID: " label.
  anfrage.kennung = "";
  e.exportHerstellerId(&daten, fixierung, t);
  EXPECT_EQ(textVon(t, "export.schluesselbereich.herstellerid"), " ");
  // An empty id drops out together with its underscore, so the name goes straight from the number
  // to _ID2.
  erkl.id = "";
  anfrage.vorschau = false;
  e.exportAusgabedateiname(anfrage, erkl, t);
  EXPECT_EQ(textVon(t, "tavoprint.output.filename"), "2015USt9198012345678_ID2.pdf");
  EXPECT_EQ(
      log.zeilen,
      (Log{{1, "Daten für das Feld 3002505 (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden."},
           {1, "Daten für das Feld  (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden."}}));
}

// The log is compared as a whole: three runs leave two entries, so at least one run ends without a
// message.
TEST_F(ErklVorbereitungTest, WithoutPrintDataOrReturnNothingIsExported) {
  RecordingPrintLog log;
  FormatState ohneDienst;
  SimplyTypedMap m;
  ErklVorbereitung().evaluate(ohneDienst, {}, fixierung, m);
  daten.anfrage = nullptr;
  ErklVorbereitung().evaluate(state, {}, fixierung, m);
  // The request is put back so that the foreign block is the only reason left for the third run to
  // stop.
  daten.anfrage = &anfrage;
  FakeDruckBlock block;
  daten.block = &block;
  ErklVorbereitung().evaluate(state, {}, fixierung, m);
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(
      log.zeilen,
      (Log{
          {4,
           "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht funktionsfaehig!"},
          {4, "Steuerfalldaten liegen in einem unbekannten Format vor"}}));
}

// The short form is what follows the first two characters: "2015" gives "15", "15" gives an empty
// text, and "2" is too short to skip two, so the exception passes through evaluate to the caller.
TEST_F(ErklVorbereitungTest, AShortPeriodRaisesOutOfRange) {
  erkl.zeitraum = "2";
  EXPECT_THROW(lauf(), std::out_of_range);
  SimplyTypedMap m;
  ErklVorbereitung().exportVeranlagungszeitraumKurzform("15", m);
  EXPECT_EQ(textVon(m, "export.meta.veranlagungszeitraum.kurzform"), "");
}

}  // namespace
}  // namespace tavo::print2
