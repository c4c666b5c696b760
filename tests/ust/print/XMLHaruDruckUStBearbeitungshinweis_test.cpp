// The processing-note box: its attributes, the recorded lines and texts at
// their coordinates, and the element left out without title or width.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RecordingPrintLog.h"
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

namespace tavo::ust {
namespace {

using print2::DruckContainer;
using print2::HaruAusgabe;
using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;
using Attribute = std::map<std::string, std::string>;

// Both brackets carry 0 in their first field and appear once per render call; a complaint about a
// missing attribute is logged between them with 4. A log holding just these two lines therefore
// means the element was rendered without complaint.
const PrintLogZeile kEinstieg{0, "{{ Einstieg >>tavo::ust::XMLHaruDruckUStBearbeitungshinweis::render<<"};
const PrintLogZeile kAusstieg{0, "}} Ausstieg >>tavo::ust::XMLHaruDruckUStBearbeitungshinweis::render<<"};

// std::getline drops the newline and yields no extra entry for one at the very end, so the counts
// and indices used below don't depend on whether the description ends with a newline.
std::vector<std::string> zeilen(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string z; std::getline(in, z);) out.push_back(z);
  return out;
}

// Runs one element from attributes to output. The element and the HaruAusgabe are destroyed on
// return, so the checks rely on the container alone. A test that wants the log lines has to create
// its RecordingPrintLog before calling this.
DruckContainer rendere(const Attribute& attribute) {
  XMLHaruDruckUStBearbeitungshinweis element;
  element.configure(attribute);
  HaruAusgabe ausgabe;
  DruckContainer container;
  element.render(ausgabe, container, nullptr);
  return container;
}

TEST(XMLHaruDruckUStBearbeitungshinweis, RegistersItsAttributesAfterTheBase) {
  XMLHaruDruckUStBearbeitungshinweis element;
  // Comparing vectors checks the order as well as the names: a new attribute inserted anywhere but
  // in the expected place fails here.
  EXPECT_EQ(element.getAttributeNames(),
            (std::vector<std::string>{"name", "xpos", "ypos", "breite", "hoehe", "titel", "textzeile1",
                                      "textzeile2", "vermerk", "breitevermerk"}));
  EXPECT_STREQ(XMLHaruDruckUStBearbeitungshinweis::getElementName(), "HaruDruckUStBearbeitungshinweis");
}

TEST(XMLHaruDruckUStBearbeitungshinweis, DrawsThreeFramesAndFourTexts) {
  RecordingPrintLog log;
  // breite and hoehe are left unset, yet the outer frame comes out as 176 by 40: the size is the
  // element's own and not taken from the attributes.
  const DruckContainer c = rendere({{"xpos", "13"},
                                    {"ypos", "250"},
                                    {"titel", "Bearbeitungshinweis"},
                                    {"textzeile1", "Die Daten wurden maschinell erfasst."},
                                    {"textzeile2", "Bitte Vermerk eintragen."},
                                    {"vermerk", "Datenerfassungsvermerk"},
                                    {"breitevermerk", "50"}});
  ASSERT_EQ(c.getElemente().size(), 1u);
  EXPECT_EQ(c.getFlags(), std::vector<bool>{true});
  // The container hands out base pointers, while getFlags is wanted from the DruckZeile. The cast
  // must be asserted, because the next lines dereference the result.
  const auto* box = dynamic_cast<const print2::DruckZeile*>(c.getElemente()[0].get());
  ASSERT_NE(box, nullptr);
  // Sixteen parts: three frames of four lines each, plus four texts.
  EXPECT_EQ(box->getFlags(), std::vector<bool>(16, true));
  // A DruckLinie lists x, y, length, 0.3 and the angle, 0 for horizontal and 90 for vertical. The
  // Vermerk field is set flush right: 176 - 50 = 126, shifted by 1 gives 127, and 127 + 50 = 177
  // meets the outer edge. Texts keep 2 free on both sides, so a width of 172 is left from 176 and
  // 46 from 50. Shared edges are drawn again by each frame, which is why some lines repeat.
  EXPECT_EQ(
      zeilen(box->beschreibe()),
      (std::vector<std::string>{
          "DruckZeile pos=0:13 rel=10/2",
          // outer frame (0, 0, 176 x 40), shifted by (1, 1)
          "  DruckLinie 1 1 176 0.3 0",
          "  DruckLinie 1 41 176 0.3 0",
          "  DruckLinie 1 1 40 0.3 90",
          "  DruckLinie 177 1 40 0.3 90",
          // lower half (0, 20, 176 x 20)
          "  DruckLinie 1 21 176 0.3 0",
          "  DruckLinie 1 41 176 0.3 0",
          "  DruckLinie 1 21 20 0.3 90",
          "  DruckLinie 177 21 20 0.3 90",
          // the Vermerk field (126, 20, 50 x 20)
          "  DruckLinie 127 21 50 0.3 0",
          "  DruckLinie 127 41 50 0.3 0",
          "  DruckLinie 127 21 20 0.3 90",
          "  DruckLinie 177 21 20 0.3 90",
          R"(  DruckText 3 2 "Bearbeitungshinweis" 8 1 000 0 0 0 0 pos=0 0 0 breite=172)",
          R"(  DruckText 3 9 "Die Daten wurden maschinell erfasst." 6 1 000 0 0 0 0 pos=0 0 0 breite=172)",
          R"(  DruckText 3 15 "Bitte Vermerk eintragen." 6 1 000 0 0 0 0 pos=0 0 0 breite=172)",
          R"(  DruckText 129 22 "Datenerfassungsvermerk" 6 1 000 0 0 0 0 pos=0 0 0 breite=46)",
      }));
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{kEinstieg, kAusstieg}));
}

TEST(XMLHaruDruckUStBearbeitungshinweis, MissingTextLinesAndCaptionAreDrawnEmpty) {
  const DruckContainer c = rendere({{"xpos", "0"}, {"titel", "T"}, {"breitevermerk", "30"}});
  ASSERT_EQ(c.getElemente().size(), 1u);
  const std::vector<std::string> z = zeilen(c.getElemente()[0]->beschreibe());
  // One heading line, twelve frame lines and four texts. Index 9 is thus the top edge of the third
  // frame, and 13 to 16 are the texts.
  ASSERT_EQ(z.size(), 17u);
  // The field follows breitevermerk: 176 - 30 + 1 = 147, and its caption starts at 149 with 30 - 4
  // = 26 to fill.
  EXPECT_EQ(z[9], "  DruckLinie 147 21 30 0.3 0");
  EXPECT_EQ(z[14], R"(  DruckText 3 9 "" 6 1 000 0 0 0 0 pos=0 0 0 breite=172)");
  EXPECT_EQ(z[15], R"(  DruckText 3 15 "" 6 1 000 0 0 0 0 pos=0 0 0 breite=172)");
  EXPECT_EQ(z[16], R"(  DruckText 149 22 "" 6 1 000 0 0 0 0 pos=0 0 0 breite=26)");
}

TEST(XMLHaruDruckUStBearbeitungshinweis, WithoutTitleOrWidthNothingIsDrawn) {
  struct Case {
    Attribute attribute;
    std::string fehler;
  };
  // The title is checked before the width, so the case without attributes reports the title alone.
  // A width that is not a number, such as "fuenfzig", is reported like an absent one.
  const Case cases[] = {
      {{{"xpos", "13"}, {"breitevermerk", "50"}},
       "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!"},
      {{{"xpos", "13"}, {"titel", "T"}},
       "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt. Ausgabe "
       "wird "
       "ignoriert"},
      {{{"titel", "T"}, {"breitevermerk", "fuenfzig"}},
       "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt. Ausgabe "
       "wird "
       "ignoriert"},
      {{}, "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!"},
  };
  for (const Case& c : cases) {
    // A new log for each case keeps the lines of earlier cases out of the comparison.
    RecordingPrintLog log;
    EXPECT_TRUE(rendere(c.attribute).getElemente().empty()) << c.fehler;
    EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{kEinstieg, {4, c.fehler}, kAusstieg}));
  }
}

}  // namespace
}  // namespace tavo::ust
