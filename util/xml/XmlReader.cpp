#include "util/xml/XmlReader.h"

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
#include <xercesc/util/XMLUni.hpp>

#include "util/StringUtil.h"
#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlEncodingHandler.h"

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

// Counts the children of one open element by name. Levels are kept for reuse
// by the next element at the same depth, so their buffers are too; a level
// with many distinct names counts the rest in a hash map.
class OccurrenceCounter {
 public:
  void reset() {
    used_ = 0;
    if (!large_.empty()) large_.clear();
  }

  std::int32_t count(const std::string& name) {
    for (std::size_t i = 0; i < used_; ++i) {
      if (small_[i].first == name) return ++small_[i].second;
    }
    if (used_ < kSmall) {
      if (used_ == small_.size()) {
        small_.emplace_back(name, 0);
      } else {
        // Repeated structures meet the same names in the same order.
        if (small_[used_].first != name) small_[used_].first.assign(name);
        small_[used_].second = 0;
      }
      return ++small_[used_++].second;
    }
    return ++large_[name];
  }

 private:
  static constexpr std::size_t kSmall = 8;
  std::vector<std::pair<std::string, std::int32_t>> small_;
  std::size_t used_ = 0;
  std::unordered_map<std::string, std::int32_t> large_;
};

}  // namespace

class XmlReaderContext {
 public:
  XmlReaderContext() : counters(1), prefixMappings(1) {}

  OccurrenceCounter& innermostCounter() { return counters[counterDepth - 1]; }
  void pushCounter() {
    if (counterDepth == counters.size()) counters.emplace_back();
    counters[counterDepth++].reset();
  }
  void popCounter() {
    if (counterDepth > 1) --counterDepth;
  }

  Utf8Transcoder transcoder;
  // The input source outlives the parser that reads from it.
  std::unique_ptr<X::MemBufInputSource> source;
  std::unique_ptr<X::SAX2XMLReader> parser;
  X::XMLPScanToken token;
  std::uint64_t lastOffset = 0;
  std::vector<OccurrenceCounter> counters;  // the open levels are the first counterDepth
  std::size_t counterDepth = 1;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> elementStarts;  // after the start tag, start tag
  // The current element path is the first pathDepth entries; the entries
  // behind them keep their name buffers for the next element at that depth.
  std::vector<XmlPathStep> elementPath;
  std::size_t pathDepth = 0;
  std::string documentEncoding = "UTF-8";
  bool more = true;
  std::vector<XmlNamespaceMap> prefixMappings;
};

XmlParseContext::XmlParseContext() : context_(std::make_unique<XmlReaderContext>()) {}
XmlParseContext::~XmlParseContext() = default;

namespace {

constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kPendingOffset = std::numeric_limits<std::uint64_t>::max();

struct XmlQueryMatcher {
  std::vector<XmlPathStep> steps;
  bool hasDescendantStep = false;
  std::shared_ptr<const std::string> name;
  std::uint32_t limit = kNoLimit;
  std::vector<std::unique_ptr<XmlQueryMatcher>> children;
  XmlQueryResult* current = nullptr;
  XmlQueryMatcher* parent = nullptr;
};

std::unique_ptr<XmlQueryMatcher> buildMatcher(const XmlQueryNode& node, const XmlQueryMatcher* parent,
                                              bool& earlyStop) {
  auto m = std::make_unique<XmlQueryMatcher>();
  if (parent != nullptr) {
    m->steps = parent->steps;
    std::vector<XmlPathStep> own = parseXmlPath(node.getPath());
    m->steps.insert(m->steps.end(), own.begin(), own.end());
  }
  for (const XmlPathStep& step : m->steps) {
    if (step.kind == XmlPathStep::kDescendant) m->hasDescendantStep = true;
  }
  m->name = std::make_shared<const std::string>(node.getPath());
  m->limit = static_cast<std::uint32_t>(node.getLimit());
  if (!m->steps.empty() && m->limit == kNoLimit) earlyStop = false;
  for (const XmlQueryNode& child : node.getChildren()) {
    m->children.push_back(buildMatcher(child, m.get(), earlyStop));
    m->children.back()->parent = m.get();
  }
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

std::vector<XMLCh> toXmlCh(const std::string& ascii) {
  std::vector<XMLCh> out;
  out.reserve(ascii.size() + 1);
  for (unsigned char c : ascii) out.push_back(c);
  out.push_back(0);
  return out;
}

const XMLByte kNothing[1] = {0};

// The parser passes over a byte order mark and counts its offsets behind it:
// UTF-8, UCS-4 (either order) and UTF-16 (either order), tested in that order
// since a UCS-4 mark begins like a UTF-16 one.
std::uint64_t byteOrderMarkLength(const char* data, std::size_t length) {
  if (length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) return 3;
  if (length >= 4 &&
      (std::memcmp(data, "\x00\x00\xFE\xFF", 4) == 0 || std::memcmp(data, "\xFF\xFE\x00\x00", 4) == 0)) {
    return 4;
  }
  if (length >= 2 && (std::memcmp(data, "\xFE\xFF", 2) == 0 || std::memcmp(data, "\xFF\xFE", 2) == 0))
    return 2;
  return 0;
}

class XmlReaderHandler : public X::DefaultHandler {
 public:
  XmlReaderHandler(const char* data, std::size_t length, const XmlQueryNode& root,
                   const std::string& stopPath, XmlReaderContext& context)
      : data_(data),
        length_(length),
        context_(context),
        hasStopPath_(!stopPath.empty()),
        offsetBase_(byteOrderMarkLength(data, length)) {
    stopSteps_ = parseXmlPath(stopPath);
    rootMatcher_ = buildMatcher(root, nullptr, earlyStop_);
    rootRecord_.name = rootMatcher_->name;
    rootMatcher_->current = &rootRecord_;
  }

  bool done() const { return done_; }
  // The parser's source offset as a byte offset into the buffer.
  std::uint64_t offset() const { return context_.parser->getSrcOffset() + offsetBase_; }
  void setTokenStart(std::uint64_t offset) { tokenStart_ = offset; }
  // Completes the innermost element start with the offset behind its tag.
  void resolvePendingStart(std::uint64_t afterStartTag) {
    if (!pendingStart_) return;
    pendingStart_ = false;
    if (!context_.elementStarts.empty()) context_.elementStarts.back().first = afterStartTag;
  }
  const XmlQueryResult& rootRecord() const { return rootRecord_; }

  void setDocumentLocator(const X::Locator* const locator) override { locator_ = locator; }

  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const X::Attributes& attributes) override {
    XmlPathStep& step = pushStep(localname, XmlPathStep::kElement);
    step.index = context_.innermostCounter().count(step.name);
    context_.pushCounter();
    // The offset behind the start tag is where the next token begins; it is
    // asked of the parser now only when the attributes need it.
    const bool needOffset = attributes.getLength() > 0;
    const std::uint64_t afterStartTag = needOffset ? offset() : kPendingOffset;
    context_.elementStarts.emplace_back(afterStartTag, tokenStart_);
    pendingStart_ = !needOffset;

    if (hasStopPath_ && matchFrom(stopSteps_, 0, path(), 0) == 2) {
      resolvePendingStart(offset());
      done_ = true;
      context_.prefixMappings.emplace_back();
      return;
    }
    if (needOffset) readAttributes(attributes, afterStartTag);
    // Also after an early stop on an attribute, so that the element's end
    // (in a later call over the same context) pops its own level.
    context_.prefixMappings.emplace_back();
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    if (context_.elementStarts.empty()) return;
    if (context_.prefixMappings.size() > 1) context_.prefixMappings.pop_back();
    if (pendingStart_) resolvePendingStart(offset());  // an empty-element tag
    const auto [afterStartTag, startTag] = context_.elementStarts.back();
    const XmlRange value = range(afterStartTag, tokenStart_);
    elementStart_ = startTag;
    elementEnd_ = kPendingOffset;
    if (record(value, false) && earlyStop_ && isComplete(*rootMatcher_)) done_ = true;
    context_.elementStarts.pop_back();
    popStep();
    context_.popCounter();
  }

  void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
    context_.prefixMappings.back()[toUtf8(prefix, context_.transcoder)] = toUtf8(uri, context_.transcoder);
  }

  void endPrefixMapping(const XMLCh* const prefix) override {
    context_.prefixMappings.back().erase(toUtf8(prefix, context_.transcoder));
  }

  void fatalError(const X::SAXParseException& e) override { throw e; }

  // The document comes from outside: a DOCTYPE could name files or URLs to
  // load and entities to expand, so it is refused before anything of it is read.
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    static const std::vector<XMLCh> message = toXmlCh("Eine DOCTYPE-Deklaration ist nicht zulaessig");
    if (locator_ != nullptr) throw X::SAXParseException(message.data(), *locator_);
    throw X::SAXParseException(message.data(), u"", u"", 0, 0);
  }

  // Never resolves anything: an external entity reads as empty.
  X::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override {
    return new X::MemBufInputSource(kNothing, 0, "", false);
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

  void readAttributes(const X::Attributes& attributes, std::uint64_t afterStartTag) {
    const XMLSize_t count = attributes.getLength();
    if (count == 0) return;
    const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(afterStartTag, length_));
    std::size_t pos = static_cast<std::size_t>(std::min<std::uint64_t>(tokenStart_, limit));
    while (pos < limit && data_[pos] != '<') ++pos;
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

      pushStep(attributes.getLocalName(i), XmlPathStep::kAttribute);
      const bool recorded = record(XmlRange{data_ + valueStart, valueEnd - valueStart}, true);
      popStep();
      if (recorded && earlyStop_ && isComplete(*rootMatcher_)) {
        done_ = true;
        return;
      }
    }
  }

  PathView path() const { return PathView{context_.elementPath.data(), context_.pathDepth}; }

  XmlPathStep& pushStep(const XMLCh* name, std::int32_t kind) {
    std::vector<XmlPathStep>& steps = context_.elementPath;
    if (context_.pathDepth == steps.size()) steps.emplace_back();
    XmlPathStep& step = steps[context_.pathDepth++];
    assignUtf8(step.name, name, context_.transcoder);
    step.index = -1;
    step.kind = kind;
    return step;
  }

  void popStep() {
    if (context_.pathDepth > 0) --context_.pathDepth;
  }

  bool record(const XmlRange& value, bool attribute) { return recordBelow(*rootMatcher_, value, attribute); }

  // The whole element that ends now, or an empty range for an attribute; the
  // parser is asked for the end only when a value is recorded.
  XmlRange rawElement(const XmlRange& value, bool attribute) {
    if (attribute) return XmlRange{value.data, 0};
    if (elementEnd_ == kPendingOffset) elementEnd_ = offset();
    return range(elementStart_, elementEnd_);
  }

  // matchXmlPath, with a shortcut for the usual steps without "//": an
  // exact match is tested from the innermost level out, where names differ.
  int matchSteps(const XmlQueryMatcher& matcher) const {
    const PathView current = path();
    if (matcher.hasDescendantStep) return matchFrom(matcher.steps, 0, current, 0);
    const std::vector<XmlPathStep>& steps = matcher.steps;
    if (steps.size() > current.size) return 0;
    for (std::size_t i = steps.size(); i-- > 0;) {
      if (!stepsMatch(steps[i], current[i])) return 0;
    }
    return steps.size() == current.size ? 2 : 1;
  }

  bool recordBelow(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute) {
    bool recorded = false;
    for (auto& child : matcher.children) {
      const int match = matchSteps(*child);
      if (match == 1) {
        recorded = recordBelow(*child, value, attribute) || recorded;
      } else if (match == 2) {
        recorded = recordAt(*child, value, attribute) || recorded;
      }
    }
    return recorded;
  }

  bool recordAt(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute) {
    if (matcher.current == nullptr) resolve(matcher);
    XmlQueryResult& r = *matcher.current;
    if (r.values.size() >= matcher.limit) return false;
    r.values.push_back(value);
    r.rawElements.push_back(rawElement(value, attribute));
    r.namespaceMappings.push_back(context_.prefixMappings.back());
    if (!matcher.children.empty() && r.rows.size() < r.values.size()) r.rows.push_back(newRow(matcher, r));
    clearBelow(matcher);
    if (!matcher.children.empty()) matcher.current = nullptr;
    return true;
  }

  // Finds the record that receives the matcher's values now: through the
  // nearest ancestor that has one, opening rows on the way down.
  void resolve(XmlQueryMatcher& matcher) {
    std::vector<XmlQueryMatcher*> chain{&matcher};
    XmlQueryMatcher* ancestor = matcher.parent;
    while (ancestor->current == nullptr) {
      chain.push_back(ancestor);
      ancestor = ancestor->parent;
    }
    XmlQueryMatcher* p = ancestor;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      XmlQueryMatcher* c = *it;
      XmlQueryResult& parentRecord = *p->current;
      if (p != ancestor || parentRecord.rows.empty()) parentRecord.rows.push_back(newRow(*p, parentRecord));
      std::vector<XmlQueryResult>& row = parentRecord.rows.back();
      std::size_t slot = 0;
      while (p->children[slot].get() != c) ++slot;
      c->current = &row[slot];
      p = c;
    }
  }

  static std::vector<XmlQueryResult> newRow(const XmlQueryMatcher& matcher, XmlQueryResult& record) {
    if (record.childNames.empty()) {
      for (const auto& child : matcher.children) record.childNames.push_back(child->name);
    }
    std::vector<XmlQueryResult> row(matcher.children.size());
    for (std::size_t i = 0; i < row.size(); ++i) row[i].name = record.childNames[i];
    return row;
  }

  static void clearBelow(XmlQueryMatcher& matcher) {
    for (auto& child : matcher.children) {
      child->current = nullptr;
      clearBelow(*child);
    }
  }

  static bool isComplete(const XmlQueryMatcher& matcher) {
    if (!matcher.steps.empty() &&
        (matcher.current == nullptr || matcher.current->values.size() < matcher.limit)) {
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
  bool hasStopPath_;
  std::vector<XmlPathStep> stopSteps_;
  std::unique_ptr<XmlQueryMatcher> rootMatcher_;
  XmlQueryResult rootRecord_;
  const X::Locator* locator_ = nullptr;
  std::uint64_t offsetBase_;
  std::uint64_t tokenStart_ = 0;
  bool pendingStart_ = false;
  std::uint64_t elementStart_ = 0;
  std::uint64_t elementEnd_ = 0;
  bool done_ = false;
  bool earlyStop_ = true;
};

std::unique_ptr<X::SAX2XMLReader> makeParser() {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  parser->setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
  parser->setFeature(X::XMLUni::fgXercesSchema, false);
  parser->setFeature(X::XMLUni::fgSAX2CoreValidation, false);
  parser->setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
  parser->setFeature(X::XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  parser->setFeature(X::XMLUni::fgXercesLoadSchema, false);
  // Nothing outside the buffer is ever read.
  parser->setFeature(X::XMLUni::fgXercesLoadExternalDTD, false);
  parser->setFeature(X::XMLUni::fgXercesDisableDefaultEntityResolution, true);
  return parser;
}

// Registers the handlers for one call and takes them off again, also on
// failure, since the parser may live on in a context.
class HandlerRegistration {
 public:
  HandlerRegistration(X::SAX2XMLReader& parser, XmlReaderHandler& handler, XmlEncodingHandler& encoding)
      : parser_(parser), encoding_(encoding) {
    parser_.setContentHandler(&handler);
    parser_.setErrorHandler(&handler);
    parser_.setLexicalHandler(&handler);
    parser_.setEntityResolver(&handler);
    parser_.installAdvDocHandler(&encoding_);
  }
  // The declaration lies in the prolog: once that is read, the encoding
  // check has nothing more to see and need not be called for every event.
  void endEncodingCheck() {
    if (!encodingInstalled_) return;
    encodingInstalled_ = false;
    parser_.removeAdvDocHandler(&encoding_);
  }
  ~HandlerRegistration() {
    endEncodingCheck();
    parser_.setContentHandler(nullptr);
    parser_.setErrorHandler(nullptr);
    parser_.setLexicalHandler(nullptr);
    parser_.setEntityResolver(nullptr);
  }
  HandlerRegistration(const HandlerRegistration&) = delete;
  HandlerRegistration& operator=(const HandlerRegistration&) = delete;

 private:
  X::SAX2XMLReader& parser_;
  XmlEncodingHandler& encoding_;
  bool encodingInstalled_ = true;
};

std::vector<XmlQueryResult> recordsOf(const XmlReaderHandler& handler) {
  const XmlQueryResult& root = handler.rootRecord();
  return root.rows.empty() ? std::vector<XmlQueryResult>() : root.rows.front();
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

  // Raises for a path index that is not an integer, before anything is read.
  XmlReaderHandler handler(bytes, length, root, stopPath, ctx);
  XmlEncodingHandler encoding(expectedEncoding, ctx.transcoder);

  try {
    const bool newParser = !ctx.parser;
    if (newParser) {
      ctx.parser = makeParser();
      ctx.source = std::make_unique<X::MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes), length,
                                                          "XML Document", false);
      if (!expectedEncoding.empty()) {
        ctx.source->setEncoding(transcodeFromString(expectedEncoding, ctx.transcoder.get()).get());
      }
    }
    HandlerRegistration registration(*ctx.parser, handler, encoding);
    handler.setTokenStart(ctx.lastOffset);
    bool more = ctx.more;
    if (newParser) {
      more = ctx.parser->parseFirst(*ctx.source, ctx.token);
      ctx.documentEncoding = encoding.getEncoding();
    }
    registration.endEncodingCheck();
    while (more && !handler.done()) {
      ctx.lastOffset = handler.offset();
      handler.resolvePendingStart(ctx.lastOffset);
      handler.setTokenStart(ctx.lastOffset);
      more = ctx.parser->parseNext(ctx.token);
    }
    if (more) handler.resolvePendingStart(handler.offset());
    ctx.more = more;
  } catch (const WrongEncodingException& e) {
    ctx.more = false;
    result = XmlResultSet(1, e.what(), encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::SAXParseException& e) {
    ctx.more = false;
    const std::string message = "Fehler beim Einlesen der XML-Daten in Zeile " +
                                std::to_string(e.getLineNumber()) + " Spalte " +
                                std::to_string(e.getColumnNumber()) + ". Nachricht: \"" +
                                toUtf8(e.getMessage(), ctx.transcoder) + "\"";
    result =
        XmlResultSet(3, message, recordsOf(handler), ctx.documentEncoding, encoding.hasEncodingDeclaration());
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

  result = XmlResultSet(recordsOf(handler), ctx.documentEncoding, encoding.hasEncodingDeclaration());
  return result;
}

}  // namespace tavo::util::xml
