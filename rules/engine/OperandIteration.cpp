/*
 * Resolves rule operands into index intervals and walks the identifiers inside them. Level 0 of an
 * interval is the Usb and level n the n-th index, so an index sits one level higher here than in
 * its identifier. The order of use is construct, narrow the bounds against the
 * ValidierungsZustand, then take cursors, because a cursor is built over the interval as it
 * stands. NestedIteration repeats this for each outer position: fixiereAuf pins the leading levels
 * of the operands and rebuilds their cursors, and naechsterIdentifier drains these one after
 * another.
 */
#include "rules/engine/OperandIteration.h"

#include <algorithm>
#include <utility>

#include "rules/engine/FeldIndexMap.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/IdentifierBuilders.h"

namespace briselrules_35_0 {

// The last bit governs the instance level of a field in begrenzeNachDaten. The empty test has to
// come first, since back() on an empty vector is undefined.
bool maskeLetztesBitGesetzt(const EbenenMaske& maske) { return maske.empty() || maske.back(); }

// The last bit is not consulted here: with a mask of three bits, levels 0 and 1 follow their bits,
// while level 2 and those beyond count as active.
bool maskeAktiv(const EbenenMaske& maske, std::size_t level) {
  return maske.empty() || level + 1 >= maske.size() || maske[level];
}

// --- OperandIteration -------------------------------------------------------

OperandIteration::OperandIteration(const RtIdentifierTemplate& vorlage, const IterationState& state)
    : name_(vorlage.getName()),
      intervall_(makeIterationInterval(vorlage, state)),
      feldname_(vorlage.isFeldname()),
      semantic_(vorlage.getSemanticIndexTemplate() ? *vorlage.getSemanticIndexTemplate()
                                                   : SemanticIndexTemplate()),
      bezeichnung_(vorlage.getBezeichnung()),
      state_(state) {}

OperandIteration::OperandIteration(const RtIdentifierTemplate& vorlage)
    : OperandIteration(vorlage, IterationState()) {}

OperandIteration::OperandIteration(const RtInternalIdentifier& identifier, const IterationState& state)
    : name_(identifier.getPath()),
      intervall_(makeIterationInterval(identifier, state)),
      feldname_(!istPfad(identifier)),
      semantic_(SemanticIndexTemplate::fromQualifier(identifier.getQualifier())),
      bezeichnung_(identifier.getText()),
      state_(state) {}

// The interval is cloned, so narrowing or pinning the copy leaves the source untouched.
OperandIteration::OperandIteration(const OperandIteration& o)
    : name_(o.name_),
      intervall_(std::make_unique<IterationInterval>(*o.intervall_)),
      feldname_(o.feldname_),
      semantic_(o.semantic_),
      bezeichnung_(o.bezeichnung_),
      state_(o.state_) {}

// Copies first and then moves, so this object is unchanged if the copy throws. The interval object
// is replaced, so cursors taken earlier from this operand must not be used afterwards.
OperandIteration& OperandIteration::operator=(const OperandIteration& o) {
  if (this != &o) *this = OperandIteration(o);
  return *this;
}

// The indices come from the walked position, but the qualifier is resolved at state_, the state
// the operand was built with, and so does not follow the walk.
RtInternalIdentifier OperandIteration::identifierBei(const IterationState& position) const {
  return makeInternalIdentifier(name_, position, bezeichnung_, semantic_.bildeIndex(state_));
}

RtInternalIdentifier OperandIteration::ersterIdentifier() const {
  IterationCursor c(*intervall_);
  return identifierBei(c.next());
}

OperandCursor OperandIteration::cursor() const { return OperandCursor(*this); }

// A level the interval does not have counts as closed instead of failing: 1..3 is open, 2..2 is
// not.
bool OperandIteration::istOffen(std::size_t level) const {
  return level < intervall_->size() && intervall_->getFrom()[level] < intervall_->getTo()[level];
}

bool OperandIteration::usbOffen() const {
  return intervall_->size() > 0 && intervall_->getFirstFrom() != intervall_->getFirstTo();
}

void OperandIteration::fixiere(std::size_t level, int value) {
  intervall_->setFrom(level, value);
  intervall_->setTo(level, value);
}

bool OperandIteration::begrenze(std::size_t level, int value) {
  return intervall_->lowerUpperBound(level, value);
}

bool OperandIteration::begrenzeUsb(const ValidierungsZustand& zustand) {
  return begrenze(0, zustand.getHoechsterWert(0));
}

// The last level is the instance level. Without the test, ebenen() - 1 would wrap around for an
// interval without levels.
bool OperandIteration::begrenzeLetzte(const ValidierungsZustand& zustand) {
  if (ebenen() == 0) return false;
  return begrenze(ebenen() - 1, zustand.getInstanzGrenze(name_));
}

// With four levels, a field operand and start 1, level 3 gets the instance bound, levels 1 and 2
// the highest recorded values, and level 0 stays as it is. The instance level is handled whatever
// `start` is. All levels are visited even after one has reported true.
bool OperandIteration::begrenzeNachDaten(const ValidierungsZustand& zustand, const EbenenMaske& maske,
                                         std::size_t start) {
  bool ergebnis = false;
  std::size_t ende = ebenen();
  if (feldname_ && ende > 0) {
    --ende;  // the instance level is bounded by the instance bound instead
    if (maskeLetztesBitGesetzt(maske)) ergebnis = begrenzeLetzte(zustand);
  }
  for (std::size_t a = start; a < ende; ++a) {
    if (maskeAktiv(maske, a) && begrenze(a, zustand.getHoechsterWert(a))) ergebnis = true;
  }
  return ergebnis;
}

void OperandIteration::setzeFilter(const ValidierungsZustand& zustand) {
  intervall_->setLargeMode(zustand.getFeldIndex());
}

bool OperandIteration::hatEingeschraenkteEbene(const std::set<RtInternalIdentifier>& identifiers) const {
  for (std::size_t level = 0; level < ebenen(); ++level) {
    if (!istOffen(level)) continue;
    for (const RtInternalIdentifier& id : identifiers) {
      // Level 2 reads getIndizes()[1]; an identifier too short for the level counts as 0 there and
      // so restricts nothing.
      const int wert =
          level == 0 ? id.getUsb() : (level - 1 < id.getIndizes().size() ? id.getIndizes()[level - 1] : 0);
      if (wert != 0) return true;
    }
  }
  return false;
}

// The two cheap reasons come first. Only then is the first instance built, which throws if the
// interval is empty.
bool OperandIteration::grundtestNichtAuswertbar(const ValidierungsZustand& zustand, bool flag) const {
  const std::set<RtInternalIdentifier>* instanzen = zustand.getInstanzen(name_);
  if (instanzen == nullptr || hatEingeschraenkteEbene(*instanzen)) return true;
  return !zustand.istInstanzAuswertbar(ersterIdentifier(), flag);
}

// Tests the operand and then the template embedded in its qualifier, resolved at the same state.
// It goes no deeper: the embedded operand gets only the basic test.
bool OperandIteration::istNichtAuswertbar(const ValidierungsZustand& zustand, bool flag) const {
  if (grundtestNichtAuswertbar(zustand, flag)) return true;
  const RtIdentifierTemplate& eingebettet = semantic_.getTemplate();
  if (eingebettet.isNamensArtOffen()) return false;
  return OperandIteration(eingebettet, state_).grundtestNichtAuswertbar(zustand, flag);
}

// --- OperandCursor ----------------------------------------------------------

RtInternalIdentifier OperandCursor::naechsterIdentifier() { return owner_->identifierBei(cursor_.next()); }

// --- NestedIteration --------------------------------------------------------

NestedIteration::NestedIteration(const RtIdentifierTemplate& aussen,
                                 const std::vector<RtIdentifierTemplate>& operanden,
                                 const IterationState& state)
    : aussen_(makeIterationInterval(aussen, state)), aussenCursor_(*aussen_) {
  // Taken before any operand is built, so an empty outer interval fails at once.
  const IterationState erste = aussenCursor_.next();
  operanden_.reserve(operanden.size());
  for (const RtIdentifierTemplate& t : operanden) operanden_.emplace_back(t, state);
  // Has to wait until operanden_ is complete: the cursors keep pointers to its elements, which
  // growth of the vector would invalidate.
  fixiereAuf(erste);
}

// Plainly copied cursors would still walk the source's intervals, so each is rebuilt at its old
// position over the copy's own interval or operand.
NestedIteration::NestedIteration(const NestedIteration& o)
    : aussen_(std::make_unique<IterationInterval>(*o.aussen_)),
      aussenCursor_(o.aussenCursor_, *aussen_),
      operanden_(o.operanden_),
      current_(o.current_),
      aktiv_(o.aktiv_) {
  cursors_.reserve(o.cursors_.size());
  for (std::size_t i = 0; i < o.cursors_.size(); ++i) cursors_.emplace_back(o.cursors_[i], operanden_[i]);
}

NestedIteration& NestedIteration::operator=(const NestedIteration& o) {
  // Swapping keeps every heap object where it is, so the copy's cursors stay
  // bound to the copy's interval and operands.
  NestedIteration kopie(o);
  aussen_.swap(kopie.aussen_);
  std::swap(aussenCursor_, kopie.aussenCursor_);
  operanden_.swap(kopie.operanden_);
  cursors_.swap(kopie.cursors_);
  current_ = kopie.current_;
  aktiv_ = kopie.aktiv_;
  return *this;
}

// With outer position (2, 5), an operand of three levels gets levels 0 and 1 pinned to 2 and 5 and
// keeps the range of level 2. The old cursors go first, as the intervals beneath them change.
void NestedIteration::fixiereAuf(const IterationState& position) {
  const IterationState::Indizes& werte = position.getIndizes();
  cursors_.clear();
  for (OperandIteration& op : operanden_) {
    // Only the levels the operand has take the outer position.
    const std::size_t n = std::min(werte.size(), op.ebenen());
    for (std::size_t i = 0; i < n; ++i) op.fixiere(i, werte[i]);
    cursors_.emplace_back(op);
  }
  current_ = 0;
  aktiv_ = true;
}

// Each pass either returns or advances one step: next instance, next operand, next outer position,
// end. Operands without instances are thus skipped, and an empty operand list runs through to the
// end signal.
RtInternalIdentifier NestedIteration::naechsterIdentifier() {
  while (true) {
    // Once the end is reached, each further call answers the end signal again.
    if (!aktiv_) return RtInternalIdentifier("", std::vector<int>(), kNichtAngegeben);
    if (current_ == cursors_.size()) {
      if (aussenCursor_.hasNext()) {
        fixiereAuf(aussenCursor_.next());
      } else {
        aktiv_ = false;
      }
    } else if (cursors_[current_].hasNext()) {
      return cursors_[current_].naechsterIdentifier();
    } else {
      ++current_;
    }
  }
}

bool NestedIteration::istEnde(const RtInternalIdentifier& identifier) {
  return identifier.getPath().empty() && identifier.getIndizes().empty() &&
         identifier.getUsb() == kNichtAngegeben;
}

// Operands are narrowed only from the first level past the outer ones, since fixiereAuf pins the
// levels before it. The walk restarts at the first outer position, so call this before taking
// identifiers.
void NestedIteration::begrenzeNachDaten(const ValidierungsZustand& zustand, const EbenenMaske& maske) {
  for (std::size_t i = 0; i < aussen_->size(); ++i) {
    if (maskeAktiv(maske, i)) aussen_->lowerUpperBound(i, zustand.getHoechsterWert(i));
  }
  aussen_->setLargeMode(zustand.getFeldIndex());
  for (OperandIteration& op : operanden_) {
    op.begrenzeNachDaten(zustand, maske, aussen_->size());
    op.setzeFilter(zustand);
  }
  aussenCursor_ = IterationCursor(*aussen_);
  fixiereAuf(aussenCursor_.next());
}

// One such operand is enough. The operands are tested as pinned to the current outer position.
bool NestedIteration::istNichtAuswertbar(const ValidierungsZustand& zustand, bool flag) const {
  return std::any_of(operanden_.begin(), operanden_.end(),
                     [&](const OperandIteration& op) { return op.istNichtAuswertbar(zustand, flag); });
}

}  // namespace briselrules_35_0
