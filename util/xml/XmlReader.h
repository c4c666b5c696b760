// Path queries over an XML document held in memory, answered in one
// progressive SAX2 pass without building a tree. Values are byte ranges into
// the input (see XmlResultSet.h); references are resolved only when read.
//
//   XmlQueryNode root;
//   XmlQueryNode errors("/TavoBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
//   errors.addChild(XmlQueryNode("Text", 1));
//   const int table = root.addQuery(errors);
//   XmlResultSet rs;
//   readXmlValues(rs, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
//   for (const XmlResultSet& row : rs.getTable(table)) row.getString("Text");
//
// Paths: "/" separated element names, "name[n]" for the n-th sibling of that
// name (1-based), "@name" for an attribute, "//" for any number of levels.
// Names are compared as local names. Attribute values are cut out of the raw
// start tag by a byte scan for the quotes, which holds in encodings that
// write ASCII as single bytes (UTF-8, ISO-8859-x); in UTF-16 or UCS-4 only
// element values and whole elements come out right.
//
// The document is outside input and read within the bounds of XmlLimits.h:
// no external DTD or entity is ever loaded, a DOCTYPE with an internal subset
// or an external DTD is refused, and so are elements nested deeper than
// kMaxXmlDepth, a version other than 1.x, a declared encoding that
// contradicts the byte order mark or the width of the characters, and
// anything but white space, comments and processing instructions after the
// root element of a document read to its end (all status 3). Memory grows
// linearly with the document; matching costs the same at every depth.
// Parse errors never raise: they come back as status and message in the
// result set. Only an exhausted memory (std::bad_alloc) and a path index that
// is not an integer (boost::bad_lexical_cast) leave readXmlValues as
// exceptions.
//
// Thread-safety: every call builds its own parser unless an XmlParseContext is
// passed; a context serves one call at a time. Xerces-C must be initialised
// by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/xml/XmlResultSet.h"

namespace tavo::util::xml {

class XmlQueryNode {
 public:
  // The root: path "/", no limit.
  XmlQueryNode();
  // A query; a limit of -1 means no limit.
  XmlQueryNode(const std::string& path, std::int32_t limit);
  // A root with one query of `path` (no limit).
  explicit XmlQueryNode(const std::string& path);
  // A root with a copy of `child` as its only query.
  explicit XmlQueryNode(const XmlQueryNode* child);

  // Append a copy of `node`; the position returned is the result index.
  int addQuery(const XmlQueryNode& node);
  int addChild(const XmlQueryNode& node);

  std::int32_t getLimit() const { return limit_; }
  const std::string& getPath() const { return path_; }
  const std::vector<XmlQueryNode>& getChildren() const { return children_; }

 private:
  std::vector<XmlQueryNode> children_;
  std::string path_;
  std::int32_t limit_;
};

struct XmlPathStep {
  enum Kind : std::int32_t { kElement = 0, kAttribute = 1, kDescendant = 2 };
  std::string name;         // empty for a descendant step
  std::int32_t index = -1;  // 1-based among siblings of the same name; -1 any
  std::int32_t kind = kElement;
};

// Raises boost::bad_lexical_cast for an index that is not an integer.
std::vector<XmlPathStep> parseXmlPath(const std::string& path);

// 2 the lists match exactly, 1 the element lies inside a match, 0 no match.
int matchXmlPath(const std::vector<XmlPathStep>& steps, const std::vector<XmlPathStep>& elementPath);

class XmlReaderContext;

// Keeps the parser and its state between readXmlValues calls over the same
// buffer, so that each call resumes where the previous one stopped.
class XmlParseContext {
 public:
  XmlParseContext();
  ~XmlParseContext();
  XmlParseContext(const XmlParseContext&) = delete;
  XmlParseContext& operator=(const XmlParseContext&) = delete;

  XmlReaderContext& get() { return *context_; }

 private:
  std::unique_ptr<XmlReaderContext> context_;
};

// Fills and returns `result`. `stopPath` (may be empty) ends the read at the
// start tag of the first element it matches; `expectedEncoding` (may be empty)
// is the encoding the document must declare and is read in.
XmlResultSet& readXmlValues(XmlResultSet& result, const char* data, std::size_t length,
                            const XmlQueryNode& root, const std::string& stopPath, XmlParseContext* context,
                            const std::string& expectedEncoding);

}  // namespace tavo::util::xml
