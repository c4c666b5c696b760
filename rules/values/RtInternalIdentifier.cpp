/*
 * Compares identifiers of path, Usb and index vector and derives new ones from them. An identifier
 * also carries a text and a qualifier, which is empty, a name or an owned copy of another
 * identifier; equality and matching ignore both. In matching, a 0 on the left side stands for any
 * value, and specialize replaces such zeros with the values of the other side.
 */
#include "rules/values/RtInternalIdentifier.h"

#include <algorithm>
#include <utility>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

IdentifierQualifier::IdentifierQualifier() : art_(kKeiner) {}

IdentifierQualifier::IdentifierQualifier(std::string name) : art_(kName), name_(std::move(name)) {}

IdentifierQualifier::IdentifierQualifier(const RtInternalIdentifier& identifier)
    : art_(kIdentifier), identifier_(std::make_unique<RtInternalIdentifier>(identifier)) {}

// A deep copy: the held identifier is cloned together with its own qualifier, so no two qualifiers
// share one.
IdentifierQualifier::IdentifierQualifier(const IdentifierQualifier& other)
    : art_(other.art_),
      identifier_(other.identifier_ ? std::make_unique<RtInternalIdentifier>(*other.identifier_) : nullptr),
      name_(other.name_) {}

IdentifierQualifier::IdentifierQualifier(IdentifierQualifier&& other) noexcept
    : art_(other.art_), identifier_(std::move(other.identifier_)), name_(std::move(other.name_)) {
  // The pointer has been moved out, so a kept kIdentifier would claim an identifier that is gone.
  other.art_ = kKeiner;
}

IdentifierQualifier& IdentifierQualifier::operator=(const IdentifierQualifier& other) {
  // The copy is made before anything changes, so a failed allocation leaves this object as it was,
  // and self-assignment works.
  IdentifierQualifier kopie(other);
  swap(kopie);
  return *this;
}

IdentifierQualifier& IdentifierQualifier::operator=(IdentifierQualifier&& other) noexcept {
  // Without this check a self-move would end with art_ reset to kKeiner.
  if (this == &other) return *this;
  art_ = other.art_;
  identifier_ = std::move(other.identifier_);
  name_ = std::move(other.name_);
  other.art_ = kKeiner;
  return *this;
}

IdentifierQualifier::~IdentifierQualifier() = default;

void IdentifierQualifier::swap(IdentifierQualifier& other) noexcept {
  std::swap(art_, other.art_);
  identifier_.swap(other.identifier_);
  name_.swap(other.name_);
}

bool IdentifierQualifier::operator<(const IdentifierQualifier& other) const {
  if (art_ != other.art_) return art_ < other.art_;
  // Equal identifiers fall through to the name comparison.
  if (identifier_ && other.identifier_) {
    if (*identifier_ < *other.identifier_) return true;
    if (*other.identifier_ < *identifier_) return false;
  } else if (identifier_ != nullptr || other.identifier_ != nullptr) {
    return identifier_ == nullptr;  // the missing one first
  }
  return name_ < other.name_;
}

bool IdentifierQualifier::operator==(const IdentifierQualifier& other) const {
  // Derived from operator<, so equality always agrees with the sort order.
  return !(*this < other) && !(other < *this);
}

RtInternalIdentifier::RtInternalIdentifier(std::string path, std::vector<int> indizes, int usb)
    : usb_(usb), indizes_(std::move(indizes)), path_(std::move(path)) {}

RtInternalIdentifier::RtInternalIdentifier(std::string path, std::vector<int> indizes, int usb,
                                           std::string text, IdentifierQualifier qualifier)
    : usb_(usb),
      indizes_(std::move(indizes)),
      path_(std::move(path)),
      qualifier_(std::move(qualifier)),
      text_(std::move(text)) {}

// The first entry of the state is the Usb, the rest are the indices: {2, 4, 1} gives Usb 2 and {4,
// 1}. The emptiness check also keeps begin() + 1 from stepping past the end.
RtInternalIdentifier::RtInternalIdentifier(std::string path, const std::vector<int>& zustand,
                                           std::string text, IdentifierQualifier qualifier)
    : usb_(zustand.empty() ? kNichtAngegeben : zustand.front()),
      indizes_(zustand.empty() ? std::vector<int>() : std::vector<int>(zustand.begin() + 1, zustand.end())),
      path_(std::move(path)),
      qualifier_(std::move(qualifier)),
      text_(std::move(text)) {}

bool RtInternalIdentifier::operator==(const RtInternalIdentifier& other) const {
  return path_ == other.path_ && usb_ == other.usb_ && indizes_ == other.indizes_;
}

// Not symmetric: {0, 1} matches {4, 1}, but {4, 1} does not match {0, 1}. The number of indices
// must be equal even when all of them are 0.
bool RtInternalIdentifier::matches(const RtInternalIdentifier& other) const {
  if (usb_ != 0 && usb_ != other.usb_) return false;
  if (path_ != other.path_ || indizes_.size() != other.indizes_.size()) return false;
  for (std::size_t i = 0; i < indizes_.size(); ++i) {
    if (indizes_[i] != 0 && indizes_[i] != other.indizes_[i]) return false;
  }
  return true;
}

// Like matches, but an index 1 here also accepts a 0 in the other identifier if the metadata gives
// that level a maximum of 1. An index 2 against 0 fails without asking the metadata.
bool RtInternalIdentifier::matchesWithMeta(const RtInternalIdentifier& other,
                                           const IMetaDataValidierung& meta) const {
  if (usb_ != 0 && usb_ != other.usb_) return false;
  if (path_ != other.path_ || indizes_.size() != other.indizes_.size()) return false;
  const std::vector<long>* maxIndices = nullptr;  // asked only when a level needs it
  for (std::size_t i = 0; i < indizes_.size(); ++i) {
    if (indizes_[i] == 0 || indizes_[i] == other.indizes_[i]) continue;
    if (other.indizes_[i] != 0 || indizes_[i] != 1) return false;
    if (maxIndices == nullptr) {
      // The maxima are looked up by unique name, so a path starting with '/' is translated first.
      const std::string name = !path_.empty() && path_[0] == '/' ? meta.getUniqueName(path_) : path_;
      maxIndices = &meta.getMaxIndicesVonFeld(name);
    }
    // A level without an entry in the maxima counts as no match.
    if (i >= maxIndices->size() || (*maxIndices)[i] != 1) return false;
  }
  return true;
}

// Merges two identifiers level by level; 0 gives way to a set value, and two different set values
// yield nullopt. Usb 0 {0, 1} with Usb 2 {4, 0, 7} becomes Usb 2 {4, 1}: surplus indices of the
// other side are ignored. Paths are not compared, and path, text and qualifier come from this
// object.
std::optional<RtInternalIdentifier> RtInternalIdentifier::specialize(
    const RtInternalIdentifier& other) const {
  if (other.indizes_.size() < indizes_.size()) return std::nullopt;
  RtInternalIdentifier result(*this);
  if (usb_ != other.usb_ && other.usb_ != 0) {
    if (usb_ != 0) return std::nullopt;
    result.usb_ = other.usb_;
  }
  for (std::size_t i = 0; i < indizes_.size(); ++i) {
    if (indizes_[i] != other.indizes_[i] && other.indizes_[i] != 0) {
      if (indizes_[i] != 0) return std::nullopt;
      result.indizes_[i] = other.indizes_[i];
    }
  }
  return result;
}

RtInternalIdentifier RtInternalIdentifier::withIndex(std::size_t level, int value) const {
  RtInternalIdentifier result(*this);
  // Throws std::out_of_range for a level that does not exist; the vector is never extended.
  result.indizes_.at(level) = value;
  result.qualifier_ = IdentifierQualifier();
  return result;
}

// Works on the path passed in, not on path_. "/a/b" with {1, 2} gives "/a" with {1}, while "/a"
// has nothing before its slash and gives nullopt. The result keeps the Usb but neither text nor
// qualifier.
std::optional<RtInternalIdentifier> RtInternalIdentifier::parentIdentifier(
    const std::string& fullPath) const {
  const std::string::size_type slash = fullPath.rfind('/');
  std::string parentPath = slash == std::string::npos ? fullPath : fullPath.substr(0, slash);
  if (parentPath.empty()) return std::nullopt;
  std::vector<int> parentIndizes = indizes_;
  if (!parentIndizes.empty()) parentIndizes.pop_back();
  return RtInternalIdentifier(std::move(parentPath), std::move(parentIndizes), usb_);
}

}  // namespace briselrules_35_0
