/*
 * Checks the metadata object of the module through the queries a caller would use. Most tests
 * fetch the process-wide instance, ask it by string key and unwrap the boost::any answers with the
 * matching Meta types, so a changed key, value or stored type fails here. Fields are looked up
 * both by key and through the direct finders, and the two must agree. The application properties,
 * the local mandatory infos and the field list parser are static and are called without the
 * instance.
 */
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/any.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaWerte.h"
#include "tests/support/ExpectThrowMsg.h"

namespace tavo_50_2015 {
namespace {

using namespace briselrules_35_0;

const IMetaDatenartVZApp& meta() { return *Meta_tavo_50_2015::getInstance(); }

// Expects the answer to hold a MetaFeldZeiger even when no field matches: an unknown name such as
// "4711" must give a null pointer inside the any, since an empty any would make the cast throw.
const IMetaFeld* feld(const std::string& name) {
  return boost::any_cast<MetaFeldZeiger>(meta().getWertParams("MetaFeld", {boost::any(name)}));
}

// The cast needs the exact stored type, so a key that holds a flag or a date throws
// boost::bad_any_cast instead of being converted to text.
std::string text(const IMetaEntity& e, const std::string& schluessel) {
  return boost::any_cast<MetaText>(e.getWert(schluessel));
}

TEST(Meta_tavo_50_2015, OneObjectPerProcessAlsoFromManyThreads) {
  // Sized before the threads start: each thread writes only its own element, so no lock is needed
  // and no growth can move the elements.
  std::vector<const IMetaDatenartVZApp*> gesehen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < gesehen.size(); ++i) {
    // The index is captured by value because the loop goes on changing i while the threads run.
    threads.emplace_back([&gesehen, i] { gesehen[i] = Meta_tavo_50_2015::getInstance(); });
  }
  // The results may be read only after the join, which also makes the writes of the threads
  // visible here.
  for (auto& t : threads) t.join();
  for (const auto* m : gesehen) EXPECT_EQ(m, Meta_tavo_50_2015::getInstance());
}

TEST(Meta_tavo_50_2015, DataKindKeys) {
  EXPECT_EQ(text(meta(), "Datenart"), "50");
  EXPECT_EQ(text(meta(), "VZ"), "2015");
  EXPECT_EQ(text(meta(), "QOVersion"), "35.0.1");
  // An empty any stands for a known key without a value, which is not the same as an empty text.
  EXPECT_TRUE(meta().getWert("AppVersion").empty());
  EXPECT_TRUE(meta().getWert("MaxAnzahlUSB").empty());
  EXPECT_EQ(boost::any_cast<MetaDatum>(meta().getWert("VZFuerDatumsErgaenzung")),
            boost::gregorian::date(2015, 1, 1));
  EXPECT_TRUE(boost::any_cast<MetaFlag>(meta().getWert("Feldnamen_Eindeutig")));
  EXPECT_FALSE(boost::any_cast<MetaFlag>(meta().getWert("IndexFields")));
  EXPECT_TRUE(boost::any_cast<MetaAdditivPflichtfeld>(meta().getWert("AdditivPflichtfeld")).empty());
  EXPECT_EQ(boost::any_cast<MetaContainerListe>(meta().getWert("ContainerListe")).size(), 5u);
  EXPECT_EQ(meta().getName().find("tavo"), 0u);
  EXPECT_TRUE(meta().getSchluessel().count("QOHostname"));
}

TEST(Meta_tavo_50_2015, FieldsByNameAndPath) {
  const IMetaFeld* f = feld("3003304");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(text(*f, "FormatKennzeichen"), "P");
  EXPECT_EQ(text(*f, "PfadName"), "/USt2A/Steuerpflichtige_Lieferungen_etc/3003304");
  // Compares pointers: the bare name and the full path must lead to the same field object, not to
  // two equal ones.
  EXPECT_EQ(f, feld("/USt2A/Steuerpflichtige_Lieferungen_etc/3003304"));
  EXPECT_EQ(feld("4711"), nullptr);
  // A cast to a reference throws std::bad_cast when the type does not fit, so there is no null
  // pointer to test for.
  const IMetaDataValidierung& abfragen =
      *dynamic_cast<const Meta_tavo_50_2015&>(meta()).getMetaDataValidierung();
  const struct {
    int nummer;
    const char* name;
  } faelle[] = {
      {0, "0100070"}, {32, "3003304"}, {46, "3005004"}, {139, "3102504"}, {212, "Bundesfinanzamtsnummer"}};
  for (const auto& fall : faelle)
    EXPECT_EQ(abfragen.getInterneFeldnummer(fall.name), fall.nummer) << fall.name;
  EXPECT_EQ(abfragen.getVZText(), "2015");
  EXPECT_EQ(text(*feld("3002507"), "EingefuegtKennzeichen"), "E");
  EXPECT_EQ(text(*feld("Bundesfinanzamtsnummer"), "EingefuegtKennzeichen"), "J");
  EXPECT_TRUE(boost::any_cast<MetaFlag>(feld("Bundesfinanzamtsnummer")->getWert("TransientField")));
  EXPECT_FALSE(boost::any_cast<MetaFlag>(feld("AbsName")->getWert("TransientField")));
  EXPECT_EQ(feld("3003303")->getSbKz({1, 1}, ""), "11");
  EXPECT_EQ(feld("3003303")->getSbKzText({1, 1}, ""), "177");
  // A field without such a text answers with an empty string and does not throw.
  EXPECT_EQ(feld("3003304")->getSbKzText({1, 1}, ""), "");
}

// The direct queries answer what the keyed ones answer.
TEST(Meta_tavo_50_2015, DirectFieldQueriesAnswerAsTheKeyedOnes) {
  // Besides valid names and paths, the list has an unknown name, an empty string, a path that
  // stops after its first part and a path with an unknown last part. Both queries must agree on
  // these as well.
  for (const char* name :
       {"3003304", "/USt2A/Steuerpflichtige_Lieferungen_etc/3003304", "Bundesfinanzamtsnummer", "AbsName",
        "4711", "", "/USt2A", "/USt2A/Steuerpflichtige_Lieferungen_etc/4711"}) {
    const IMetaFeld* f = meta().findeMetaFeld(name);
    EXPECT_EQ(f, feld(name)) << name;
    if (f == nullptr) continue;
    const std::string* pfad = f->findePfadName();
    ASSERT_NE(pfad, nullptr) << name;
    EXPECT_EQ(*pfad, text(*f, "PfadName")) << name;
  }
}

TEST(Meta_tavo_50_2015, ContainersAndRules) {
  const auto ur = boost::any_cast<MetaContainerZeiger>(
      meta().getWertParams("MetaContainer", {boost::any(std::string("/UR"))}));
  ASSERT_NE(ur, nullptr);
  EXPECT_EQ(boost::any_cast<MetaMaxIndex>(ur->getWert("MaxIndex")), 1);
  // The validator does run a rule of this name, yet the metadata query for it by its bare name
  // answers null.
  EXPECT_EQ(boost::any_cast<MetaRegelZeiger>(
                meta().getWertParams("MetaRegel", {boost::any(std::string("USt_30639"))})),
            nullptr);
}

TEST(Meta_tavo_50_2015, LegalCharacters) {
  const IMetaDataValidierung& abfragen =
      *dynamic_cast<const Meta_tavo_50_2015&>(meta()).getMetaDataValidierung();
  const MetaZeichensatz& zeichen = abfragen.getZeichensatz();
  EXPECT_EQ(zeichen.size(), 189u);
  EXPECT_TRUE(zeichen.count(0x20AC));
  EXPECT_FALSE(zeichen.count(0x00A4));
  EXPECT_FALSE(zeichen.count(0x00A6));
}

TEST(Meta_tavo_50_2015, ApplicationPropertiesAndLocalMandatoryInfos) {
  EXPECT_EQ(boost::any_cast<std::string>(Meta_tavo_50_2015::getAppWert("Datenart")), "50");
  // Keys are case-sensitive, and an unknown one throws instead of returning an empty any.
  EXPECT_THROW(Meta_tavo_50_2015::getAppWert("datenart"), std::runtime_error);
  const auto& infos = Meta_tavo_50_2015::getLokalePflichtInfos(nullptr);
  EXPECT_TRUE(infos.empty());
  // Comparing addresses shows that both calls return a reference to one and the same list.
  EXPECT_EQ(&infos, &Meta_tavo_50_2015::getLokalePflichtInfos(nullptr));
}

TEST(Meta_tavo_50_2015, FieldListText) {
  // The empty part between the two semicolons is skipped, so four parts give three entries;
  // indices are optional and keep their order.
  const auto liste = Meta_tavo_50_2015::parseFeldListe("3003304[1][2];;AbsName[3];Zeitraum");
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0].name, "3003304");
  EXPECT_EQ(liste[0].indizes, (std::vector<int>{1, 2}));
  EXPECT_EQ(liste[1].name, "AbsName");
  EXPECT_EQ(liste[1].indizes, (std::vector<int>{3}));
  EXPECT_EQ(liste[2].name, "Zeitraum");
  EXPECT_TRUE(liste[2].indizes.empty());
  EXPECT_TRUE(Meta_tavo_50_2015::parseFeldListe("").empty());
  EXPECT_THROW(Meta_tavo_50_2015::parseFeldListe("A[1"), std::invalid_argument);
  EXPECT_THROW(Meta_tavo_50_2015::parseFeldListe("A[x]"), std::invalid_argument);
}

TEST(Meta_tavo_50_2015, FieldListIndicesAreDecimalIntsAndEveryPartHasAName) {
  // Uses both limits of a 32-bit int, which must still be accepted; the list of refused texts
  // below goes one beyond each of them.
  const auto liste = Meta_tavo_50_2015::parseFeldListe("A[-2][2147483647][-2147483648]");
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].indizes, (std::vector<int>{-2, 2147483647, -2147483648}));
  // Each text breaks the format in its own way: out of range, extra characters, blanks, a plus
  // sign, no digits, text after the bracket, nested or stray brackets, or a missing name. The loop
  // variable hides the helper text().
  for (const char* text : {"a[99999999999]", "a[2147483648]", "a[-2147483649]", "a[1x]", "a[ 7]", "a[7 ]",
                           "a[+7]", "a[]", "a[-]", "a[1]x", "a[[1]]", "[1]", "a[1];[2]", "b]", "a]b[1]"}) {
    // The message quotes the whole input, not just the bad part: "a[1];[2]" appears in full
    // although its first part is valid.
    EXPECT_THROW_MSG(Meta_tavo_50_2015::parseFeldListe(text), std::invalid_argument,
                     std::string("Fehlerhafte Feldliste: ") + text);
  }
}

}  // namespace
}  // namespace tavo_50_2015
