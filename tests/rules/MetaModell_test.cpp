/*
 * Exercises the metadata store and the objects built on it. A store is given a null-terminated
 * list of allowed keys, holds boost::any values under them and throws for a key outside that list.
 * Containers and rules fill such a store from plain description structs; a container's collected
 * lists reach its store through veroeffentliche(). Readers must cast to the exact stored type, and
 * an allowed key without a value yields an empty any. The last test covers field lists parsed from
 * text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "rules/engine/MetaContainer.h"
#include "rules/engine/MetaRegel.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/QuelldatenartBeschreibung.h"
#include "rules/engine/SchluesselNichtDefiniertException.h"
#include "rules/engine/Zielfelder.h"
#include "rules/values/RtInternalIdentifier.h"
#include "tests/support/FakeMeta.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeMetaDatenart;
using ust_test::FakeMetaFeld;

// Counts up to the null pointer that ends the list, which is itself not counted; a list without it
// would be read past its end.
std::size_t anzahl(const char* const* liste) {
  std::size_t n = 0;
  while (liste[n] != nullptr) ++n;
  return n;
}

// Turns the expected exception into its text, so that one comparison covers both the throw and the
// wording. A call that does not throw yields the placeholder, which then fails the comparison;
// other exception types pass through to the test framework.
std::string meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const SchluesselNichtDefiniertException& e) {
    return e.what();
  }
  return "(kein Fehler)";
}

TEST(MetaModell, AllowedKeyListsHaveTheirSizesAndNoDuplicates) {
  struct Case {
    const char* const* liste;
    std::size_t n;
    const char* erster;
  };
  for (const Case& c : {Case{kDatenartSchluessel, 38, "Datenart"}, Case{kFeldSchluessel, 47, "Name"},
                        Case{kContainerSchluessel, 10, "Name"}, Case{kRegelSchluessel, 11, "Container"},
                        Case{kZuordnungSchluessel, 4, "Quelleinheit"}}) {
    EXPECT_EQ(anzahl(c.liste), c.n);
    // The set drops duplicates, so an equal size shows that no key is listed twice.
    EXPECT_EQ(MetaEntity(c.liste).getSchluessel().size(), c.n);
    EXPECT_STREQ(c.liste[0], c.erster);
  }
  // Two different keys that differ only in case.
  EXPECT_EQ(KEY_Dezimaltrenner, "Dezimaltrenner");
  EXPECT_EQ(KEY_DezimalTrenner, "DezimalTrenner");
  // The field list lacks this spelling, so mixing up the two constants on a field ends in an
  // exception.
  EXPECT_EQ(MetaEntity(kFeldSchluessel).getSchluessel().count(KEY_Dezimaltrenner), 0u);
  EXPECT_EQ(MetaEntity(kDatenartSchluessel).getSchluessel().count(KEY_MetaFeldEindeutig), 0u);
  EXPECT_EQ(KEY_IndexFieldRequired4SbKzQuery, "IndexFieldRequired4SbKzQuery");
  EXPECT_EQ(KEY_Feldnamen_Eindeutig, "Feldnamen_Eindeutig");
}

TEST(MetaModell, StoreChecksKeysOnReadAndWrite) {
  MetaEntity e(kContainerSchluessel);
  EXPECT_EQ(e.getName(), "MetaEntity");
  EXPECT_TRUE(e.getWert(KEY_MaxUSB).empty());
  // Casting the empty any throws instead of yielding 0, so a reader has to test empty() or expect
  // bad_any_cast.
  EXPECT_THROW(boost::any_cast<MetaMaxUsb>(e.getWert(KEY_MaxUSB)), boost::bad_any_cast);
  e.setzeWert(KEY_MaxUSB, MetaMaxUsb{3});
  e.setzeWert(KEY_MaxUSB, MetaMaxUsb{4});
  EXPECT_EQ(boost::any_cast<MetaMaxUsb>(e.getWert(KEY_MaxUSB)), 4);
  EXPECT_EQ(meldung([&] { e.getWert("Fehlercode"); }),
            "Unbekannter Schluessel 'Fehlercode' beim Zugriff auf die Metadatenschnittstelle.");
  EXPECT_EQ(meldung([&] { e.setzeWert("maxusb", 1L); }),
            "Unbekannter Schluessel 'maxusb' beim Zugriff auf die Metadatenschnittstelle.");
  try {
    e.getWert("X");
  } catch (const SchluesselNichtDefiniertException& ex) {
    EXPECT_EQ(ex.getSchluessel(), "X");
    EXPECT_EQ(ex.getEntity(), &e);
    // Compiles only while the exception derives from std::runtime_error; nothing is checked at run
    // time.
    const std::runtime_error& basis = ex;
    (void)basis;
  }
}

TEST(MetaModell, EveryKeyTextHasItsOwnNumber) {
  std::set<int> nummern;
  for (const char* const* liste :
       {kDatenartSchluessel, kFeldSchluessel, kContainerSchluessel, kRegelSchluessel, kZuordnungSchluessel}) {
    for (std::size_t i = 0; liste[i] != nullptr; ++i) {
      const int n = MetaEntity::schluesselNummer(liste[i]);
      ASSERT_GE(n, 0) << liste[i];
      // The round trip from text to number and back also rules out two texts sharing a number.
      EXPECT_EQ(MetaEntity::schluesselText(n), liste[i]);
      nummern.insert(n);
    }
  }
  // Together with the five lists, these keys must reach exactly kAnzahlSchluessel distinct
  // numbers. A key added to the vocabulary therefore has to appear in one of the lists or here.
  for (const std::string* k :
       {&KEY_MetaFeldEindeutig, &KEY_WertTransformation, &KEY_Zusatzpruefung, &KEY_Vordruck}) {
    const int n = MetaEntity::schluesselNummer(*k);
    ASSERT_GE(n, 0) << *k;
    EXPECT_EQ(MetaEntity::schluesselText(n), *k);
    nummern.insert(n);
  }
  EXPECT_EQ(nummern.size(), static_cast<std::size_t>(MetaEntity::kAnzahlSchluessel));
  // Near misses: empty text, different case, a trailing blank, one character short, and extra
  // characters at the end. Only an exact match gets a number.
  for (const char* fremd : {"", "name", "PfadName ", "Dezimaltrenne", "DezimaltrennerX", "Zusatzpruefung2"})
    EXPECT_EQ(MetaEntity::schluesselNummer(fremd), -1) << fremd;
}

TEST(MetaModell, KeyNumbersConcurrentFirstUse) {
  // Each thread numbers every key of the field list and reads a store; the
  // table behind the numbers is built by whichever thread comes first.
  const auto nummern = [] {
    std::vector<int> n;
    for (std::size_t i = 0; kFeldSchluessel[i] != nullptr; ++i)
      n.push_back(MetaEntity::schluesselNummer(kFeldSchluessel[i]));
    MetaEntity e(kContainerSchluessel);
    e.setzeWert(KEY_MaxUSB, MetaMaxUsb{2});
    n.push_back(static_cast<int>(boost::any_cast<MetaMaxUsb>(e.getWert(KEY_MaxUSB))));
    return n;
  };
  // Holds the threads back until all eight have been created, so that their lookups overlap as far
  // as possible.
  std::atomic<bool> los{false};
  // Sized before the threads start, because each one writes to its own element through a reference
  // that a reallocation would invalidate.
  std::vector<std::vector<int>> ergebnisse(8);
  std::vector<std::thread> threads;
  for (std::vector<int>& e : ergebnisse)
    threads.emplace_back([&] {
      while (!los) std::this_thread::yield();
      e = nummern();
    });
  los = true;
  for (std::thread& t : threads) t.join();
  for (const std::vector<int>& e : ergebnisse) EXPECT_EQ(e, ergebnisse[0]);
  // 47 field keys plus the value read back from the store.
  EXPECT_EQ(ergebnisse[0].size(), 48u);
  EXPECT_EQ(ergebnisse[0].back(), 2);
}

TEST(MetaModell, StoreTakesKeysOutsideTheVocabulary) {
  // The list handed over decides what is allowed, not the general vocabulary: PfadName is a known
  // key, yet it is refused below because it is missing here.
  const char* const liste[] = {"Eigener", KEY_Name.c_str(), "Zweiter", nullptr};
  MetaEntity e(liste);
  EXPECT_EQ(e.getSchluessel(), (std::set<std::string>{"Eigener", "Name", "Zweiter"}));
  EXPECT_TRUE(e.getWert("Eigener").empty());
  e.setzeWert("Eigener", MetaText("a"));
  e.setzeWert(KEY_Name, MetaText("b"));
  EXPECT_EQ(boost::any_cast<MetaText>(e.getWert("Eigener")), "a");
  EXPECT_EQ(boost::any_cast<MetaText>(e.getWert(KEY_Name)), "b");
  EXPECT_TRUE(e.getWert("Zweiter").empty());
  EXPECT_EQ(meldung([&] { e.getWert(KEY_PfadName); }),
            "Unbekannter Schluessel 'PfadName' beim Zugriff auf die Metadatenschnittstelle.");
  EXPECT_EQ(meldung([&] { e.setzeWert("Dritter", 1L); }),
            "Unbekannter Schluessel 'Dritter' beim Zugriff auf die Metadatenschnittstelle.");
  EXPECT_EQ(meldung([&] { e.setzeWert(KEY_PfadName, 1L); }),
            "Unbekannter Schluessel 'PfadName' beim Zugriff auf die Metadatenschnittstelle.");
}

TEST(MetaModell, ContainerKeysAndLists) {
  const MetaContainerBeschreibung dt = {"/USt2A", 1, nullptr, -1, "/USt2A/Usb"};
  // Index fields may be given by name or by full path; the empty middle entry stands for no field.
  const MetaContainerBeschreibung abschnitt = {"/USt2A/Allgemeine_Angaben", 0,
                                               "Nr,,/USt2A/Allgemeine_Angaben/Pfad", 5, nullptr};
  MetaContainer datenteil(dt);
  MetaContainer sektion(abschnitt);
  // The parent gets its value before the child, whose list below starts with the parent's 1 and
  // ends with its own 0.
  datenteil.setzeMaxIndices(nullptr, dt.maxIndex);
  sektion.setzeMaxIndices(&datenteil, abschnitt.maxIndex);
  datenteil.fuegeKindHinzu(&sektion);

  FakeMetaFeld nr("Nr", "/USt2A/Allgemeine_Angaben/Nr", "Nr");
  FakeMetaFeld perPfad("Pfad", "/USt2A/Allgemeine_Angaben/Pfad", "u1");
  FakeMetaFeld normal("3000601", "/USt2A/Allgemeine_Angaben/3000601", "3000601");
  sektion.fuegeFeldHinzu(&nr);
  sektion.fuegeFeldHinzu(&normal);
  sektion.fuegeFeldHinzu(&perPfad);

  EXPECT_EQ(sektion.getName(), "Allgemeine_Angaben");
  EXPECT_EQ(boost::any_cast<MetaText>(sektion.getWert(KEY_Name)), "Allgemeine_Angaben");
  EXPECT_EQ(boost::any_cast<MetaText>(sektion.getWert(KEY_PfadName)), "/USt2A/Allgemeine_Angaben");
  EXPECT_TRUE(sektion.getWert(KEY_MaxIndex).empty());  // maxIndex 0: no value ...
  EXPECT_EQ(boost::any_cast<MetaMaxIndices>(sektion.getWert(KEY_MaxIndices)),
            (MetaMaxIndices{1, 0}));  // ... but listed
  EXPECT_EQ(boost::any_cast<MetaMaxUsb>(sektion.getWert(KEY_MaxUSB)), 5);
  EXPECT_TRUE(datenteil.getWert(KEY_MaxUSB).empty());
  EXPECT_EQ(boost::any_cast<MetaMaxIndex>(datenteil.getWert(KEY_MaxIndex)), 1);
  // The key holds a typed null pointer, not an empty any, so the cast succeeds before a field has
  // been set.
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(datenteil.getWert(KEY_USBIndexFeld)), nullptr);
  EXPECT_EQ(sektion.getIndexFeldNamen(),
            (std::vector<std::string>{"Nr", "", "/USt2A/Allgemeine_Angaben/Pfad"}));
  // The empty entry kept among the names yields no field here, so three names lead to two fields
  // and positions in the two lists do not correspond.
  MetaIndexFelder index = boost::any_cast<MetaIndexFelder>(sektion.getWert(KEY_IndexFields));
  EXPECT_EQ(*index, (MetaFeldListe{&nr, &perPfad}));

  // The lists appear only when published.
  EXPECT_TRUE(sektion.getWert(KEY_FelderListe).empty());
  sektion.veroeffentliche();
  datenteil.veroeffentliche();
  EXPECT_EQ(boost::any_cast<MetaFeldListe>(sektion.getWert(KEY_FelderListe)),
            (MetaFeldListe{&nr, &normal, &perPfad}));
  EXPECT_EQ(boost::any_cast<MetaContainerListe>(datenteil.getWert(KEY_ContainerListe)),
            MetaContainerListe{&sektion});
  EXPECT_TRUE(boost::any_cast<MetaRegelListe>(sektion.getWert(KEY_RegelListe)).empty());
  EXPECT_EQ(meldung([&] { sektion.getWert(KEY_Fehlercode); }),
            "Unbekannter Schluessel 'Fehlercode' beim Zugriff auf die Metadatenschnittstelle.");

  datenteil.setzeWert(KEY_USBIndexFeld, MetaFeldZeiger{&normal});
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(datenteil.getWert(KEY_USBIndexFeld)), &normal);
  datenteil.setzeUsbIndexFeldName("/USt2A/Usb");
  EXPECT_EQ(datenteil.getUsbIndexFeldName(), "/USt2A/Usb");
}

TEST(MetaModell, RuleReferencesBecomeOwnedIdentifiers) {
  FakeMetaFeld a("3000601", "/UOz7C/B/8843416", "3000601");
  FakeMetaFeld b("3000602", "/UBs9D/Y/7769601", "3000602");
  FakeMetaDatenart datenart;
  datenart.fuegeHinzu(a);
  datenart.fuegeHinzu(b);
  auto feldVonNummer = [&](int n) -> const IMetaFeld* { return n == 0 ? &a : n == 1 ? &b : nullptr; };

  // Serves as the qualifier of the third reference below: its text 2 becomes index 2 of field
  // 3000602.
  const MetaRegelFeldReferenz naechste = {1, "2", -2, nullptr, nullptr};
  const MetaRegelFeldReferenz refs[] = {
      {0, "1,x,3", 4, "Q", nullptr},    // non-numeric index skipped, qualifier from its text
      {99, "1", -2, nullptr, nullptr},  // names no field: left out
      {1, nullptr, -2, "", &naechste},  // qualifier from the next reference
      {0, "", -2, nullptr, nullptr},
  };
  // The 4 is the number of entries in refs and has to change with it, since the pointer carries no
  // length.
  const MetaRegelBeschreibung r = {"R1", "/USt2A/A/R1", "E1", "Text $x$", "FEHLER", 4, refs, "3000602"};
  MetaRegel regel(datenart, feldVonNummer, r);

  EXPECT_EQ(regel.getName(), "R1");
  EXPECT_EQ(boost::any_cast<MetaText>(regel.getWert(KEY_PfadName)), "/USt2A/A/R1");
  EXPECT_EQ(boost::any_cast<MetaText>(regel.getWert(KEY_Fehlercode)), "E1");
  EXPECT_EQ(boost::any_cast<MetaText>(regel.getWert(KEY_Fehlertext)), "Text $x$");
  EXPECT_EQ(boost::any_cast<MetaText>(regel.getWert(KEY_Regelart)), "FEHLER");
  for (const std::string& leer : {KEY_Container, KEY_RefVordrucke, KEY_RefIdentifier})
    EXPECT_TRUE(regel.getWert(leer).empty()) << leer;

  const MetaRefFelder refFelder = boost::any_cast<MetaRefFelder>(regel.getWert(KEY_RefFelder));
  ASSERT_EQ(refFelder.size(), 1u);
  // One entry for each reference whose number finds a field, in order and with repeats: 0, 99, 1,
  // 0 give a, b, a.
  EXPECT_EQ(refFelder.at(""), (MetaFeldListe{&a, &b, &a}));

  const MetaRefIdentifierIntern ids =
      boost::any_cast<MetaRefIdentifierIntern>(regel.getWert(KEY_ReferenzierteFeldIdentifierIntern));
  ASSERT_EQ(ids.size(), 3u);
  // Keyed by path and index count, because two of the identifiers share the path 3000601. The
  // lookup then does not depend on the order of the pointers.
  std::map<std::string, const RtInternalIdentifier*> nachText;
  for (const RtInternalIdentifier* id : ids)
    nachText[id->getPath() + "/" + std::to_string(id->getIndizes().size())] = id;
  const RtInternalIdentifier* erster = nachText.at("3000601/2");
  EXPECT_EQ(erster->getIndizes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(erster->getUsb(), 4);
  EXPECT_TRUE(erster->getQualifier().isName());
  EXPECT_EQ(erster->getQualifier().getName(), "Q");
  const RtInternalIdentifier* dritter = nachText.at("3000602/0");
  ASSERT_TRUE(dritter->getQualifier().isIdentifier());
  EXPECT_EQ(dritter->getQualifier().getIdentifier()->getPath(), "3000602");
  EXPECT_EQ(dritter->getQualifier().getIdentifier()->getIndizes(), std::vector<int>{2});
  EXPECT_TRUE(nachText.at("3000601/0")->getQualifier().isEmpty());

  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(regel.getWert(KEY_Fehlerfeld)), &b);
  // The parameters leave the stored text unchanged, but the key is checked as in getWert().
  const boost::any params =
      regel.getWertParams(KEY_Fehlercode, {boost::any(1), boost::any(std::string("x"))});
  EXPECT_EQ(boost::any_cast<MetaText>(params), "E1");
  EXPECT_THROW(regel.getWertParams("MaxIndex", {}), SchluesselNichtDefiniertException);

  const MetaContainerBeschreibung c = {"/USt2A/A", 0, nullptr, -1, nullptr};
  MetaContainer container(c);
  container.fuegeRegelHinzu(&regel);
  // Adding the same rule again must not produce a second entry.
  container.fuegeRegelHinzu(&regel);
  container.veroeffentliche();
  EXPECT_EQ(boost::any_cast<MetaRegelListe>(container.getWert(KEY_RegelListe)), MetaRegelListe{&regel});
}

TEST(MetaModell, RuleWithUnknownErrorFieldAndNoKnownReferences) {
  FakeMetaDatenart datenart;
  const MetaRegelFeldReferenz refs[] = {{7, "1", -2, nullptr, nullptr}};
  const MetaRegelBeschreibung r = {"R2", "/X/R2", "E2", "", "HINWEIS", 1, refs, "gibtsnicht"};
  MetaRegel regel(
      datenart, [](int) -> const IMetaFeld* { return nullptr; }, r);
  // An error field that cannot be found is stored as a null pointer; building the rule does not
  // fail.
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(regel.getWert(KEY_Fehlerfeld)), nullptr);
  const MetaRefFelder refFelder = boost::any_cast<MetaRefFelder>(regel.getWert(KEY_RefFelder));
  // The entry under the empty name exists even if no reference finds a field, so at() does not
  // throw.
  ASSERT_EQ(refFelder.size(), 1u);
  EXPECT_TRUE(refFelder.at("").empty());
  EXPECT_TRUE(
      boost::any_cast<MetaRefIdentifierIntern>(regel.getWert(KEY_ReferenzierteFeldIdentifierIntern)).empty());
}

TEST(MetaModell, FieldListsOfADataTakeOver) {
  // Semicolons separate the fields and the bracketed indices are optional. A -1 is kept as an
  // index value, and the usb part, which the text does not give, becomes -2.
  const std::vector<RtInternalIdentifier> felder = parseZielfelder("3000601[1,-1];3000602[2];ohne");
  ASSERT_EQ(felder.size(), 3u);
  EXPECT_EQ(felder[0].getPath(), "3000601");
  EXPECT_EQ(felder[0].getIndizes(), (std::vector<int>{1, -1}));
  EXPECT_EQ(felder[0].getUsb(), -2);
  EXPECT_EQ(felder[1].getIndizes(), std::vector<int>{2});
  EXPECT_EQ(felder[2].getPath(), "ohne");
  EXPECT_TRUE(felder[2].getIndizes().empty());
  EXPECT_TRUE(parseZielfelder("").empty());
  EXPECT_THROW(parseZielfelder("a[x]"), std::invalid_argument);

  const QuelldatenartBeschreibung q("10", "Vorjahr", 2014, "", "1.0", "main", true, false, '.',
                                    "a[1];b[1,2]");
  EXPECT_EQ(q.datenart, "10");
  EXPECT_EQ(q.vz, 2014);
  EXPECT_FALSE(q.encodingUtf8);
  EXPECT_EQ(q.dezimaltrenner, '.');
  ASSERT_EQ(q.referenzierteQuellfelder.size(), 2u);
  std::set<std::string> pfade;
  // The elements are pointers, so the paths are compared instead of the addresses.
  for (const RtInternalIdentifier* id : q.referenzierteQuellfelder) pfade.insert(id->getPath());
  EXPECT_EQ(pfade, (std::set<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace briselrules_35_0
