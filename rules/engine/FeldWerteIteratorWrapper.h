// FeldWerteIteratorWrapper: the formal check's walk over all values of the
// data, tracing every step when the logger's trace level is on.
//
//   FeldWerteIteratorWrapper werte(logger, daten.createIterator());
//   for (; werte.hasNext(); werte.next()) pruefe(*werte.current());
//
// `current` on an exhausted iterator logs (at error level, when on) and
// throws std::runtime_error.
// Thread-safety: one thread, the run's.
// Ownership: owns the wrapped iterator; the logger is not owned (may be null).
#pragma once

#include <memory>
#include <string>

#include "rules/engine/IDatenIterator.h"
#include "rules/engine/ILogger.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class FeldWerteIteratorWrapper {
 public:
  FeldWerteIteratorWrapper(const ILogger* logger, IDatenIterator* iterator);
  virtual ~FeldWerteIteratorWrapper() = default;
  FeldWerteIteratorWrapper(const FeldWerteIteratorWrapper&) = delete;
  FeldWerteIteratorWrapper& operator=(const FeldWerteIteratorWrapper&) = delete;

  bool hasNext() const;
  const IIdentifier* current() const;
  void next();

 private:
  bool traceAn() const { return trace_; }

  const ILogger* logger_;
  // The trace level, asked once for the walk rather than at every step.
  bool trace_;
  std::unique_ptr<IDatenIterator> iterator_;
};

}  // namespace briselrules_35_0
