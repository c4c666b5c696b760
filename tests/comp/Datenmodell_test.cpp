/*
 * Checks how field identifiers, the value blocks keyed by them, and lists of such blocks behave.
 * Identifiers come first, because the blocks' look-ups and iteration order rest on their equality
 * and ordering: path, then Usb, then indices. Blocks are then filled, read back through the
 * project's own and foreign identifiers, copied, iterated and dumped to a recorded log. Expected
 * texts are compared literally, so a changed message or label format shows up here. The tests
 * build their own objects; only the texts behind shared identifiers are expected to be common
 * across calls and threads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/QORDaten.h"
#include "comp/tavoqor2/QORDatenIterator.h"
#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeErklMeta.h"
#include "tests/support/RecordingHost.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeErklMeta;
using ust_test::HostFixture;
using ust_test::LogLine;

// An IIdentifier of the runtime's own kind, to convert from.
class Fremd : public briselrules_35_0::IIdentifier {
 public:
  // Takes the indices unchecked, so a test can hand over an identifier with none or one, which
  // QORIdentifier itself refuses to be built with.
  Fremd(std::string n, std::vector<int> i, int u) : n_(std::move(n)), i_(std::move(i)), u_(u) {}
  const std::string& getName() const override { return n_; }
  const std::vector<int>& getIndizes() const override { return i_; }
  int getUsb() const override { return u_; }
  IIdentifier* clone() const override { return new Fremd(*this); }

 private:
  std::string n_;
  std::vector<int> i_;
  int u_;
};

// The short form joins the text after the last slash with the first and last index; middle indices
// are dropped. A Usb of -2 adds no suffix, while INT_MIN is shown as @-2, so the two remain
// distinguishable.
TEST(QORIdentifier, ShortFormAndIndexedPath) {
  struct Case {
    std::string pfad;
    std::vector<int> indizes;
    int usb;
    const char* kurz;
    const char* indexiert;
  };
  const Case cases[] = {
      {"/A/B/Kz81", {1, 3}, 2, "Kz81/1.3@2", "/A[1]/B[*]/Kz81[3]"},
      {"/A/B/Kz81", {1, 3}, -2, "Kz81/1.3", "/A[1]/B[*]/Kz81[3]"},
      {"/A/B/Kz81", {1, 3}, INT_MIN, "Kz81/1.3@-2", "/A[1]/B[*]/Kz81[3]"},
      {"/A/B/Kz81", {1, 3}, 0, "Kz81/1.3@0", "/A[1]/B[*]/Kz81[3]"},
      {"/a/b/c", {1, 5}, -2, "c/1.5", "/a[1]/b[*]/c[5]"},
      {"/a/b/c", {1, 2, 3}, -2, "c/1.3", "/a[1]/b[2]/c[3]"},
      {"/a/b/c", {4, 2, 3, 9}, 7, "c/4.9@7", "/a[4]/b[2]/c[9]"},
      {"3000601", {2, 1}, -2, "3000601/2.1", ""},
      {"x/a/b", {1, 2}, -2, "b/1.2", "/a[1]/b[2]"},
      {"/only", {6, 8}, -2, "only/6.8", "/only[8]"},
  };
  // Traced for /a/b/c with {4, 2, 3, 9} and Usb 7: the first segment takes 4, the last takes the
  // last index 9, and b takes its own 2, so 3 appears nowhere. With only {1, 5}, b has no index of
  // its own and gets a star. A single segment takes the last index, text before the first slash is
  // dropped, and a name without a slash gives an empty path.
  for (const Case& c : cases) {
    const QORIdentifier id(c.pfad, c.indizes, c.usb);
    EXPECT_EQ(id.toKurzform(), c.kurz) << c.pfad;
    EXPECT_EQ(id.toIndexedPath(), c.indexiert) << c.pfad;
  }
}

// Leaving out the indices means {1, 1} and leaving out the Usb means -2; many later tests rely on
// these defaults for their keys.
TEST(QORIdentifier, ConstructorsAndTheTwoIndexInvariant) {
  const QORIdentifier nurPfad("/p");
  EXPECT_EQ(nurPfad.getIndizes(), (std::vector<int>{1, 1}));
  EXPECT_EQ(nurPfad.getUsb(), -2);
  EXPECT_EQ(QORIdentifier("/p", {3, 4}).getUsb(), -2);
  EXPECT_EQ(nurPfad.getQualifier(), "DEFAULT");
  // Both identifiers are alive during this comparison, so equal addresses show that the qualifier
  // is one common string and not a member of each object.
  EXPECT_EQ(&nurPfad.getQualifier(), &QORIdentifier("/q").getQualifier());

  const QORIdentifier kopie{Fremd("/f", {2, 3, 4}, 5)};
  EXPECT_EQ(kopie, QORIdentifier("/f", {2, 3, 4}, 5));
  // clone() hands over a new object through a raw pointer, so the caller has to take ownership.
  std::unique_ptr<briselrules_35_0::IIdentifier> klon(kopie.clone());
  EXPECT_EQ(klon->getName(), "/f");
  EXPECT_EQ(klon->getUsb(), 5);

  const char* text = "Es sind immer mindestens zwei Indizes anzugeben";
  // Both ways of construction, from parts and from a foreign identifier, must enforce the minimum
  // of two indices with the same message.
  for (const std::vector<int>& falsch : {std::vector<int>{}, std::vector<int>{1}}) {
    EXPECT_THROW_MSG(QORIdentifier("/p", falsch, 1), std::invalid_argument, text);
    EXPECT_THROW_MSG(QORIdentifier{Fremd("/p", falsch, 1)}, std::invalid_argument, text);
  }
}

TEST(QORIdentifier, OrderByPathThenUsbThenIndices) {
  // Each entry sorts strictly before the next.
  const std::vector<QORIdentifier> geordnet = {
      QORIdentifier("/A", {9, 9}, 5),  QORIdentifier("/B", {1, 2}, INT_MIN),
      QORIdentifier("/B", {1, 2}, -2), QORIdentifier("/B", {1, 1}, 0),
      QORIdentifier("/B", {1, 2}, 0),  QORIdentifier("/B", {1, 2, 1}, 0),
      QORIdentifier("/B", {1, 9}, 0),  QORIdentifier("/B", {1, 10}, 0),
      QORIdentifier("/B", {1, 1}, 1),  QORIdentifier("/B/x", {1, 1}, -2),
      QORIdentifier("/b", {1, 1}, -2), QORIdentifier("/\xC3\xA4", {1, 1}, -2),
  };
  // Neighbours are compared in both directions to prove a strict order. Usb outranks the indices:
  // {1, 2} with -2 comes before {1, 1} with 0. Indices compare as numbers, so 9 precedes 10, and a
  // shorter list precedes its own extension. Path bytes count as unsigned, which puts the UTF-8
  // bytes C3 A4 after the letter b.
  for (std::size_t i = 0; i + 1 < geordnet.size(); ++i) {
    EXPECT_TRUE(geordnet[i] < geordnet[i + 1]) << i;
    EXPECT_FALSE(geordnet[i + 1] < geordnet[i]) << i;
  }
}

// An identifier over shared parts is in every respect the identifier of
// its own parts; only the storage differs.
TEST(QORIdentifier, SharedPartsBehaveAsOwnParts) {
  struct Case {
    int lfdNr;
    int index;
    int usb;
  };
  const Case cases[] = {{1, 1, -2}, {1, 256, 0},      {8, 1, 3},  {8, 256, INT_MIN}, {0, 1, -2},
                        {1, 0, -2}, {-1, 5, -2},      {9, 1, -2}, {1, 257, 4},       {INT_MAX, INT_MIN, 7},
                        {2, 3, 1},  {INT_MIN, 1, -2}, {3, 99, -2}};
  const std::string pfad = "/A/B/Kz81";
  // The pairs include neighbours such as 8 and 9 or 256 and 257, besides zero, negative and
  // extreme numbers, so the result may not depend on how large a number is.
  for (const Case& c : cases) {
    const QORIdentifier eigen(pfad, {c.lfdNr, c.index}, c.usb);
    const QORIdentifier geteilt = QORIdentifier::geteilt(pfad, c.lfdNr, c.index, c.usb);
    const std::string was = std::to_string(c.lfdNr) + "." + std::to_string(c.index);
    EXPECT_EQ(geteilt.getName(), pfad) << was;
    EXPECT_EQ(geteilt.getIndizes(), (std::vector<int>{c.lfdNr, c.index})) << was;
    EXPECT_EQ(geteilt.getUsb(), c.usb) << was;
    // Equality and order are asked from both sides, since either operand may be the one with
    // shared storage. If one side disagreed, a map could hold the same key twice or miss it.
    EXPECT_EQ(geteilt, eigen) << was;
    EXPECT_EQ(eigen, geteilt) << was;
    EXPECT_FALSE(geteilt < eigen) << was;
    EXPECT_FALSE(eigen < geteilt) << was;
    EXPECT_EQ(geteilt.toKurzform(), eigen.toKurzform()) << was;
    EXPECT_EQ(geteilt.toIndexedPath(), eigen.toIndexedPath()) << was;
    // Neighbours in every part sort around it as around the own one.
    for (const QORIdentifier& n :
         {QORIdentifier("/A/B/Kz80", {c.lfdNr, c.index}, c.usb),
          QORIdentifier("/A/B/Kz81", {c.lfdNr, c.index, 1}, c.usb),
          QORIdentifier("/A/B/Kz81", {c.lfdNr, c.index}, c.usb == INT_MIN ? 0 : INT_MIN),
          QORIdentifier::geteilt("/A/B/Kz82", c.lfdNr, c.index, c.usb)}) {
      // The expected result is whatever the own-parts identifier gives, not a fixed value. The
      // neighbour with the changed Usb uses INT_MIN, or 0 where the case already has INT_MIN, so
      // it differs in each case.
      EXPECT_EQ(n < geteilt, n < eigen) << was << " " << n.toKurzform();
      EXPECT_EQ(geteilt < n, eigen < n) << was << " " << n.toKurzform();
    }
    // Clone, copy, move and assignment each have to carry the shared parts along. The moved-from
    // object is not read again.
    std::unique_ptr<briselrules_35_0::IIdentifier> klon(geteilt.clone());
    QORIdentifier kopie(geteilt);
    QORIdentifier verschoben(std::move(kopie));
    QORIdentifier zugewiesen("/x");
    zugewiesen = verschoben;
    EXPECT_EQ(QORIdentifier(*klon), eigen) << was;
    EXPECT_EQ(verschoben, eigen) << was;
    EXPECT_EQ(zugewiesen, eigen) << was;
    // Assigning an identifier with own parts over one with shared parts must replace path and
    // indices completely; a leftover reference to the shared text would still return the old name.
    zugewiesen = QORIdentifier("/y", {1, 2});
    EXPECT_EQ(zugewiesen.getName(), "/y");
    EXPECT_EQ(zugewiesen.getIndizes(), (std::vector<int>{1, 2}));
  }
  // One text for equal paths, whatever string they come from; another text
  // at the same place is a path of its own.
  std::string text = "/x/a";
  const QORIdentifier a = QORIdentifier::geteilt(text, 1, 1, -2);
  EXPECT_EQ(&a.getName(), &QORIdentifier::geteilt(std::string("/x/a"), 2, 2, -2).getName());
  // The variable is overwritten after its text was shared. A look-up that recognised paths by the
  // string's address would now return /x/a for b, and an identifier that merely pointed at the
  // caller's string would change its name.
  text = "/x/b";
  const QORIdentifier b = QORIdentifier::geteilt(text, 1, 1, -2);
  EXPECT_EQ(a.getName(), "/x/a");
  EXPECT_EQ(b.getName(), "/x/b");
  EXPECT_TRUE(a < b);
}

// Threads that share parts at once find one text per path.
TEST(QORIdentifier, SharedPartsFromConcurrentThreads) {
  // Sized before the threads start, so each thread writes only its own slot and the vector does
  // not reallocate meanwhile.
  std::vector<const std::string*> gesehen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < gesehen.size(); ++i) {
    threads.emplace_back([&gesehen, i] {
      // k % 7 yields just seven paths, /T/0 to /T/6, so the eight threads keep asking for the same
      // texts while k runs through 300 index values.
      for (int k = 1; k <= 300; ++k) {
        const QORIdentifier id = QORIdentifier::geteilt("/T/" + std::to_string(k % 7), 1, k, -2);
        // A thread that sees wrong indices leaves early. Its slot stays null and the address
        // comparison after the join fails.
        if (id.getIndizes() != std::vector<int>{1, k}) return;
      }
      // The identifier is a temporary, so the stored address is usable later only because the
      // shared text outlives it.
      gesehen[i] = &QORIdentifier::geteilt("/T/0", 1, 1, -2).getName();
    });
  }
  // All threads must be joined before the slots are read, otherwise reading them would be a data
  // race.
  for (std::thread& t : threads) t.join();
  for (const std::string* p : gesehen) EXPECT_EQ(p, &QORIdentifier::geteilt("/T/0", 8, 8, -2).getName());
}

// addWert stores only under a free key and reports whether it did; setWert overwrites. A missing
// value and a null identifier both read as empty text.
TEST(QORDaten, AddSetGetAndIteration) {
  QORDaten daten;
  const QORIdentifier id("/A/B/Kz81", {1, 1});
  EXPECT_EQ(daten.getWert(id), "");
  EXPECT_EQ(daten.getWert(nullptr), "");
  EXPECT_EQ(daten.getFeldBezeichnung(nullptr), "");
  EXPECT_TRUE(daten.addWert(id, "5"));
  EXPECT_FALSE(daten.addWert(id, "6"));
  EXPECT_EQ(daten.getWert(id), "5");
  daten.setWert(id, "7");
  EXPECT_EQ(daten.getWert(&id), "7");
  // The runtime's own identifiers find the same value.
  EXPECT_EQ(daten.getWert(briselrules_35_0::RtExternalIdentifier("/A/B/Kz81", {1, 1}, -2)), "7");

  daten.setWert(QORIdentifier("/A/B/Kz81", {1, 1}, 1), "u1");
  daten.setWert(QORIdentifier("/A/B/Kz81", {1, 1}, 0), "u0");
  daten.setWert(QORIdentifier("/A/A", {2, 1}), "a");
  std::vector<std::string> werte;
  std::unique_ptr<briselrules_35_0::IDatenIterator> it(daten.createIterator());
  // The iterator starts on the first entry and hasNext() tells whether there is a current one, so
  // reading comes before next(). Entries arrive in key order, not insertion order: /A/A was stored
  // last but comes first, and Usb 0 precedes Usb 1.
  for (; it->hasNext(); it->next())
    werte.push_back(it->getIdentifier()->getName() + "@" + std::to_string(it->getIdentifier()->getUsb()) +
                    "=" + it->getWert());
  EXPECT_EQ(werte,
            (std::vector<std::string>{"/A/A@-2=a", "/A/B/Kz81@-2=7", "/A/B/Kz81@0=u0", "/A/B/Kz81@1=u1"}));
  // The print face walks the same values; its identifiers are the map's keys.
  std::unique_ptr<tavo::plugin2::iface::IPrintDatenIterator> druck(daten.createPrintIterator());
  // An assertion that ends the test, because the following lines dereference the current entry.
  ASSERT_TRUE(druck->hasNext());
  EXPECT_EQ(druck->getIdentifier()->getQualifier(), "DEFAULT");
  // Comparing addresses shows that no copy is handed out, so the identifier lives only as long as
  // its entry in the block.
  EXPECT_EQ(static_cast<const QORIdentifier*>(druck->getIdentifier()), &daten.getWerte().begin()->first);

  EXPECT_EQ(daten.getFeldBezeichnung(QORIdentifier("/a/b/c", {1, 5})), "/a[1]/b[*]/c[5]");
  // A name given to the block is put before the indexed path; the default block above adds
  // nothing.
  EXPECT_EQ(QORDaten("Block").getFeldBezeichnung(QORIdentifier("/a/b", {1, 5})), "Block/a[1]/b[5]");

  const Fremd kurz("/A", {1}, -2);
  EXPECT_THROW(daten.getWert(kurz), std::invalid_argument);
  EXPECT_THROW(daten.setWert(kurz, "x"), std::invalid_argument);
  EXPECT_THROW(daten.addWert(kurz, "x"), std::invalid_argument);
  // Still the four values stored above: the refused calls left no entry behind.
  EXPECT_EQ(daten.getWerte().size(), 4u);

  daten.addUntersachbereich("3");
  daten.addUntersachbereich("1");
  // These are kept in the order they were added, not sorted.
  EXPECT_EQ(daten.getUntersachbereiche(), (std::vector<std::string>{"3", "1"}));
}

// Any identifier finds exactly the value whose key equals it in path bytes,
// Usb and every index, and an identifier with fewer than two indices is
// refused by every look-up as by the conversion to QORIdentifier.
TEST(QORDaten, LookUpsByAnyIdentifier) {
  QORErklDaten erkl;
  const std::vector<QORIdentifier> keys = {
      QORIdentifier("/A/B", {1, 2}),          QORIdentifier("/A/B", {1, 2}, 0),
      QORIdentifier("/A/B", {1, 2}, INT_MIN), QORIdentifier("/A/B", {1, 2, 1}),
      QORIdentifier("/A/B", {1, 10}),         QORIdentifier("/A/b", {1, 2}),
  };
  // Each value carries the position of its key, so a wrong hit shows which key was found instead.
  for (std::size_t i = 0; i < keys.size(); ++i) erkl.setWert(keys[i], "w" + std::to_string(i));
  struct Case {
    Fremd id;
    const char* wert;
  };
  const Case cases[] = {
      {Fremd("/A/B", {1, 2}, -2), "w0"},      {Fremd("/A/B", {1, 2}, 0), "w1"},
      {Fremd("/A/B", {1, 2}, INT_MIN), "w2"}, {Fremd("/A/B", {1, 2, 1}, -2), "w3"},
      {Fremd("/A/B", {1, 10}, -2), "w4"},     {Fremd("/A/b", {1, 2}, -2), "w5"},
      {Fremd("/A/B", {1, 1}, -2), ""},        {Fremd("/A/B", {1, 2, 0}, -2), ""},
      {Fremd("/A/B", {1, 2}, 1), ""},         {Fremd("/A/B/", {1, 2}, -2), ""},
      {Fremd("/A", {1, 2}, -2), ""},
  };
  // The cases with empty text are near misses: another last index, an additional index 0, an
  // unused Usb, a trailing slash and a mere prefix of the path. Kennnummern are held apart from
  // values, so they stay empty even where a value is found.
  for (const Case& c : cases) {
    EXPECT_EQ(erkl.getWert(c.id), c.wert) << c.id.getName() << " " << c.id.getUsb();
    EXPECT_EQ(erkl.getPrivateKennnummer(c.id), "");
  }
  // set and add by a foreign identifier: a stored value is replaced or kept,
  // a new one gets a key of its own.
  erkl.setWert(Fremd("/A/B", {1, 2}, 0), "neu");
  EXPECT_FALSE(erkl.addWert(Fremd("/A/B", {1, 2, 1}, -2), "nicht"));
  EXPECT_TRUE(erkl.addWert(Fremd("/A/B", {1, 3}, -2), "drei"));
  EXPECT_EQ(erkl.getWert(keys[1]), "neu");
  EXPECT_EQ(erkl.getWert(keys[3]), "w3");
  EXPECT_EQ(erkl.getWert(QORIdentifier("/A/B", {1, 3})), "drei");
  // Only {1, 3} is new, so six keys become seven; replacing and the refused add do not change the
  // count.
  EXPECT_EQ(erkl.getWerte().size(), keys.size() + 1);
  erkl.setPrivateKennnummer(keys[2], "K");
  EXPECT_EQ(erkl.getPrivateKennnummer(Fremd("/A/B", {1, 2}, INT_MIN)), "K");
  // Usb INT_MIN and Usb -2 are different keys here too, although some outputs show both as -2.
  EXPECT_EQ(erkl.getPrivateKennnummer(Fremd("/A/B", {1, 2}, -2)), "");

  const char* text = "Es sind immer mindestens zwei Indizes anzugeben";
  const Fremd kurz("/A/B", {2}, -2);
  EXPECT_THROW_MSG(erkl.getWert(kurz), std::invalid_argument, text);
  EXPECT_THROW_MSG(erkl.getFeldBezeichnung(kurz), std::invalid_argument, text);
  // The qualified call runs the base version on the same object: it builds the indexed path,
  // whereas QORErklDaten returns the short form. Both must refuse too few indices.
  EXPECT_THROW_MSG(erkl.QORDaten::getFeldBezeichnung(kurz), std::invalid_argument, text);
  EXPECT_THROW_MSG(erkl.getPrivateKennnummer(kurz), std::invalid_argument, text);
  EXPECT_EQ(erkl.getFeldBezeichnung(Fremd("/A/B", {1, 2, 3}, 4)), "B/1.3@4");
  EXPECT_EQ(erkl.QORDaten::getFeldBezeichnung(Fremd("/A/B", {1, 2, 3}, 4)), "/A[1]/B[3]");
}

// A copy is a block of its own: it outlives its source, and a change of
// either leaves the other as it was.
TEST(QORDaten, CopiesAreIndependent) {
  // Held by pointer so that the source can be destroyed before the copies are read.
  auto quelle = std::make_unique<QORErklDaten>();
  for (int i = 1; i <= 200; ++i) quelle->setWert(QORIdentifier("/A/B/Feld" + std::to_string(i), {1, i}), "w");
  quelle->setStNr("123");
  quelle->setEmpfaenger("E");
  quelle->addUntersachbereich("4");
  QORErklDaten zugewiesen;
  // Gives the assignment target a value of its own, which must be gone afterwards: assignment
  // replaces the content and does not merge.
  zugewiesen.setWert(QORIdentifier("/alt"), "alt");
  QORErklDaten kopie(*quelle);
  zugewiesen = *quelle;
  quelle->setWert(QORIdentifier("/A/B/Feld1", {1, 1}), "geaendert");
  EXPECT_EQ(kopie.getWert(QORIdentifier("/A/B/Feld1", {1, 1})), "w");
  quelle.reset();
  for (const QORErklDaten* d : {&kopie, &zugewiesen}) {
    // 200 fields plus the StNr, which is stored as an ordinary value. Empfaenger and
    // Untersachbereich are kept outside the values and do not count.
    EXPECT_EQ(d->getWerte().size(), 201u);
    EXPECT_EQ(d->getWert(QORIdentifier("/A/B/Feld200", {1, 200})), "w");
    EXPECT_EQ(d->getWert(QORIdentifier("/alt")), "");
    EXPECT_EQ(d->getStNr(), "123");
    EXPECT_EQ(d->getEmpfaenger(), "E");
    EXPECT_EQ(d->getUntersachbereiche(), (std::vector<std::string>{"4"}));
  }
  // The two copies must also be independent of each other, not just of their source.
  kopie.setWert(QORIdentifier("/neu"), "n");
  EXPECT_EQ(zugewiesen.getWert(QORIdentifier("/neu")), "");
  EXPECT_EQ(kopie.getWert(QORIdentifier("/neu")), "n");
}

TEST(QORErklDaten, VorsatzValuesAreOrdinaryValues) {
  QORErklDaten erkl;
  using Getter = std::string (QORErklDaten::*)() const;
  using Setter = void (QORErklDaten::*)(const std::string&);
  struct Case {
    const char* name;
    Getter get;
    Setter set;
  };
  const Case cases[] = {
      {"unterfallart", &QORErklDaten::getUnterfallart, &QORErklDaten::setUnterfallart},
      {"ordNrArt", &QORErklDaten::getOrdNrArt, &QORErklDaten::setOrdNrArt},
      {"vorgang", &QORErklDaten::getVorgang, &QORErklDaten::setVorgang},
      {"StNr", &QORErklDaten::getStNr, &QORErklDaten::setStNr},
      {"ID", &QORErklDaten::getID, &QORErklDaten::setID},
      {"IDEhefrau", &QORErklDaten::getIDEhefrau, &QORErklDaten::setIDEhefrau},
      {"Zeitraum", &QORErklDaten::getZeitraum, &QORErklDaten::setZeitraum},
      {"Erstelldatum", &QORErklDaten::getErstelldatum, &QORErklDaten::setErstelldatum},
      {"Erstellzeit", &QORErklDaten::getErstellzeit, &QORErklDaten::setErstellzeit},
      {"AbsName", &QORErklDaten::getAbsName, &QORErklDaten::setAbsName},
      {"AbsStr", &QORErklDaten::getAbsStr, &QORErklDaten::setAbsStr},
      {"AbsPlz", &QORErklDaten::getAbsPlz, &QORErklDaten::setAbsPlz},
      {"AbsOrt", &QORErklDaten::getAbsOrt, &QORErklDaten::setAbsOrt},
  };
  // Each accessor pair stands for one path under /Vorsatzdat/Vorsatzdaten/ with indices {1, 1} and
  // Usb -2. Writing by setter and reading by identifier, then the reverse, shows that both reach
  // the same entry; a second copy of the value would fail one direction.
  for (const Case& c : cases) {
    const QORIdentifier id(std::string("/Vorsatzdat/Vorsatzdaten/") + c.name);
    EXPECT_EQ((erkl.*c.get)(), "") << c.name;
    (erkl.*c.set)(std::string("w-") + c.name);
    EXPECT_EQ(erkl.getWert(id), std::string("w-") + c.name);
    erkl.setWert(id, "neu");
    EXPECT_EQ((erkl.*c.get)(), "neu") << c.name;
  }
  // One entry for each of the 13 rows, as the second write to a path replaces the first.
  EXPECT_EQ(erkl.getWerte().size(), 13u);
  // Messages show the short form.
  EXPECT_EQ(erkl.getFeldBezeichnung(QORIdentifier("/A/B/Kz81", {1, 3}, 2)), "Kz81/1.3@2");
  EXPECT_EQ(erkl.getFeldBezeichnung(nullptr), "");
}

TEST(QORErklDaten, PrivateKennnummernAndNotParsableUsbs) {
  QORErklDaten erkl;
  const QORIdentifier x("/x", {1, 2});
  erkl.setPrivateKennnummer(x, "K1");
  // A second Kennnummer for the same identifier is an error, not an overwrite, and the first one
  // stays.
  EXPECT_THROW_MSG(erkl.setPrivateKennnummer(x, "K2"), PrivateKennnummerFehler,
                   "Unter /x ist bereits eine private Kennnummer hinterlegt worden");
  EXPECT_EQ(erkl.getPrivateKennnummer(x), "K1");
  EXPECT_EQ(erkl.getPrivateKennnummer(QORIdentifier("/x", {1, 3})), "");
  // The same path and indices with another Usb form a different key, so this does not throw.
  erkl.setPrivateKennnummer(QORIdentifier("/x", {1, 2}, 4), "K3");

  erkl.addNotParsableUntersachbereich(x, "abc");
  erkl.addNotParsableUntersachbereich(x, "abc");
  erkl.addNotParsableUntersachbereich(QORIdentifier("/a"), "-2147483648");
  const auto& m = erkl.getNotParsableUntersachbereiche();
  // Identical pairs are kept twice, so two entries for /x and one for /a make three. They are
  // sorted by identifier, which puts /a first although it was added last.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m.count(x), 2u);
  EXPECT_EQ(m.begin()->first.getName(), "/a");
  EXPECT_TRUE(erkl.getWerte().empty());
}

TEST(Dump, ListAndBlockLines) {
  // Must exist before dump() is called, since its logger records the lines compared below.
  HostFixture host;
  QORNutzdatenListe leer;
  leer.dump();
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{{2, "QORNutzdatenListe  Nutzdatenliste mit 0 Nutzdatensaetzen:"}}));
  host.logger.clear();

  auto erkl = std::make_shared<QORErklDaten>();
  erkl->setWert(QORIdentifier("/a/b", {1, 1}), "geheim");
  // Three indices and Usb INT_MIN: the dump lists all indices, unlike the short form, and prints
  // the Usb as -2.
  erkl->setWert(QORIdentifier("/a/c", {2, 3, 4}, INT_MIN), "geheim");
  auto daten = std::make_shared<QORDaten>();
  QORNutzdatenListe liste;
  liste.add(erkl);
  liste.add(daten);
  EXPECT_EQ(liste.size(), 2u);
  // at() counts from zero and returns a plain pointer to the block that the list shares; the dump
  // numbers the same blocks from one.
  EXPECT_EQ(liste.at(1), daten.get());
  EXPECT_THROW(liste.at(2), std::out_of_range);
  liste.dump();
  // The block of the derived type writes its own heading first and then the lines of QORDaten,
  // whereas the plain block has only the latter. Fields follow in key order.
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{
                {2, "QORNutzdatenListe  Nutzdatenliste mit 2 Nutzdatensaetzen:"},
                {1, "QORNutzdatenListe  - 1. Nutzdatensatz:"},
                {2, "QORErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten"},
                {1, "QORDaten  Nutzdaten mit 2 Feldern."},
                {1, "QORDaten  /a/b (1, 1), Usb: -2, Index Lieferung: DEFAULT"},
                {1, "QORDaten  /a/c (2, 3, 4), Usb: -2, Index Lieferung: DEFAULT"},
                {1, "QORNutzdatenListe  - 2. Nutzdatensatz:"},
                {1, "QORDaten  Nutzdaten mit 0 Feldern."},
            }));
  // The dump names fields but must not write their values to the log; both fields hold this word
  // so that a leak would be found.
  EXPECT_FALSE(host.logger.contains("geheim"));
}

TEST(PfadName, FromTheMetaModelOrAGermanError) {
  FakeErklMeta meta;
  meta.feld("3000013", "/USt2A/Nicht_zugeordnet/3000013");
  meta.feld("ohnePfad", "");
  EXPECT_EQ(getPfadName("3000013", &meta), "/USt2A/Nicht_zugeordnet/3000013");
  // An unknown field gives a message made of two parts, the general statement and the cause after
  // the colon, each naming the field.
  EXPECT_THROW_MSG(
      getPfadName("nope", &meta), std::runtime_error,
      "Es liegen keine entsprechenden Meta-Informationen zum Feld \"nope\" vor: Meta-Informationen zum "
      "Feld \"nope\" koennen nicht geladen werden");
  // A known field with an empty path is a different error. Only the beginning of its message is
  // fixed, so the exception is caught by hand; ADD_FAILURE reports the case where nothing is
  // thrown.
  try {
    getPfadName("ohnePfad", &meta);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // message starts with this text.
    EXPECT_EQ(
        std::string(e.what()).rfind("Meta-Informationen zum Feld \"ohnePfad\" liegen nicht im richtigen "
                                    "Format vor: ",
                                    0),
        0u)
        << e.what();
  }
}

}  // namespace
