/*
 * Runs the operators that rules call on a context holding a few stored values and compares their
 * answers. The values go into the state first, then an operator reads them through templates and
 * an iteration state. An answer of 2 means that the condition does not hold or cannot be
 * evaluated; 0 and 1 mean that it holds, with 1 where something empty or missing plays a part.
 * Numbers carry three flags beside the value: absent after a rejected input, and open upwards or
 * downwards while an empty field could still change the result. Later tests repeat this without
 * rejected values, in partial runs and for the timing log.
 */
#include "rules/engine/RuntimeController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/RegelKontext.h"

namespace {

using namespace briselrules_35_0;
using ust_test::instanz;
using ust_test::RegelKontext;
using ust_test::vorlage;

using Liste = std::vector<RtIdentifierTemplate>;

// Keeps the order of the names, which matters because some cases differ only in the order of their
// fields.
Liste liste(const std::vector<std::string>& namen) {
  Liste l;
  for (const std::string& n : namen) l.push_back(vorlage(n));
  return l;
}

// A filled "100", B empty, C rejected by the formal check, D filled "-20";
// in the partial-run variant E is filled but outside the relevant instances.
struct OperatorTest : ::testing::Test {
  // googletest builds a new fixture for each test, so values that one test loads on top do not
  // reach another. B gets no value here, and that alone makes it empty.
  OperatorTest() {
    k.lade("A", "100");
    k.lade("C", "5");
    k.lehneAb("C");
    k.lade("D", "-20");
  }
  RegelKontext k;
};

// One row of the table: the operator's name, which rufe() maps to a call, the fields it gets and
// the expected answer.
struct ListenFall {
  const char* op;
  std::vector<std::string> felder;
  int erwartet;
};

// An unknown name is reported and also returns -1. None of the expected answers is -1, so the
// comparison fails as well and a misspelt row cannot pass.
int rufe(const RuntimeController& c, const std::string& op, const IterationState& s, const Liste& l) {
  if (op == "alleGefuellt") return c.alleGefuellt(s, l);
  if (op == "alleLeer") return c.alleLeer(s, l);
  if (op == "mindestensEinerGefuellt") return c.mindestensEinerGefuellt(s, l);
  if (op == "mindestensEinerLeer") return c.mindestensEinerLeer(s, l);
  if (op == "mehrAlsEinerGefuellt") return c.mehrAlsEinerGefuellt(s, l);
  if (op == "teilweiseGefuellt") return c.teilweiseGefuellt(s, l);
  if (op == "nichtGenauEinerGefuellt") return c.nichtGenauEinerGefuellt(s, l);
  ADD_FAILURE() << op;
  return -1;
}

TEST_F(OperatorTest, ListOperatorsOverFilledEmptyAndNotEvaluableFields) {
  // The empty list shows the neutral answers: "all filled" and "all empty" hold, "at least one"
  // does not. A rejected field counts as neither filled nor empty, so "partly filled" over C and A
  // finds no empty field and gives 2. "Not exactly one filled" answers 1 when none is filled and 0
  // when two are.
  const ListenFall faelle[] = {
      {"alleGefuellt", {}, 0},
      {"alleGefuellt", {"A"}, 0},
      {"alleGefuellt", {"A", "D"}, 0},
      {"alleGefuellt", {"A", "B"}, 2},
      {"alleGefuellt", {"C"}, 2},
      {"alleLeer", {}, 1},
      {"alleLeer", {"B"}, 1},
      {"alleLeer", {"B", "E"}, 1},
      {"alleLeer", {"B", "A"}, 2},
      {"alleLeer", {"C"}, 2},
      {"mindestensEinerGefuellt", {"B", "A"}, 0},
      {"mindestensEinerGefuellt", {"B", "C"}, 2},
      {"mindestensEinerGefuellt", {}, 2},
      {"mindestensEinerLeer", {"A", "B"}, 1},
      {"mindestensEinerLeer", {"A", "C"}, 2},
      {"mehrAlsEinerGefuellt", {"A", "B", "D"}, 0},
      {"mehrAlsEinerGefuellt", {"A", "B", "C"}, 2},
      {"teilweiseGefuellt", {"A", "B"}, 1},
      {"teilweiseGefuellt", {"B", "A"}, 1},
      {"teilweiseGefuellt", {"A", "D"}, 2},
      {"teilweiseGefuellt", {"B", "E"}, 2},
      {"teilweiseGefuellt", {"C", "A"}, 2},
      {"teilweiseGefuellt", {"C", "B"}, 2},
      {"teilweiseGefuellt", {"C"}, 2},
      {"nichtGenauEinerGefuellt", {"B", "E"}, 1},
      {"nichtGenauEinerGefuellt", {"A", "D"}, 0},
      {"nichtGenauEinerGefuellt", {"A", "B"}, 2},
  };
  for (const ListenFall& f : faelle) {
    EXPECT_EQ(rufe(*k.ctx, f.op, k.state, liste(f.felder)), f.erwartet)
        << f.op << " " << ::testing::PrintToString(f.felder);
  }
  // The second entry points answer alike.
  EXPECT_EQ(k.ctx->alleGefuellt(liste({"A", "B"}), k.state), 2);
  // These overloads take the list first and the state second; the lists are a selection from the
  // table above with the same expected answers.
  EXPECT_EQ(k.ctx->alleLeer(liste({"B"}), k.state), 1);
  EXPECT_EQ(k.ctx->mindestensEinerGefuellt(liste({"A"}), k.state), 0);
  EXPECT_EQ(k.ctx->mindestensEinerLeer(liste({"A"}), k.state), 2);
}

TEST_F(OperatorTest, FieldStatusAndValues) {
  EXPECT_EQ(k.ctx->feldStatus(instanz("A")), 0);
  EXPECT_EQ(k.ctx->feldStatus(instanz("B")), 1);
  EXPECT_EQ(k.ctx->feldStatus(instanz("C")), 2);

  const QORString a = k.ctx->getString(k.state, vorlage("A"));
  EXPECT_EQ(a.getText(), "100");
  EXPECT_FALSE(a.isUndetermined() || a.isAbsent());
  const QORString b = k.ctx->getString(k.state, vorlage("B"));
  // An empty and a rejected field both give an empty text. Only the flags tell them apart, so a
  // caller must not judge by the text alone.
  EXPECT_TRUE(b.isUndetermined() && !b.isAbsent() && b.isEmpty());
  const QORString c = k.ctx->getString(k.state, vorlage("C"));
  EXPECT_TRUE(c.isAbsent() && !c.isUndetermined() && c.isEmpty());

  const QORRationalNumber za = k.ctx->getZahl(k.state, vorlage("A"));
  EXPECT_TRUE(za.getRationalNumber() == RationalNumber(100));
  EXPECT_FALSE(za.isAbsent() || za.isUnbounded());
  const QORRationalNumber zb = k.ctx->getZahl(k.state, vorlage("B"));
  // An empty number reads as value 0 but open in both directions. The 0 is a placeholder and must
  // not be taken for an entered zero.
  EXPECT_TRUE(zb.isPositiveUnbounded() && zb.isNegativeUnbounded() && !zb.isAbsent());
  EXPECT_TRUE(zb.getRationalNumber() == RationalNumber(0));
  const QORRationalNumber zc = k.ctx->getZahl(k.state, vorlage("C"));
  // Rejected means absent and not open: no later entry in another field could complete this value.
  EXPECT_TRUE(zc.isAbsent() && !zc.isUnbounded());
  // The rejected value is still known to the state, just not to the rules.
  EXPECT_TRUE(k.ctx->getZahlOhneStatus(k.state, vorlage("C")).getRationalNumber() == RationalNumber(5));
}

// Expected number in the order value, absent, open upwards, open downwards, so {100, false, true,
// false} is a maximum that may still rise.
struct Flags {
  long wert;
  bool absent, positiv, negativ;
};

// The value is compared even when the number is absent, so an expected absent result has to carry
// the value 0.
void erwarte(const QORRationalNumber& n, const Flags& f, const std::string& was) {
  EXPECT_TRUE(n.getRationalNumber() == RationalNumber(static_cast<std::int64_t>(f.wert))) << was;
  EXPECT_EQ(n.isAbsent(), f.absent) << was;
  EXPECT_EQ(n.isPositiveUnbounded(), f.positiv) << was;
  EXPECT_EQ(n.isNegativeUnbounded(), f.negativ) << was;
}

// A and D add up to 100 - 20 = 80. With the empty B the sum stays at 100 but is open both ways,
// because B could hold either sign. A maximum over D and B is -20 and open upwards only, since
// another value can raise but never lower it; the minimum mirrors this. A rejected field makes the
// whole result absent.
TEST_F(OperatorTest, AggregationsCarryOpenAndAbsentStates) {
  struct Fall {
    const char* op;
    std::vector<std::string> felder;
    Flags erwartet;
  } const faelle[] = {
      {"summe", {"A", "D"}, {80, false, false, false}},
      {"summe", {"A", "B"}, {100, false, true, true}},
      {"summe", {"B", "E"}, {0, false, true, true}},
      {"summe", {"A", "C"}, {0, true, false, false}},
      {"summe", {}, {0, false, false, false}},
      {"maxWert", {"A", "D"}, {100, false, false, false}},
      {"maxWert", {"D", "B"}, {-20, false, true, false}},
      {"maxWert", {"B"}, {0, false, true, true}},
      {"minWert", {"A", "D"}, {-20, false, false, false}},
      {"minWert", {"A", "B"}, {100, false, false, true}},
      {"minWert", {"C"}, {0, true, false, false}},
      {"minWert", {"B"}, {0, false, true, true}},  // no value at all: open both ways
  };
  for (const Fall& f : faelle) {
    const std::string op = f.op;
    const Liste l = liste(f.felder);
    // Any name other than "summe" and "maxWert" falls through to the minimum, so a new operator in
    // the table needs its own branch here.
    const QORRationalNumber n = op == "summe"     ? k.ctx->summe(k.state, l)
                                : op == "maxWert" ? k.ctx->maxWert(k.state, l)
                                                  : k.ctx->minWert(k.state, l);
    erwarte(n, f.erwartet, op + " " + ::testing::PrintToString(f.felder));
  }
  // An empty list gives a plain 0 without flags, as the sum over no fields does, and not an absent
  // number.
  erwarte(k.ctx->maxWertListe({}), {0, false, false, false}, "maxWertListe leer");
  erwarte(k.ctx->minWertListe(
              {QORRationalNumber(3, false, false, false), QORRationalNumber(-4, false, false, false)}),
          {-4, false, false, false}, "minWertListe");
}

TEST_F(OperatorTest, RepeatableTemplatesWalkTheRowsTheDataHolds) {
  // The last argument is the row. Rows 1 and 3 are filled and row 2 is left out, which makes the
  // gap that the answers below depend on.
  k.lade("R", "10", 1);
  k.lade("R", "32", 3);
  const Liste zeilen{vorlage("R", 1, 5)};
  ASSERT_TRUE(zeilen[0].isWiederholbar());
  // Rows 1 to 3 are walked (the data holds no row above 3); row 2 is empty.
  erwarte(k.ctx->summe(k.state, zeilen), {42, false, true, true}, "summe");
  // The empty row 2 breaks "all filled" and at the same time makes "partly filled" hold.
  EXPECT_EQ(k.ctx->alleGefuellt(k.state, zeilen), 2);
  EXPECT_EQ(k.ctx->mindestensEinerGefuellt(k.state, zeilen), 0);
  EXPECT_EQ(k.ctx->teilweiseGefuellt(k.state, zeilen), 1);
  EXPECT_EQ(k.ctx->mehrAlsEinerGefuellt(k.state, zeilen), 0);
  // Two rows are filled and row 2 may still be, so the count is open upwards. It cannot fall, so
  // it is not open downwards.
  erwarte(k.ctx->anzahlGefuellt(k.state, zeilen), {2, false, true, false}, "anzahlGefuellt");
  erwarte(k.ctx->anzahlMitWert(k.state, zeilen, std::string("32")), {1, false, true, false}, "anzahlMitWert");
  erwarte(k.ctx->anzahlMitWert(k.state, zeilen, QORRationalNumber("10")), {1, false, true, false}, "Zahl");
  // 10 and 32 differ, and the empty row 2 is no duplicate of anything, so the answer is 2 until
  // row 2 repeats the 10.
  EXPECT_EQ(k.ctx->doppelterWert(k.state, zeilen), 2);
  k.lade("R", "10,00", 2);
  EXPECT_EQ(k.ctx->doppelterWert(k.state, zeilen), 0);  // compared as numbers
  // Rows 1, 2 and 3 are filled by now, and no gap is reported.
  EXPECT_EQ(k.ctx->instanzLuecke("UN", -2), 2);
}

TEST_F(OperatorTest, DigitAndCutValues) {
  k.lade("T", "DE123");
  k.lade("E", "0042");
  k.zustand->speichereWert(instanz("R", 1), "12a", "12a");
  // The first letter is a single character of two bytes in UTF-8, so counting characters and
  // counting bytes give different cuts.
  k.zustand->speichereWert(instanz("R", 2), "\xC3\x84rger", "\xC3\x84rger");
  EXPECT_EQ(k.ctx->getStringWert(instanz("T"), 0, 2).getText(), "DE");
  // The range lies partly beyond the five characters of "DE123". The result is an empty text
  // without flags, neither a shortened "23" nor an absent value.
  const QORString kurz = k.ctx->getStringWert(instanz("T"), 3, 9);
  EXPECT_TRUE(kurz.isEmpty() && !kurz.isUndetermined() && !kurz.isAbsent());
  EXPECT_EQ(k.ctx->getStringWert(instanz("R", 2), 0, 2).getText(), "\xC3\x84r");
  k.meta.utf8 = false;
  // With UTF-8 switched off the cut counts bytes, so the two units cover just the first letter and
  // the "r" is no longer included.
  EXPECT_EQ(k.ctx->getStringWert(instanz("R", 2), 0, 2).getText(), "\xC3\x84");
  // The setting belongs to the context that the rest of this test goes on using, so it is put
  // back.
  k.meta.utf8 = true;

  // A cut with anything but digits in it gives 0 without flags, not the leading 12. Leading zeros
  // do no harm: "0042" gives 42.
  erwarte(k.ctx->getZiffernWert(instanz("R", 1), 0, 3), {0, false, false, false}, "12a");
  erwarte(k.ctx->getZiffernWert(instanz("E"), 0, 4), {42, false, false, false}, "0042");
  // A number made of digits cannot be negative, so an empty field leaves it open upwards only. The
  // length of an empty field below behaves the same way.
  erwarte(k.ctx->getZiffernWert(instanz("B"), 0, 2), {0, false, true, false}, "leer");
  erwarte(k.ctx->getZiffernWert(instanz("C"), 0, 1), {0, true, false, false}, "abgelehnt");
  erwarte(k.ctx->getLaenge(k.state, vorlage("T")), {5, false, false, false}, "Laenge");
  erwarte(k.ctx->getLaenge(k.state, vorlage("B")), {0, false, true, false}, "Laenge leer");
  erwarte(k.ctx->getIndexWert(k.state, vorlage("A")), {1, false, false, false}, "Index");
  // The index is reported for a filled instance only; for the empty one it is absent rather than
  // open.
  erwarte(k.ctx->getIndexWert(k.state, vorlage("B")), {0, true, false, false}, "Index leer");
}

TEST_F(OperatorTest, Comparisons) {
  const QORRationalNumber zehn("10"), elf("11"), elfEins("11.01");
  // Operator 11 holds when the two numbers differ by more than 1. 11 - 10 = 1 is still within the
  // tolerance, 11.01 - 10 = 1.01 is not, and the order of the operands makes no difference.
  EXPECT_EQ(k.ctx->vergleicheZahl(11, elf, zehn), 2);  // a difference of exactly 1
  EXPECT_EQ(k.ctx->vergleicheZahl(11, elfEins, zehn), 0);
  EXPECT_EQ(k.ctx->vergleicheZahl(11, zehn, elfEins), 0);
  EXPECT_EQ(k.ctx->vergleicheZahl(3, zehn, zehn), 0);
  // "Not equal" against an empty value holds for now, hence 1 and not 0. Against an absent value
  // no comparison holds.
  EXPECT_EQ(k.ctx->vergleicheZahl(1, QORRationalNumber::UNDETERMINED, zehn), 1);
  EXPECT_EQ(k.ctx->vergleicheZahl(3, QORRationalNumber::ABSENT, zehn), 2);
  // ADD_FAILURE() is reached only if the call returns. The try block is used instead of a throw
  // macro so that the exact message can be compared.
  try {
    k.ctx->vergleicheZahl(7, zehn, elf);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>");
  }

  const QORString ch("CH", false, false);
  // For strings 3 is "equal" and 1 is "not equal".
  EXPECT_EQ(k.ctx->vergleicheString(3, ch, "CH"), 0);
  EXPECT_EQ(k.ctx->vergleicheString(1, ch, "CH"), 2);
  // A string marked empty or absent gives 2 for the comparisons tried here. With the second flag
  // set even "not equal" fails, although the text "" differs from "CH".
  EXPECT_EQ(k.ctx->vergleicheString(3, QORString("", true, false), "CH"), 2);
  EXPECT_EQ(k.ctx->vergleicheString(1, QORString("", false, true), "CH"), 2);
  EXPECT_EQ(k.ctx->vergleicheString(1, ch, QORString("DE", false, false)), 0);
  EXPECT_EQ(k.ctx->vergleicheString(3, std::string("DE"), std::string("DE")), 0);
  try {
    // Operator 0 is defined for dates, as used further below, but strings have no order here and
    // the call is refused.
    k.ctx->vergleicheString(0, ch, "CH");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(
        e.what(),
        "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
  }
  try {
    k.ctx->vergleicheString(11, ch, "CH");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
  }
  // Operator 3 asks whether the pattern matches and 12 whether it does not, so the same "CH" gives
  // opposite answers for "[A-Z]{2}".
  EXPECT_EQ(k.ctx->vergleicheStringMuster(3, ch, "[A-Z]{2}"), 0);
  EXPECT_EQ(k.ctx->vergleicheStringMuster(12, ch, "[A-Z]{2}"), 2);
  EXPECT_EQ(k.ctx->vergleicheStringMuster(12, ch, "[0-9]+"), 0);
  // "x*" also matches an empty text, so the 2 comes from the state of the default string and not
  // from the pattern.
  EXPECT_EQ(k.ctx->vergleicheStringMuster(3, QORString(), "x*"), 2);

  const QORDate erster(boost::gregorian::date(2015, 1, 1), false, false);
  const QORDate zweiter(boost::gregorian::date(2015, 1, 2), false, false);
  EXPECT_EQ(k.ctx->vergleicheDatum(2, erster, zweiter), 0);
  EXPECT_EQ(k.ctx->vergleicheDatum(0, erster, zweiter), 2);
  // Both operands hold the same day, yet the flag on the first one decides and the comparison does
  // not hold.
  EXPECT_EQ(k.ctx->vergleicheDatum(3, QORDate(erster.getDate(), true, false), erster), 2);
  try {
    k.ctx->vergleicheDatum(9, erster, zweiter);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    // The doubled prefix and the line break at the end are part of the expected text and are
    // compared exactly.
    EXPECT_STREQ(
        e.what(),
        "Fehlerhafte Codeerzeugung: Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <9>\n");
  }
}

TEST_F(OperatorTest, DatesOfFieldsAndParts) {
  k.lade("DT", "17.07.2015");
  // One field holds both dates of a range, joined by a dash; the two range calls below return its
  // start and its end.
  k.lade("DB", "01.02.2015-28.02.2015");
  EXPECT_EQ(k.ctx->getDatum(k.state, vorlage("DT")).getDate(), boost::gregorian::date(2015, 7, 17));
  EXPECT_EQ(k.ctx->getDatumBereichAnfang(instanz("DB")).getDate(), boost::gregorian::date(2015, 2, 1));
  EXPECT_EQ(k.ctx->getDatumBereichEnde(instanz("DB")).getDate(), boost::gregorian::date(2015, 2, 28));
  const QORDate leer = k.ctx->getDatumBereichAnfang(instanz("B"));
  // An empty field gives boost's special value for "no date", and the flag says that the value is
  // still open.
  EXPECT_TRUE(leer.getDate().is_not_a_date() && leer.isUndetermined());
  // A field without a date format, and a text that does not match.
  EXPECT_TRUE(k.ctx->getDatumWert(instanz("A")).getDate().is_not_a_date());
  EXPECT_TRUE(k.ctx->getDatumBereichEnde(instanz("A")).getDate().is_not_a_date());

  EXPECT_EQ(k.ctx->datumGegeben(k.ctx->getDatum(k.state, vorlage("DT"))), 0);
  // For an empty field "date given" fails and "date not given" holds with 1. The
  // default-constructed date further down also counts as not given, but with 0.
  EXPECT_EQ(k.ctx->datumGegeben(leer), 2);
  EXPECT_EQ(k.ctx->datumNichtGegeben(leer), 1);
  EXPECT_EQ(k.ctx->datumNichtGegeben(QORDate()), 0);
  EXPECT_EQ(k.ctx->datumNichtGegeben(QORDate(boost::gregorian::date(2015, 1, 1), false, false)), 2);
  // The parts can be joined with a full year, or with century and year: 20 and 15 make 2015.
  const QORRationalNumber t("29"), m("2"), j("2016"), jh("20"), jj("15");
  // 29 February exists in 2016 but not in 2015. boost's date constructor throws for such a day, so
  // the operator has to turn that into "no date".
  EXPECT_EQ(k.ctx->datumAusTeilen(t, m, j).getDate(), boost::gregorian::date(2016, 2, 29));
  EXPECT_TRUE(k.ctx->datumAusTeilen(t, m, jh, jj).getDate().is_not_a_date());  // 29.02.2015
  // A part that is still open leaves the whole date open and not absent, so a rule can tell an
  // incomplete date from a rejected one.
  const QORDate offen = k.ctx->datumAusTeilen(t, QORRationalNumber::UNDETERMINED, j);
  EXPECT_TRUE(offen.getDate().is_not_a_date() && offen.isUndetermined() && !offen.isAbsent());
  // Part 2 is the month, so 17.07.2015 gives 7.
  erwarte(k.ctx->datumTeil(k.ctx->getDatum(k.state, vorlage("DT")), 2), {7, false, false, false}, "Monat");
}

TEST_F(OperatorTest, RoundingOnFieldsAndDateDifferences) {
  // A value exactly halfway separates the three calls: up gives 3, down gives 2, and ordinary
  // rounding goes up to 3.
  k.lade("E", "2.5");
  const IterationState& s = k.state;
  erwarte(k.ctx->rundeAuf(s, vorlage("E"), 0), {3, false, false, false}, "rundeAuf");
  erwarte(k.ctx->rundeAb(s, vorlage("E"), 0), {2, false, false, false}, "rundeAb");
  erwarte(k.ctx->runde(s, vorlage("E"), 0), {3, false, false, false}, "runde");
  erwarte(k.ctx->abs(s, vorlage("D")), {20, false, false, false}, "abs");
  // The flags pass through the arithmetic: a rejected input stays absent, and an empty one stays
  // open both ways instead of becoming a rounded 0.
  erwarte(k.ctx->abs(s, vorlage("C")), {0, true, false, false}, "abs of a rejected value");
  erwarte(k.ctx->rundeAuf(s, vorlage("B"), 0), {0, false, true, true}, "rundeAuf of an empty value");
  const QORDate von(boost::gregorian::date(2015, 1, 1), false, false);
  const QORDate bis(boost::gregorian::date(2015, 3, 1), false, false);
  // Unit 0 counts days, 31 in January plus 28 in February making 59. Unit 2 counts months and
  // gives 2, and unit 1 counts years and gives 0 because no full year has passed.
  erwarte(k.ctx->datumDifferenz(von, bis, 0), {59, false, false, false}, "Tage");
  erwarte(k.ctx->datumDifferenz(von, bis, 2), {2, false, false, false}, "Monate");
  erwarte(k.ctx->datumDifferenz(von, bis, 1), {0, false, false, false}, "Jahre");
}

TEST_F(OperatorTest, ListsOfValues) {
  const QORRationalNumber eins("1"), zwei("2");
  // This local name hides the helper function liste() for the rest of the test.
  const std::vector<QORRationalNumber> liste{eins, zwei};
  EXPECT_EQ(k.ctx->wertInListe(zwei, liste), 0);
  EXPECT_EQ(k.ctx->wertInListe(QORRationalNumber("3"), liste), 2);
  // An empty value is in no list, but an absent one does not count as "not in the list" either;
  // both questions answer 2.
  EXPECT_EQ(k.ctx->wertInListe(QORRationalNumber::UNDETERMINED, liste), 2);
  EXPECT_EQ(k.ctx->wertNichtInListe(QORRationalNumber("3"), liste), 0);
  EXPECT_EQ(k.ctx->wertNichtInListe(zwei, liste), 2);
  EXPECT_EQ(k.ctx->wertNichtInListe(QORRationalNumber::ABSENT, liste), 2);
  // 3 differs from 1, but the open entry could still turn out to be 3, so "not in the list" holds
  // only provisionally with 1. An absent entry takes away even that and gives 2.
  EXPECT_EQ(k.ctx->wertNichtInListe(QORRationalNumber("3"), {eins, QORRationalNumber::UNDETERMINED}), 1);
  EXPECT_EQ(k.ctx->wertNichtInListe(QORRationalNumber("3"), {QORRationalNumber::ABSENT, eins}), 2);

  const QORString a("A", false, false), b("B", false, false);
  EXPECT_EQ(k.ctx->wertInListe(a, {a, b}), 0);
  EXPECT_EQ(k.ctx->wertInListe(QORString("", true, false), {a}), 2);
  EXPECT_EQ(k.ctx->wertNichtInListe(QORString("C", false, false), {a, b}), 0);
  EXPECT_EQ(k.ctx->wertNichtInListe(a, {a}), 2);
  // Texts follow the same rule as the numbers above, with the first flag acting like UNDETERMINED
  // and the second like ABSENT.
  EXPECT_EQ(k.ctx->wertNichtInListe(QORString("C", false, false), {a, QORString("", true, false)}), 1);
  EXPECT_EQ(k.ctx->wertNichtInListe(QORString("C", false, false), {QORString("", false, true)}), 2);
}

TEST_F(OperatorTest, ContainerExistence) {
  EXPECT_EQ(k.ctx->existiertContainer("UN", 0, 0), 2);  // no field of UN loaded
  EXPECT_EQ(k.ctx->existiertContainer("UN", 1, -2), 2);
  // "Does not exist" rests on something missing, which is why it answers 1 and not 0.
  EXPECT_EQ(k.ctx->existiertContainerNicht("UN", 1, -2, k.state, RtIdentifierTemplate()), 1);
  // Row 2 is the second level; the first level of this instance is 1 and its Usb is -2. The table
  // below asks for the first level, so index 1 is found and index 2 is not.
  k.lade("R", "7", 2);
  // 0 stands for any index, and as the Usb it matches the stored -2 too. A Usb of 3 matches
  // nothing, whatever the index.
  const struct {
    int index, usb, erwartet;
  } faelle[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 2}, {1, -2, 0}, {2, -2, 2}, {0, -2, 0}, {1, 3, 2}, {0, 3, 2}};
  for (const auto& f : faelle) {
    EXPECT_EQ(k.ctx->existiertContainerInstanz("UN", f.index, f.usb, k.state, RtIdentifierTemplate()),
              f.erwartet)
        << f.index << "/" << f.usb;
  }
  // An index left to the iteration takes the state's first index.
  EXPECT_EQ(
      k.ctx->existiertContainerInstanz("UN", -1, -2, IterationState({-2, 1, 4}, ""), RtIdentifierTemplate()),
      0);
  EXPECT_EQ(k.ctx->existiertContainerNicht("UN", 1, -2, k.state, RtIdentifierTemplate()), 2);
  // Faults of the generated code reach the rule as std::runtime_error only.
  EXPECT_THROW(k.ctx->existiertContainerInstanz("UN", -1, -2, IterationState(), RtIdentifierTemplate()),
               std::runtime_error);
  // Resolving -1 against an empty state gives std::out_of_range in the identifier helpers, which
  // is a logic_error. A catch for runtime_error would miss it, so the operators have to convert
  // it.
  EXPECT_THROW(k.ctx->summe(IterationState(), {vorlage("R", -1, -1)}), std::runtime_error);
  EXPECT_THROW(k.ctx->getZahl(IterationState(), vorlage("R", -1, -1)), std::runtime_error);
  // One instance is known and further ones may be added, so the count is open upwards.
  erwarte(k.ctx->anzahlInstanzen("UN", -2), {1, false, true, false}, "anzahlInstanzen");
  erwarte(k.ctx->anzahlUsb(), {0, false, true, false}, "anzahlUsb");
  // From here on the run is partial, and what is missing may simply not have been requested. "Does
  // not exist" can no longer be concluded, and the number of Usb becomes absent instead of open.
  k.zustand->setTeilpruefung(true);
  EXPECT_EQ(k.ctx->existiertContainerNicht("UN", 2, -2, k.state, RtIdentifierTemplate()), 2);
  erwarte(k.ctx->anzahlUsb(), {0, true, false, false}, "anzahlUsb partiell");
}

TEST_F(OperatorTest, PartialRunOutsideTheRelevantInstances) {
  k.lade("E", "7");
  k.lade("R", "1", 1);
  // E and row 1 of R both have values, but only A and R are listed. The status of E must therefore
  // change because of the list and not because of its data.
  k.zustand->setRelevante({instanz("A"), RtInternalIdentifier("R", {1, 0}, -2)});
  k.zustand->setTeilpruefung(true);
  // A filled field outside the list is treated like a rejected one: status 2, and its number is
  // absent.
  EXPECT_EQ(k.ctx->feldStatus(instanz("E")), 2);
  EXPECT_EQ(k.ctx->feldStatus(instanz("A")), 0);
  EXPECT_EQ(k.ctx->feldStatus(instanz("R", 1)), 0);  // index 0 stands for every row
  EXPECT_TRUE(k.ctx->getZahl(k.state, vorlage("E")).isAbsent());
  EXPECT_EQ(k.ctx->alleGefuellt(k.state, liste({"A", "E"})), 2);
  // A level on which only one row was requested: counting over it is absent.
  k.ctx->setTeilpruefungsmaske({true, true, false});
  EXPECT_TRUE(k.ctx->summe(k.state, {vorlage("R", 1, 5)}).isAbsent());
}

TEST_F(OperatorTest, SetTestsAndRowComparisons) {
  k.lade("R", "10", 1);
  k.lade("R", "20", 2);
  k.lade("E", "20");
  // The set consists of the rows 10 and 20, and E holds 20.
  const Liste zeilen{vorlage("R", 1, 2)};
  EXPECT_EQ(k.ctx->wertInMenge(k.state, liste({"E"}), zeilen), 0);
  EXPECT_EQ(k.ctx->wertNichtInMenge(k.state, liste({"E"}), zeilen), 2);
  // A holds 100, which is not in the set. One such value is enough to make "all in the set" fail,
  // and below it is enough to make "not in the set" hold.
  EXPECT_EQ(k.ctx->alleWerteInMenge(k.state, liste({"E", "A"}), zeilen), 2);
  EXPECT_EQ(k.ctx->alleWerteInMenge(k.state, liste({"E"}), zeilen), 0);
  // E is found among the rows, but the empty B leaves the set incomplete, so the answer drops from
  // 0 to 1.
  EXPECT_EQ(k.ctx->alleWerteInMenge(k.state, liste({"E"}), {vorlage("R", 1, 2), vorlage("B")}), 1);
  EXPECT_EQ(k.ctx->wertNichtInMenge(k.state, liste({"E", "A"}), zeilen), 0);
  // An empty instance leaves the set incomplete; a rejected one spoils it.
  EXPECT_EQ(k.ctx->wertInMenge(k.state, liste({"E"}), {vorlage("R", 1, 2), vorlage("B")}), 1);
  EXPECT_EQ(k.ctx->wertInMenge(k.state, liste({"E"}), {vorlage("R", 1, 2), vorlage("C")}), 2);

  k.lade("R", "10", 3);
  k.lade("R", "25", 4);
  const Liste oben{vorlage("R", 1, 2)}, unten{vorlage("R", 3, 4)};
  EXPECT_EQ(k.ctx->zeilenVergleich(k.state, oben, unten, 5), 0);  // 10 <= 10, 20 <= 25
  // Operator 5 is "less than or equal". With the sides exchanged the first pair still holds, 10 <=
  // 10, but the second does not, 25 <= 20, and one failing pair decides.
  EXPECT_EQ(k.ctx->zeilenVergleich(k.state, unten, oben, 5), 2);
  // A row that only one side has counts as empty.
  EXPECT_EQ(k.ctx->zeilenVergleich(k.state, oben, {vorlage("R", 3, 3)}, 5), 1);
  EXPECT_EQ(k.ctx->zeilenVergleich(k.state, {vorlage("R", 3, 3)}, oben, 5), 1);
  // The first pair "100" and "10" differs as "not equal" asks; the second has only "20" on one
  // side and counts as compared with an empty value, hence 1.
  EXPECT_EQ(k.ctx->zeilenVergleichText(k.state, liste({"A"}), {vorlage("R", 1, 2)}, 1), 1);
  // A single number on the right is compared with each row: 10 <= 20 and 20 <= 20.
  EXPECT_EQ(k.ctx->zeilenVergleich(k.state, oben, QORRationalNumber("20"), 5), 0);
  EXPECT_EQ(k.ctx->zeilenVergleich(k.state, liste({"B"}), QORRationalNumber("20"), 5), 1);
  EXPECT_EQ(k.ctx->zeilenVergleichText(k.state, oben, unten, 1), 2);  // row 1: "10" == "10"
  EXPECT_EQ(k.ctx->zeilenVergleichText(k.state, liste({"A"}), liste({"D"}), 1), 0);

  using Bereich = std::pair<RtInternalIdentifier, RtInternalIdentifier>;
  // The range is given as a first and a last instance and covers rows 1 to 5, of which four are
  // filled. The count is not open although row 5 is empty, unlike the count over templates.
  erwarte(k.ctx->anzahlGefuellt(k.state, std::vector<Bereich>{{instanz("R", 1), instanz("R", 5)}}),
          {4, false, false, false}, "Bereich");
  erwarte(k.ctx->anzahlGefuellt(k.state, std::vector<Bereich>{{instanz("C"), instanz("C")}}),
          {0, true, false, false}, "Bereich abgelehnt");
}

TEST_F(OperatorTest, RowsDatesAndGaps) {
  k.lade("R", "1", 2);
  // Row 2 is filled while row 1 is empty: the rows do not rise.
  EXPECT_EQ(k.ctx->zeilenNichtAufsteigend(IterationState({-2, 1, 2}, ""), {vorlage("R", -1, -1)}), 1);
  k.lade("R", "1", 1);
  // With rows 1 and 2 both filled there is no gap below row 2. For row 1, asked next, there is no
  // row before it that could be empty.
  EXPECT_EQ(k.ctx->zeilenNichtAufsteigend(IterationState({-2, 1, 2}, ""), {vorlage("R", -1, -1)}), 2);
  EXPECT_EQ(k.ctx->zeilenNichtAufsteigend(IterationState({-2, 1, 1}, ""), {vorlage("R", -1, -1)}), 2);

  // This value is stored under Usb -2, and the next two under 1 and 3. The first two ranges share
  // 15 to 28 February, while the third lies in another year.
  k.lade("DB", "01.02.2015-28.02.2015");
  k.zustand->speichereWert(RtInternalIdentifier("DB", {1, 1}, 1), "15.02.2015-31.03.2015",
                           "15.02.2015-31.03.2015");
  k.zustand->speichereWert(RtInternalIdentifier("DB", {1, 1}, 3), "01.01.2016-31.01.2016",
                           "01.01.2016-31.01.2016");
  RtIdentifierTemplateBuilder b;
  // Walking the Usb from -2 to 3 takes in all three stored ranges, and one overlapping pair is
  // enough for 0. The single template below has nothing to be compared with and gives 2.
  const RtIdentifierTemplate alle = b.name("DB").flag(1).usb(-2, 3).index(1).index(1).baue();
  EXPECT_EQ(k.ctx->zeitraeumeUeberlappen(k.state, {alle}), 0);
  EXPECT_EQ(k.ctx->zeitraeumeUeberlappen(k.state, {vorlage("DB")}), 2);
  // Usb 1 and 3 of "UR" are recorded, 2 is missing.
  EXPECT_EQ(k.ctx->usbLuecke("UR"), 1);
  EXPECT_EQ(k.ctx->usbLuecke("UN"), 2);
  // The stored text is no date range. The gap closes all the same, because only the presence of a
  // value under this Usb counts.
  k.zustand->speichereWert(RtInternalIdentifier("DB", {1, 1}, 2), "x", "x");
  EXPECT_EQ(k.ctx->usbLuecke("UR"), 2);
  EXPECT_EQ(k.ctx->instanzLuecke("UR", -2), 2);
}

// The values both tests of a run without rejected values read: A, D, row 3
// of R without Usb and row 3 of R in Usb 2.
void ladeOhneAblehnung(RegelKontext& k) {
  // Nothing may be rejected here, because the tests below cover the lookup that applies only in
  // that case.
  k.lade("A", "100");
  k.lade("D", "-20");
  k.lade("R", "7", 3);
  // Row 3 now exists twice, as "7" without a Usb and as "8" under Usb 2, so a lookup that drops
  // the Usb reads the wrong text.
  k.zustand->speichereWert(RtInternalIdentifier("R", {1, 3}, 2), "8", "8");
}

// With no value rejected the operators find a value without the identifier;
// they answer as the identifier does, and a template that the identifier
// cannot be built from still raises the error of the rule.
TEST(RuntimeControllerOhneAblehnung, OperatorsAnswerAsTheIdentifiersDo) {
  RegelKontext k;
  ladeOhneAblehnung(k);
  // The entries are Usb 2, first level 1 and row 3, followed by the text for text levels.
  const IterationState zeile3({2, 1, 3}, "X");
  using B = RtIdentifierTemplateBuilder;
  // The entries at positions 3 and 4 are picked by number further down, so new forms belong at the
  // end.
  const Liste vorlagen = {
      vorlage("A"),
      vorlage("B"),
      vorlage("D"),
      B().name("R").flag(1).usb(-2).index(1).index(-1).baue(),               // the row from the state
      B().name("R").flag(1).usb(-1).index(1).index(3).semantic("Q").baue(),  // the Usb from the state
      B().name("A").flag(1).usb(-2).index(1).index(-6).baue(),               // a text level
      B().name("R").flag(1).usb(-2).index(1).index(-1).semantic(vorlage("A")).baue(),  // nested template
  };
  for (const RtIdentifierTemplate& t : vorlagen) {
    // The identifier is built explicitly and its status serves as the reference. The operators
    // called with the bare template must agree with it.
    const RtInternalIdentifier id = k.ctx->bildeFeldIdentifier(zeile3, t);
    const int status = k.ctx->feldStatus(id);
    const std::string was = t.getName() + " " + std::to_string(id.getUsb());
    // For a single field the list operators follow directly from the status: "all filled" is 0 for
    // status 0 and otherwise 2, and "all empty" is 1 for status 1 and otherwise 2.
    EXPECT_EQ(k.ctx->alleGefuellt(zeile3, {t}), status == 0 ? 0 : 2) << was;
    EXPECT_EQ(k.ctx->alleLeer(zeile3, {t}), status == 1 ? 1 : 2) << was;
    EXPECT_EQ(k.ctx->mindestensEinerGefuellt(zeile3, {t}), status == 0 ? 0 : 2) << was;
    // A is filled, so the pair is partly filled exactly when the other field is empty.
    EXPECT_EQ(k.ctx->teilweiseGefuellt(zeile3, {t, vorlage("A")}), status == 1 ? 1 : 2) << was;
    const QORString direkt = k.ctx->getStringWert(id);
    const QORString schnell = k.ctx->getString(zeile3, t);
    EXPECT_EQ(schnell.getText(), direkt.getText()) << was;
    EXPECT_EQ(schnell.isUndetermined(), direkt.isUndetermined()) << was;
    EXPECT_EQ(schnell.isAbsent(), direkt.isAbsent()) << was;
    EXPECT_TRUE(k.ctx->getZahl(zeile3, t) == k.ctx->getZahlWert(id)) << was;
  }
  // Entry 3 fixes the Usb at -2 and takes only the row from the state, which leads to "7". Entry 4
  // takes the Usb 2 from the state and leads to "8", and its fixed name "Q" does not keep the
  // value from being found.
  EXPECT_EQ(k.ctx->getString(zeile3, vorlagen[3]).getText(), "7");
  EXPECT_EQ(k.ctx->getString(zeile3, vorlagen[4]).getText(), "8");

  // The second level of entry 3 needs the third element of the state, which is not there.
  const IterationState kurz({-2, 1}, "");
  EXPECT_THROW(k.ctx->alleGefuellt(kurz, {vorlagen[3]}), std::runtime_error);
  EXPECT_THROW(k.ctx->getString(kurz, vorlagen[3]), std::runtime_error);
  // A template covering rows 1 to 5 does not name one field, so reading a single text from it is
  // an error and not the first row's value.
  const RtIdentifierTemplate bereich = vorlage("R", 1, 5);
  EXPECT_THROW(k.ctx->getString(zeile3, bereich), std::runtime_error);
}

// Aggregations over single instances, each template form once: a value, an
// empty field, the row and the Usb from the state, a text level (no instance
// without the state's text), a nested template; and a state too short.
TEST(RuntimeControllerOhneAblehnung, AggregationsOverSingleInstances) {
  RegelKontext k;
  ladeOhneAblehnung(k);
  const IterationState zeile3({2, 1, 3}, "X");
  // It differs from the state above only in the missing text, which decides whether the text level
  // yields an instance at all.
  const IterationState ohneText({2, 1, 3}, "");
  using B = RtIdentifierTemplateBuilder;
  const RtIdentifierTemplate a = vorlage("A"), b = vorlage("B"), d = vorlage("D");
  const RtIdentifierTemplate zeile = B().name("R").flag(1).usb(-2).index(1).index(-1).baue();
  const RtIdentifierTemplate usb = B().name("R").flag(1).usb(-1).index(1).index(3).semantic("Q").baue();
  const RtIdentifierTemplate text = B().name("A").flag(1).usb(-2).index(1).index(-6).baue();
  const RtIdentifierTemplate verschachtelt =
      B().name("R").flag(1).usb(-2).index(1).index(-1).semantic(vorlage("A")).baue();
  // The state is held by reference, so both states must be declared before the table and live as
  // long as it does. In the case "Usb" the values are 8 and 100, giving 108, 100 and 8. In "Text
  // leer" the text template drops out and only D remains, so -20 comes back without any open flag.
  struct Fall {
    const char* was;
    const IterationState& state;
    Liste vorlagen;
    Flags summe, max, min;
  } const faelle[] = {
      {"A D",
       zeile3,
       {a, d},
       {80, false, false, false},
       {100, false, false, false},
       {-20, false, false, false}},
      {"A B", zeile3, {a, b}, {100, false, true, true}, {100, false, true, false}, {100, false, false, true}},
      {"B", zeile3, {b}, {0, false, true, true}, {0, false, true, true}, {0, false, true, true}},
      {"Zeile",
       zeile3,
       {zeile},
       {7, false, false, false},
       {7, false, false, false},
       {7, false, false, false}},
      {"Usb",
       zeile3,
       {usb, a},
       {108, false, false, false},
       {100, false, false, false},
       {8, false, false, false}},
      {"Text", zeile3, {text}, {0, false, true, true}, {0, false, true, true}, {0, false, true, true}},
      {"Text leer",
       ohneText,
       {text, d},
       {-20, false, false, false},
       {-20, false, false, false},
       {-20, false, false, false}},
      {"verschachtelt",
       zeile3,
       {verschachtelt},
       {7, false, false, false},
       {7, false, false, false},
       {7, false, false, false}},
  };
  // Sum, maximum and minimum run over the same templates, so the three must agree on which
  // instances exist.
  for (const Fall& f : faelle) {
    erwarte(k.ctx->summe(f.state, f.vorlagen), f.summe, std::string("summe ") + f.was);
    erwarte(k.ctx->maxWert(f.state, f.vorlagen), f.max, std::string("maxWert ") + f.was);
    erwarte(k.ctx->minWert(f.state, f.vorlagen), f.min, std::string("minWert ") + f.was);
  }
  const IterationState kurz({-2, 1}, "");
  EXPECT_THROW(k.ctx->summe(kurz, {zeile}), std::runtime_error);
  // The first template resolves and the second does not. The error must still come through, with
  // no sum over the part that worked.
  EXPECT_THROW(k.ctx->summe(kurz, {a, zeile}), std::runtime_error);
}

// Date ranges are closed: two ranges that share a single day overlap.
TEST(OperatorTableTest, DateRangesOverlapOnTheirCommonDays) {
  struct Fall {
    const char* erster;
    const char* zweiter;
    int erwartet;
  } const faelle[] = {
      {"01.02.2015-28.02.2015", "28.02.2015-31.03.2015", 0},
      {"28.02.2015-31.03.2015", "01.02.2015-28.02.2015", 0},
      {"01.02.2015-27.02.2015", "28.02.2015-31.03.2015", 2},
      {"28.02.2015-31.03.2015", "01.02.2015-27.02.2015", 2},
      {"15.02.2015-15.02.2015", "01.02.2015-28.02.2015", 0},
  };
  // Each case gets its own context, because the two stored ranges would otherwise remain for the
  // next one.
  for (const Fall& f : faelle) {
    RegelKontext k;
    k.zustand->speichereWert(RtInternalIdentifier("DB", {1, 1}, 1), f.erster, f.erster);
    k.zustand->speichereWert(RtInternalIdentifier("DB", {1, 1}, 2), f.zweiter, f.zweiter);
    RtIdentifierTemplateBuilder b;
    // The template spans both Usb, so the operator has exactly two ranges to compare, in the order
    // in which the case stores them.
    const RtIdentifierTemplate beide = b.name("DB").flag(1).usb(1, 2).index(1).index(1).baue();
    EXPECT_EQ(k.ctx->zeitraeumeUeberlappen(k.state, {beide}), f.erwartet) << f.erster << " " << f.zweiter;
  }
}

// Where field names are not unique, an empty instance that depends on a
// rejected value is not evaluable and is passed over; a filled one counts
// as filled whatever it depends on. With unique names both statuses agree.
TEST(OperatorTableTest, TeilweiseGefuelltAsksTheStrictStatusOfEmptyInstancesOnly) {
  // The field named is marked as dependent. With names not unique, marking B removes the only
  // empty field, leaving A alone and the answer 2. Marking A changes nothing because A is filled,
  // and with unique names the mark on B has no effect either.
  struct Fall {
    bool eindeutig;
    const char* abhaengig;
    int erwartet;
  } const faelle[] = {
      {false, "B", 2},
      {false, "A", 1},
      {true, "B", 1},
  };
  // The mark and the setting stay in the context, so each case starts with a new one.
  for (const Fall& f : faelle) {
    RegelKontext k;
    k.lade("A", "100");
    k.meta.eindeutig = f.eindeutig;
    k.zustand->merkeAbhaengig(instanz(f.abhaengig));
    EXPECT_EQ(k.ctx->teilweiseGefuellt(k.state, liste({"A", "B"})), f.erwartet)
        << f.eindeutig << " " << f.abhaengig;
  }
}

// A partial run sums over every Usb only where the field was requested for
// every Usb; a template of one Usb is not concerned.
TEST(OperatorTableTest, PartialRunSumOverSeveralUsb) {
  struct Fall {
    int usbVon, usbBis;
    bool jedeUsb;
    Flags erwartet;
  } const faelle[] = {
      {1, 2, false, {0, true, false, false}},
      {1, 2, true, {30, false, false, false}},
      {1, 1, false, {10, false, false, false}},
      {2, 2, false, {20, false, false, false}},
  };
  for (const Fall& f : faelle) {
    RegelKontext k;
    const RtInternalIdentifier a1("A", {1, 1}, 1), a2("A", {1, 1}, 2);
    k.zustand->speichereWert(a1, "10", "10");
    k.zustand->speichereWert(a2, "20", "20");
    // Both instances are listed as relevant, so an absent sum in the first case can only come from
    // the missing mark for the whole field.
    k.zustand->setRelevante({a1, a2});
    if (f.jedeUsb) k.zustand->merkeJedeUsbRelevant("A");
    k.zustand->setTeilpruefung(true);
    RtIdentifierTemplateBuilder b;
    b.name("A").flag(1).index(1).index(1);
    // Equal bounds go through the call with one argument, so these cases describe a template of
    // one Usb and read 10 or 20 even without the mark.
    if (f.usbVon == f.usbBis) {
      b.usb(f.usbVon);
    } else {
      b.usb(f.usbVon, f.usbBis);
    }
    const std::string was =
        std::to_string(f.usbVon) + ".." + std::to_string(f.usbBis) + (f.jedeUsb ? " jede Usb" : "");
    // With the mark, both values are added, 10 + 20 = 30. Without it the sum over two Usb is
    // absent rather than a partial 30.
    erwarte(k.ctx->summe(k.state, {b.baue()}), f.erwartet, was);
  }
}

TEST(RuntimeControllerLog, RuleTimingAtTraceLevelOnly) {
  ust_test::FakeLogger::Levels aus;
  RegelKontext still(aus);
  // With trace logging off no clock value is handed out. logRegelDauer() then receives this
  // special value and must neither fail on it nor write a line.
  const auto start = still.ctx->startZeit();
  EXPECT_TRUE(start.is_not_a_date_time());
  still.ctx->logRegelDauer("USt_30649", 1, start);
  EXPECT_TRUE(still.logger.zeilen().empty());

  ust_test::FakeLogger::Levels trace;
  trace.trace = true;
  RegelKontext laut(trace);
  // The number 1 adds nothing to the rule's name, while 2 appears in parentheses after it, as the
  // two expected prefixes show.
  laut.ctx->logRegelDauer("USt_30649", 1, laut.ctx->startZeit());
  laut.ctx->logRegelDauer("USt_30649", 2, laut.ctx->startZeit());
  // The check is fatal because the lines are read by position next.
  ASSERT_EQ(laut.logger.zeilen().size(), 2u);
  // rfind() with start 0 returns 0 only if the text begins with the prefix. The duration varies
  // from run to run, so only the prefix and the unit are compared.
  EXPECT_EQ(laut.logger.zeilen()[0].text.rfind("USt_30649: ", 0), 0u);
  EXPECT_EQ(laut.logger.zeilen()[1].text.rfind("USt_30649(2): ", 0), 0u);
  EXPECT_NE(laut.logger.zeilen()[1].text.find(" microsec"), std::string::npos);

  laut.ctx->logGeprueft("USt_30649");
  // The message that a rule is being checked follows the same level: the context without trace
  // still has no line at the end.
  still.ctx->logGeprueft("USt_30649");
  EXPECT_EQ(laut.logger.zeilen().back().text, "Regel 'USt_30649' wird geprueft.");
  EXPECT_TRUE(still.logger.zeilen().empty());
}

}  // namespace
