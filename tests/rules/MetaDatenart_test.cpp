/*
 * Builds small data-kind models through the test-support factories and queries them through the
 * generic key interface: getWert for keys that stand alone, getWertParams for keys that take
 * arguments. Answers come back in a boost::any, so the helpers unpack them with a cast to the
 * exact type and a wrong stored type fails the test just like a wrong value. The tests go from
 * stored values and reported keys over look-ups and their errors to the setters and the
 * mandatory-field answer. That answer depends on order: it has no value until
 * setzeAdditivPflichtfeld has been called, even with an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IXMLReaderWriter.h"
#include "rules/engine/LoggerImpl.h"
#include "rules/engine/MetaContainer.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/MetaLokalePflichtInfo.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/QuelldatenartBeschreibung.h"
#include "rules/engine/SchluesselNichtDefiniertException.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtIdentifierPattern.h"
#include "rules/values/RtInternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/KleineMetaTabellen.h"

namespace briselrules_35_0 {
namespace {

using ust_test::kleineDatenart;
using ust_test::mehrdeutigeDatenart;

// Wraps one argument as the parameter list of getWertParams. The any must hold a std::string,
// because the look-up keys compare the stored type and refuse anything else.
std::vector<boost::any> text(const std::string& s) { return {boost::any(s)}; }

// Looks a field up by unique name or path. An unknown name gives a null pointer instead of an
// exception, so callers assert on the result before they dereference it.
const IMetaFeld* feld(const MetaDatenartVZApp& meta, const std::string& name) {
  return boost::any_cast<MetaFeldZeiger>(meta.getWertParams(KEY_MetaFeld, text(name)));
}

// Takes the full path of a container, such as "/DT1/Zeilen". As with fields, an unknown path gives
// null.
const IMetaContainer* container(const MetaDatenartVZApp& meta, const std::string& pfad) {
  return boost::any_cast<MetaContainerZeiger>(meta.getWertParams(KEY_MetaContainer, text(pfad)));
}

// Reads a key and insists on its exact type T. An any_cast by value throws boost::bad_any_cast
// both for another type and for an empty any, so optional keys have to be tested with empty()
// instead of this helper.
template <typename T>
T wert(const IMetaEntity& e, const std::string& schluessel) {
  return boost::any_cast<T>(e.getWert(schluessel));
}

TEST(MetaDatenart, NameAndStoredKeysWithTheirExactTypes) {
  const auto meta = kleineDatenart();
  // The name is joined with underscores from values that are also readable as keys: "test"
  // (KEY_Anwendung), "99" (KEY_Datenart), "2015" (KEY_VZ) and "35.0.1" (KEY_QOVersion).
  EXPECT_EQ(meta->getName(), "test_99_2015_35.0.1");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_Datenart), "99");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_LangName), "Testdatenart");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_VZ), "2015");
  // A kind based on a year has no application version. The key is still known, so the answer is an
  // empty any and not an exception.
  EXPECT_TRUE(meta->getWert(KEY_AppVersion).empty());
  EXPECT_EQ(wert<MetaDatum>(*meta, KEY_VZFuerDatumsErgaenzung), boost::gregorian::date(2014, 1, 1));
  EXPECT_EQ(wert<MetaText>(*meta, KEY_Anwendung), "test");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_Version), "1.0");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_BranchUrsprung), "main");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_QOVersion), "35.0.1");
  EXPECT_EQ(wert<MetaZeichen>(*meta, KEY_Dezimaltrenner), ',');
  EXPECT_TRUE(wert<MetaFlag>(*meta, KEY_VZbasiert));
  EXPECT_TRUE(meta->getWert(KEY_MaxAnzahlUSB).empty());
  EXPECT_EQ(wert<MetaText>(*meta, KEY_QOServletname), "Testgenerator");
  EXPECT_EQ(wert<MetaText>(*meta, KEY_QOHostname), "testhost");
  EXPECT_TRUE(wert<MetaFlag>(*meta, KEY_Feldnamen_Eindeutig));
  EXPECT_FALSE(wert<MetaFlag>(*meta, KEY_Teilgenerierung));
  EXPECT_TRUE(wert<MetaFlag>(*meta, KEY_MitOberflaeche));
  EXPECT_TRUE(wert<MetaFlag>(*meta, KEY_Jahressteuer));
  EXPECT_TRUE(wert<MetaFlag>(*meta, KEY_EncodingUTF8));
  EXPECT_TRUE(wert<MetaFlag>(*meta, KEY_IndexFields));
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // two macro arguments.
  EXPECT_EQ(wert<MetaTextMenge>(*meta, KEY_ApplikationsBedingungen), (MetaTextMenge{"BedA", "BedB"}));
  EXPECT_EQ(wert<MetaXMLReader>(*meta, KEY_XMLReader), nullptr);
  EXPECT_EQ(wert<MetaXMLWriter>(*meta, KEY_XMLWriter), nullptr);
  // The items of a name that occurs twice are appended to one list.
  const MetaSortInfo sort = wert<MetaSortInfo>(*meta, KEY_SortInfo);
  // These size checks are ASSERTs because the following at() and index accesses would be invalid
  // on a shorter result.
  ASSERT_EQ(sort.size(), 1u);
  const auto& zeilen = sort.at("/DT1/Zeilen");
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0], std::make_pair(std::string("Art"), SortOrder_def::AUFSTEIGEND));
  EXPECT_EQ(zeilen[1], std::make_pair(std::string("Wert"), SortOrder_def::ABSTEIGEND));
  EXPECT_EQ(zeilen[2].first, "Text");
  // Only the Datenteile, in table order.
  const MetaContainerListe datenteile = wert<MetaContainerListe>(*meta, KEY_ContainerListe);
  // The next checks compare addresses: the list and the path look-up must hand out the same
  // container objects, not equal copies.
  ASSERT_EQ(datenteile.size(), 2u);
  EXPECT_EQ(datenteile[0], container(*meta, "/DT1"));
  EXPECT_EQ(datenteile[1], container(*meta, "/DT2"));
  // For these keys the any itself is empty, which differs from a typed but empty container.
  // KEY_ZielDatenart and KEY_QuellDatenarten are among them although getSchluessel does not report
  // them for this kind, so an unreported key need not raise.
  for (const std::string& leer :
       {KEY_ZielDatenart, KEY_QuellDatenarten, KEY_EinfuelldatenAusVorjahr, KEY_DatenuebernahmeInnerhalbVonVZ,
        KEY_AdditivPflichtfeld, KEY_PflichtFelder})
    EXPECT_TRUE(meta->getWert(leer).empty()) << leer;
}

// getSchluessel describes what a kind reports, not what it can answer: KEY_MetaFeldEindeutig is
// missing from the set and yet works through getWertParams. The expected sizes build on each
// other, 33 here and 33 + 3 = 36 for the kind with take-over, so a new key changes the counts in
// more than one place.
TEST(MetaDatenart, ReportedKeysLeaveOutTheTakeOverKeysOfATargetKind) {
  const auto meta = kleineDatenart();
  const std::set<std::string>& s = meta->getSchluessel();
  EXPECT_EQ(s.size(), 33u);
  for (const std::string& fehlt :
       {KEY_QuellDatenarten, KEY_ZielDatenart, KEY_ZuordnungEinfuelldaten,
        KEY_ZuordnungReferenzierteQuellfelder, KEY_ZuordnungBenoetigteZielFelder, KEY_MetaFeldEindeutig})
    EXPECT_EQ(s.count(fehlt), 0u) << fehlt;
  EXPECT_EQ(s.count(KEY_QOHostname), 1u);
  EXPECT_EQ(s.count(KEY_QOServletname), 1u);
  // With take-over the three keys of a target kind stay.
  const auto mit = mehrdeutigeDatenart();
  EXPECT_EQ(mit->getSchluessel().size(), 36u);
  EXPECT_EQ(mit->getSchluessel().count(KEY_ZielDatenart), 1u);
  // Take-over does not make a kind a source: the key for required target fields stays out even
  // here.
  EXPECT_EQ(mit->getSchluessel().count(KEY_ZuordnungBenoetigteZielFelder), 0u);
}

TEST(MetaDatenart, AVariantWithoutYearAndWithoutUniqueNames) {
  const auto meta = mehrdeutigeDatenart();
  // Where the year stood in the name of the other model, this one has its application version
  // "2.1".
  EXPECT_EQ(meta->getName(), "test_98_2.1_35.0.1");
  EXPECT_TRUE(meta->getWert(KEY_VZ).empty());
  EXPECT_EQ(wert<MetaText>(*meta, KEY_AppVersion), "2.1");
  // Has a value here, while the same key gives an empty any in the small model.
  EXPECT_EQ(wert<MetaMaxAnzahlUsb>(*meta, KEY_MaxAnzahlUSB), 4L);
  EXPECT_EQ(wert<MetaZeichen>(*meta, KEY_Dezimaltrenner), '.');
  EXPECT_FALSE(wert<MetaFlag>(*meta, KEY_Feldnamen_Eindeutig));
  EXPECT_FALSE(wert<MetaFlag>(*meta, KEY_IndexFields));
  // Without conditions the answer is still a typed set, just with no elements. The cast in wert
  // would throw if the any were empty, so this line checks both the type and the emptiness. The
  // same goes for the sort information below.
  EXPECT_TRUE(wert<MetaTextMenge>(*meta, KEY_ApplikationsBedingungen).empty());
  EXPECT_TRUE(wert<MetaSortInfo>(*meta, KEY_SortInfo).empty());
  // Two fields "Betrag": only their unique names and paths find them.
  const IMetaFeld* x = feld(*meta, "X.Betrag");
  const IMetaFeld* y = feld(*meta, "/A/Y/Betrag");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  // Both fields carry the name "Betrag" but must be separate objects. The plain name is no look-up
  // key here and gives null.
  EXPECT_NE(x, y);
  EXPECT_EQ(x->getName(), "Betrag");
  EXPECT_EQ(feld(*meta, "Betrag"), nullptr);
  // KEY_MetaFeldEindeutig is stricter than KEY_MetaFeld: it accepts the unique name "Y.Betrag" but
  // not the path of the same field.
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(meta->getWertParams(KEY_MetaFeldEindeutig, text("Y.Betrag"))), y);
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(meta->getWertParams(KEY_MetaFeldEindeutig, text("/A/Y/Betrag"))),
            nullptr);
}

TEST(MetaDatenart, KeysThatNeedAParameterAndSourceOnlyKeys) {
  const auto meta = kleineDatenart();
  struct Case {
    std::string schluessel;
    std::string meldung;
  };
  // Tail shared by the messages of the keys that need a parameter. The key in front of it is the
  // quoted text, which for KEY_MetaFeldEindeutig reads "KEY_MetaFeldUnique".
  const std::string zusatz = "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().";
  // Three kinds of refusal are covered: keys that need a parameter, a key reserved for source data
  // kinds, and unknown keys. The lower-case "dezimaltrenner" shows that keys are compared with
  // regard to case.
  for (const Case& c :
       {Case{KEY_MetaContainer, "Fuer den Schluessel 'KEY_MetaContainer" + zusatz},
        Case{KEY_MetaRegel, "Fuer den Schluessel 'KEY_MetaRegel" + zusatz},
        Case{KEY_MetaFeld, "Fuer den Schluessel 'KEY_MetaFeld" + zusatz},
        Case{KEY_MetaFeldEindeutig, "Fuer den Schluessel 'KEY_MetaFeldUnique" + zusatz},
        Case{KEY_SortedData, "Fuer den Schluessel 'KEY_SortedData" + zusatz},
        Case{KEY_ZuordnungReferenzierteQuellfelder,
             "Der Schluessel 'ZuordnungReferenzierteQuellfelder' darf nur fuer Quelldatenarten und "
             "nur auf den Quelldatenartmetadaten aufgerufen werden."},
        Case{"Unbekannt", "Unbekannter Schluessel 'Unbekannt' beim Zugriff auf die Metadatenschnittstelle."},
        Case{"dezimaltrenner",
             "Unbekannter Schluessel 'dezimaltrenner' beim Zugriff auf die "
             "Metadatenschnittstelle."}}) {
    EXPECT_THROW_MSG(meta->getWert(c.schluessel), std::runtime_error, c.meldung) << c.schluessel;
    // Other keys through getWertParams answer as getWert, with its errors.
    if (c.schluessel == KEY_ZuordnungReferenzierteQuellfelder || c.schluessel == "Unbekannt") {
      // The look-up keys are left out here because getWertParams handles them itself and complains
      // about the number of parameters instead.
      EXPECT_THROW_MSG(meta->getWertParams(c.schluessel, {}), std::runtime_error, c.meldung);
    }
  }
  // The loop caught this error as std::runtime_error; callers can also catch the more specific
  // type.
  EXPECT_THROW(meta->getWert("Unbekannt"), SchluesselNichtDefiniertException);
  // A key that needs no parameter ignores a surplus one, whatever its type, and answers as getWert
  // would.
  EXPECT_EQ(boost::any_cast<MetaText>(meta->getWertParams(KEY_Datenart, {boost::any(1)})), "99");
  EXPECT_THROW_MSG(
      meta->getWertParams(KEY_ZuordnungBenoetigteZielFelder, {}), std::runtime_error,
      "Der Schluessel 'ZuordnungBenoetigteZielFelder' darf nur fuer Quelldatenarten und nur auf den "
      "Quelldatenartmetadaten aufgerufen werden.");
  EXPECT_THROW_MSG(meta->getWertParams(KEY_ZuordnungEinfuelldaten, {}), std::runtime_error,
                   "Der Schluessel 'ZuordnungEinfuelldaten' darf nur fuer Quelldatenarten und nur auf den "
                   "Quelldatenartmetadaten aufgerufen werden.");
  // The take-over keys check their parameters first, so an empty list is reported as a wrong
  // count: three are expected.
  EXPECT_THROW_MSG(meta->getWertParams(KEY_DatenuebernahmeInnerhalbVonVZ, {}), std::runtime_error,
                   "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 3 sein.");
  EXPECT_THROW(meta->getWertParams(KEY_EinfuelldatenAusVorjahr, {}), std::runtime_error);
}

TEST(MetaDatenart, TheMetaDataOfASourceDataKind) {
  const auto ziel = kleineDatenart();
  // The last argument lists the referenced source fields, separated by semicolons. Its two entries
  // come back as the two identifiers of KEY_ZuordnungReferenzierteQuellfelder below.
  const QuelldatenartBeschreibung beschreibung("10", "Vorjahr", 2014, "", "1.0", "main", true, false, '.',
                                               "3000601[1,1];3000602[1,1]");
  // The target kind is handed over as a raw pointer. Since ziel is declared first, it is destroyed
  // after quelle.
  const MetaDatenartVZApp quelle(beschreibung, ziel.get());
  // A source kind has a shorter name than a target kind: only "10" and the year 2014, without
  // application or version.
  EXPECT_EQ(quelle.getName(), "10_2014");
  EXPECT_TRUE(quelle.istQuelldatenart());
  // A source data kind reports every key.
  EXPECT_EQ(quelle.getSchluessel().size(), 38u);
  EXPECT_EQ(wert<MetaText>(quelle, KEY_VZ), "2014");
  EXPECT_EQ(wert<MetaZeichen>(quelle, KEY_Dezimaltrenner), '.');
  EXPECT_FALSE(wert<MetaFlag>(quelle, KEY_EncodingUTF8));
  EXPECT_EQ(wert<MetaRefIdentifierIntern>(quelle, KEY_ZuordnungReferenzierteQuellfelder).size(), 2u);
  // Being named in the reference list does not create a field: "3000601" is a known reference, but
  // the field look-up gives null.
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(quelle.getWertParams(KEY_MetaFeld, text("3000601"))), nullptr);
  // The validation view must repeat what the keys say about year, decimal separator and source
  // role, as checks run through this object.
  const IMetaDataValidierung& meta = quelle.getMetaDataValidierung();
  EXPECT_TRUE(meta.istQuelldatenart());
  EXPECT_EQ(meta.getVZ(), 2014);
  EXPECT_EQ(meta.getDezimaltrenner(), '.');
  // The source-only keys pass their check and reach the take-over.
  EXPECT_THROW_MSG(quelle.getWertParams(KEY_ZuordnungBenoetigteZielFelder, {}), std::runtime_error,
                   "Der Schluessel 'ZuordnungBenoetigteZielFelder' kann nicht beantwortet werden: die "
                   "Datenuebernahme ist in "
                   "dieser Laufzeit nicht verfuegbar.");
}

TEST(MetaDatenart, LookUpsByPathNameAndTheirParameterErrors) {
  const auto meta = kleineDatenart();
  // "1000" is the unique name, and the path must lead to the same object. The plain name "Name"
  // and an empty string find nothing.
  const IMetaFeld* name = feld(*meta, "1000");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(feld(*meta, "/DT1/Allgemein/Name"), name);
  EXPECT_EQ(feld(*meta, "Name"), nullptr);
  EXPECT_EQ(feld(*meta, ""), nullptr);
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(meta->getWertParams(KEY_MetaFeldEindeutig, text("1000"))), name);
  EXPECT_EQ(boost::any_cast<MetaFeldZeiger>(meta->getWertParams(KEY_MetaFeldEindeutig, text("nichts"))),
            nullptr);
  // Internal numbers may have gaps: 21 leads to a field although 11, a smaller number, gives null.
  EXPECT_EQ(meta->feldVonNummer(0), name);
  EXPECT_EQ(meta->feldVonNummer(21), feld(*meta, "2001"));
  EXPECT_EQ(meta->feldVonNummer(11), nullptr);

  // Rules can be found by name or by full path, and both ways must give the same object.
  const auto* r1 = boost::any_cast<MetaRegelZeiger>(meta->getWertParams(KEY_MetaRegel, text("R1")));
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(boost::any_cast<MetaRegelZeiger>(meta->getWertParams(KEY_MetaRegel, text("/DT1/Allgemein/R1"))),
            r1);
  EXPECT_EQ(boost::any_cast<MetaRegelZeiger>(meta->getWertParams(KEY_MetaRegel, text("R9"))), nullptr);
  EXPECT_EQ(container(*meta, "/DT9"), nullptr);

  struct Case {
    std::string schluessel;
    std::string erwartet;
  };
  // The last part of the type message depends on the key, so each case names its own expected role
  // of the parameter.
  for (const Case& c : {Case{KEY_MetaFeld, "Feldpfad"}, Case{KEY_MetaRegel, "Regelpfad"},
                        Case{KEY_MetaContainer, "Pfadname"}, Case{KEY_MetaFeldEindeutig, "UniqueName"}}) {
    EXPECT_THROW_MSG(meta->getWertParams(c.schluessel, {}), std::runtime_error,
                     "Anzahl der Parameter muss 1 sein");
    // Unlike keys that need no parameter, a look-up key refuses a surplus one even when the first
    // is valid.
    EXPECT_THROW_MSG(meta->getWertParams(c.schluessel, {boost::any(std::string("a")), boost::any(1)}),
                     std::runtime_error, "Anzahl der Parameter muss 1 sein");
    // An int where a std::string is expected gives a readable std::runtime_error and not a bare
    // boost::bad_any_cast.
    EXPECT_THROW_MSG(meta->getWertParams(c.schluessel, {boost::any(42)}), std::runtime_error,
                     "Falscher Datentyp fuer Parameter (erwartet: std::string als " + c.erwartet + ").");
  }
}

TEST(MetaDatenart, ContainersRulesAndUsbIndexFields) {
  const auto meta = kleineDatenart();
  const IMetaContainer* dt1 = container(*meta, "/DT1");
  const IMetaContainer* zeilen = container(*meta, "/DT1/Zeilen");
  const IMetaContainer* dt2 = container(*meta, "/DT2");
  // Stops the test before the pointers are dereferenced if one of the paths is not found.
  ASSERT_TRUE(dt1 && zeilen && dt2);
  EXPECT_EQ(wert<MetaMaxIndices>(*zeilen, KEY_MaxIndices), (MetaMaxIndices{1, 5}));
  EXPECT_EQ(wert<MetaMaxIndices>(*container(*meta, "/DT2/Kopf"), KEY_MaxIndices), (MetaMaxIndices{3, 0}));
  // Lists direct children only: "/DT1" contains "Allgemein" and "Zeilen", in table order.
  EXPECT_EQ(wert<MetaContainerListe>(*dt1, KEY_ContainerListe),
            (MetaContainerListe{container(*meta, "/DT1/Allgemein"), zeilen}));
  EXPECT_EQ(wert<MetaFeldListe>(*zeilen, KEY_FelderListe),
            (MetaFeldListe{feld(*meta, "1007"), feld(*meta, "1008"), feld(*meta, "1009")}));
  // This key answers with a pointer to a field list, hence the extra star. The row container has
  // one index field, 1007, whose value tells its rows apart.
  EXPECT_EQ(*wert<MetaIndexFelder>(*zeilen, KEY_IndexFields), (MetaFeldListe{feld(*meta, "1007")}));
  const MetaRegelListe regeln = wert<MetaRegelListe>(*container(*meta, "/DT1/Allgemein"), KEY_RegelListe);
  ASSERT_EQ(regeln.size(), 1u);
  EXPECT_EQ(regeln[0]->getName(), "R1");
  // The Usb index field of a Datenteil; the other Datenteil has none.
  EXPECT_EQ(wert<MetaFeldZeiger>(*dt2, KEY_USBIndexFeld), feld(*meta, "/DT2/Kopf/UsbNr"));
  EXPECT_EQ(wert<MetaFeldZeiger>(*dt1, KEY_USBIndexFeld), nullptr);
  // The validation data gives plain names here, while KEY_USBIndexFeld gives the field object.
  EXPECT_EQ(meta->getMetaDataValidierung().getUsbIndexFeldNamen(), std::vector<std::string>{"UsbNr"});

  // The rules find their fields through the data kind.
  const IMetaRegel* r1 = boost::any_cast<MetaRegelZeiger>(meta->getWertParams(KEY_MetaRegel, text("R1")));
  EXPECT_EQ(wert<MetaRefFelder>(*r1, KEY_RefFelder).at(""),
            (MetaFeldListe{feld(*meta, "1000"), feld(*meta, "1008")}));
  EXPECT_EQ(wert<MetaFeldZeiger>(*r1, KEY_Fehlerfeld), feld(*meta, "1001"));
  // The rule's own identifiers use the unique names. Collecting their paths in a set makes the
  // comparison independent of the order in which they are delivered.
  const auto ids = wert<MetaRefIdentifierIntern>(*r1, KEY_ReferenzierteFeldIdentifierIntern);
  ASSERT_EQ(ids.size(), 2u);
  std::set<std::string> namen;
  for (const RtInternalIdentifier* id : ids) namen.insert(id->getPath());
  EXPECT_EQ(namen, (std::set<std::string>{"1000", "1008"}));
  const IMetaRegel* r2 = boost::any_cast<MetaRegelZeiger>(meta->getWertParams(KEY_MetaRegel, text("R2")));
  // at() throws for a missing entry, so a rule without referenced fields must still carry an entry
  // with an empty list.
  EXPECT_TRUE(wert<MetaRefFelder>(*r2, KEY_RefFelder).at("").empty());
  EXPECT_EQ(wert<MetaFeldZeiger>(*r2, KEY_Fehlerfeld), nullptr);
}

TEST(MetaDatenart, SetterKeysAndValueTables) {
  auto meta = kleineDatenart();
  // The meta data owns what it is given (the sanitizer run shows the delete).
  const IXMLReader* reader = new IXMLReader();
  // Handing over the same pointer twice must not delete it. A setter that freed the old object
  // without comparing first would leave the model with a dangling pointer, and a second delete
  // would follow at destruction.
  meta->setzeXMLReader(reader);
  meta->setzeXMLReader(reader);
  meta->setzeXMLWriter(new IXMLWriter());
  EXPECT_EQ(wert<MetaXMLReader>(*meta, KEY_XMLReader), reader);
  EXPECT_NE(wert<MetaXMLWriter>(*meta, KEY_XMLWriter), nullptr);

  // An empty list counts as stored: the key now answers with a typed empty list, where before the
  // call it had no value at all. The mandatory-field answer depends on this difference.
  meta->setzeAdditivPflichtfeld({});
  EXPECT_TRUE(wert<MetaAdditivPflichtfeld>(*meta, KEY_AdditivPflichtfeld).empty());

  // Asking before a table is stored is allowed and gives an empty table.
  EXPECT_TRUE(meta->wertZuordnungFuer("/DT1/Allgemein/Name", "Ziel").empty());
  const MetaWertZuordnung tabelle{{"1", "J"}, {"2", "N"}};
  // Tables are filed under the field path and the target name joined by a semicolon, while
  // wertZuordnungFuer takes the two parts separately. Another target name under the same path
  // finds nothing.
  meta->setzeWertZuordnungen({{"/DT1/Allgemein/Name;Ziel", tabelle}});
  MetaWertZuordnung kopie = meta->wertZuordnungFuer("/DT1/Allgemein/Name", "Ziel");
  EXPECT_EQ(kopie, tabelle);
  kopie.clear();
  EXPECT_EQ(meta->wertZuordnungFuer("/DT1/Allgemein/Name", "Ziel"), tabelle);
  EXPECT_TRUE(meta->wertZuordnungFuer("/DT1/Allgemein/Name", "Anderes").empty());
  // The field's "WertZuordnung" asks the same table under its path.
  const IMetaFeld* name = feld(*meta, "1000");
  EXPECT_EQ(boost::any_cast<MetaWertZuordnung>(name->getWertParams(KEY_WertZuordnung, text("Ziel"))),
            tabelle);
  EXPECT_TRUE(boost::any_cast<MetaWertZuordnung>(name->getWertParams(KEY_WertZuordnung, text("X"))).empty());
  EXPECT_THROW_MSG(name->getWertParams(KEY_WertZuordnung, {}), std::runtime_error,
                   "Anzahl der Parameter muss 1 sein");
  // The type of this parameter is not checked first, so boost::bad_any_cast comes through. It is
  // not a std::runtime_error, and a handler for the other errors would not catch it.
  EXPECT_THROW(name->getWertParams(KEY_WertZuordnung, {boost::any(1)}), boost::bad_any_cast);
}

TEST(MetaDatenart, SortedDataChecksItsParametersBeforeItSays) {
  const auto meta = kleineDatenart();
  DatenImpl daten;
  ErgebnisFacade ergebnis;
  // An any remembers the static type of what it is given. Passing &daten directly would store a
  // DatenImpl*, which a cast to IDaten* does not match, so the interface pointers are made first.
  IDaten* d = &daten;
  IErgebnis* e = &ergebnis;
  struct Case {
    std::vector<boost::any> parameter;
    std::string meldung;
  };
  // The checks run in order: count, first, second, third parameter. Each case gets everything
  // before its own check right, so exactly one message can result.
  for (const Case& c :
       {Case{{boost::any(d)},
             "To sort data, at least 2 parameters have to be specified (IDaten *, IErgebnis *). Additionally "
             "an "
             "optional Logger can be specified."},
        Case{{boost::any(e), boost::any(e)},
             "The first parameter for sorting must be the data to sort (IDaten*)."},
        Case{{boost::any(d), boost::any(d)},
             "The second parameter for sorting must be an IErgebnis* taking possible errors."},
        Case{{boost::any(d), boost::any(e), boost::any(1)},
             "The third parameter for sorting must be a logger (ILogger*)."}})
    EXPECT_THROW_MSG(meta->getWertParams(KEY_SortedData, c.parameter), std::runtime_error, c.meldung);
}

// The mandatory instances of a request, as (path, indices, Usb).
struct Instanz {
  std::string pfad;
  std::vector<int> indizes;
  int usb;
  // Needed because EXPECT_EQ compares whole vectors of instances.
  bool operator==(const Instanz& o) const { return pfad == o.pfad && indizes == o.indizes && usb == o.usb; }
};

// Sends a request and turns the answer into sorted plain values. The optional flag keeps apart two
// results that both give an empty vector: no value at all, and an answer without mandatory fields.
std::vector<Instanz> pflicht(const MetaDatenartVZApp& meta,
                             const std::vector<RtExternalIdentifier>& angefragt, bool* keinWert = nullptr) {
  MetaIdentifierMenge menge;
  // The set only borrows addresses of the elements of angefragt, which therefore has to outlive
  // the call.
  for (const RtExternalIdentifier& id : angefragt) menge.insert(&id);
  const boost::any antwort = meta.getWertParams(KEY_PflichtFelder, {boost::any(menge)});
  if (keinWert != nullptr) *keinWert = antwort.empty();
  std::vector<Instanz> ergebnis;
  if (antwort.empty()) return ergebnis;
  for (const IIdentifier* id : boost::any_cast<MetaIdentifierMenge>(antwort)) {
    // Everything needed is copied out before the identifier is deleted in the next step.
    ergebnis.push_back({id->getName(), id->getIndizes(), id->getUsb()});
    delete id;  // the caller owns the answer
  }
  // Sorted by path, then indices, then Usb, so expected lists must be written in that order:
  // "/DT1" before "/DT2", and {1, 0} before {2, 0}.
  std::sort(ergebnis.begin(), ergebnis.end(), [](const Instanz& a, const Instanz& b) {
    return std::tie(a.pfad, a.indizes, a.usb) < std::tie(b.pfad, b.indizes, b.usb);
  });
  return ergebnis;
}

TEST(MetaDatenart, MandatoryFieldsOfARequest) {
  auto meta = kleineDatenart();
  bool keinWert = false;
  // Never stored: no value.
  EXPECT_TRUE(pflicht(*meta, {RtExternalIdentifier("1000", {1, 1}, -2)}, &keinWert).empty());
  EXPECT_TRUE(keinWert);
  // A missing parameter gives an empty value here, where the look-up keys would raise an error.
  EXPECT_TRUE(meta->getWertParams(KEY_PflichtFelder, {}).empty());
  // From here on requests are answered from the fields' own lists; no local rules are added.
  meta->setzeAdditivPflichtfeld({});

  struct Case {
    const char* was;
    std::vector<RtExternalIdentifier> angefragt;
    // True expects an empty any. False with an empty erwartet means that the request was answered
    // but nothing is mandatory.
    bool keinWert;
    std::vector<Instanz> erwartet;
  };
  // The list [1, 2] explains three cases. A common first index 2 is in it and gives {2, 0}; a
  // common 3 is not and gives an empty answer. With the differing first indices 3 and 1 the
  // request is ignored and both list entries are returned. An Usb of -2 does not compete with
  // another one: -2 and 4 give 4, whereas 1 and 2 together give no value.
  const std::vector<Case> faelle = {
      {"empty request", {}, true, {}},
      {"two Usb",
       {RtExternalIdentifier("2000", {1, 1}, 1), RtExternalIdentifier("2001", {1, 1}, 2)},
       true,
       {}},
      {"unknown field", {RtExternalIdentifier("9999", {1, 1}, -2)}, true, {}},
      {"no indices", {RtExternalIdentifier("1000", std::vector<int>{}, -2)}, true, {}},
      // One Datenteil, common first index 2: "VordruckPflichtfeld" [1, 2] holds it.
      {"one Datenteil, common index",
       {RtExternalIdentifier("2000", {2, 1}, -2), RtExternalIdentifier("/DT2/Kopf/Name", {2, 1}, -2)},
       false,
       {{"/DT2/Kopf/Name", {2, 0}, -2}}},
      {"one Datenteil, index outside the list", {RtExternalIdentifier("2000", {3, 1}, 4)}, false, {}},
      {"one Datenteil, first indices differ",
       {RtExternalIdentifier("2000", {3, 1}, 4), RtExternalIdentifier("2001", {1, 1}, -2)},
       false,
       {{"/DT2/Kopf/Name", {1, 0}, 4}, {"/DT2/Kopf/Name", {2, 0}, 4}}},
      // "VordruckPflichtfeld" [0] holds every first index.
      {"list [0]", {RtExternalIdentifier("1001", {1, 1}, -2)}, false, {{"/DT1/Allgemein/Name", {1, 0}, -2}}},
      // Two Datenteile: the "Pflichtfeld" lists of all fields, without Usb.
      {"two Datenteile",
       {RtExternalIdentifier("1000", {1, 1}, -2), RtExternalIdentifier("2000", {1, 1}, 3)},
       false,
       {{"/DT1/Allgemein/Name", {0, 0}, -2}, {"/DT2/Kopf/Name", {1, 0}, -2}}},
  };
  for (const Case& c : faelle) {
    // This call also sets keinWert, so it has to come before the check of the flag.
    EXPECT_EQ(pflicht(*meta, c.angefragt, &keinWert), c.erwartet) << c.was;
    EXPECT_EQ(keinWert, c.keinWert) << c.was;
  }
  // A first parameter of another type: no value.
  EXPECT_TRUE(meta->getWertParams(KEY_PflichtFelder, {boost::any(1)}).empty());
}

TEST(MetaDatenart, LocalMandatoryRulesAddTheirInstances) {
  auto meta = kleineDatenart();
  // When 1007 exists in a row, 1008 of that row is mandatory.
  const MetaLokalePflichtInfo info(&meta->getMetaDataValidierung(), {parseIdentifierPattern("1007[1,-1]")},
                                   {parseIdentifierPattern("1008[1,-1,1]")}, "", "");
  // Replaces the stored rules. The rule was built on the validation data of this same model, so it
  // belongs to no other one.
  meta->setzeAdditivPflichtfeld({info});
  // The first entry comes from the field's own list [0] and appears without any rule. The second
  // comes from the rule: the request 1007[1,4] matches 1007[1,-1], and row 4 takes the place of -1
  // in 1008[1,-1,1], giving {1, 4, 1}. Answers use the full path even where the rule names 1008.
  const std::vector<Instanz> erwartet = {{"/DT1/Allgemein/Name", {1, 0}, -2},
                                         {"/DT1/Zeilen/Wert", {1, 4, 1}, -2}};
  EXPECT_EQ(pflicht(*meta, {RtExternalIdentifier("1007", {1, 4}, -2)}), erwartet);
}

}  // namespace
}  // namespace briselrules_35_0
