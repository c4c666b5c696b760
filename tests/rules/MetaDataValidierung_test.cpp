/*
 * Checks the metadata queries of a data kind against two small sets of tables. kleineDatenart is
 * VZ-based, UTF-8 and has unique field names, while mehrdeutigeDatenart is the opposite in all
 * three, so its fields go by names such as Y.Betrag. The queries differ in how they treat unknown
 * names: some throw std::invalid_argument, others answer with false, an empty set, a null pointer
 * or a default. The last test holds the precomputed field table against the same queries, so a
 * change to one side has to be matched on the other.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/internal/FeldPruefTabelle.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/RtInternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/KleineMetaTabellen.h"

namespace briselrules_35_0 {
namespace {

using ust_test::kleineDatenart;
using ust_test::mehrdeutigeDatenart;

// Fetches a field's metadata object for comparison with query results. The any_cast has to name
// exactly the stored type, otherwise it throws boost::bad_any_cast.
const IMetaFeld* feld(const MetaDatenartVZApp& meta, const std::string& name) {
  return boost::any_cast<MetaFeldZeiger>(meta.getWertParams(KEY_MetaFeld, {boost::any(name)}));
}

TEST(MetaDataValidierung, SettingsOfTheDataKind) {
  auto datenart = kleineDatenart();
  // Not const, unlike in the other tests, because setzeZeichensatz changes the metadata.
  IMetaDataValidierung& meta = datenart->getMetaDataValidierung();
  EXPECT_EQ(meta.getAnwendung(), "test");
  EXPECT_EQ(meta.getDatenart(), "99");
  EXPECT_TRUE(meta.istVZbasiert());
  EXPECT_TRUE(meta.istEncodingUTF8());
  EXPECT_EQ(meta.getVZText(), "2015");
  EXPECT_EQ(meta.getVersion(), "1.0");
  EXPECT_EQ(meta.getDezimaltrenner(), ',');
  EXPECT_EQ(meta.getVZ(), 2015);
  // The date does not lie in the year that getVZ returns: for 2015 it is the first day of 2014.
  EXPECT_EQ(meta.getVZDatum(), boost::gregorian::date(2014, 1, 1));
  EXPECT_FALSE(meta.istQuelldatenart());
  EXPECT_TRUE(meta.istFeldnamenEindeutig());
  EXPECT_TRUE(meta.hatIndexFields());
  EXPECT_EQ(meta.getUsbIndexFeldNamen(), std::vector<std::string>{"UsbNr"});
  EXPECT_EQ(meta.getSortInfo().at("/DT1/Zeilen").size(), 3u);
  // A key without a value: the cast of the empty value fails.
  EXPECT_THROW(meta.getAppVersion(), boost::bad_any_cast);

  EXPECT_TRUE(meta.getZeichensatz().empty());
  // 0x20AC does not fit into one byte, so the entries have to be wider than a char.
  const MetaZeichensatz zeichen = {0x0A, 0x20, 0x41, 0x20AC};
  meta.setzeZeichensatz(zeichen);
  EXPECT_EQ(meta.getZeichensatz(), zeichen);
  // Handing the object its own character set must leave it intact. A setter that cleared its
  // storage before copying would lose the content if the getter returns a reference.
  meta.setzeZeichensatz(meta.getZeichensatz());
  EXPECT_EQ(meta.getZeichensatz(), zeichen);

  // Not VZ-based: the year is 2000 whatever the header says.
  const auto andere = mehrdeutigeDatenart();
  const IMetaDataValidierung& m2 = andere->getMetaDataValidierung();
  EXPECT_FALSE(m2.istVZbasiert());
  EXPECT_EQ(m2.getVZ(), 2000);
  // This header has no VZ text, and as with the missing version above the failed cast reaches the
  // caller.
  EXPECT_THROW(m2.getVZText(), boost::bad_any_cast);
  EXPECT_EQ(m2.getAppVersion(), "2.1");
  EXPECT_FALSE(m2.istEncodingUTF8());
  EXPECT_FALSE(m2.istFeldnamenEindeutig());
  EXPECT_FALSE(m2.hatIndexFields());
  EXPECT_TRUE(m2.getSortInfo().empty());
  EXPECT_TRUE(m2.getUsbIndexFeldNamen().empty());
  EXPECT_EQ(m2.getDezimaltrenner(), '.');
}

// Names can be given in two forms, a field's unique name such as 1008 or a path such as
// /DT1/Zeilen/Wert. getPfad and getUniqueName translate between them, return a container path
// unchanged and throw for unknown names, one speaking of a container and the other of a field.
TEST(MetaDataValidierung, NamesPathsAndStrictLookUps) {
  const auto datenart = kleineDatenart();
  const IMetaDataValidierung& meta = datenart->getMetaDataValidierung();
  EXPECT_EQ(meta.getPfad("1008"), "/DT1/Zeilen/Wert");
  EXPECT_EQ(meta.getPfad("/DT1/Zeilen"), "/DT1/Zeilen");
  EXPECT_THROW_MSG(meta.getPfad("nope"), std::invalid_argument,
                   "Container <nope> in Regelmenge nicht definiert");
  EXPECT_EQ(meta.getUniqueName("1008"), "1008");
  EXPECT_EQ(meta.getUniqueName("/DT1/Zeilen/Wert"), "1008");
  EXPECT_EQ(meta.getUniqueName("/DT2"), "/DT2");
  EXPECT_THROW_MSG(meta.getUniqueName("xyz"), std::invalid_argument,
                   "Feld <xyz> in Regelmenge nicht definiert");
  EXPECT_TRUE(meta.istFeld("1000"));
  EXPECT_TRUE(meta.istFeld("/DT1/Allgemein/Name"));
  EXPECT_FALSE(meta.istFeld("/DT1"));
  EXPECT_TRUE(meta.istContainer("/DT1"));
  EXPECT_FALSE(meta.istContainer("1000"));
  EXPECT_TRUE(meta.istEindeutigerFeldname("1000"));
  EXPECT_FALSE(meta.istEindeutigerFeldname("xyz"));

  // 0 is a valid field number, so it cannot serve as a sign for "not found"; an unknown name
  // throws instead.
  EXPECT_EQ(meta.getInterneFeldnummer("1000"), 0);
  EXPECT_EQ(meta.getInterneFeldnummer("2001"), 21);
  EXPECT_THROW_MSG(meta.getInterneFeldnummer("xyz"), std::invalid_argument,
                   "Feld <xyz> in Regelmenge nicht definiert");
  // The field's limits are those of its container plus its own line limit at the end: /DT1/Zeilen
  // has {1, 5}, and field 1008 adds 3.
  EXPECT_EQ(meta.getMaxIndices(*feld(*datenart, "1008")), (std::vector<long>{1, 5, 3}));
  EXPECT_EQ(meta.getMaxIndicesVonFeld("2001"), (std::vector<long>{3, 1}));
  // A container path is refused here, although getUniqueName accepts one.
  EXPECT_THROW_MSG(meta.getMaxIndicesVonFeld("/DT1"), std::invalid_argument,
                   "Feld </DT1> in Regelmenge nicht definiert");
  EXPECT_EQ(meta.getContainerMaxIndices("/DT1/Zeilen"), (std::vector<long>{1, 5}));
  EXPECT_THROW_MSG(meta.getContainerMaxIndices("/X"), std::invalid_argument,
                   "Container </X> in Regelmenge nicht definiert");

  // Without unique names: paths still lead to the fields.
  const auto andere = mehrdeutigeDatenart();
  const IMetaDataValidierung& m2 = andere->getMetaDataValidierung();
  EXPECT_EQ(m2.getPfad("Y.Betrag"), "/A/Y/Betrag");
  EXPECT_EQ(m2.getUniqueName("/A/Y/Betrag"), "Y.Betrag");
  // The bare last part of a path is no field name when names are not unique; it takes the form
  // with the container, as in Y.Betrag.
  EXPECT_FALSE(m2.istFeld("Betrag"));
}

TEST(MetaDataValidierung, ContainersIndexFieldsAndRules) {
  const auto datenart = kleineDatenart();
  const IMetaDataValidierung& meta = datenart->getMetaDataValidierung();
  EXPECT_EQ(*meta.getIndexFields("/DT1/Zeilen"), (MetaFeldListe{feld(*datenart, "1007")}));
  // A known container without index fields gives an empty list that can be dereferenced, while an
  // unknown path throws.
  EXPECT_TRUE(meta.getIndexFields("/DT1")->empty());
  EXPECT_THROW(meta.getIndexFields("/X"), std::invalid_argument);
  EXPECT_TRUE(meta.istIndexFeld("1007"));
  EXPECT_FALSE(meta.istIndexFeld("1008"));
  EXPECT_FALSE(meta.istIndexFeld("/DT1/Zeilen"));  // a container is no field
  EXPECT_THROW(meta.istIndexFeld("xyz"), std::invalid_argument);

  // Only the next level down is listed. getFeldnamen("/DT1") is therefore empty, although the
  // containers below it have fields.
  EXPECT_EQ(meta.getContainerPfade("/DT1"), (std::set<std::string>{"/DT1/Allgemein", "/DT1/Zeilen"}));
  EXPECT_EQ(meta.getFeldnamen("/DT1/Zeilen"), (std::set<std::string>{"1007", "1008", "1009"}));
  EXPECT_TRUE(meta.getFeldnamen("/DT1").empty());
  // Containers appear by path and fields by unique name, so the form of the result depends on what
  // lies below.
  EXPECT_EQ(meta.getUnterelemente("/DT2"), (std::set<std::string>{"/DT2/Kopf"}));
  EXPECT_EQ(meta.getUnterelemente("/DT2/Kopf"), (std::set<std::string>{"2000", "2001"}));
  // These three queries never throw for an unknown path, a field name or an empty string, so an
  // empty set does not prove that the container exists.
  for (const char* nichts : {"/X", "1000", ""}) {
    EXPECT_TRUE(meta.getContainerPfade(nichts).empty());
    EXPECT_TRUE(meta.getFeldnamen(nichts).empty());
    EXPECT_TRUE(meta.getUnterelemente(nichts).empty());
  }

  const MetaRefIdentifierIntern& r1 = meta.getReferenzierteFelder("R1");
  EXPECT_EQ(r1.size(), 2u);
  // Comparing addresses shows that the short name and the path of a rule lead to one stored list,
  // not to two equal copies.
  EXPECT_EQ(&meta.getReferenzierteFelder("/DT1/Allgemein/R1"), &r1);
  EXPECT_TRUE(meta.getReferenzierteFelder("noRule").empty());
  // R2 gives the same empty result as an unknown rule, so a caller cannot tell the two cases
  // apart.
  EXPECT_TRUE(meta.getReferenzierteFelder("R2").empty());

  EXPECT_TRUE(meta.istExplicitlyMandatory("1000"));
  EXPECT_FALSE(meta.istExplicitlyMandatory("1001"));
  EXPECT_FALSE(meta.istExplicitlyMandatory("xyz"));
}

// Unknown names get the defaults -2 for the Usb and 0 for the line. Containers have a Usb limit
// like fields, 9 below /DT2, but their line limit is 0. For a field the line limit is the last of
// its index limits, 3 for 1008 with {1, 5, 3}.
TEST(MetaDataValidierung, PerFieldTablesAnswerForUnknownNamesToo) {
  const auto datenart = kleineDatenart();
  const IMetaDataValidierung& meta = datenart->getMetaDataValidierung();
  struct Case {
    std::string name;
    long maxUsb, maxZeile;
  };
  for (const Case& c : {Case{"1000", -2, 1}, Case{"1008", -2, 3}, Case{"2001", 9, 1}, Case{"/DT2/Kopf", 9, 0},
                        Case{"/DT2", 9, 0}, Case{"/DT1/Zeilen", -2, 0}, Case{"nichts", -2, 0}}) {
    EXPECT_EQ(meta.getMaxUsb(c.name), c.maxUsb) << c.name;
    EXPECT_EQ(meta.getMaxZeile(c.name), c.maxZeile) << c.name;
  }
  const IFormatDefinition* format = meta.getFormatDefinition("1001");
  // Ends the test here on a null pointer, which the next line would dereference.
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->getTyp(), 0);
  EXPECT_EQ(meta.getFormatDefinition("1007")->getTyp(), 1);
  EXPECT_EQ(meta.getFormatDefinition("nichts"), nullptr);
  EXPECT_EQ(meta.getFormatDefinition("/DT1/Allgemein/Betrag"), nullptr);  // by unique name only
}

// The formal check reads a field's properties from the table: each entry
// must say what the queries say, and a name the queries do not accept as a
// field has none.
TEST(MetaDataValidierung, FieldTableAnswersAsTheQueries) {
  for (auto baue : {&kleineDatenart, &mehrdeutigeDatenart}) {
    const auto datenart = baue();
    // The table is reached through the concrete class. A cast to a reference throws std::bad_cast
    // if the data kind supplies another implementation.
    const auto& meta = dynamic_cast<const MetaDataValidierungIntern&>(datenart->getMetaDataValidierung());
    const internal::FeldPruefTabelle& tabelle = meta.getFeldPruefTabelle();
    // Both calls must return the same object, so the table is not built anew for each request.
    EXPECT_EQ(&tabelle, &meta.getFeldPruefTabelle());
    // Unique names and paths from both data kinds, followed by containers, an unknown name and the
    // empty string. In each round the names of the other data kind have to be missing from the
    // table too.
    const std::vector<std::string> namen = {"1000",      "/DT1/Allgemein/Name",
                                            "1007",      "/DT1/Zeilen/Art",
                                            "1009",      "/DT1/Zeilen/Text",
                                            "2001",      "/DT2/Kopf/Name",
                                            "X.Art",     "/A/X/Art",
                                            "Y.Offen",   "/A/Y/Offen",
                                            "/DT1",      "/A/X",
                                            "unbekannt", ""};
    // Counts the fields really compared. Without the lower limit after the loop, the test would
    // also pass if istFeld and the table both rejected every name.
    int gefunden = 0;
    for (const std::string& name : namen) {
      SCOPED_TRACE(name);
      const internal::FeldPruefDaten* f = tabelle.finde(name);
      if (!meta.istFeld(name)) {
        EXPECT_EQ(f, nullptr);
        continue;
      }
      ASSERT_NE(f, nullptr);
      ++gefunden;
      EXPECT_EQ(f->uniqueName, meta.getUniqueName(name));
      // Asked with the unique name from the entry, since getFormatDefinition returns null for a
      // path and getMaxUsb answers unknown names with a default instead of an error.
      EXPECT_EQ(f->maxUsb, meta.getMaxUsb(f->uniqueName));
      // The entry holds the address of the metadata's own list, not a copy, so it must not be used
      // after the metadata is gone.
      EXPECT_EQ(f->maxIndices, &meta.getMaxIndicesVonFeld(f->uniqueName));
      EXPECT_EQ(f->format, meta.getFormatDefinition(f->uniqueName));
      // mitPfad records whether getPfad accepts the name in the form given. If it is false, the
      // query must throw.
      if (f->mitPfad) {
        EXPECT_EQ(f->pfad, meta.getPfad(name));
      } else {
        EXPECT_THROW(meta.getPfad(name), std::invalid_argument);
      }
      // Casting a null pointer gives null again, so a field without a format needs no check of its
      // own here.
      const auto* text = dynamic_cast<const FormatDefinitionString*>(f->format);
      EXPECT_EQ(f->ohneWertpruefung, text != nullptr && text->isOhneWertpruefung());
      // The pointer form of any_cast returns null for a value of another type, where the reference
      // form would throw. A missing or different field type therefore counts as no enumeration.
      const auto* feldtyp =
          f->format == nullptr ? nullptr : boost::any_cast<MetaText>(&f->format->getParameter(KEY_Feldtyp));
      EXPECT_EQ(f->enumeration, feldtyp != nullptr && *feldtyp == "Enumeration");
    }
    EXPECT_GE(gefunden, 4);
  }
}

}  // namespace
}  // namespace briselrules_35_0
