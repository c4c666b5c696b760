/*
 * Drives a rule context through message templates, reports, application conditions and the Usb
 * index check, and compares the outcome with fixed texts. In a RegelKontext, ctx is the object
 * called, zustand takes the numbering and the data, and ergebnis.aufrufe and logger record what
 * came out. beginneRegel has to precede a report, because it sets the rule name, error (0) or hint
 * (1), and internal (0) or external (1) Usb. Placeholders draw on an IterationState, whose first
 * entry is the Usb and whose later entries are the indices, counted from #0.
 */
#include "rules/engine/MainValidatorController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/engine/BriselRulesException.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/RegelKontext.h"

namespace {

using namespace briselrules_35_0;
using ust_test::instanz;
using ust_test::RegelKontext;

// External Usb numbers are the internal ones plus 100, so that the tests
// see which of the two a report carries.
class VerschobeneUsb : public IUsbNummerierung {
 public:
  void registriere(const RtInternalIdentifier&, const std::string&) override {}
  // Only positive numbers are shifted, so 103 becomes 3 while 0 and negative values such as -2
  // pass through unchanged.
  int zuIntern(const RtInternalIdentifier& id) override {
    return id.getUsb() > 0 ? id.getUsb() - 100 : id.getUsb();
  }
  int zuExtern(const RtInternalIdentifier& id) const override {
    return id.getUsb() > 0 ? id.getUsb() + 100 : id.getUsb();
  }
  // Placeholder text for a Usb: 3 gives "103", and anything not positive gives "0".
  std::string alsText(int intern) const override { return intern > 0 ? std::to_string(intern + 100) : "0"; }
  bool hatKonflikt() const override { return konflikt; }
  // Public so that a test can switch the conflict on between two calls on the same context.
  bool konflikt = false;
};

// The shape of the run's Usb numbering, first come first served.
class Erstvergabe {
 public:
  void registriere(const IIdentifier& id, const std::string&) {
    // The size is read before the insertion, so the first Usb gets 1. Afterwards size() equals the
    // number just given, which makes it the right key for the reverse map. Registering 7 and then
    // 3 leaves extern_ as {7:1, 3:2} and intern_ as {1:7, 2:3}. A repeated Usb is not inserted and
    // keeps its first number.
    if (extern_.emplace(id.getUsb(), static_cast<int>(extern_.size()) + 1).second)
      intern_[extern_.size()] = id.getUsb();
  }
  int zuIntern(const RtInternalIdentifier& id) {
    // A positive Usb must have been registered before, otherwise at() throws std::out_of_range.
    return id.getUsb() <= 0 ? id.getUsb() : extern_.at(id.getUsb());
  }
  int zuExtern(const RtInternalIdentifier& id) const {
    const auto it = intern_.find(id.getUsb());
    // Values up to 0 are returned as they are, whatever the search found. A positive number
    // without an entry yields 1 instead of an exception.
    return id.getUsb() <= 0 ? id.getUsb() : it == intern_.end() ? 1 : it->second;
  }
  std::string alsText(int intern) const {
    const auto it = intern_.find(intern);
    return it == intern_.end() ? "0" : std::to_string(it->second);
  }
  bool hatKonflikt() const { return false; }

 private:
  // External Usb to internal number. Both maps grow together in registriere, so each one stays the
  // inverse of the other.
  std::map<int, int> extern_;
  std::map<std::size_t, int> intern_;
};

TEST(Einfuegen, TheRunsNumberingServesThroughTheAdapter) {
  Erstvergabe nummerierung;
  // Erstvergabe does not derive from IUsbNummerierung. The adapter supplies that interface, which
  // setUsbNummerierung needs below.
  UsbNummerierungAdapter<Erstvergabe> adapter(nummerierung);
  adapter.registriere(RtInternalIdentifier("A", {1, 1}, 7), "x");
  adapter.registriere(RtInternalIdentifier("A", {1, 1}, 3), "x");
  EXPECT_EQ(adapter.zuIntern(RtInternalIdentifier("A", {1, 1}, 3)), 2);
  EXPECT_EQ(adapter.zuExtern(RtInternalIdentifier("A", {1, 1}, 1)), 7);
  EXPECT_EQ(adapter.alsText(2), "3");
  EXPECT_EQ(adapter.alsText(5), "0");
  RegelKontext k;
  k.zustand->setUsbNummerierung(&adapter);
  // The last argument asks for external numbers, so internal Usb 2 has to appear as 3 in both the
  // identifier and the text.
  k.ctx->beginneRegel("/R", 0, 1);
  k.ctx->fuegeMeldungEin("A", IterationState({2, 1, 1}, ""), "1", "Usb $#Usb$");
  ASSERT_EQ(k.ergebnis.aufrufe.size(), 1u);
  EXPECT_EQ(k.ergebnis.aufrufe[0].identifier.getUsb(), 3);
  EXPECT_EQ(k.ergebnis.aufrufe[0].text, "Usb 3");
}

// Expected result for a placeholder that addresses a field without asking for its value: the
// field's label between dollar signs.
std::string pfadVon(const std::string& name, std::vector<int> indizes, int usb) {
  return "$" + feldBezeichnung(RtExternalIdentifier(name, std::move(indizes), usb)) + "$";
}

// In state s, #0 is 1 and #1 is 4. A shift is added to the index and the result does not fall
// below zero: #1-2 gives 4-2=2. With a shift, a position past the end uses the last index, so #3+2
// gives 4+2=6 and #3-7 gives 0 instead of -3. An e in the last place of an address takes the index
// 4 from the state. Surrounding blanks do not matter, and the empty placeholder yields a single
// dollar.
TEST(Platzhalter, EveryFormWithItsSubstitution) {
  RegelKontext k;
  k.lade("A", "100");
  const IterationState s({-2, 1, 4}, "");
  struct Fall {
    const char* platzhalter;
    IterationState state;
    std::string erwartet;
  } const faelle[] = {
      {"", s, "$"},
      {"#Usb", IterationState({2, 5}, ""), "2"},
      {"#0", IterationState({2, 5}, ""), "5"},
      {"#Usb", IterationState({-2, 5}, ""), "0"},
      {" #0 ", IterationState({2, 5}, ""), "5"},
      {"#3+2", s, "6"},
      {"#3-7", s, "0"},
      {"#1-2", s, "2"},
      {"#LfdNr.AnlageNBez", IterationState({-2, 1}, ""), "steuerpflichtige Person/Ehemann/Person A"},
      {"#LfdNr.AnlageNBez", IterationState({-2, 2}, ""), "Ehefrau/Person B"},
      {"#LfdNr.AnlageNBez", IterationState({-2, 3}, ""), ""},
      {"#1", s, "4"},
      {"#A@-2@1@e", s, "4"},
      {"A@-2@1@1", s, pfadVon("/UR/Abschnitt/A", {1, 1}, -2)},
      {"A@-2@1@e", s, pfadVon("/UR/Abschnitt/A", {1, 4}, -2)},
      {"/UR/Abschnitt/B@-2@1@1", s, pfadVon("/UR/Abschnitt/B", {1, 1}, -2)},
      {"A@-2@1@1->Betrag", s, "100"},
      {"B@-2@1@1->Betrag", s, ""},
      {"A@-2@1@1.Wert", s, "100"},
      {"T@-2@1@1.Wert", s, ""},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(k.ctx->loesePlatzhalterAuf(f.platzhalter, f.state), f.erwartet) << "'" << f.platzhalter << "'";
  }
  // The null value of the format for an empty number field.
  const std::string nullwert =
      k.meta.getFormatDefinition("B")->getNullwert(k.meta, k.modus.darstellungsInformation);
  EXPECT_EQ(k.ctx->loesePlatzhalterAuf("B@-2@1@1.Wert", s), nullwert);
}

// Without a shift, a position past the state is an error, unlike #3+2 above. The twenty-digit
// number must also end as std::runtime_error; a std::out_of_range from a number conversion would
// not match, since it is a std::logic_error.
TEST(Platzhalter, IndexPastTheStateRaisesARuntimeError) {
  RegelKontext k;
  for (const char* p : {"#2", "#99999999999999999999", "#LfdNr.AnlageNBez"}) {
    EXPECT_THROW(k.ctx->loesePlatzhalterAuf(p, IterationState({-2}, "")), std::runtime_error) << p;
  }
  // A shift falls back on the last index, and an empty state has none.
  EXPECT_THROW(k.ctx->loesePlatzhalterAuf("#3+1", IterationState()), std::runtime_error);
  // A template text that does not parse, or names no field, is the rule's fault too.
  EXPECT_THROW(k.ctx->loesePlatzhalterAuf("#ohneAt", IterationState({-2, 1, 1}, "")), std::runtime_error);
  EXPECT_THROW(k.ctx->loesePlatzhalterAuf("X@-2@1@1", IterationState({-2, 1, 1}, "")), std::runtime_error);
}

TEST(Platzhalter, AShiftBeyondTheIndexRangeIsRefusedAsATemplateText) {
  RegelKontext k;
  const IterationState s({-2, 1, 4}, "");
  // At the edge of the range the shift still counts.
  EXPECT_EQ(k.ctx->loesePlatzhalterAuf("#1+2147483647", s), "2147483651");
  // 4-2147483647 is negative and is cut to 0. The sum above, 4+2147483647, no longer fits into a
  // signed 32-bit integer, so the calculation needs a wider type.
  EXPECT_EQ(k.ctx->loesePlatzhalterAuf("#1-2147483647", s), "0");
  for (const char* p :
       {"#1+9999999999999999999", "#1-9999999999999999999", "#1+2147483648", "#3-99999999999999999999999"}) {
    // p + 1 skips the '#', because the message quotes the placeholder without it: "#1+2147483648"
    // is reported as <1+2147483648>.
    EXPECT_THROW_MSG(k.ctx->loesePlatzhalterAuf(p, s), std::runtime_error,
                     std::string("Ungueltiger Schablonentext: <") + (p + 1) + ">");
  }
  // Within a message the refusal leaves the report, as for any malformed placeholder.
  k.ctx->beginneRegel("/UR/Abschnitt/R_1", 0, 0);
  EXPECT_THROW_MSG(k.ctx->fuegeMeldungEin("A", s, "1", "Zeile $#1+9999999999999999999$"), std::runtime_error,
                   "Ungueltiger Schablonentext: <1+9999999999999999999>");
  EXPECT_TRUE(k.ergebnis.aufrufe.empty());
}

// Pieces between dollars are alternately plain text and placeholder. "100 $$ sind viel" splits
// into "100 ", an empty placeholder and " sind viel", and the empty one becomes a dollar. A last
// placeholder needs no closing dollar, so "Rest $#0" is still resolved and "Preis 5$" keeps its
// sign.
TEST(Platzhalter, MessagesAreSplitAtEveryDollar) {
  RegelKontext k;
  const IterationState s({2, 5}, "");
  const struct {
    const char* meldung;
    const char* erwartet;
  } faelle[] = {
      {"Ohne Platzhalter.", "Ohne Platzhalter."},
      {"Usb $#Usb$, Zeile $#0$.", "Usb 2, Zeile 5."},
      {"100 $$ sind viel", "100 $ sind viel"},
      {"Rest $#0", "Rest 5"},
      {"Preis 5$", "Preis 5$"},
      {"$$$$", "$$"},
  };
  for (const auto& f : faelle) EXPECT_EQ(k.ctx->loeseMeldungAuf(f.meldung, s), f.erwartet) << f.meldung;
}

TEST(Einfuegen, RegelartChoosesErrorOrHint) {
  ust_test::FakeLogger::Levels debug;
  debug.debug = true;
  RegelKontext k(debug);
  k.ctx->beginneRegel("/UR/Abschnitt/R_1", 0, 0);
  k.ctx->fuegeMeldungEin("A", IterationState({-2, 1, 1}, ""), "30656", "Text $#0$ ohne Wert");
  k.ctx->beginneRegel("/UR/Abschnitt/R_2", 1, 0);
  k.ctx->fuegeMeldungEin("B", IterationState({-2, 1, 1}, ""), "10007", "Hinweis");
  ASSERT_EQ(k.ergebnis.aufrufe.size(), 2u);
  const ust_test::ErgebnisAufruf& fehler = k.ergebnis.aufrufe[0];
  EXPECT_TRUE(fehler.istFehler);
  EXPECT_EQ(fehler.regelName, "/UR/Abschnitt/R_1");
  EXPECT_EQ(fehler.fehlerId, "30656");
  // The short name "A" is reported with its full path, and the state {-2, 1, 1} is split into Usb
  // -2 and indices {1, 1}.
  EXPECT_EQ(fehler.identifier, RtExternalIdentifier("/UR/Abschnitt/A", {1, 1}, -2));
  EXPECT_EQ(fehler.text, "Text 1 ohne Wert");
  EXPECT_EQ(fehler.kategorie, 1);
  // The counts are unsigned, so a sum of 0 means that each of them is 0: this rule references no
  // fields.
  EXPECT_EQ(fehler.anzahlReferenziert + fehler.anzahlWeitere + fehler.anzahlUnbestimmt, 0u);
  const ust_test::ErgebnisAufruf& hinweis = k.ergebnis.aufrufe[1];
  EXPECT_FALSE(hinweis.istFehler);
  EXPECT_EQ(hinweis.regelName, "/UR/Abschnitt/R_2");
  EXPECT_EQ(hinweis.text, "Hinweis");
  const std::vector<ust_test::LogZeile> log{{"debug", "Fuege Fehler ein"}, {"debug", "Fuege Hinweis ein"}};
  EXPECT_EQ(k.logger.zeilen(), log);
}

TEST(Einfuegen, UsbOfTheReportedFieldAndReferencedFields) {
  RegelKontext k;
  VerschobeneUsb usb;
  k.zustand->setUsbNummerierung(&usb);
  const RtInternalIdentifier refA("A", {1, -1}, -2), refB("B", {1, -5}, -2);
  // The key must equal the name passed to beginneRegel, or the rule counts as having no
  // references. The entries are pointers, so refA and refB have to outlive the reports.
  k.meta.referenzen["/UR/Abschnitt/R"] = {&refA, &refB};
  k.ctx->beginneRegel("/UR/Abschnitt/R", 0, 0);
  k.ctx->fuegeMeldungEin("A", IterationState({3, 1, 2}, ""), "1", "m");
  // Same rule and state as before, only with external numbering, so that the two reports may
  // differ in nothing but the Usb: 3 against 103.
  k.ctx->beginneRegel("/UR/Abschnitt/R", 0, 1);
  k.ctx->fuegeMeldungEin("A", IterationState({3, 1, 2}, ""), "1", "m");
  ASSERT_EQ(k.ergebnis.aufrufe.size(), 2u);
  EXPECT_EQ(k.ergebnis.aufrufe[0].identifier, RtExternalIdentifier("/UR/Abschnitt/A", {1, 2}, 3));
  EXPECT_EQ(k.ergebnis.aufrufe[1].identifier, RtExternalIdentifier("/UR/Abschnitt/A", {1, 2}, 103));
  EXPECT_EQ(k.ergebnis.aufrufe[0].anzahlReferenziert, 2u);
  EXPECT_EQ(k.ergebnis.aufrufe[0].anzahlWeitere, 0u);
  EXPECT_EQ(k.ergebnis.aufrufe[0].anzahlUnbestimmt, 1u);
  EXPECT_EQ(k.ctx->loesePlatzhalterAuf("#Usb", IterationState({3}, "")), "103");
}

// An exception during evaluation becomes an ordinary report, with a fixed sentence followed by the
// exception's text, and beginneRegel still decides between hint and error. The expected literal
// further down is split after \xFC because a hex escape would otherwise take the following f as
// another digit.
TEST(Einfuegen, EvaluationFailureIsReportedAsTheRulesEntry) {
  RegelKontext k;
  k.ctx->beginneRegel("/UN/Zeilen/USt_30673_UN", 1, 0);
  k.ctx->fuegeAusnahmeEin("R", IterationState({-2, 1, 1}, ""), "30673", std::runtime_error("NoSuchElement"));
  k.meta.utf8 = false;
  k.ctx->beginneRegel("/UN/Zeilen/USt_30673_UN", 0, 0);
  k.ctx->fuegeAusnahmeEin("R", IterationState({-2, 1, 1}, ""), "30673", std::runtime_error("Text \xFC"));
  ASSERT_EQ(k.ergebnis.aufrufe.size(), 2u);
  EXPECT_FALSE(k.ergebnis.aufrufe[0].istFehler);
  EXPECT_EQ(k.ergebnis.aufrufe[0].text,
            "Es trat ein Fehler beim Auswerten der Datenprüfung auf: NoSuchElement");
  EXPECT_EQ(k.ergebnis.aufrufe[0].kategorie, 1);
  EXPECT_TRUE(k.ergebnis.aufrufe[1].istFehler);
  // Not UTF-8: the fixed text is converted; an exception text that is no
  // UTF-8 is kept as it is instead of failing the report.
  EXPECT_EQ(k.ergebnis.aufrufe[1].text,
            "Es trat ein Fehler beim Auswerten der Datenpr\xFC"
            "fung auf: Text \xFC");
}

// Condition whose behaviour is chosen by art: 1 holds for field A alone, 0 does not hold, 2 throws
// a standard exception and 3 throws an int, which no handler for std::exception catches.
class Bedingung : public IApplikationsBed {
 public:
  explicit Bedingung(int art) : art_(art) {}
  bool pruefe(const IDaten&, const IIdentifier& id, const IIdentifierSet&, const IIdentifierSet&,
              const ILogger*) const override {
    if (art_ == 2) throw std::logic_error("kaputt");
    if (art_ == 3) throw 42;
    return id.getName() == "/UR/Abschnitt/A" && art_ == 1;
  }

 private:
  int art_;
};

// A condition that holds gives 0 and one that does not gives 2. A missing name or a throwing
// condition ends in a ValidatorException that names the condition and the rule and carries the
// application, period and data kind.
TEST(Applikationsbedingung, ResultsAndFailures) {
  ust_test::FakeLogger::Levels fehler;
  fehler.error = true;
  RegelKontext k(fehler);
  Bedingung wahr(1), falsch(0), wirft(2), unbekannt(3);
  const ApplikationsBedingungen bedingungen{{"W", &wahr}, {"F", &falsch}, {"X", &wirft}, {"U", &unbekannt}};
  k.zustand->setDaten(&k.daten, &bedingungen);
  k.ctx->beginneRegel("/R", 0, 0);
  EXPECT_EQ(k.ctx->pruefeApplikationsbedingung("W", instanz("A")), 0);
  EXPECT_EQ(k.ctx->pruefeApplikationsbedingung("F", instanz("A")), 2);
  const struct {
    const char* name;
    const char* text;
  } faelle[] = {
      {"fehlt", "Applikationsbedingung 'fehlt' für Regel '/R' fehlt"},
      {"X", "Applikationsbedingung 'X' in Regel '/R' wirft Exception: 'kaputt'."},
      {"U", "Applikationsbedingung 'U' in Regel '/R' wirft unbekannte Exception"},
  };
  for (const auto& f : faelle) {
    try {
      k.ctx->pruefeApplikationsbedingung(f.name, instanz("A"));
      // Reached only if the call returns normally, which would otherwise go unnoticed.
      ADD_FAILURE() << f.name;
    } catch (const ValidatorException& e) {
      EXPECT_EQ(e.getMessage(), f.text);
      EXPECT_EQ(e.getAnwendung(), "Brisel");
      EXPECT_EQ(e.getZeitraum(), "2015");
      EXPECT_EQ(e.getDatenart(), "50");
    }
  }
  // Just the two throwing conditions leave an error line, with the same text as the exception. The
  // missing one is raised without being logged.
  const std::vector<ust_test::LogZeile> log{{"error", faelle[1].text}, {"error", faelle[2].text}};
  EXPECT_EQ(k.logger.zeilen(), log);
}

TEST(Einfuegen, UsbIndexConflictSkipsTheRule) {
  ust_test::FakeLogger::Levels an;
  // Trace is switched on as well, so the comparison at the end also shows that the check writes
  // nothing beyond the one info line.
  an.info = an.trace = true;
  RegelKontext k(an);
  VerschobeneUsb usb;
  k.zustand->setUsbNummerierung(&usb);
  k.ctx->beginneRegel("/UR/Abschnitt/R", 0, 0);
  EXPECT_TRUE(k.ctx->pruefeUsbIndexFelder());
  usb.konflikt = true;
  // The conflict is asked for again on each call, so flipping the flag takes effect within the
  // same rule. The result is a plain false, not an exception or a report.
  EXPECT_FALSE(k.ctx->pruefeUsbIndexFelder());
  const std::vector<ust_test::LogZeile> log{
      {"info",
       "Regel </UR/Abschnitt/R> wird nicht ausgewertet. Regel wird nicht ausgewertet, da nicht alle USB "
       "Index Felder korrekt angegeben sind."}};
  EXPECT_EQ(k.logger.zeilen(), log);
}

}  // namespace
