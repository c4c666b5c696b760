/*
 * Tests the steps that add values to a declaration block, to the result or to the outgoing
 * request. The tests run process against recording fakes and compare the return code with what was
 * written, which host calls were made and what was logged. Steps for a single block take the
 * request and the block, steps for a whole case take a FakeCase and reach the request through it.
 * All of them share the context, through which they find the host services.
 */
#include "comp/tavoqor2/Anreichern.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingHostServices.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeCase;
using ust_test::FakeRequest;
using ust_test::HostFixture;
using ust_test::LogLine;

// The surroundings of one run. context holds the address of dienste in the same object, so a
// copied Umgebung would still point at the services of the original.
struct Umgebung {
  HostFixture host;
  ust_test::RecordingHostServices dienste;
  ProcessingContext context{nullptr, &dienste, nullptr};
  FakeRequest request;
  BearbeiteVorgangErgebnis ergebnis;
};

TEST(AnreichernContent, TheTrimmedRecipientBecomesTheTaxOfficeField) {
  const QORIdentifier ziel("/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer");
  struct Fall {
    const char* empfaenger;
    bool geschrieben;
    const char* wert;
  };
  // Blanks around the number are removed; an empty text and one of only white space write no
  // field.
  const Fall faelle[] = {{" 9198 ", true, "9198"}, {"", false, ""}, {" \t", false, ""}};
  for (const auto& f : faelle) {
    Umgebung u;
    QORDaten d;
    d.setEmpfaenger(f.empfaenger);
    EXPECT_EQ(AnreichernContent(&QORDaten::getEmpfaenger, ziel).process(u.request, d, u.context, u.ergebnis),
              kOk);
    // The count is needed besides the value: getWert gives "" for a field that was never written,
    // so the value alone could not tell it from a field written empty.
    EXPECT_EQ(d.getWerte().size(), f.geschrieben ? 1u : 0u);
    EXPECT_EQ(d.getWert(ziel), f.wert);
    EXPECT_TRUE(u.host.logger.lines().empty());
  }
}

TEST(AnreichernTeleNummer, ThreeCharactersThatAvoidTheHostsBlocklist) {
  Umgebung u;
  // Entries of one, two and three characters: a step that compared only the whole number with the
  // list would pass on "X1Y" but let "A" or "KZ" through.
  u.dienste.sperrliste = {"A", "7", "KZ", "X1Y"};
  // A fixed range of seeds makes the draws repeatable, so a failure comes back in the next run.
  // The environment is shared by the rounds, which is why the log holds 1000 lines afterwards.
  for (std::uint32_t seed = 0; seed < 1000; ++seed) {
    QORErklDaten d;
    AnreichernTeleNummer step(false, seed);
    ASSERT_EQ(step.process(u.request, d, u.context, u.ergebnis), kOk);
    const std::string& tele = d.getTeleNummer();
    ASSERT_EQ(tele.size(), 3u);
    for (const auto& gesperrt : u.dienste.sperrliste)
      ASSERT_EQ(tele.find(gesperrt), std::string::npos) << tele;
    ASSERT_EQ(u.ergebnis.getTelenummer(), tele);
    // With false as first argument the number goes to the block and the result, but not into a
    // field.
    ASSERT_TRUE(d.getWerte().empty());
  }
  EXPECT_EQ(u.host.logger.texts(1).size(), 1000u);
  EXPECT_EQ(u.host.logger.texts(1).front(), "Telenummer wird generiert");
}

TEST(AnreichernTeleNummer, ASeedRepeatsTheDrawAndTheHeaderElementIsWrittenOnRequest) {
  Umgebung u;
  QORErklDaten a, b;
  // Two separate steps with seed 42 must draw the same number; nothing may carry over from one
  // step object to the next.
  AnreichernTeleNummer(true, 42).process(u.request, a, u.context, u.ergebnis);
  AnreichernTeleNummer(true, 42).process(u.request, b, u.context, u.ergebnis);
  EXPECT_EQ(a.getTeleNummer(), b.getTeleNummer());
  EXPECT_EQ(a.getWert(QORIdentifier("/Vorsatz/TeleNummer", {1, 1})), a.getTeleNummer());
  // Without a seed every call draws anew; without host services nothing is blocked.
  ProcessingContext ohneDienste(nullptr, nullptr, nullptr);
  QORErklDaten c;
  EXPECT_EQ(AnreichernTeleNummer(false).process(u.request, c, ohneDienste, u.ergebnis), kOk);
  // An unseeded draw cannot be predicted, so only its length is checked.
  EXPECT_EQ(c.getTeleNummer().size(), 3u);
}

// Delivers a fixed text and counts its calls, so a test can tell whether the step asked the
// builder at all.
class FesterBegriff : public IOrdnungsbegriff {
 public:
  explicit FesterBegriff(std::string b) : b_(std::move(b)) {}
  std::string createOrdnungsbegriff(tavo::plugin2::iface::IRequest&, QORErklDaten&,
                                    ProcessingContext&) override {
    ++aufrufe;
    return b_;
  }
  int aufrufe = 0;

 private:
  std::string b_;
};

TEST(AnreichernOrdnungsbegriff, TheHeaderElementInsteadOfTheTaxNumber) {
  Umgebung u;
  auto builder = std::make_shared<FesterBegriff>("9198MLLR31A7K");
  QORErklDaten d;
  // Kind "O" makes the step ask the builder. With true as second argument the text goes to the
  // header element and the result, and the tax number stays "alt".
  d.setOrdNrArt("O");
  d.setStNr("alt");
  EXPECT_EQ(AnreichernOrdnungsbegriff(builder, true).process(u.request, d, u.context, u.ergebnis), kOk);
  EXPECT_EQ(d.getStNr(), "alt");
  EXPECT_EQ(d.getWert(QORIdentifier("/Vorsatz/Ordnungsbegriff", {1, 1})), "9198MLLR31A7K");
  EXPECT_EQ(u.ergebnis.getOrdnungsbegriff(), "9198MLLR31A7K");
  // Kind "S" must leave the builder alone: the count is still 1 after both calls.
  d.setOrdNrArt("S");
  EXPECT_EQ(AnreichernOrdnungsbegriff(builder, true).process(u.request, d, u.context, u.ergebnis), kOk);
  EXPECT_EQ(builder->aufrufe, 1);
}

// Builds a block with only the two recipient values set: the kind is stored as EmpfaengerId, the
// number as Empfaenger.
std::shared_ptr<QORDaten> block(const char* art, const char* nummer) {
  auto d = std::make_shared<QORErklDaten>();
  d->setEmpfaengerId(art);
  d->setEmpfaenger(nummer);
  return d;
}

TEST(AnreichernEmpfaenger, TheRecipientOfTheTransfer) {
  struct Fall {
    const char* art;
    const char* nummer;
    std::vector<std::string> calls;
    std::vector<std::string> dienste;
  };
  // Kind "F" asks the host services for the state, 91 for "9198" and 0 for a text that is no
  // number. Other kinds pass their number on as it is. " F" counts as another kind because nothing
  // is trimmed, so its blank even reaches the request. The kind set on the request is "L" in all
  // four cases.
  const std::vector<Fall> faelle = {
      {"F", "9198", {"setEmpfaengerNummer L91", "setEmpfaengerArt L"}, {"getLandId 91"}},
      {"F", "x", {"setEmpfaengerNummer L0", "setEmpfaengerArt L"}, {"getLandId 0"}},
      {"L", "9", {"setEmpfaengerNummer 9", "setEmpfaengerArt L"}, {}},
      {" F", " 9198", {"setEmpfaengerNummer  9198", "setEmpfaengerArt L"}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    Umgebung u;
    FakeCase tavoCase;
    auto* liste = new QORNutzdatenListe;
    liste->add(block(f.art, f.nummer));
    tavoCase.setNutzdaten(liste);
    EXPECT_EQ(AnreichernEmpfaenger().process(tavoCase, u.context, u.ergebnis), kOk);
    EXPECT_EQ(tavoCase.request.calls, f.calls);
    EXPECT_EQ(u.dienste.calls, f.dienste);
  }
}

TEST(AnreichernEmpfaenger, WithoutABlockNothingIsSet) {
  Umgebung u;
  FakeCase ohneListe;
  EXPECT_EQ(AnreichernEmpfaenger().process(ohneListe, u.context, u.ergebnis), kOk);
  FakeCase leer;
  leer.setNutzdaten(new QORNutzdatenListe);
  EXPECT_EQ(AnreichernEmpfaenger().process(leer, u.context, u.ergebnis), kOk);
  EXPECT_TRUE(ohneListe.request.calls.empty());
  EXPECT_TRUE(leer.request.calls.empty());
  // One logger collects both runs, so the missing list and the empty list leave one line each.
  // Both are logged at level 4 but still return kOk.
  EXPECT_EQ(u.host.logger.lines(), (std::vector<LogLine>{{4, "Es liegen keine Nutzdaten vor"},
                                                         {4, "Es liegen keine Nutzdaten vor"}}));
}

TEST(AnreichernControlData, CallsItsSetterWithItsText) {
  Umgebung u;
  FakeCase tavoCase;
  // The step is given its setter and text at construction; process only applies them to the
  // request of the case.
  AnreichernControlData step(
      [](tavo::plugin2::iface::IRequest& r, const std::string& t) { r.setEmpfaengerArt(t); }, "L");
  EXPECT_EQ(step.process(tavoCase, u.context, u.ergebnis), kOk);
  EXPECT_EQ(tavoCase.request.calls, std::vector<std::string>{"setEmpfaengerArt L"});
}

}  // namespace
