/*
 * Forwards a walk over data values to a wrapped iterator and, with tracing on, logs object
 * addresses at construction, read and advance. A null iterator counts as an empty walk: hasNext
 * answers false, next does nothing and current throws.
 */
#include "rules/engine/FeldWerteIteratorWrapper.h"

#include <cstdio>
#include <stdexcept>

namespace briselrules_35_0 {
namespace {

std::string adresse(const void* p) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%p", p);
  return puffer;
}

}  // namespace

// trace_ is true only with a non-null logger, so code behind traceAn() dereferences logger_
// without checking it again.
FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(const ILogger* logger, IDatenIterator* iterator)
    : logger_(logger), trace_(logger != nullptr && logger->isTraceEnabled()), iterator_(iterator) {
  if (traceAn()) logger_->trace("Neuer FeldWerteIteratorWrapper fuer iterator @" + adresse(iterator_.get()));
}

bool FeldWerteIteratorWrapper::hasNext() const { return iterator_ != nullptr && iterator_->hasNext(); }

const IIdentifier* FeldWerteIteratorWrapper::current() const {
  if (!hasNext()) {
    const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" +
                             adresse(iterator_.get()) +
                             " abzufragen, aber dieser iterator ist nicht gueltig.";
    // A false trace_ does not rule out a null logger, hence the check here; the throw follows
    // whether or not anything was logged.
    if (logger_ != nullptr && logger_->isErrorEnabled()) logger_->error(text);
    throw std::runtime_error(text);
  }
  const IIdentifier* identifier = iterator_->getIdentifier();
  if (traceAn()) {
    logger_->trace("Aktuelles Element des FeldWerteIterators @" + adresse(iterator_.get()) + " liefert <" +
                   adresse(identifier) + ">.");
  }
  return identifier;
}

void FeldWerteIteratorWrapper::next() {
  // Logged before the advance, so the line appears even if the wrapped next() throws.
  if (traceAn()) logger_->trace("FeldWerteIterator @" + adresse(iterator_.get()) + " wird weitergeschaltet.");
  if (iterator_ != nullptr) iterator_->next();
}

}  // namespace briselrules_35_0
