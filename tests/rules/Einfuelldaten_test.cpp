/*
 * Feeds hand-built definitions and source and target values to ermittleEinfuelldaten and compares
 * the resulting units as text. A test first adds definitions with definiere, then sets in
 * auswertungen, under the definition's number, the next free index and the repetition numbers for
 * each table row. After that, werte builds the inputs, and fuelle runs the evaluation and renders
 * its answer. The fixture owns the tables and identifiers that definitions and value maps point
 * into, so it must outlive both.
 */
#include "rules/engine/Einfuelldaten.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/QuelldatenartBeschreibung.h"
#include "rules/engine/Zielfelder.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeDatenuebernahme.h"
#include "tests/support/FakeMeta.h"
#include "tests/support/KleineMetaTabellen.h"
#include "tests/support/RecordingErgebnis.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeDatenuebernahmeDefinition;
using ust_test::FakeQuellDatenart;
using ust_test::kleineDatenart;
using ust_test::RecordingErgebnis;

std::string text(const IIdentifier& id) { return ust_test::identifierText(id, false); }

// One unit as text: "group: sources -> target=value, ...".
std::string text(const IMetaZuordnung& z) {
  // boost::any_cast needs the exact stored type. If a key's value type changes, these casts throw
  // bad_any_cast and the tests fail here rather than in a comparison.
  std::string t =
      std::to_string(boost::any_cast<MetaGruppenId>(z.getWert(KEY_GruppenIDFuerNaechsteFreie))) + ":";
  for (const IIdentifier* q : boost::any_cast<const MetaQuelleinheit&>(z.getWert(KEY_Quelleinheit)))
    t += " " + text(*q);
  t += " ->";
  // One value can belong to several target identifiers, so the inner loop writes all of them
  // before the single equals sign.
  for (const auto& paar : boost::any_cast<const MetaZieleinheit&>(z.getWert(KEY_Zieleinheit))) {
    for (const IIdentifier* id : paar.first) t += " " + text(*id);
    t += "=" + paar.second;
  }
  if (boost::any_cast<MetaFlag>(z.getWert(KEY_BenutzerEntscheidet))) t += " (Benutzer)";
  return t;
}

// In the target notation an index of -1 stands for the next free index of the evaluation: with 5,
// "1001[-1,1]" becomes 1001[5,1]. With nurBeiAenderung set, a unit is dropped when the target
// already holds the same value.
Zielzuweisung zuweisung(const char* ziel, bool nurBeiAenderung = false) {
  Zielzuweisung z;
  z.zielfelder = parseZielfelder(ziel);
  z.gesetzt = true;
  z.nurBeiAenderung = nurBeiAenderung;
  return z;
}

// The flag benutzer shows up again in the unit text as the suffix "(Benutzer)".
ZielListe liste(std::vector<Zielzuweisung> zuweisungen, bool benutzer = false) {
  ZielListe l;
  l.zuweisungen = std::move(zuweisungen);
  l.benutzerEntscheidet = benutzer;
  return l;
}

// Source and target are two instances of the small data kind "99", whose
// field names are unique (two indices per value).
struct Einfuellung {
  // The initialiser dereferences quellFelder and zielMeta, which works only because both are
  // declared before quelle; members are initialised in order of declaration. The definition keeps
  // the address of a member, so a fixture must not be copied or moved.
  Einfuellung() : quelle(*quellFelder, zielMeta.get()) { definition.quellMeta = &quelle; }

  // Each inner vector of zeilen is one table row with one cell per source group. The vectors arten
  // and positionen likewise hold one entry per group: the kind of repetition and the index
  // position that carries the repetition number.
  void definiere(int nummer, std::vector<const char*> gruppen, std::vector<std::vector<ZielListe>> zeilen,
                 std::vector<int> arten, std::vector<int> positionen, bool kopiere = false) {
    // The number of groups is not passed on, so the closing null pointer marks the end of the
    // array.
    gruppen.push_back(nullptr);
    // The table is stored before pointers into it are taken. Adding a further definition later may
    // move the outer vectors, but the cells stay at their addresses.
    tabellen.push_back(std::move(zeilen));
    std::vector<const ZielListe*> zeiger;
    for (const auto& zeile : tabellen.back()) zeiger.push_back(zeile.data());
    // The width is taken from the first row, so all rows must have the same number of cells. A
    // table without rows counts as zero cells.
    const int zellen = tabellen.back().empty() ? 0 : static_cast<int>(tabellen.back().front().size());
    definition.definitionen.push_back(std::make_unique<ZuordnungsDefinition>(
        nummer, gruppen.data(), zeiger.data(), "", "", static_cast<int>(zeiger.size()), zellen,
        zielMeta.get(), kopiere, std::move(arten), std::move(positionen)));
    definition.definitionen.back()->quellMetaDaten = &quelle;
  }

  // The map's keys are pointers to identifiers held by the fixture. Each identifier is allocated
  // on its own, so its address survives the growth of ids through later calls. The returned map
  // must not be used after the fixture is gone.
  ExterneWerte werte(const std::vector<std::pair<RtExternalIdentifier, std::string>>& liste) {
    ExterneWerte w;
    for (const auto& eintrag : liste) {
      ids.push_back(std::make_unique<RtExternalIdentifier>(eintrag.first));
      w.emplace(ids.back().get(), eintrag.second);
    }
    return w;
  }

  // Each inner list of the answer as unit texts.
  std::vector<std::vector<std::string>> fuelle(const ExterneWerte& q, const ExterneWerte& z) {
    // The source values come first and the target values second. The result object has to stay
    // alive until the loops have rendered the units, since they are reached through it.
    const ZuordnungsBesitz besitz = uebernimmBesitz(
        boost::any_cast<ZuordnungsListe>(ermittleEinfuelldaten(definition, {boost::any(q), boost::any(z)})));
    std::vector<std::vector<std::string>> texte;
    for (const auto& innen : besitz) {
      texte.emplace_back();
      for (const auto& einheit : innen) texte.back().push_back(text(*einheit));
    }
    return texte;
  }

  std::unique_ptr<MetaDatenartVZApp> quellFelder = kleineDatenart();
  std::unique_ptr<MetaDatenartVZApp> zielMeta = kleineDatenart();
  FakeQuellDatenart quelle;
  FakeDatenuebernahmeDefinition definition;
  std::vector<std::vector<std::vector<ZielListe>>> tabellen;
  std::vector<std::unique_ptr<RtExternalIdentifier>> ids;
};

using Texte = std::vector<std::vector<std::string>>;

// The repetition number replaces the source index at position 0. Numbers 1 and 3 have values and
// give a unit each; number 2 has none and gives nothing. Both targets get index 5, since the next
// free index is the same for the whole evaluation.
TEST(Einfuelldaten, OneUnitPerPresentRepetitionWithTheNextFreeIndex) {
  Einfuellung e;
  e.definiere(1, {"1001[1,1]"}, {{liste({zuweisung("1001[-1,1]")}, true)}}, {1}, {0});
  e.definition.auswertungen[1] = {5, {{0, {1, 2, 3}}}};
  const ExterneWerte q = e.werte({{{"1001", {1, 1}, -2}, "12,50"}, {{"1001", {3, 1}, -2}, "7,25"}});
  EXPECT_EQ(
      e.fuelle(q, {}),
      (Texte{{"1: 1001[1,1] -> 1001[5,1]=12,50 (Benutzer)", "3: 1001[3,1] -> 1001[5,1]=7,25 (Benutzer)"}}));
  ASSERT_EQ(e.definition.aufrufe.size(), 1u);
  EXPECT_EQ(e.definition.aufrufe[0].nummer, 1);
  // The evaluation runs once for both values, not once per repetition.
  EXPECT_EQ(e.definition.aufrufe[0].anzahlQuelle, 2u);
}

// The smallest number counts, not the first one entered: the value for 3 is passed before the one
// for 2, yet 2,00 is taken.
TEST(Einfuelldaten, KindZeroTakesTheSmallestNumberOfItsGroups) {
  Einfuellung e;
  // Group 0 (kind 1) has no values; group 1 (kind 0) has numbers 2 and 3.
  e.definiere(1, {"1009[1,1]", "1001[1,1]"},
              {{liste({zuweisung("1009[1,1]")}), liste({zuweisung("1001[1,1]")})}}, {1, 0}, {0, 0});
  e.definition.auswertungen[1] = {1, {{0, {1, 2, 3}}}};
  const ExterneWerte q = e.werte({{{"1001", {3, 1}, -2}, "3,00"}, {{"1001", {2, 1}, -2}, "2,00"}});
  // The unit for 1009 stays although its value is empty, because number 2 still has a value from
  // 1001. Numbers 1 and 3 have no value at all and vanish.
  EXPECT_EQ(e.fuelle(q, {}), (Texte{{"2: 1009[2,1] -> 1009[1,1]=", "2: 1001[2,1] -> 1001[1,1]=2,00"}}));
}

TEST(Einfuelldaten, TwoSourcesAreJoinedAndOnlyCut) {
  Einfuellung e;
  // The semicolon puts two source fields into one group, so they end up in a single unit.
  e.definiere(1, {"1000[1,1];1009[1,1]"}, {{liste({zuweisung("1000[1,1]")})}}, {1}, {0});
  e.definition.auswertungen[1] = {1, {{0, {1}}}};
  const ExterneWerte q =
      e.werte({{{"1000", {1, 1}, -2}, "Anna Maria Beispiel"}, {{"1009", {1, 1}, -2}, "Zus"}});
  // The maximum length is read from the target field, so the test still holds if the small data
  // kind changes its length.
  const int max = boost::any_cast<MetaZahl>(
      boost::any_cast<MetaFeldZeiger>(e.zielMeta->getWertParams(KEY_MetaFeld, {std::string("1000")}))
          ->getWert(KEY_MaxLaenge));
  // The sources are joined with one space and then cut at the end. If the limit exceeds the joined
  // length, substr returns the whole text.
  const std::string verbunden =
      std::string("Anna Maria Beispiel Zus").substr(0, static_cast<std::size_t>(max));
  EXPECT_EQ(e.fuelle(q, {}), (Texte{{"1: 1000[1,1] 1009[1,1] -> 1000[1,1]=" + verbunden}}));
}

// Kind 4 adds the values of all rows: 1,50 + 2,25 + 3,00 = 6,75. The one remaining unit keeps
// number 1 and lists all three sources.
TEST(Einfuelldaten, SummedUnitsMergeIntoTheFirstGroup) {
  Einfuellung e;
  const ZielListe summe = liste({zuweisung("1001[-1,1]")});
  e.definiere(1, {"1001[1,1]"}, {{summe}, {summe}, {summe}}, {4}, {0});
  // Each table row gets its own repetition number here: row 0 has 1, row 1 has 2 and row 2 has 3.
  e.definition.auswertungen[1] = {5, {{0, {1}}, {1, {2}}, {2, {3}}}};
  const ExterneWerte q = e.werte(
      {{{"1001", {1, 1}, -2}, "1,50"}, {{"1001", {2, 1}, -2}, "2,25"}, {{"1001", {3, 1}, -2}, "3,00"}});
  EXPECT_EQ(e.fuelle(q, {}), (Texte{{"1: 1001[1,1] 1001[2,1] 1001[3,1] -> 1001[5,1]=6,75"}}));
}

// The index -1 must be resolved to 5 before comparing. Target 1001[5,1] already holds 12,50, so
// repetition 1 is dropped, while 7,25 from repetition 3 differs and stays.
TEST(Einfuelldaten, UnchangedTargetsAndEmptyGroupsAreLeftOut) {
  Einfuellung e;
  e.definiere(1, {"1001[1,1]"}, {{liste({zuweisung("1001[-1,1]", true)})}}, {1}, {0});
  e.definition.auswertungen[1] = {5, {{0, {1, 3}}}};
  const ExterneWerte q = e.werte({{{"1001", {1, 1}, -2}, "12,50"}, {{"1001", {3, 1}, -2}, "7,25"}});
  const ExterneWerte z = e.werte({{{"1001", {5, 1}, -2}, "12,50"}});
  EXPECT_EQ(e.fuelle(q, z), (Texte{{"3: 1001[3,1] -> 1001[5,1]=7,25"}}));
}

TEST(Einfuelldaten, DefinitionsWithoutSourceValuesAreNotEvaluated) {
  Einfuellung e;
  e.definiere(1, {"1009[1,1]"}, {{liste({zuweisung("1009[1,1]")})}}, {1}, {0});
  e.definiere(2, {"1001[1,1]"}, {{liste({zuweisung("1001[1,1]")})}}, {1}, {0});
  // Definition 2 applies but its evaluation is empty.
  const ExterneWerte q = e.werte({{{"1001", {1, 1}, -2}, "1,00"}});
  // The expected answer is an empty outer list, not a list with an empty entry for definition 2.
  EXPECT_EQ(e.fuelle(q, {}), Texte{});
  ASSERT_EQ(e.definition.aufrufe.size(), 1u);
  EXPECT_EQ(e.definition.aufrufe[0].nummer, 2);
}

// Definition 1 has the unknown kind 7, and definition 2 names index position 4 although the values
// have only two indices. Both can share a fixture because a definition without source values is
// skipped: gut reaches only the first, nurName only the second.
TEST(Einfuelldaten, Failures) {
  Einfuellung e;
  e.definiere(1, {"1001[1,1]"}, {{liste({zuweisung("1001[1,1]")})}}, {7}, {0});
  e.definiere(2, {"1000[1,1]"}, {{liste({zuweisung("1000[1,1]")})}}, {1}, {4});
  e.definition.auswertungen[1] = {1, {{0, {1}}}};
  e.definition.auswertungen[2] = {1, {{0, {1}}}};
  const ExterneWerte gut = e.werte({{{"1001", {1, 1}, -2}, "1,00"}});
  const ExterneWerte nurName = e.werte({{{"1000", {1, 1}, -2}, "Anna"}});
  struct Case {
    std::vector<boost::any> parameter;
    std::string meldung;
  };
  // Faulty input must be reported before a faulty definition: "abc" for field 1001 yields the
  // value message although the same field leads to kind 7. An empty boost::any is an error,
  // whereas one holding an empty map is allowed. A pointer to the map is a different type and is
  // refused.
  const Case cases[] = {
      {{boost::any(gut)}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein"},
      {{boost::any(), boost::any(gut)},
       "Der erste zusaetzlich zum Schluessel uebergebene Parameter muss die Quellfelder enthalten und darf "
       "nicht "
       "empty sein."},
      {{boost::any(gut), boost::any()},
       "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss die Zielfelder enthalten und darf "
       "nicht "
       "empty sein."},
      {{boost::any(&gut), boost::any(gut)},
       "Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ std::map<PIIdentifier, "
       "std::string> sein."},
      {{boost::any(e.werte({{{"1001", {1, 1}, -2}, " \t"}})), boost::any(ExterneWerte())},
       "Fuer das Feld 1001 wurde ein ungueltiger Wert uebergeben. Der Leerstring und nur aus Leerzeichen "
       "bestehende Werte sind nicht erlaubt."},
      {{boost::any(gut), boost::any(e.werte({{{"4711", {1, 1}, -2}, "1,00"}}))}, "Feld 4711 unbekannt."},
      {{boost::any(e.werte({{{"1001", {1}, -2}, "1,00"}})), boost::any(ExterneWerte())},
       "Anzahl der Indizes fuer Feld 1001 muss 2 sein."},
      {{boost::any(e.werte({{{"1001", {1, 1}, -2}, "abc"}})), boost::any(ExterneWerte())},
       "Der Wert 'abc' ist fuer das Feld '/DT1/Allgemein/Betrag' nicht gueltig."},
      {{boost::any(gut), boost::any(ExterneWerte())}, "Unbekannte Wiederholungsart 7"},
      // An index position beyond the values' indices is a fault of the definition.
      {{boost::any(nurName), boost::any(ExterneWerte())},
       "Fehlerhafter Aufruf: Das Feld 1000 hat keinen Index an der Position 4."},
  };
  for (const Case& c : cases)
    EXPECT_THROW_MSG(ermittleEinfuelldaten(e.definition, c.parameter), std::runtime_error, c.meldung);
}

TEST(Einfuelldaten, Helpers) {
  // The values "null" and "" count as absent, so b and d contribute no index. From a come 2 as
  // first and 7 as largest index; c gives 0 as first index but 1 as largest.
  const InterneWerte werte{{RtInternalIdentifier("a", {2, 7}, -2), "x"},
                           {RtInternalIdentifier("b", {3, 1}, -2), "null"},
                           {RtInternalIdentifier("c", {0, 0}, -2), "y"},
                           {RtInternalIdentifier("d", {4, 5}, -2), ""}};
  EXPECT_EQ(ersteIndizes(werte), (std::set<int>{0, 2}));
  EXPECT_EQ(groessteIndizes(werte), (std::set<int>{1, 7}));
  EXPECT_TRUE(istZuordnungsSchluessel("ZielDatenart"));
  EXPECT_TRUE(istZuordnungsSchluessel("MetaFeld"));
  EXPECT_FALSE(istZuordnungsSchluessel("SortedData"));
  std::map<int, std::vector<int>> liste;
  fuegeNummerHinzu(liste, 2, 5);
  fuegeNummerHinzu(liste, 2, 6);
  // A negative key is ignored and leaves no entry in the map.
  fuegeNummerHinzu(liste, -1, 1);
  EXPECT_EQ(liste, (std::map<int, std::vector<int>>{{2, {5, 6}}}));
  ust_test::FakeMetaFeld feld("F", "/T/F", "F");
  feld.setze(KEY_DezimalTrenner, MetaZeichen(','));
  feld.setze(KEY_Nachkommastellen, MetaZahl(2));
  // The field's two decimal places are a minimum: 1,005 + 2 keeps its third place, while 1,5 - 2
  // is padded to -0,50. Absent values are skipped in the sum.
  EXPECT_EQ(summiereWerte({"1,005", "null", "", "2"}, feld), "3,005");
  EXPECT_EQ(summiereWerte({"1,5", "-2"}, feld), "-0,50");
}

}  // namespace
}  // namespace briselrules_35_0

namespace briselrules_35_0 {
namespace {

// The same evaluation is reached here through the keys of a source data kind, which needs both the
// target data kind and the take-over definitions in its constructor.
TEST(Einfuelldaten, SourceOnlyKeysOfASourceDataKind) {
  Einfuellung e;
  e.definiere(1, {"1001[1,1]"}, {{liste({zuweisung("1001[1,1]")})}}, {1}, {0});
  e.definition.auswertungen[1] = {1, {{0, {1}}}};
  ust_test::FakeQuellValidator validator;
  e.definition.validator = &validator;
  const QuelldatenartBeschreibung beschreibung("10", "Quelle", 2015, "", "1.0", "main", true, true, ',', "");
  const MetaDatenartVZApp quellDatenart(beschreibung, e.zielMeta.get(), &e.definition);
  EXPECT_EQ(boost::any_cast<MetaZielDatenart>(quellDatenart.getWert(KEY_ZielDatenart)), e.zielMeta.get());
  const ExterneWerte q = e.werte({{{"1001", {1, 1}, -2}, "4,00"}});
  const ZuordnungsBesitz einheiten = uebernimmBesitz(boost::any_cast<ZuordnungsListe>(
      quellDatenart.getWertParams(KEY_ZuordnungEinfuelldaten, {boost::any(q), boost::any(ExterneWerte())})));
  ASSERT_EQ(einheiten.size(), 1u);
  ASSERT_EQ(einheiten[0].size(), 1u);
  EXPECT_EQ(text(*einheiten[0][0]), "1: 1001[1,1] -> 1001[1,1]=4,00");

  DatenImpl daten;
  daten.setWert(RtExternalIdentifier("1001", {1, 1}, -2), "4,00");
  RecordingErgebnis ergebnis;
  IErgebnis* erg = &ergebnis;
  // The casts matter: boost::any stores the static type, so the pointers must go in as the
  // interface types and not as pointers to DatenImpl or RecordingErgebnis.
  const boost::any benoetigt = quellDatenart.getWertParams(
      KEY_ZuordnungBenoetigteZielFelder, {boost::any(static_cast<IDaten*>(&daten)), boost::any(erg)});
  EXPECT_TRUE(boost::any_cast<IIdentifierSet>(benoetigt).empty());  // the definition needs no fields
  // Asking for the needed target fields runs the validator exactly once.
  EXPECT_EQ(validator.laeufe.size(), 1u);

  // Without take-over definitions the keys cannot be answered.
  const MetaDatenartVZApp ohne(beschreibung, e.zielMeta.get());
  EXPECT_THROW(ohne.getWertParams(KEY_ZuordnungEinfuelldaten, {boost::any(q), boost::any(ExterneWerte())}),
               std::runtime_error);
}

}  // namespace
}  // namespace briselrules_35_0

namespace briselrules_35_0 {
namespace {

// With kinds 2 and 3 the source index is not replaced by the repetition number. The sources stay
// 1001[1,1] for the numbers 2 and 3, and the values 2,00 and 3,00 never appear.
TEST(Einfuelldaten, SourcesAsWrittenOncePerRepetitionOrOnce) {
  struct Case {
    int art;
    bool kopiere;
    Texte erwartet;
  };
  // Two entries (rows 0 and 1) with the repetition numbers 2, 3 and 3.
  const Case cases[] = {
      // Later numbers get no values of their own: their units are empty and
      // group 3 disappears.
      {2, false, {{"2: 1001[1,1] -> 1001[2,1]=1,00"}}},
      // Copied targets for the first entry's later numbers; the second entry
      // computes its own.
      {2,
       true,
       {{"2: 1001[1,1] -> 1001[2,1]=1,00", "3: 1001[1,1] -> 1001[2,1]=1,00",
         "3: 1001[1,1] -> 1001[2,1]=1,00"}}},
      {3, false, {{"2: 1001[1,1] -> 1001[2,1]=1,00"}}},
  };
  // Definitions pile up in a fixture, so each case needs a new one.
  for (const Case& c : cases) {
    Einfuellung e;
    const ZielListe ziel = liste({zuweisung("1001[-1,1]")});
    e.definiere(1, {"1001[1,1]"}, {{ziel}, {ziel}}, {c.art}, {0}, c.kopiere);
    e.definition.auswertungen[1] = {2, {{0, {2, 3}}, {1, {3}}}};
    const ExterneWerte q = e.werte(
        {{{"1001", {1, 1}, -2}, "1,00"}, {{"1001", {2, 1}, -2}, "2,00"}, {{"1001", {3, 1}, -2}, "3,00"}});
    EXPECT_EQ(e.fuelle(q, {}), c.erwartet) << c.art << " " << c.kopiere;
  }
}

// The source value is 7,00 throughout. A conversion whose result does not suit the target field
// either throws or, with fehlerErgibtLeerwert, leaves an empty value.
TEST(Einfuelldaten, ConditionsAndFailingConversions) {
  struct Case {
    IfCondition bedingung;
    const char* art;
    bool fehlerErgibtLeerwert;
    std::string erwartet;
  };
  const Case cases[] = {
      {IfCondition(0, "5"), "NONE", false, "7,00"},
      // A condition that does not hold empties the value; the group has no
      // value left and disappears.
      {IfCondition(2, "5"), "NONE", false, ""},
      {IfCondition(), "KONSTANTE_ZUORDNUNG", true, ""},
      {IfCondition(), "KONSTANTE_ZUORDNUNG", false,
       "Der Wert '' ist fuer das Zielfeld '/DT1/Allgemein/Betrag' nicht gueltig."},
  };
  for (const Case& c : cases) {
    Einfuellung e;
    Zielzuweisung z = zuweisung("1001[1,1]");
    z.bedingung = c.bedingung;
    z.konvertierung = KonvertierungsInformation(konvertierungsartAusText(c.art));
    z.fehlerErgibtLeerwert = c.fehlerErgibtLeerwert;
    e.definiere(1, {"1001[1,1]"}, {{liste({z})}}, {1}, {0});
    e.definition.auswertungen[1] = {1, {{0, {1}}}};
    const ExterneWerte q = e.werte({{{"1001", {1, 1}, -2}, "7,00"}});
    // Value and error message go into the same string, so one comparison serves both outcomes.
    // Other exception types are not caught and fail the test.
    std::string ergebnis;
    try {
      const Texte t = e.fuelle(q, {});
      // An answer without units counts as an empty value. Otherwise the text behind the first
      // equals sign is the target value, as in "1: 1001[1,1] -> 1001[1,1]=7,00".
      ergebnis = t.empty() ? "" : t[0][0].substr(t[0][0].find('=') + 1);
    } catch (const std::runtime_error& f) {
      ergebnis = f.what();
    }
    EXPECT_EQ(ergebnis, c.erwartet) << c.art;
  }
}

}  // namespace
}  // namespace briselrules_35_0
