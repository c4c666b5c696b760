#include "util/xml/internal/XmlReaderHandler.h"

#include <algorithm>
#include <cstring>

#include <xercesc/util/XMLString.hpp>

#include "util/xml/XmlLimits.h"
#include "util/xml/internal/ParserText.h"
#include "util/xml/internal/StartTagScanner.h"

namespace tavo::util::xml {

namespace X = xercesc;

// The steps of the tag handlers and of recording are defined inline: they
// run for every tag, and in position-independent code a function that the
// dynamic linker could replace is never inlined otherwise.

// ---- set-up ----------------------------------------------------------------

XmlReaderHandler::XmlReaderHandler(const char* data, std::size_t length, const XmlQueryNode& root,
                                   const std::string& stopPath, XmlReaderContext& context,
                                   const DocumentForm& form, bool ownContext)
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

XmlReaderHandler::Findings XmlReaderHandler::takeRecords() {
  Findings f;
  const XmlResultStore::Cell& root = store_->cells.front();
  if (root.rowCount == 0) return f;
  f.first = root.firstRow;
  f.count = root.childCount;
  store_->finish();
  f.store = std::move(store_);
  return f;
}

void XmlReaderHandler::numberNames(XmlQueryMatcher& matcher) {
  matcher.nameNumber = static_cast<std::uint32_t>(store_->names.size());
  store_->names.push_back(matcher.name);
  for (auto& child : matcher.children) numberNames(*child);
}

// The names that steps give at each position, as the parser writes them,
// for passing over what no query reaches. False when that cannot be told
// from the names alone ("//", names beyond ASCII).
bool XmlReaderHandler::collectNames(XmlQueryMatcher& matcher) {
  if (matcher.automaton) return false;
  // Numbers for every step before anything can fail: a matcher has them
  // all or none.
  for (const XmlPathStep& step : matcher.steps) {
    matcher.stepIds.push_back(step.kind == XmlPathStep::kElement ? context_.siblings.idOf(step.name)
                                                                 : SiblingCounter::kNoId);
  }
  for (std::size_t i = 0; i < matcher.steps.size(); ++i) {
    if (!addStepName(matcher.steps[i], i, i + 1 == matcher.steps.size())) return false;
  }
  for (const auto& child : matcher.children) {
    if (!collectNames(*child)) return false;
  }
  return true;
}

// Adds the name of the step at `position` to its table; false for a "//"
// or a name beyond ASCII.
bool XmlReaderHandler::addStepName(const XmlPathStep& step, std::size_t position, bool last) {
  if (step.kind == XmlPathStep::kDescendant) return false;
  std::u16string name;
  for (unsigned char c : step.name) {
    if (c >= 0x80) return false;
    name.push_back(c);
  }
  StepNames& table = step.kind == XmlPathStep::kAttribute ? attributeNames_ : elementNames_;
  if (table.size() <= position) table.resize(position + 1);
  std::vector<StepName>& names = table[position];
  auto found =
      std::find_if(names.begin(), names.end(), [&name](const StepName& n) { return n.name == name; });
  if (found == names.end()) {
    names.push_back(StepName{std::move(name), last, context_.siblings.idOf(step.name)});
  } else {
    found->last = found->last || last;
  }
  return true;
}

void XmlReaderHandler::keyChildren(XmlQueryMatcher& matcher) {
  for (std::size_t i = 0; i < matcher.children.size(); ++i) {
    XmlQueryMatcher& child = *matcher.children[i];
    matcher.childKeys[i] = keyOf(matcher, child);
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

// The key of a child whose numbered step list ends with a name below its
// parent's; no key (kNoId) for the others.
XmlQueryMatcher::ChildKey XmlReaderHandler::keyOf(const XmlQueryMatcher& matcher,
                                                  const XmlQueryMatcher& child) {
  if (child.automaton || child.stepIds.empty() || child.steps.size() <= matcher.steps.size()) return {};
  const XmlPathStep& last = child.steps.back();
  const bool single = child.steps.size() == matcher.steps.size() + 1 && last.index == -1;
  if (last.kind == XmlPathStep::kElement)
    return XmlQueryMatcher::ChildKey{child.steps.size(), child.stepIds.back(), false, single};
  if (last.kind == XmlPathStep::kAttribute) {
    // Numbered with the other step names already.
    return XmlQueryMatcher::ChildKey{child.steps.size(), context_.siblings.idOf(last.name), true, single};
  }
  return {};
}

// ---- start and end tags -----------------------------------------------------

void XmlReaderHandler::startElement(const XMLCh* const, const XMLCh* const localname,
                                    const XMLCh* const qname, const X::Attributes& attributes) {
  if (registration_ != nullptr) endProlog();
  const StepName* named = nullptr;
  if (pruning_ && (unreached_ > 0 || (named = elementNamed(localname)) == nullptr)) {
    passOverElement();
    return;
  }
  checkXmlDepth(context_.elementStarts.size() + 1, locator_);
  const std::size_t localLength = enterElement(localname, named);
  // The element's own ranges where a step list may end at it, and its
  // attributes where some step names them; the others give no value.
  const bool valueHere = named == nullptr || named->last;
  const bool attributesNamed = attributesMayGiveValues(attributes);
  const OpenElement none{kNoOffset, kNoOffset, 0};
  const OpenElement tag = valueHere || attributesNamed
                              ? locateStartTag(qname, localname, localLength, attributes.getLength())
                              : none;
  context_.elementStarts.push_back(valueHere ? tag : none);
  if (hasStopPath_ && stopMatches()) {
    done_ = true;
  } else if (attributesNamed) {
    readAttributes(attributes, tag.startTag, tag.afterStartTag);
  }
  // Also after a stop, so that the element's end (in a later call over the
  // same context) pops its own level.
  context_.prefixMappings.emplace_back();
}

// Neither the element nor anything inside it can give a value. Nor do its
// declarations: they go to the level of its parent's children, where nothing
// is recorded before they end.
inline void XmlReaderHandler::passOverElement() {
  checkXmlDepth(context_.elementStarts.size() + unreached_ + 1, locator_);
  ++unreached_;
}

// Enters the element into the element path and opens the level of its
// children; gives the local name's length in code units where it is known
// without counting, else npos.
inline std::size_t XmlReaderHandler::enterElement(const XMLCh* localname, const StepName* named) {
  XmlPathStep& step = pathEntry();
  std::uint32_t& id = context_.nameIds[context_.pathDepth];
  std::size_t localLength = std::string::npos;
  if (named != nullptr) {
    // A step's name, numbered when the steps were read. Passing over is
    // only done where every step list compares element names by their
    // numbers: the entry's name text is never read, and is left as it is.
    id = named->id;
    localLength = named->name.size();
  } else {
    localLength = nameFromParser(step, id, localname);
  }
  step.index = context_.siblings.count(id);
  step.kind = XmlPathStep::kElement;
  enterStep();
  context_.siblings.push();
  return localLength;
}

// The parser hands over the same name text for every element of a name: a
// cache by its address, checked against the text, spares converting and
// looking up the name again. Sets the entry's name and `id`; gives the
// name's length where the cache knew it, else npos.
inline std::size_t XmlReaderHandler::nameFromParser(XmlPathStep& step, std::uint32_t& id,
                                                    const XMLCh* localname) {
  NameCacheEntry& cached = cacheEntry(localname);
  if (cached.text == localname && context_.siblings.spells(cached.id, localname)) {
    if (id != cached.id) step.name = context_.siblings.nameOf(cached.id);
    id = cached.id;
    return step.name.size();
  }
  assignUtf8(step.name, localname, context_.transcoder);
  id = context_.siblings.idOf(step.name);
  cached = NameCacheEntry{localname, id};
  return std::string::npos;
}

inline bool XmlReaderHandler::attributesMayGiveValues(const X::Attributes& attributes) const {
  if (attributes.getLength() == 0) return false;
  if (!pruning_) return true;
  const std::size_t depth = context_.pathDepth;
  return depth < attributeNames_.size() && !attributeNames_[depth].empty();
}

// The parser stands behind the start tag, which holds no other "<" than its
// first (attribute values may not).
inline OpenElement XmlReaderHandler::locateStartTag(const XMLCh* qname, const XMLCh* localname,
                                                    std::size_t localLength, XMLSize_t attributeCount) const {
  // An unprefixed element's qualified name is its local name.
  const std::size_t qnameLength =
      qname == localname && localLength != std::string::npos ? localLength : X::XMLString::stringLen(qname);
  const std::uint64_t afterStartTag = offset();
  std::uint64_t startTag = kNoOffset;
  if (attributeCount == 0) {
    startTag = tagAt(afterStartTag, qnameLength + 2);                             // "<name>"
    if (startTag == kNoOffset) startTag = tagAt(afterStartTag, qnameLength + 3);  // "<name/>"
  }
  if (startTag == kNoOffset) startTag = lastOpen(afterStartTag);
  return OpenElement{afterStartTag, startTag, qnameLength};
}

inline void XmlReaderHandler::readAttributes(const X::Attributes& attributes, std::uint64_t startTag,
                                             std::uint64_t afterStartTag) {
  const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(afterStartTag, length_));
  StartTagScanner scan(data_, static_cast<std::size_t>(std::min<std::uint64_t>(startTag, limit)), limit);
  const XMLSize_t count = attributes.getLength();
  XmlRange value;
  for (XMLSize_t i = 0; i < count && scan.next(value); ++i) {
    if (completes(recordAttribute(attributes.getLocalName(i), value))) {
      done_ = true;
      return;
    }
  }
}

// Records the attribute's value as the element path's last entry; whether a
// value was recorded.
inline bool XmlReaderHandler::recordAttribute(const XMLCh* localName, const XmlRange& value) {
  const StepName* named = nullptr;
  if (pruning_ && (named = namedAt(attributeNames_, context_.pathDepth, localName)) == nullptr) return false;
  XmlPathStep& step = pathEntry();
  context_.nameIds[context_.pathDepth] = SiblingCounter::kNoId;
  if (named != nullptr) {
    step.name = context_.siblings.nameOf(named->id);
  } else {
    assignUtf8(step.name, localName, context_.transcoder);
  }
  step.index = -1;
  step.kind = XmlPathStep::kAttribute;
  enterStep();
  attributeId_ = named != nullptr ? named->id : SiblingCounter::kNoId;
  const bool recorded = record(value, true);
  attributeId_ = SiblingCounter::kNoId;
  popStep();
  return recorded;
}

void XmlReaderHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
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
    if (completes(record(value, false))) done_ = true;
  }
  context_.elementStarts.pop_back();
  if (context_.elementStarts.empty()) context_.rootEnd = offset();
  popStep();
  context_.siblings.pop();
}

void XmlReaderHandler::startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) {
  std::shared_ptr<XmlNamespaceMap>& level = context_.prefixMappings.back();
  if (!level) {
    level = std::make_shared<XmlNamespaceMap>();
  } else if (level.use_count() > 1) {
    level = std::make_shared<XmlNamespaceMap>(*level);  // recorded values keep the old state
  }
  (*level)[toUtf8(prefix, context_.transcoder)] = toUtf8(uri, context_.transcoder);
}

void XmlReaderHandler::startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
  refuseXmlDoctype(locator_);
}

// ---- names, path and offsets ------------------------------------------------

// A range of the input, cut to its bounds: offsets of the parser that do
// not lie inside the buffer never become pointers outside it.
inline XmlRange XmlReaderHandler::range(std::uint64_t begin, std::uint64_t end) const {
  if (begin > length_) begin = length_;
  if (end > length_) end = length_;
  if (end < begin) end = begin;
  return XmlRange{data_ + begin, static_cast<std::size_t>(end - begin)};
}

inline const XmlReaderHandler::StepName* XmlReaderHandler::namedAt(const StepNames& table,
                                                                   std::size_t position, const XMLCh* text) {
  if (position >= table.size() || text == nullptr) return nullptr;
  for (const StepName& step : table[position]) {
    const std::u16string& name = step.name;
    std::size_t i = 0;
    while (i < name.size() && text[i] != 0 && text[i] == name[i]) ++i;
    if (i == name.size() && text[i] == 0) return &step;
  }
  return nullptr;
}

// The step name at the current depth that `text` spells, through the name
// cache where the parser's text was met before.
inline const XmlReaderHandler::StepName* XmlReaderHandler::elementNamed(const XMLCh* text) {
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
inline XmlPathStep& XmlReaderHandler::pathEntry() {
  if (context_.elementPath.size() == context_.pathDepth) {
    context_.elementPath.emplace_back();
    context_.nameIds.push_back(SiblingCounter::kNoId);
  }
  return context_.elementPath[context_.pathDepth];
}

// Makes the step filled in at pathDepth part of the element path.
inline void XmlReaderHandler::enterStep() {
  const std::size_t depth = context_.pathDepth++;
  for (StepAutomaton* a : automata_) a->enter(depth, context_.elementPath[depth]);
}

inline bool XmlReaderHandler::stopMatches() const {
  if (stopAutomaton_ && stopAutomaton_->usable()) return stopAutomaton_->result(context_.pathDepth) == 2;
  return matchFrom(stopSteps_, 0, path(), 0) == 2;
}

// The start of the tag that ends at `end`, when it is `units` bytes long:
// in one-byte forms a tag of that many characters is at least that long,
// so the byte there lies in the tag, and only the tag's first is a "<".
// kNoOffset when it is not (white space in the tag, names of wider
// characters).
inline std::uint64_t XmlReaderHandler::tagAt(std::uint64_t end, std::size_t units) const {
  if (form_.width != 1 || end > length_ || end < units + form_.markLength) return kNoOffset;
  const std::uint64_t p = end - units;
  return data_[p] == '<' ? p : kNoOffset;
}

// The offset of the last "<" before `before`, counted in the document's
// code units; `before` itself when there is none.
inline std::uint64_t XmlReaderHandler::lastOpen(std::uint64_t before) const {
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

// ---- matching and recording -------------------------------------------------

// matchXmlPath: steps with "//" through their automaton; the usual steps
// without are tested from the innermost level out, where names differ.
// `known` steps are known to match already (those of a parent inside whose
// match the element lies).
inline int XmlReaderHandler::matchSteps(XmlQueryMatcher& matcher, std::size_t known) const {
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

inline int XmlReaderHandler::walkSteps(const XmlQueryMatcher& matcher, std::size_t known) const {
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

// Records the value into the children of `matcher` that match the element
// path, and below those whose match the element lies inside; whether any
// recorded it.
inline bool XmlReaderHandler::recordBelow(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute) {
  if (context_.pathDepth <= matcher.keyDepth && (!attribute || attributeId_ != SiblingCounter::kNoId))
    return recordKeyedChildren(matcher, value, attribute);
  return recordEachChild(matcher, value, attribute);
}

// The keys below say which children can match: none above their depth, at
// it those of the innermost entry's name and kind.
inline bool XmlReaderHandler::recordKeyedChildren(XmlQueryMatcher& matcher, const XmlRange& value,
                                                  bool attribute) {
  if (context_.pathDepth < matcher.keyDepth) return false;
  const std::uint32_t id = attribute ? attributeId_ : innermostNameId();
  const auto& table = attribute ? matcher.attributeChildren : matcher.elementChildren;
  if (id >= table.size()) return false;
  const std::size_t known = matcher.automaton ? 0 : matcher.steps.size();
  bool recorded = false;
  for (const std::uint32_t i : table[id]) {
    // The parent's steps match (the element lies inside its match) and the
    // entry has the name and kind of the child's one step.
    if (matcher.childKeys[i].single && !matcher.automaton) {
      recorded = recordAt(*matcher.children[i], value, attribute) || recorded;
    } else {
      recorded = recordChild(*matcher.children[i], known, value, attribute) || recorded;
    }
  }
  return recorded;
}

inline bool XmlReaderHandler::recordEachChild(XmlQueryMatcher& matcher, const XmlRange& value,
                                              bool attribute) {
  const std::size_t known = matcher.automaton ? 0 : matcher.steps.size();
  bool recorded = false;
  for (std::size_t i = 0; i < matcher.children.size(); ++i) {
    if (keyRulesOut(matcher.childKeys[i], attribute)) continue;
    recorded = recordChild(*matcher.children[i], known, value, attribute) || recorded;
  }
  return recorded;
}

// A step list that ends with an element name holds nothing above its own
// depth and ends at its depth only at an element of that name. An attribute
// is only ever the last entry of the element path.
inline bool XmlReaderHandler::keyRulesOut(const XmlQueryMatcher::ChildKey& key, bool attribute) const {
  if (key.lastId == SiblingCounter::kNoId) return false;
  const std::size_t depth = context_.pathDepth;
  if (key.attribute) {
    return !attribute || depth != key.depth ||
           (attributeId_ != SiblingCounter::kNoId && attributeId_ != key.lastId);
  }
  return depth <= key.depth && (depth < key.depth || innermostNameId() != key.lastId);
}

inline bool XmlReaderHandler::recordChild(XmlQueryMatcher& child, std::size_t known, const XmlRange& value,
                                          bool attribute) {
  const int match = matchSteps(child, known);
  if (match == 1) return recordBelow(child, value, attribute);
  if (match == 2) return recordAt(child, value, attribute);
  return false;
}

inline bool XmlReaderHandler::recordAt(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute) {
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
  if (!matcher.children.empty() && store.cells[at].rowCount < store.cells[at].valueCount) newRow(matcher, at);
  clearBelow(matcher);
  if (!matcher.children.empty()) matcher.current = XmlResultStore::kNone;
  return true;
}

// Finds the cell that receives the matcher's values now: through the
// nearest ancestor that has one, opening rows on the way down (a row of
// the ancestor only when it has none yet).
inline void XmlReaderHandler::resolve(XmlQueryMatcher& matcher) {
  XmlQueryMatcher& parent = *matcher.parent;
  const bool opened = parent.current == XmlResultStore::kNone;
  if (opened) resolve(parent);
  if (opened || store_->cells[parent.current].rowCount == 0) newRow(parent, parent.current);
  matcher.current = store_->cells[parent.current].firstRow + static_cast<std::uint32_t>(matcher.slot);
}

// Appends a row of empty cells, one per child query, to the cell `owner`.
inline void XmlReaderHandler::newRow(const XmlQueryMatcher& matcher, std::uint32_t owner) {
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

inline void XmlReaderHandler::clearBelow(XmlQueryMatcher& matcher) {
  for (auto& child : matcher.children) {
    child->current = XmlResultStore::kNone;
    clearBelow(*child);
  }
}

inline bool XmlReaderHandler::isComplete(const XmlQueryMatcher& matcher) const {
  if (!matcher.steps.empty() && (matcher.current == XmlResultStore::kNone ||
                                 store_->cells[matcher.current].valueCount < matcher.limit)) {
    return false;
  }
  for (const auto& child : matcher.children) {
    if (!isComplete(*child)) return false;
  }
  return true;
}

// ---- registration -----------------------------------------------------------

HandlerRegistration::HandlerRegistration(X::SAX2XMLReader& parser, XmlReaderHandler& handler,
                                         XmlEncodingHandler& encoding, DeclarationCheck& declaration)
    : parser_(parser), encoding_(encoding), declaration_(declaration) {
  parser_.setContentHandler(&handler);
  parser_.setErrorHandler(&handler);
  parser_.setLexicalHandler(&handler);
  parser_.installAdvDocHandler(&encoding_);
  parser_.installAdvDocHandler(&declaration_);
}

void HandlerRegistration::endEncodingCheck() {
  if (!encodingInstalled_) return;
  encodingInstalled_ = false;
  parser_.removeAdvDocHandler(&declaration_);
  parser_.removeAdvDocHandler(&encoding_);
}

HandlerRegistration::~HandlerRegistration() {
  endEncodingCheck();
  parser_.setContentHandler(nullptr);
  parser_.setErrorHandler(nullptr);
  parser_.setLexicalHandler(nullptr);
}

// The prolog is read: the declaration checks have nothing more to see.
void XmlReaderHandler::endProlog() {
  registration_->endEncodingCheck();
  registration_ = nullptr;
}

}  // namespace tavo::util::xml
