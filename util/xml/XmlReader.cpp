#include "util/xml/XmlReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <unordered_map>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/StringUtil.h"
#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlLimits.h"

namespace tavo::util::xml {

namespace X = xercesc;

// ---- query tree and paths ---------------------------------------------------

XmlQueryNode::XmlQueryNode() : path_("/"), limit_(-1) {}

XmlQueryNode::XmlQueryNode(const std::string& path, std::int32_t limit) : path_(path), limit_(limit) {}

XmlQueryNode::XmlQueryNode(const std::string& path) : XmlQueryNode() { addQuery(XmlQueryNode(path, -1)); }

XmlQueryNode::XmlQueryNode(const XmlQueryNode* child) : XmlQueryNode() {
  if (child != nullptr) addQuery(*child);
}

int XmlQueryNode::addQuery(const XmlQueryNode& node) { return addChild(node); }

int XmlQueryNode::addChild(const XmlQueryNode& node) {
  children_.push_back(node);
  return static_cast<int>(children_.size() - 1);
}

std::vector<XmlPathStep> parseXmlPath(const std::string& path) {
  std::vector<XmlPathStep> steps;
  if (path.empty() || path == "/") return steps;
  std::size_t begin = path[0] == '/' ? 1 : 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    // A trailing "/" adds nothing.
    if (end == path.size() && begin == end) break;
    const std::string piece = path.substr(begin, end - begin);
    XmlPathStep step;
    if (piece.empty()) {
      step.kind = XmlPathStep::kDescendant;
    } else if (piece[0] == '@') {
      step.kind = XmlPathStep::kAttribute;
      step.name = piece.substr(1);
    } else {
      const std::size_t open = piece.find('[');
      const std::size_t close = open == std::string::npos ? std::string::npos : piece.find(']', open + 1);
      if (close != std::string::npos) {
        step.name = piece.substr(0, open);
        step.index = parseInt(piece.substr(open + 1, close - open - 1));
      } else {
        step.name = piece;
      }
    }
    steps.push_back(std::move(step));
    begin = end + 1;
  }
  return steps;
}

namespace {

bool stepsMatch(const XmlPathStep& a, const XmlPathStep& b) {
  return a.kind == b.kind && (a.index == b.index || a.index == -1 || b.index == -1) && a.name == b.name;
}

// The element path as the first `size` entries of a vector whose later
// entries are kept for reuse.
struct PathView {
  const XmlPathStep* steps;
  std::size_t size;
  const XmlPathStep& operator[](std::size_t i) const { return steps[i]; }
};

int matchFrom(const std::vector<XmlPathStep>& steps, std::size_t s, const PathView& path, std::size_t p) {
  for (;;) {
    const bool stepsDone = s == steps.size();
    const bool pathDone = p == path.size;
    if (stepsDone && pathDone) return 2;
    if (stepsDone) return 1;
    if (pathDone) return 0;
    if (steps[s].kind == XmlPathStep::kDescendant) {
      // Consuming levels and staying, then being used up, reaches the rest of
      // the steps at every level from here to the end of the path: a loop, so
      // that deep documents do not deepen the recursion.
      int best = 0;
      for (std::size_t q = p; q <= path.size && best != 2; ++q)
        best = std::max(best, matchFrom(steps, s + 1, path, q));
      return best;
    }
    if (path[p].kind == XmlPathStep::kDescendant) {
      int best = matchFrom(steps, s, path, p + 1);  // consumes a level and stays
      if (best == 2) return 2;
      best = std::max(best, matchFrom(steps, s + 1, path, p + 1));  // consumes a level, used up
      if (best == 2) return 2;
      return std::max(best, matchFrom(steps, s + 1, path, p));  // consumes nothing
    }
    if (!stepsMatch(steps[s], path[p])) return 0;
    ++s;
    ++p;
  }
}

}  // namespace

int matchXmlPath(const std::vector<XmlPathStep>& steps, const std::vector<XmlPathStep>& elementPath) {
  return matchFrom(steps, 0, PathView{elementPath.data(), elementPath.size()}, 0);
}

// ---- parser state -----------------------------------------------------------

namespace {

// Counts the children of every open element by name, without a map per
// element: names get a number once per parse; each open level lists the
// names it has met with their counts, and a table per name points at the
// entry of the innermost level that met it. Closing a level restores the
// entries it had shadowed, so a parent's counts survive same-named
// descendants.
class SiblingCounter {
 public:
  SiblingCounter() { push(); }

  // Opens the level of a new element's children.
  void push() { levels_.emplace_back(nextSerial_++, entries_.size()); }
  // Closes the innermost level; the bottom level stays.
  void pop() {
    if (levels_.size() <= 1) return;
    const std::size_t first = levels_.back().second;
    for (std::size_t i = entries_.size(); i-- > first;) slots_[entries_[i].id] = entries_[i].shadowed;
    entries_.resize(first);
    levels_.pop_back();
  }

  static constexpr std::uint32_t kNoId = std::numeric_limits<std::uint32_t>::max();

  // The number of a name, the same for the whole parse.
  std::uint32_t idOf(const std::string& name) {
    const auto [it, added] = ids_.try_emplace(name, static_cast<std::uint32_t>(ids_.size()));
    if (added) {
      slots_.emplace_back();
      names_.push_back(&it->first);
      std::u16string wide;
      for (unsigned char c : name) {
        if (c == 0 || c >= 0x80) {
          wide.clear();
          break;
        }
        wide.push_back(c);
      }
      wide_.push_back(std::move(wide));
    }
    return it->second;
  }
  const std::string& nameOf(std::uint32_t id) const { return *names_[id]; }

  // Whether the parser's `text` spells the name numbered `id`; false for
  // names beyond ASCII.
  bool spells(std::uint32_t id, const XMLCh* text) const {
    const std::u16string& wide = wide_[id];
    if (wide.empty() || text == nullptr) return false;
    // The name holds no NUL: a shorter text ends the loop at its end.
    std::size_t i = 0;
    while (i < wide.size() && text[i] == wide[i]) ++i;
    return i == wide.size() && text[i] == 0;
  }

  // The open levels below the bottom one: one per open element.
  std::size_t depth() const { return levels_.size() - 1; }
  // A number for the element open at `depth` (1 the outermost), different
  // for every element of the parse.
  std::uint64_t serialAt(std::size_t depth) const { return levels_[depth].first; }

  // Counts the name numbered `id` at the innermost level; the first
  // occurrence counts 1.
  std::int32_t count(std::uint32_t id) {
    Slot& slot = slots_[id];
    const std::uint64_t level = levels_.back().first;
    if (slot.level == level) return ++entries_[slot.entry].count;
    entries_.push_back(Entry{id, 1, slot});
    slot = Slot{level, entries_.size() - 1};
    return 1;
  }

 private:
  struct Slot {
    std::uint64_t level = 0;  // serial of the level that owns the entry; 0: none
    std::size_t entry = 0;
  };
  struct Entry {
    std::uint32_t id;
    std::int32_t count;
    Slot shadowed;  // the name's slot before this level met it
  };
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<Slot> slots_;                                    // per name number
  std::vector<const std::string*> names_;                      // per name number, the key in ids_
  std::vector<std::u16string> wide_;                           // per name number, in UTF-16 when ASCII
  std::vector<Entry> entries_;                                 // the entries of all open levels
  std::vector<std::pair<std::uint64_t, std::size_t>> levels_;  // serial, first entry
  std::uint64_t nextSerial_ = 1;
};

struct NameCacheEntry {
  const XMLCh* text = nullptr;
  std::uint32_t id = 0;
};

// An open element: the offsets behind and at its start tag (kNoOffset where
// no value can end at it) and the length of its qualified name, which its
// end tag repeats.
struct OpenElement {
  std::uint64_t afterStartTag;
  std::uint64_t startTag;
  std::size_t qnameLength;
};

}  // namespace

class XmlReaderContext {
 public:
  XmlReaderContext() : prefixMappings(1) {}

  Utf8Transcoder transcoder;
  // The input source outlives the parser that reads from it.
  std::unique_ptr<X::MemBufInputSource> source;
  std::unique_ptr<X::SAX2XMLReader> parser;
  X::XMLPScanToken token;
  SiblingCounter siblings;
  std::vector<OpenElement> elementStarts;
  // The current element path is the first pathDepth entries; the entries
  // behind them keep their name buffers for the next element at that depth.
  std::vector<XmlPathStep> elementPath;
  // The sibling counter's number of each element name in elementPath;
  // kNoId where an attribute name stands.
  std::vector<std::uint32_t> nameIds;
  std::array<NameCacheEntry, 64> nameCache{};
  std::size_t pathDepth = 0;
  std::string documentEncoding = "UTF-8";
  bool more = true;
  // The offset behind the root element's end tag, once it is read.
  std::uint64_t rootEnd = std::numeric_limits<std::uint64_t>::max();
  // The declarations of each level; empty levels hold none. A level is
  // shared with every value recorded while it stood, so it is copied before
  // it changes after that.
  std::vector<std::shared_ptr<XmlNamespaceMap>> prefixMappings;
};

XmlParseContext::XmlParseContext() : context_(std::make_unique<XmlReaderContext>()) {}
XmlParseContext::~XmlParseContext() = default;

namespace {

constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kNoOffset = std::numeric_limits<std::uint64_t>::max();

// A step list with "//" matched level by level: for every depth of the
// element path the step positions reached there, so that an element costs
// the same at any depth. Positions are bits; lists of 64 steps and more
// (which no caller writes) are matched with matchFrom instead.
class StepAutomaton {
 public:
  explicit StepAutomaton(const std::vector<XmlPathStep>& steps) : steps_(&steps) {
    usable_ = steps.size() < 64;
    if (!usable_) return;
    for (std::size_t s = 0; s < steps.size(); ++s) {
      if (steps[s].kind == XmlPathStep::kDescendant) descendants_ |= bit(s);
    }
    levels_.push_back(Level{bit(0), 0, false});
  }

  bool usable() const { return usable_; }

  // The element path got `step` as its entry at `depth`: the positions at
  // depth + 1 follow from those at depth.
  void enter(std::size_t depth, const XmlPathStep& step) {
    if (levels_.size() < depth + 2) levels_.resize(depth + 2);
    const Level& from = levels_[depth];
    const std::size_t n = steps_->size();
    // A "//" still to be used up may also be used up without a level.
    std::uint64_t open = from.arrived;
    for (std::size_t s = 0; s < n; ++s) {
      if ((open & bit(s)) != 0 && (descendants_ & bit(s)) != 0) open |= bit(s + 1);
    }
    Level& to = levels_[depth + 1];
    to.inside = from.inside || (open & bit(n)) != 0;
    to.skipping = from.skipping | ((open & descendants_) << 1);
    std::uint64_t matched = 0;
    for (std::size_t s = 0; s < n; ++s) {
      if ((open & bit(s)) != 0 && (descendants_ & bit(s)) == 0 && stepsMatch((*steps_)[s], step))
        matched |= bit(s + 1);
    }
    to.arrived = matched | to.skipping;
  }

  // The result of matchXmlPath for the element path of `depth` entries.
  int result(std::size_t depth) const {
    const Level& l = levels_[depth];
    if ((l.arrived & bit(steps_->size())) != 0) return 2;
    return l.inside ? 1 : 0;
  }

 private:
  struct Level {
    std::uint64_t arrived = 0;   // positions reached with exactly this many levels
    std::uint64_t skipping = 0;  // positions behind a "//" that passes over further levels
    bool inside = false;         // the steps were used up above this depth
  };

  static std::uint64_t bit(std::size_t s) { return std::uint64_t{1} << s; }

  const std::vector<XmlPathStep>* steps_;
  std::uint64_t descendants_ = 0;
  std::vector<Level> levels_;
  bool usable_ = false;
};

struct XmlQueryMatcher {
  std::vector<XmlPathStep> steps;
  std::unique_ptr<StepAutomaton> automaton;  // for steps with "//"
  std::shared_ptr<const std::string> name;
  std::uint32_t limit = kNoLimit;
  std::vector<std::unique_ptr<XmlQueryMatcher>> children;
  std::uint32_t current = XmlResultStore::kNone;  // the cell that receives the values now
  XmlQueryMatcher* parent = nullptr;
  std::size_t slot = 0;          // position among the parent's children
  std::uint32_t nameNumber = 0;  // of the name in the result store
  // Per step, the sibling counter's number of an element step's name, once
  // the names are numbered (kNoId for the other steps).
  std::vector<std::uint32_t> stepIds;
  // Per child: where its step list ends with a name of a known number (an
  // element's or an attribute's), that number and the depth at which the
  // list ends (kNoId: no such shortcut), so that children are passed over
  // without walking their steps.
  struct ChildKey {
    std::size_t depth = 0;
    std::uint32_t lastId = SiblingCounter::kNoId;
    bool attribute = false;
    // The child's own path is that one step, without an index: inside a
    // match of the parent, the key alone decides.
    bool single = false;
  };
  std::vector<ChildKey> childKeys;
  // Where every child has a key and all keys end at one depth, that depth
  // (0: not so) and per name number the children whose key holds it, in
  // order: at that depth only they can match.
  std::size_t keyDepth = 0;
  std::vector<std::vector<std::uint32_t>> elementChildren;
  std::vector<std::vector<std::uint32_t>> attributeChildren;
  // The element at the depth of the last step whose path the steps were
  // found to match (its sibling counter serial; 0 none): the elements inside
  // it need not walk them again.
  std::uint64_t matchedSerial = 0;
};

std::unique_ptr<XmlQueryMatcher> buildMatcher(const XmlQueryNode& node, const XmlQueryMatcher* parent,
                                              bool& earlyStop, std::vector<StepAutomaton*>& automata) {
  auto m = std::make_unique<XmlQueryMatcher>();
  if (parent != nullptr) {
    m->steps = parent->steps;
    std::vector<XmlPathStep> own = parseXmlPath(node.getPath());
    m->steps.insert(m->steps.end(), own.begin(), own.end());
  }
  for (const XmlPathStep& step : m->steps) {
    if (step.kind == XmlPathStep::kDescendant) {
      m->automaton = std::make_unique<StepAutomaton>(m->steps);
      if (m->automaton->usable()) automata.push_back(m->automaton.get());
      break;
    }
  }
  m->name = std::make_shared<const std::string>(node.getPath());
  m->limit = static_cast<std::uint32_t>(node.getLimit());
  if (!m->steps.empty() && m->limit == kNoLimit) earlyStop = false;
  m->children.reserve(node.getChildren().size());
  for (const XmlQueryNode& child : node.getChildren()) {
    m->children.push_back(buildMatcher(child, m.get(), earlyStop, automata));
    m->children.back()->parent = m.get();
    m->children.back()->slot = m->children.size() - 1;
  }
  m->childKeys.resize(m->children.size());
  return m;
}

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text in an XMLCh buffer, converted to UTF-8 into `out`; ASCII needs no
// transcoder.
void assignUtf8(std::string& out, const XMLCh* text, const Utf8Transcoder& transcoder) {
  if (text == nullptr) {
    out.clear();
    return;
  }
  std::size_t n = 0;
  XMLCh seen = 0;
  for (; text[n] != 0; ++n) seen |= text[n];
  if (seen >= 0x80) {
    out = transcodeToString(text, -1, transcoder.get(), kTranscodeFallback);
    return;
  }
  out.resize(n);
  char* to = &out[0];
  for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char>(text[i]);
}

std::string toUtf8(const XMLCh* text, const Utf8Transcoder& transcoder) {
  std::string out;
  assignUtf8(out, text, transcoder);
  return out;
}

std::vector<XMLCh> toXmlCh(const std::string& text) {
  std::vector<XMLCh> out;
  out.reserve(text.size() + 1);
  for (unsigned char c : text) out.push_back(c);
  out.push_back(0);
  return out;
}

const XMLByte kNothing[1] = {0};

// How the bytes of a document write its characters, from its first bytes:
// the byte order mark, or the form of "<" that a document begins with.
struct DocumentForm {
  unsigned width = 1;  // bytes per code unit
  bool bigEndian = false;
  unsigned markLength = 0;
  bool utf8Mark = false;
  bool known = true;  // false for forms without an ASCII "<" (EBCDIC and the like)
};

DocumentForm detectForm(const char* data, std::size_t length) {
  const auto starts = [data, length](const char* bytes, std::size_t n) {
    return length >= n && std::memcmp(data, bytes, n) == 0;
  };
  DocumentForm f;
  // A UCS-4 mark begins like a UTF-16 one: tested first.
  if (starts("\xEF\xBB\xBF", 3)) {
    f.markLength = 3;
    f.utf8Mark = true;
  } else if (starts("\x00\x00\xFE\xFF", 4) || starts("\x00\x00\x00<", 4)) {
    f = DocumentForm{4, true, starts("\x00\x00\xFE\xFF", 4) ? 4u : 0u, false, true};
  } else if (starts("\xFF\xFE\x00\x00", 4) || starts("<\x00\x00\x00", 4)) {
    f = DocumentForm{4, false, starts("\xFF\xFE\x00\x00", 4) ? 4u : 0u, false, true};
  } else if (starts("\xFE\xFF", 2) || starts("\x00<", 2)) {
    f = DocumentForm{2, true, starts("\xFE\xFF", 2) ? 2u : 0u, false, true};
  } else if (starts("\xFF\xFE", 2) || starts("<\x00", 2)) {
    f = DocumentForm{2, false, starts("\xFF\xFE", 2) ? 2u : 0u, false, true};
  } else if (length > 0 && data[0] != '<' && !isBlank(data[0])) {
    f.known = false;
  }
  return f;
}

// The code-unit width an encoding name stands for; 0 where the name does not
// say (EBCDIC families and names the library may know under other forms).
std::string lowerTrimmed(const std::string& text) {
  std::string out = trim(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

unsigned declaredWidth(const std::string& name) {
  const std::string n = lowerTrimmed(name);
  const auto starts = [&n](const char* prefix) { return n.rfind(prefix, 0) == 0; };
  if (starts("utf-16") || starts("utf16") || n == "ucs-2" || n == "iso-10646-ucs-2") return 2;
  if (starts("utf-32") || starts("utf32") || n == "ucs-4" || n == "iso-10646-ucs-4") return 4;
  if (starts("ibm") || starts("ebcdic") || starts("cp")) return 0;
  return 1;
}

// "1." followed by digits.
bool isXml1Version(const XMLCh* version) {
  if (version == nullptr || version[0] != u'1' || version[1] != u'.' || version[2] == 0) return false;
  for (const XMLCh* p = version + 2; *p != 0; ++p) {
    if (*p < u'0' || *p > u'9') return false;
  }
  return true;
}

[[noreturn]] void raiseAt(const std::string& message, const X::Locator* locator) {
  const std::vector<XMLCh> text = toXmlCh(message);
  if (locator != nullptr) throw X::SAXParseException(text.data(), *locator);
  throw X::SAXParseException(text.data(), u"", u"", 0, 0);
}

// Checks the XML declaration against what the bytes show: a version other
// than 1.x, or an encoding that contradicts the byte order mark or the width
// of the document's code units, is refused.
class DeclarationCheck : public AbstractXmlDocumentHandler {
 public:
  DeclarationCheck(const DocumentForm& form, const X::Locator* const& locator,
                   const Utf8Transcoder& transcoder)
      : form_(form), locator_(locator), transcoder_(transcoder) {}

  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr, const XMLCh* const,
               const XMLCh* const) override {
    if (versionStr != nullptr && versionStr[0] != 0 && !isXml1Version(versionStr)) {
      raiseAt("Die XML-Version \"" + toUtf8(versionStr, transcoder_) + "\" ist nicht zulaessig", locator_);
    }
    if (encodingStr == nullptr || encodingStr[0] == 0 || !form_.known) return;
    const std::string encoding = toUtf8(encodingStr, transcoder_);
    const unsigned width = declaredWidth(encoding);
    const bool contradicts =
        (form_.utf8Mark && lowerTrimmed(encoding) != "utf-8") || (width != 0 && width != form_.width);
    if (contradicts) {
      raiseAt("Das deklarierte Encoding \"" + encoding + "\" widerspricht der Kodierung der Daten", locator_);
    }
  }

 private:
  DocumentForm form_;
  const X::Locator* const& locator_;
  Utf8Transcoder transcoder_;
};

// The code units of a document in its form.
class UnitReader {
 public:
  UnitReader(const char* data, std::size_t length, const DocumentForm& form)
      : data_(reinterpret_cast<const unsigned char*>(data)), length_(length), form_(form) {}

  bool has(std::size_t pos, std::size_t units = 1) const {
    return pos <= length_ && (length_ - pos) / form_.width >= units;
  }
  std::uint32_t at(std::size_t pos, std::size_t unit = 0) const {
    const unsigned char* p = data_ + pos + unit * form_.width;
    std::uint32_t c = 0;
    for (unsigned i = 0; i < form_.width; ++i) {
      const unsigned byte = form_.bigEndian ? i : form_.width - 1 - i;
      c = (c << 8) | p[byte];
    }
    return c;
  }
  std::size_t width() const { return form_.width; }

 private:
  const unsigned char* data_;
  std::size_t length_;
  DocumentForm form_;
};

// The offset of the first unit behind `pos` that is no white space, comment or
// processing instruction; `length` when there is none.
std::size_t endOfMisc(const char* data, std::size_t length, std::size_t pos, const DocumentForm& form) {
  const UnitReader u(data, length, form);
  const std::size_t w = u.width();
  const auto findAfter = [&u, w](std::size_t from, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                 std::size_t count) -> std::size_t {
    for (std::size_t p = from; u.has(p, count); p += w) {
      if (u.at(p) == a && u.at(p, 1) == b && (count == 2 || u.at(p, 2) == c)) return p + count * w;
    }
    return std::string::npos;
  };
  while (pos < length) {
    if (!u.has(pos)) return pos;
    const std::uint32_t c = u.at(pos);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      pos += w;
      continue;
    }
    std::size_t next = std::string::npos;
    if (c == '<' && u.has(pos, 4) && u.at(pos, 1) == '!' && u.at(pos, 2) == '-' && u.at(pos, 3) == '-') {
      next = findAfter(pos + 4 * w, '-', '-', '>', 3);
    } else if (c == '<' && u.has(pos, 2) && u.at(pos, 1) == '?') {
      next = findAfter(pos + 2 * w, '?', '>', 0, 2);
    }
    if (next == std::string::npos) return pos;
    pos = next;
  }
  return length;
}

// Line and column (both from 1) of the unit at `pos`, counting characters.
std::pair<std::size_t, std::size_t> lineAndColumn(const char* data, std::size_t pos,
                                                  const DocumentForm& form) {
  const UnitReader u(data, pos, form);
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t p = form.markLength; u.has(p); p += u.width()) {
    const std::uint32_t c = u.at(p);
    if (c == '\n' || (c == '\r' && !(u.has(p, 2) && u.at(p, 1) == '\n'))) {
      ++line;
      column = 1;
    } else if (c != '\r' && !(form.width == 1 && (c & 0xC0) == 0x80) &&
               !(form.width == 2 && c >= 0xDC00 && c <= 0xDFFF)) {
      ++column;
    }
  }
  return {line, column};
}

class HandlerRegistration;

class XmlReaderHandler : public X::DefaultHandler {
 public:
  XmlReaderHandler(const char* data, std::size_t length, const XmlQueryNode& root,
                   const std::string& stopPath, XmlReaderContext& context, const DocumentForm& form,
                   bool ownContext)
      : data_(data),
        length_(length),
        context_(context),
        form_(form),
        hasStopPath_(!stopPath.empty()),
        offsetBase_(form.markLength) {
    stopSteps_ = parseXmlPath(stopPath);
    if (hasStopPath_) {
      stopAutomaton_ = std::make_unique<StepAutomaton>(stopSteps_);
      if (stopAutomaton_->usable()) automata_.push_back(stopAutomaton_.get());
    }
    rootMatcher_ = buildMatcher(root, nullptr, earlyStop_, automata_);
    numberNames(*rootMatcher_);
    store_->base = data_;
    store_->cells.emplace_back();
    store_->cells.back().name = rootMatcher_->nameNumber;
    rootMatcher_->current = 0;
    // A read that goes on over a context starts below elements already open.
    for (std::size_t d = 0; d < context_.pathDepth; ++d) {
      for (StepAutomaton* a : automata_) a->enter(d, context_.elementPath[d]);
    }
    // Elements that no query can reach are passed over without any
    // bookkeeping, where nothing of it outlives the call: the state of a
    // context carries on to later queries, and "//" or a stop path reach
    // names at any depth.
    pruning_ = ownContext && !hasStopPath_ && context_.pathDepth == 0 && collectNames(*rootMatcher_);
    keyChildren(*rootMatcher_);
  }

  bool done() const { return done_; }
  // Whether the read may end before the end of the document: at the stop
  // path, or once every query has its limit of values.
  bool mayStopEarly() const { return hasStopPath_ || earlyStop_; }
  // The registration whose prolog checks end at the root element's start.
  void endPrologAt(HandlerRegistration* registration) { registration_ = registration; }
  // The parser's source offset as a byte offset into the buffer.
  std::uint64_t offset() const { return context_.parser->getSrcOffset() + offsetBase_; }
  // The records of the top-level queries, moved out: the handler is done.
  struct Findings {
    std::shared_ptr<const XmlResultStore> store;  // none when nothing matched
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  Findings takeRecords() {
    Findings f;
    const XmlResultStore::Cell& root = store_->cells.front();
    if (root.rowCount == 0) return f;
    f.first = root.firstRow;
    f.count = root.childCount;
    store_->finish();
    f.store = std::move(store_);
    return f;
  }

  const X::Locator* const& locator() const { return locator_; }
  void setDocumentLocator(const X::Locator* const locator) override { locator_ = locator; }

  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const qname,
                    const X::Attributes& attributes) override {
    if (registration_ != nullptr) endProlog();
    const StepName* named = nullptr;
    if (pruning_ && (unreached_ > 0 || (named = elementNamed(localname)) == nullptr)) {
      // Neither the element nor anything inside it can give a value. Nor do
      // its declarations: they go to the level of its parent's children,
      // where nothing is recorded before they end.
      const std::size_t depth = context_.elementStarts.size() + unreached_ + 1;
      if (depth > kMaxXmlDepth) checkXmlDepth(depth, locator_);
      ++unreached_;
      return;
    }
    checkXmlDepth(context_.elementStarts.size() + 1, locator_);
    XmlPathStep& step = pathEntry();
    // The parser hands over the same name text for every element of a name:
    // a cache by its address, checked against the text, spares converting
    // and looking up the name again.
    std::uint32_t& id = context_.nameIds[context_.pathDepth];
    // The local name's length in code units, where it is known without
    // counting.
    std::size_t localLength = std::string::npos;
    if (named != nullptr) {
      // A step's name, numbered when the steps were read. Passing over is
      // only done where every step list compares element names by their
      // numbers: the entry's name text is never read, and is left as it is.
      id = named->id;
      localLength = named->name.size();
    } else {
      NameCacheEntry& cached = cacheEntry(localname);
      if (cached.text == localname && context_.siblings.spells(cached.id, localname)) {
        if (id != cached.id) step.name = context_.siblings.nameOf(cached.id);
        id = cached.id;
        localLength = step.name.size();
      } else {
        assignUtf8(step.name, localname, context_.transcoder);
        id = context_.siblings.idOf(step.name);
        cached = NameCacheEntry{localname, id};
      }
    }
    step.index = context_.siblings.count(id);
    step.kind = XmlPathStep::kElement;
    enterStep();
    context_.siblings.push();
    // Attributes that some step names, and the element's own ranges where a
    // step list may end at it; the others give no value.
    const bool attributesNamed =
        attributes.getLength() > 0 && (!pruning_ || (context_.pathDepth < attributeNames_.size() &&
                                                     !attributeNames_[context_.pathDepth].empty()));
    if (named != nullptr && !named->last && !attributesNamed) {
      context_.elementStarts.push_back(OpenElement{kNoOffset, kNoOffset, 0});
      context_.prefixMappings.emplace_back();
      return;
    }
    // An unprefixed element's qualified name is its local name.
    const std::size_t qnameLength =
        qname == localname && localLength != std::string::npos ? localLength : X::XMLString::stringLen(qname);
    // The parser stands behind the start tag, which holds no other "<" than
    // its first (attribute values may not).
    const std::uint64_t afterStartTag = offset();
    std::uint64_t startTag = kNoOffset;
    if (attributes.getLength() == 0) {
      startTag = tagAt(afterStartTag, qnameLength + 2);                             // "<name>"
      if (startTag == kNoOffset) startTag = tagAt(afterStartTag, qnameLength + 3);  // "<name/>"
    }
    if (startTag == kNoOffset) startTag = lastOpen(afterStartTag);
    if (named != nullptr && !named->last) {
      context_.elementStarts.push_back(OpenElement{kNoOffset, kNoOffset, 0});
    } else {
      context_.elementStarts.push_back(OpenElement{afterStartTag, startTag, qnameLength});
    }

    if (hasStopPath_ && stopMatches()) {
      done_ = true;
      context_.prefixMappings.emplace_back();
      return;
    }
    if (attributesNamed) readAttributes(attributes, startTag, afterStartTag);
    // Also after an early stop on an attribute, so that the element's end
    // (in a later call over the same context) pops its own level.
    context_.prefixMappings.emplace_back();
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    if (unreached_ > 0) {
      --unreached_;
      if (unreached_ == 0 && context_.elementStarts.empty()) context_.rootEnd = offset();
      return;
    }
    if (context_.elementStarts.empty()) return;
    if (context_.prefixMappings.size() > 1) context_.prefixMappings.pop_back();
    const auto [afterStartTag, startTag, qnameLength] = context_.elementStarts.back();
    // No ranges where no step list can end at the element.
    if (afterStartTag != kNoOffset) {
      // Behind the end tag; its "<" ends the value (and lies before the end of
      // the start tag for an empty-element tag, which gives an empty value).
      const std::uint64_t end = offset();
      std::uint64_t endTag = tagAt(end, qnameLength + 3);  // "</name>"
      if (endTag == kNoOffset) endTag = lastOpen(end);
      const XmlRange value = range(afterStartTag, endTag);
      elementStart_ = startTag;
      elementEnd_ = end;
      if (record(value, false) && earlyStop_ && isComplete(*rootMatcher_)) done_ = true;
    }
    context_.elementStarts.pop_back();
    if (context_.elementStarts.empty()) context_.rootEnd = offset();
    popStep();
    context_.siblings.pop();
  }

  void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
    std::shared_ptr<XmlNamespaceMap>& level = context_.prefixMappings.back();
    if (!level) {
      level = std::make_shared<XmlNamespaceMap>();
    } else if (level.use_count() > 1) {
      level = std::make_shared<XmlNamespaceMap>(*level);  // recorded values keep the old state
    }
    (*level)[toUtf8(prefix, context_.transcoder)] = toUtf8(uri, context_.transcoder);
  }

  // The level holds the declarations of the element that ends now and of no
  // other (a sibling's were ended at its end), and all of them end together:
  // the first end empties the level instead of copying it for each prefix.
  void endPrefixMapping(const XMLCh* const) override { context_.prefixMappings.back().reset(); }

  void fatalError(const X::SAXParseException& e) override { throw e; }

  // The document comes from outside: a DOCTYPE could name files or URLs to
  // load and entities to expand, so it is refused before anything of it is read.
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    refuseXmlDoctype(locator_);
  }

 private:
  // A range of the input, cut to its bounds: offsets of the parser that do
  // not lie inside the buffer never become pointers outside it.
  XmlRange range(std::uint64_t begin, std::uint64_t end) const {
    if (begin > length_) begin = length_;
    if (end > length_) end = length_;
    if (end < begin) end = begin;
    return XmlRange{data_ + begin, static_cast<std::size_t>(end - begin)};
  }

  void readAttributes(const X::Attributes& attributes, std::uint64_t startTag, std::uint64_t afterStartTag) {
    const XMLSize_t count = attributes.getLength();
    if (count == 0) return;
    const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(afterStartTag, length_));
    std::size_t pos = static_cast<std::size_t>(std::min<std::uint64_t>(startTag, limit));
    if (const void* open = std::memchr(data_ + pos, '<', limit - pos)) {
      pos = static_cast<std::size_t>(static_cast<const char*>(open) - data_);
    } else {
      pos = limit;
    }
    while (pos < limit && !isBlank(data_[pos]) && data_[pos] != '>') ++pos;
    for (XMLSize_t i = 0; i < count; ++i) {
      while (pos < limit && isBlank(data_[pos])) ++pos;
      while (pos < limit && !isBlank(data_[pos]) && data_[pos] != '=') ++pos;
      while (pos < limit && data_[pos] != '"' && data_[pos] != '\'') ++pos;
      if (pos >= limit) return;
      const char quote = data_[pos];
      const std::size_t valueStart = pos + 1;
      const void* close = std::memchr(data_ + valueStart, quote, limit - valueStart);
      if (close == nullptr) return;
      const std::size_t valueEnd = static_cast<std::size_t>(static_cast<const char*>(close) - data_);
      pos = valueEnd + 1;
      const StepName* named = nullptr;
      if (pruning_ &&
          (named = namedAt(attributeNames_, context_.pathDepth, attributes.getLocalName(i))) == nullptr)
        continue;

      XmlPathStep& step = pathEntry();
      context_.nameIds[context_.pathDepth] = SiblingCounter::kNoId;
      if (named != nullptr) {
        step.name = context_.siblings.nameOf(named->id);
      } else {
        assignUtf8(step.name, attributes.getLocalName(i), context_.transcoder);
      }
      step.index = -1;
      step.kind = XmlPathStep::kAttribute;
      enterStep();
      attributeId_ = named != nullptr ? named->id : SiblingCounter::kNoId;
      const bool recorded = record(XmlRange{data_ + valueStart, valueEnd - valueStart}, true);
      attributeId_ = SiblingCounter::kNoId;
      popStep();
      if (recorded && earlyStop_ && isComplete(*rootMatcher_)) {
        done_ = true;
        return;
      }
    }
  }

  PathView path() const { return PathView{context_.elementPath.data(), context_.pathDepth}; }

  void numberNames(XmlQueryMatcher& matcher) {
    matcher.nameNumber = static_cast<std::uint32_t>(store_->names.size());
    store_->names.push_back(matcher.name);
    for (auto& child : matcher.children) numberNames(*child);
  }

  // The names that steps give at each position, as the parser writes them,
  // for passing over what no query reaches. False when that cannot be told
  // from the names alone ("//", names beyond ASCII).
  bool collectNames(XmlQueryMatcher& matcher) {
    if (matcher.automaton) return false;
    // Numbers for every step before anything can fail: a matcher has them
    // all or none.
    for (const XmlPathStep& step : matcher.steps) {
      matcher.stepIds.push_back(step.kind == XmlPathStep::kElement ? context_.siblings.idOf(step.name)
                                                                   : SiblingCounter::kNoId);
    }
    for (std::size_t i = 0; i < matcher.steps.size(); ++i) {
      const XmlPathStep& step = matcher.steps[i];
      if (step.kind == XmlPathStep::kDescendant) return false;
      std::u16string name;
      for (unsigned char c : step.name) {
        if (c >= 0x80) return false;
        name.push_back(c);
      }
      std::vector<std::vector<StepName>>& table =
          step.kind == XmlPathStep::kAttribute ? attributeNames_ : elementNames_;
      if (table.size() <= i) table.resize(i + 1);
      std::vector<StepName>& names = table[i];
      const bool last = i + 1 == matcher.steps.size();
      auto found =
          std::find_if(names.begin(), names.end(), [&name](const StepName& n) { return n.name == name; });
      if (found == names.end()) {
        names.push_back(StepName{std::move(name), last, context_.siblings.idOf(step.name)});
      } else {
        found->last = found->last || last;
      }
    }
    for (const auto& child : matcher.children) {
      if (!collectNames(*child)) return false;
    }
    return true;
  }

  void keyChildren(XmlQueryMatcher& matcher) {
    for (std::size_t i = 0; i < matcher.children.size(); ++i) {
      XmlQueryMatcher& child = *matcher.children[i];
      if (!child.automaton && !child.stepIds.empty() && child.steps.size() > matcher.steps.size()) {
        const XmlPathStep& last = child.steps.back();
        const bool single = child.steps.size() == matcher.steps.size() + 1 && last.index == -1;
        if (last.kind == XmlPathStep::kElement) {
          matcher.childKeys[i] =
              XmlQueryMatcher::ChildKey{child.steps.size(), child.stepIds.back(), false, single};
        } else if (last.kind == XmlPathStep::kAttribute) {
          // Numbered with the other step names already.
          matcher.childKeys[i] =
              XmlQueryMatcher::ChildKey{child.steps.size(), context_.siblings.idOf(last.name), true, single};
        }
      }
      keyChildren(child);
    }
    const std::vector<XmlQueryMatcher::ChildKey>& keys = matcher.childKeys;
    if (keys.empty()) return;
    for (const auto& key : keys) {
      if (key.lastId == SiblingCounter::kNoId || key.depth != keys.front().depth) return;
    }
    matcher.keyDepth = keys.front().depth;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto& table = keys[i].attribute ? matcher.attributeChildren : matcher.elementChildren;
      if (table.size() <= keys[i].lastId) table.resize(keys[i].lastId + 1);
      table[keys[i].lastId].push_back(static_cast<std::uint32_t>(i));
    }
  }

  struct StepName {
    std::u16string name;
    bool last;         // some step list ends with it
    std::uint32_t id;  // the sibling counter's number of the name
  };

  static const StepName* namedAt(const std::vector<std::vector<StepName>>& table, std::size_t position,
                                 const XMLCh* text) {
    if (position >= table.size() || text == nullptr) return nullptr;
    for (const StepName& step : table[position]) {
      const std::u16string& name = step.name;
      std::size_t i = 0;
      while (i < name.size() && text[i] != 0 && text[i] == name[i]) ++i;
      if (i == name.size() && text[i] == 0) return &step;
    }
    return nullptr;
  }

  NameCacheEntry& cacheEntry(const XMLCh* text) {
    return context_.nameCache[(reinterpret_cast<std::uintptr_t>(text) >> 4) % context_.nameCache.size()];
  }

  // The step name at the current depth that `text` spells, through the name
  // cache where the parser's text was met before.
  const StepName* elementNamed(const XMLCh* text) {
    const std::size_t position = context_.pathDepth;
    if (position >= elementNames_.size() || text == nullptr) return nullptr;
    NameCacheEntry& cached = cacheEntry(text);
    if (cached.text == text && context_.siblings.spells(cached.id, text)) {
      for (const StepName& step : elementNames_[position]) {
        if (step.id == cached.id) return &step;
      }
      return nullptr;
    }
    const StepName* found = namedAt(elementNames_, position, text);
    if (found != nullptr) cached = NameCacheEntry{text, found->id};
    return found;
  }

  // The entry at pathDepth, to be filled in and entered.
  XmlPathStep& pathEntry() {
    if (context_.elementPath.size() == context_.pathDepth) {
      context_.elementPath.emplace_back();
      context_.nameIds.push_back(SiblingCounter::kNoId);
    }
    return context_.elementPath[context_.pathDepth];
  }

  // Makes the step filled in at pathDepth part of the element path.
  void enterStep() {
    const std::size_t depth = context_.pathDepth++;
    for (StepAutomaton* a : automata_) a->enter(depth, context_.elementPath[depth]);
  }

  void popStep() {
    if (context_.pathDepth > 0) --context_.pathDepth;
  }

  bool stopMatches() const {
    if (stopAutomaton_ && stopAutomaton_->usable()) return stopAutomaton_->result(context_.pathDepth) == 2;
    return matchFrom(stopSteps_, 0, path(), 0) == 2;
  }

  bool record(const XmlRange& value, bool attribute) { return recordBelow(*rootMatcher_, value, attribute); }

  // The offset of the last "<" before `before`, counted in the document's
  // code units; `before` itself when there is none.
  // The start of the tag that ends at `end`, when it is `units` bytes long:
  // in one-byte forms a tag of that many characters is at least that long,
  // so the byte there lies in the tag, and only the tag's first is a "<".
  // kNoOffset when it is not (white space in the tag, names of wider
  // characters).
  std::uint64_t tagAt(std::uint64_t end, std::size_t units) const {
    if (form_.width != 1 || end > length_ || end < units + form_.markLength) return kNoOffset;
    const std::uint64_t p = end - units;
    return data_[p] == '<' ? p : kNoOffset;
  }

  std::uint64_t lastOpen(std::uint64_t before) const {
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(before, length_));
    if (form_.width == 1) {
      // Tags are short: the bytes just before first.
      const std::size_t near = end > 64 ? end - 64 : 0;
      const void* found = memrchr(data_ + near, '<', end - near);
      if (found == nullptr) found = memrchr(data_, '<', near);
      return found == nullptr ? before : static_cast<std::uint64_t>(static_cast<const char*>(found) - data_);
    }
    const UnitReader units(data_, length_, form_);
    const std::size_t w = form_.width;
    if (end < form_.markLength + w) return before;
    for (std::size_t p = end - (end - form_.markLength) % w; p >= form_.markLength + w;) {
      p -= w;
      if (units.at(p) == '<') return p;
    }
    return before;
  }

  // matchXmlPath: steps with "//" through their automaton; the usual steps
  // without are tested from the innermost level out, where names differ.
  // `known` steps are known to match already (those of a parent inside whose
  // match the element lies).
  int matchSteps(XmlQueryMatcher& matcher, std::size_t known) const {
    if (matcher.automaton) {
      if (matcher.automaton->usable()) return matcher.automaton->result(context_.pathDepth);
      return matchFrom(matcher.steps, 0, path(), 0);
    }
    const PathView current = path();
    const std::vector<XmlPathStep>& steps = matcher.steps;
    if (steps.size() > current.size) return 0;
    // Steps that end at an open element: once they matched its path, they
    // match for everything inside it.
    const std::size_t end = steps.size();
    const bool atElement = end > 0 && end <= context_.siblings.depth();
    if (atElement && matcher.matchedSerial == context_.siblings.serialAt(end))
      return end == current.size ? 2 : 1;
    const int match = walkSteps(matcher, known);
    if (match != 0 && atElement) matcher.matchedSerial = context_.siblings.serialAt(end);
    return match;
  }

  int walkSteps(const XmlQueryMatcher& matcher, std::size_t known) const {
    const PathView current = path();
    const std::vector<XmlPathStep>& steps = matcher.steps;
    if (!matcher.stepIds.empty()) {
      // Element names by their numbers: the element path holds elements
      // only, and an attribute at most as its last entry.
      for (std::size_t i = steps.size(); i-- > known;) {
        const std::uint32_t id = matcher.stepIds[i];
        if (id == SiblingCounter::kNoId || context_.nameIds[i] == SiblingCounter::kNoId) {
          if (!stepsMatch(steps[i], current[i])) return 0;
        } else if (id != context_.nameIds[i] || current[i].kind != XmlPathStep::kElement ||
                   (steps[i].index != current[i].index && steps[i].index != -1 && current[i].index != -1)) {
          return 0;
        }
      }
      return steps.size() == current.size ? 2 : 1;
    }
    for (std::size_t i = steps.size(); i-- > known;) {
      if (!stepsMatch(steps[i], current[i])) return 0;
    }
    return steps.size() == current.size ? 2 : 1;
  }

  bool recordBelow(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute) {
    bool recorded = false;
    const std::size_t known = matcher.automaton ? 0 : matcher.steps.size();
    const std::size_t depth = context_.pathDepth;
    const std::uint32_t innermost = depth > 0 ? context_.nameIds[depth - 1] : SiblingCounter::kNoId;
    if (depth <= matcher.keyDepth && (!attribute || attributeId_ != SiblingCounter::kNoId)) {
      // The keys below say which children can match: none above their
      // depth, at it those of the innermost entry's name and kind.
      if (depth < matcher.keyDepth) return false;
      const std::uint32_t id = attribute ? attributeId_ : innermost;
      const auto& table = attribute ? matcher.attributeChildren : matcher.elementChildren;
      if (id >= table.size()) return false;
      for (const std::uint32_t i : table[id]) {
        // The parent's steps match (the element lies inside its match) and
        // the entry has the name and kind of the child's one step.
        if (matcher.childKeys[i].single && !matcher.automaton) {
          recorded = recordAt(*matcher.children[i], value, attribute) || recorded;
        } else {
          recordChild(*matcher.children[i], known, value, attribute, recorded);
        }
      }
      return recorded;
    }
    for (std::size_t i = 0; i < matcher.children.size(); ++i) {
      // A step list that ends with an element name holds nothing above its
      // own depth and ends at its depth only at an element of that name.
      // An attribute is only ever the last entry of the element path.
      const XmlQueryMatcher::ChildKey& key = matcher.childKeys[i];
      if (key.lastId != SiblingCounter::kNoId) {
        if (key.attribute) {
          if (!attribute || depth != key.depth ||
              (attributeId_ != SiblingCounter::kNoId && attributeId_ != key.lastId))
            continue;
        } else if (depth <= key.depth && (depth < key.depth || innermost != key.lastId)) {
          continue;
        }
      }
      recordChild(*matcher.children[i], known, value, attribute, recorded);
    }
    return recorded;
  }

  void recordChild(XmlQueryMatcher& child, std::size_t known, const XmlRange& value, bool attribute,
                   bool& recorded) {
    const int match = matchSteps(child, known);
    if (match == 1) {
      recorded = recordBelow(child, value, attribute) || recorded;
    } else if (match == 2) {
      recorded = recordAt(child, value, attribute) || recorded;
    }
  }

  bool recordAt(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute) {
    if (matcher.current == XmlResultStore::kNone) resolve(matcher);
    XmlResultStore& store = *store_;
    const std::uint32_t at = matcher.current;
    if (store.cells[at].valueCount >= matcher.limit) return false;
    ++store.cells[at].valueCount;
    // Shared, not copied; values without declarations need no entry.
    if (const std::shared_ptr<XmlNamespaceMap>& declared = context_.prefixMappings.back())
      store.declarations.emplace_back(static_cast<std::uint32_t>(store.values.size()), declared);
    if (attribute) {
      store.addValue(value, nullptr, at);
    } else {
      const XmlRange element = range(elementStart_, elementEnd_);
      store.addValue(value, &element, at);
    }
    if (!matcher.children.empty() && store.cells[at].rowCount < store.cells[at].valueCount)
      newRow(matcher, at);
    clearBelow(matcher);
    if (!matcher.children.empty()) matcher.current = XmlResultStore::kNone;
    return true;
  }

  // Finds the cell that receives the matcher's values now: through the
  // nearest ancestor that has one, opening rows on the way down (a row of
  // the ancestor only when it has none yet).
  void resolve(XmlQueryMatcher& matcher) {
    XmlQueryMatcher& parent = *matcher.parent;
    const bool opened = parent.current == XmlResultStore::kNone;
    if (opened) resolve(parent);
    if (opened || store_->cells[parent.current].rowCount == 0) newRow(parent, parent.current);
    matcher.current = store_->cells[parent.current].firstRow + static_cast<std::uint32_t>(matcher.slot);
  }

  // Appends a row of empty cells, one per child query, to the cell `owner`.
  void newRow(const XmlQueryMatcher& matcher, std::uint32_t owner) {
    XmlResultStore& store = *store_;
    const auto first = static_cast<std::uint32_t>(store.cells.size());
    for (const auto& child : matcher.children) {
      store.cells.emplace_back();
      store.cells.back().name = child->nameNumber;
    }
    XmlResultStore::Cell& c = store.cells[owner];
    c.childCount = static_cast<std::uint32_t>(matcher.children.size());
    c.firstRow = first;
    ++c.rowCount;
    store.rowCells.push_back(first);
    store.rowOwners.push_back(owner);
  }

  static void clearBelow(XmlQueryMatcher& matcher) {
    for (auto& child : matcher.children) {
      child->current = XmlResultStore::kNone;
      clearBelow(*child);
    }
  }

  bool isComplete(const XmlQueryMatcher& matcher) const {
    if (!matcher.steps.empty() && (matcher.current == XmlResultStore::kNone ||
                                   store_->cells[matcher.current].valueCount < matcher.limit)) {
      return false;
    }
    for (const auto& child : matcher.children) {
      if (!isComplete(*child)) return false;
    }
    return true;
  }

  const char* data_;
  std::size_t length_;
  XmlReaderContext& context_;
  DocumentForm form_;
  bool hasStopPath_;
  std::vector<XmlPathStep> stopSteps_;
  std::unique_ptr<StepAutomaton> stopAutomaton_;
  std::vector<StepAutomaton*> automata_;  // every usable automaton, kept in step with the element path
  std::unique_ptr<XmlQueryMatcher> rootMatcher_;
  std::shared_ptr<XmlResultStore> store_ = XmlResultStore::make();
  const X::Locator* locator_ = nullptr;
  std::uint64_t offsetBase_;
  std::uint64_t elementStart_ = 0;
  std::uint64_t elementEnd_ = 0;
  bool done_ = false;
  bool earlyStop_ = true;
  bool pruning_ = false;
  HandlerRegistration* registration_ = nullptr;
  void endProlog();
  std::uint32_t attributeId_ = SiblingCounter::kNoId;  // the number of the attribute being recorded
  std::size_t unreached_ = 0;                          // open elements passed over, innermost first
  std::vector<std::vector<StepName>> elementNames_;    // per step position
  std::vector<std::vector<StepName>> attributeNames_;  // per step position
};

std::unique_ptr<X::SAX2XMLReader> makeParser() {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  applySafeXmlSettings(*parser);
  parser->setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
  parser->setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
  parser->setFeature(X::XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  return parser;
}

// Registers the handlers for one call and takes them off again, also on
// failure, since the parser may live on in a context.
class HandlerRegistration {
 public:
  HandlerRegistration(X::SAX2XMLReader& parser, XmlReaderHandler& handler, XmlEncodingHandler& encoding,
                      DeclarationCheck& declaration)
      : parser_(parser), encoding_(encoding), declaration_(declaration) {
    parser_.setContentHandler(&handler);
    parser_.setErrorHandler(&handler);
    parser_.setLexicalHandler(&handler);
    parser_.installAdvDocHandler(&encoding_);
    parser_.installAdvDocHandler(&declaration_);
  }
  // The declaration lies in the prolog: once that is read, the encoding
  // check has nothing more to see and need not be called for every event.
  void endEncodingCheck() {
    if (!encodingInstalled_) return;
    encodingInstalled_ = false;
    parser_.removeAdvDocHandler(&declaration_);
    parser_.removeAdvDocHandler(&encoding_);
  }
  ~HandlerRegistration() {
    endEncodingCheck();
    parser_.setContentHandler(nullptr);
    parser_.setErrorHandler(nullptr);
    parser_.setLexicalHandler(nullptr);
  }
  HandlerRegistration(const HandlerRegistration&) = delete;
  HandlerRegistration& operator=(const HandlerRegistration&) = delete;

 private:
  X::SAX2XMLReader& parser_;
  XmlEncodingHandler& encoding_;
  DeclarationCheck& declaration_;
  bool encodingInstalled_ = true;
};

// The prolog is read: the declaration checks have nothing more to see.
void XmlReaderHandler::endProlog() {
  registration_->endEncodingCheck();
  registration_ = nullptr;
}

std::string parseErrorMessage(std::size_t line, std::size_t column, const std::string& message) {
  return "Fehler beim Einlesen der XML-Daten in Zeile " + std::to_string(line) + " Spalte " +
         std::to_string(column) + ". Nachricht: \"" + message + "\"";
}

std::unique_ptr<X::MemBufInputSource> makeSource(const char* bytes, std::size_t length,
                                                 const std::string& expectedEncoding,
                                                 const Utf8Transcoder& transcoder) {
  auto source = std::make_unique<X::MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes), length,
                                                       "XML Document", false);
  if (!expectedEncoding.empty())
    source->setEncoding(transcodeFromString(expectedEncoding, transcoder.get()).get());
  return source;
}

// The result of a read that the parser has ended without failure.
XmlResultSet& finishRead(XmlResultSet& result, XmlReaderHandler& handler, const XmlReaderContext& ctx,
                         const char* bytes, std::size_t length, const DocumentForm& form,
                         const XmlEncodingHandler& encoding) {
  // Read to its end, the parser may have passed over bytes it could not
  // take as characters (a cut-off sequence at the very end): whatever
  // follows the root element must be white space, comments and processing
  // instructions.
  if (!ctx.more && form.known && ctx.rootEnd < length) {
    const std::size_t rest = endOfMisc(bytes, length, static_cast<std::size_t>(ctx.rootEnd), form);
    if (rest < length) {
      const auto [line, column] = lineAndColumn(bytes, rest, form);
      const auto found = handler.takeRecords();
      result = XmlResultSet(
          3, parseErrorMessage(line, column, "Daten nach dem Ende des Wurzelelements sind nicht zulaessig"),
          found.store, found.first, found.count, ctx.documentEncoding, encoding.hasEncodingDeclaration());
      return result;
    }
  }

  const auto found = handler.takeRecords();
  result = XmlResultSet(found.store, found.first, found.count, ctx.documentEncoding,
                        encoding.hasEncodingDeclaration());
  return result;
}

// A read of the whole document in one parse call, for reads that nothing
// ends early and whose state outlives nothing: stepping the parser token by
// token costs about as much again as a handler's work. Where the parse
// fails, false: the read is made anew token by token, which reports the
// failure as usual (the document encoding of a failed read depends on how
// far the prolog got, which only that read tells).
bool readToEnd(XmlResultSet& result, const char* bytes, std::size_t length, const XmlQueryNode& root,
               const std::string& expectedEncoding, const DocumentForm& form) {
  XmlParseContext context;
  XmlReaderContext& ctx = context.get();
  XmlReaderHandler handler(bytes, length, root, std::string(), ctx, form, true);
  if (handler.mayStopEarly()) return false;
  XmlEncodingHandler encoding(expectedEncoding, ctx.transcoder);
  DeclarationCheck declaration(form, handler.locator(), ctx.transcoder);
  try {
    ctx.parser = makeParser();
    ctx.source = makeSource(bytes, length, expectedEncoding, ctx.transcoder);
    HandlerRegistration registration(*ctx.parser, handler, encoding, declaration);
    handler.endPrologAt(&registration);
    ctx.parser->parse(*ctx.source);
  } catch (const X::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const WrongEncodingException&) {
    return false;
  } catch (const X::XMLException&) {
    return false;
  } catch (const X::SAXException&) {
    return false;
  }
  ctx.more = false;
  ctx.documentEncoding = encoding.getEncoding();
  finishRead(result, handler, ctx, bytes, length, form, encoding);
  return true;
}

}  // namespace

XmlResultSet& readXmlValues(XmlResultSet& result, const char* data, std::size_t length,
                            const XmlQueryNode& root, const std::string& stopPath, XmlParseContext* context,
                            const std::string& expectedEncoding) {
  std::unique_ptr<XmlParseContext> own;
  if (context == nullptr) {
    own = std::make_unique<XmlParseContext>();
    context = own.get();
  }
  XmlReaderContext& ctx = context->get();
  if (data == nullptr) length = 0;
  const char* bytes = data != nullptr ? data : reinterpret_cast<const char*>(kNothing);
  const DocumentForm form = detectForm(bytes, length);
  if (own && stopPath.empty() && readToEnd(result, bytes, length, root, expectedEncoding, form))
    return result;

  // Raises for a path index that is not an integer, before anything is read.
  XmlReaderHandler handler(bytes, length, root, stopPath, ctx, form, own != nullptr);
  XmlEncodingHandler encoding(expectedEncoding, ctx.transcoder);
  DeclarationCheck declaration(form, handler.locator(), ctx.transcoder);

  try {
    const bool newParser = !ctx.parser;
    if (newParser) {
      ctx.parser = makeParser();
      ctx.source = makeSource(bytes, length, expectedEncoding, ctx.transcoder);
    }
    HandlerRegistration registration(*ctx.parser, handler, encoding, declaration);
    bool more = ctx.more;
    if (newParser) {
      more = ctx.parser->parseFirst(*ctx.source, ctx.token);
      ctx.documentEncoding = encoding.getEncoding();
    }
    registration.endEncodingCheck();
    while (more && !handler.done()) more = ctx.parser->parseNext(ctx.token);
    ctx.more = more;
  } catch (const WrongEncodingException& e) {
    ctx.more = false;
    result = XmlResultSet(1, e.what(), encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::SAXParseException& e) {
    ctx.more = false;
    const std::string message = parseErrorMessage(static_cast<std::size_t>(e.getLineNumber()),
                                                  static_cast<std::size_t>(e.getColumnNumber()),
                                                  toUtf8(e.getMessage(), ctx.transcoder));
    const auto found = handler.takeRecords();
    result = XmlResultSet(3, message, found.store, found.first, found.count, ctx.documentEncoding,
                          encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::OutOfMemoryException&) {
    ctx.more = false;
    throw std::bad_alloc();
  } catch (const X::XMLException& e) {
    ctx.more = false;
    const std::string message = "Fehler beim Einlesen der XML-Daten. Code: " + std::to_string(e.getCode()) +
                                " Nachricht: \"" + toUtf8(e.getMessage(), ctx.transcoder) + "\"";
    result = XmlResultSet(2, message, encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::SAXException& e) {
    ctx.more = false;
    const std::string message = "Fehler beim Einlesen der XML-Daten. Code: 0 Nachricht: \"" +
                                toUtf8(e.getMessage(), ctx.transcoder) + "\"";
    result = XmlResultSet(2, message, encoding.hasEncodingDeclaration());
    return result;
  }

  return finishRead(result, handler, ctx, bytes, length, form, encoding);
}

}  // namespace tavo::util::xml
