// Sink and logger of the sorter pre-check and of the data take-over.
// UldaErgebnisImpl passes entries on to the caller's sink but drops those
// with the error id "testIDNummer". UldaLoggerImpl passes messages on to the
// caller's logger, or, without one, writes warnings and worse to standard
// error as "WARN::<text>".
//
//   UldaErgebnisImpl ergebnis(&callerSink);
//   UldaLoggerImpl logger(callerLogger);   // callerLogger may be null
//
// Thread-safety: one thread, the caller's.
// Ownership: the wrapped sink and logger are not owned.
#pragma once

#include <cstdio>
#include <string>

#include "rules/engine/IErgebnis.h"
#include "rules/engine/ILogger.h"

namespace briselrules_35_0 {

class UldaErgebnisImpl : public IErgebnis {
 public:
  explicit UldaErgebnisImpl(IErgebnis* ergebnis) : ergebnis_(ergebnis) {}
  ~UldaErgebnisImpl() override { ergebnis_ = nullptr; }

  using IErgebnis::addFehler;
  using IErgebnis::addHinweis;
  void addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& identifier,
                  const std::string& text, int kategorie, const IIdentifierSet& referenzierteFelder,
                  const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) override;
  void addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& identifier,
                 const std::string& text, int kategorie, const IIdentifierSet& referenzierteFelder,
                 const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) override;
  int getAnzahlFehler(int kategorie) const override;

 private:
  IErgebnis* ergebnis_;
};

}  // namespace briselrules_35_0

class UldaLoggerImpl : public briselrules_35_0::ILogger {
 public:
  // With an inner logger its six levels are asked once, here. `ausgabe` is
  // where lines go without one (standard error unless a test redirects it).
  explicit UldaLoggerImpl(const briselrules_35_0::ILogger* inner, std::FILE* ausgabe = stderr);
  ~UldaLoggerImpl() override { inner_ = nullptr; }

  void debug(const std::string& message) const override;
  void info(const std::string& message) const override;
  void trace(const std::string& message) const override;
  void warn(const std::string& message) const override;
  void error(const std::string& message) const override;
  void fatal(const std::string& message) const override;
  bool isDebugEnabled() const override { return debug_; }
  bool isInfoEnabled() const override { return info_; }
  bool isTraceEnabled() const override { return trace_; }
  bool isWarnEnabled() const override { return warn_; }
  bool isErrorEnabled() const override { return error_; }
  bool isFatalEnabled() const override { return fatal_; }

 private:
  using Ausgabe = void (briselrules_35_0::ILogger::*)(const std::string&) const;
  void weiter(Ausgabe op, bool an, const char* prefix, const std::string& message) const;
  void schreibe(const char* prefix, const std::string& message) const;

  std::FILE* ausgabe_;
  bool debug_, info_, trace_, warn_, error_, fatal_;
  const briselrules_35_0::ILogger* inner_;
};
