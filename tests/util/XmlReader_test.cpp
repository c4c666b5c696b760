/*
 * Reads small in-memory documents with path queries and checks values, rows, raw ranges,
 * namespaces, limits, encodings and error reports. A query tree is built first, readXmlValues()
 * fills a result set from it, and the set is then asked by query index or path. Results are ranges
 * into the input bytes, so a document must outlive its result set; read() sees to that by keeping
 * a copy. The later tests read one document in two ways, without and with a parse context, and
 * compare the strings that dump() and answers() make of the results.
 */
#include "util/xml/XmlReader.h"
#include "util/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

namespace {

using tavo::util::xml::matchXmlPath;
using tavo::util::xml::parseXmlPath;
using tavo::util::xml::readXmlValues;
using tavo::util::xml::XmlParseContext;
using tavo::util::xml::XmlPathStep;
using tavo::util::xml::XmlQueryNode;
using tavo::util::xml::XmlResultSet;

// Result sets point into their input: the documents read here are kept for
// the whole run.
XmlResultSet read(const std::string& text, const XmlQueryNode& root, const std::string& encoding = "UTF-8",
                  const std::string& stopPath = "") {
  // A list, because its nodes stay in place when more are added. In a vector, growth would move
  // the strings, and the ranges into short ones would dangle.
  static std::list<std::string> documents;
  const std::string& doc = documents.emplace_back(text);
  XmlResultSet rs;
  readXmlValues(rs, doc.data(), doc.size(), root, stopPath, nullptr, encoding);
  return rs;
}

// The raw values of one flat query over a document.
std::vector<std::string> raw(const std::string& doc, const std::string& path, int limit = -1) {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode(path, limit));
  const XmlResultSet rs = read(doc, root);
  // A non-fatal check: the fatal ASSERT form cannot be used in a function that returns a value.
  EXPECT_FALSE(rs.hasError()) << rs.getMessage();
  std::vector<std::string> out;
  for (const auto& r : rs.getRawValues(0)) out.push_back(r.str());
  return out;
}

// Writes each step as (name,index,kind), so that a whole path compares as one string.
std::string describe(const std::vector<XmlPathStep>& steps) {
  std::string out;
  for (const auto& s : steps)
    out += "(" + s.name + "," + std::to_string(s.index) + "," + std::to_string(s.kind) + ")";
  return out;
}

TEST(XmlReaderTest, ParsesPaths) {
  struct Case {
    const char* path;
    const char* steps;
  };
  // Index -1 means that the path gives none. The kinds are 0 for an element, 1 for an attribute
  // and 2 for "//", which becomes a step without a name. A bracket counts when "[" is followed by
  // "]": "a[" and "a]x[" stay plain names, while "a[12]x" gives index 12 and drops the "x".
  const Case cases[] = {
      {"/", ""},
      {"", ""},
      {"/TavoBearbeiteVorgang[1]/FehlerRegelpruefung",
       "(TavoBearbeiteVorgang,1,0)(FehlerRegelpruefung,-1,0)"},
      {"Text", "(Text,-1,0)"},
      {"@id", "(id,-1,1)"},
      {"a//b", "(a,-1,0)(,-1,2)(b,-1,0)"},
      {"//b", "(,-1,2)(b,-1,0)"},
      {"a/", "(a,-1,0)"},
      {"a[", "(a[,-1,0)"},
      {"a[12]x", "(a,12,0)"},
      {"a]x[", "(a]x[,-1,0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(parseXmlPath(c.path)), c.steps) << c.path;
  // What stands between the brackets must be an integer and nothing else: letters, an empty pair,
  // a blank on either side and a number too large for 32 bits all raise.
  for (const char* bad : {"/a[x]/b", "/a[]/b", "a[ 1]", "a[1 ]", "a[99999999999]"}) {
    EXPECT_THROW(parseXmlPath(bad), boost::bad_lexical_cast) << bad;
  }
}

TEST(XmlReaderTest, AnIndexThatIsNoIntegerLeavesTheRead) {
  XmlQueryNode table("/r[1]/a", -1);
  table.addChild(XmlQueryNode("b[x]", -1));
  const std::string doc = "<r><a><b>1</b></a></r>";
  XmlResultSet rs;
  // Built from a pointer to a table, the node is a root with that table as its query 0. The bad
  // index sits in the column, so columns are checked as well.
  EXPECT_THROW(readXmlValues(rs, doc.data(), doc.size(), XmlQueryNode(&table), "", nullptr, "UTF-8"),
               boost::bad_lexical_cast);
  // The stop path goes through the same parsing and raises in the same way.
  EXPECT_THROW(readXmlValues(rs, doc.data(), doc.size(), XmlQueryNode("/r"), "/r[]", nullptr, "UTF-8"),
               boost::bad_lexical_cast);
}

TEST(XmlReaderTest, MatchesPaths) {
  struct Case {
    const char* steps;
    const char* element;  // element path written as a query path, with indexes
    // 2 when the steps lead exactly to the element, 1 when they lead to one of its ancestors, 0
    // otherwise.
    int expected;
  };
  // "/a" against "/a[1]/b[1]" gives 1, as b lies inside the match; "/a/b/c" against the same
  // element gives 0, as the steps go deeper than it. "//" also spans no level at all, so "a//c"
  // matches c directly below a, but it needs a step after it: "/a//" matches nothing. Names are
  // case-sensitive, and an attribute does not match an element step of the same name.
  const Case cases[] = {
      {"/a/b", "/a[1]/b[2]", 2},
      {"/a[1]/b", "/a[1]/b[2]", 2},
      {"/a[2]/b", "/a[1]/b[2]", 0},
      {"/a", "/a[1]/b[1]", 1},
      {"/a/b/c", "/a[1]/b[1]", 0},
      {"//b", "/a[1]/x[1]/b[1]", 2},
      {"//b", "/b[1]", 2},
      {"//b", "/a[1]/b[1]/c[1]", 1},
      {"a//c", "/a[1]/b[1]/c[1]", 2},
      {"a//c", "/a[1]/c[1]", 2},
      {"/a/@id", "/a[1]/@id", 2},
      {"/a/id", "/a[1]/@id", 0},
      {"/", "/a[1]", 1},
      {"/A", "/a[1]", 0},
      {"/a//", "/a[1]", 0},
      {"/a[2]", "/a", 2},  // an index on the step side only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchXmlPath(parseXmlPath(c.steps), parseXmlPath(c.element)), c.expected)
        << c.steps << " against " << c.element;
  }
}

// Three error elements with different contents: one Text, no Text, and two of which the first is a
// CDATA section. The commented-out element must not become a row, and T4 lies in a second root
// element, which XML does not allow.
const std::string kResultDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<TavoBearbeiteVorgang xmlns="urn:test:result">
  <FehlerRegelpruefung>
    <Nutzdatenticket>T1</Nutzdatenticket>
    <Text>erster &amp; einziger</Text>
  </FehlerRegelpruefung>
  <FehlerRegelpruefung>
    <Nutzdatenticket>T2</Nutzdatenticket>
  </FehlerRegelpruefung>
  <!-- <FehlerRegelpruefung><Text>im Kommentar</Text></FehlerRegelpruefung> -->
  <FehlerRegelpruefung>
    <Nutzdatenticket>T3</Nutzdatenticket>
    <Text><![CDATA[a<b]]></Text>
    <Text>zweiter</Text>
  </FehlerRegelpruefung>
  <Hinweis><Text>H&#228;</Text></Hinweis>
</TavoBearbeiteVorgang>
<TavoBearbeiteVorgang><FehlerRegelpruefung><Nutzdatenticket>T4</Nutzdatenticket></FehlerRegelpruefung></TavoBearbeiteVorgang>
)";

TEST(XmlReaderTest, TableQueryGivesOneRowPerOccurrence) {
  XmlQueryNode errors("/TavoBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
  // addChild() and addQuery() return the position of the new query, which is the index the getters
  // take later.
  const int ticket = errors.addChild(XmlQueryNode("Nutzdatenticket", -1));
  const int text = errors.addChild(XmlQueryNode("Text", -1));
  XmlQueryNode root;
  const int table = root.addQuery(errors);
  const int hint = root.addQuery(XmlQueryNode("/TavoBearbeiteVorgang/Hinweis/Text", -1));
  // Broken past the root: the second root element is a parse error, reported
  // after everything before it was recorded.
  const XmlResultSet rs = read(kResultDocument, root);
  EXPECT_EQ(rs.getStatus(), 3);

  const std::vector<XmlResultSet> rows = rs.getTable(table);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].getString(ticket), "T1");
  EXPECT_EQ(rows[0].getString("Text"), "erster & einziger");
  EXPECT_EQ(rows[1].getString("Nutzdatenticket"), "T2");
  // getString() gives an empty string for a missing value too; hasValue() tells a missing element
  // from an empty one.
  EXPECT_EQ(rows[1].getString("Text"), "");
  EXPECT_FALSE(rows[1].hasValue(text));
  EXPECT_EQ(rows[2].getString("Text"), "<![CDATA[a<b]]>");  // the raw bytes, CDATA markers included
  EXPECT_EQ(rows[2].getStrings(text).size(), 2u);
  EXPECT_EQ(rows[2].getStrings(text)[1], "zweiter");
  // Rows carry a status of their own: it stays 0 although the whole read ended with 3.
  for (const XmlResultSet& row : rows) {
    EXPECT_EQ(row.getStatus(), 0);
    EXPECT_EQ(row.getMessage(), "");
    EXPECT_TRUE(row.hasEncodingDeclaration());
  }
  // getString() decodes the reference and gives UTF-8, so "&#228;" becomes the two bytes C3 A4.
  // The raw value below keeps the six characters of the input.
  EXPECT_EQ(rs.getString(hint), "H\xC3\xA4");
  EXPECT_EQ(rs.getRawValues(hint)[0].str(), "H&#228;");
  EXPECT_EQ(rs.getFirstRow(table).getString("Nutzdatenticket"), "T1");
  // One map per occurrence, and there is one Hinweis/Text.
  EXPECT_EQ(rs.getNamespaceMappings(hint).size(), 1u);
}

TEST(XmlReaderTest, IndexesAndDescendantSteps) {
  const std::string doc = "<r><V><F>1</F><F>2</F></V><V><F>3</F><x><F>4</F></x></V></r>";
  struct Case {
    const char* path;
    std::vector<std::string> values;
  };
  // An index counts same-named siblings below one parent. "/r/V/F[2]" gives just "2": the second V
  // has a single F as a direct child, and the 4 sits inside x. "/r/V[2]//F" reaches that one as
  // well. A path starts at the root element, so "/V/F" finds nothing, and the value of an element
  // with children is its inner markup.
  const Case cases[] = {
      {"/r/V[1]/F", {"1", "2"}},
      {"/r/V[2]/F", {"3"}},
      {"/r/V/F", {"1", "2", "3"}},
      {"/r/V/F[2]", {"2"}},
      {"//F", {"1", "2", "3", "4"}},
      {"/r//F", {"1", "2", "3", "4"}},
      {"/r/V[2]//F", {"3", "4"}},
      {"/r/V[3]/F", {}},
      {"/V/F", {}},
      {"/r/x", {}},
      {"/r/V[1]", {"<F>1</F><F>2</F>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(raw(doc, c.path), c.values) << c.path;
}

TEST(XmlReaderTest, ElementAndAttributeValues) {
  const std::string doc =
      "<?xml version=\"1.0\"?>\n"
      "<r a=\"1\" b='zwei'>\n"
      "  <e id = \"x&amp;y\"\n"
      "     other\t=\n'o'/>\n"
      "  <e id='2'>text</e>\n"
      "  <p:q xmlns:p=\"urn:p\" p:id=\"pid\">in</p:q>\n"
      "  <empty></empty>\n"
      "  <ref>&#228;</ref>\n"
      "</r>";
  struct Case {
    const char* path;
    std::vector<std::string> values;
  };
  // Names are compared without their prefix, so "q" finds p:q while "p:q" finds nothing. A
  // self-closing element gives an empty value and still counts as an occurrence. Blanks, tabs and
  // line breaks around "=" and both kinds of quotes stay outside the attribute's range.
  const Case cases[] = {
      {"/r/@a", {"1"}},
      {"/r/@b", {"zwei"}},
      {"/r/e/@id", {"x&amp;y", "2"}},
      {"/r/e/@other", {"o"}},
      {"/r/e", {"", "text"}},
      {"/r/q", {"in"}},  // local names
      {"/r/p:q", {}},
      {"/r/q/@id", {"pid"}},
      {"/r/q/@p", {"urn:p"}},  // namespace declarations are attributes too
      {"/r/empty", {""}},
      {"/r/ref", {"&#228;"}},
      {"/r/@c", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(raw(doc, c.path), c.values) << c.path;

  XmlQueryNode root;
  const int e = root.addQuery(XmlQueryNode("/r/e", -1));
  const int id = root.addQuery(XmlQueryNode("/r/e/@id", -1));
  const int q = root.addQuery(XmlQueryNode("/r/q", -1));
  const XmlResultSet rs = read(doc, root);
  // The raw element runs from the "<" of the start tag to the ">" of the end tag, while the value
  // is what lies between the tags.
  EXPECT_EQ(rs.getRawElement(e, 1).str(), "<e id='2'>text</e>");
  EXPECT_EQ(rs.getRawElement(e, 0).str(), "<e id = \"x&amp;y\"\n     other\t=\n'o'/>");
  // An attribute has a value but no raw element; its range is empty.
  EXPECT_EQ(rs.getRawElement(id, 0).length, 0u);
  EXPECT_EQ(rs.getString(id), "x&y");
  // An XML declaration that names no encoding counts as none declared.
  EXPECT_FALSE(rs.hasEncodingDeclaration());
  ASSERT_EQ(rs.getNamespaceMappings(q).size(), 1u);
  EXPECT_EQ(rs.getNamespaceMappings(q)[0].at("p"), "urn:p");
}

// "<F/>" and "<F></F>" must behave alike: each gives a row, so row numbers stay in line with the
// elements of the document.
TEST(XmlReaderTest, EmptyElementIsAnOccurrenceWithARow) {
  XmlQueryNode table("/r/F", -1);
  table.addChild(XmlQueryNode("T", -1));
  const XmlResultSet rs = read("<r><F/><F><T>x</T></F><F></F></r>", XmlQueryNode(&table));
  const auto rows = rs.getTable(0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].hasValue("T"));
  EXPECT_EQ(rows[1].getString("T"), "x");
  EXPECT_FALSE(rows[2].hasValue("T"));
  EXPECT_EQ(rows[0].getQueryPath(0), "T");
  // A table query can also be read as a flat one; it then gives the inner markup of each
  // occurrence.
  EXPECT_EQ(rs.getStrings(0), (std::vector<std::string>{"", "<T>x</T>", ""}));
}

// A column may name an attribute of the table's own element or one of an element below it. The
// line breaks around "id" and "=" check that the value's range is found across lines.
TEST(XmlReaderTest, AttributesBelowATableQuery) {
  XmlQueryNode table("/r/F", -1);
  table.addChild(XmlQueryNode("@id", -1));
  table.addChild(XmlQueryNode("T/@n", -1));
  const XmlResultSet rs =
      read("<r><F id='1'><T n=\"a\"/></F><F\n  id\n=\n\"2\"><T/></F><F/></r>", XmlQueryNode(&table));
  const auto rows = rs.getTable(0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].getString("@id"), "1");
  EXPECT_EQ(rows[0].getString("T/@n"), "a");
  EXPECT_EQ(rows[1].getString("@id"), "2");
  // The second F has a T but no n on it, the third has neither T nor id: a column without its
  // attribute stays without a value.
  EXPECT_FALSE(rows[1].hasValue("T/@n"));
  EXPECT_FALSE(rows[2].hasValue("@id"));
}

TEST(XmlReaderTest, NestedTables) {
  XmlQueryNode outer("/r/A", -1);
  XmlQueryNode inner("B", -1);
  inner.addChild(XmlQueryNode("C", -1));
  outer.addChild(XmlQueryNode("@n", -1));
  outer.addChild(inner);
  const XmlResultSet rs =
      read("<r><A n='1'><B><C>1a</C></B><B><C>1b</C></B></A><A n='2'/><A n='3'><B/></A></r>",
           XmlQueryNode(&outer));
  const auto as = rs.getTable(0);
  ASSERT_EQ(as.size(), 3u);
  const auto b1 = as[0].getTable("B");
  ASSERT_EQ(b1.size(), 2u);
  EXPECT_EQ(b1[0].getString("C"), "1a");
  EXPECT_EQ(b1[1].getString("C"), "1b");
  EXPECT_EQ(as[1].getString("@n"), "2");
  EXPECT_TRUE(as[1].getTable("B").empty());
  // Without an occurrence getFirstRow() still returns a result set, marked by status 5, so a
  // caller can go on asking it without a check for null.
  EXPECT_EQ(as[1].getFirstRow("B").getStatus(), 5);
  // "<B/>" makes a row without a C, unlike the second A, which has no B and so no row.
  ASSERT_EQ(as[2].getTable("B").size(), 1u);
  EXPECT_FALSE(as[2].getTable("B")[0].hasValue("C"));
}

// A table found at any depth, with a column two levels below it: the value
// lies deeper inside the table's element than the table's own match.
TEST(XmlReaderTest, DescendantTableWithANestedColumn) {
  XmlQueryNode table("//a", -1);
  table.addChild(XmlQueryNode("b/c", -1));
  const XmlResultSet rs =
      read("<r><a><b><c>1</c></b><c>no</c></a><x><a><b><c>2</c><c>3</c></b></a></x><a/></r>",
           XmlQueryNode(&table));
  EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
  const std::vector<XmlResultSet> rows = rs.getTable(0);
  ASSERT_EQ(rows.size(), 3u);
  // Just the c below b counts. The "no" is a direct child of a, and the path "b/c" does not lead
  // there.
  EXPECT_EQ(rows[0].getStrings(0), (std::vector<std::string>{"1"}));
  EXPECT_EQ(rows[1].getStrings(0), (std::vector<std::string>{"2", "3"}));
  EXPECT_FALSE(rows[2].hasValue(0));
}

TEST(XmlReaderTest, LimitsAndEarlyStop) {
  // A limit keeps the first matches in document order and drops the rest.
  EXPECT_EQ(raw("<r><a>1</a><a>2</a><a>3</a></r>", "/r/a", 1), std::vector<std::string>{"1"});
  EXPECT_EQ(raw("<r><a>1</a><a>2</a><a>3</a></r>", "/r/a", 2), (std::vector<std::string>{"1", "2"}));

  // Every query limited and flat: the read ends once all are satisfied, so
  // the broken rest is never seen.
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("/r/a", 1));
  root.addQuery(XmlQueryNode("/r/@v", 1));
  const std::string doc = "<r v='x'><a>1</a><a>2</a><<< broken";
  XmlResultSet rs = read(doc, root);
  EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
  EXPECT_EQ(rs.getString(0), "1");
  EXPECT_EQ(rs.getString(1), "x");

  // One query without a limit: read to the end, the break is reported.
  root.addQuery(XmlQueryNode("/r/b", -1));
  // The same text now fails, because the query for b has no limit and keeps the read going into
  // the broken part. What was found before the error stays available.
  rs = read(doc, root);
  EXPECT_EQ(rs.getStatus(), 3);
  EXPECT_EQ(rs.getString(0), "1");

  // An early stop on an attribute.
  XmlQueryNode attributeOnly;
  attributeOnly.addQuery(XmlQueryNode("/r/x/@v", 1));
  // The first x satisfies the query with its v, so neither the second x nor the broken end is
  // read.
  rs = read("<r><x v='1' w='2'/><x v='3'/> broken <", attributeOnly);
  EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
  EXPECT_EQ(rs.getString(0), "1");
}

TEST(XmlReaderTest, StopPathEndsTheRead) {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("/r/a", -1));
  // The query has no limit, so only the stop path can end this read ahead of the broken end. The a
  // behind the stop element is not recorded.
  const XmlResultSet rs = read("<r><a>1</a><stop x='1'/><a>2</a> broken <", root, "UTF-8", "/r/stop");
  EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
  EXPECT_EQ(rs.getStrings(0), std::vector<std::string>{"1"});
}

TEST(XmlReaderTest, ContextResumesBehindTheLastToken) {
  const std::string doc = "<r><a>1</a><s/><a x='y'>2</a><s/><a>3</a></r>";
  XmlParseContext context;
  XmlQueryNode first;
  first.addQuery(XmlQueryNode("/r/a", -1));
  XmlResultSet rs;
  // The context remembers where the parser stands in this buffer, so the calls that follow pass
  // the same document. An empty encoding means that none is demanded.
  readXmlValues(rs, doc.data(), doc.size(), first, "/r/s", &context, "");
  EXPECT_EQ(rs.getStrings(0), std::vector<std::string>{"1"});

  // Stop on an attribute, then go on: the element stack stays in step.
  XmlQueryNode second;
  second.addQuery(XmlQueryNode("/r/a/@x", 1));
  // The result set is reused; a read replaces what the set held, so just "y" is found here. The
  // limit of one ends this read on the start tag of the second a, before its text.
  readXmlValues(rs, doc.data(), doc.size(), second, "", &context, "");
  EXPECT_EQ(rs.getStrings(0), std::vector<std::string>{"y"});

  // Resumes inside the second a, whose end tag yields "2" although its start tag belonged to the
  // previous read. Sibling counts live in the context as well: the last a is number 3 in the
  // document, not the first of this read.
  XmlQueryNode third;
  third.addQuery(XmlQueryNode("/r/a", -1));
  third.addQuery(XmlQueryNode("/r/a[3]", -1));
  readXmlValues(rs, doc.data(), doc.size(), third, "", &context, "");
  EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
  EXPECT_EQ(rs.getStrings(0), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(rs.getStrings(1), std::vector<std::string>{"3"});
}

TEST(XmlReaderTest, EarlyStopOnAnAttributeKeepsTheNamespaceLevelsInStep) {
  const std::string doc = "<r xmlns:p='urn:r'><a x='y' xmlns:q='urn:a'>2</a><b>3</b></r>";
  XmlParseContext context;
  XmlQueryNode first;
  // With limit 1 the read stops on the start tag of a, at the moment when that element's own
  // namespace level is being set up.
  first.addQuery(XmlQueryNode("/r/a/@x", 1));
  XmlResultSet rs;
  readXmlValues(rs, doc.data(), doc.size(), first, "", &context, "");
  EXPECT_EQ(rs.getString(0), "y");

  XmlQueryNode rest;
  const int b = rest.addQuery(XmlQueryNode("/r/b", -1));
  // r was opened in the first read and closes in this one. Its match and its declared prefix must
  // have survived in the context between the two.
  const int r = rest.addQuery(XmlQueryNode("/r", -1));
  readXmlValues(rs, doc.data(), doc.size(), rest, "", &context, "");
  ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
  EXPECT_EQ(rs.getString(b), "3");
  // b declares nothing; r declares p. Had the stop left a's level unpushed,
  // a's end would have popped r's children's level and b would see p.
  ASSERT_EQ(rs.getNamespaceMappings(b).size(), 1u);
  EXPECT_TRUE(rs.getNamespaceMappings(b)[0].empty());
  ASSERT_EQ(rs.getNamespaceMappings(r).size(), 1u);
  EXPECT_EQ(rs.getNamespaceMappings(r)[0], (tavo::util::xml::XmlNamespaceMap{{"p", "urn:r"}}));
}

TEST(XmlReaderTest, ReadsBackWhatTheWriterWrote) {
  std::string out;
  tavo::util::xml::XmlStreamWriter w(out, "UTF-8", true);
  w.writeStartDocument();
  w.setDefaultNamespace("urn:result");
  w.writeStartElement("TavoBearbeiteVorgang");
  // The first text is split into two literals because "e" is a hexadecimal digit: written
  // together, the escape \x9F would take it in. The entries cover characters that need escaping,
  // two-byte and three-byte UTF-8 and an empty text.
  const std::vector<std::pair<std::string, std::string>> entries{
      {"T1",
       "Betrag < 0 & \"Summe\" f\xC3\xBCr Stra\xC3\x9F"
       "e"},
      {"T2", "zwei\xE2\x82\xAC"},
      {"T3", ""}};
  for (const auto& [ticket, text] : entries) {
    w.writeStartElement("FehlerRegelpruefung");
    w.writeTextElement("Nutzdatenticket", ticket);
    w.writeTextElement("Text", text);
    w.writeEndElement();
  }
  // Also ends the root element, which has no writeEndElement() of its own here; the text in out is
  // complete from this point on.
  w.writeEndDocument();

  XmlQueryNode table("/TavoBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
  table.addChild(XmlQueryNode("Nutzdatenticket", -1));
  table.addChild(XmlQueryNode("Text", -1));
  const XmlResultSet rs = read(out, XmlQueryNode(&table));
  ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage() << "\n" << out;
  const auto rows = rs.getTable(0);
  ASSERT_EQ(rows.size(), entries.size()) << out;
  // The getters undo the writer's escaping, so the values compare with the plain entries.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].getString("Nutzdatenticket"), entries[i].first);
    EXPECT_EQ(rows[i].getString("Text"), entries[i].second);
  }
}

TEST(XmlReaderTest, EncodingCheck) {
  XmlQueryNode root("/r");
  struct Case {
    std::string doc;
    std::string expected;
    int status;
    bool declared;
    const char* message;
  };
  // The comparison ignores case and surrounding blanks, so " utf-8 " accepts "UTF-8", and an empty
  // expectation accepts what the document declares. In the second case E4 is the lead byte of a
  // three-byte UTF-8 sequence and "<" cannot be its second byte, which explains the message.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<r>x</r>", "UTF-8", 1, true,
       "Falsches Encoding der XML-Daten: \"ISO-8859-15\". Erwartetes Encoding ist \"UTF-8\""},
      // Read as UTF-8, a byte that is none fails ahead of the declaration
      // when it lies in the parser's first block.
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r>\xE4</r>", "UTF-8", 3, false,
       "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 1. Nachricht: \"invalid byte '<' at position 2 "
       "of a "
       "3-byte sequence\""},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>x</r>", " utf-8 ", 0, true, ""},
      {"<?xml version=\"1.0\"?><r>x</r>", "UTF-8", 0, false, ""},
      {"<r>x</r>", "UTF-8", 0, false, ""},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r>\xE4</r>", "", 0, true, ""},
  };
  for (const Case& c : cases) {
    const XmlResultSet rs = read(c.doc, root, c.expected);
    EXPECT_EQ(rs.getStatus(), c.status) << c.doc;
    EXPECT_EQ(rs.getMessage(), c.message) << c.doc;
    EXPECT_EQ(rs.hasEncodingDeclaration(), c.declared) << c.doc;
    // In these cases a read that fails has found nothing, so records exist exactly when the status
    // is 0. A document that breaks after its first matches keeps them, as the malformed ones below
    // show.
    EXPECT_EQ(rs.getRecords().empty(), c.status != 0) << c.doc;
  }
  // An encoding the XML library cannot read in is its error: status 2.
  const XmlResultSet unreadable = read("<r>x</r>", root, "NO-SUCH-ENC");
  EXPECT_EQ(unreadable.getStatus(), 2);
  EXPECT_EQ(unreadable.getMessage(),
            "Fehler beim Einlesen der XML-Daten. Code: 81 Nachricht: \"unable to create converter for "
            "'NO-SUCH-ENC' "
            "encoding\"");
  EXPECT_TRUE(unreadable.getRecords().empty());

  // Values keep the document's bytes.
  EXPECT_EQ(read(cases[5].doc, root, "").getString(0), "\xE4");
}

TEST(XmlReaderTest, MalformedDocuments) {
  struct Case {
    std::string doc;
    const char* message;
    // Values recorded before the parser gave up: an element counts once its end tag has been read.
    std::size_t values;
  };
  // The column is the position behind what the parser has consumed. In the first document
  // "<r><a>1</a><a>2</" has 17 characters, hence 18, and the second a never closes, so one value
  // remains. In the second, "<a x=" has five, hence 6. An undefined entity fails inside the first
  // a, so that document gives none.
  const Case cases[] = {
      {"<r><a>1</a><a>2</b></r>",
       "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 18. Nachricht: \"expected end of tag 'a'\"", 1},
      {"<r>\n<a>1</a>\n<a x=1/></r>",
       "Fehler beim Einlesen der XML-Daten in Zeile 3 Spalte 6. Nachricht: \"attribute value expected\"", 1},
      {"",
       "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 1. Nachricht: \"invalid document structure\"",
       0},
      {"<r><a>1</a>",
       "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 12. Nachricht: \"input ended before all started "
       "tags "
       "were ended; last tag started is 'r'\"",
       1},
      {"<r><a>&bogus;</a></r>",
       "Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 14. Nachricht: \"entity 'bogus' not found\"", 0},
  };
  for (const Case& c : cases) {
    XmlQueryNode root("/r/a");
    const XmlResultSet rs = read(c.doc, root);
    EXPECT_EQ(rs.getStatus(), 3) << c.doc;
    EXPECT_EQ(rs.getMessage(), c.message) << c.doc;
    EXPECT_EQ(rs.getValueCount(0), c.values) << c.doc;
  }
}

TEST(XmlReaderTest, DeeplyNestedDocuments) {
  struct Case {
    int depth;
    const char* path;
  };
  // The innermost element lies at level 8001 at most, still within the allowed depth. "/a/a/a"
  // matches once because each level holds a single a, and "//a/b" matches once although thousands
  // of ancestors are called a.
  const Case cases[] = {{8000, "/a/a/a"}, {2000, "//b"}, {2000, "//a/b"}};
  for (const Case& c : cases) {
    std::string doc;
    for (int i = 0; i < c.depth; ++i) doc += "<a>";
    doc += "<b>x</b>";
    for (int i = 0; i < c.depth; ++i) doc += "</a>";
    XmlQueryNode root;
    root.addQuery(XmlQueryNode(c.path, -1));
    const XmlResultSet rs = read(doc, root);
    EXPECT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rs.getValueCount(0), 1u) << c.path;
  }
}

// A path that finds nothing is no error: the status stays 0, the getters give empty answers by
// index and by path, and the first row is the placeholder with status 5.
TEST(XmlReaderTest, NothingMatches) {
  XmlQueryNode root("/x/y");
  const XmlResultSet rs = read("<r><a>1</a></r>", root);
  EXPECT_EQ(rs.getStatus(), 0);
  EXPECT_TRUE(rs.getRecords().empty());
  EXPECT_FALSE(rs.hasValue(0));
  EXPECT_EQ(rs.getString("/x/y"), "");
  EXPECT_EQ(rs.getFirstRow(0).getStatus(), 5);
}

std::string readFile(const std::string& path) {
  // Binary mode keeps line ends and non-ASCII bytes as they are. A file that cannot be opened
  // gives an empty string, which the caller has to check.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(XmlReaderTest, DoctypeIsRefusedAndNothingExternalIsRead) {
  const std::string dir = UST_TEST_DATA_DIR;
  const std::string secret = readFile(dir + "/secret.txt");
  // Makes sure that the file named by the first document exists, so that a refusal cannot be put
  // down to a missing file.
  ASSERT_FALSE(secret.empty());
  struct Case {
    std::string doc;
    int line;
  };
  // The documents cover an external entity, an external DTD, entities that expand into one another
  // and a document from a file. All end at the doctype itself, so the expected line is that of the
  // declaration and not of the entity's use.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + dir +
           "/secret.txt\">]>\n<r><a>&x;</a></r>",
       2},
      {"<!DOCTYPE r SYSTEM \"file://" + dir + "/external.dtd\"><r><a>&x;</a></r>", 1},
      {"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
       "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><r><a>&b;</a></r>",
       1},
      {readFile(dir + "/external_entity.xml"), 2},
  };
  for (const Case& c : cases) {
    XmlQueryNode root;
    root.addQuery(XmlQueryNode("/r/a", -1));
    root.addQuery(XmlQueryNode("//a", -1));
    const XmlResultSet rs = read(c.doc, root);
    EXPECT_EQ(rs.getStatus(), 3) << c.doc;
    EXPECT_EQ(rs.getMessage().rfind(
                  "Fehler beim Einlesen der XML-Daten in Zeile " + std::to_string(c.line) + " ", 0),
              0u)
        << rs.getMessage();
    EXPECT_NE(rs.getMessage().find("Nachricht: \"Eine DOCTYPE-Deklaration ist nicht zulaessig\""),
              std::string::npos)
        << rs.getMessage();
    EXPECT_TRUE(rs.getRecords().empty());
  }
}

// The ASCII text `text` in a wide encoding of `width` bytes per character.
std::string widen(const std::string& text, int width, bool bigEndian) {
  std::string out;
  for (char c : text) {
    std::string unit(static_cast<std::size_t>(width), '\0');
    // The character goes into the last byte of its unit for big endian and into the first for
    // little endian; the others stay zero. With width 2, "v" becomes 00 76 or 76 00.
    unit[bigEndian ? unit.size() - 1 : 0] = c;
    out += unit;
  }
  return out;
}

TEST(XmlReaderTest, OffsetsFollowTheBytesBehindAWideByteOrderMark) {
  struct Case {
    const char* name;
    std::string mark;
    int width;
    bool bigEndian;
  };
  // The four-byte marks contain zero bytes, so their length is given; built from a plain literal,
  // the string would end at the first zero.
  const Case cases[] = {
      {"UTF-16LE", "\xFF\xFE", 2, false},
      {"UTF-16BE", "\xFE\xFF", 2, true},
      {"UCS-4LE", std::string("\xFF\xFE\0\0", 4), 4, false},
      {"UCS-4BE", std::string("\0\0\xFE\xFF", 4), 4, true},
  };
  for (const Case& c : cases) {
    const auto wide = [&c](const std::string& text) { return widen(text, c.width, c.bigEndian); };
    XmlQueryNode root;
    root.addQuery(XmlQueryNode("/r/a", -1));
    // The encoding is left empty so that the byte order mark decides. read() stores its own copy
    // of this temporary text, and the ranges point into that copy.
    const XmlResultSet rs = read(c.mark + wide("<r><a>v</a>\n<a/></r>"), root, "");
    ASSERT_EQ(rs.getStatus(), 0) << c.name << ": " << rs.getMessage();
    ASSERT_EQ(rs.getValueCount(0), 2u) << c.name;
    // Ranges are counted in bytes: in UCS-4 the one-character value is four bytes long. An offset
    // counted in characters, or one that left out the mark, would cut the text in the wrong place.
    EXPECT_EQ(rs.getRawValues(0)[0].str(), wide("v")) << c.name;
    EXPECT_EQ(rs.getRawValues(0)[1].str(), "") << c.name;
    EXPECT_EQ(rs.getRawElement(0, 0).str(), wide("<a>v</a>")) << c.name;
    EXPECT_EQ(rs.getRawElement(0, 1).str(), wide("<a/>")) << c.name;
  }
}

TEST(XmlReaderTest, OffsetsFollowTheBytesAlsoAfterAByteOrderMark) {
  // The umlaut is one character but two bytes, once in the attribute and once in the text.
  // Counting characters would shift what follows by one byte after the first and by two after the
  // second.
  const std::string body = "<r>\n  <a k=\"\xC3\xA4\">\xC3\xA4 &lt;</a><!-- c --><a/>\n</r>";
  for (const std::string& prefix :
       {std::string(), std::string("\xEF\xBB\xBF"), std::string("<?xml version='1.0'?>\n")}) {
    const std::string doc = prefix + body;
    XmlQueryNode root;
    root.addQuery(XmlQueryNode("/r/a", -1));
    root.addQuery(XmlQueryNode("/r/a/@k", -1));
    root.addQuery(XmlQueryNode("/r", -1));
    const XmlResultSet rs = read(doc, root);
    ASSERT_EQ(rs.getStatus(), 0) << rs.getMessage();
    EXPECT_EQ(rs.getStrings(0), (std::vector<std::string>{"\xC3\xA4 <", ""}));
    EXPECT_EQ(rs.getRawElement(0, 0).str(), "<a k=\"\xC3\xA4\">\xC3\xA4 &lt;</a>");
    EXPECT_EQ(rs.getRawElement(0, 1).str(), "<a/>");
    EXPECT_EQ(rs.getString(1), "\xC3\xA4");
    // The root's range equals the body whatever stands in front of it, so the mark and the
    // declaration are counted in the offset and not in the element.
    EXPECT_EQ(rs.getRawElement(2, 0).str(), body);
  }
}

// Every finding of a read, with ranges as offsets into `doc`.
std::string dump(const std::vector<tavo::util::xml::XmlQueryResult>& records, const std::string& doc) {
  // Offsets instead of text, so that equal text found at different places does not compare as
  // equal. In "<r><a>1</a></r>" the value is written "6+1"; a range without data is written "-".
  const auto at = [&doc](const tavo::util::xml::XmlRange& r) {
    return r.data == nullptr ? std::string("-")
                             : std::to_string(r.data - doc.data()) + "+" + std::to_string(r.length);
  };
  std::string out;
  for (const auto& r : records) {
    out += "{" + (r.name ? *r.name : std::string("<none>")) + " v:";
    for (const auto& v : r.values) out += at(v) + ",";
    out += " e:";
    for (const auto& e : r.rawElements) out += at(e) + ",";
    out += " ns:";
    for (const auto& m : r.namespaceMappings) {
      out += "[";
      if (m) {
        for (const auto& [prefix, uri] : *m) out += prefix + "=" + uri + ";";
      }
      out += "]";
    }
    out += " c:";
    for (const auto& c : r.childNames) out += (c ? *c : std::string("<none>")) + ",";
    // A row is itself a list of records, so nested tables are written by the same function.
    for (const auto& row : r.rows) out += " row" + dump(row, doc);
    out += "}";
  }
  return out;
}

// Elements that no query reaches are passed over in a read of its own; a
// read over a context keeps the whole state. Both find the same.
TEST(XmlReaderTest, PassingOverUnreachedElementsFindsWhatTheFullReadFinds) {
  XmlQueryNode table("/r/a[2]/b", -1);
  table.addChild(XmlQueryNode("@k", -1));
  table.addChild(XmlQueryNode("c", 1));
  // A path without steps adds none to those of the table, which makes this column's step list the
  // same as the table's own.
  table.addChild(XmlQueryNode("", -1));
  XmlQueryNode nested("d/e", -1);
  nested.addChild(XmlQueryNode("f", -1));
  table.addChild(nested);
  XmlQueryNode tables;
  tables.addQuery(table);
  tables.addQuery(XmlQueryNode("/r/a/b/c", -1));
  tables.addQuery(XmlQueryNode("/r/a/@n", -1));
  tables.addQuery(XmlQueryNode("/r/x[1]", -1));
  // Flat and fully limited, so this read may end early, while the tables above have to go to the
  // end.
  XmlQueryNode limited;
  limited.addQuery(XmlQueryNode("/r/a/b/c", 2));
  limited.addQuery(XmlQueryNode("/r/@v", 1));
  XmlQueryNode unicode;
  unicode.addQuery(XmlQueryNode("/r/\xC3\xA4", -1));
  const XmlQueryNode* queries[] = {&tables, &limited, &unicode};

  std::string deep = "<r><z>";
  // 10001 elements below r and z take the document past the allowed depth, inside a branch that no
  // query reaches, and none of them is closed. Passing over a branch must not lose the failure or
  // change its position.
  for (int i = 0; i < 10001; ++i) deep += "<a>";
  // "no" marks text that a wrong match would pick up, such as a b below q. Other documents declare
  // prefixes in branches passed over, use a non-ASCII name, break in the middle or carry text
  // behind the root.
  const std::string docs[] = {
      "<r v='1'><a n='1'><b k='x'><c>1</c></b></a><a n='2' xmlns:p='urn:a'><q><b><c>no</c></b></q>"
      "<b k='y' xmlns:q='urn:b'><c>2</c><c>3</c><d><e><f>4</f><g><f>no</f></g></e></d></b><b/>"
      "<c>no</c></a><a><b><c>5</c></b></a><x>6</x><x>7</x></r>",
      "<r><z xmlns:p='urn:z'><a><b><c>no</c></b></a></z><a n='7'><b k='1' xmlns:s='urn:s'><c>1</c></b></a>"
      "<a t='\"'><b k=\"2\"\n><c/><c>2</c></b></a></r>",
      "<other><a><b><c>no</c></b></a></other>",
      "<r><\xC3\xA4>1</\xC3\xA4><a><b><c>1</c></b></a><a><b k='v'><c>2</c></b></a></r><!-- end -->",
      "<r><a><b><c>1</c></b></a><a><b><c>2</c><broken></b></a></r>",
      "<r><a/><a><b><c>1</c></b></a></r> trailing",
      deep,
  };
  for (const XmlQueryNode* query : queries) {
    for (const std::string& doc : docs) {
      XmlResultSet passed;
      readXmlValues(passed, doc.data(), doc.size(), *query, "", nullptr, "UTF-8");
      XmlParseContext context;
      XmlResultSet full;
      readXmlValues(full, doc.data(), doc.size(), *query, "", &context, "UTF-8");
      EXPECT_EQ(passed.getStatus(), full.getStatus()) << doc;
      EXPECT_EQ(passed.getMessage(), full.getMessage()) << doc;
      EXPECT_EQ(dump(passed.getRecords(), doc), dump(full.getRecords(), doc)) << doc;
      // The addresses pick out one pair of document and query, the one whose result is known by
      // hand. The second a has two direct b children, hence two rows; the b below q is not one of
      // them.
      if (&doc == &docs[0] && query == &tables) {
        // The documents reach the queries: the comparison is not of empty reads.
        EXPECT_EQ(passed.getTable(0).size(), 2u);
        EXPECT_EQ(passed.getStrings(1), (std::vector<std::string>{"1", "2", "3", "5"}));
      }
    }
  }
}

// Every getter's answer for every index and query path of a result set and
// of its rows, with ranges as offsets into `doc`.
std::string answers(const XmlResultSet& rs, const std::string& doc) {
  const auto at = [&doc](const tavo::util::xml::XmlRange& r) {
    return r.data == nullptr ? std::string("-")
                             : std::to_string(r.data - doc.data()) + "+" + std::to_string(r.length);
  };
  // A value that cannot be decoded raises. The exception becomes text that starts with "!", so
  // failures are compared as answers too and do not end the test.
  const auto decoded = [](const auto& read) {
    try {
      return read();
    } catch (const XmlResultSet::ParseException& e) {
      return std::string("!") + e.what() + "|" + e.getQueryPath();
    }
  };
  std::string out =
      std::to_string(rs.getStatus()) + rs.getMessage() + (rs.hasEncodingDeclaration() ? "d" : "");
  const int n = static_cast<int>(rs.getRecords().size());
  // Starts one before the first index and ends one behind the last, so that the answers for
  // indexes out of range are compared as well.
  for (int i = -1; i <= n; ++i) {
    const std::string path = rs.getQueryPath(i);
    out += "[" + path + " " + std::to_string(rs.indexOf(path)) + (rs.hasValue(i) ? " v" : " -") +
           std::to_string(rs.getValueCount(i)) + std::to_string(rs.getValueCount(path));
    out +=
        " s:" + decoded([&] { return rs.getString(i); }) + "/" + decoded([&] { return rs.getString(path); });
    out += " ss:" + decoded([&] {
             std::string all;
             for (const auto& v : rs.getStrings(i)) all += v + ",";
             return all;
           });
    for (const auto& v : rs.getRawValues(i)) out += " r" + at(v);
    // Valid positions end at the count minus one, so this asks for two positions behind the last
    // element.
    for (std::size_t k = 0; k <= rs.getValueCount(i) + 1; ++k) out += " e" + at(rs.getRawElement(i, k));
    for (const auto& m : rs.getNamespaceMappings(i)) {
      out += " ns";
      for (const auto& [prefix, uri] : m) out += prefix + "=" + uri + ";";
    }
    for (const XmlResultSet& row : rs.getTable(i)) out += " row{" + answers(row, doc) + "}";
    const XmlResultSet first = rs.getFirstRow(i);
    // The placeholder for a missing row is written by its message alone. It has no records, but
    // the loop above would ask it for its first row again, and the recursion would not end.
    out += " first{" + (first.getStatus() == 5 ? first.getMessage() : answers(first, doc)) + "}]";
  }
  return out;
}

// A read's result set answers as the result set built from its records.
TEST(XmlReaderTest, AReadAnswersAsItsRecords) {
  // "@k" appears twice among the columns, so a lookup by path has two candidates and both result
  // sets must settle on the same one. "c" is asked for as a column, as a flat query and at any
  // depth, which makes the queries overlap.
  XmlQueryNode table("/r/a", -1);
  table.addChild(XmlQueryNode("@k", -1));
  table.addChild(XmlQueryNode("c", 1));
  table.addChild(XmlQueryNode("@k", -1));
  XmlQueryNode nested("b", -1);
  nested.addChild(XmlQueryNode("c", -1));
  nested.addChild(XmlQueryNode("@k", -1));
  table.addChild(nested);
  XmlQueryNode root;
  root.addQuery(table);
  root.addQuery(XmlQueryNode("/r/a/c", -1));
  root.addQuery(XmlQueryNode("//c", -1));
  const std::string docs[] = {
      "<r xmlns:p='urn:r'><a k='1'><c>x&amp;y</c><b k='2' xmlns:q='urn:b'><c>&#10;</c><c/></b></a><a/>"
      "<a k='&#228;'><b><c>z</c></b><b k='3'/><c>w</c></a></r>",
      "<r><a><c>1</c></a><a k='2'><c>2</c><broken></a></r>",
      "<other/>",
  };
  for (const std::string& doc : docs) {
    XmlResultSet rs;
    readXmlValues(rs, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
    // The records hold ranges of undecoded bytes, so the second set needs the transcoder of the
    // read to decode them. Its answers start with "0" and an empty message, which is why one
    // character is cut there, while the status and message of the read are cut by their length.
    const XmlResultSet records(rs.getRecords(), rs.getTranscoder(), rs.hasEncodingDeclaration());
    // The records' set has status 0; the read's status is compared above.
    EXPECT_EQ(answers(rs, doc).substr(std::to_string(rs.getStatus()).size() + rs.getMessage().size()),
              answers(records, doc).substr(1))
        << doc;
  }
  // Rows taken twice, and copies, answer alike.
  XmlResultSet rs;
  readXmlValues(rs, docs[0].data(), docs[0].size(), root, "", nullptr, "UTF-8");
  // The copy is asked before the original, so it cannot lean on anything that the original worked
  // out for an earlier question.
  const XmlResultSet copy = rs;
  EXPECT_EQ(answers(copy, docs[0]), answers(rs, docs[0]));
  ASSERT_EQ(rs.getTable(0).size(), 3u);
  EXPECT_EQ(rs.getTable(0)[2].getTable("b").size(), 2u);
  EXPECT_EQ(rs.getTable(0)[2].getTable("b")[1].getString("@k"), "3");
  // The c elements inside b are not children of a, so "/r/a/c" skips them; "x&amp;y" comes back
  // decoded.
  EXPECT_EQ(rs.getStrings(1), (std::vector<std::string>{"x&y", "w"}));
}

// A read that nothing ends early parses the document in one call; a read
// over a context steps through it token by token. Both answer alike, also
// for documents that fail in the prolog, in the root's start tag, in the
// body or behind the root, and for the encoding of the result.
TEST(XmlReaderTest, AWholeDocumentReadAnswersAsATokenByTokenRead) {
  XmlQueryNode table("/r/a", -1);
  table.addChild(XmlQueryNode("@k", -1));
  table.addChild(XmlQueryNode("c", -1));
  XmlQueryNode root;
  root.addQuery(table);
  root.addQuery(XmlQueryNode("//c", -1));
  const std::string body = "<r><a k='1'><c>1</c></a><a><c>2</c><c>3</c></a></r>";
  // The failing documents break at different points: a malformed start tag, an attribute given
  // twice, "--" inside a comment, a doctype, an unknown XML version, a wrong end tag, and text or
  // a second element behind the root. The last two have no root element at all.
  const std::string docs[] = {
      body,
      "<?xml version='1.0' encoding='utf-8'?>" + body,
      "<?xml version='1.0' encoding=' UTF-8 '?><!-- c --><?pi x?>" + body + "<!-- end -->",
      "<?xml version='1.0' encoding='ISO-8859-1'?>" + body,
      "<?xml version='1.0' encoding='iso-8859-1'?><r <a/></r>",
      "<?xml version='1.0' encoding='utf-8'?><r k='1' k='2'><a/></r>",
      "<?xml version='1.0' encoding='utf-8'?><!-- broken -- -->" + body,
      "<?xml version='1.0' encoding='utf-8'?><!DOCTYPE r []>" + body,
      "<?xml version='2.0'?>" + body,
      "<r><a k='1'><c>1</c></a><a><c>2</c><broken></a></r>",
      body + " trailing",
      body + "<r/>",
      "",
      "<?xml version='1.0' encoding='utf-8'?>",
  };
  // Each document is read with a matching, an absent and a conflicting expectation, so the
  // encoding check meets both ways of reading.
  for (const std::string& expected : {std::string("UTF-8"), std::string(), std::string("ISO-8859-1")}) {
    for (const std::string& doc : docs) {
      XmlResultSet whole;
      readXmlValues(whole, doc.data(), doc.size(), root, "", nullptr, expected);
      XmlParseContext context;
      XmlResultSet stepped;
      readXmlValues(stepped, doc.data(), doc.size(), root, "", &context, expected);
      EXPECT_EQ(answers(whole, doc), answers(stepped, doc)) << expected << " " << doc;
      EXPECT_EQ(dump(whole.getRecords(), doc), dump(stepped.getRecords(), doc)) << expected << " " << doc;
      // Either both reads have a transcoder or neither has; the test ends here otherwise, since
      // the comparison below dereferences both.
      ASSERT_EQ(whole.getTranscoder() == nullptr, stepped.getTranscoder() == nullptr) << doc;
      if (whole.getTranscoder()) {
        // The names are pointers to UTF-16 text. Wrapped in strings they are compared by content
        // and not by address.
        EXPECT_EQ(std::u16string(whole.getTranscoder()->getEncodingName()),
                  std::u16string(stepped.getTranscoder()->getEncodingName()))
            << expected << " " << doc;
      }
    }
  }
  XmlResultSet rs;
  // The comparisons above would also hold if both reads found nothing, so one result is checked
  // against known values.
  readXmlValues(rs, docs[1].data(), docs[1].size(), root, "", nullptr, "UTF-8");
  EXPECT_FALSE(rs.hasError());
  EXPECT_EQ(rs.getStrings(1), (std::vector<std::string>{"1", "2", "3"}));
}

// Columns of one step each are looked up by their names; a read over a
// context walks every column's steps. Both find the same, for columns named
// twice, attributes beside elements of the same name, same-named elements
// deeper down, an indexed column and limits.
TEST(XmlReaderTest, ColumnsLookedUpByNameFindWhatWalkingTheirStepsFinds) {
  XmlQueryNode table("/r/t", -1);
  // The order fixes the indexes used below: 0 and 3 are both "a", 1 is "@a", 2 is "b", 4 is "@k",
  // 5 is "c". Then follow 6, "b" limited to one, and 7, "b[2]".
  for (const char* column : {"a", "@a", "b", "a", "@k", "c"}) table.addChild(XmlQueryNode(column, -1));
  table.addChild(XmlQueryNode("b", 1));
  table.addChild(XmlQueryNode("b[2]", -1));
  // A second table over elements inside the first one's rows: its columns share names with the
  // outer ones and must not mix with them.
  XmlQueryNode inner("/r/t/n", -1);
  inner.addChild(XmlQueryNode("a", -1));
  inner.addChild(XmlQueryNode("@a", 1));
  XmlQueryNode root;
  root.addQuery(table);
  root.addQuery(inner);
  // The attribute a2 must not pass for "a", the k on an inner a is not the row's own, and the t
  // below u is not at "/r/t". The second document breaks inside its second row.
  const std::string docs[] = {
      "<r><t a='1' k='2'><a>x</a><b>y</b><b>z</b><n a='3' a2='4'><a>deep</a><b>no</b></n><c/></t>"
      "<t><c>1</c><a k='no'>2</a></t><t/><u><t><a>no</a></t></u></r>",
      "<r><t k='1'><a>1</a><a>2</a><n a='x'><a>3</a></n></t><t k='2' a='v'><b>1</b><broken></t></r>",
  };
  for (const std::string& doc : docs) {
    XmlResultSet looked;
    readXmlValues(looked, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
    XmlParseContext context;
    XmlResultSet walked;
    readXmlValues(walked, doc.data(), doc.size(), root, "", &context, "UTF-8");
    EXPECT_EQ(looked.getStatus(), walked.getStatus()) << doc;
    EXPECT_EQ(dump(looked.getRecords(), doc), dump(walked.getRecords(), doc)) << doc;
  }
  XmlResultSet rs;
  readXmlValues(rs, docs[0].data(), docs[0].size(), root, "", nullptr, "UTF-8");
  const std::vector<XmlResultSet> rows = rs.getTable(0);
  // The empty "<t/>" is the third row; the t below u adds none.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].getStrings(0), (std::vector<std::string>{"x"}));
  EXPECT_EQ(rows[0].getString(1), "1");
  EXPECT_EQ(rows[0].getStrings(2), (std::vector<std::string>{"y", "z"}));
  // The second column called "a" gets the value as well; it is not taken by the first.
  EXPECT_EQ(rows[0].getStrings(3), (std::vector<std::string>{"x"}));
  EXPECT_EQ(rows[0].getString(4), "2");
  // Columns 6 and 7 share the name "b" with column 2, yet the limit and the index apply to each
  // column on its own: of "y" and "z" one keeps the first and the other the second.
  EXPECT_EQ(rows[0].getStrings(6), (std::vector<std::string>{"y"}));
  EXPECT_EQ(rows[0].getStrings(7), (std::vector<std::string>{"z"}));
  EXPECT_FALSE(rows[1].hasValue(7));
  EXPECT_EQ(rows[1].getStrings(5), (std::vector<std::string>{"1"}));
  // k is set on the a inside this row, not on t, so the column stays empty.
  EXPECT_FALSE(rows[1].hasValue(4));
  ASSERT_EQ(rs.getTable(1).size(), 1u);
  // Inside n the "a" columns find the element "deep" and the attribute "3", while the outer row's
  // "a" column above kept just "x".
  EXPECT_EQ(rs.getTable(1)[0].getString(0), "deep");
  EXPECT_EQ(rs.getTable(1)[0].getString(1), "3");
}

}  // namespace
