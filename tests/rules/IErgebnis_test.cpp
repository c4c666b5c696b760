/*
 * Checks that the addFehler and addHinweis forms taking an extra text pass everything else on to
 * the recording sink and leave that text out.
 */
#include <gtest/gtest.h>

#include "rules/engine/IErgebnis.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/RecordingErgebnis.h"

namespace briselrules_35_0 {
namespace {

TEST(IErgebnis, FormsWithExtraTextDropItAndReport) {
  ust_test::RecordingErgebnis sink;
  IErgebnis& e = sink;
  const RtExternalIdentifier id("3003304", 1, 1, -2);
  const IIdentifierSet ref{&id};
  e.addFehler("R1", "F1", id, "zusatz", "Text F", 1, ref, {}, {});
  e.addHinweis("R2", "H1", id, "zusatz", "Text H", 0, {}, {}, ref);
  ASSERT_EQ(sink.aufrufe.size(), 2u);
  EXPECT_TRUE(sink.aufrufe[0].istFehler);
  EXPECT_EQ(sink.aufrufe[0].regelName, "R1");
  EXPECT_EQ(sink.aufrufe[0].text, "Text F");
  // The same set is passed in different places, as referenced for the error and as undetermined
  // for the hint, so swapped sets would show.
  EXPECT_EQ(sink.aufrufe[0].anzahlReferenziert, 1u);
  EXPECT_FALSE(sink.aufrufe[1].istFehler);
  EXPECT_EQ(sink.aufrufe[1].text, "Text H");
  EXPECT_EQ(sink.aufrufe[1].anzahlUnbestimmt, 1u);
  EXPECT_EQ(e.getAnzahlFehler(1), 1);
  // The hint was reported with 0, yet the count for 0 stays 0: hints are not counted as errors.
  EXPECT_EQ(e.getAnzahlFehler(0), 0);
}

}  // namespace
}  // namespace briselrules_35_0
