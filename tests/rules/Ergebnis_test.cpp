/*
 * Checks three receivers of rule findings by feeding each one errors and hints. One records
 * entries and passes them on, one stores and counts them itself, and one drops those whose id is
 * testIDNummer. The first and third get a RecordingErgebnis by pointer, so what reached the far
 * end is read back from sink.aufrufe. The sink is declared before the object that points to it and
 * so outlives it.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/ErgebnisWrapper.h"
#include "rules/engine/UldaImpl.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/RecordingErgebnis.h"

namespace briselrules_35_0 {
namespace {

using ust_test::RecordingErgebnis;

const RtExternalIdentifier kId("3003304", {1, 2}, -2);

TEST(ErgebnisWrapper, RecordsEveryEntryAndForwardsUnchanged) {
  RecordingErgebnis sink;
  ErgebnisWrapper wrapper(&sink);
  const RtExternalIdentifier ref("3003305", {1, 1}, -2);
  const IIdentifierSet refs{&ref};
  wrapper.addFehler("R1", "F1", kId, "Fehler", 1, refs, {}, refs);
  wrapper.addHinweis("R2", "H1", kId, "Hinweis", 0, {}, {}, {});
  ASSERT_EQ(wrapper.getEintraege().size(), 2u);
  const ErgebnisEintrag& e = wrapper.getEintraege()[0];
  EXPECT_EQ(e.regelName, "R1");
  EXPECT_EQ(e.fehlerId, "F1");
  EXPECT_EQ(e.identifier, kId);
  EXPECT_EQ(e.text, "Fehler");
  EXPECT_EQ(e.kategorie, 1);
  EXPECT_TRUE(e.istFehler);
  EXPECT_FALSE(wrapper.getEintraege()[1].istFehler);
  ASSERT_EQ(sink.aufrufe.size(), 2u);
  EXPECT_TRUE(sink.aufrufe[0].istFehler);
  // The sets sit first and third with an empty one between, so a shifted argument would give 0
  // here.
  EXPECT_EQ(sink.aufrufe[0].anzahlReferenziert, 1u);
  EXPECT_EQ(sink.aufrufe[0].anzahlUnbestimmt, 1u);
  EXPECT_EQ(sink.aufrufe[1].fehlerId, "H1");
  EXPECT_EQ(wrapper.getAnzahlFehler(1), 1);  // the wrapped sink's answer
  // The hint above had category 0, yet the sink answers 0: it leaves hints out of this count.
  EXPECT_EQ(wrapper.getAnzahlFehler(0), 0);
}

TEST(ErgebnisFacade, KeepsEntriesAndCountsHintsToo) {
  ErgebnisFacade facade;
  facade.addFehler("R1", "F1", kId, "Fehler", 1, {}, {}, {});
  facade.addHinweis("R2", "H1", kId, "Hinweis", 1, {}, {}, {});
  facade.addHinweis("R3", "H2", kId, "Hinweis", 0, {}, {}, {});
  // One error plus one hint in category 1 makes 2.
  EXPECT_EQ(facade.getAnzahlFehler(1), 2);
  EXPECT_EQ(facade.getAnzahlFehler(0), 1);
  // No entry has the text "egal", yet the result is 2: the text does not narrow the count.
  EXPECT_EQ(facade.getAnzahlMitText("egal", 1), 2);
  const auto eintraege = facade.getEintraege();
  ASSERT_EQ(eintraege.size(), 3u);
  EXPECT_EQ(eintraege[0].art, 0);
  EXPECT_EQ(eintraege[1].art, 1);
  EXPECT_EQ(eintraege[0].fehlerId, "F1");
  EXPECT_EQ(eintraege[0].regelName, "R1");
  EXPECT_EQ(eintraege[0].text, "Fehler");
  EXPECT_EQ(eintraege[0].identifier, RtInternalIdentifier("3003304", {1, 2}, -2));
  EXPECT_TRUE(eintraege[0].identifier.getQualifier().isEmpty());
}

TEST(UldaErgebnisImpl, DropsTestIdEntries) {
  RecordingErgebnis sink;
  UldaErgebnisImpl ulda(&sink);
  ulda.addFehler("R", "testIDNummer", kId, "x", 1, {}, {}, {});
  ulda.addHinweis("R", "testIDNummer", kId, "x", 1, {}, {}, {});
  EXPECT_TRUE(sink.aufrufe.empty());
  ulda.addFehler("R", "F1", kId, "x", 1, {}, {}, {});
  ulda.addHinweis("R", "H1", kId, "y", 0, {}, {}, {});
  ASSERT_EQ(sink.aufrufe.size(), 2u);
  EXPECT_EQ(sink.aufrufe[0].fehlerId, "F1");
  EXPECT_EQ(sink.aufrufe[1].text, "y");
  // Only F1 counts; the dropped testIDNummer error was category 1 too.
  EXPECT_EQ(ulda.getAnzahlFehler(1), 1);
}

}  // namespace
}  // namespace briselrules_35_0
