// Iterations over the instances of rule operands. An OperandIteration is one
// operand template resolved at an iteration state, with the interval of its
// own instances; an OperandCursor walks it. A NestedIteration walks an outer
// interval and, at each outer position, the instances of every operand in
// turn (all of the first operand, then all of the second, ...).
//
//   OperandIteration op(vorlage, state);
//   op.begrenzeNachDaten(zustand, {}, 0);
//   for (OperandCursor c = op.cursor(); c.hasNext();) use(c.naechsterIdentifier());
//
//   NestedIteration n(aussen, operanden, state);
//   for (RtInternalIdentifier id = n.naechsterIdentifier(); !NestedIteration::istEnde(id);
//        id = n.naechsterIdentifier()) use(id);
//
// Thread-safety: one rule evaluation at a time.
// Ownership: iterations own their intervals; a cursor refers to its owner,
// which must outlive it. Copying a NestedIteration rebinds the copied
// cursors to the copied operands.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/values/IterationCursor.h"
#include "rules/values/IterationInterval.h"
#include "rules/values/IterationState.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class ValidierungsZustand;

// The rule context's bit set of levels.
using EbenenMaske = std::vector<bool>;
// True for an empty mask.
bool maskeLetztesBitGesetzt(const EbenenMaske& maske);
// True for an empty mask, for a level at or beyond the last position, or
// when the level's bit is set.
bool maskeAktiv(const EbenenMaske& maske, std::size_t level);

class OperandCursor;

class OperandIteration {
 public:
  OperandIteration(const RtIdentifierTemplate& vorlage, const IterationState& state);
  explicit OperandIteration(const RtIdentifierTemplate& vorlage);
  OperandIteration(const RtInternalIdentifier& identifier, const IterationState& state);
  OperandIteration(const OperandIteration& other);
  OperandIteration& operator=(const OperandIteration& other);
  OperandIteration(OperandIteration&&) noexcept = default;
  OperandIteration& operator=(OperandIteration&&) noexcept = default;
  ~OperandIteration() = default;

  // The first instance; std::runtime_error "NoSuchElement" when there is none.
  RtInternalIdentifier ersterIdentifier() const;
  OperandCursor cursor() const;

  std::int64_t anzahl() const { return intervall_->count(); }
  std::size_t ebenen() const { return intervall_->size(); }
  bool istOffen(std::size_t level) const;
  bool usbOffen() const;
  // Level bounds; std::out_of_range for a level the interval does not have.
  void fixiere(std::size_t level, int value);
  bool begrenze(std::size_t level, int value);
  bool begrenzeUsb(const ValidierungsZustand& zustand);
  bool begrenzeLetzte(const ValidierungsZustand& zustand);
  // Narrows the open levels from `start` on to the highest values recorded.
  bool begrenzeNachDaten(const ValidierungsZustand& zustand, const EbenenMaske& maske, std::size_t start);
  void setzeFilter(const ValidierungsZustand& zustand);
  // Some open level has, in some identifier (Usb first), an entry other than 0.
  bool hatEingeschraenkteEbene(const std::set<RtInternalIdentifier>& identifiers) const;
  bool istNichtAuswertbar(const ValidierungsZustand& zustand, bool flag) const;

  const std::string& getName() const { return name_; }
  const IterationInterval& getIntervall() const { return *intervall_; }
  bool isFeldname() const { return feldname_; }
  const SemanticIndexTemplate& getSemanticIndexTemplate() const { return semantic_; }
  const std::string& getBezeichnung() const { return bezeichnung_; }
  const IterationState& getState() const { return state_; }

 private:
  friend class OperandCursor;
  RtInternalIdentifier identifierBei(const IterationState& position) const;
  bool grundtestNichtAuswertbar(const ValidierungsZustand& zustand, bool flag) const;

  std::string name_;
  std::unique_ptr<IterationInterval> intervall_;
  bool feldname_;
  SemanticIndexTemplate semantic_;
  std::string bezeichnung_;
  IterationState state_;
};

class OperandCursor {
 public:
  explicit OperandCursor(const OperandIteration& owner) : owner_(&owner), cursor_(*owner.intervall_) {}
  // A copy of `position` that walks `owner` (an equal copy of its owner).
  OperandCursor(const OperandCursor& position, const OperandIteration& owner)
      : owner_(&owner), cursor_(position.cursor_, *owner.intervall_) {}

  bool hasNext() const { return cursor_.hasNext(); }
  // std::runtime_error "NoSuchElement" when exhausted.
  RtInternalIdentifier naechsterIdentifier();

 private:
  const OperandIteration* owner_;
  IterationCursor cursor_;
};

class NestedIteration {
 public:
  // std::runtime_error "NoSuchElement" when the outer interval is empty.
  NestedIteration(const RtIdentifierTemplate& aussen, const std::vector<RtIdentifierTemplate>& operanden,
                  const IterationState& state);
  NestedIteration(const NestedIteration& other);
  NestedIteration& operator=(const NestedIteration& other);
  ~NestedIteration() = default;

  // The next instance, or the end signal (empty path, no indices, Usb -2).
  RtInternalIdentifier naechsterIdentifier();
  static bool istEnde(const RtInternalIdentifier& identifier);

  void begrenzeNachDaten(const ValidierungsZustand& zustand, const EbenenMaske& maske);
  std::int64_t anzahl() const { return aussen_->count(); }
  bool istNichtAuswertbar(const ValidierungsZustand& zustand, bool flag) const;

 private:
  void fixiereAuf(const IterationState& position);

  std::unique_ptr<IterationInterval> aussen_;
  IterationCursor aussenCursor_;
  std::vector<OperandIteration> operanden_;
  std::vector<OperandCursor> cursors_;
  std::size_t current_ = 0;
  bool aktiv_ = true;
};

}  // namespace briselrules_35_0
