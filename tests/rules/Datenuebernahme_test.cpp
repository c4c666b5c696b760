/*
 * Checks how field values are carried over into the fields of a data kind. One-to-one take-over is
 * asked through getWertParams and returns mappings for accepted values, while refused ones land in
 * a map supplied by the caller. Needed target fields are worked out from definitions whose sources
 * are filled, after a run of the source validator. Parameters travel by position in a vector of
 * boost::any, so count, order and exact pointer type decide whether a call is accepted.
 */
#include "rules/engine/Datenuebernahme.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeDatenuebernahme.h"
#include "tests/support/FakeDefdatenSteuernummer.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/KleineMetaTabellen.h"
#include "tests/support/RecordingErgebnis.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeDatenuebernahmeDefinition;
using ust_test::FakeDefdatenSteuernummer;
using ust_test::FakeQuellValidator;
using ust_test::kleineDatenart;
using ust_test::RecordingErgebnis;

// With true the Usb is appended, as in "Z1[1,1]-2", so identifiers that differ in nothing but the
// Usb stay distinct in comparisons.
std::string text(const IIdentifier& id) { return ust_test::identifierText(id, true); }

TEST(Datenuebernahme, OneToOneTakesOverWhatFitsItsField) {
  const auto meta = kleineDatenart();
  DatenImpl daten;
  struct Wert {
    RtExternalIdentifier id;
    const char* wert;
    bool uebernommen;
  };
  // Rows for the same field differ in one respect at a time, such as one index or the Usb, so a
  // wrong result points to the limit that failed. Usb 9 is accepted and 10 refused, which marks
  // the upper limit.
  const Wert werte[] = {
      {{"unbekannt", {1, 1}, -2}, "x", false},   // not a field of the data kind
      {{"1000", {0, 1}, -2}, "Anna", false},     // index 0
      {{"1000", {1, 1, 1}, -2}, "Anna", false},  // more indices than levels
      {{"1000", {1, 1}, -2}, "Anna", true},
      {{"1000", {1, 2}, -2}, "Anna", false},  // beyond MaxZeile
      {{"1001", {1, 1}, -2}, "abc", false},   // refused by the field's format
      {{"1009", {1, 1, 1}, 1}, "t", false},   // Usb on a field without Usb level
      {{"2001", {1, 1}, 3}, "Bob", true},
      {{"/DT2/Kopf/Name", {1, 1}, 9}, "Bob", true},  // by path: the Usb limit of its unique name
      {{"/DT2/Kopf/Name", {1, 1}, 10}, "Bob", false},
      {{"2001", {1, 1}, -2}, "Bob", false},  // Usb level but no Usb
  };
  for (const Wert& w : werte) daten.setWert(w.id, w.wert);
  FakeDefdatenSteuernummer defdaten;
  // boost::any stores the static type of the pointer. Passing the address of the fake directly
  // would store a pointer to the fake's class, not to the interface.
  const IDefdatenSteuernummer* d = &defdaten;
  for (const std::string& schluessel : {KEY_DatenuebernahmeInnerhalbVonVZ, KEY_EinfuelldatenAusVorjahr}) {
    // Fresh maps for both keys, so that values refused in the first run cannot fill in for ones
    // missing in the second.
    ExterneWerte abgelehnt, vorjahr;
    const IDaten* daten_ = &daten;
    // The previous year's key takes one map more, in second place. Both maps have the same type,
    // so swapping them would not be noticed by a type check.
    const std::vector<boost::any> parameter =
        schluessel == KEY_EinfuelldatenAusVorjahr
            ? std::vector<boost::any>{boost::any(daten_), boost::any(&vorjahr), boost::any(d),
                                      boost::any(&abgelehnt)}
            : std::vector<boost::any>{boost::any(daten_), boost::any(d), boost::any(&abgelehnt)};
    // The cast throws when the answer holds another type, so a changed result type fails the test
    // here and not further down.
    const ZuordnungsBesitz einheiten =
        uebernimmBesitz(boost::any_cast<ZuordnungsListe>(meta->getWertParams(schluessel, parameter)));
    std::vector<std::string> erwartetUebernommen, erwartetAbgelehnt, uebernommen, abgelehntText;
    // Expectations are gathered in the order of the store, not of the table, because the accepted
    // list is compared below without sorting.
    for (const auto& e : daten.getWerte()) {
      for (const Wert& w : werte)
        if (w.id == e.first) (w.uebernommen ? erwartetUebernommen : erwartetAbgelehnt).push_back(text(w.id));
    }
    for (const auto& innen : einheiten) {
      // One-to-one means one mapping per unit with one source and one target. Both carry the same
      // identifier, and the value is the one in the store.
      ASSERT_EQ(innen.size(), 1u);
      const IMetaZuordnung& z = *innen.front();
      const auto& q = boost::any_cast<const MetaQuelleinheit&>(z.getWert(KEY_Quelleinheit));
      const auto& ziel = boost::any_cast<const MetaZieleinheit&>(z.getWert(KEY_Zieleinheit));
      ASSERT_EQ(q.size(), 1u);
      ASSERT_EQ(ziel.size(), 1u);
      ASSERT_EQ(ziel.front().first.size(), 1u);
      EXPECT_EQ(text(*ziel.front().first.front()), text(*q.front()));
      EXPECT_EQ(ziel.front().second, daten.getWert(*q.front()));
      EXPECT_FALSE(boost::any_cast<MetaFlag>(z.getWert(KEY_BenutzerEntscheidet)));
      EXPECT_EQ(boost::any_cast<MetaGruppenId>(z.getWert(KEY_GruppenIDFuerNaechsteFreie)), 1);
      uebernommen.push_back(text(*q.front()));
    }
    for (const auto& a : abgelehnt) {
      abgelehntText.push_back(text(*a.first));
      // A refused value is handed back unchanged under its own identifier, so the caller can still
      // show it.
      EXPECT_EQ(a.second, daten.getWert(*a.first));
    }
    // Both refused lists are sorted because their order is not part of what is tested.
    std::sort(abgelehntText.begin(), abgelehntText.end());
    std::sort(erwartetAbgelehnt.begin(), erwartetAbgelehnt.end());
    // 3 accepted and 8 refused account for the 11 rows. Without fixed counts, a row lost in the
    // store would vanish from expectation and result alike.
    EXPECT_EQ(uebernommen.size(), 3u);
    EXPECT_EQ(abgelehntText.size(), 8u);
    EXPECT_EQ(uebernommen, erwartetUebernommen) << schluessel;
    EXPECT_EQ(abgelehntText, erwartetAbgelehnt) << schluessel;
  }
}

TEST(Datenuebernahme, OneToOneParameterErrors) {
  const auto meta = kleineDatenart();
  DatenImpl daten;
  IDaten* dz = &daten;
  FakeDefdatenSteuernummer defdaten;
  IDefdatenSteuernummer* d = &defdaten;
  // A typed null pointer: the any around it is not empty, so looking for an empty any is not
  // enough. It must give the same message as the empty one.
  IDefdatenSteuernummer* keineDefdaten = nullptr;
  ExterneWerte m;
  ExterneWerte* mz = &m;
  const boost::any leer;
  struct Case {
    const std::string& schluessel;
    std::vector<boost::any> parameter;
    std::string meldung;
  };
  const std::string nichtNull = "Die zum Schluessel uebergebenen Parameter duerfen nicht null sein.";
  const std::string typ = " zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ ";
  // Apart from the null and count rows, one position holds a wrong type and the others are valid,
  // so the message must name exactly that position. The last row of the first key passes the map
  // itself instead of its address, which is refused too.
  const Case cases[] = {
      {KEY_EinfuelldatenAusVorjahr,
       {boost::any(dz), boost::any(mz), boost::any(d)},
       "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 4 sein"},
      {KEY_EinfuelldatenAusVorjahr, {boost::any(dz), leer, boost::any(d), boost::any(mz)}, nichtNull},
      {KEY_EinfuelldatenAusVorjahr,
       {boost::any(std::string("kein IDaten")), boost::any(mz), boost::any(d), boost::any(mz)},
       "Der erste" + typ + "IDaten* sein."},
      {KEY_EinfuelldatenAusVorjahr,
       {boost::any(dz), boost::any(1), boost::any(d), boost::any(mz)},
       "Der zweite" + typ + "std::map<PIIdentifier, std::string>* sein."},
      {KEY_EinfuelldatenAusVorjahr,
       {boost::any(dz), boost::any(mz), boost::any(1), boost::any(mz)},
       "Der dritte" + typ + "IDefdatenSteuernummer* sein."},
      {KEY_EinfuelldatenAusVorjahr,
       {boost::any(dz), boost::any(mz), boost::any(d), boost::any(m)},
       "Der vierte" + typ + "std::map<PIIdentifier, std::string>* sein."},
      {KEY_DatenuebernahmeInnerhalbVonVZ,
       {boost::any(dz), boost::any(d)},
       "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 3 sein."},
      {KEY_DatenuebernahmeInnerhalbVonVZ,
       {boost::any(std::string("kein IDaten")), boost::any(d), boost::any(mz)},
       "Der erste" + typ + "IDaten* sein."},
      {KEY_DatenuebernahmeInnerhalbVonVZ,
       {boost::any(dz), boost::any(keineDefdaten), boost::any(mz)},
       nichtNull},
      {KEY_DatenuebernahmeInnerhalbVonVZ,
       {boost::any(dz), boost::any(mz), boost::any(mz)},
       "Der zweite" + typ + "IDefdatenSteuernummer sein."},
      {KEY_DatenuebernahmeInnerhalbVonVZ,
       {boost::any(dz), boost::any(d), boost::any(std::string("x"))},
       "Der dritte" + typ + "std::map<PIIdentifier, std::string>* sein."},
  };
  for (const Case& c : cases)
    EXPECT_THROW_MSG(meta->getWertParams(c.schluessel, c.parameter), std::runtime_error, c.meldung)
        << c.meldung;
}

TEST(IfCondition, RelationsOfTheTakeOver) {
  struct Case {
    int op;
    const char* wert;
    const char* text;
    bool erfuellt;
  };
  // The field text is compared with the condition's value as a number with a decimal comma:
  // "10,00" equals "10" for operator 4, and "9,99" fulfils operator 2 where "10" does not.
  // Operator 3 accepts 10 and refuses 11. Operator 6 accepts even "abc", and a number with far too
  // many digits is simply not equal, without an exception.
  for (const Case& c : {Case{4, "10", "10,00", true}, Case{4, "10", "10", true}, Case{4, "10", "9", false},
                        Case{5, "10", "9", true}, Case{5, "10", "10", false}, Case{0, "10", "11", true},
                        Case{0, "10", "10", false}, Case{1, "10", "10", true}, Case{2, "10", "9,99", true},
                        Case{2, "10", "10", false}, Case{3, "10", "10", true}, Case{3, "10", "11", false},
                        Case{6, "10", "abc", true}, Case{7, "10", "1", true},
                        Case{4, "10", "99999999999999999999999", false}}) {
    EXPECT_EQ(IfCondition(c.op, c.wert).isErfuellt(c.text), c.erfuellt) << c.op << " " << c.text;
  }
  // A condition built without arguments holds for arbitrary text, since it carries operator 6,
  // which accepted "abc" above.
  EXPECT_TRUE(IfCondition().isErfuellt("beliebig"));
  EXPECT_EQ(IfCondition().operator_, 6);
}

// Two definitions over sources A and B, sharing the needed target Z1.
struct Uebernahme {
  Uebernahme() {
    // The null entry ends the list, as no length is passed along. Leaving it out would let the
    // reader run past the array.
    static const char* const quelleA[] = {"A[1,1]", nullptr};
    static const char* const quelleB[] = {"B[1,1]", nullptr};
    // Source A needs Z1 and Z2 from the first text and Z3 from the second; ";" separates fields.
    // Both texts count when the needed fields are asked for.
    definition.definitionen.push_back(
        std::make_unique<ZuordnungsDefinition>(1, quelleA, nullptr, "Z1[1,1];Z2[1,-1]", "Z3[2,1]", 0, 0,
                                               nullptr, false, std::vector<int>{0}, std::vector<int>{0}));
    definition.definitionen.push_back(std::make_unique<ZuordnungsDefinition>(
        2, quelleB, nullptr, "Z1[1,1]", "", 0, 0, nullptr, false, std::vector<int>{0}, std::vector<int>{0}));
    // The definition points to a member of this same object, so a copied Uebernahme would still
    // refer to the validator of the original.
    definition.validator = &validator;
  }
  FakeQuellValidator validator;
  FakeDatenuebernahmeDefinition definition;
};

TEST(Datenuebernahme, NeededTargetFields) {
  struct Case {
    std::vector<const char*> namen;
    std::vector<FakeQuellValidator::Meldung> meldungen;
    // Tells an empty answer from an answer holding an empty set, which the list of expected fields
    // alone cannot do.
    bool mitWert;
    std::vector<std::string> erwartet;
  };
  // With A and B filled, Z1 is needed twice but appears once. C belongs to no definition, so the
  // answer itself is empty. An error with 1 stops the query, yet the answer then holds a set
  // without fields.
  const Case cases[] = {
      {{"A", "B"}, {}, true, {"Z1[1,1]-2", "Z2[1,-1]-2", "Z3[2,1]-2"}},
      {{"B"}, {}, true, {"Z1[1,1]-2"}},
      {{"C"}, {}, false, {}},
      {{"A"}, {{"e", 1}}, true, {}},
      // Hints and the filtered test id do not stop the query.
      {{"A"}, {{"e", 0}, {"testIDNummer", 1}}, true, {"Z1[1,1]-2", "Z2[1,-1]-2", "Z3[2,1]-2"}},
  };
  for (const Case& c : cases) {
    Uebernahme u;
    u.validator.meldungen = c.meldungen;
    DatenImpl daten;
    for (const char* n : c.namen) daten.setWert(RtExternalIdentifier(n, {1, 1}, -2), "1");
    RecordingErgebnis ergebnis;
    IErgebnis* e = &ergebnis;
    // The cast to IDaten* is needed because the any remembers the exact pointer type; a DatenImpl*
    // would be refused as a wrong type.
    const boost::any antwort =
        ermittleBenoetigteZielfelder(u.definition, {boost::any(static_cast<IDaten*>(&daten)), boost::any(e)});
    // One full check with every rule and no application conditions.
    ASSERT_EQ(u.validator.laeufe.size(), 1u);
    EXPECT_EQ(u.validator.laeufe[0].anzahlBedingungen, 0u);
    EXPECT_EQ(u.validator.laeufe[0].pruefungsart, Pruefungsart::gesamtPruefung);
    EXPECT_EQ(u.validator.laeufe[0].regelart, Regelart::ALLE);
    EXPECT_EQ(!antwort.empty(), c.mitWert);
    if (antwort.empty()) continue;
    std::vector<std::string> texte;
    for (const IIdentifier* id : boost::any_cast<IIdentifierSet>(antwort)) texte.push_back(text(*id));
    // Sorted by text, so the test does not depend on how the set orders its pointers.
    std::sort(texte.begin(), texte.end());
    EXPECT_EQ(texte, c.erwartet);
  }
}

TEST(Datenuebernahme, NeededTargetFieldsParameterErrors) {
  Uebernahme u;
  DatenImpl daten;
  IDaten* d = &daten;
  RecordingErgebnis ergebnis;
  IErgebnis* e = &ergebnis;
  const std::string typ = " zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ ";
  struct Case {
    std::vector<boost::any> parameter;
    std::string meldung;
  };
  // An empty any and a wrong type in the same position have different messages. The last row shows
  // that the optional third parameter is checked as soon as it is given.
  const Case cases[] = {
      {{boost::any(d)},
       "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss zwei oder drei sein."},
      {{boost::any(), boost::any(e)},
       "Der erste zusaetzlich zum Schluessel uebergebene Parameter muss die Quellfelder enthalten und darf "
       "nicht "
       "empty sein."},
      {{boost::any(d), boost::any()},
       "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss eine Instanz von IErgebnis "
       "enthalten und "
       "darf nicht null sein."},
      {{boost::any(e), boost::any(e)}, "Der erste" + typ + "IDaten* sein."},
      {{boost::any(d), boost::any(d)}, "Der zweite" + typ + "IErgebnis* sein."},
      {{boost::any(d), boost::any(e), boost::any(1)}, "Der dritte" + typ + "const ILogger* sein."},
  };
  for (const Case& c : cases)
    EXPECT_THROW_MSG(ermittleBenoetigteZielfelder(u.definition, c.parameter), std::runtime_error, c.meldung);
  // Faulty parameters are refused before the validator starts, so none of the rows above left a
  // run behind.
  EXPECT_TRUE(u.validator.laeufe.empty());
  // Without the source validator nothing is answered as checked.
  u.definition.validator = nullptr;
  EXPECT_THROW_MSG(ermittleBenoetigteZielfelder(u.definition, {boost::any(d), boost::any(e)}),
                   std::runtime_error, "Fehlerhafter Aufruf: Die Quelldatenart hat keinen Validator.");
}

TEST(Datenuebernahme, DefinitionParsesItsTexts) {
  // One string is one source group, and ";" separates the fields inside it: two strings give
  // groups of two and one. The texts name no Usb, which is read as -2, while the index -1 is kept
  // as written.
  static const char* const quellen[] = {"A[1,-1];B[2,3]", "C[4]", nullptr};
  ZielListe zelle;
  zelle.benutzerEntscheidet = true;
  const ZielListe zeile1[] = {zelle, ZielListe()};
  const ZielListe zeile2[] = {ZielListe(), zelle};
  // The table is passed as pointers to rows, so its size cannot be seen from the pointer and is
  // given separately as 2 and 2.
  const ZielListe* const zeilen[] = {zeile1, zeile2};
  // The needed targets are passed once as an empty text and once as null; both must give an empty
  // list.
  const ZuordnungsDefinition d(7, quellen, zeilen, "", nullptr, 2, 2, nullptr, true, {1, 2}, {1, 0});
  ASSERT_EQ(d.quellGruppen.size(), 2u);
  EXPECT_EQ(text(*d.quellGruppen[0][0]), "A[1,-1]-2");
  EXPECT_EQ(text(*d.quellGruppen[0][1]), "B[2,3]-2");
  EXPECT_EQ(text(*d.quellGruppen[1][0]), "C[4]-2");
  ASSERT_EQ(d.zielTabelle.size(), 2u);
  EXPECT_TRUE(d.zielTabelle[0][0].benutzerEntscheidet);
  EXPECT_TRUE(d.zielTabelle[1][1].benutzerEntscheidet);
  // An unmarked cell, so that a parser setting the flag everywhere would fail.
  EXPECT_FALSE(d.zielTabelle[1][0].benutzerEntscheidet);
  EXPECT_TRUE(d.benoetigteZielfelder.empty());
  EXPECT_TRUE(d.weitereBenoetigteZielfelder.empty());
}

TEST(Datenuebernahme, SourceOnlyKeysOnTheTableBuiltMetaData) {
  // This meta data belongs to a target data kind, so the two keys are refused by name. The
  // parameter list is empty, yet the message is about the key: that check comes before the
  // parameters are counted.
  const auto meta = kleineDatenart();
  for (const std::string& k : {KEY_ZuordnungBenoetigteZielFelder, KEY_ZuordnungEinfuelldaten})
    EXPECT_THROW_MSG(
        meta->getWertParams(k, {}), std::runtime_error,
        "Der Schluessel '" + k +
            "' darf nur fuer Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen werden.");
}

}  // namespace
}  // namespace briselrules_35_0
