// The result of a path query over an XML document (see XmlReader.h): per
// query the values found, kept as byte ranges into the caller's input and
// decoded only when read, and for a table query its rows, each again a result
// set. The outcome of the read is a status with a German message.
//
//   XmlResultSet rs;
//   readXmlValues(rs, text.data(), text.size(), query, "", nullptr, "UTF-8");
//   if (rs.hasError()) log(rs.getMessage());
//   for (const XmlResultSet& row : rs.getTable(0)) use(row.getString("Text"));
//
// Ownership: a result set and every row taken from it point into the input
// buffer; the caller keeps that buffer alive and unchanged while they are used.
// Result sets are values; copies share the transcoder, the query-name texts
// and the findings of the read (one store for the read and all its rows),
// which are only read, so copies may be used on different threads. A read's
// records (getRecords) are built once, on first use, under a once-flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/util/TransService.hpp>

namespace tavo::util::xml {

// A byte range into the caller's input.
struct XmlRange {
  const char* data = nullptr;
  std::size_t length = 0;

  std::string str() const { return data == nullptr ? std::string() : std::string(data, length); }
};

using XmlNamespaceMap = std::map<std::string, std::string>;

// One query's findings within one row (or at the top level).
struct XmlQueryResult {
  std::shared_ptr<const std::string> name;  // the query's path text
  std::vector<XmlRange> values;             // undecoded, in document order
  // The declarations of the value's element, shared with the other values
  // read under them; an empty pointer, or a value behind the end of the
  // list, declares none.
  std::vector<std::shared_ptr<const XmlNamespaceMap>> namespaceMappings;
  std::vector<std::shared_ptr<const std::string>> childNames;
  std::vector<std::vector<XmlQueryResult>> rows;  // one per occurrence of a table query
  // Whole elements; an empty range at the value for an attribute value, and
  // no entry for attribute values behind the last element.
  std::vector<XmlRange> rawElements;
};

// The findings of one read in a few flat arrays, shared by the result set
// of the read and the row result sets taken from it: a cell per query and
// row, the values of each cell side by side, and a row as a run of cells,
// one per child query. Built by the reader; the result set answers from it.
struct XmlResultStore {
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Cell {
    std::uint32_t name = 0;        // into names
    std::uint32_t firstValue = 0;  // into the value arrays, once finished
    std::uint32_t valueCount = 0;
    // While reading the first cell of the newest row; once finished the
    // first of the cell's rows in rowCells.
    std::uint32_t firstRow = kNone;
    std::uint32_t rowCount = 0;
    std::uint32_t childCount = 0;  // cells per row
  };
  // A value in document order: its offset from `base` and length, its whole
  // element as the bytes before and behind it (kAttribute for an attribute's
  // value, which has none), and the cell that owns it. A value whose ranges
  // do not fit these fields is kWide and kept whole in wideValues. A third
  // of the size of two pointer ranges: a large read writes less memory.
  struct Value {
    std::uint64_t begin = 0;
    std::uint32_t length = 0;
    std::uint32_t before = 0;
    std::uint32_t after = 0;
    std::uint32_t owner = 0;
  };
  static constexpr std::uint32_t kAttribute = 0xFFFFFFFFu;
  static constexpr std::uint32_t kWide = 0xFFFFFFFEu;

  std::vector<Cell> cells;
  std::vector<std::shared_ptr<const std::string>> names;  // the query paths, one per query
  const char* base = nullptr;                             // the input the values lie in
  std::vector<Value> values;
  // By value number: the value and its whole element (no data for an
  // attribute's value).
  std::vector<std::pair<std::uint32_t, std::pair<XmlRange, XmlRange>>> wideValues;
  // Declarations only for the values that have any, by value number.
  std::vector<std::pair<std::uint32_t, std::shared_ptr<const XmlNamespaceMap>>> declarations;
  std::vector<std::uint32_t> order;     // once finished: the value numbers grouped by cell
  std::vector<std::uint32_t> rowCells;  // per row its first cell
  // While reading, the cell of each row, in document order.
  std::vector<std::uint32_t> rowOwners;

  // Appends a value of the cell `owner`: an attribute's without `element`.
  void addValue(const XmlRange& value, const XmlRange* element, std::uint32_t owner) {
    Value v;
    v.begin = static_cast<std::uint64_t>(value.data - base);
    v.owner = owner;
    if (value.length < kWide) {
      v.length = static_cast<std::uint32_t>(value.length);
      if (element == nullptr) {
        v.before = kAttribute;
        values.push_back(v);
        return;
      }
      const char* const end = value.data + value.length;
      const char* const elementEnd = element->data + element->length;
      if (element->data <= value.data && elementEnd >= end &&
          static_cast<std::size_t>(value.data - element->data) < kWide &&
          static_cast<std::size_t>(elementEnd - end) < kWide) {
        v.before = static_cast<std::uint32_t>(value.data - element->data);
        v.after = static_cast<std::uint32_t>(elementEnd - end);
        values.push_back(v);
        return;
      }
    }
    v.length = 0;
    v.before = kWide;
    wideValues.emplace_back(static_cast<std::uint32_t>(values.size()),
                            std::make_pair(value, element == nullptr ? XmlRange() : *element));
    values.push_back(v);
  }

  const std::shared_ptr<const std::string>& nameOf(const Cell& c) const { return names[c.name]; }
  // The n-th value of a cell, and what belongs to it.
  std::uint32_t valueNumber(const Cell& c, std::uint32_t n) const { return order[c.firstValue + n]; }
  XmlRange value(const Cell& c, std::uint32_t n) const {
    const std::uint32_t v = valueNumber(c, n);
    const Value& s = values[v];
    if (s.before == kWide) return wide(v).first;
    return XmlRange{base + s.begin, s.length};
  }
  bool isAttribute(const Cell& c, std::uint32_t n) const {
    const std::uint32_t v = valueNumber(c, n);
    const Value& s = values[v];
    return s.before == kAttribute || (s.before == kWide && wide(v).second.data == nullptr);
  }
  XmlRange rawElement(const Cell& c, std::uint32_t n) const {
    const std::uint32_t v = valueNumber(c, n);
    const Value& s = values[v];
    if (s.before == kAttribute) return XmlRange{base + s.begin, 0};
    if (s.before == kWide) {
      const auto& ranges = wide(v);
      return ranges.second.data == nullptr ? XmlRange{ranges.first.data, 0} : ranges.second;
    }
    return XmlRange{base + s.begin - s.before, std::size_t{s.before} + s.length + s.after};
  }
  // Empty when the value's element declares nothing.
  std::shared_ptr<const XmlNamespaceMap> declared(const Cell& c, std::uint32_t n) const;

  // Groups the values and rows by their cells, keeping document order.
  void finish();

  // An empty store for a read. A store that is let go keeps its arrays for
  // the next read: a large read's arrays are big enough to be given back to
  // the system when freed, and paging them in afresh on every read costs
  // more than recording into them.
  static std::shared_ptr<XmlResultStore> make();

 private:
  std::vector<std::uint32_t> spare_;  // the other half of the row grouping
  const std::pair<XmlRange, XmlRange>& wide(std::uint32_t v) const;
  void clear();
  friend struct XmlResultStoreRecycler;
};

class XmlResultSet {
 public:
  // A reference that cannot be used as a value; getString adds the query path.
  class ParseException : public std::runtime_error {
   public:
    explicit ParseException(const std::string& message) : std::runtime_error(message) {}
    ~ParseException() override = default;
    const std::string& getQueryPath() const { return queryPath_; }
    void setQueryPath(const std::string& path) { queryPath_ = path; }

   private:
    std::string queryPath_;
  };

  using Transcoder = std::shared_ptr<xercesc::XMLTranscoder>;

  // Statuses (getStatus); every one but kSuccess is an error.
  static constexpr std::int32_t kSuccess = 0;
  static constexpr std::int32_t kEncodingFailure = 1;  // a wrong encoding, or no transcoder for it
  static constexpr std::int32_t kXmlLibraryError = 2;
  static constexpr std::int32_t kParseError = 3;
  static constexpr std::int32_t kNoResults = 5;  // getFirstRow of a query without rows

  XmlResultSet();
  // A successful read; kEncodingFailure when no transcoder exists for
  // `encoding`.
  XmlResultSet(std::vector<XmlQueryResult> records, const std::string& encoding, bool encodingDeclared);
  // A failure without records.
  XmlResultSet(std::int32_t status, const std::string& message, bool encodingDeclared);
  XmlResultSet(std::int32_t status, const std::string& message, std::vector<XmlQueryResult> records,
               const std::string& encoding, bool encodingDeclared);
  // A table row sharing its parent's transcoder.
  XmlResultSet(std::vector<XmlQueryResult> rowRecords, Transcoder transcoder, bool encodingDeclared);
  // A read whose findings are the `count` cells from `first` of a finished
  // store; kEncodingFailure when no transcoder exists for `encoding`.
  XmlResultSet(std::shared_ptr<const XmlResultStore> store, std::uint32_t first, std::uint32_t count,
               const std::string& encoding, bool encodingDeclared);
  XmlResultSet(std::int32_t status, const std::string& message, std::shared_ptr<const XmlResultStore> store,
               std::uint32_t first, std::uint32_t count, const std::string& encoding, bool encodingDeclared);

  bool hasError() const { return status_ != kSuccess; }
  std::int32_t getStatus() const { return status_; }
  const std::string& getMessage() const { return message_; }
  bool hasEncodingDeclaration() const { return encodingDeclared_; }
  const Transcoder& getTranscoder() const { return transcoder_; }

  // -1 when no query has exactly this path text.
  int indexOf(const std::string& path) const;

  // Every getter answers an index or path without a query as for a query
  // without values.
  bool hasValue(int index) const;
  bool hasValue(const std::string& path) const;
  std::size_t getValueCount(int index) const;
  std::size_t getValueCount(const std::string& path) const;

  // The first value, references resolved; "" when there is none. Raises
  // ParseException (with the query path) for a character that is not permitted.
  std::string getString(int index) const;
  std::string getString(const std::string& path) const;
  // Every value, decoded; a ParseException passes without a query path.
  std::vector<std::string> getStrings(int index) const;
  std::vector<std::string> getStrings(const std::string& path) const;

  std::vector<XmlRange> getRawValues(int index) const;
  std::vector<XmlRange> getRawValues(const std::string& path) const;
  // The n-th whole element; an empty range when there is none.
  XmlRange getRawElement(int index, std::size_t n) const;
  XmlRange getRawElement(const std::string& path, std::size_t n) const;
  std::vector<XmlNamespaceMap> getNamespaceMappings(int index) const;
  std::vector<XmlNamespaceMap> getNamespaceMappings(const std::string& path) const;
  std::string getQueryPath(int index) const;
  std::string getQueryPath(const std::string& path) const;

  // One result set per row, in document order.
  std::vector<XmlResultSet> getTable(int index) const;
  std::vector<XmlResultSet> getTable(const std::string& path) const;
  // The first row, or a result set with kNoResults "No results".
  XmlResultSet getFirstRow(int index) const;
  XmlResultSet getFirstRow(const std::string& path) const;

  // The findings as records; built on first use for a read's result.
  const std::vector<XmlQueryResult>& getRecords() const;

 private:
  struct Built;
  XmlResultSet(std::shared_ptr<const XmlResultStore> store, std::uint32_t first, std::uint32_t count,
               Transcoder transcoder, bool encodingDeclared);
  const XmlQueryResult* record(int index) const;
  const XmlResultStore::Cell* cell(int index) const;
  std::size_t count() const;
  const std::string* nameAt(std::size_t i) const;
  XmlQueryResult build(std::uint32_t cell) const;
  std::string decodeFirst(const XmlRange* first, const std::string& path) const;

  std::vector<XmlQueryResult> records_;
  std::shared_ptr<const XmlResultStore> store_;  // when set, the findings are its cells
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
  std::shared_ptr<Built> built_;  // getRecords of a store's result set
  std::string message_;
  std::int32_t status_;
  Transcoder transcoder_;
  bool encodingDeclared_;
};

// The bytes of [data, data + length) with every "&...;" reference resolved;
// "" when a reference cannot be read. Raises XmlResultSet::ParseException for a
// character reference to a character that may not stand in a value; tab, line
// feed and carriage return, which a value may hold raw, are resolved.
std::string decodeXmlEntities(const char* data, std::size_t length);

}  // namespace tavo::util::xml
