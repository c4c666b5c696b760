// RtInternalIdentifier: a field instance inside the rules runtime. A Usb or
// index of 0 means "any instance", which turns an identifier into a pattern
// (`matches`, `specialize`). The qualifier names the instance of a text level;
// the text travels along, e.g. as the display text of a message placeholder.
//
//   RtInternalIdentifier pattern("/A/B", {0, 2}, 0);
//   pattern.matches(RtInternalIdentifier("/A/B", {7, 2}, 5));   // true
//   std::optional<RtInternalIdentifier> p = pattern.parentIdentifier("/A/B");
//
// Order and equality ignore qualifier and text, so a std::set keeps one
// element per (path, Usb, indices). The order differs from the external one:
// the path length decides first.
//
// Thread-safety: values; one thread at a time.
// Ownership: IdentifierQualifier owns its nested identifier (deep copies).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace briselrules_35_0 {

class IMetaDataValidierung;
class RtInternalIdentifier;

class IdentifierQualifier {
 public:
  enum Art : int { kKeiner = 0, kIdentifier = 1, kName = 2 };

  IdentifierQualifier();
  explicit IdentifierQualifier(std::string name);
  explicit IdentifierQualifier(const RtInternalIdentifier& identifier);
  IdentifierQualifier(const IdentifierQualifier& other);
  IdentifierQualifier(IdentifierQualifier&& other) noexcept;
  // Copy by copy and swap; a move leaves `other` empty, as a move
  // construction does (identifiers are moved when the run sorts them).
  IdentifierQualifier& operator=(const IdentifierQualifier& other);
  IdentifierQualifier& operator=(IdentifierQualifier&& other) noexcept;
  ~IdentifierQualifier();

  void swap(IdentifierQualifier& other) noexcept;

  int getArt() const { return art_; }
  bool isEmpty() const { return art_ == kKeiner; }
  bool isIdentifier() const { return art_ == kIdentifier; }
  bool isName() const { return art_ == kName; }
  // Null unless isIdentifier().
  const RtInternalIdentifier* getIdentifier() const { return identifier_.get(); }
  const std::string& getName() const { return name_; }

  bool operator<(const IdentifierQualifier& other) const;
  bool operator==(const IdentifierQualifier& other) const;

 private:
  int art_;
  std::unique_ptr<RtInternalIdentifier> identifier_;
  std::string name_;
};

class RtInternalIdentifier {
 public:
  RtInternalIdentifier(std::string path, std::vector<int> indizes, int usb);
  RtInternalIdentifier(std::string path, std::vector<int> indizes, int usb, std::string text,
                       IdentifierQualifier qualifier);
  // `zustand`: the Usb first, then the indices (as an iteration state holds them).
  RtInternalIdentifier(std::string path, const std::vector<int>& zustand, std::string text,
                       IdentifierQualifier qualifier);
  RtInternalIdentifier(const RtInternalIdentifier&) = default;
  RtInternalIdentifier(RtInternalIdentifier&&) noexcept = default;
  RtInternalIdentifier& operator=(const RtInternalIdentifier&) = default;
  RtInternalIdentifier& operator=(RtInternalIdentifier&&) noexcept = default;
  ~RtInternalIdentifier() = default;

  int getUsb() const { return usb_; }
  const std::vector<int>& getIndizes() const { return indizes_; }
  const std::string& getPath() const { return path_; }
  const IdentifierQualifier& getQualifier() const { return qualifier_; }
  const std::string& getText() const { return text_; }
  void setUsb(int usb) { usb_ = usb; }
  void setIndizes(const std::vector<int>& indizes) { indizes_ = indizes; }
  // Reuses the storage of the path held so far.
  void setPath(const std::string& path) { path_ = path; }

  RtInternalIdentifier* clone() const { return new RtInternalIdentifier(*this); }

  bool operator==(const RtInternalIdentifier& other) const;
  bool operator!=(const RtInternalIdentifier& other) const { return !(*this == other); }
  // Path length, path bytes, Usb, indices; qualifier and text play no part.
  // Inline: every map of a run orders by it.
  bool operator<(const RtInternalIdentifier& other) const {
    if (path_.size() != other.path_.size()) return path_.size() < other.path_.size();
    if (const int c = path_.compare(other.path_); c != 0) return c < 0;
    if (usb_ != other.usb_) return usb_ < other.usb_;
    const std::size_t n = indizes_.size() < other.indizes_.size() ? indizes_.size() : other.indizes_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (indizes_[i] != other.indizes_[i]) return indizes_[i] < other.indizes_[i];
    return indizes_.size() < other.indizes_.size();
  }

  // This as a pattern: Usb 0 and index 0 match anything.
  bool matches(const RtInternalIdentifier& other) const;
  // As `matches`, but also accepts an index 1 of this against an index 0 of
  // other on a level whose maximum index is 1.
  bool matchesWithMeta(const RtInternalIdentifier& other, const IMetaDataValidierung& meta) const;
  // Fills the "any" entries of this from other; empty when they conflict.
  std::optional<RtInternalIdentifier> specialize(const RtInternalIdentifier& other) const;
  // Copy with one index replaced and the qualifier cleared. `level` must be
  // a valid index position (throws std::out_of_range otherwise).
  RtInternalIdentifier withIndex(std::size_t level, int value) const;
  // The enclosing group of `fullPath`; empty when its parent path is empty.
  std::optional<RtInternalIdentifier> parentIdentifier(const std::string& fullPath) const;

 private:
  int usb_;
  std::vector<int> indizes_;
  std::string path_;
  IdentifierQualifier qualifier_;
  std::string text_;
};

}  // namespace briselrules_35_0
