/*
 * Runs the validation commands over a toy data kind and compares what arrives at the result
 * object, the rules, the log and the stored state. Lauf holds everything a run needs: a test
 * stores values and sets the mode, calls checkAll for a full run or check for a partial one, and
 * then reads the recorded calls. Small rule classes stand in for a rule set; the command calls
 * them after the formal check, and they keep what the context answered for the test to inspect.
 * Later tests cover the debug document of a run and use the value store directly, where the order
 * of storing matters.
 */
#include "rules/engine/CheckCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisWrapper.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/FormatDefinitionJa.h"
#include "rules/values/FormatDefinitionVordefiniert.h"
#include "tests/support/FakeDefdatenSteuernummer.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/KleineMetaTabellen.h"
#include "tests/support/RecordingErgebnis.h"
#include "tests/support/RegelKontext.h"
#include "tests/support/ToyMeta.h"

namespace {

using namespace briselrules_35_0;
using ust_test::ErgebnisAufruf;
using ust_test::FakeLogger;
using ust_test::RecordingErgebnis;
using ust_test::ToyMeta;
using ust_test::vorlage;

const FormatParameterJa kJa = {"X"};
const FormatParameterJaNein kJaNein = {"1", "2"};
const FormatParameterVordefiniert kIban = {-1, -1, "IBAN"};
// The last flag switches the value check off. Field NV then accepts any text, and the state holds
// "X" in place of the delivered value.
const FormatParameterString kOhnePruefung = {-1, 3, -1, 3, "", "", false, true};
// With the flag before the last one set, a line break is permitted: TL accepts "a\r\nb" and the
// rules read it as "a\nb".
const FormatParameterString kMehrzeilig = {-1, 20, -1, 20, "", "", true, false};

// The toy data kind with further fields: yes, yes/no, IBAN, a field that
// skips its value check, a field with a Usb level (at most 3) and one with
// three index levels.
// A format that reports every value as a test number and keeps it (2).
class TestnummerFormat : public IFormatDefinition {
 public:
  int validiere(const FeldWertKontext& k, const IMetaDataValidierung&) const override {
    // The code from reportFormalError is passed on unchanged. Under this key the value is kept,
    // and the report does not count as a formal error that stops the rules in Pruefungsart 1.
    return reportFormalError("testIDNummer", "Testnummer in '$<fieldName>$'", k);
  }
  const boost::any& getParameter(const std::string&) const override { return leer_; }
  std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override {
    return "";
  }
  int getTyp() const override { return 6; }
  int vergleiche(const std::string&, const std::string&) const override { return 0; }
};

// Records what the run hands to a format's check.
class KontextFormat : public IFormatDefinition {
 public:
  int validiere(const FeldWertKontext& k, const IMetaDataValidierung&) const override {
    // The context is not needed after the call, but the test looks at it once the run is over, so
    // its parts are copied into members here.
    defdaten = k.defdaten;
    keineMeldung = k.keineMeldung;
    wert = k.wert;
    return 0;
  }
  const boost::any& getParameter(const std::string&) const override { return leer_; }
  std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override {
    return "";
  }
  int getTyp() const override { return 6; }
  std::string konvertiere(const std::string& w, const DarstellungsKonfiguration&, bool nachOberflaeche,
                          const IDefdatenSteuernummer* d) const override {
    konvertiertMit = d;
    return nachOberflaeche ? w : "<" + w + ">";
  }
  int vergleiche(const std::string&, const std::string&) const override { return 0; }

  // Mutable because the format interface is const. The pointers are merely compared with the
  // address of the test's own object and are not owned.
  mutable const IDefdatenSteuernummer* defdaten = nullptr;
  mutable const IDefdatenSteuernummer* konvertiertMit = nullptr;
  mutable bool keineMeldung = false;
  mutable std::string wert;
};

// The number list of a field gives the highest permitted index per level, and its length is the
// number of indices an identifier must carry. Formats are handed over as raw pointers, and the
// name a rule uses is the first argument, not the path.
void fuelleLaufMeta(ToyMeta& meta) {
  ust_test::fuelleToyMeta(meta);
  meta.feld("J", "/UR/Abschnitt/J", {1, 1}, new FormatDefinitionJa(kJa));
  meta.feld("JN", "/UR/Abschnitt/JN", {1, 1}, new FormatDefinitionJaNein(kJaNein));
  meta.feld("IB", "/UR/Abschnitt/IB", {1, 1}, new FormatDefinitionVordefiniert(kIban));
  meta.feld("NV", "/UR/Abschnitt/NV", {1, 1}, new FormatDefinitionString(kOhnePruefung));
  meta.feld("TL", "/UR/Abschnitt/TL", {1, 1}, new FormatDefinitionString(kMehrzeilig));
  meta.feld("ID", "/UR/Abschnitt/ID", {1, 1}, new TestnummerFormat());
  // The trailing 3 is the highest Usb of U. Usb 1 to 3 pass, 0 and 4 are reported as too small and
  // too large, and -2 means that none was given.
  meta.feld("U", "/US/Teil/U", {1, 1}, new FormatDefinitionZahl(ust_test::kToyZahl), 3);
  // Three levels: form number up to 2, instance of /UM/Gruppe up to 2 and row up to 3. M with {1,
  // 3, 1} is therefore reported for its group number.
  meta.feld("M", "/UM/Gruppe/Zeile/M", {2, 2, 3}, new FormatDefinitionZahl(ust_test::kToyZahl));
}

// A toy rule set: in checkAll an error rule on A (Regelart 0: A must not
// exceed 1000) and a hint rule on T (Regelart 1: T is reported when
// filled), as the mode's Regelart selects them; check runs both on the
// requested fields. Every call is recorded.
class SpyRegeln : public IValidatorIntern {
 public:
  void initialize(MainValidatorController&) override { aufrufe.push_back("initialize"); }
  void checkAll(MainValidatorController& ctx, const ValidierungsModus& modus) override {
    aufrufe.push_back("checkAll");
    // The first entry is the Usb, with -2 for none, followed by the form number and the row.
    const IterationState s({-2, 1, 1}, "");
    // Read before the rules run, so the texts show how the load step left the values.
    gelesen = {ctx.getString(s, vorlage("TL")).getText(), ctx.getString(s, vorlage("NV")).getText()};
    if (modus.regelart != Regelart::HINWEIS) regelA(ctx);
    if (modus.regelart != Regelart::FEHLER) regelT(ctx);
  }
  void check(MainValidatorController& ctx, const ValidierungsModus&,
             const std::map<std::string, RtInternalIdentifier>& felder) override {
    std::string text = "check";
    // The map is ordered by name, which keeps the recorded text the same from run to run. An entry
    // looks like "A{ 1, 1 }", where an index 0 stands for all instances of that level.
    for (const auto& f : felder) text += " " + f.first + ::testing::PrintToString(f.second.getIndizes());
    aufrufe.push_back(text);
    if (felder.count("A") != 0) regelA(ctx);
    if (felder.count("T") != 0) regelT(ctx);
    maske = ctx.getTeilpruefungsmaske();
  }

  std::vector<std::string> aufrufe;
  std::vector<std::string> gelesen;  // TL and NV as checkAll read them
  EbenenMaske maske;

 private:
  void regelA(MainValidatorController& ctx) {
    const IterationState s({-2, 1, 1}, "");
    ctx.beginneRegel("/UR/Abschnitt/R_A", 0, 0);
    const RtIdentifierTemplate a = vorlage("A");
    try {
      // A result of 2 means that the condition does not hold or cannot be judged, and it ends the
      // rule quietly. The fill check comes first so that the number is not read from an empty or
      // rejected A. With 5 the comparison against 1000 gives 2; with 5000 the rule reports.
      if (ctx.alleGefuellt(s, {a}) != 2 &&
          ctx.vergleicheZahl(0, ctx.getZahl(s, a), QORRationalNumber("1000")) != 2) {
        // The placeholder names the field, its Usb and its indices, and is replaced by the value:
        // for 5000 the text becomes "A ist zu gross: 5000".
        ctx.fuegeMeldungEin("A", s, "1", "A ist zu gross: $A@-2@1@1.Wert$");
      }
    } catch (const std::runtime_error& e) {
      // A runtime error inside the rule is handed to the context under the same field and error id
      // instead of leaving checkAll, so the rules after this one still get their turn.
      ctx.fuegeAusnahmeEin("A", s, "1", e);
    }
  }
  void regelT(MainValidatorController& ctx) {
    const IterationState s({-2, 1, 1}, "");
    int art = 1;
    // Regelart 1 makes the report arrive as a hint, whereas the 0 in regelA makes it an error.
    ctx.beginneRegel("/UR/Abschnitt/R_T", art, 0);
    if (ctx.alleGefuellt(s, {vorlage("T")}) != 2) ctx.fuegeMeldungEin("T", s, "2", "T: $T@-2@1@1->x$");
  }
};

struct Lauf {
  // The meta data is filled in the constructor body, after all members exist. A test may add
  // fields of its own before it starts a run.
  explicit Lauf(FakeLogger::Levels levels = {}) : logger(levels) { fuelleLaufMeta(meta); }
  void wert(const std::string& name, std::vector<int> indizes, int usb, const std::string& w) {
    daten.setWert(RtExternalIdentifier(name, std::move(indizes), usb), w);
  }
  void wert(const std::string& name, const std::string& w) { wert(name, {1, 1}, -2, w); }
  void checkAll() {
    // A new command for each call, so no state is carried from one run to the next. The recorded
    // calls in regeln and ergebnis do add up, which is why tests with several cases create a new
    // Lauf for each.
    ValidationCommand kommando(&regeln, modus, &meta, &logger);
    kommando.checkAll(&daten, bedingungen, &ergebnis);
  }
  void check(const std::vector<RtExternalIdentifier>& felder) {
    std::set<const IIdentifier*> angefordert;
    // The set holds addresses of the vector's elements. The caller's vector outlives the run, so
    // they stay valid.
    for (const RtExternalIdentifier& f : felder) angefordert.insert(&f);
    ValidationCommand kommando(&regeln, modus, &meta, &logger);
    kommando.check(&daten, angefordert, bedingungen, &ergebnis);
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> v;
    // Keeps the order in which the reports arrived, which many tests compare as well.
    for (const ErgebnisAufruf& a : ergebnis.aufrufe) v.push_back(a.fehlerId);
    return v;
  }

  ToyMeta meta;
  ValidierungsModus modus;
  DatenImpl daten;
  ApplikationsBedingungen bedingungen;
  RecordingErgebnis ergebnis;
  FakeLogger logger;
  SpyRegeln regeln;
};

std::string pfad(const std::string& name, std::vector<int> indizes, int usb) {
  // Returns the bare designation. The messages put it between dollar signs, and the tests add
  // those themselves.
  return feldBezeichnung(RtExternalIdentifier(name, std::move(indizes), usb));
}

TEST(FormaleFehler, EveryDefectOfAnIdentifierOrValue) {
  struct Fall {
    const char* name;
    std::vector<int> indizes;
    int usb;
    std::string wert;
    const char* schluessel;
    std::string text;
  };
  const std::string p = pfad("A", {1, 1}, -2);
  // Each row has exactly one defect. The first group breaks the identifier, by the number of
  // indices, their ranges or the Usb; the second breaks the value, by being empty, too long,
  // framed by blanks or holding a control character; the last uses an unknown name. For that name
  // the indices {3, 4} come back as zeros.
  const std::vector<Fall> faelle = {
      {"A",
       {1},
       -2,
       "1",
       "falscheAnzahlIndices",
       "Für das Feld 'A' wurden 1 Indices spezifiziert, aber 2 Indices erwartet."},
      {"A",
       {0, 1},
       -2,
       "1",
       "zuKleineLfdNummer",
       "Das Feld '$" + pfad("A", {0, 1}, -2) + "$' befindet sich auf einem Vordruck mit ungültiger Nummer."},
      {"A",
       {2, 1},
       -2,
       "1",
       "zuGrosseLfdNummer",
       "Laufende Nummer für das Feld '$" + pfad("A", {2, 1}, -2) +
           "$' ist größer als die maximal erlaubte laufende Nummer."},
      {"A",
       {1, 0},
       -2,
       "1",
       "zuKleineZeile",
       "Das Feld '$" + pfad("A", {1, 0}, -2) + "$' hat eine ungültige Zeilennummer."},
      {"A",
       {1, 2},
       -2,
       "1",
       "zuGrosseZeile",
       "Zeilenangabe für das Feld '$" + pfad("A", {1, 2}, -2) +
           "$' ist größer als die maximal erlaubte Zeilenangabe."},
      {"M",
       {1, 0, 1},
       -2,
       "1",
       "zuKleineKontextnummer",
       "Die Instanznummer für Kontext '/UM/Gruppe' wurde mit 0 spezifiziert, es sind aber nur Zahlen größer "
       "0 erlaubt."},
      {"M",
       {1, 3, 1},
       -2,
       "1",
       "zuGrosseKontextnummer",
       "Die Instanznummer für Kontext '/UM/Gruppe' wurde mit 3 spezifiziert, es sind aber maximal 2 "
       "erlaubt."},
      {"A",
       {1, 1},
       1,
       "1",
       "usbAngegebenBeiMaxUsbNull",
       "Für das Feld '$" + pfad("A", {1, 1}, 1) +
           "$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB liegt."},
      {"U",
       {1, 1},
       -2,
       "1",
       "keinUsbAngegeben",
       "Für das Feld '$" + pfad("U", {1, 1}, -2) + "$' wurde kein oder ein ungültiger USB angegeben."},
      {"U",
       {1, 1},
       0,
       "1",
       "zuKleinerUsb",
       "Das Feld '$" + pfad("U", {1, 1}, 0) + "$' hat einen ungültigen USB."},
      {"U",
       {1, 1},
       4,
       "1",
       "zuGrosserUsb",
       "Der angegebene USB für das Feld '$" + pfad("U", {1, 1}, 4) +
           "$' ist größer als der maximal erlaubte USB."},
      {"A", {1, 1}, -2, "", "feldLeer", "Der Wert des Feldes '$" + p + "$' darf kein Leerstring sein."},
      {"A",
       {1, 1},
       -2,
       std::string(100000, '1'),
       "wertZuLang",
       "Der Wert des Feldes '$" + p + "$' überschreitet die maximal erlaubte Anzahl an Zeichen."},
      {"A",
       {1, 1},
       -2,
       " ",
       "fuehrendesBlank",
       "Der Wert des Feldes '$" + p + "$' darf nicht mit einem Leerzeichen beginnen."},
      {"A",
       {1, 1},
       -2,
       "1 ",
       "nachfolgendesBlank",
       "Der Wert des Feldes '$" + p + "$' darf nicht mit einem Leerzeichen enden."},
      {"A",
       {1, 1},
       -2,
       "1\x01",
       "ZeichenNichtImZeichensatz",
       "Das Feld '$" + p + "$' enthält ein oder mehrere ungültige Zeichen."},
      {"Q",
       {3, 4},
       -2,
       "1",
       "feldUnbekannt",
       "Das Feld '$" + pfad("Q", {0, 0}, -2) +
           "$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen Veranlagungsart nicht "
           "unterstützt."},
      // With a Usb the unknown name is reported under Usb 0.
      {"Q",
       {3, 4},
       2,
       "1",
       "feldUnbekannt",
       "Das Feld '$" + pfad("Q", {0, 0}, 0) +
           "$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen Veranlagungsart nicht "
           "unterstützt."},
  };
  // These four defects, all of them numbers below 1, are reported to the result without an info
  // line in the log. All other rows must have one.
  const std::set<std::string> ohneLogZeile{"zuKleineLfdNummer", "zuKleineZeile", "zuKleinerUsb",
                                           "zuKleineKontextnummer"};
  for (const Fall& f : faelle) {
    FakeLogger::Levels info;
    info.info = true;
    Lauf l(info);
    l.wert(f.name, f.indizes, f.usb, f.wert);
    l.checkAll();
    // One defect gives one report, and the assertion also protects the access to the first element
    // below.
    ASSERT_EQ(l.ergebnis.aufrufe.size(), 1u) << f.schluessel;
    const bool logZeile = std::any_of(l.logger.zeilen().begin(), l.logger.zeilen().end(), [&](const auto& z) {
      // rfind with start 0 can match at the beginning alone, so this tests for the prefix "Feld <"
      // without searching the whole line.
      return z.text.rfind("Feld <", 0) == 0 && z.text.find(f.schluessel) != std::string::npos;
    });
    EXPECT_EQ(logZeile, ohneLogZeile.count(f.schluessel) == 0) << f.schluessel;
    const ErgebnisAufruf& a = l.ergebnis.aufrufe[0];
    EXPECT_TRUE(a.istFehler);
    EXPECT_EQ(a.regelName, "formalePruefung");
    EXPECT_EQ(a.fehlerId, f.schluessel);
    EXPECT_EQ(a.text, f.text) << f.schluessel;
    EXPECT_EQ(a.kategorie, 1);
    EXPECT_EQ(a.anzahlReferenziert, 1u);
    // The rejected value never reaches the rules.
    EXPECT_EQ(l.regeln.aufrufe, (std::vector<std::string>{"initialize", "checkAll"}));
  }
}

TEST(FormaleFehler, LengthLimitCountsCharactersOfUtf8Data) {
  Lauf l;
  std::string umlaute;
  for (int i = 0; i < 99999; ++i) umlaute += "\xC3\xA4";
  l.wert("T", umlaute);  // 99999 characters, 199998 bytes
  l.wert("E", std::string(99999, '1'));
  l.checkAll();
  const std::vector<std::string> ids = l.ids();
  // The text is far longer than T permits, so other reports may appear. The test therefore counts
  // one key instead of expecting an empty list.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "wertZuLang"), 0) << ::testing::PrintToString(ids);
  Lauf bytes;
  // Without UTF-8 a byte counts as a character: 99999 letters and one more byte make 100000, which
  // is too long. The limit of 99999 itself still passes, as the first run shows.
  bytes.meta.utf8 = false;
  bytes.wert("T", std::string(99999, 'a') + "\xE4");
  bytes.checkAll();
  const std::vector<std::string> idsBytes = bytes.ids();
  EXPECT_EQ(std::count(idsBytes.begin(), idsBytes.end(), "wertZuLang"), 1);
}

TEST(FormaleFehler, FormatsOfEveryKind) {
  Lauf l;
  l.wert("A", "12x");
  l.wert("T", std::string(21, 't'));
  l.wert("DT", "31.02.2015");
  l.wert("DB", "01.02.2015");
  l.wert("J", "Y");
  l.wert("JN", "3");
  l.wert("IB", "DE00123");
  l.checkAll();
  std::vector<std::string> gefunden;
  for (const ErgebnisAufruf& a : l.ergebnis.aufrufe)
    gefunden.push_back(a.identifier.getName() + " " + a.fehlerId + ": " + a.text);
  // The reports come in the order of the field names and not in the order in which the values were
  // set: DB stands before DT and T comes last.
  const std::vector<std::string> erwartet = {
      "A zahlHatUngueltigeZeichen: Das Feld '$/[]/A[1]$' muss eine Zahl mit 0 bis 2 Nachkommastellen sein. "
      "Leerzeichen oder Punkte sind nicht zulässig.",
      "DB datumBereichTrennerFehlt: Der Datumsbereich im Feld '$/[]/DB[1]$' ist nicht gültig. "
      "(Erforderliches "
      "Format: TT.MM.JJJJ-TT.MM.JJJJ).",
      "DT datumFormatFalsch: Das Datum im Feld '$/[]/DT[1]$' ist nicht gültig. (Erforderliches Format: "
      "TT.MM.JJJJ).",
      "IB ungueltigeIBAN: Feld '$/[]/IB[1]$': Ungültige IBAN: Die angegebene IBAN entspricht nicht dem für "
      "das "
      "angegebene Land definierten formalen Aufbau der IBAN.",
      "J feldJaFalsch: '$/[]/J[1]$': Unzulässiges Zeichen: Es darf nur 'X' (für Ja) eingetragen werden.",
      "JN feldJaNeinFalsch: '$/[]/JN[1]$': Unzulässiges Zeichen: Es darf nur '1' (für Ja) oder '2' (für "
      "Nein) "
      "eingetragen werden.",
      "T stringZuLang: Das Feld '$/[]/T[1]$' darf maximal 20 Zeichen enthalten.",
  };
  EXPECT_EQ(gefunden, erwartet);
}

TEST(FormaleFehler, SpecialValuesBeforeTheFormat) {
  Lauf l;
  l.wert("A", "12\r\n");          // kept with "\n": the number format refuses it
  l.wert("TL", "a\r\nb");         // checked and stored with "\n"
  l.wert("NV", "beliebig lang");  // no value check: stored as "X"
  l.wert("Q", {1, 1}, -2, "x");
  l.wert("Q", {1, 2}, -2, "y");
  l.wert("Q", {1, 1}, 5, "z");
  l.checkAll();
  const std::vector<std::string> ids = l.ids();
  // TL and NV raise nothing. The three instances of Q, one of them with Usb 5, give a single
  // report.
  EXPECT_EQ(ids, (std::vector<std::string>{"zahlHatUngueltigeZeichen", "feldUnbekannt"}));
  // TL comes first, with its line break shortened to "\n", and NV shows the "X" that replaces an
  // unchecked value.
  EXPECT_EQ(l.regeln.gelesen, (std::vector<std::string>{"a\nb", "X"}));
  // The unknown name is reported once, with its indices as 0 and no Usb.
  EXPECT_EQ(l.ergebnis.aufrufe[1].identifier, RtExternalIdentifier("Q", {0, 0}, -2));
}

TEST(FormaleFehler, HinweisRunReportsNoFormalErrorButStillRejects) {
  Lauf l;
  l.modus.regelart = Regelart::HINWEIS;
  l.wert("A", "99999");  // would fire the error rule
  l.wert("T", " x");     // rejected: the hint rule sees nothing
  l.checkAll();
  // Silence alone would not prove the rejection of T. Had " x" been stored, the hint rule, which
  // does run in this mode, would have reported it.
  EXPECT_TRUE(l.ergebnis.aufrufe.empty());
  EXPECT_EQ(l.regeln.aufrufe, (std::vector<std::string>{"initialize", "checkAll"}));
}

TEST(Modus, DefaultsNamesAndCopy) {
  ValidierungsModus modus;
  EXPECT_EQ(modus.pruefungsart, Pruefungsart::gesamtPruefung);
  EXPECT_EQ(modus.regelart, Regelart::ALLE);
  EXPECT_EQ(modus.defdatenSteuernummer, nullptr);
  EXPECT_TRUE(modus.darstellungsInformation.empty());
  // The default is today's local date, so tests that compare a printed date set one of their own.
  EXPECT_EQ(modus.aktuellesDatumFuerTest, boost::gregorian::day_clock::local_day());
  modus.regelart = Regelart::HINWEIS;
  modus.darstellungsInformation.set("DezimalTrenner", "", ".");
  const ValidierungsModus kopie(modus);
  EXPECT_EQ(kopie.regelart, Regelart::HINWEIS);
  EXPECT_EQ(kopie.darstellungsInformation.get("DezimalTrenner"), ".");
  // Codes outside the known range, here 3 and -1, have an empty name and raise no error.
  const std::vector<std::string> namen{Pruefungsart::name(0), Pruefungsart::name(1), Pruefungsart::name(2),
                                       Pruefungsart::name(3), Regelart::name(0),     Regelart::name(1),
                                       Regelart::name(2),     Regelart::name(-1)};
  EXPECT_EQ(namen, (std::vector<std::string>{"nurFormalOhnePflichtFeldPruefung",
                                             "gesamtPruefungMitAbbruchBeiFormalenFehlern", "gesamtPruefung",
                                             "", "FEHLER", "HINWEIS", "ALLE", ""}));
  ToyMeta meta;
  fuelleLaufMeta(meta);
  EXPECT_TRUE(istZahlenformat(meta, "A"));
  EXPECT_FALSE(istZahlenformat(meta, "T"));
  // An unknown field name answers false and does not throw.
  EXPECT_FALSE(istZahlenformat(meta, "unbekannt"));
}

// A rule set whose one rule reports a formal error on A and then asks A.
class FormalRegel : public ValidatorInternDummy {
 public:
  void checkAll(MainValidatorController& ctx, const ValidierungsModus&) override {
    const IterationState s({-2, 1, 1}, "");
    ctx.beginneRegel("/UR/Abschnitt/R_F", 0, 0);
    // The report is filed as a formal error and not under the running rule, so the result names
    // "formalePruefung" instead of R_F.
    ctx.fuegeFormalenFehlerEin("A", s, "zuGrosseZeile", 69, 1);
    // Asked after the report on purpose: the answer 2 shows that the instance is rejected at once,
    // while the rule is still running, although A held a valid 5.
    statusDanach = ctx.feldStatus(RtInternalIdentifier("A", {1, 1}, -2));
  }
  // The context answers with 0, 1 or 2, so -1 left standing would mean that the rule did not run.
  int statusDanach = -1;
};

TEST(Laeufe, FormalErrorFromARuleRejectsTheInstance) {
  FakeLogger::Levels info;
  info.info = true;
  Lauf l(info);
  l.wert("A", "5");
  FormalRegel regel;
  ValidationCommand kommando(&regel, l.modus, &l.meta, &l.logger);
  kommando.checkAll(&l.daten, l.bedingungen, &l.ergebnis);
  ASSERT_EQ(l.ergebnis.aufrufe.size(), 1u);
  const ErgebnisAufruf& a = l.ergebnis.aufrufe[0];
  EXPECT_EQ(a.regelName, "formalePruefung");
  EXPECT_EQ(a.fehlerId, "zuGrosseZeile");
  // The data named the field "A", but a report from a rule carries the full path.
  EXPECT_EQ(a.identifier, RtExternalIdentifier("/UR/Abschnitt/A", {1, 1}, -2));
  const std::string p = feldBezeichnung(a.identifier);
  EXPECT_EQ(a.text,
            "Zeilenangabe für das Feld '$" + p + "$' ist größer als die maximal erlaubte Zeilenangabe.");
  EXPECT_EQ(regel.statusDanach, 2);
  ASSERT_FALSE(l.logger.zeilen().empty());
  // The log line keeps the placeholder $<fieldName>$ in the message, whereas the text handed to
  // the result has it replaced.
  EXPECT_EQ(
      l.logger.zeilen().back().text,
      "Feld <" + p +
          "> hat formalen Fehler zuGrosseZeile: Zeilenangabe für das Feld '$<fieldName>$' ist größer als die "
          "maximal erlaubte Zeilenangabe.");
}

// Reports on U at internal Usb 1 and tells what it saw there.
class UsbRegel : public ValidatorInternDummy {
 public:
  void checkAll(MainValidatorController& ctx, const ValidierungsModus&) override {
    // Rules work with internal Usb numbers, so the 1 in front is the first number handed out and
    // not a Usb from the data.
    const IterationState s({1, 1, 1}, "");
    ctx.beginneRegel("/US/Teil/R_U", 0, 0);
    status = ctx.feldStatus(RtInternalIdentifier("U", {1, 1}, 1));
    existiert = ctx.existiertContainer("US", 1, 2);
    // The placeholder is replaced by the Usb as the data names it. Internal 1 belongs to the
    // data's Usb 2, so the text is "Usb 2".
    ctx.fuegeMeldungEin("U", s, "3", "Usb $#Usb$");
  }
  int status = -1, existiert = -1;
};

TEST(Laeufe, UsbNumbersOfTheDataAreNumberedForTheRules) {
  Lauf l;
  // Stored with the higher Usb first to show that the numbers follow the order in which the data
  // is walked, not the order of storing.
  l.wert("U", {1, 1}, 3, "5");
  l.wert("U", {1, 1}, 2, "6");
  UsbRegel regel;
  ValidationCommand kommando(&regel, l.modus, &l.meta, &l.logger);
  kommando.checkAll(&l.daten, l.bedingungen, &l.ergebnis);
  // The data walks Usb 2 before 3: 2 becomes 1, 3 becomes 2.
  EXPECT_EQ(regel.status, 0);
  EXPECT_EQ(regel.existiert, 0);
  ASSERT_EQ(l.ergebnis.aufrufe.size(), 1u);
  EXPECT_EQ(l.ergebnis.aufrufe[0].text, "Usb 2");
  EXPECT_EQ(l.ergebnis.aufrufe[0].identifier.getName(), "/US/Teil/U");
  // This is the highest Usb found in the data, not the highest internal number, which is 2 here.
  // Data without a Usb gives -1, although U permits up to 3.
  EXPECT_EQ(kommando.getMaxUsb(), 3);
}

// The toy data kind numbered by the values of the key field UK (a Usb
// level, no format).
class SchluesselMeta : public ToyMeta {
 public:
  // UK has no format, so any text passes its formal check and reaches the Usb numbering, even one
  // that is no whole number.
  SchluesselMeta() { feld("UK", "/US/Teil/UK", {1, 1}, nullptr, 9); }
  // Naming a key field here switches the numbering to key mode: internal numbers then come from
  // the values of UK and not from the order in which a Usb is met.
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return schluessel_; }

 private:
  std::vector<std::string> schluessel_{"/US/Teil/UK"};
};

// Asks whether the Usb rules may run and what U at internal Usb 1 holds.
class UsbIndexRegel : public ValidatorInternDummy {
 public:
  void checkAll(MainValidatorController& ctx, const ValidierungsModus&) override {
    ctx.beginneRegel("/US/Teil/R_K", 0, 0);
    // When it answers false, the context has already logged that the rule is skipped. The status
    // is still read afterwards, so the test can see both.
    ausgewertet = ctx.pruefeUsbIndexFelder();
    status = ctx.feldStatus(RtInternalIdentifier("U", {1, 1}, 1));
  }
  bool ausgewertet = false;
  int status = -1;
};

TEST(Laeufe, UsbKeyValueThatIsNoWholeNumberLeavesAConflictNotAFailure) {
  struct Fall {
    std::string schluessel;
    bool ausgewertet;
    std::vector<ust_test::LogZeile> log;
  } const faelle[] = {
      {"4", true, {}},
      // "4a" passes the formal check (no format) but names no Usb: it stays
      // unregistered, translating U's Usb 2 finds no number, and the rule
      // that asks is skipped.
      {"4a",
       false,
       {{"info",
         "Regel </US/Teil/R_K> wird nicht ausgewertet. Regel wird nicht ausgewertet, da nicht alle "
         "USB Index Felder korrekt angegeben sind."}}},
  };
  for (const Fall& f : faelle) {
    FakeLogger::Levels levels;
    levels.info = levels.trace = true;
    Lauf l(levels);
    SchluesselMeta meta;
    fuelleLaufMeta(meta);
    l.wert("UK", {1, 1}, 2, f.schluessel);
    l.wert("U", {1, 1}, 2, "7");
    UsbIndexRegel regel;
    // The command gets the meta data with the key field in place of the one inside Lauf.
    ValidationCommand kommando(&regel, l.modus, &meta, &l.logger);
    EXPECT_NO_THROW(kommando.checkAll(&l.daten, l.bedingungen, &l.ergebnis)) << f.schluessel;
    EXPECT_TRUE(l.ergebnis.aufrufe.empty()) << f.schluessel;
    EXPECT_EQ(regel.ausgewertet, f.ausgewertet) << f.schluessel;
    // Zero in both rows: the conflict holds back the rule that asks about the key fields, but the
    // value of U stays readable.
    EXPECT_EQ(regel.status, 0) << f.schluessel;
    std::vector<ust_test::LogZeile> nichtAusgewertet;
    // With info and trace switched on the run writes other lines too, so those about skipped rules
    // are picked out before comparing.
    for (const ust_test::LogZeile& z : l.logger.zeilen())
      if (z.text.find("nicht ausgewertet") != std::string::npos) nichtAusgewertet.push_back(z);
    EXPECT_EQ(nichtAusgewertet, f.log) << f.schluessel;
  }
}

// An index field's format: the enumeration "A", "B"; converted as "<v>".
class IndexFeldFormat : public IFormatDefinition {
 public:
  IndexFeldFormat() { parameter_[KEY_EnumerationWerte] = MetaTextListe{"A", "B"}; }
  int validiere(const FeldWertKontext&, const IMetaDataValidierung&) const override { return 0; }
  const boost::any& getParameter(const std::string& k) const override {
    const auto it = parameter_.find(k);
    // Both branches name a member, leer_ for an unknown key, so the returned reference stays valid
    // as long as the format lives.
    return it == parameter_.end() ? leer_ : it->second;
  }
  std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override {
    return "";
  }
  int getTyp() const override { return 6; }
  std::string konvertiere(const std::string& w, const DarstellungsKonfiguration&, bool,
                          const IDefdatenSteuernummer*) const override {
    return "<" + w + ">";
  }
  int vergleiche(const std::string&, const std::string&) const override { return 0; }

 private:
  std::map<std::string, boost::any> parameter_;
};

// Records the loaded values and names IX (1, 1) as implied.
class FakeIndexFeldRegister {
 public:
  void registriereWert(const RtInternalIdentifier& id, const std::string& wert) {
    // Keeps name and value in the order of the calls, and the next method adds its own entry to
    // the same list. That way one comparison shows when the run asks for implied fields.
    werte.push_back(id.getPath() + "=" + wert);
  }
  std::set<RtInternalIdentifier> impliziteIndexfelder() {
    werte.push_back("impliziteIndexfelder");
    return {RtInternalIdentifier("IX", {1, 1}, -2)};
  }
  std::vector<std::string> werte;
};

TEST(Laeufe, ImpliedIndexFieldsAreLoadedOrRejectedInAPartialRun) {
  const RtInternalIdentifier ix("IX", {1, 1}, -2);
  {
    Lauf l;
    l.meta.feld("IX", "/UR/Abschnitt/IX", {1, 1}, new IndexFeldFormat());
    l.wert("A", "5");
    FakeIndexFeldRegister reg;
    IndexFelderAdapter<FakeIndexFeldRegister> felder(reg);
    ValidationCommand kommando(&l.regeln, l.modus, &l.meta, &l.logger);
    // Must be set before the run starts, because the register is told about each value while it is
    // being loaded. The adapter and the register behind it have to outlive the run.
    kommando.getZustand().setIndexFelder(&felder);
    kommando.checkAll(&l.daten, l.bedingungen, &l.ergebnis);
    // The first value of the enumeration, as delivered and converted.
    EXPECT_EQ(kommando.getZustand().getGelieferterWert(ix), "A");
    EXPECT_EQ(kommando.getZustand().getWert(ix), "<A>");
    EXPECT_TRUE(kommando.getZustand().istInstanzAuswertbar(ix, false));
    // The order matters: the register sees the delivered values first, is then asked which index
    // fields they imply, and finally receives the value filled in for IX, in its converted form
    // "<A>".
    EXPECT_EQ(reg.werte, (std::vector<std::string>{"A=5", "impliziteIndexfelder", "IX=<A>"}));
    EXPECT_TRUE(l.ergebnis.aufrufe.empty());
  }
  {
    Lauf l;
    l.meta.feld("IX", "/UR/Abschnitt/IX", {1, 1}, new IndexFeldFormat());
    l.wert("A", "5");
    FakeIndexFeldRegister reg;
    IndexFelderAdapter<FakeIndexFeldRegister> felder(reg);
    ValidationCommand kommando(&l.regeln, l.modus, &l.meta, &l.logger);
    kommando.getZustand().setIndexFelder(&felder);
    const RtExternalIdentifier a("A", {1, 1}, -2);
    // IX was not requested, so a partial run cannot tell whether the data holds a value for it. It
    // makes the instance not evaluable instead of assuming the first value of the enumeration.
    kommando.check(&l.daten, {&a}, l.bedingungen, &l.ergebnis);
    EXPECT_FALSE(kommando.getZustand().hatWert(ix));
    // The name "IX" from the register comes back as the full path: rejected instances are kept
    // under the path. No report goes with the rejection.
    EXPECT_EQ(kommando.getZustand().getAbgelehnte(),
              (std::set<RtExternalIdentifier>{RtExternalIdentifier("/UR/Abschnitt/IX", {1, 1}, -2)}));
    EXPECT_FALSE(kommando.getZustand().istInstanzAuswertbar(ix, false));
    EXPECT_TRUE(l.ergebnis.aufrufe.empty());
  }
}

// Sums U over every Usb in a partial run.
class UsbSumme : public ValidatorInternDummy {
 public:
  void check(MainValidatorController& ctx, const ValidierungsModus&,
             const std::map<std::string, RtInternalIdentifier>&) override {
    RtIdentifierTemplateBuilder b;
    const RtIdentifierTemplate alle = b.name("U").flag(1).usb(1, 3).index(1).index(1).baue();
    summe = ctx.summe(IterationState({1, 1, 1}, ""), {alle});
  }
  // Starts as invalid and not as zero, so the expected sums can only come from the rule.
  QORRationalNumber summe = QORRationalNumber::INVALID;
};

TEST(Laeufe, PartialRunSumsOverTheUsbTheRunLoaded) {
  // Usb 0 asks for every Usb: both are loaded and summed. A request for
  // one Usb loads only that one; the Usb level, bounded by what was
  // loaded, is then closed and the sum covers that Usb.
  struct Fall {
    int usb;
    long summe;
  } const faelle[] = {{0, 11}, {2, 5}, {3, 6}};
  for (const Fall& f : faelle) {
    Lauf l;
    l.wert("U", {1, 1}, 2, "5");
    l.wert("U", {1, 1}, 3, "6");
    UsbSumme regel;
    const RtExternalIdentifier angefordert("U", {1, 1}, f.usb);
    ValidationCommand kommando(&regel, l.modus, &l.meta, &l.logger);
    // For Usb 3 only the 6 is loaded, and the sum is 6 and not 11. For Usb 0 both values are
    // loaded and 5 + 6 = 11.
    kommando.check(&l.daten, {&angefordert}, l.bedingungen, &l.ergebnis);
    EXPECT_FALSE(regel.summe.isAbsent()) << f.usb;
    EXPECT_TRUE(regel.summe.getRationalNumber() == RationalNumber(static_cast<std::int64_t>(f.summe)))
        << f.usb;
  }
}

// Asks the group of A and B by its path, in the plain and the strict form.
class GruppenRegel : public ValidatorInternDummy {
 public:
  void checkAll(MainValidatorController& ctx, const ValidierungsModus&) override {
    const IterationState s({-2, 1, 1}, "");
    // The group has one index level less than its fields: it is named by its form number alone,
    // while B below it needs the row as well.
    const RtIdentifierTemplate gruppe =
        RtIdentifierTemplateBuilder().name("/UR/Abschnitt").usb(-2).index(1).baue();
    const RtIdentifierTemplate b =
        RtIdentifierTemplateBuilder().name("/UR/Abschnitt/B").usb(-2).index(1).index(1).baue();
    const RtInternalIdentifier instanz = ctx.bildeFeldIdentifier(s, gruppe);
    // The order of the three answers is plain status, strict status and the fill check for B. The
    // test compares them by position.
    ergebnisse = {ctx.feldStatus(instanz), ctx.feldStatusStrikt(instanz), ctx.alleGefuellt(s, {b})};
    wertB = ctx.getString(s, b).getText();
  }
  std::vector<int> ergebnisse;
  std::string wertB;
};

TEST(Laeufe, DataKindWithoutUniqueFieldNames) {
  Lauf l;
  // Fields now go by their full path in data, rules and state. Group statuses and the strict form
  // have an effect only in this setting.
  l.meta.eindeutig = false;
  // Makes the group known with its two fields and at most one instance. The shared parent path in
  // the field names ties the values to it.
  l.meta.container("/UR/Abschnitt", {"A", "B"}, {}, {1});
  l.wert("/UR/Abschnitt/A", "x");
  l.wert("/UR/Abschnitt/B", "5");
  GruppenRegel regel;
  ValidationCommand kommando(&regel, l.modus, &l.meta, &l.logger);
  kommando.checkAll(&l.daten, l.bedingungen, &l.ergebnis);
  EXPECT_EQ(l.ids(), (std::vector<std::string>{"zahlHatUngueltigeZeichen"}));
  // The group holds "X" for its value B; the rejected A makes it not
  // evaluable in the strict form only.
  EXPECT_EQ(regel.ergebnisse, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(regel.wertB, "5");
  // A group has no value of its own. The "X" marks that at least one field below it was loaded,
  // here B with 5.
  EXPECT_EQ(kommando.getZustand().getWert(RtInternalIdentifier("/UR/Abschnitt", {1}, -2)), "X");
}

// Records the field map of a partial run and the plain and strict status
// of some instances.
class StatusRegel : public ValidatorInternDummy {
 public:
  void check(MainValidatorController& ctx, const ValidierungsModus&,
             const std::map<std::string, RtInternalIdentifier>& felder) override {
    // An index that was requested with several values appears as 0. Requests in groups 1, 2 and 3
    // give "{ 0, 1 }" for the fields, while a single request for A keeps "{ 1, 1 }".
    for (const auto& f : felder) karte += f.first + ::testing::PrintToString(f.second.getIndizes()) + " ";
    for (const RtInternalIdentifier& id : gefragt)
      status.push_back({ctx.feldStatus(id), ctx.feldStatusStrikt(id)});
  }
  std::vector<RtInternalIdentifier> gefragt;
  std::string karte;
  std::vector<std::pair<int, int>> status;
};

TEST(Laeufe, PartialRunWithoutUniqueFieldNamesWidensThroughGroupsAndConfirmsThem) {
  Lauf l;
  l.meta.eindeutig = false;
  // Up to three groups with one row each, so the first index is the group number.
  l.meta.feld("GX", "/UG/Gruppe/GX", {3, 1}, new FormatDefinitionZahl(ust_test::kToyZahl));
  l.meta.feld("GY", "/UG/Gruppe/GY", {3, 1}, new FormatDefinitionZahl(ust_test::kToyZahl));
  l.meta.container("/UG/Gruppe", {"GX", "GY"}, {}, {3});
  l.wert("/UG/Gruppe/GX", {1, 1}, -2, "5");
  l.wert("/UG/Gruppe/GY", {2, 1}, -2, "6");
  l.wert("/UG/Gruppe/GX", {3, 1}, -2, "7");  // not requested
  StatusRegel regel;
  const auto gx = [](int gruppe) { return RtInternalIdentifier("/UG/Gruppe/GX", {gruppe, 1}, -2); };
  const auto gy = [](int gruppe) { return RtInternalIdentifier("/UG/Gruppe/GY", {gruppe, 1}, -2); };
  const auto g = [](int gruppe) { return RtInternalIdentifier("/UG/Gruppe", {gruppe}, -2); };
  // The order matches the expected pairs below: the three groups, then the requested but empty GY
  // of group 3, then the GX there that holds 7 but was not requested.
  regel.gefragt = {g(1), g(2), g(3), gy(3), gx(3)};
  const RtExternalIdentifier a1("/UG/Gruppe/GX", {1, 1}, -2), b2("/UG/Gruppe/GY", {2, 1}, -2),
      b3("/UG/Gruppe/GY", {3, 1}, -2);
  ValidationCommand kommando(&regel, l.modus, &l.meta, &l.logger);
  kommando.check(&l.daten, {&a1, &b2, &b3}, l.bedingungen, &l.ergebnis);
  EXPECT_TRUE(l.ergebnis.aufrufe.empty());
  // The group is asked for in groups 1 to 3: every field below it too.
  EXPECT_EQ(regel.karte, "/UG/Gruppe{ 0 } /UG/Gruppe/GX{ 0, 1 } /UG/Gruppe/GY{ 0, 1 } ");
  // Groups 1 and 2 hold requested values. Group 3 holds only GX, which was
  // not requested: plainly it is empty, strictly it is not evaluable. The
  // requested, empty GY there is empty in both forms; GX there is not
  // relevant.
  EXPECT_EQ(regel.status, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {1, 2}, {1, 1}, {2, 2}}));
  // A group is confirmed by a loaded value that was requested. Group 3 lacks one and stays out,
  // which is why its plain and strict status differ.
  EXPECT_EQ(kommando.getZustand().getBestaetigteGruppen(), (std::set<RtInternalIdentifier>{g(1), g(2)}));

  // With unique names neither the groups nor the strict form come in.
  Lauf eindeutig;
  eindeutig.wert("A", "5");
  StatusRegel regelEindeutig;
  regelEindeutig.gefragt = {RtInternalIdentifier("A", {1, 1}, -2), RtInternalIdentifier("B", {1, 1}, -2)};
  const RtExternalIdentifier a("A", {1, 1}, -2);
  ValidationCommand k2(&regelEindeutig, eindeutig.modus, &eindeutig.meta, &eindeutig.logger);
  k2.check(&eindeutig.daten, {&a}, eindeutig.bedingungen, &eindeutig.ergebnis);
  EXPECT_EQ(regelEindeutig.karte, "A{ 1, 1 } ");
  // B was not requested and is therefore not evaluable in both forms.
  EXPECT_EQ(regelEindeutig.status, (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));
}

TEST(Laeufe, TaxOfficeDataAndHintModeReachTheFormat) {
  Lauf l;
  // The test keeps the pointer to read the recorded context after the run. Lauf, which holds the
  // meta data, must still be alive at that time.
  auto* format = new KontextFormat();
  l.meta.feld("K", "/UR/Abschnitt/K", {1, 1}, format);
  const ust_test::FakeDefdatenSteuernummer defdaten;
  // The mode holds just the address, so the object has to exist for the whole run.
  l.modus.defdatenSteuernummer = &defdaten;
  l.modus.regelart = Regelart::HINWEIS;
  l.wert("K", "1a\r\n2");
  l.checkAll();
  // Check and conversion must both see the same tax office object, and the hint mode reaches the
  // format as keineMeldung. The line break is already shortened before the format looks at the
  // value.
  EXPECT_EQ(format->defdaten, &defdaten);
  EXPECT_EQ(format->konvertiertMit, &defdaten);
  EXPECT_TRUE(format->keineMeldung);
  EXPECT_EQ(format->wert, "1a\n2");
}

TEST(Laeufe, FormalCheckOverGivenDataWithTheDefaultMode) {
  Lauf l;
  l.wert("A", "x");
  l.wert("T", "ok");
  ValidatorInternDummy keine;
  CheckCommand kommando(&keine, &l.meta, &l.logger, &l.daten);
  // Runs the formal part alone over the data given to the constructor: the bad A is reported and
  // not stored, while T is stored and can be read from the state afterwards.
  kommando.formalePruefung(nullptr, &l.ergebnis);
  EXPECT_EQ(l.ids(), (std::vector<std::string>{"zahlHatUngueltigeZeichen"}));
  EXPECT_EQ(kommando.getZustand().getWert(RtInternalIdentifier("T", {1, 1}, -2)), "ok");
  EXPECT_FALSE(kommando.getZustand().hatWert(RtInternalIdentifier("A", {1, 1}, -2)));
  EXPECT_EQ(kommando.getMaxUsb(), -1);
}

TEST(Laeufe, InvalidDisplayInformationFailsTheCommand) {
  ToyMeta meta;
  fuelleLaufMeta(meta);
  ValidierungsModus modus;
  modus.darstellungsInformation.set("DezimalTrenner", "", "x");
  SpyRegeln regeln;
  const FakeLogger logger;
  // The display information is checked in the constructor, so a bad decimal separator stops the
  // command before any run can start.
  EXPECT_THROW(ValidationCommand(&regeln, modus, &meta, &logger), UngueltigeDarstellungsInformationException);
}

TEST(Laeufe, PruefungsartDecidesWhetherTheRulesRun) {
  // Mode 0 ends after the formal check, mode 1 ends there if a formal error was found, and mode 2
  // goes on regardless. The unknown code 7 behaves like 2. The empty lists in a row mean that not
  // even initialize was called.
  struct Fall {
    std::int32_t pruefungsart;
    std::vector<std::pair<std::string, std::string>> werte;
    std::vector<std::string> aufrufe;
    std::vector<std::string> ids;
    std::string logZeile;
  } const faelle[] = {
      {0, {{"A", "5000"}}, {}, {}, "Ende der Plausibilitaetspruefung, da nur formale Pruefung."},
      {1, {{"A", "5000"}}, {"initialize", "checkAll"}, {"1"}, ""},
      // A test number is counted: the rules still run.
      {1, {{"A", "5000"}, {"ID", "1"}}, {"initialize", "checkAll"}, {"testIDNummer", "1"}, ""},
      {1,
       {{"A", "5000"}, {"E", "x"}},
       {},
       {"zahlHatUngueltigeZeichen"},
       "Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung"},
      {2, {{"A", "5000"}, {"E", "x"}}, {"initialize", "checkAll"}, {"zahlHatUngueltigeZeichen", "1"}, ""},
      {7, {{"A", "5000"}, {"E", "x"}}, {"initialize", "checkAll"}, {"zahlHatUngueltigeZeichen", "1"}, ""},
  };
  for (const Fall& f : faelle) {
    FakeLogger::Levels info;
    info.info = true;
    Lauf l(info);
    l.modus.pruefungsart = f.pruefungsart;
    l.modus.regelart = Regelart::FEHLER;
    for (const auto& w : f.werte) l.wert(w.first, w.second);
    l.checkAll();
    EXPECT_EQ(l.regeln.aufrufe, f.aufrufe) << f.pruefungsart;
    EXPECT_EQ(l.ids(), f.ids) << f.pruefungsart;
    // Rows that expect no log line start as found, and the loop cannot turn that back.
    bool gefunden = f.logZeile.empty();
    for (const ust_test::LogZeile& z : l.logger.zeilen()) gefunden = gefunden || z.text == f.logZeile;
    EXPECT_TRUE(gefunden) << f.logZeile;
  }
}

TEST(Laeufe, RegelartSelectsRulesAndErrorOrHint) {
  struct Fall {
    std::int32_t regelart;
    std::vector<std::string> texte;
  } const faelle[] = {
      {Regelart::FEHLER,
       {"F formalePruefung zahlHatUngueltigeZeichen", "F /UR/Abschnitt/R_A A ist zu gross: 5000"}},
      {Regelart::HINWEIS, {"H /UR/Abschnitt/R_T T: Text"}},
      {Regelart::ALLE,
       {"F formalePruefung zahlHatUngueltigeZeichen", "F /UR/Abschnitt/R_A A ist zu gross: 5000",
        "H /UR/Abschnitt/R_T T: Text"}},
  };
  for (const Fall& f : faelle) {
    Lauf l;
    l.modus.regelart = f.regelart;
    l.wert("A", "5000");
    l.wert("T", "Text");
    // The bad E adds a formal error to each run, which shows that such errors appear with FEHLER
    // and ALLE but not with HINWEIS.
    l.wert("E", "x");
    l.checkAll();
    std::vector<std::string> texte;
    for (const ErgebnisAufruf& a : l.ergebnis.aufrufe) {
      // F stands for an error and H for a hint. Formal errors are shown by their key because their
      // full message is long and tested elsewhere.
      texte.push_back(std::string(a.istFehler ? "F " : "H ") + a.regelName + " " +
                      (a.regelName == "formalePruefung" ? a.fehlerId : a.text));
    }
    EXPECT_EQ(texte, f.texte) << f.regelart;
  }
}

TEST(Laeufe, PartialRunChecksTheRelevantInstancesAndNeverInitializes) {
  FakeLogger::Levels info;
  info.info = true;
  Lauf l(info);
  l.wert("A", "5000");
  l.wert("E", "x");  // not requested: neither checked nor evaluable
  l.wert("T", "Text");
  l.wert("R", {1, 2}, -2, "3");
  l.wert("R", {1, 4}, -2, "y");
  // Three kinds of request: a single field, a group, which brings in R with all its rows, and a
  // name that does not exist.
  l.check({RtExternalIdentifier("A", {1, 1}, -2), RtExternalIdentifier("/UN", {1}, -2),
           RtExternalIdentifier("Nix", {1, 1}, -2)});
  ASSERT_EQ(l.regeln.aufrufe.size(), 1u);
  // Row 0 stands for all rows of R. The absence of "initialize" shows that a partial run goes
  // straight to check, and T is missing because it was not requested.
  EXPECT_EQ(l.regeln.aufrufe[0], "check A{ 1, 1 } R{ 1, 0 }");
  // The bad row 4 of R comes first, then the unknown name, then the rule's own error on A. The bad
  // value of E stays unreported, since that field was not requested.
  EXPECT_EQ(l.ids(), (std::vector<std::string>{"zahlHatUngueltigeZeichen", "feldUnbekannt", "1"}));
  EXPECT_EQ(l.ergebnis.aufrufe[0].identifier, RtExternalIdentifier("R", {1, 4}, -2));
  EXPECT_EQ(l.ergebnis.aufrufe[1].identifier, RtExternalIdentifier("Nix", {0, 0}, -2));
  // A names its row: the row level is not fully requested; R asks for all rows.
  EXPECT_EQ(l.regeln.maske, (EbenenMaske{true, true, true}));
  bool zeile = false;
  for (const ust_test::LogZeile& z : l.logger.zeilen()) {
    // The two are R and Nix. The line is written before the rules run, so the error on A is not
    // counted.
    zeile = zeile || z.text == "Ende der formalen Ueberpruefung fuer relevante Felder - 2 Fehler gefunden.";
  }
  EXPECT_TRUE(zeile) << ::testing::PrintToString(l.logger.zeilen());

  Lauf zeilen;
  zeilen.wert("R", {1, 2}, -2, "3");
  zeilen.check({RtExternalIdentifier("R", {1, 2}, -2)});
  // Only row 2 was requested, so the last level, the row, is not complete and its entry is false.
  EXPECT_EQ(zeilen.regeln.maske, (EbenenMaske{true, true, false}));
}

std::string lies(const std::string& datei) {
  // Opened in binary mode so that line ends are not translated, since the text is compared byte by
  // byte. If the file is missing, the result is an empty string, and the comparison fails without
  // an exception.
  std::ifstream in(std::string(UST_TEST_DATA_DIR) + "/" + datei, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Testfall, DebugDocumentOfAFullRun) {
  FakeLogger::Levels debug;
  debug.debug = true;
  Lauf l(debug);
  // Fixed because the document prints this date; today's date would make it differ from the stored
  // file.
  l.modus.aktuellesDatumFuerTest = boost::gregorian::date(2015, 3, 7);
  l.modus.darstellungsInformation.set("DezimalTrenner", "", ",");
  l.wert("A", "5000");
  l.wert("/UR/Abschnitt/T", "<&>");
  l.wert("E", "x");
  l.wert("M", {1, 2, 3}, -2, "1");
  // Passes the reports on to the recorder and keeps its own list of them, which the document needs
  // for its result part.
  ErgebnisWrapper wrapper(&l.ergebnis);
  ValidationCommand kommando(&l.regeln, l.modus, &l.meta, &l.logger);
  kommando.checkAll(&l.daten, l.bedingungen, &wrapper);
  // The run itself may log at debug level as well. Clearing here leaves exactly the one line that
  // schreibeTestfall writes.
  l.logger.leere();
  schreibeTestfall(l.meta, {}, l.bedingungen, l.daten, l.modus, l.logger, true, wrapper.getEintraege());
  ASSERT_EQ(l.logger.zeilen().size(), 1u);
  const std::string praefix = "Validierungsergebnis (Brisel_50_2015 2.3): ";
  const std::string text = l.logger.zeilen()[0].text;
  // Has to stop on a mismatch, as the next substr would throw for a text shorter than the prefix.
  ASSERT_EQ(text.substr(0, praefix.size()), praefix);
  EXPECT_EQ(text.substr(praefix.size()), lies("testfall_checkAll.xml"));
}

TEST(Testfall, PartialRunWithConditionsAndFieldDisplayInformation) {
  FakeLogger::Levels an;
  an.debug = an.warn = true;
  Lauf l(an);
  l.modus.aktuellesDatumFuerTest = boost::gregorian::date(2015, 12, 24);
  // An unknown code is written as an empty pruefungsart attribute.
  l.modus.pruefungsart = 9;
  // Meant for field A alone. The document writes the entry without the field name, and a warning
  // in the log points to this loss.
  l.modus.darstellungsInformation.set("DatumTrenner", "A", "/");
  SpyRegeln keine;
  const ApplikationsBedingungen bedingungen{{"Zwei", nullptr}, {"Eins", nullptr}};
  const RtExternalIdentifier a("/UR/Abschnitt/A", {1, 1}, -2), u("U", {1, 1}, 2);
  l.wert("U", {1, 1}, 2, "1");
  // The false selects the method name "check". The requested fields and the conditions appear in
  // order, A before U and "Eins" before "Zwei", although both were given the other way round.
  const std::string dokument = testfallDokument({&u, &a}, bedingungen, l.daten, l.modus, l.logger, false, {});
  EXPECT_EQ(dokument,
            "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"\" methodName=\"check\">"
            "<Feld name=\"/[]/UR[1]/Abschnitt/A[1]\"/><Feld name=\"/[2]/U[1]/[1]\"/>"
            "<ApplBed appl=\"Eins\"/><ApplBed appl=\"Zwei\"/>"
            "<DarstellungsInfo DatumTrenner=\"/\" />"
            "<Modus pruefungsart=\"\" regelart=\"ALLE\" aktuellesDatumFuerTest=\"24.12.2015\"/>"
            "<Daten><Feld name=\"/[2]/U[1]/[1]\"/></Daten><Ergebnis></Ergebnis></Testfall>");
  const std::vector<ust_test::LogZeile> log{
      {"warn",
       "Die DarstellungsInformation 'DatumTrenner' wurde fuer das Feld 'A' definiert. Es wird nicht "
       "erwartet, dass eine Darstellungsinformation fuer nur ein Feld definiert ist."}};
  EXPECT_EQ(l.logger.zeilen(), log);
  // Without debug nothing is written.
  FakeLogger still;
  schreibeTestfall(l.meta, {}, bedingungen, l.daten, l.modus, still, true, {});
  EXPECT_TRUE(still.zeilen().empty());
}

TEST(Testfall, IdentifierForms) {
  // The Usb comes first, empty for -2. The first index goes to the first path segment and the last
  // one to the segment it belongs to: with {1, 2} "/A/B/C" gives A[1]/B/C[2], leaving B bare. A
  // segment beyond the indices gets empty brackets, and a name without a path carries its second
  // index in a part of its own.
  const struct {
    RtExternalIdentifier id;
    const char* text;
  } faelle[] = {
      {RtExternalIdentifier("3003304", {1, 1}, -2), "/[]/3003304[1]/[1]"},
      {RtExternalIdentifier("/A/B", {1, 2}, 3), "/[3]/A[1]/B[2]"},
      {RtExternalIdentifier("/A/B/C", {1, 2}, -2), "/[]/A[1]/B/C[2]"},
      {RtExternalIdentifier("/A/B/C", {1, 2, 3}, -2), "/[]/A[1]/B[2]/C[3]"},
      {RtExternalIdentifier("/A/B/C/D", {1, 2, 3}, -2), "/[]/A[1]/B[2]/C[3]/D[]"},
      {RtExternalIdentifier("/A", {}, 1), "/[1]/A[]"},
  };
  for (const auto& f : faelle) EXPECT_EQ(testfallIdentifier(f.id), f.text) << f.text;
}

// The small generated-style data kind: group 4 of /DT1/Zeilen holds a text
// (loaded without a value check) but no value of its index field Art (1007).
TEST(Laeufe, TheRunsOwnIndexFieldRegisterNamesTheImpliedInstances) {
  const auto meta = ust_test::kleineDatenart();
  // A reference into the object that meta owns, so meta has to stay alive for both passes.
  const IMetaDataValidierung& m = meta->getMetaDataValidierung();
  const RtInternalIdentifier art("1007", {1, 4, 1}, -2);
  for (const bool teil : {false, true}) {
    DatenImpl daten;
    daten.setWert(RtExternalIdentifier("1009", {1, 4, 1}, -2), "x");
    FakeLogger logger;
    RecordingErgebnis ergebnis;
    ValidatorInternDummy regeln;
    ValidationCommand kommando(&regeln, ValidierungsModus(), &m, &logger);
    const RtExternalIdentifier wert("1009", {1, 4, 1}, -2);
    if (teil) {
      kommando.check(&daten, {&wert}, ApplikationsBedingungen(), &ergebnis);
    } else {
      kommando.checkAll(&daten, ApplikationsBedingungen(), &ergebnis);
    }
    // No report is expected in either pass. An unwanted one fails the test and prints its key and
    // text.
    for (const ErgebnisAufruf& a : ergebnis.aufrufe) ADD_FAILURE() << a.fehlerId << " " << a.text;
    const ValidierungsZustand& z = kommando.getZustand();
    // A full run loads the first value of Art's enumeration; a partial run
    // rejects the instance.
    EXPECT_EQ(z.hatWert(art), !teil);
    // The delivered value of an instance that was not stored is the empty string, so hatWert above
    // is needed to tell it from a stored one.
    EXPECT_EQ(z.getGelieferterWert(art), teil ? "" : "A");
    EXPECT_EQ(z.getAbgelehnte().size(), teil ? 1u : 0u);
    EXPECT_EQ(z.istInstanzAuswertbar(art, false), !teil);
  }
}

// Values stored in any order, twice, or after their name's instances were
// asked for; instances recorded without a value.
TEST(Wertspeicher, OrderDuplicatesAndInstancesAskedForEarly) {
  ValidierungsZustand z;
  const RtInternalIdentifier b3("B", {1, 3}, -2);
  z.speichereWert(b3, "b3", "B3");
  z.speichereWert(RtInternalIdentifier("A", {1, 1}, -2), "a1", "A1");
  // Taken after the first B and kept on purpose. Further down the same pointer must still be valid
  // and show the instances stored since.
  const std::set<RtInternalIdentifier>* b = z.getInstanzen("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->size(), 1u);
  z.speichereWert(RtInternalIdentifier("B", {1, 2}, -2), "b2", "B2");
  // The second value for an instance is dropped, and the first one stays in both its delivered and
  // its converted form.
  z.speichereWert(b3, "zweiter", "zweiter");
  z.speichereWert(RtInternalIdentifier("AA", {1, 1}, 4), "aa", "AA");
  z.speichereWert(RtInternalIdentifier("B", {1, 1}, 3), "u3", "U3");
  EXPECT_EQ(z.getInstanzen("B"), b);
  EXPECT_EQ(b->size(), 3u);
  EXPECT_EQ(z.getWert(b3), "B3");
  EXPECT_EQ(z.getGelieferterWert(b3), "b3");
  EXPECT_EQ(z.getWert(RtInternalIdentifier("B", {1, 4}, -2)), "");
  // The number of indices is part of the identity: {1} and {1, 2, 1} do not match the stored {1,
  // 2}.
  EXPECT_FALSE(z.hatWert(RtInternalIdentifier("B", {1}, -2)));
  EXPECT_FALSE(z.hatWert(RtInternalIdentifier("B", {1, 2, 1}, -2)));
  EXPECT_TRUE(z.hatWert(RtInternalIdentifier("B", {1, 1}, 3)));
  const std::string name = "B";
  const int indizes[] = {1, 2};
  // Looks a value up by its parts without building an identifier. Name and indices are passed by
  // address, so both must exist during the call, and the last number gives the count of indices.
  const ValidierungsZustand::Wert* w = z.findeWert(ValidierungsZustand::Instanz{&name, -2, indizes, 2});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->konvertiert, "B2");
  EXPECT_EQ(z.findeWert(ValidierungsZustand::Instanz{&name, 3, indizes, 2}), nullptr);
  EXPECT_EQ(z.findeWert(ValidierungsZustand::Instanz{&name, -2, indizes, 1}), nullptr);
  // The highest index stored for the name: B has rows up to 3. A name without instances answers 1
  // and not 0.
  EXPECT_EQ(z.getInstanzGrenze("B"), 3);
  EXPECT_EQ(z.getInstanzGrenze("A"), 1);
  EXPECT_EQ(z.getInstanzGrenze("X"), 1);
  EXPECT_EQ(z.getInstanzen("X"), nullptr);
  // Level 0 is the Usb, where AA holds the highest with 4, and the next levels are the indices
  // over all names. A level that no instance has answers 1.
  EXPECT_EQ(z.getHoechsterWert(0), 4);
  EXPECT_EQ(z.getHoechsterWert(1), 1);
  EXPECT_EQ(z.getHoechsterWert(2), 3);
  EXPECT_EQ(z.getHoechsterWert(3), 1);
  std::vector<std::string> reihenfolge;
  for (const RtInternalIdentifier& id : *b) reihenfolge.push_back(z.getWert(id));
  // Instances are ordered by Usb before their indices, so row 1 with Usb 3 comes after rows 2 and
  // 3 without a Usb.
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"B2", "B3", "U3"}));

  const RtInternalIdentifier c("C", {2, 5}, -2);
  // Makes the instance known without a value: it counts in the instance set and raises the limit
  // to 5, while hatWert stays false until a value is stored.
  z.registriereInstanz(c);
  EXPECT_FALSE(z.hatWert(c));
  EXPECT_EQ(z.getInstanzGrenze("C"), 5);
  ASSERT_NE(z.getInstanzen("C"), nullptr);
  EXPECT_EQ(z.getInstanzen("C")->size(), 1u);
  z.speichereWert(c, "c", "C");
  EXPECT_EQ(z.getWert(c), "C");
  EXPECT_EQ(z.getInstanzen("C")->size(), 1u);
  EXPECT_EQ(z.getHoechsterWert(1), 2);
  EXPECT_EQ(z.getHoechsterWert(2), 5);
}

// Many names, stored in a scattered order and looked up between stores.
TEST(Wertspeicher, EveryNameOfManyIsFoundByItsParts) {
  ValidierungsZustand z;
  // 101 is prime, so the 101 names are all different and come scattered: F0, F37, F74, F10 and so
  // on.
  const auto name = [](int i) { return "F" + std::to_string(i * 37 % 101); };
  for (int i = 0; i < 101; ++i) {
    z.speichereWert(RtInternalIdentifier(name(i), {1, i % 3 + 1}, -2), name(i), std::to_string(i));
    // Asks for a name stored earlier right after each store, so the lookup must stay correct while
    // the store grows. With i = 5 it looks for entry 2, which is F74 in row 3.
    const std::string n = name(i / 2);
    const int indizes[] = {1, i / 2 % 3 + 1};
    const ValidierungsZustand::Wert* w = z.findeWert(ValidierungsZustand::Instanz{&n, -2, indizes, 2});
    ASSERT_NE(w, nullptr) << i;
    EXPECT_EQ(w->konvertiert, std::to_string(i / 2));
  }
  for (int i = 0; i < 101; ++i) {
    const std::string n = name(i);
    const int indizes[] = {1, i % 3 + 1};
    // The next row, going from 3 back to 1, was not stored for this name. A lookup that compared
    // the name alone would wrongly succeed here.
    const int andere[] = {1, (i + 1) % 3 + 1};
    const ValidierungsZustand::Wert* w = z.findeWert(ValidierungsZustand::Instanz{&n, -2, indizes, 2});
    ASSERT_NE(w, nullptr) << i;
    EXPECT_EQ(w->geliefert, n);
    EXPECT_EQ(z.findeWert(ValidierungsZustand::Instanz{&n, -2, andere, 2}), nullptr);
    EXPECT_EQ(z.getWert(RtInternalIdentifier(n, {1, i % 3 + 1}, -2)), std::to_string(i));
    EXPECT_EQ(z.getInstanzGrenze(n), i % 3 + 1);
  }
  // The remainders end at 100, so this name cannot have been stored.
  const std::string fehlt = "F101";
  const int indizes[] = {1, 1};
  EXPECT_EQ(z.findeWert(ValidierungsZustand::Instanz{&fehlt, -2, indizes, 2}), nullptr);
  EXPECT_EQ(z.getInstanzen(fehlt), nullptr);
}

// Values of names of different lengths, in runs per name that the data
// delivers in its own order, once with an instance named twice (by unique
// name and by path): what the state holds under which Usb afterwards.
TEST(Laeufe, LoadingOrderOfRunsAndOfAnInstanceNamedTwice) {
  for (const bool doppelt : {false, true}) {
    // Adds the value of doppelt to a failure message, since both passes run through the same
    // checks.
    SCOPED_TRACE(doppelt);
    ToyMeta meta;
    // Up to three rows and a Usb up to 9. Without a format the values are stored as they are, and
    // the test can look at the order alone.
    meta.feld("B", "/US/Teil/B", {1, 3}, nullptr, 9).feld("AA", "/US/Teil/AA", {1, 3}, nullptr, 9);
    DatenImpl daten;
    daten.setWert(RtExternalIdentifier("AA", {1, 2}, 7), "a2");
    daten.setWert(RtExternalIdentifier("AA", {1, 1}, 7), "a1");
    daten.setWert(RtExternalIdentifier("AA", {1, 3}, 7), "a3");
    daten.setWert(RtExternalIdentifier("B", {1, 2}, 3), "b3");
    daten.setWert(RtExternalIdentifier("B", {1, 1}, 5), "b5");
    // Names the same instance as the line above, this time by its path. The path sorts before both
    // short names, so its value is the first to be loaded.
    if (doppelt) daten.setWert(RtExternalIdentifier("/US/Teil/B", {1, 1}, 5), "p5");
    FakeLogger logger;
    RecordingErgebnis ergebnis;
    ValidatorInternDummy regeln;
    ValidationCommand kommando(&regeln, ValidierungsModus(), &meta, &logger);
    kommando.checkAll(&daten, ApplikationsBedingungen(), &ergebnis);
    for (const ErgebnisAufruf& a : ergebnis.aufrufe) ADD_FAILURE() << a.fehlerId << " " << a.text;
    ValidierungsZustand& z = kommando.getZustand();
    std::vector<std::string> gesehen;
    for (const std::string name : {"B", "AA"}) {
      const std::set<RtInternalIdentifier>* instanzen = z.getInstanzen(name);
      ASSERT_NE(instanzen, nullptr);
      for (const RtInternalIdentifier& id : *instanzen) {
        // An entry reads name, internal Usb, the data's Usb, row and delivered value.
        gesehen.push_back(name + " " + std::to_string(id.getUsb()) + "/" +
                          std::to_string(z.getUsbNummerierung().zuExtern(id)) + " " +
                          std::to_string(id.getIndizes()[1]) + " " + z.getGelieferterWert(id));
      }
    }
    // Without the double, AA is walked first, so Usb 7 becomes 1, then 3 becomes 2 and 5 becomes
    // 3. With it, the path comes first and Usb 5 becomes 1, 7 becomes 2 and 3 becomes 3. The later
    // "b5" meets an instance that already has a value, so "p5" stays.
    const std::vector<std::string> erwartet =
        doppelt ? std::vector<std::string>{"B 1/5 1 p5", "B 3/3 2 b3", "AA 2/7 1 a1", "AA 2/7 2 a2",
                                           "AA 2/7 3 a3"}
                : std::vector<std::string>{"B 2/3 2 b3", "B 3/5 1 b5", "AA 1/7 1 a1", "AA 1/7 2 a2",
                                           "AA 1/7 3 a3"};
    EXPECT_EQ(gesehen, erwartet);
  }
}

}  // namespace
