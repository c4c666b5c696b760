#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

#include "rules/engine/UsbNummerierung.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"
#include "tests/support/FakeMetaIndizes.h"
#include "tests/support/KleineMetaTabellen.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeMetaIndizes;

// Fields "F" and "K" with a Usb level, "G" without; every path is "/P/<name>".
FakeMetaIndizes meta(std::vector<std::string> schluesselfelder = {}) {
  FakeMetaIndizes m;
  m.maxUsb = {{"F", 9}, {"K", 9}};
  m.usbIndexFelder = std::move(schluesselfelder);
  return m;
}

TEST(UsbNummerierung, GlobalModeNumbersFirstComeFirstServed) {
  const FakeMetaIndizes m = meta();
  UsbNummerierung usb(m);
  EXPECT_FALSE(usb.istSchluesselModus());
  for (int extern_ : {7, 3, 7}) usb.registriere(RtExternalIdentifier("F", {1, 1}, extern_), "x");
  EXPECT_EQ(usb.externZuIntern(), (std::map<int, int>{{3, 2}, {7, 1}}));
  EXPECT_EQ(usb.internZuExtern(), (std::map<int, int>{{1, 7}, {2, 3}}));
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {1, 1}, 7)), 1);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {2, 1}, 3)), 2);
  EXPECT_EQ(usb.alsText(2), "3");
  EXPECT_EQ(usb.alsText(5), "0");
  EXPECT_EQ(usb.zuExtern(RtInternalIdentifier("F", {1, 1}, 2)), 3);
  EXPECT_EQ(usb.zuExtern(RtInternalIdentifier("F", {1, 1}, 9)), 1);  // no entry
  EXPECT_FALSE(usb.hatKonflikt());

  // Unchanged: no Usb, any Usb, a field without a Usb level.
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {1, 1}, -2)), -2);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {1, 1}, 0)), 0);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("G", {1, 1}, 4)), 4);
  EXPECT_EQ(usb.zuExtern(RtInternalIdentifier("F", {1, 1}, -2)), -2);
  EXPECT_EQ(usb.zuExtern(RtInternalIdentifier("F", {1, 1}, 0)), 0);

  // A Usb first met in a translation gets the next number for good.
  EXPECT_EQ(usb.zuIntern(RtInternalIdentifier("F", {1, 1}, 11)), 3);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("K", {1, 1}, 11)), 3);
  EXPECT_EQ(usb.alsText(3), "11");
  EXPECT_FALSE(usb.hatKonflikt());

  const std::set<RtInternalIdentifier> ids = {
      RtInternalIdentifier("F", {1, 2}, 3, "t", IdentifierQualifier("q")), RtInternalIdentifier("G", {1}, 5)};
  std::set<RtInternalIdentifier> intern;
  usb.uebersetze(ids, intern);
  EXPECT_EQ(intern, (std::set<RtInternalIdentifier>{RtInternalIdentifier("F", {1, 2}, 2),
                                                    RtInternalIdentifier("G", {1}, 5)}));
  const RtExternalIdentifier e("F", {1, 1}, 7);
  std::set<RtInternalIdentifier> intern2;
  usb.uebersetze(IIdentifierSet{&e}, intern2);
  EXPECT_EQ(intern2, std::set<RtInternalIdentifier>{RtInternalIdentifier("F", {1, 1}, 1)});
}

TEST(UsbNummerierung, KeyModeNumbersTheKeyFieldValuesPerPartAndFirstIndex) {
  const FakeMetaIndizes m = meta({"/P/K"});
  UsbNummerierung usb(m);
  EXPECT_TRUE(usb.istSchluesselModus());
  EXPECT_TRUE(usb.istSchluesselfeld("/P/K"));
  EXPECT_FALSE(usb.istSchluesselfeld("K"));
  // Only key fields count.
  usb.registriere(RtExternalIdentifier("F", {1, 1}, 5), "8");
  EXPECT_TRUE(usb.externZuIntern().empty());

  usb.registriere(RtExternalIdentifier("K", {1, 1}, 5), "4");
  usb.registriere(RtExternalIdentifier("K", {2, 1}, 6), "4");  // another first index: no conflict
  EXPECT_FALSE(usb.hatKonflikt());
  EXPECT_TRUE(usb.istRegistriert("P$1", 4));
  EXPECT_TRUE(usb.istRegistriert("P$2", 4));
  EXPECT_FALSE(usb.istRegistriert("P$3", 4));
  EXPECT_EQ(usb.externZuIntern(), (std::map<int, int>{{4, 1}}));
  EXPECT_EQ(usb.alsText(1), "4");
  // The Usb of the data under that key and index translates to the number.
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {1, 3}, 5)), 1);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {2, 3}, 6)), 1);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("F", {0, 3}, 5)), 1);  // index 0 counts as 1
  EXPECT_EQ(usb.zuExtern(RtInternalIdentifier("F", {1, 1}, 1)), 5);
  EXPECT_EQ(usb.zuExtern(RtInternalIdentifier("F", {3, 1}, 1)), 1);
  EXPECT_FALSE(usb.hatKonflikt());

  // The same value twice under one key, or an unknown Usb: a conflict.
  usb.registriere(RtExternalIdentifier("K", {1, 1}, 7), "4");
  EXPECT_TRUE(usb.hatKonflikt());
  UsbNummerierung zweite(m);
  EXPECT_EQ(zweite.zuIntern(RtExternalIdentifier("F", {1, 1}, 5)), 1);
  EXPECT_TRUE(zweite.hatKonflikt());
  EXPECT_TRUE(zweite.externZuIntern().empty());
  // A key value that is no whole number raises the conversion's error.
  EXPECT_THROW(zweite.registriere(RtExternalIdentifier("K", {1, 1}, 5), "abc"), boost::bad_lexical_cast);
  EXPECT_THROW(zweite.registriere(RtExternalIdentifier("K", {1, 1}, 5), "4a"), boost::bad_lexical_cast);
}

TEST(UsbNummerierung, TheMetaModelListsKeyFieldsByName) {
  // The tables name the Usb index field by path; the meta model lists its
  // last segment, so the numbering runs in key mode without a key field.
  const auto datenart = ust_test::kleineDatenart();
  UsbNummerierung usb(datenart->getMetaDataValidierung());
  EXPECT_TRUE(usb.istSchluesselModus());
  EXPECT_FALSE(usb.istSchluesselfeld("/DT2/Kopf/UsbNr"));
  usb.registriere(RtExternalIdentifier("2000", {1, 1}, 3), "4");
  EXPECT_TRUE(usb.externZuIntern().empty());
  // Key "DT2$1": fields of the Datenteil with a MaxUSB get numbers, others keep theirs.
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("2001", {1, 1}, 3)), 1);
  EXPECT_EQ(usb.zuIntern(RtExternalIdentifier("1000", {1, 1}, 3)), 3);
}

}  // namespace
}  // namespace briselrules_35_0
