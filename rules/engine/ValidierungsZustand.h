// ValidierungsZustand: the state of one validation run, as the operand
// iterations see it: the highest values recorded per level, the recorded
// instances per field name, the field index, the evaluability of an
// instance, and (as IterationTextProvider) the values of index fields.
//
//   OperandIteration op(vorlage, state);
//   op.begrenzeNachDaten(zustand, maske, 0);   // narrow open levels to the data
//
// Only the queries the iterations ask are declared here; the run's full
// state derives from this class.
// Thread-safety: one thread, the run's.
// Ownership: iterations hold it by reference for one call.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "rules/values/IterationTextProvider.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class FeldIndexMap;

class ValidierungsZustand : public IterationTextProvider {
 public:
  ~ValidierungsZustand() override = default;

  // Highest value recorded on a level of the Usb-and-indices vector: level 0
  // the highest Usb, level i the highest index i.
  virtual int getHoechsterWert(std::size_t level) const = 0;
  // Upper bound of the instance (last) level of a field.
  virtual int getInstanzGrenze(const std::string& name) const = 0;
  virtual FeldIndexMap* getFeldIndex() const = 0;
  // The recorded instances of a field name; null when there are none.
  virtual const std::set<RtInternalIdentifier>* getInstanzen(const std::string& name) const = 0;
  virtual bool istInstanzAuswertbar(const RtInternalIdentifier& identifier, bool flag) const = 0;
};

}  // namespace briselrules_35_0
