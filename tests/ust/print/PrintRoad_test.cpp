// The print road: which page description a request gets (settings text,
// the file it names, the embedded template), the registration of the print
// classes, and the PDF loop with the logs and codes of every outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/print/DruckvorlageInformation.h"
#include "comp/tavoqor2/print/PrintUtils.h"
#include "host/IPrintDaten.h"
#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/PrintException.h"
#include "host/print2/Renderer.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/RecordingFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "ust/print/Druckklassen.h"
#include "ust/print/Druckvorlage_2015_50.h"
#include "ust/print/UStVorbereitung.h"

namespace ust_test {
namespace {

namespace PrintUtils = tavo::qor2::PrintUtils;

// Expected at level 2 whenever the settings text wins, whether it was used directly or named a
// file. The two blanks before "Externe" belong to the message, because log lines are compared in
// full.
const char* const kExtern = "tavo::qor2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet";
// Expected only once the named path has proved to be of kind 1. It therefore precedes the read and
// also appears when that read fails, but is absent for a path of kind 2.
const char* const kKeinePraeambel =
    "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. Interpretiere sie als "
    "Dateipfad.";

// Scripted file: its kind and content, whether reading succeeds; records
// every call in the shared list.
class FakeDatei : public iface::IFileSystemObject {
 public:
  // Holds the call list by reference, so the list must outlive the object. The list belongs to the
  // fixture because the object itself is gone before a test looks at the calls.
  FakeDatei(std::vector<std::string>& calls, int kind, std::string inhalt, bool lesbar)
      : calls_(calls), kind_(kind), inhalt_(std::move(inhalt)), lesbar_(lesbar) {}
  // The factory hands out a raw pointer, so this entry shows that the code under test deletes the
  // object. Its place in the list shows that nothing is called afterwards.
  ~FakeDatei() override { calls_.push_back("delete"); }
  void setPath(const std::string& p) override {
    calls_.push_back("setPath " + p);
    pfad_ = p;
  }
  std::string getPath() const override { return pfad_; }
  int access(int) const override { return 0; }
  bool create() override { return false; }
  void close(void*) override {}
  // Can record although it is const: the reference member is not rebound, and the list it refers
  // to is not const.
  int getKind() const override {
    calls_.push_back("getKind");
    return kind_;
  }
  // On failure the content is overwritten as well as false returned, so a caller that ignored the
  // result would carry "halb" on and fail the size check for the embedded template.
  bool readAll(std::string& content) const override {
    calls_.push_back("readAll");
    if (!lesbar_) {
      content = "halb";  // what a failed read may leave behind
      return false;
    }
    content = inhalt_;
    return true;
  }

 private:
  std::vector<std::string>& calls_;
  int kind_;
  std::string inhalt_;
  bool lesbar_;
  std::string pfad_;
};

// Runs getPageDescription against a scripted host. A test sets up settings and file first, then
// calls hole() and compares text, dateiCalls and the log.
struct Seitenbeschreibung : ::testing::Test {
  HostFixture host;
  std::vector<std::string> dateiCalls;
  // A value that no outcome produces, so a call that leaves the text untouched cannot pass for a
  // successful one.
  std::string text = "vorher";

  // Installs a factory that builds a new file per request. The kind, content and read result are
  // copied into it, but dateiCalls is reached through the fixture, so the factory may be used only
  // while the fixture lives.
  void bieteDatei(int kind, std::string inhalt = "", bool lesbar = true) {
    iface::SubstituteHost::setFileSystemObject(
        [=](iface::IHostContext*) { return new FakeDatei(dateiCalls, kind, inhalt, lesbar); });
  }
  // Offers the embedded 2015 template as fallback and writes to the member text. The return value
  // says whether a usable description was found, not where it came from; for that the tests look
  // at the log.
  bool hole() {
    return PrintUtils::getPageDescription(nullptr, tavo::ust::druckvorlage2015_50(),
                                          tavo::ust::druckvorlage2015_50Laenge(),
                                          tavo::ust::kDruckvorlageInformationUSt2015, text);
  }
  // Recognises the embedded template by its unpacked size, its declaration and its root element. A
  // failed ASSERT leaves only this helper; the calling test goes on with its remaining checks.
  void erwarteEingebettet() {
    ASSERT_EQ(text.size(), 202800u);
    // With start position 0, rfind can match at index 0 alone, so this checks the beginning of the
    // text without searching all 202800 characters.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(text.find("<tavoprint"), std::string::npos);
  }
};

// A readable file is on offer with the content "nie", so a needless look at the file system would
// show up in the call list or in the text.
TEST_F(Seitenbeschreibung, SettingsTextWithDeclarationIsTakenVerbatimWithoutFileAccess) {
  host.offerSettings();
  bieteDatei(1, "nie");
  // "contains": the declaration need not stand at the beginning.
  const std::string vorlage = "  <?xml version=\"1.0\"?><tavoprint/>";
  host.settings.setString("ust2015.druck.vorlage", vorlage);
  ASSERT_TRUE(hole());
  EXPECT_EQ(text, vorlage);
  EXPECT_TRUE(dateiCalls.empty());
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{2, kExtern}}));
}

// The kind is asked after the path is set and before anything is read. Kind 1 leads to the read,
// and the file's content replaces the path in the result.
TEST_F(Seitenbeschreibung, SettingsTextNamingAFileGivesTheFilesContent) {
  host.offerSettings();
  bieteDatei(1, "<?xml version=\"1.0\"?><tavoprint/>");
  host.settings.setString("ust2015.druck.vorlage", "/vorlagen/2015_50.xml");
  ASSERT_TRUE(hole());
  EXPECT_EQ(text, "<?xml version=\"1.0\"?><tavoprint/>");
  EXPECT_EQ(dateiCalls,
            (std::vector<std::string>{"setPath /vorlagen/2015_50.xml", "getKind", "readAll", "delete"}));
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{2, kKeinePraeambel}, {2, kExtern}}));
}

// Kind 2 stops the path before the read, so there is no readAll and no note about the missing
// declaration. The call still succeeds with the path itself as text, so true does not promise XML.
TEST_F(Seitenbeschreibung, SettingsTextNamingNoFileIsHandedOnAsItStands) {
  host.offerSettings();
  bieteDatei(2);
  host.settings.setString("ust2015.druck.vorlage", "/vorlagen");
  ASSERT_TRUE(hole());
  EXPECT_EQ(text, "/vorlagen");
  EXPECT_EQ(dateiCalls, (std::vector<std::string>{"setPath /vorlagen", "getKind", "delete"}));
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{2, kExtern}}));
}

// The failed read costs the settings their precedence: the external template message is missing,
// the error names the path, and the partial content gives way to the embedded template. The result
// is still true.
TEST_F(Seitenbeschreibung, UnreadableFileFallsBackToTheEmbeddedTemplate) {
  host.offerSettings();
  bieteDatei(1, "", false);
  host.settings.setString("ust2015.druck.vorlage", "/vorlagen/kaputt.xml");
  ASSERT_TRUE(hole());
  erwarteEingebettet();
  EXPECT_EQ(
      host.logger.lines(),
      (std::vector<LogLine>{{2, kKeinePraeambel},
                            {4, "Die Druckvorlage \"/vorlagen/kaputt.xml\" konnte nicht gelesen werden"}}));
}

// None of these gaps makes the call fail. They differ in the log alone, which is why the rows
// compare complete log lists while the result and text checks are shared.
TEST_F(Seitenbeschreibung, MissingSettingOrHostObjectsLogAndGiveTheEmbeddedTemplate) {
  const char* const kKeineFactory = "Factory fuer Tavo-Einstellungen koennen nicht instanziiert werden";
  const char* const kKeinObjekt = "Kann Objekt fuer Tavo-Einstellungen nicht instanziieren";
  const char* const kNichtAusgelesen =
      "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden";
  const char* const kKeineDatei =
      "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden";
  // One combination of host objects with the log it must give. The two numbers are read by the ifs
  // in the loop below, so a new value needs a branch there too.
  struct Case {
    const char* name;
    int settings;  // 0 no factory, 1 factory without object, 2 the settings
    int datei;     // 0 no factory, 1 factory without object, 2 an object of another kind
    std::vector<LogLine> log;
  };
  // Failures add up. Without a settings factory, the missing object is reported as well, giving
  // two lines; with a factory that returns null, the second line stands alone. An absent setting
  // does not end the search: the file object is still requested, so its absence adds a line of its
  // own in rows three and four.
  const Case cases[] = {
      {"keine Einstellungen", 0, 2, {{4, kKeineFactory}, {4, kKeinObjekt}}},
      {"kein Einstellungsobjekt", 1, 2, {{4, kKeinObjekt}}},
      {"keine Datei-Factory", 2, 0, {{4, kNichtAusgelesen}, {4, kKeineDatei}}},
      {"kein Dateiobjekt", 2, 1, {{4, kNichtAusgelesen}, {4, kKeineDatei}}},
      {"keine Datei", 2, 2, {{4, kNichtAusgelesen}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.logger.clear();
    // Removes the factories of the previous row, so that a 0 in the table really means no factory.
    // The logger has to be installed again afterwards, since the row's log is compared below.
    iface::SubstituteHost::reset();
    iface::SubstituteHost::setLogger([this] { return &host.logger; });
    if (c.settings == 1) iface::SubstituteHost::setSettings([](iface::IHostContext*) { return nullptr; });
    if (c.settings == 2) host.offerSettings();  // the setting is absent
    if (c.datei == 1)
      iface::SubstituteHost::setFileSystemObject([](iface::IHostContext*) { return nullptr; });
    if (c.datei == 2) bieteDatei(0);
    // Without this the embedded template from the previous row would still be in text and would
    // satisfy the check even if this call wrote nothing.
    text = "vorher";
    EXPECT_TRUE(hole());
    erwarteEingebettet();
    EXPECT_EQ(host.logger.lines(), c.log);
  }
}

// With neither an external text nor an embedded template left, the call reports false. It also
// clears the old "vorher", so a caller cannot go on with a stale description.
TEST_F(Seitenbeschreibung, DataKindWithoutTemplateGivesAnEmptyTextAndFalse) {
  host.offerSettings();
  bieteDatei(0);
  host.settings.setString("ust2015.druck.vorlage", "");
  EXPECT_FALSE(PrintUtils::getPageDescription(nullptr, nullptr, 0,
                                              tavo::ust::kDruckvorlageInformationUStDueOxu2015, text));
  EXPECT_EQ(text, "");
}

// A failed unpacking leaves a text of the expected full length, not an empty one. The size
// therefore says nothing about success, and callers have to look at the return value.
TEST_F(Seitenbeschreibung, BrokenStreamGivesFalseAndTheFullSize) {
  host.offerSettings();
  const unsigned char kaputt[] = {0x78, 0x9c, 0xff, 0xff, 0xff, 0xff};
  EXPECT_FALSE(PrintUtils::getPageDescription(nullptr, kaputt, sizeof kaputt,
                                              tavo::ust::kDruckvorlageInformationUSt2015, text));
  EXPECT_EQ(text.size(), 202800u);
}

// The star is written even when both parts are empty, so the kind without a template gives "*" and
// not an empty string. For 2015 the parts are "2015_50.xml" and "2.3".
TEST(DruckvorlageInformation, TextIsFileNameStarLabel) {
  EXPECT_EQ(PrintUtils::getDruckvorlageInformation(tavo::ust::kDruckvorlageInformationUSt2015),
            "2015_50.xml*2.3");
  EXPECT_EQ(PrintUtils::getDruckvorlageInformation(tavo::ust::kDruckvorlageInformationUStDueOxu2015), "*");
}

// Comparing the whole vector fixes number, spelling and order of the registrations at once, so a
// new print class must be entered here at its place. The loop proves that something is created per
// name; the exact type is checked for UStVorbereitung.
TEST(Druckklassen, FifteenClassesInTableOrderEachCreatingItsClass) {
  tavo::print2::ObjectFactory factory;
  tavo::ust::registriereDruckklassen(factory);
  const std::vector<std::string> erwartet = {"PropertyPublisherAttendant",
                                             "UStGenericIteratorAttendant",
                                             "UStVorbereitung",
                                             "XMLHaruDruckUStBearbeitungshinweis",
                                             "Bedingung_nichtFuerFABestimmt",
                                             "Bedingung_hatKennzahl_istErstesFeld",
                                             "Bedingung_hatKennzahl_istSachbereichswechsel",
                                             "Bedingung_hatKennzahl_keinSachbereichswechsel",
                                             "Bedingung_hatMZI_1",
                                             "Bedingung_hatMZI_1_istSachbereichswechsel",
                                             "Bedingung_hatUSB",
                                             "Bedingung_hatUSB_hatKennzahl",
                                             "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                                             "Bedingung_mitSendAuthVersendet",
                                             "Bedingung_istFZDoderKEeU"};
  EXPECT_EQ(factory.registrierungen(), erwartet);
  for (const std::string& name : erwartet) EXPECT_TRUE(factory.create(name)) << name;
  EXPECT_TRUE(tavo::print2::dynamicPtrCast<tavo::ust::UStVorbereitung>(factory.create("UStVorbereitung")));
}

// Scripted print job: per call the answer, or an exception; records what it
// was handed.
class FakePrintJob : public iface::IPrintJob {
 public:
  // Keeps copies of what a render call was given, so the tests can compare it after the loop is
  // over and the print data may be gone.
  struct Aufruf {
    int index;
    int anzahl;
    std::string dateiname;
    std::string vorlage;
    bool mehrere;
    int reserviert;
    bool operator==(const Aufruf& o) const {
      return index == o.index && anzahl == o.anzahl && dateiname == o.dateiname && vorlage == o.vorlage &&
             mehrere == o.mehrere && reserviert == o.reserviert;
    }
  };
  std::vector<int> antworten;  // -1 throws
  std::vector<Aufruf> aufrufe;

  int render(iface::ICase*, iface::IPrintDaten* daten, tavo::print2::ObjectFactory*,
             const std::string& vorlage, bool mehrere, int reserviert) override {
    // Recorded before the answer is given, so a call that throws is counted as well: the exception
    // test expects one entry.
    aufrufe.push_back(
        {daten->getIndex(), daten->getAnzahl(), daten->getDateiname(), vorlage, mehrere, reserviert});
    // The call was just added, so size minus one is its own position: the second call reads
    // antworten[1]. If the loop renders more often than scripted, at() throws instead of reading
    // past the end.
    const int antwort = antworten.at(aufrufe.size() - 1);
    if (antwort == -1) throw tavo::print2::PrintException("Seite zu klein", "Renderer.cpp", 7);
    return antwort;
  }
};

// Holds what the PDF loop needs: a case with blocks, a print job, the factory and a file system. A
// test chooses the blocks and the answers before it calls drucke().
struct PdfSchleife : ::testing::Test {
  HostFixture host;
  FakeCase tavoCase;
  FakePrintJob job;
  tavo::print2::ObjectFactory factory;
  RecordingFileSystem dateien;

  // The %t in the file name stands for the block's ticket: with ticket T1 the job is handed
  // "pdf/ust_T1.pdf". This keeps the blocks of one case in separate files.
  PdfSchleife() {
    dateien.biete(true, false);
    tavoCase.request.pdfDateiname = "pdf/ust_%t.pdf";
  }
  // Gives the case n blocks with the tickets T0, T1 and so on. bloecke(0) sets an empty list,
  // which is not the same as leaving the call out: the first prints nothing and returns 0, the
  // second is an error.
  void bloecke(int n) {
    auto* liste = new tavo::qor2::QORNutzdatenListe;
    for (int i = 0; i < n; ++i) {
      auto block = std::make_shared<tavo::qor2::QORDaten>("USt2A");
      block->setNutzdatenTicket("T" + std::to_string(i));
      liste->add(block);
    }
    tavoCase.setNutzdaten(liste);
  }
  int drucke() {
    return PrintUtils::printNutzdatenbloecke(nullptr, &tavoCase, &job, &factory, nullptr, "<vorlage/>",
                                             nullptr);
  }
};

// Index and messages count from 0, while the count handed to the job is the total of 2 in both
// calls. The blocks' own lines stand at level 1 between the opening and closing lines at level 2.
TEST_F(PdfSchleife, EveryBlockRenderedInOrder) {
  bloecke(2);
  job.antworten = {0, 0};
  EXPECT_EQ(drucke(), 0);
  ASSERT_EQ(job.aufrufe.size(), 2u);
  EXPECT_EQ(job.aufrufe[0].index, 0);
  EXPECT_EQ(job.aufrufe[1].index, 1);
  EXPECT_EQ(job.aufrufe[0].dateiname, "pdf/ust_T0.pdf");
  EXPECT_EQ(job.aufrufe[1].dateiname, "pdf/ust_T1.pdf");
  for (const auto& a : job.aufrufe) {
    EXPECT_EQ(a.anzahl, 2);
    EXPECT_EQ(a.vorlage, "<vorlage/>");
    EXPECT_TRUE(a.mehrere);
    EXPECT_EQ(a.reserviert, 0);
  }
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{{2, "Beginne PDF-Erstellung von 2 Nutzdatenbloecken"},
                                  {1, "Beginn PDF-Erstellung des 0-ten Nutzdatenblocks"},
                                  {1, "Beende PDF-Erstellung des 0-ten Nutzdatenblocks: Keine Fehler"},
                                  {1, "Beginn PDF-Erstellung des 1-ten Nutzdatenblocks"},
                                  {1, "Beende PDF-Erstellung des 1-ten Nutzdatenblocks: Keine Fehler"},
                                  {2, "Beende PDF-Erstellung: Keine Fehler"}}));
}

// The flag depends on the number of blocks: true for two, false for one.
TEST_F(PdfSchleife, OneBlockIsNotSeveral) {
  bloecke(1);
  job.antworten = {0};
  EXPECT_EQ(drucke(), 0);
  ASSERT_EQ(job.aufrufe.size(), 1u);
  EXPECT_FALSE(job.aufrufe[0].mehrere);
}

// The third answer is there to be left unused. Code 5 from the second block stops the loop and
// comes back unchanged; that block gets the error line in place of its closing line, while the
// overall closing line is still written.
TEST_F(PdfSchleife, HostCodeEndsTheLoopAndIsReturned) {
  bloecke(3);
  job.antworten = {0, 5, 0};
  EXPECT_EQ(drucke(), 5);
  EXPECT_EQ(job.aufrufe.size(), 2u);
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{{2, "Beginne PDF-Erstellung von 3 Nutzdatenbloecken"},
                                  {1, "Beginn PDF-Erstellung des 0-ten Nutzdatenblocks"},
                                  {1, "Beende PDF-Erstellung des 0-ten Nutzdatenblocks: Keine Fehler"},
                                  {1, "Beginn PDF-Erstellung des 1-ten Nutzdatenblocks"},
                                  {4, "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 5"},
                                  {2, "Beende PDF-Erstellung: Fehler sind aufgetreten"}}));
}

// An exception does not leave the function. It becomes the fixed code 610001001 and ends the loop
// as a host code does; the log carries the exception's text but not the source file and number
// given with it.
TEST_F(PdfSchleife, ExceptionInRenderGivesTheFailureCode) {
  bloecke(2);
  job.antworten = {-1, 0};
  EXPECT_EQ(drucke(), 610001001);
  EXPECT_EQ(job.aufrufe.size(), 1u);
  EXPECT_EQ(
      host.logger.lines(),
      (std::vector<LogLine>{{2, "Beginne PDF-Erstellung von 2 Nutzdatenbloecken"},
                            {1, "Beginn PDF-Erstellung des 0-ten Nutzdatenblocks"},
                            {4, "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Seite zu klein"},
                            {2, "Beende PDF-Erstellung: Fehler sind aufgetreten"}}));
}

// bloecke() is left out on purpose, so the case has no list. This is found before the loop starts,
// hence a single error line without the opening and closing lines.
TEST_F(PdfSchleife, NoBlockListGivesTheFailureCodeWithoutRendering) {
  EXPECT_EQ(drucke(), 610001001);
  EXPECT_TRUE(job.aufrufe.empty());
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{4, "Keine Nutzdaten vorhanden"}}));
}

// An empty list counts as success. Both outer lines are written with a count of 0, and the job,
// which has no answers scripted, is never called.
TEST_F(PdfSchleife, EmptyBlockListRendersNothing) {
  bloecke(0);
  EXPECT_EQ(drucke(), 0);
  EXPECT_TRUE(job.aufrufe.empty());
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{2, "Beginne PDF-Erstellung von 0 Nutzdatenbloecken"},
                                                       {2, "Beende PDF-Erstellung: Keine Fehler"}}));
}

// Renders each block's one field with the registered USB condition, as the
// engine chooses a layout; the field is an item of the engine's old kind.
class AlteItemsJob : public iface::IPrintJob {
 public:
  // Puts the real renderer and a real condition behind the job interface, so the exception arises
  // deep inside the engine and has to travel out through render() to the loop.
  int render(iface::ICase*, iface::IPrintDaten* daten, tavo::print2::ObjectFactory* factory,
             const std::string&, bool, int) override {
    using namespace tavo::print2;
    FormatState state;
    // Must come before rendering, because the print classes reach the print data through the
    // state.
    registriereDienst(state, daten);
    Renderer renderer(state, {});
    // Runs when the renderer meets the field. The factory's result is used unchecked, so the print
    // classes must be registered before this job is rendered. The condition's answer is dropped,
    // as the test is about the exception.
    renderer.setFeldAktion([factory](FormatState& s, const BaseIntrusivePtr<DataField>&) {
      auto bedingung = dynamicPtrCast<formatting::finder::FormatConditionalAssignmentPredicate>(
          factory->create("Bedingung_hatUSB"));
      bedingung->evaluate(s, nullptr);
    });
    // The smallest run that reaches the action: one block with one field. A plain DataField is
    // what the condition rejects, since it expects a DataItemDataField.
    renderer.render(
        {LaufEinheit::block({LaufEinheit::feldEinheit(BaseIntrusivePtr<DataField>(new DataField))})});
    return 0;
  }
};

// The condition's own text must arrive in the log behind the loop's prefix. Of the two blocks,
// only block 0 leaves a level 1 line, and that is its beginning: it never ended, and block 1 was
// not tried.
TEST_F(PdfSchleife, ItemOfTheWrongKindGivesTheFailureCodeWithTheConditionsText) {
  bloecke(2);
  tavo::ust::registriereDruckklassen(factory);
  AlteItemsJob alteItems;
  EXPECT_EQ(PrintUtils::printNutzdatenbloecke(nullptr, &tavoCase, &alteItems, &factory, nullptr, "<vorlage/>",
                                              nullptr),
            610001001);
  EXPECT_EQ(host.logger.texts(4),
            (std::vector<std::string>{"Es wurde eine Ausnahme beim Druck erzeugt und gefangen: "
                                      "DataField scheint nicht vom Typ DataItemDataField zu "
                                      "sein!"}));
  EXPECT_EQ(host.logger.texts(1),
            (std::vector<std::string>{"Beginn PDF-Erstellung des 0-ten Nutzdatenblocks"}));
}

}  // namespace
}  // namespace ust_test
