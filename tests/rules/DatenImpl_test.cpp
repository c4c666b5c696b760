/*
 * Checks the engine's store of field values and the helpers around it. Values are filed under an
 * identifier made of name, indices and Usb, and an iterator reads them back in identifier order.
 * The wrapper around that iterator adds trace messages and turns reading past the end into an
 * exception. Display paths, legal characters and XML escaping are tested on their own, without a
 * store.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/FeldWerteIteratorWrapper.h"
#include "rules/engine/LegalCharTester.h"
#include "rules/engine/XmlEscape.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FakeLogger.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeLogger;

TEST(FeldBezeichnung, DisplayPaths) {
  struct Case {
    std::string name;
    std::vector<int> indizes;
    int usb;
    std::string expected;
  };
  // Indices are handed out from the left, but with several segments the last index belongs to the
  // last segment. For "a/b/c" with {1, 3}, a gets 1, c gets 3 and b stays empty. A single segment
  // takes the first index and the rest is not shown. Usb -2 gives empty brackets, other values are
  // printed.
  const Case cases[] = {
      {"a/b/c", {1, 2, 3}, -2, "/[]/a[1]/b[2]/c[3]"},
      {"a/b/c", {1, 3}, -2, "/[]/a[1]/b[]/c[3]"},
      {"a/b/c", {1, 2, 3}, 5, "/[5]/a[1]/b[2]/c[3]"},
      {"3003304", {1, 2}, -2, "/[]/3003304[1]"},
      {"a/b", {4, 7}, 0, "/[0]/a[4]/b[7]"},
      {"/a/b", {1, 2}, -2, "/[]/[1]/a[]/b[2]"},  // a leading "/" gives an empty first segment
      {"a/", {1, 2}, -2, "/[]/a[1]/[2]"},
      {"a/b/c", {}, -2, "/[]/a[]/b[]/c[]"},  // no indices: empty brackets
      {"", {}, -1, "/[-1]/[]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(feldBezeichnung(RtExternalIdentifier(c.name, c.indizes, c.usb)), c.expected) << c.name;
  }
}

TEST(DatenImpl, FirstValueStaysAndMissingIsEmpty) {
  DatenImpl daten;
  const RtExternalIdentifier a("F", {1, 1}, -2);
  daten.setWert(a, "eins");
  // An equal identifier built separately hits the same entry, and the later value is dropped
  // without an error.
  daten.setWert(RtExternalIdentifier("F", {1, 1}, -2), "zwei");
  EXPECT_EQ(daten.getWert(a), "eins");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("F", {1, 2}, -2)), "");
  // The Usb is part of the key: same name and indices with Usb 3 is another, empty field.
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("F", {1, 1}, 3)), "");
  EXPECT_EQ(daten.getFeldBezeichnung(a), "/[]/F[1]");
}

TEST(DatenImpl, IteratorWalksInIdentifierOrder) {
  DatenImpl daten;
  // Inserted in reverse, so a walk in insertion order would fail.
  daten.setWert(RtExternalIdentifier("B", {1}, -2), "b");
  daten.setWert(RtExternalIdentifier("A", {2}, -2), "a2");
  daten.setWert(RtExternalIdentifier("A", {1}, -2), "a1");
  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  std::vector<std::string> got;
  for (; it->hasNext(); it->next()) got.push_back(it->getIdentifier()->getName() + "=" + it->getWert());
  EXPECT_EQ(got, (std::vector<std::string>{"A=a1", "A=a2", "B=b"}));
  // Past the end the plain iterator answers with null and an empty text; the wrapper tested next
  // throws instead.
  EXPECT_EQ(it->getIdentifier(), nullptr);
  EXPECT_EQ(it->getWert(), "");
  it->next();  // harmless at the end
  EXPECT_FALSE(it->hasNext());
}

TEST(FeldWerteIteratorWrapper, TracesStepsAndFailsWhenExhausted) {
  DatenImpl daten;
  daten.setWert(RtExternalIdentifier("A", {1}, -2), "a");
  const FakeLogger logger = FakeLogger::alles();
  FeldWerteIteratorWrapper werte(&logger, daten.createIterator());
  ASSERT_TRUE(werte.hasNext());
  EXPECT_EQ(werte.current()->getName(), "A");
  werte.next();
  EXPECT_FALSE(werte.hasNext());
  std::string meldung;
  // Caught by hand because the text is needed afterwards, to compare it with the line in the log.
  try {
    werte.current();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    meldung = e.what();
  }
  const auto& z = logger.zeilen();
  // Construction, current, next and the failing current leave one line apiece; the hasNext calls
  // leave none.
  ASSERT_EQ(z.size(), 4u);
  // The address changes from run to run, so it is cut from the first line and expected again in
  // the others. That also shows that they speak of the same iterator.
  const std::string at = z[0].text.substr(z[0].text.find('@'));  // "@<address>"
  EXPECT_EQ(z[0].text, "Neuer FeldWerteIteratorWrapper fuer iterator " + at);
  EXPECT_EQ(z[1].text.rfind("Aktuelles Element des FeldWerteIterators " + at + " liefert <", 0), 0u);
  EXPECT_EQ(z[1].text.back(), '.');
  EXPECT_EQ(z[2].text, "FeldWerteIterator " + at + " wird weitergeschaltet.");
  EXPECT_EQ(meldung, "Es wird versucht das aktuelle Element fuer den FeldWerteIterator " + at +
                         " abzufragen, aber dieser iterator ist nicht gueltig.");
  EXPECT_EQ(z[3].level, "error");
  EXPECT_EQ(z[3].text, meldung);
}

TEST(FeldWerteIteratorWrapper, BuildsNoTextWithLevelsOff) {
  DatenImpl daten;
  daten.setWert(RtExternalIdentifier("A", {1}, -2), "a");
  const FakeLogger logger;  // any message fails
  FeldWerteIteratorWrapper werte(&logger, daten.createIterator());
  EXPECT_NE(werte.current(), nullptr);
  werte.next();
  EXPECT_THROW(werte.current(), std::runtime_error);
  FeldWerteIteratorWrapper ohneLogger(nullptr, daten.createIterator());
  EXPECT_TRUE(ohneLogger.hasNext());
}

TEST(LegalCharTester, CodePointsOrBytes) {
  // 0xE4 is the code point of ä and also its single Latin-1 byte, so it can match in both modes.
  // 0x20AC does not fit into a byte and can match in UTF-8 mode alone.
  const Zeichensatz zeichen{'a', 'b', 0xE4 /* ä */, 0x20AC /* € */};
  const LegalCharTester utf8(&zeichen, true);
  const LegalCharTester latin(&zeichen, false);
  struct Case {
    std::string text;
    bool utf8, latin;
  };
  const Case cases[] = {
      {"", true, true},
      {"ab", true, true},
      {"abc", false, false},
      {"a\xC3\xA4", true, false},           // ä as UTF-8: legal code point, illegal bytes
      {"a\xE4", false, true},               // ä as one byte: invalid UTF-8
      {"\xE2\x82\xAC", true, false},        // €
      {"a\xF0\x9F\x98\x80", false, false},  // four-byte sequence
      {"a\x80", false, false},              // stray continuation byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8.isLegal(c.text), c.utf8) << c.text;
    EXPECT_EQ(latin.isLegal(c.text), c.latin) << c.text;
  }
  // 0xFFFF in the set does not make invalid sequences legal.
  const Zeichensatz mitFehlerwert{'a', 0xFFFF};
  EXPECT_FALSE(LegalCharTester(&mitFehlerwert, true).isLegal("a\x80"));
  // U+FFFF, correctly encoded, is legal once it is in the set, so a decoding error must be kept
  // apart from this code point.
  EXPECT_TRUE(LegalCharTester(&mitFehlerwert, true).isLegal("\xEF\xBF\xBF"));
  EXPECT_TRUE(LegalCharTester(nullptr, true).isLegal(""));
  EXPECT_FALSE(LegalCharTester(nullptr, false).isLegal("a"));
}

TEST(XmlEscape, FiveEntitiesAndDeclaration) {
  EXPECT_EQ(XmlEscapeTabelle.size(), 5u);
  EXPECT_EQ(XmlEscapeTabelle,
            (std::map<char, std::string>{
                {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}}));
  // The text is escaped in one pass: the "&" of an inserted entity is not escaped again, otherwise
  // "&lt;" would turn into "&amp;lt;".
  EXPECT_EQ(escapeXml("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&apos;");
  EXPECT_EQ(escapeXml("\xC3\xA4 plain"), "\xC3\xA4 plain");
  EXPECT_EQ(escapeXml(""), "");
  struct Case {
    std::string text;
    bool expected;
  };
  // The declaration has to start at the first character, be closed with "?>" and contain the
  // encoding before that. In the third row the encoding belongs to the element behind it and does
  // not count.
  const Case cases[] = {
      {R"(<?xml version="1.0" encoding="UTF-8"?>)", true},
      {R"(  <?xml version="1.0" encoding="UTF-8"?>)", false},
      {R"(<?xml version="1.0"?><a encoding="x"/>)", false},
      {R"(<?xml version="1.0" encoding="UTF-8")", false},
      {"<?xml?>", false},
      {"<?xm", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(istXmlDeklarationMitEncoding(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace briselrules_35_0
