/*
 * Checks how raw XML values are turned into text and how a result set answers queries over them.
 * The first tests feed strings straight to the entity decoder; the later ones reach it through the
 * getters of a result set, built either from hand-made records or from a store of offsets. Both
 * forms refer to bytes in strings owned by the test, so those strings must outlive the result
 * sets. Missing data is expected to give empty answers, whereas a forbidden character raises an
 * exception.
 */
#include "util/xml/XmlResultSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using tavo::util::xml::decodeXmlEntities;
using tavo::util::xml::XmlQueryResult;
using tavo::util::xml::XmlRange;
using tavo::util::xml::XmlResultSet;
using tavo::util::xml::XmlResultStore;

// Passes the length explicitly, so the input's end comes from its size and not from a terminating
// zero.
std::string decode(const std::string& s) { return decodeXmlEntities(s.data(), s.size()); }

TEST(XmlResultSetTest, DecodesReferences) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // A reference that is unknown, malformed or cut off empties the whole result, not just its own
  // place: "x&unknown;y" gives "" and loses both x and y. Entity names match in any letter case,
  // but the hexadecimal marker must be a lower-case x. Numeric references come out as UTF-8, so
  // &#228; becomes the two bytes C3 A4, while a raw E4 byte beside it stays one byte.
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a &amp; b", "a & b"},
      {"&lt;&gt;&apos;&quot;&amp;", "<>'\"&"},
      {"&AmP;&QUOT;&Lt;&gT;&APOS;", "&\"<>'"},
      {"&#65;&#x41;&#x0041;&#0065;", "AAAA"},
      {"&#x20ac;&#X20AC;", ""},  // upper-case X is no reference
      {"&#x20AC;", "\xE2\x82\xAC"},
      {"&#228;", "\xC3\xA4"},
      {"\xE4&#228;", "\xE4\xC3\xA4"},  // the other bytes stay as they are
      {"&nbsp;", ""},
      {"x&unknown;y", ""},
      {"abc&", ""},
      {"abc&am", ""},
      {"abc&#", ""},
      {"abc&#x", ""},
      {"abc&#65", ""},
      {"&#6a;", ""},
      {"&amp", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.expected) << c.input;
}

// The writer gives tab, line feed and carriage return as references, which
// stand for the characters that the value may also hold raw.
TEST(XmlResultSetTest, DecodesTabLineFeedAndCarriageReturn) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // A reference next to a raw line break is not merged with it: "a&#13;\nb" keeps both the
  // carriage return and the line feed.
  const Case cases[] = {
      {"&#9;", "\t"},          {"&#10;", "\n"},
      {"&#13;", "\r"},         {"&#x9;&#xA;&#xd;&#x0D;", "\t\n\r\r"},
      {"a&#13;\nb", "a\r\nb"}, {"a&#13;&#10;b\t&#9;", "a\r\nb\t\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.expected) << c.input;
}

TEST(XmlResultSetTest, CharactersThatMayNotStandInAValueRaise) {
  struct Case {
    std::string input;
    std::string message;
  };
  const std::string prefix = "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #";
  // A terminated reference without digits counts as number 0 and raises, unlike the unterminated
  // "&#", which gives an empty result. The large numbers are 65536 + 65, 65536 + 60 and 4294967296
  // + 65; the last shows that the number must also survive past 32 bits to appear in full in the
  // message.
  const Case cases[] = {
      {"&#;", prefix + "0 nicht zulaessig bei "},
      {"&#x;", prefix + "0 nicht zulaessig bei "},
      {"&#1;", prefix + "1 nicht zulaessig bei "},
      {"&#11;", prefix + "11 nicht zulaessig bei "},
      {"&#x1F;", prefix + "31 nicht zulaessig bei "},
      {"&#164;", prefix + "164 nicht zulaessig bei "},
      // Beyond 16 bits: refused whole, never cut to the low bits ("A", "<").
      {"&#65601;", prefix + "65601 nicht zulaessig bei "},
      {"&#x1003C;", prefix + "65596 nicht zulaessig bei "},
      {"&#x100000041;", prefix + "4294967361 nicht zulaessig bei "},
  };
  for (const Case& c : cases) {
    try {
      decode(c.input);
      // Reached when nothing was thrown; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << c.input;
    } catch (const XmlResultSet::ParseException& e) {
      EXPECT_EQ(e.what(), c.message) << c.input;
      // The bare decoder knows of no query, so the path stays empty here.
      EXPECT_EQ(e.getQueryPath(), "");
    }
  }
}

// Builds a record whose ranges point into the given strings without copying them. The values come
// as pointers because an initializer list of strings would hold copies that die with the call,
// leaving the ranges dangling.
XmlQueryResult recordOf(const std::string& name, std::initializer_list<const std::string*> values) {
  XmlQueryResult r;
  r.name = std::make_shared<const std::string>(name);
  for (const std::string* v : values) {
    r.values.push_back(XmlRange{v->data(), v->size()});
    // The three vectors run in parallel, one entry per value; the raw element is an empty range at
    // the value's start.
    r.rawElements.push_back(XmlRange{v->data(), 0});
    r.namespaceMappings.emplace_back();
  }
  return r;
}

TEST(XmlResultSetTest, GettersByIndexAndPath) {
  const std::string a = "x &amp; y", b = "second", bad = "&#1;";
  std::vector<XmlQueryResult> records{recordOf("A", {&a, &b}), recordOf("Bad", {&bad}), recordOf("None", {})};
  const XmlResultSet rs(records, "UTF-8", true);
  EXPECT_FALSE(rs.hasError());
  EXPECT_TRUE(rs.hasEncodingDeclaration());
  EXPECT_EQ(rs.indexOf("A"), 0);
  EXPECT_EQ(rs.indexOf("a"), -1);
  EXPECT_EQ(rs.getString("A"), "x & y");
  EXPECT_EQ(rs.getString(0), "x & y");
  EXPECT_EQ(rs.getStrings("A"), (std::vector<std::string>{"x & y", "second"}));
  EXPECT_EQ(rs.getValueCount("A"), 2u);
  // Raw values keep their references undecoded.
  EXPECT_EQ(rs.getRawValues(0)[0].str(), "x &amp; y");
  EXPECT_FALSE(rs.hasValue("None"));
  EXPECT_EQ(rs.getString("None"), "");
  EXPECT_EQ(rs.getQueryPath(1), "Bad");
  EXPECT_EQ(rs.getQueryPath("Bad"), "Bad");
  EXPECT_EQ(rs.getQueryPath("bad"), "");  // the path text must match exactly

  try {
    rs.getString("Bad");
    ADD_FAILURE();
  } catch (const XmlResultSet::ParseException& e) {
    EXPECT_STREQ(e.what(), "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #1 nicht zulaessig bei ");
    // The single-value getter adds the query path to the exception, whether the query was named by
    // path or by index.
    EXPECT_EQ(e.getQueryPath(), "Bad");
  }
  try {
    rs.getString(1);
    ADD_FAILURE();
  } catch (const XmlResultSet::ParseException& e) {
    EXPECT_EQ(e.getQueryPath(), "Bad");
  }
  try {
    rs.getStrings("Bad");
    ADD_FAILURE();
  } catch (const XmlResultSet::ParseException& e) {
    // The getter for all values lets the exception through without a path.
    EXPECT_EQ(e.getQueryPath(), "");
  }

  // Bad indexes and paths answer as for a query without values.
  for (int index : {-1, 3, 1000}) {
    // The three records have indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(rs.hasValue(index));
    EXPECT_EQ(rs.getString(index), "");
    EXPECT_TRUE(rs.getStrings(index).empty());
    EXPECT_TRUE(rs.getTable(index).empty());
    EXPECT_EQ(rs.getRawElement(index, 0).length, 0u);
    EXPECT_EQ(rs.getQueryPath(index), "");
  }
  // "A" has two values, so value index 2 is just past the last and yields a null range.
  EXPECT_EQ(rs.getRawElement("A", 2).data, nullptr);
}

TEST(XmlResultSetTest, EmptyResultSetsAndFailures) {
  const XmlResultSet empty;
  EXPECT_FALSE(empty.hasError());
  EXPECT_FALSE(empty.hasValue(0));
  EXPECT_EQ(empty.getString("x"), "");
  EXPECT_TRUE(empty.getTable(0).empty());
  const XmlResultSet first = empty.getFirstRow(0);
  // The status belongs to the returned row; the empty set it came from keeps status 0.
  EXPECT_EQ(first.getStatus(), 5);
  EXPECT_EQ(first.getMessage(), "No results");
  EXPECT_EQ(empty.getStatus(), 0);

  const XmlResultSet unknown(std::vector<XmlQueryResult>{recordOf("A", {})}, "NO-SUCH-ENCODING", false);
  EXPECT_EQ(unknown.getStatus(), 1);
  EXPECT_EQ(unknown.getMessage(), "Konnte Transcoder fuer \"NO-SUCH-ENCODING\" nicht initialisieren");
  // An unknown encoding sets an error but does not discard the records.
  EXPECT_EQ(unknown.getRecords().size(), 1u);

  const XmlResultSet failed(3, "kaputt", false);
  EXPECT_TRUE(failed.hasError());
  EXPECT_EQ(failed.getMessage(), "kaputt");
  EXPECT_TRUE(failed.getRecords().empty());
}

// A store keeps a value and its element as offsets where they fit and an
// element encloses its value; any other pair of ranges is kept whole. Both
// answer alike.
TEST(XmlResultSetTest, AStoreAnswersForValuesKeptWholeAsForTheOthers) {
  // Offsets used below: the attribute value v is at 6, "text" at 9 to 12, the first element spans
  // 0 to 16 and the second 17 to 24.
  const std::string doc = "<a k='v'>text</a><b>x</b>";
  const auto store = std::make_shared<XmlResultStore>();
  store->base = doc.data();
  store->names.push_back(std::make_shared<const std::string>("q"));
  store->cells.emplace_back();
  // Set by hand, and equal to the number of addValue calls that follow.
  store->cells.back().valueCount = 5;
  const XmlRange attribute{doc.data() + 6, 1};
  const XmlRange value{doc.data() + 9, 4};
  const XmlRange element{doc.data(), 17};
  const XmlRange other{doc.data() + 17, 8};
  // Without an element, the raw element is later reported as an empty range at the value's start,
  // "6+0".
  store->addValue(attribute, nullptr, 0);
  store->addValue(value, &element, 0);
  store->addValue(value, &other, 0);                           // the element lies behind the value
  store->addValue(XmlRange{doc.data() + 3, 20}, &element, 0);  // the value runs past its element
  // An ordinary value after two kept whole shows that mixing both kinds does not shift later
  // answers.
  store->addValue(value, &element, 0);
  store->finish();
  ASSERT_EQ(store->wideValues.size(), 2u);
  const XmlResultSet rs(store, 0, 1, "UTF-8", false);
  // Writes a range as offset+length, so the checks compare positions within doc and not just equal
  // text; "text" is "9+4".
  const auto at = [&doc](const XmlRange& r) {
    return std::to_string(r.data - doc.data()) + "+" + std::to_string(r.length);
  };
  std::string raw;
  for (const XmlRange& r : rs.getRawValues(0)) raw += at(r) + " ";
  EXPECT_EQ(raw, "6+1 9+4 9+4 3+20 9+4 ");
  std::string elements;
  for (std::size_t n = 0; n < 5; ++n) elements += at(rs.getRawElement(0, n)) + " ";
  EXPECT_EQ(elements, "6+0 0+17 17+8 0+17 0+17 ");
  EXPECT_EQ(rs.getString(0), "v");
  EXPECT_EQ(rs.getStrings(0),
            (std::vector<std::string>{"v", "text", "text", "k='v'>text</a><b>x</", "text"}));
  // Stops the test here on a wrong size, since the next lines index the first record.
  ASSERT_EQ(rs.getRecords().size(), 1u);
  EXPECT_EQ(rs.getRecords()[0].rawElements.size(), 5u);
  EXPECT_EQ(at(rs.getRecords()[0].rawElements[2]), "17+8");
  EXPECT_EQ(at(rs.getRecords()[0].rawElements[0]), "6+0");
}

}  // namespace
