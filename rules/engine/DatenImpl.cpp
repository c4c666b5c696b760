/*
 * Stores values in a map keyed by an RtExternalIdentifier built from the identifier passed in, and
 * turns identifiers into display paths for messages. An identifier without a stored value reads as
 * empty text, and each new iterator starts at the map's first entry.
 */
#include "rules/engine/DatenImpl.h"

#include <utility>
#include <vector>

#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

void index(std::string& out, const std::vector<int>& indizes, std::size_t i) {
  out += '[';
  if (i < indizes.size()) out += toString(indizes[i]);
  out += ']';
}

}  // namespace

std::string feldBezeichnung(const IIdentifier& identifier) {
  const std::vector<std::string> segmente = split(identifier.getName(), '/');
  const std::vector<int>& indizes = identifier.getIndizes();
  const std::size_t n = segmente.size();
  const std::size_t m = indizes.size();
  std::string out = "/[";
  if (identifier.getUsb() != kNichtAngegeben) out += toString(identifier.getUsb());
  out += "]/";
  out += segmente[0];
  index(out, indizes, 0);
  if (n >= 2) {
    out += '/';
    for (std::size_t i = 1; i + 1 < n; ++i) {
      out += segmente[i];
      // With "a/b/c", no Usb and {1, 2} the counts differ, so b gets empty brackets:
      // "/[]/a[1]/b[]/c[2]".
      index(out, indizes, n == m ? i : m);  // m: no index
      out += '/';
    }
    out += segmente[n - 1];
    // The last segment takes the last index, whatever the counts; with no indices, position 0 is
    // past the end and leaves empty brackets.
    index(out, indizes, m == 0 ? 0 : m - 1);
  }
  return out;
}

std::string DatenImpl::getWert(const IIdentifier& identifier) const {
  const auto it = werte_.find(RtExternalIdentifier(identifier));
  return it == werte_.end() ? std::string() : it->second;
}

std::string DatenImpl::getFeldBezeichnung(const IIdentifier& identifier) const {
  return feldBezeichnung(identifier);
}

IDatenIterator* DatenImpl::createIterator() const { return new DatenIteratorImpl(*this); }

void DatenImpl::setWert(const IIdentifier& identifier, std::string wert) {
  werte_.emplace(RtExternalIdentifier(identifier), std::move(wert));
}

}  // namespace briselrules_35_0
