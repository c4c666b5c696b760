/*
 * Tests the base class of placeable print elements by means of a small box. Attributes registered
 * in the constructor are filled by configure() from texts, and render() then records lines and
 * text into a container, whose description is compared as text instead of a printed page.
 */
#include "host/print2/XMLHaruBasePlaceable.h"

#include <gtest/gtest.h>

namespace tavo::print2 {
namespace {

class Kasten : public output::pdf::XMLHaruBasePlaceable {
 public:
  // Each attribute comes with a flag that tells a configured value from the default. The base
  // class registers its own five first, as its constructor runs earlier.
  Kasten() {
    addAttributeParameter("titel", kText, &titel, &titelGesetzt);
    addAttributeParameter("breitevermerk", kInteger, &breiteVermerk, &breiteGesetzt);
  }
  void render(HaruAusgabe& ausgabe, DruckContainer& container, void* knoten) override {
    DruckPosInfo info;
    getPrintCoordinates(ausgabe, knoten, info);
    BaseIntrusivePtr<DruckZeile> zeile(new DruckZeile(info, DruckPosition()));
    zeile->setRelativ1(DruckPositionRel("10"));
    zeile->setRelativ2(DruckPositionRel("2"));
    zeile->add(new DruckLinieWaagrecht(1, 1, 176, 0.3f), true);
    zeile->add(new DruckLinieSenkrecht(1, 1, 40, 0.3f), true);
    BaseIntrusivePtr<DruckText> text(
        new DruckText(3, 2, titel, 8, 1, false, false, false, 0, false, 0, 0, DruckPosition("0"), 0, 0));
    text->setWidth(172);
    zeile->add(text, true);
    container.add(zeile, true);
  }
  std::string titel;
  bool titelGesetzt = false;
  int breiteVermerk = 0;
  bool breiteGesetzt = false;
};

TEST(XMLHaruBasePlaceable, AttributesInRegistrationOrderAndTypedConfiguration) {
  Kasten k;
  EXPECT_EQ(k.getAttributeNames(),
            (std::vector<std::string>{"name", "xpos", "ypos", "breite", "hoehe", "titel", "breitevermerk"}));
  // Unknown names such as "fremd" are ignored, and "5x" is refused as a whole instead of being
  // read as 5.
  k.configure({{"xpos", "13"}, {"titel", "Bearbeitungshinweis"}, {"breitevermerk", "5x"}, {"fremd", "1"}});
  EXPECT_EQ(k.getXpos(), 13);
  EXPECT_TRUE(k.titelGesetzt);
  EXPECT_EQ(k.titel, "Bearbeitungshinweis");
  EXPECT_FALSE(k.breiteGesetzt);  // not a number
  k.configure({{"breitevermerk", "50"}, {"ypos", "99999999999"}});
  EXPECT_TRUE(k.breiteGesetzt);
  EXPECT_EQ(k.breiteVermerk, 50);
  // The number is beyond the int range, so the default stays.
  EXPECT_EQ(k.getYpos(), 0);
}

TEST(XMLHaruBasePlaceable, RecordedElements) {
  Kasten k;
  k.configure({{"xpos", "13"}, {"titel", "Bearbeitungshinweis"}});
  HaruAusgabe ausgabe;
  DruckContainer container;
  k.render(ausgabe, container, nullptr);
  ASSERT_EQ(container.getElemente().size(), 1u);
  EXPECT_EQ(container.getFlags(), (std::vector<bool>{true}));
  // The 13 is the configured xpos; the two lines differ in their angle, 0 and 90.
  EXPECT_EQ(container.getElemente()[0]->beschreibe(),
            "DruckZeile pos=0:13 rel=10/2\n"
            "  DruckLinie 1 1 176 0.3 0\n"
            "  DruckLinie 1 1 40 0.3 90\n"
            "  DruckText 3 2 \"Bearbeitungshinweis\" 8 1 000 0 0 0 0 pos=0 0 0 breite=172");
  Kasten ohne;
  DruckPosInfo info;
  // Without a configured position there are no coordinates to give.
  EXPECT_FALSE(ohne.getPrintCoordinates(ausgabe, nullptr, info));
}

}  // namespace
}  // namespace tavo::print2
