/*
 * Forwards result entries and log messages to wrapped objects, either of which may be null.
 * Without a sink, entries vanish and the error count is 0; without a logger, messages go to a
 * stream, filtered by fixed levels. The six log methods meet in weiter, which chooses between the
 * wrapped logger and schreibe.
 */
#include "rules/engine/UldaImpl.h"

namespace briselrules_35_0 {
namespace {

// The comparison is exact, so an id that differs in case or has a suffix is passed on.
bool istTestId(const std::string& fehlerId) { return fehlerId == "testIDNummer"; }

}  // namespace

void UldaErgebnisImpl::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                  const IIdentifier& identifier, const std::string& text, int kategorie,
                                  const IIdentifierSet& referenzierteFelder,
                                  const IIdentifierSet& weitereFelder,
                                  const IIdentifierSet& unbestimmteFelder) {
  if (istTestId(fehlerId) || ergebnis_ == nullptr) return;
  ergebnis_->addHinweis(regelName, fehlerId, identifier, text, kategorie, referenzierteFelder, weitereFelder,
                        unbestimmteFelder);
}

void UldaErgebnisImpl::addFehler(const std::string& regelName, const std::string& fehlerId,
                                 const IIdentifier& identifier, const std::string& text, int kategorie,
                                 const IIdentifierSet& referenzierteFelder,
                                 const IIdentifierSet& weitereFelder,
                                 const IIdentifierSet& unbestimmteFelder) {
  if (istTestId(fehlerId) || ergebnis_ == nullptr) return;
  ergebnis_->addFehler(regelName, fehlerId, identifier, text, kategorie, referenzierteFelder, weitereFelder,
                       unbestimmteFelder);
}

// The count comes from the wrapped sink. Entries filtered out by addFehler are therefore missing
// from it, while errors that others put into the same sink are included.
int UldaErgebnisImpl::getAnzahlFehler(int kategorie) const {
  return ergebnis_ != nullptr ? ergebnis_->getAnzahlFehler(kategorie) : 0;
}

}  // namespace briselrules_35_0

using briselrules_35_0::ILogger;

// The level flags are a snapshot: a later change in the inner logger does not alter what the
// isXxxEnabled methods answer. The initialisers read the parameter because inner_ is declared last
// and has no value yet at that point.
UldaLoggerImpl::UldaLoggerImpl(const ILogger* inner, std::FILE* ausgabe)
    : ausgabe_(ausgabe),
      debug_(inner != nullptr && inner->isDebugEnabled()),
      info_(inner != nullptr && inner->isInfoEnabled()),
      trace_(inner != nullptr && inner->isTraceEnabled()),
      warn_(inner == nullptr || inner->isWarnEnabled()),
      error_(inner == nullptr || inner->isErrorEnabled()),
      fatal_(inner == nullptr || inner->isFatalEnabled()),
      inner_(inner) {}

// fwrite with an explicit length also writes text containing null characters in full. The flush
// after each line keeps earlier messages visible if the process ends abruptly.
void UldaLoggerImpl::schreibe(const char* prefix, const std::string& message) const {
  if (ausgabe_ == nullptr) return;
  std::fputs(prefix, ausgabe_);
  std::fwrite(message.data(), 1, message.size(), ausgabe_);
  std::fputc('\n', ausgabe_);
  std::fflush(ausgabe_);
}

// The flag counts just for the stream. A wrapped logger gets the message even when the snapshot
// says the level is off, so a level enabled later still takes effect there.
void UldaLoggerImpl::weiter(Ausgabe op, bool an, const char* prefix, const std::string& message) const {
  if (inner_ != nullptr) {
    (inner_->*op)(message);  // the inner logger decides on its own
  } else if (an) {
    schreibe(prefix, message);
  }
}

void UldaLoggerImpl::debug(const std::string& m) const { weiter(&ILogger::debug, debug_, "DEBUG::", m); }
void UldaLoggerImpl::info(const std::string& m) const { weiter(&ILogger::info, info_, "INFO::", m); }
void UldaLoggerImpl::trace(const std::string& m) const { weiter(&ILogger::trace, trace_, "TRACE::", m); }
void UldaLoggerImpl::warn(const std::string& m) const { weiter(&ILogger::warn, warn_, "WARN::", m); }
void UldaLoggerImpl::error(const std::string& m) const { weiter(&ILogger::error, error_, "ERROR::", m); }
void UldaLoggerImpl::fatal(const std::string& m) const { weiter(&ILogger::fatal, fatal_, "FATAL::", m); }
