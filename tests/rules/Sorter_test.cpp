/*
 * Runs sorters and an index-field register against small in-memory data and compares the resulting
 * content as text. In the sorter tests a list of values becomes a data object, the sorter first
 * asks its formal check for errors, then orders the groups by the configured keys and renumbers
 * them. Ownership is the delicate part: a sort that takes place consumes the input and answers new
 * data, while a sort that is declined or throws leaves the input with the caller. Two tests go
 * through the data kind's own sorted-data value instead, so its real sort keys and formal check
 * take part.
 */
#include "rules/engine/Sorter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/IndexFeldRegister.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/KleineMetaTabellen.h"
#include "tests/support/RecordingErgebnis.h"

namespace briselrules_35_0 {
namespace {

using ust_test::kleineDatenart;
using ust_test::RecordingErgebnis;

// Records its runs and reports the configured errors (category, error id).
class FakeSortierPruefung : public ISortierPruefung {
 public:
  // The interface makes this method const, so the run counter has to be mutable. The count lets a
  // test tell a check that found nothing from one that was never asked.
  void formalePruefung(const IDaten&, IErgebnis& ergebnis, const ILogger&) const override {
    ++laeufe;
    // The pair holds the category first and the error id second, while addFehler takes the id
    // before the category. An empty list reports nothing, which lets the sorter go on to sort.
    for (const auto& f : fehler)
      ergebnis.addFehler("formalePruefung", f.second, RtExternalIdentifier("F", {1, 1}, -2), "t", f.first, {},
                         {}, {});
  }
  std::vector<std::pair<int, std::string>> fehler;
  mutable int laeufe = 0;
};

// Replaces only the source of the sort keys; sorting itself stays that of StandardSorter. A test
// can thus choose keys, or none, independently of what the metadata say.
class SorterMitInfo : public StandardSorter {
 public:
  SorterMitInfo(const IMetaDataValidierung& meta, const ISortierPruefung* p, MetaSortInfo info)
      : StandardSorter(meta, p), info_(std::move(info)) {}
  // Hands out a reference to the member, so it stays valid only as long as this sorter lives.
  const MetaSortInfo& getSortInfo() const override { return info_; }

 private:
  MetaSortInfo info_;
};

using Werte = std::vector<std::pair<RtExternalIdentifier, std::string>>;

// The caller owns the result. Call release() on it only where sort is expected to consume the
// input; otherwise keep the pointer, or the object leaks or is deleted twice.
std::unique_ptr<DatenImpl> daten(const Werte& werte) {
  auto d = std::make_unique<DatenImpl>();
  for (const auto& w : werte) d->setWert(w.first, w.second);
  return d;
}

// Writes each value as name[indices]=value in the iterator's order, so one comparison covers
// names, numbering, values and sequence. Text "a" at {1, 2, 1} becomes
// "/DT1/Zeilen/Text[1,2,1]=a"; an identifier without indices gives "[]".
std::vector<std::string> inhalt(const IDaten& d) {
  std::vector<std::string> texte;
  const std::unique_ptr<IDatenIterator> it(d.createIterator());
  for (; it->hasNext(); it->next()) {
    const IIdentifier& id = *it->getIdentifier();
    std::string t = id.getName() + "[";
    for (std::size_t i = 0; i < id.getIndizes().size(); ++i)
      t += (i ? "," : "") + std::to_string(id.getIndizes()[i]);
    texte.push_back(t + "]=" + it->getWert());
  }
  return texte;
}

// The small data kind with printable ASCII as its legal characters, as the
// formal check of a run needs them.
std::unique_ptr<MetaDatenartVZApp> pruefbareDatenart() {
  auto meta = ust_test::kleineDatenart();
  MetaZeichensatz zeichen;
  // The upper bound is exclusive: 0x20 to 0x7E are inserted, 95 characters in all.
  for (std::uint16_t c = 0x20; c < 0x7F; ++c) zeichen.insert(c);
  meta->getMetaDataValidierung().setzeZeichensatz(zeichen);
  return meta;
}

const std::string kText = "/DT1/Zeilen/Text";
const std::string kWert = "/DT1/Zeilen/Wert";
const std::string kName = "/DT1/Allgemein/Name";

// The middle index is the group number, the last one the row. Ascending, groups 2 and 4 ("a")
// become 1 and 2, and group 1 ("b") becomes 3. Group 3 has no Text and comes last as 4 in both
// directions, so a missing key is not simply treated as the smallest value. Its Wert in row 2 is
// the first of its field and moves to row 1, whereas "zwei" follows "b" and is dropped.
TEST(Sorter, SortsRenumbersAndKeepsTheFirstRow) {
  const auto meta = kleineDatenart();
  const Werte werte{{{kText, {1, 1, 1}, -2}, "b"}, {{kText, {1, 1, 2}, -2}, "zwei"},
                    {{kText, {1, 2, 1}, -2}, "a"}, {{kWert, {1, 3, 2}, -2}, "1,00"},
                    {{kText, {1, 4, 1}, -2}, "a"}, {{kName, {1, 7, 1}, -2}, "Anna"}};
  struct Case {
    SortOrder_def::Type order;
    std::vector<std::string> erwartet;
  };
  // Rows after the first of a field are not kept; groups without sort keys
  // (here /DT1/Allgemein) keep their numbers.
  const Case cases[] = {
      {SortOrder_def::Type(0),
       {"/DT1/Allgemein/Name[1,7,1]=Anna", "/DT1/Zeilen/Text[1,1,1]=a", "/DT1/Zeilen/Text[1,2,1]=a",
        "/DT1/Zeilen/Text[1,3,1]=b", "/DT1/Zeilen/Wert[1,4,1]=1,00"}},
      {SortOrder_def::Type(1),
       {"/DT1/Allgemein/Name[1,7,1]=Anna", "/DT1/Zeilen/Text[1,1,1]=b", "/DT1/Zeilen/Text[1,2,1]=a",
        "/DT1/Zeilen/Text[1,3,1]=a", "/DT1/Zeilen/Wert[1,4,1]=1,00"}},
  };
  for (const Case& c : cases) {
    FakeSortierPruefung pruefung;
    // The sort info maps a group path to its key fields, each with an order. Order 0 sorts
    // ascending and 1 descending, as the expected texts show.
    SorterMitInfo sorter(meta->getMetaDataValidierung(), &pruefung, {{"/DT1/Zeilen", {{"Text", c.order}}}});
    RecordingErgebnis ergebnis;
    // A fresh input is needed for each case, because the sort consumes it.
    IDaten* eingabe = daten(werte).release();
    // The input is deleted (the leak check sees it); the answer may lie at its
    // freed address, so only the content tells that it was sorted.
    const std::unique_ptr<IDaten> sortiert(sorter.sort(eingabe, &ergebnis, nullptr));
    ASSERT_NE(sortiert, nullptr);
    EXPECT_EQ(inhalt(*sortiert), c.erwartet);
    EXPECT_EQ(pruefung.laeufe, 1);
  }
}

// Both groups have the key "x", so Text alone could not reveal a swap. Wert can: "2,00" from group
// 2 must end up in group 1 and "5,00" from group 5 in group 2, which also closes the gap in the
// numbering.
TEST(Sorter, StableForEqualKeys) {
  const auto meta = kleineDatenart();
  FakeSortierPruefung pruefung;
  SorterMitInfo sorter(meta->getMetaDataValidierung(), &pruefung,
                       {{"/DT1/Zeilen", {{"Text", SortOrder_def::Type(0)}}}});
  RecordingErgebnis ergebnis;
  const std::unique_ptr<IDaten> sortiert(sorter.sort(daten({{{kText, {1, 2, 1}, -2}, "x"},
                                                            {{kWert, {1, 2, 1}, -2}, "2,00"},
                                                            {{kText, {1, 5, 1}, -2}, "x"},
                                                            {{kWert, {1, 5, 1}, -2}, "5,00"}})
                                                         .release(),
                                                     &ergebnis, nullptr));
  EXPECT_EQ(inhalt(*sortiert),
            (std::vector<std::string>{"/DT1/Zeilen/Text[1,1,1]=x", "/DT1/Zeilen/Text[1,2,1]=x",
                                      "/DT1/Zeilen/Wert[1,1,1]=2,00", "/DT1/Zeilen/Wert[1,2,1]=5,00"}));
}

TEST(Sorter, AnswersTheSameDataWhenItDoesNotSort) {
  const auto meta = kleineDatenart();
  struct Case {
    MetaSortInfo info;
    std::vector<std::pair<int, std::string>> fehler;
    int laeufe;
  };
  const MetaSortInfo mitText{{"/DT1/Zeilen", {{"Text", SortOrder_def::Type(0)}}}};
  // Sorted, the rows would swap: the content shows whether the sorter sorted.
  const Werte werte{{{kText, {1, 1, 1}, -2}, "b"}, {{kText, {1, 2, 1}, -2}, "a"}};
  const std::vector<std::string> unsortiert{"/DT1/Zeilen/Text[1,1,1]=b", "/DT1/Zeilen/Text[1,2,1]=a"};
  // Without sort keys the check is not even run. With keys it runs once, and an error of category
  // 1 or 0 is enough to stop the sort.
  const Case cases[] = {{{}, {}, 0}, {mitText, {{1, "e"}}, 1}, {mitText, {{0, "e"}}, 1}};
  for (const Case& c : cases) {
    FakeSortierPruefung pruefung;
    pruefung.fehler = c.fehler;
    SorterMitInfo sorter(meta->getMetaDataValidierung(), &pruefung, c.info);
    // Ownership stays here, since sort answers this very pointer; wrapping the answer in a second
    // unique_ptr would delete the object twice.
    const auto eingabe = daten(werte);
    RecordingErgebnis ergebnis;
    EXPECT_EQ(sorter.sort(eingabe.get(), &ergebnis, nullptr), eingabe.get());
    EXPECT_EQ(inhalt(*eingabe), unsortiert);
    EXPECT_EQ(pruefung.laeufe, c.laeufe);
    // Errors that stop the sort are passed on to the caller's result: none in the first case, one
    // in each of the others.
    EXPECT_EQ(ergebnis.aufrufe.size(), c.fehler.size());
  }
  // Test identification numbers are no errors of the data: the data are
  // sorted, and the input is gone (the answer may lie at its address).
  FakeSortierPruefung pruefung;
  // Same category as the second case above, so the error id alone makes the difference. The error
  // is also kept out of the caller's result.
  pruefung.fehler = {{1, "testIDNummer"}};
  SorterMitInfo sorter(meta->getMetaDataValidierung(), &pruefung, mitText);
  RecordingErgebnis ergebnis;
  const std::unique_ptr<IDaten> sortiert(sorter.sort(daten(werte).release(), &ergebnis, nullptr));
  ASSERT_NE(sortiert, nullptr);
  EXPECT_EQ(inhalt(*sortiert),
            (std::vector<std::string>{"/DT1/Zeilen/Text[1,1,1]=a", "/DT1/Zeilen/Text[1,2,1]=b"}));
  EXPECT_TRUE(ergebnis.aufrufe.empty());
}

// The check reports nothing here, so control reaches the sorting step, which throws. One sorter
// serves all the cases, so a throw must not spoil it for the next call. The first case also shows
// that one unknown name fails the whole sort, even beside a valid row.
TEST(Sorter, UnknownNamesAndShortIndicesLeaveTheInput) {
  const auto meta = kleineDatenart();
  FakeSortierPruefung pruefung;
  SorterMitInfo sorter(meta->getMetaDataValidierung(), &pruefung,
                       {{"/DT1/Zeilen", {{"Text", SortOrder_def::Type(0)}}}});
  struct Case {
    Werte werte;
    std::string meldung;
  };
  const Case cases[] = {
      {{{{kText, {1, 1, 1}, -2}, "a"}, {{"/DT1/Zeilen/Gibtsnicht", {1, 1, 1}, -2}, "x"}},
       "Entity '/DT1/Zeilen/Gibtsnicht' was not found in the generated code."},
      {{{{kText, {1}, -2}, "a"}},
       "Fehlerhafter Aufruf: Die Instanz von '/DT1/Zeilen/Text' hat zu wenige Indizes, um sortiert zu "
       "werden."},
      {{{{kText, {}, -2}, "a"}},
       "Fehlerhafter Aufruf: Die Instanz von '/DT1/Zeilen/Text' hat zu wenige Indizes, um sortiert zu "
       "werden."},
  };
  for (const Case& c : cases) {
    const auto eingabe = daten(c.werte);  // stays ours: sort must not delete it
    RecordingErgebnis ergebnis;
    EXPECT_THROW_MSG(sorter.sort(eingabe.get(), &ergebnis, nullptr), std::runtime_error, c.meldung);
  }
}

// Groups 2 and 3 tie on Art "A", so Wert decides: "9,00" goes before "1,00", and group 3 becomes 1
// while group 2 stays 2. Group 1 with "BB" moves to 3 and has no Wert, hence only two Wert lines.
TEST(Sorter, SortedDataOfTheDataKind) {
  const auto meta = pruefbareDatenart();
  // The data kind sorts /DT1/Zeilen by Art (ascending), then Wert (descending).
  IDaten* eingabe = daten({{{"/DT1/Zeilen/Art", {1, 1, 1}, -2}, "BB"},
                           {{"/DT1/Zeilen/Art", {1, 2, 1}, -2}, "A"},
                           {{kWert, {1, 2, 1}, -2}, "1,00"},
                           {{"/DT1/Zeilen/Art", {1, 3, 1}, -2}, "A"},
                           {{kWert, {1, 3, 1}, -2}, "9,00"}})
                        .release();
  RecordingErgebnis ergebnis;
  // boost::any keeps the exact static type, and any_cast finds only that one. The pointer is
  // therefore converted to the interface type first; the address of ergebnis would be stored as a
  // RecordingErgebnis*.
  IErgebnis* e = &ergebnis;
  const std::unique_ptr<const IDaten> sortiert(boost::any_cast<MetaSortierteDaten>(
      meta->getWertParams(KEY_SortedData, {boost::any(eingabe), boost::any(e)})));
  ASSERT_NE(sortiert, nullptr);  // sorted or not shows in the content, not the address
  EXPECT_TRUE(ergebnis.aufrufe.empty());
  EXPECT_EQ(inhalt(*sortiert),
            (std::vector<std::string>{"/DT1/Zeilen/Art[1,1,1]=A", "/DT1/Zeilen/Art[1,2,1]=A",
                                      "/DT1/Zeilen/Art[1,3,1]=BB", "/DT1/Zeilen/Wert[1,1,1]=9,00",
                                      "/DT1/Zeilen/Wert[1,2,1]=1,00"}));
}

// Values are looked up by container path, the indices before the group, and the text; the answer
// is the group number, or -5 if nothing matches. "A" is registered for group 2 and then for group
// 3, so it yields 3, and two texts remain under prefix {1}.
TEST(IndexFeldRegister, ValuesGroupsAndRefusals) {
  const auto meta = kleineDatenart();
  IndexFeldRegister reg(meta->getMetaDataValidierung());
  reg.registriereWert(RtInternalIdentifier("1007", {1, 2, 1}, -2), "A");
  reg.registriereWert(RtInternalIdentifier("1007", {1, 4, 1}, -2), "BB");
  reg.registriereWert(RtInternalIdentifier("1007", {1, 3, 1}, -2), "A");  // a later value overwrites
  struct Case {
    const char* container;
    std::vector<int> prefix;
    const char* text;
    int gruppe;
  };
  for (const Case& c : {Case{"/DT1/Zeilen", {1}, "A", 3}, Case{"/DT1/Zeilen", {1}, "BB", 4},
                        Case{"/DT1/Zeilen", {1}, "X", -5}, Case{"/DT1/Zeilen", {2}, "A", -5},
                        Case{"/DT1/Allgemein", {1}, "A", -5}})
    EXPECT_EQ(reg.gruppeZuWert(c.container, c.prefix, c.text), c.gruppe) << c.container << " " << c.text;
  // An unknown prefix answers null rather than an empty collection, so callers have to test the
  // pointer before using it.
  ASSERT_NE(reg.werteVon("/DT1/Zeilen", {1}), nullptr);
  EXPECT_EQ(reg.werteVon("/DT1/Zeilen", {1})->size(), 2u);
  EXPECT_EQ(reg.werteVon("/DT1/Zeilen", {2}), nullptr);

  reg.registriereAbgelehnt(RtInternalIdentifier("1007", {1, 4, 1}, -2));
  // A refusal covers the field under its prefix, not a single group: refusing {1, 4, 1} also
  // covers {1, 9, 1}, but not {2, 4, 1}.
  EXPECT_TRUE(reg.istAbgelehnt(RtInternalIdentifier("1007", {1, 9, 1}, -2)));
  EXPECT_FALSE(reg.istAbgelehnt(RtInternalIdentifier("1007", {2, 4, 1}, -2)));

  // Instances without the levels of their path are refused, not read past.
  EXPECT_THROW_MSG(reg.registriereWert(RtInternalIdentifier("1007", {1}, -2), "A"), std::runtime_error,
                   "Fehlerhafter Aufruf: Die Instanz von '1007' hat 1 Indizes, erwartet sind mindestens 2.");
  EXPECT_THROW_MSG(reg.registriereWert(RtInternalIdentifier("1008", {}, -2), "1,00"), std::runtime_error,
                   "Fehlerhafter Aufruf: Die Instanz von '1008' hat 0 Indizes, erwartet sind mindestens 2.");
  EXPECT_THROW(reg.registriereAbgelehnt(RtInternalIdentifier("1007", {1}, -2)), std::runtime_error);
}

TEST(IndexFeldRegister, ImpliedIndexFields) {
  const auto meta = kleineDatenart();
  IndexFeldRegister reg(meta->getMetaDataValidierung());
  // Group 4 has a value but no index-field value; prefix 2 has one.
  reg.registriereWert(RtInternalIdentifier("1008", {1, 4, 1}, -2), "1,00");
  // Two rows of the same group count as one group. As 1007 is registered for that group below,
  // nothing is implied for prefix 2.
  reg.registriereWert(RtInternalIdentifier("1008", {2, 1, 1}, -2), "1,00");
  reg.registriereWert(RtInternalIdentifier("1008", {2, 1, 2}, -2), "2,00");
  reg.registriereWert(RtInternalIdentifier("1007", {2, 1, 1}, -2), "A");
  // Prefix 3 has two groups: no single implied instance.
  reg.registriereWert(RtInternalIdentifier("1009", {3, 1, 1}, -2), "a");
  reg.registriereWert(RtInternalIdentifier("1009", {3, 2, 1}, -2), "b");
  // Keep the answer: asking clears the records, so a second call returns an empty set. Only {1, 4}
  // is a lone group without a 1007 value, which gives {1, 4, 1}.
  const std::set<RtInternalIdentifier> implizit = reg.impliziteIndexfelder();
  EXPECT_EQ(implizit, (std::set<RtInternalIdentifier>{RtInternalIdentifier("1007", {1, 4, 1}, -2)}));
  EXPECT_TRUE(reg.impliziteIndexfelder().empty());  // asked once: the records are cleared
}

}  // namespace
}  // namespace briselrules_35_0

namespace briselrules_35_0 {
namespace {

// Records the calls of the sorter's steps, in order.
class ProtokollSorter : public SorterMitInfo {
 public:
  using SorterMitInfo::SorterMitInfo;
  // Only records the call and does not forward to the base, unlike nummeriereGruppen below.
  void bearbeiteBaum(DataGroupTree& baum) override {
    aufrufe.push_back("bearbeiteBaum " + std::to_string(baum.size()));
  }
  void nummeriereGruppen(std::vector<DataGroupNode>& gruppen) override {
    aufrufe.push_back("nummeriereGruppen " + std::to_string(gruppen.size()));
    // Forwards so that the groups still get their new numbers; the entry is written before that
    // happens.
    StandardSorter::nummeriereGruppen(gruppen);
  }
  std::vector<std::string> aufrufe;
};

// The whole list is compared, so an additional or swapped call fails too. The tree step comes
// before the numbering, which runs once with two groups, matching the two Zeilen instances. Name
// lies in a group without sort keys and adds no numbering call.
TEST(Sorter, TreeStepsInOrder) {
  const auto meta = ust_test::kleineDatenart();
  FakeSortierPruefung pruefung;
  ProtokollSorter sorter(meta->getMetaDataValidierung(), &pruefung,
                         {{"/DT1/Zeilen", {{"Text", SortOrder_def::Type(0)}}}});
  RecordingErgebnis ergebnis;
  const std::unique_ptr<IDaten> sortiert(sorter.sort(
      daten({{{kText, {1, 1, 1}, -2}, "b"}, {{kText, {1, 2, 1}, -2}, "a"}, {{kName, {1, 1, 1}, -2}, "A"}})
          .release(),
      &ergebnis, nullptr));
  EXPECT_EQ(sorter.aufrufe, (std::vector<std::string>{"bearbeiteBaum 1", "nummeriereGruppen 2"}));
}

}  // namespace
}  // namespace briselrules_35_0

namespace briselrules_35_0 {
namespace {

// The letters of "abc" are legal characters in this data kind, so the only error left is that Wert
// is not a number. The input then comes back unsorted as the same pointer, which is why eingabe
// keeps ownership.
TEST(Sorter, SortedDataKeepsDataWithFormalErrors) {
  const auto meta = pruefbareDatenart();
  const auto eingabe = daten({{{"/DT1/Zeilen/Art", {1, 1, 1}, -2}, "BB"}, {{kWert, {1, 1, 1}, -2}, "abc"}});
  RecordingErgebnis ergebnis;
  IErgebnis* e = &ergebnis;
  // Gives boost::any an IDaten* to store, not the DatenImpl* that get() returns.
  IDaten* d = eingabe.get();
  EXPECT_EQ(boost::any_cast<MetaSortierteDaten>(
                meta->getWertParams(KEY_SortedData, {boost::any(d), boost::any(e)})),
            eingabe.get());
  ASSERT_EQ(ergebnis.aufrufe.size(), 1u);
  EXPECT_EQ(ergebnis.aufrufe[0].regelName, "formalePruefung");
  EXPECT_EQ(ergebnis.aufrufe[0].identifier.getName(), kWert);
  EXPECT_EQ(ergebnis.aufrufe[0].fehlerId, "zahlHatUngueltigeZeichen");
}

}  // namespace
}  // namespace briselrules_35_0
