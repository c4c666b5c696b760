#include "util/xml/XmlResultSet.h"

#include <cstring>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/CharInfo.h"
#include "util/Utf8.h"

namespace tavo::util::xml {

namespace {

const std::string kEmpty;

// Encoding names are ASCII; each byte becomes one UTF-16 unit.
std::vector<XMLCh> widen(const std::string& text) {
  std::vector<XMLCh> out(text.begin(), text.end());
  for (XMLCh& c : out) c = static_cast<unsigned char>(c);
  out.push_back(0);
  return out;
}

XmlResultSet::Transcoder makeTranscoder(const std::string& encoding) {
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

bool equalsIgnoreAsciiCase(const char* p, const char* end, const char* name) {
  for (; *name != '\0'; ++p, ++name) {
    if (p == end) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *name) return false;
  }
  return true;
}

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
    if (p != end && *p == '#') {
      ++p;
      unsigned base = 10;
      if (p != end && *p == 'x') {
        base = 16;
        ++p;
      }
      // Accumulated without wrapping: a number beyond the 16-bit range is
      // refused whole instead of being cut to its low bits.
      std::uint64_t number = 0;
      bool digits = false;
      for (;;) {
        if (p == end) return std::string();
        const int d = digitValue(*p, base);
        if (d < 0) break;
        if (number <= 0xFFFFFFFFu) number = number * base + static_cast<unsigned>(d);
        digits = true;
        ++p;
      }
      if (*p != ';') return std::string();
      ++p;
      if (!digits || number > 0xFFFF || lookupCharInfo(static_cast<std::uint16_t>(number)).permitted == 0) {
        throw XmlResultSet::ParseException("Fehler beim Aufloesen einer XML-Entitaet: Zeichen #" +
                                           std::to_string(number) + " nicht zulaessig bei ");
      }
      writeUtf8(out, static_cast<CodePoint>(number));
      continue;
    }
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
    if (!resolved) return std::string();
  }
  return out;
}

XmlResultSet::XmlResultSet() : status_(0), encodingDeclared_(false) {}

XmlResultSet::XmlResultSet(std::vector<XmlQueryResult> records, const std::string& encoding,
                           bool encodingDeclared)
    : records_(std::move(records)),
      status_(0),
      transcoder_(makeTranscoder(encoding)),
      encodingDeclared_(encodingDeclared) {
  if (!transcoder_) {
    status_ = 1;
    message_ = transcoderMessage(encoding);
  }
}

XmlResultSet::XmlResultSet(std::int32_t status, const std::string& message, bool encodingDeclared)
    : message_(message), status_(status), encodingDeclared_(encodingDeclared) {}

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
      status_(0),
      transcoder_(std::move(transcoder)),
      encodingDeclared_(encodingDeclared) {}

int XmlResultSet::indexOf(const std::string& path) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].name && *records_[i].name == path) return static_cast<int>(i);
  }
  return -1;
}

const XmlQueryResult* XmlResultSet::record(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return nullptr;
  return &records_[static_cast<std::size_t>(index)];
}

bool XmlResultSet::hasValue(int index) const { return getValueCount(index) > 0; }
bool XmlResultSet::hasValue(const std::string& path) const { return hasValue(indexOf(path)); }

std::size_t XmlResultSet::getValueCount(int index) const {
  const XmlQueryResult* r = record(index);
  return r == nullptr ? 0 : r->values.size();
}
std::size_t XmlResultSet::getValueCount(const std::string& path) const {
  return getValueCount(indexOf(path));
}

std::string XmlResultSet::decodeFirst(const XmlQueryResult* r, const std::string& path) const {
  if (r == nullptr || r->values.empty()) return std::string();
  try {
    return decodeXmlEntities(r->values.front().data, r->values.front().length);
  } catch (ParseException& e) {
    e.setQueryPath(path);
    throw;
  }
}

std::string XmlResultSet::getString(int index) const {
  const XmlQueryResult* r = record(index);
  return decodeFirst(r, r != nullptr && r->name ? *r->name : kEmpty);
}

std::string XmlResultSet::getString(const std::string& path) const {
  return decodeFirst(record(indexOf(path)), path);
}

std::vector<std::string> XmlResultSet::getStrings(int index) const {
  std::vector<std::string> out;
  const XmlQueryResult* r = record(index);
  if (r == nullptr) return out;
  out.reserve(r->values.size());
  for (const XmlRange& v : r->values) out.push_back(decodeXmlEntities(v.data, v.length));
  return out;
}
std::vector<std::string> XmlResultSet::getStrings(const std::string& path) const {
  return getStrings(indexOf(path));
}

std::vector<XmlRange> XmlResultSet::getRawValues(int index) const {
  const XmlQueryResult* r = record(index);
  return r == nullptr ? std::vector<XmlRange>() : r->values;
}
std::vector<XmlRange> XmlResultSet::getRawValues(const std::string& path) const {
  return getRawValues(indexOf(path));
}

XmlRange XmlResultSet::getRawElement(int index, std::size_t n) const {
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
  const XmlQueryResult* r = record(index);
  std::vector<XmlNamespaceMap> out;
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
  const XmlQueryResult* r = record(index);
  return r != nullptr && r->name ? *r->name : std::string();
}
std::string XmlResultSet::getQueryPath(const std::string& path) const { return getQueryPath(indexOf(path)); }

std::vector<XmlResultSet> XmlResultSet::getTable(int index) const {
  std::vector<XmlResultSet> table;
  const XmlQueryResult* r = record(index);
  if (r == nullptr) return table;
  table.reserve(r->rows.size());
  for (const auto& row : r->rows) table.emplace_back(row, transcoder_, encodingDeclared_);
  return table;
}
std::vector<XmlResultSet> XmlResultSet::getTable(const std::string& path) const {
  return getTable(indexOf(path));
}

XmlResultSet XmlResultSet::getFirstRow(int index) const {
  const XmlQueryResult* r = record(index);
  if (r == nullptr || r->rows.empty()) return XmlResultSet(5, "No results", encodingDeclared_);
  return XmlResultSet(r->rows.front(), transcoder_, encodingDeclared_);
}
XmlResultSet XmlResultSet::getFirstRow(const std::string& path) const { return getFirstRow(indexOf(path)); }

}  // namespace tavo::util::xml
