/*
 * Answers questions about the findings of an XML path query, held either as a list of records or
 * as a run of cells in a shared flat store, and resolves references only when text is asked for. A
 * path is first turned into an index; the getters then try the cell at that index, then the
 * record, and treat having neither as having no values. A store is filled in document order, and
 * finish() must group it by cell before values or rows can be reached by position. Once the last
 * result set lets a store go, it is emptied and offered to the next make().
 */
#include "util/xml/XmlResultSet.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/CharInfo.h"
#include "util/Utf8.h"

namespace tavo::util::xml {

namespace {

// Lets getString bind a const reference when a query has no name, without building a temporary
// string.
const std::string kEmpty;

// Encoding names are ASCII; each byte becomes one UTF-16 unit.
std::vector<XMLCh> widen(const std::string& text) {
  // Where char is signed, this copy extends the sign: byte 0xE9 arrives as 0xFFE9. The loop below
  // cuts it back to 0x00E9.
  std::vector<XMLCh> out(text.begin(), text.end());
  for (XMLCh& c : out) c = static_cast<unsigned char>(c);
  // Xerces takes the name as a zero-terminated string, so the terminator has to be part of the
  // vector.
  out.push_back(0);
  return out;
}

// Returns null for each failure instead of throwing, so the constructors can turn it into a
// status.
XmlResultSet::Transcoder makeTranscoder(const std::string& encoding) {
  // The service pointer is null until Xerces has been initialised; without this test the call
  // below would go through a null pointer.
  if (xercesc::XMLPlatformUtils::fgTransService == nullptr) return nullptr;
  try {
    const std::vector<XMLCh> name = widen(encoding);
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    xercesc::XMLTranscoder* made =
        xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(name.data(), code, 128);
    if (code != xercesc::XMLTransService::Ok) {
      delete made;
      return nullptr;
    }
    return XmlResultSet::Transcoder(made);
  } catch (const xercesc::OutOfMemoryException&) {
    return nullptr;
  } catch (const xercesc::XMLException&) {
    return nullptr;
  }
}

std::string transcoderMessage(const std::string& encoding) {
  return "Konnte Transcoder fuer \"" + encoding + "\" nicht initialisieren";
}

// Tests whether the input at p starts with `name`, which must be given in lower case because only
// the input side is folded. Running out of input counts as a mismatch, so nothing at or behind
// `end` is read.
bool equalsIgnoreAsciiCase(const char* p, const char* end, const char* name) {
  for (; *name != '\0'; ++p, ++name) {
    if (p == end) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *name) return false;
  }
  return true;
}

// Returns -1 for anything that is not a digit of the base, which is also how the caller notices
// the closing semicolon. With base 10 the letters a to f are refused.
int digitValue(char c, unsigned base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::string decodeXmlEntities(const char* data, std::size_t length) {
  std::string out;
  if (data == nullptr || length == 0) return out;
  // The result never outgrows the input, so one allocation is enough: the shortest reference, such
  // as "&#9;", takes four bytes, and a character up to 0xFFFF needs at most three in UTF-8.
  out.reserve(length);
  const char* p = data;
  const char* const end = data + length;
  while (p != end) {
    const char* amp = static_cast<const char*>(std::memchr(p, '&', static_cast<std::size_t>(end - p)));
    if (amp == nullptr) {
      out.append(p, end);
      break;
    }
    out.append(p, amp);
    p = amp + 1;
    // An ampersand as the very last byte leaves p at `end`; it then falls through to the named
    // references, matches none of them and yields "".
    if (p != end && *p == '#') {
      ++p;
      unsigned base = 10;
      // Only a lower-case x selects hexadecimal. In "&#X41;" the X is no decimal digit, so the
      // loop stops at once and the missing semicolon makes the result "".
      if (p != end && *p == 'x') {
        base = 16;
        ++p;
      }
      // Accumulated without wrapping: a number beyond the 16-bit range is
      // refused whole instead of being cut to its low bits.
      std::uint64_t number = 0;
      bool digits = false;
      for (;;) {
        // Input that ends inside a number discards the whole value, including text already
        // decoded. This return also guarantees that *p can be read after the loop.
        if (p == end) return std::string();
        const int d = digitValue(*p, base);
        if (d < 0) break;
        // Once the number has passed 32 bits it stays put while further digits are skipped, so it
        // cannot wrap and is still refused below. For "&#99999999999;" it stops at 9999999999, and
        // that is the number the message shows.
        if (number <= 0xFFFFFFFFu) number = number * base + static_cast<unsigned>(d);
        digits = true;
        ++p;
      }
      if (*p != ';') return std::string();
      ++p;
      // Tab, line feed and carriage return stand raw in values as well; the
      // writer gives them as references because a parser would change them.
      const bool whiteSpace = number == 0x9 || number == 0xA || number == 0xD;
      // The range test has to come before the lookup, whose argument is cut to 16 bits: 0x10041
      // would otherwise be looked up as 0x41. "&#;" has no digits and is refused here as number 0.
      if (!digits || number > 0xFFFF ||
          (!whiteSpace && lookupCharInfo(static_cast<std::uint16_t>(number)).permitted == 0)) {
        // The query path is not known here; decodeFirst adds it to the exception on its way out.
        throw XmlResultSet::ParseException("Fehler beim Aufloesen einer XML-Entitaet: Zeichen #" +
                                           std::to_string(number) + " nicht zulaessig bei ");
      }
      writeUtf8(out, static_cast<CodePoint>(number));
      continue;
    }
    // The name includes the semicolon and the length counts it, so p lands behind the whole
    // reference. For "&lt;b", p stands on the l and moves by 3 to the b.
    struct Named {
      const char* name;
      std::size_t length;
      char value;
    };
    static const Named kNamed[] = {
        {"amp;", 4, '&'}, {"apos;", 5, '\''}, {"gt;", 3, '>'}, {"lt;", 3, '<'}, {"quot;", 5, '"'}};
    bool resolved = false;
    for (const Named& n : kNamed) {
      if (equalsIgnoreAsciiCase(p, end, n.name)) {
        out.push_back(n.value);
        p += n.length;
        resolved = true;
        break;
      }
    }
    // An unknown name, or one without its semicolon, gives up the whole value rather than copying
    // the ampersand through.
    if (!resolved) return std::string();
  }
  return out;
}

// Turns the arrays from reading order into groups per cell. It relies on the valueCount and
// rowCount of the cells adding up to the number of recorded values and rows, since the sums become
// positions in the grouped arrays.
void XmlResultStore::finish() {
  // Counting sort by cell: the counts are known, document order stays. The
  // start of each cell serves as its fill cursor and is wound back after.
  std::uint32_t next = 0;
  for (Cell& c : cells) {
    c.firstValue = next;
    next += c.valueCount;
  }
  if (!values.empty()) {
    order.resize(values.size());
    // With counts 2 and 1 and owners 0, 1, 0 the cells start at 0 and 2, and `order` becomes 0, 2,
    // 1. The cursors end at 2 and 3, and subtracting the counts brings back 0 and 2.
    for (std::size_t i = 0; i < values.size(); ++i)
      order[cells[values[i].owner].firstValue++] = static_cast<std::uint32_t>(i);
    for (Cell& c : cells) c.firstValue -= c.valueCount;
  }
  next = 0;
  for (Cell& c : cells) {
    // From here on firstRow no longer names a cell but a position in rowCells; whatever it held
    // during reading is overwritten.
    c.firstRow = next;
    next += c.rowCount;
  }
  if (!rowOwners.empty()) {
    spare_.resize(rowCells.size());
    // Rows are moved themselves, where values are only numbered through `order`. The target must
    // be a second array, because writing into rowCells would overwrite entries not yet read.
    for (std::size_t i = 0; i < rowOwners.size(); ++i) spare_[cells[rowOwners[i]].firstRow++] = rowCells[i];
    for (Cell& c : cells) c.firstRow -= c.rowCount;
    rowCells.swap(spare_);
  }
  rowOwners.clear();
  spare_.clear();
}

// Must be called only for a value marked kWide: the entry is taken without checking that it was
// found. addValue records one for each such value under its number, and as numbers only grow, the
// list is sorted as the binary search needs.
const std::pair<XmlRange, XmlRange>& XmlResultStore::wide(std::uint32_t v) const {
  return std::lower_bound(wideValues.begin(), wideValues.end(), v,
                          [](const auto& entry, std::uint32_t number) { return entry.first < number; })
      ->second;
}

// Vectors keep their capacity when cleared, which is what makes a recycled store worth having.
// Clearing `names` and `declarations` also gives up this store's share in those objects, so a
// waiting store does not keep them alive.
void XmlResultStore::clear() {
  cells.clear();
  names.clear();
  base = nullptr;
  values.clear();
  wideValues.clear();
  declarations.clear();
  order.clear();
  rowCells.clear();
  rowOwners.clear();
  spare_.clear();
}

// One let-go store waits for the next read; taking and leaving it are single
// atomic exchanges, so reads on several threads never wait for each other
// (a read that finds the place empty starts with fresh arrays).
struct XmlResultStoreRecycler {
  // Stores whose arrays grew beyond this are freed rather than kept.
  static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

  static std::atomic<XmlResultStore*>& slot() {
    static std::atomic<XmlResultStore*> kept{nullptr};
    return kept;
  }

  // Counts capacity rather than size, because the store has just been cleared when this is asked.
  // Names, declarations and wide values are left out of the sum.
  static std::size_t bytes(const XmlResultStore& s) {
    return s.cells.capacity() * sizeof(XmlResultStore::Cell) +
           s.values.capacity() * sizeof(XmlResultStore::Value) +
           (s.order.capacity() + s.rowCells.capacity() + s.rowOwners.capacity() + s.spare_.capacity()) *
               sizeof(std::uint32_t);
  }

  // The deleter of the shared pointers from make(). After the exchange s is the store that was
  // waiting before, or null, and that one is deleted; a store over the limit skips the exchange
  // and is deleted itself.
  static void release(XmlResultStore* s) {
    s->clear();
    if (bytes(*s) <= kMaxKeptBytes) s = slot().exchange(s, std::memory_order_acq_rel);
    delete s;
  }

  ~XmlResultStoreRecycler() { delete slot().exchange(nullptr, std::memory_order_acq_rel); }
};

namespace {
// Frees the kept store at exit.
const XmlResultStoreRecycler kRecycler;
}  // namespace

std::shared_ptr<XmlResultStore> XmlResultStore::make() {
  // The exchange leaves null behind, so no two reads can get the same store. Its acquire side
  // pairs with the release in the deleter, so the clearing done on another thread is visible here.
  XmlResultStore* s = XmlResultStoreRecycler::slot().exchange(nullptr, std::memory_order_acq_rel);
  if (s == nullptr) s = new XmlResultStore();
  return std::shared_ptr<XmlResultStore>(s, &XmlResultStoreRecycler::release);
}

// Relies on `declarations` being sorted by value number. The search yields the first entry not
// below v, which may belong to a later value, so the number must be compared before the entry is
// used.
std::shared_ptr<const XmlNamespaceMap> XmlResultStore::declared(const Cell& c, std::uint32_t n) const {
  const std::uint32_t v = valueNumber(c, n);
  const auto found =
      std::lower_bound(declarations.begin(), declarations.end(), v,
                       [](const auto& entry, std::uint32_t number) { return entry.first < number; });
  if (found == declarations.end() || found->first != v) return nullptr;
  return found->second;
}

// Sits behind a shared pointer because a once_flag can be neither copied nor moved, while result
// sets must be. Copies of a set therefore share one flag and one list of records.
struct XmlResultSet::Built {
  std::once_flag once;
  std::vector<XmlQueryResult> records;
};

XmlResultSet::XmlResultSet() : status_(kSuccess), encodingDeclared_(false) {}

XmlResultSet::XmlResultSet(std::vector<XmlQueryResult> records, const std::string& encoding,
                           bool encodingDeclared)
    : records_(std::move(records)),
      status_(kSuccess),
      transcoder_(makeTranscoder(encoding)),
      encodingDeclared_(encodingDeclared) {
  // The records stay readable even when the status becomes kEncodingFailure.
  if (!transcoder_) {
    status_ = kEncodingFailure;
    message_ = transcoderMessage(encoding);
  }
}

XmlResultSet::XmlResultSet(std::int32_t status, const std::string& message, bool encodingDeclared)
    : message_(message), status_(status), encodingDeclared_(encodingDeclared) {}

// Keeps the status and message it is given even when no transcoder can be made; getTranscoder then
// returns null.
XmlResultSet::XmlResultSet(std::int32_t status, const std::string& message,
                           std::vector<XmlQueryResult> records, const std::string& encoding,
                           bool encodingDeclared)
    : records_(std::move(records)),
      message_(message),
      status_(status),
      transcoder_(makeTranscoder(encoding)),
      encodingDeclared_(encodingDeclared) {}

XmlResultSet::XmlResultSet(std::vector<XmlQueryResult> rowRecords, Transcoder transcoder,
                           bool encodingDeclared)
    : records_(std::move(rowRecords)),
      status_(kSuccess),
      transcoder_(std::move(transcoder)),
      encodingDeclared_(encodingDeclared) {}

XmlResultSet::XmlResultSet(std::shared_ptr<const XmlResultStore> store, std::uint32_t first,
                           std::uint32_t count, const std::string& encoding, bool encodingDeclared)
    : XmlResultSet(kSuccess, std::string(), std::move(store), first, count, encoding, encodingDeclared) {
  // The delegated constructor has stored kSuccess by now, so a missing transcoder can still
  // replace it.
  if (!transcoder_) {
    status_ = kEncodingFailure;
    message_ = transcoderMessage(encoding);
  }
}

XmlResultSet::XmlResultSet(std::int32_t status, const std::string& message,
                           std::shared_ptr<const XmlResultStore> store, std::uint32_t first,
                           std::uint32_t count, const std::string& encoding, bool encodingDeclared)
    : message_(message),
      status_(status),
      transcoder_(makeTranscoder(encoding)),
      encodingDeclared_(encodingDeclared) {
  // Without cells the store is not held on to, and the set answers from its empty record list
  // instead. A set that does hold a store also gets the Built that getRecords needs.
  if (store && count > 0) {
    store_ = std::move(store);
    first_ = first;
    count_ = count;
    built_ = std::make_shared<Built>();
  }
}

// Makes a row of a table. It needs a Built of its own, since its run of cells differs from that of
// its parent.
XmlResultSet::XmlResultSet(std::shared_ptr<const XmlResultStore> store, std::uint32_t first,
                           std::uint32_t count, Transcoder transcoder, bool encodingDeclared)
    : store_(std::move(store)),
      first_(first),
      count_(count),
      built_(std::make_shared<Built>()),
      status_(kSuccess),
      transcoder_(std::move(transcoder)),
      encodingDeclared_(encodingDeclared) {}

std::size_t XmlResultSet::count() const { return store_ ? count_ : records_.size(); }

// Expects i below count() and does not check it. The result is null when the query has no name.
const std::string* XmlResultSet::nameAt(std::size_t i) const {
  const std::shared_ptr<const std::string>& name =
      store_ ? store_->nameOf(store_->cells[first_ + i]) : records_[i].name;
  return name.get();
}

// Searches from the front on each call, so of several queries with the same path the first one is
// found. Code reading the same path from many rows can look the index up once and use the index
// getters.
int XmlResultSet::indexOf(const std::string& path) const {
  const std::size_t n = count();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string* name = nameAt(i);
    if (name != nullptr && *name == path) return static_cast<int>(i);
  }
  return -1;
}

// Gives null whenever a store is set, just as cell() gives null without one, so at most one of the
// two answers for an index. The -1 of indexOf is refused by both, which is how unknown paths end
// up without values.
const XmlQueryResult* XmlResultSet::record(int index) const {
  if (store_ || index < 0 || static_cast<std::size_t>(index) >= records_.size()) return nullptr;
  return &records_[static_cast<std::size_t>(index)];
}

const XmlResultStore::Cell* XmlResultSet::cell(int index) const {
  if (!store_ || index < 0 || static_cast<std::uint32_t>(index) >= count_) return nullptr;
  // The index counts within this result set; first_ moves it to the set's run in the shared store.
  return &store_->cells[first_ + static_cast<std::uint32_t>(index)];
}

bool XmlResultSet::hasValue(int index) const { return getValueCount(index) > 0; }
bool XmlResultSet::hasValue(const std::string& path) const { return hasValue(indexOf(path)); }

std::size_t XmlResultSet::getValueCount(int index) const {
  if (const XmlResultStore::Cell* c = cell(index)) return c->valueCount;
  const XmlQueryResult* r = record(index);
  return r == nullptr ? 0 : r->values.size();
}
std::size_t XmlResultSet::getValueCount(const std::string& path) const {
  return getValueCount(indexOf(path));
}

std::string XmlResultSet::decodeFirst(const XmlRange* first, const std::string& path) const {
  if (first == nullptr) return std::string();
  try {
    return decodeXmlEntities(first->data, first->length);
  } catch (ParseException& e) {
    e.setQueryPath(path);
    throw;
  }
}

std::string XmlResultSet::getString(int index) const {
  if (const XmlResultStore::Cell* c = cell(index)) {
    // An empty cell must not reach value(): its firstValue is the start of the next cell's group
    // or the end of `order`. The range is a local copy, and the pointer to it is used only during
    // the call below.
    const XmlRange first = c->valueCount == 0 ? XmlRange() : store_->value(*c, 0);
    return decodeFirst(c->valueCount == 0 ? nullptr : &first,
                       store_->nameOf(*c) ? *store_->nameOf(*c) : kEmpty);
  }
  const XmlQueryResult* r = record(index);
  if (r == nullptr || r->values.empty()) return std::string();
  return decodeFirst(&r->values.front(), r->name ? *r->name : kEmpty);
}

std::string XmlResultSet::getString(const std::string& path) const {
  const int index = indexOf(path);
  if (const XmlResultStore::Cell* c = cell(index)) {
    const XmlRange first = c->valueCount == 0 ? XmlRange() : store_->value(*c, 0);
    return decodeFirst(c->valueCount == 0 ? nullptr : &first, path);
  }
  const XmlQueryResult* r = record(index);
  return decodeFirst(r == nullptr || r->values.empty() ? nullptr : &r->values.front(), path);
}

std::vector<std::string> XmlResultSet::getStrings(int index) const {
  std::vector<std::string> out;
  const std::vector<XmlRange> values = getRawValues(index);
  out.reserve(values.size());
  // The result keeps one entry per value, with "" for a value holding an unreadable reference. A
  // character that is not permitted ends the call with an exception, and the strings decoded so
  // far are lost.
  for (const XmlRange& v : values) out.push_back(decodeXmlEntities(v.data, v.length));
  return out;
}
std::vector<std::string> XmlResultSet::getStrings(const std::string& path) const {
  return getStrings(indexOf(path));
}

std::vector<XmlRange> XmlResultSet::getRawValues(int index) const {
  if (const XmlResultStore::Cell* c = cell(index)) {
    std::vector<XmlRange> out;
    out.reserve(c->valueCount);
    for (std::uint32_t i = 0; i < c->valueCount; ++i) out.push_back(store_->value(*c, i));
    return out;
  }
  const XmlQueryResult* r = record(index);
  return r == nullptr ? std::vector<XmlRange>() : r->values;
}
std::vector<XmlRange> XmlResultSet::getRawValues(const std::string& path) const {
  return getRawValues(indexOf(path));
}

XmlRange XmlResultSet::getRawElement(int index, std::size_t n) const {
  if (const XmlResultStore::Cell* c = cell(index)) {
    // The check comes before n is narrowed to 32 bits; cut first, 2^32 would pass as value 0. A
    // missing value gives a null pointer, whereas an attribute's value gives an empty range that
    // still points at the value.
    if (n >= c->valueCount) return XmlRange();
    return store_->rawElement(*c, static_cast<std::uint32_t>(n));
  }
  const XmlQueryResult* r = record(index);
  if (r == nullptr || r->values.empty() || n >= r->values.size()) return XmlRange();
  // Attribute values at the end of the list have no entry of their own.
  if (n >= r->rawElements.size()) return XmlRange{r->values[n].data, 0};
  return r->rawElements[n];
}
XmlRange XmlResultSet::getRawElement(const std::string& path, std::size_t n) const {
  return getRawElement(indexOf(path), n);
}

std::vector<XmlNamespaceMap> XmlResultSet::getNamespaceMappings(int index) const {
  std::vector<XmlNamespaceMap> out;
  if (const XmlResultStore::Cell* c = cell(index)) {
    out.reserve(c->valueCount);
    for (std::uint32_t i = 0; i < c->valueCount; ++i) {
      const std::shared_ptr<const XmlNamespaceMap> declared = store_->declared(*c, i);
      // A value without declarations gets an empty map, so position i in the result belongs to
      // value i.
      out.push_back(declared ? *declared : XmlNamespaceMap());
    }
    return out;
  }
  const XmlQueryResult* r = record(index);
  if (r == nullptr) return out;
  out.reserve(r->values.size());
  for (std::size_t i = 0; i < r->values.size(); ++i) {
    const XmlNamespaceMap* declared =
        i < r->namespaceMappings.size() ? r->namespaceMappings[i].get() : nullptr;
    out.push_back(declared != nullptr ? *declared : XmlNamespaceMap());
  }
  return out;
}
std::vector<XmlNamespaceMap> XmlResultSet::getNamespaceMappings(const std::string& path) const {
  return getNamespaceMappings(indexOf(path));
}

std::string XmlResultSet::getQueryPath(int index) const {
  if (const XmlResultStore::Cell* c = cell(index))
    return store_->nameOf(*c) ? *store_->nameOf(*c) : std::string();
  const XmlQueryResult* r = record(index);
  return r != nullptr && r->name ? *r->name : std::string();
}
std::string XmlResultSet::getQueryPath(const std::string& path) const { return getQueryPath(indexOf(path)); }

std::vector<XmlResultSet> XmlResultSet::getTable(int index) const {
  std::vector<XmlResultSet> table;
  if (const XmlResultStore::Cell* c = cell(index)) {
    table.reserve(c->rowCount);
    for (std::uint32_t i = 0; i < c->rowCount; ++i) {
      // With firstRow 3 and rowCount 2 the rows start at the cells named by rowCells[3] and
      // rowCells[4]; if the latter is 10 and childCount is 3, that row is cells 10 to 12. Each row
      // holds the store, so it may outlive its parent. The constructor is private, which rules out
      // emplace_back here.
      table.push_back(XmlResultSet(store_, store_->rowCells[c->firstRow + i], c->childCount, transcoder_,
                                   encodingDeclared_));
    }
    return table;
  }
  const XmlQueryResult* r = record(index);
  if (r == nullptr) return table;
  table.reserve(r->rows.size());
  // Here each row's records are copied into its result set, unlike the store's rows, which only
  // refer to cells.
  for (const auto& row : r->rows) table.emplace_back(row, transcoder_, encodingDeclared_);
  return table;
}
std::vector<XmlResultSet> XmlResultSet::getTable(const std::string& path) const {
  return getTable(indexOf(path));
}

XmlResultSet XmlResultSet::getFirstRow(int index) const {
  if (const XmlResultStore::Cell* c = cell(index)) {
    // The set returned for a missing row has no transcoder and no records, so its getters answer
    // as for unknown queries.
    if (c->rowCount == 0) return XmlResultSet(kNoResults, "No results", encodingDeclared_);
    return XmlResultSet(store_, store_->rowCells[c->firstRow], c->childCount, transcoder_, encodingDeclared_);
  }
  const XmlQueryResult* r = record(index);
  if (r == nullptr || r->rows.empty()) return XmlResultSet(kNoResults, "No results", encodingDeclared_);
  return XmlResultSet(r->rows.front(), transcoder_, encodingDeclared_);
}
XmlResultSet XmlResultSet::getFirstRow(const std::string& path) const { return getFirstRow(indexOf(path)); }

// The record of a cell as the reader's records have always looked: whole
// elements up to the last element value, declarations up to the last value
// that has any, child names once a row exists.
XmlQueryResult XmlResultSet::build(std::uint32_t index) const {
  // The index counts within the whole store, not from first_, so that the recursion can pass on
  // the cells of rows directly.
  const XmlResultStore& s = *store_;
  const XmlResultStore::Cell& c = s.cells[index];
  XmlQueryResult r;
  r.name = s.nameOf(c);
  std::uint32_t elements = 0;
  std::uint32_t declared = 0;
  r.values.reserve(c.valueCount);
  for (std::uint32_t i = 0; i < c.valueCount; ++i) {
    r.values.push_back(s.value(c, i));
    // Both counters end one behind the last hit. For element, attribute, element, attribute
    // `elements` becomes 3: the attribute in between gets an empty range, the last one no entry,
    // and getRawElement fills that gap for records.
    if (!s.isAttribute(c, i)) elements = i + 1;
    if (s.declared(c, i)) declared = i + 1;
  }
  for (std::uint32_t i = 0; i < elements; ++i) r.rawElements.push_back(s.rawElement(c, i));
  for (std::uint32_t i = 0; i < declared; ++i) r.namespaceMappings.push_back(s.declared(c, i));
  if (c.rowCount > 0) {
    // The names can be taken from the first row, because each row is a run of childCount cells in
    // the order of the child queries.
    const std::uint32_t firstCell = s.rowCells[c.firstRow];
    for (std::uint32_t i = 0; i < c.childCount; ++i) r.childNames.push_back(s.nameOf(s.cells[firstCell + i]));
  }
  r.rows.reserve(c.rowCount);
  for (std::uint32_t row = 0; row < c.rowCount; ++row) {
    const std::uint32_t firstCell = s.rowCells[c.firstRow + row];
    std::vector<XmlQueryResult> cells;
    cells.reserve(c.childCount);
    // A child may be a table itself, so this recurses as deep as the table queries are nested.
    for (std::uint32_t i = 0; i < c.childCount; ++i) cells.push_back(build(firstCell + i));
    r.rows.push_back(std::move(cells));
  }
  return r;
}

const std::vector<XmlQueryResult>& XmlResultSet::getRecords() const {
  if (!store_) return records_;
  // Whichever copy comes first does the building, and the others wait for it and then see the same
  // list. The reference returned stays valid as long as one of the copies sharing it exists.
  std::call_once(built_->once, [this] {
    built_->records.reserve(count_);
    for (std::uint32_t i = 0; i < count_; ++i) built_->records.push_back(build(first_ + i));
  });
  return built_->records;
}

}  // namespace tavo::util::xml
