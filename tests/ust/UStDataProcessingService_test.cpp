/*
 * Runs the service the way a host does: read a case, process it, write it as NDS, read that again,
 * and print. The data list stays in the case between calls, so processing, writing and printing
 * depend on an earlier successful read. The result text goes in and out of bearbeiteVorgang: an
 * earlier result document is read from it, and the merged one replaces it. The tests also fix what
 * stays untouched when a call fails.
 */
#include "ust/UStDataProcessingService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "comp/tavoqor2/ErgebnisXml.h"
#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/MetaValidator.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingHostServices.h"
#include "ust/print/Druckvorlage_2015_50.h"

namespace {

namespace iface = tavo::plugin2::iface;
using namespace tavo::qor2;
using tavo::ust::UStDataProcessingService;
using ust_test::FakeCase;
using ust_test::HostFixture;

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, so a wrong path shows up later, as a failed read of the case.
std::string lies(const std::string& name) {
  std::ifstream in(std::string(UST_SOURCE_DIR) + "/tests/comp/data/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class Texte : public iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Text " + std::to_string(regelNummer); }
};

// Counts its own destruction in a variable of the test, which must outlive the service that holds
// the context.
class ZaehlenderKontext : public iface::IHostContext {
 public:
  explicit ZaehlenderKontext(int& geloescht) : geloescht_(geloescht) {}
  ~ZaehlenderKontext() override { ++geloescht_; }

 private:
  int& geloescht_;
};

// The service gets the address of validator, which is declared before it and so is destroyed after
// it.
struct Umgebung {
  HostFixture host;
  ust_test::MetaValidator validator{tavo_50_2015::Meta_tavo_50_2015::getInstance()};
  UStDataProcessingService service{nullptr, &validator, tavo::ust::druckvorlage2015_50(),
                                   static_cast<std::int32_t>(tavo::ust::druckvorlage2015_50Laenge()),
                                   &tavo::ust::kDruckvorlageInformationUSt2015};
  ust_test::RecordingHostServices dienste;
  Texte texte;
};

TEST(UStDataProcessingService, OwnsItsContextAndAnswersItTwice) {
  int geloescht = 0;
  auto* kontext = new ZaehlenderKontext(geloescht);
  // The validator lives on the stack, so the service may use it but must not delete it, unlike the
  // context.
  ust_test::MetaValidator validator(nullptr);
  auto* service = new UStDataProcessingService(kontext, &validator, nullptr, 0, nullptr);
  EXPECT_EQ(service->getPluginContext(), kontext);
  EXPECT_EQ(service->getContext(), kontext);
  // A null template information must read as an empty name and size 0.
  EXPECT_EQ(service->getDruckvorlageInformation().dateiname, "");
  EXPECT_EQ(service->getDruckvorlageInformation().groesse, 0u);
  EXPECT_EQ(geloescht, 0);
  // Deleted through the interface, as a host would do it; the context must go exactly once
  // although two getters hand it out.
  delete static_cast<iface::IBriselDataProcessingService*>(service);
  EXPECT_EQ(geloescht, 1);
}

TEST(UStDataProcessingService, ReadsProcessesWritesAndReadsTheNdsAgain) {
  Umgebung u;
  FakeCase jeb(lies("jeb_basis.xml"));
  jeb.request.telenummer = true;
  // Asserted, not just expected, because the lines below use the list that this read puts into the
  // case.
  ASSERT_EQ(u.service.readJeb(&jeb, nullptr), kOk);
  auto* liste = dynamic_cast<QORNutzdatenListe*>(jeb.getNutzdaten());
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->size(), 1u);
  std::string ergebnis;
  const int code = u.service.bearbeiteVorgang(&jeb, &u.dienste, &u.texte, ergebnis);
  // The fixture holds faulty fields: errors, still a continuable code.
  EXPECT_EQ(code, kFehlerGefunden);
  EXPECT_NE(ergebnis.find("<TavoBearbeiteVorgang"), std::string::npos) << ergebnis;
  const std::string tele = dynamic_cast<QORErklDaten*>(liste->at(0))->getTeleNummer();
  EXPECT_EQ(tele.size(), 3u);
  EXPECT_NE(ergebnis.find("<FachlicheFehlerId>10441</FachlicheFehlerId>"), std::string::npos) << ergebnis;
  ASSERT_EQ(u.service.writeNds(&jeb, nullptr, nullptr), kOk);
  ASSERT_FALSE(jeb.ndsXml.empty());

  FakeCase nds(jeb.ndsXml);
  ASSERT_EQ(u.service.readNds(&nds, nullptr), kOk);
  auto* wieder = dynamic_cast<QORNutzdatenListe*>(nds.getNutzdaten());
  ASSERT_NE(wieder, nullptr);
  ASSERT_EQ(wieder->size(), 1u);
  EXPECT_EQ(wieder->at(0)->getNutzdatenTicket(), "T-4711");
  // The tele number generated during processing must survive the trip through the NDS text as
  // field 0100070.
  EXPECT_EQ(
      dynamic_cast<QORErklDaten*>(wieder->at(0))->getWert(QORIdentifier("/ESt1A/Nicht_zugeordnet/0100070")),
      tele);
  // Phases: 10 while reading, 20 while writing, 30 over the blocks.
  std::vector<int> phasen;
  // Progress is reported many times per phase, so repeats are collapsed to the sequence of phases:
  // read 10, process 30, write 20, read again 10.
  for (const auto& p : u.host.progress)
    if (phasen.empty() || phasen.back() != std::get<0>(p)) phasen.push_back(std::get<0>(p));
  EXPECT_EQ(phasen, (std::vector<int>{10, 30, 20, 10}));
}

TEST(UStDataProcessingService, ACaseNeverReadLeavesTheEarlierResultUntouched) {
  Umgebung u;
  FakeCase tavoCase;
  const std::string frueher = lies("ergebnis_meldungen.xml");
  // Tried with an empty text and with a real earlier result, since neither may be cleared or
  // rewritten when the case holds no data list.
  for (const std::string& ein : {std::string(), frueher}) {
    std::string ergebnis = ein;
    EXPECT_EQ(u.service.bearbeiteVorgang(&tavoCase, &u.dienste, &u.texte, ergebnis),
              kDatenNichtImErwartetenFormat);
    EXPECT_EQ(ergebnis, ein);
  }
  EXPECT_EQ(
      u.host.logger.texts(4),
      (std::vector<std::string>{"Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor",
                                "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"}));
}

TEST(UStDataProcessingService, EarlierErrorsAreWrittenAgainButTheCodeIsTheChainsOwn) {
  Umgebung u;
  FakeCase jeb(lies("jeb_basis.xml"));
  ASSERT_EQ(u.service.readJeb(&jeb, nullptr), kOk);
  std::string ohne;
  // A second, equal case is processed without an earlier result. It supplies the code and the
  // counts that the run itself produces.
  FakeCase zweiter(lies("jeb_basis.xml"));
  ASSERT_EQ(u.service.readJeb(&zweiter, nullptr), kOk);
  const int codeOhne = u.service.bearbeiteVorgang(&zweiter, &u.dienste, &u.texte, ohne);

  std::string ergebnis = lies("ergebnis_meldungen.xml");
  // Must be read before the call, which overwrites the text. Afterwards the counts have to be the
  // sum of the earlier ones and those of the run, while the return code ignores the earlier ones.
  const BearbeiteVorgangErgebnis frueher = readErgebnisXml(ergebnis);
  const int code = u.service.bearbeiteVorgang(&jeb, &u.dienste, &u.texte, ergebnis);
  EXPECT_EQ(code, codeOhne);
  const BearbeiteVorgangErgebnis neu = readErgebnisXml(ergebnis);
  EXPECT_EQ(neu.getAnzahlFehler(), frueher.getAnzahlFehler() + readErgebnisXml(ohne).getAnzahlFehler());
  EXPECT_EQ(neu.getAnzahlHinweise(), frueher.getAnzahlHinweise() + readErgebnisXml(ohne).getAnzahlHinweise());
  EXPECT_NE(ergebnis.find("<RegelName>/USt2A/Allgemein/USt_30649</RegelName>"), std::string::npos)
      << ergebnis;
}

TEST(UStDataProcessingService, OneServiceRunsTheChainOfEachCallsDataKind) {
  Umgebung u;
  std::string erstesErgebnis;
  // The kinds alternate on one service, so a chain kept from the first call would be caught on the
  // second pass, and one rebuilt wrongly on the third.
  for (const char* datenart : {"USt", "UStDueOxu", "USt", "UStDueOxu"}) {
    SCOPED_TRACE(datenart);
    FakeCase jeb(lies("jeb_basis.xml"));
    jeb.request.datenart = datenart;
    ASSERT_EQ(u.service.readJeb(&jeb, nullptr), kOk);
    // Drops what readJeb logged, so that the first debug line is the start of the chain.
    u.host.logger.clear();
    std::string ergebnis;
    EXPECT_EQ(u.service.bearbeiteVorgang(&jeb, &u.dienste, &u.texte, ergebnis), kFehlerGefunden);
    const std::vector<std::string> debug = u.host.logger.texts(1);
    ASSERT_FALSE(debug.empty());
    EXPECT_EQ(debug.front(), "Beginne Verarbeitung von " + std::string(datenart) + "-Verarbeitung");
    EXPECT_EQ(debug.back(), "Beende Verarbeitung von " + std::string(datenart) + "-Verarbeitung");
    // The kinds differ in the order of the two calls and in the number, L91 or OP, but the result
    // text must be the same.
    const std::vector<std::string> empfaenger =
        std::string(datenart) == "UStDueOxu"
            ? std::vector<std::string>{"setEmpfaengerArt L", "setEmpfaengerNummer OP"}
            : std::vector<std::string>{"setEmpfaengerNummer L91", "setEmpfaengerArt L"};
    EXPECT_EQ(jeb.request.calls, empfaenger);
    if (erstesErgebnis.empty()) erstesErgebnis = ergebnis;
    EXPECT_EQ(ergebnis, erstesErgebnis);
  }
}

TEST(UStDataProcessingService, AnEarlierTextThatIsNoResultDocumentEscapes) {
  Umgebung u;
  FakeCase jeb(lies("jeb_basis.xml"));
  ASSERT_EQ(u.service.readJeb(&jeb, nullptr), kOk);
  std::string ergebnis = "kein XML";
  try {
    u.service.bearbeiteVorgang(&jeb, &u.dienste, &u.texte, ergebnis);
    ADD_FAILURE() << "no XmlError";
  } catch (const XmlError& e) {
    // rfind from position 0 is a prefix test; the rest of the message is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Einlesen des XML-Dokuments", 0), 0u) << e.what();
  }
  EXPECT_EQ(ergebnis, "kein XML");
}

class AufzeichnenderDruckauftrag : public iface::IPrintJob {
 public:
  // Keeps the length of the page description instead of its content, which is enough to tell an
  // inflated template from an empty one.
  int render(iface::ICase*, iface::IPrintDaten*, tavo::print2::ObjectFactory*, const std::string& seite, bool,
             int) override {
    seiten.push_back(seite.size());
    return 0;
  }
  std::vector<std::size_t> seiten;
};

TEST(UStDataProcessingService, PrintRendersEveryBlockWithTheInflatedTemplate) {
  Umgebung u;
  FakeCase jeb(lies("jeb_basis.xml"));
  ASSERT_EQ(u.service.readJeb(&jeb, nullptr), kOk);
  AufzeichnenderDruckauftrag job;
  EXPECT_EQ(u.service.print(&jeb, nullptr, &job), kOk);
  EXPECT_EQ(job.seiten, std::vector<std::size_t>{202800});

  // Without template: an empty page description; without blocks no render.
  ust_test::MetaValidator validator(tavo_50_2015::Meta_tavo_50_2015::getInstance());
  UStDataProcessingService dueOxu(nullptr, &validator, nullptr, 0,
                                  &tavo::ust::kDruckvorlageInformationUStDueOxu2015);
  AufzeichnenderDruckauftrag job2;
  // The same case is printed again by another service, so printing must leave its blocks in place.
  // A missing template is no error: the block is still rendered, with a description of length 0.
  EXPECT_EQ(dueOxu.print(&jeb, nullptr, &job2), kOk);
  EXPECT_EQ(job2.seiten, std::vector<std::size_t>{0});
  FakeCase leer;
  AufzeichnenderDruckauftrag job3;
  EXPECT_EQ(dueOxu.print(&leer, nullptr, &job3), kDruckOderNdsFehler);
  EXPECT_TRUE(job3.seiten.empty());
}

}  // namespace
