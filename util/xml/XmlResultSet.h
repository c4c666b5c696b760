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
// Result sets are values; copies share the transcoder and the query-name texts,
// which are only read, so copies may be used on different threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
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

  XmlResultSet();
  // A successful read; status 1 when no transcoder exists for `encoding`.
  XmlResultSet(std::vector<XmlQueryResult> records, const std::string& encoding, bool encodingDeclared);
  // A failure without records.
  XmlResultSet(std::int32_t status, const std::string& message, bool encodingDeclared);
  XmlResultSet(std::int32_t status, const std::string& message, std::vector<XmlQueryResult> records,
               const std::string& encoding, bool encodingDeclared);
  // A table row sharing its parent's transcoder.
  XmlResultSet(std::vector<XmlQueryResult> rowRecords, Transcoder transcoder, bool encodingDeclared);

  bool hasError() const { return status_ != 0; }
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
  // The first row, or a result set with status 5 "No results".
  XmlResultSet getFirstRow(int index) const;
  XmlResultSet getFirstRow(const std::string& path) const;

  const std::vector<XmlQueryResult>& getRecords() const { return records_; }

 private:
  const XmlQueryResult* record(int index) const;
  std::string decodeFirst(const XmlQueryResult* r, const std::string& path) const;

  std::vector<XmlQueryResult> records_;
  std::string message_;
  std::int32_t status_;
  Transcoder transcoder_;
  bool encodingDeclared_;
};

// The bytes of [data, data + length) with every "&...;" reference resolved;
// "" when a reference cannot be read. Raises XmlResultSet::ParseException for a
// character reference to a character that may not stand in a value.
std::string decodeXmlEntities(const char* data, std::size_t length);

}  // namespace tavo::util::xml
