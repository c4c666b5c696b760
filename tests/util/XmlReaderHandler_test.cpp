/*
 * Runs a set of queries over a set of documents twice, once without and once with a caller's parse
 * context, and requires equal results. dump() flattens a result set into one string, following the
 * query tree, so a single comparison covers status, message, values, raw elements, namespaces and
 * nested rows.
 */
#include "util/xml/internal/XmlReaderHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/xml/XmlReader.h"

namespace {

using tavo::util::xml::readXmlValues;
using tavo::util::xml::XmlParseContext;
using tavo::util::xml::XmlQueryNode;
using tavo::util::xml::XmlResultSet;

// Everything a read found for the queries of `node`, rows included.
std::string dump(const XmlResultSet& rs, const XmlQueryNode& node) {
  std::string out;
  const auto& children = node.getChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int index = static_cast<int>(i);
    out += "[" + children[i].getPath() + ":";
    // Values and raw elements are parallel: the n-th value belongs to the n-th raw element.
    const auto values = rs.getRawValues(index);
    for (std::size_t n = 0; n < values.size(); ++n) {
      out += " '" + values[n].str() + "'<" + rs.getRawElement(index, n).str() + ">";
    }
    for (const auto& declared : rs.getNamespaceMappings(index)) {
      for (const auto& [prefix, uri] : declared) out += " " + prefix + "=" + uri;
    }
    // Rows are taken for queries that have children. Each row is dumped with the child queries as
    // its own top level, which is where the recursion ends for a flat query.
    if (!children[i].getChildren().empty()) {
      for (const XmlResultSet& row : rs.getTable(index)) out += " {" + dump(row, children[i]) + "}";
    }
    out += "]";
  }
  // Status and message lead the string, so two reads that fail differently do not compare equal.
  return std::to_string(rs.getStatus()) + " " + rs.getMessage() + " " + out;
}

XmlQueryNode table(const std::string& path, std::int32_t limit, const std::vector<XmlQueryNode>& children) {
  XmlQueryNode node(path, limit);
  for (const XmlQueryNode& child : children) node.addChild(child);
  return node;
}

// A read that owns its context passes over the elements no query reaches,
// reads a document it cannot stop early in one parse call and keys the
// children of a query by name; a read over a given context does none of
// that. Both must find the same.
TEST(XmlReaderHandlerTest, PassingOverAndKeyedChildrenFindWhatTheFullWalkFinds) {
  // The documents place a T or E where a sloppy match would take it: below X, inside a second V,
  // inside another E, or deep under A and B. In the third one "/V/E/T" finds "outer" and "second"
  // but not "inner".
  const std::string documents[] = {
      R"(<V><E><T id="1">a</T><N>n1</N></E><E><T id='2'>b</T><T>c</T></E><X><E><T>d</T></E></X></V>)",
      R"(<V xmlns:p="urn:p"><p:E p:id="7"><T/></p:E><E x="1" id="2"><N>&amp;</N></E><E/></V>)",
      R"(<V><V><E><T>inner</T></E></V><E><T>outer</T><T>second</T></E></V>)",
      R"(<V><E><E><T>e in e</T></E></E><E id="3"><N a='1' b="2">x</N></E></V>)",
      R"(<V><A><B><E><T>deep</T></E></B></A><E><T xmlns="urn:d">top</T></E></V>)",
      R"(<V><E><T>1</T></E><E><T>2</T></E><E><T>3</T></E><E><T>4</T></E></V>)",
  };
  // Tables, flat queries, attributes, indexes and limits are mixed, since each can change which
  // elements may be passed over.
  const std::vector<XmlQueryNode> queries = {
      table("/V/E", -1, {XmlQueryNode("T", -1), XmlQueryNode("N", 1), XmlQueryNode("@id", -1)}),
      table("/V[1]/E[2]", -1, {XmlQueryNode("T[2]", -1)}),
      table("/V/E", 2, {XmlQueryNode("T", 1)}),
      XmlQueryNode("/V/E/T", 3),
      XmlQueryNode("/V/E/@id", -1),
      XmlQueryNode("/V/E/N/@b", 1),
      table("/V/E", -1, {table("N", -1, {XmlQueryNode("@a", -1)}), XmlQueryNode("T", -1)}),
      XmlQueryNode("/V/X/E/T", -1),
      XmlQueryNode("/V", 1),
  };
  for (const std::string& doc : documents) {
    for (const XmlQueryNode& query : queries) {
      XmlQueryNode root;
      root.addQuery(query);
      // A second query limited to one value runs beside each query. Next to "/V/E/T" with limit 3
      // all queries are limited; next to one with limit -1 the read has to go on after this one is
      // satisfied.
      root.addQuery(XmlQueryNode("/V/E/T", 1));
      SCOPED_TRACE(doc + " " + query.getPath());
      XmlResultSet own;
      readXmlValues(own, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
      XmlParseContext context;
      XmlResultSet walked;
      readXmlValues(walked, doc.data(), doc.size(), root, "", &context, "UTF-8");
      EXPECT_EQ(dump(own, root), dump(walked, root));
    }
  }
}

}  // namespace
