// The generic services: context ownership, the processing-information map,
// the select-list document and the base schema resolver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/tavoqor2/BaseResolverService.h"
#include "comp/tavoqor2/ProcessingInfoService.h"
#include "comp/tavoqor2/SelectListService.h"
#include "tests/support/FakeMetaModell.h"
#include "tests/support/Golden.h"
#include "tests/support/RecordingHost.h"

namespace {

namespace qor2 = tavo::qor2;
namespace rt = briselrules_35_0;
using ust_test::FakeMetaModell;
using ust_test::HostFixture;
using ust_test::LogLine;

// Counts destructions in a variable of the test, so the number can still be read when the object
// is gone. The counter must outlive the contexts.
class CountingContext : public tavo::plugin2::iface::IHostContext {
 public:
  explicit CountingContext(int& deleted) : deleted_(deleted) {}
  ~CountingContext() override { ++deleted_; }

 private:
  int& deleted_;
};

// Plays the part of a schema's data: the sizes go out through the two references and the bytes
// through the result. The stored size 3 is the length of "zzz".
const char* zSchema(int& inflated, int& stored) {
  inflated = 11;
  stored = 3;
  return "zzz";
}

// Pairs each file name with the function that delivers its data. The resolver gets the array as a
// pointer, so the number of rows, 2, is passed beside it.
const qor2::SchemaEintrag kTabelle[] = {{"a.xsd", &zSchema}, {"b.xsd", &zSchema}};

// Answers both location queries with false and leaves their strings alone, which lets the tests
// work on the table lookup of the base class alone.
class TestResolver : public qor2::BaseResolverService {
 public:
  using BaseResolverService::BaseResolverService;
  bool getSchemaLocation(std::string&) const override { return false; }
  bool getExtraSchemaLocation(std::string&) const override { return false; }
};

TEST(PluginServices, EveryServiceOwnsItsContextAndAnswersItTwice) {
  int deleted = 0;
  std::vector<tavo::plugin2::iface::IHostContext*> contexts;
  // The test never deletes these contexts itself; each one is handed to a service that has to free
  // it.
  for (int i = 0; i < 3; ++i) contexts.push_back(new CountingContext(deleted));
  FakeMetaModell meta;
  auto* info = new qor2::ProcessingInfoService(contexts[0]);
  auto* liste = new qor2::SelectListService(contexts[1], &meta);
  auto* resolver = new TestResolver(contexts[2], kTabelle, 2);
  EXPECT_EQ(info->getPluginContext(), contexts[0]);
  EXPECT_EQ(info->getContext(), contexts[0]);
  EXPECT_EQ(liste->getPluginContext(), contexts[1]);
  EXPECT_EQ(liste->getContext(), contexts[1]);
  EXPECT_EQ(resolver->getPluginContext(), contexts[2]);
  EXPECT_EQ(resolver->getContext(), contexts[2]);
  // The host deletes through the interfaces.
  delete static_cast<tavo::plugin2::iface::IProcessingInfoService*>(info);
  // Gets to 1 only if deleting through the interface runs the service's own destructor and that
  // one frees its context. From here on contexts[0] must not be used.
  EXPECT_EQ(deleted, 1);
  delete static_cast<tavo::plugin2::iface::ISelectListService*>(liste);
  EXPECT_EQ(deleted, 2);
  delete static_cast<tavo::plugin2::iface::ISchemaResolverService*>(resolver);
  EXPECT_EQ(deleted, 3);
}

TEST(ProcessingInfoService, KeepsTheFirstValueAndNeverChangesTheBetaFlag) {
  qor2::ProcessingInfoService s(nullptr);
  std::string out = "alt";
  // The flag is present although nobody has set it, and its value replaces the old text in out.
  EXPECT_TRUE(s.getProperty("isBetaVersion", out));
  EXPECT_EQ(out, "false");
  s.setProperty("isBetaVersion", "true");
  EXPECT_TRUE(s.getProperty("isBetaVersion", out));
  EXPECT_EQ(out, "false");

  out = "bleibt";
  // A lookup that misses returns false and keeps the caller's text, so the preset word must
  // survive.
  EXPECT_FALSE(s.getProperty("verfahren", out));
  EXPECT_EQ(out, "bleibt");
  s.setProperty("verfahren", "BriselErklaerung");
  // The second call for the same name is ignored: "BriselErklaerung" stays and "X" is lost.
  s.setProperty("verfahren", "X");
  EXPECT_TRUE(s.getProperty("verfahren", out));
  EXPECT_EQ(out, "BriselErklaerung");
  // Names are compared exactly.
  out = "bleibt";
  EXPECT_FALSE(s.getProperty("Verfahren", out));
  EXPECT_FALSE(s.getProperty("isBetaVersion ", out));
  EXPECT_EQ(out, "bleibt");
  // An empty value is a value.
  s.setProperty("leer", "");
  EXPECT_TRUE(s.getProperty("leer", out));
  EXPECT_EQ(out, "");
}

// Shares one meta model, one service and one output string among the select-list tests. GoogleTest
// builds a new fixture for each test, so fields added in one test are not seen by the next.
class SelectListServiceTest : public ::testing::Test {
 protected:
  // An open list in a nested container, one out of key order, a closed
  // enumeration and a plain field.
  SelectListServiceTest() {
    auto& ust = meta.container("USt2A");
    auto& unten = meta.unterContainer(ust, "/USt2A/Anlage");
    auto& zweiter = meta.container("UR");
    meta.feld("/USt2A/Allgemein/3000601", &ust).setze("Feldtyp", rt::MetaText("Text"));
    // Created before 0100070 although its key sorts after it, so the expected document shows the
    // sorting. The values add an empty entry and an ampersand, which XML has to escape.
    meta.feld("/USt2A/Allgemein/0100072", &ust)
        .setze("Feldtyp", rt::MetaText("NichtAbgeschlosseneEnumeration"))
        .setze("EnumerationWerte", rt::MetaTextListe{"Z", "", "A & B"});
    meta.feld("/USt2A/Anlage/0100070", &unten)
        .setze("Feldtyp", rt::MetaText("NichtAbgeschlosseneEnumeration"))
        .setze("EnumerationWerte", rt::MetaTextListe{"eins", "zwei"});
    meta.feld("/UR/Vorgang/vorgang", &zweiter)
        .setze("Feldtyp", rt::MetaText("AbgeschlosseneEnumeration"))
        .setze("EnumerationWerte", rt::MetaTextListe{"01", "04"});
  }

  // Clears the log first, so the recorded lines belong to this call alone. The string out is not
  // reset, which lets a test see whether old text is replaced.
  int frage(const std::string& key) {
    host.logger.clear();
    return service.getSelectList(key, out);
  }

  // The order of the members matters: service takes the address of meta, so meta has to be built
  // before it and destroyed after it.
  HostFixture host;
  FakeMetaModell meta;
  qor2::SelectListService service{nullptr, &meta};
  std::string out = "vom letzten Aufruf";
};

// These two lines frame the log of a call, on failure as well as on success; what lies between
// them tells the outcomes apart.
const LogLine kEinstieg{2, "{{ Einstieg >>tavo::qor2::SelectListService::getSelectList<<"};
const LogLine kAusstieg{2, "}} Ausstieg >>tavo::qor2::SelectListService::getSelectList<<"};
const LogLine kKeineDaten{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."};

TEST_F(SelectListServiceTest, EmptyKeyWritesEveryOpenListInKeyOrder) {
  EXPECT_EQ(frage(""), 0);
  ust_test::expectGolden("auswahllisten_alle.xml", out);
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{kEinstieg, kAusstieg}));
}

TEST_F(SelectListServiceTest, OneKeyWritesOnlyThatList) {
  EXPECT_EQ(frage("0100070"), 0);
  ust_test::expectGolden("auswahlliste_0100070.xml", out);
  // With a single key the last request to the meta model is for just that field.
  EXPECT_EQ(meta.anfragen.back(), "MetaFeld 0100070");
}

TEST_F(SelectListServiceTest, FieldsWithoutAnOpenListGiveNoDocument) {
  struct Case {
    const char* key;
    std::vector<LogLine> log;
  };
  // All three keys give the same code, so only the log separates them: a known field without an
  // open list gets the general line at level 2, an unknown one a line at level 1 with its name.
  const Case cases[] = {
      {"3000601", {kEinstieg, kKeineDaten, kAusstieg}},  // plain field
      {"vorgang", {kEinstieg, kKeineDaten, kAusstieg}},  // closed enumeration
      {"xyz", {kEinstieg, {1, "Keine Informationen zu Feld xyz gefunden."}, kAusstieg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Filled again on each pass, because the previous one left it empty and the check for "" would
    // then prove nothing.
    out = "vom letzten Aufruf";
    EXPECT_EQ(frage(c.key), 610001008);
    EXPECT_EQ(out, "");
    EXPECT_EQ(host.logger.lines(), c.log);
  }
}

TEST_F(SelectListServiceTest, ADataKindWithoutOpenListsGivesNoDocument) {
  FakeMetaModell leer;
  leer.feld("/USt2A/Allgemein/3000601", &leer.container("USt2A")).setze("Feldtyp", rt::MetaText("Text"));
  // A second service on its own model still logs to the fixture's host. The log needs no clearing,
  // since nothing has been called before in this test.
  qor2::SelectListService s(nullptr, &leer);
  EXPECT_EQ(s.getSelectList("", out), 610001008);
  EXPECT_EQ(out, "");
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{kEinstieg, kKeineDaten, kAusstieg}));
}

TEST_F(SelectListServiceTest, NonUniqueNamesAreKeyedByPathAndTheFirstListWins) {
  // With this flag off the key is the whole path. The fixture already has a field 0100070 under
  // /USt2A/Anlage, so the one under /UN/Anlage would share its short name but has a path of its
  // own.
  meta.setze("Feldnamen_Eindeutig", rt::MetaFlag(false));
  auto& doppelt = meta.container("UN");
  meta.feld("/UN/Anlage/0100070", &doppelt)
      .setze("Feldtyp", rt::MetaText("NichtAbgeschlosseneEnumeration"))
      .setze("EnumerationWerte", rt::MetaTextListe{"un"});
  // The same path text twice: the first list stays.
  meta.feld("/UN/Anlage/0100070", &doppelt)
      .setze("Feldtyp", rt::MetaText("NichtAbgeschlosseneEnumeration"))
      .setze("EnumerationWerte", rt::MetaTextListe{"verworfen"});
  EXPECT_EQ(frage(""), 0);
  ust_test::expectGolden("auswahllisten_pfade.xml", out);
}

TEST_F(SelectListServiceTest, AFieldWithoutKeyTextIsAnInternalError) {
  // One field without a name spoils the whole request: the open lists of the fixture are valid,
  // yet no document comes out. The line is logged at level 4 and has "Feldkennung" where the name
  // would be.
  meta.feld("/UR/Vorgang/ohneName", &meta.container("Rest")).entferne("Name");
  EXPECT_EQ(frage(""), 610001032);
  EXPECT_EQ(out, "");
  EXPECT_EQ(
      host.logger.lines(),
      (std::vector<LogLine>{kEinstieg, {4, "Keine Informationen zu Feld Feldkennung gefunden."}, kAusstieg}));
}

TEST(BaseResolverService, TakesTheFirstExactNameAndResetsTheInflatedSize) {
  TestResolver r(nullptr, kTabelle, 2);
  const char* data = nullptr;
  int inflated = -1;
  int stored = -1;
  EXPECT_TRUE(r.resolveSchema("b.xsd", data, inflated, stored));
  EXPECT_EQ(std::string(data, 3), "zzz");
  EXPECT_EQ(inflated, 11);
  EXPECT_EQ(stored, 3);

  // Near misses: empty, other case, a path in front, a trailing blank and an unknown name. None
  // may match, as names are compared as they stand.
  for (const char* name : {"", "B.xsd", "./a.xsd", "a.xsd ", "c.xsd"}) {
    SCOPED_TRACE(name);
    const char* sentinel = "unberuehrt";
    data = sentinel;
    inflated = 99;
    stored = 77;
    EXPECT_FALSE(r.resolveSchema(name, data, inflated, stored));
    EXPECT_EQ(data, sentinel);
    // A miss resets only the inflated size, here from 99 to 0. The data pointer and the stored
    // size keep the caller's values, so they say nothing about the result.
    EXPECT_EQ(inflated, 0);
    EXPECT_EQ(stored, 77);
  }
  EXPECT_EQ(r.getSchemaVersion(), "NN");
  EXPECT_EQ(r.getSchemaVariant(), "");

  // The count of 5 must not be followed when there is no table, or the lookup would read through a
  // null pointer.
  TestResolver ohne(nullptr, nullptr, 5);
  inflated = 4;
  EXPECT_FALSE(ohne.resolveSchema("a.xsd", data, inflated, stored));
  EXPECT_EQ(inflated, 0);
}

}  // namespace
