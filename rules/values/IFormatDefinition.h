// IFormatDefinition: the field format of one field. It checks one value of
// the field formally (and reports a formal error with its German message),
// answers its parameters under meta keys, converts values between the
// stored and the displayed form and orders two values.
//
//   std::unique_ptr<IFormatDefinition> f(createFormatDefinition(0, &zahlParameter));
//   int r = f->validiere(kontext, meta);                          // 0, 1 or 2
//   int maxLaenge = boost::any_cast<MetaZahl>(f->getParameter(KEY_MaxLaenge));
//   std::string anzeige = f->konvertiere("5,50", konfiguration, true, nullptr);
//
// Kinds (getTyp): 0 number, 1 text and enumerations, 2 date, 3 date range,
// 4 yes, 5 yes/no, 6 predefined field type.
//
// The reporting helpers below are shared by every format and by the formal
// check of the runs: they pick the message lookup, transcode the text when
// the data is not UTF-8 and report to the context's sink.
//
// Thread-safety: formats are immutable after construction; any number of
// threads may check values at once, each with its own context.
// Ownership: createFormatDefinition hands a new object to the caller.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <boost/any.hpp>

#include "rules/values/FeldWertKontext.h"

namespace briselrules_35_0 {

class IMetaDataValidierung;
class DarstellungsInformation;
class DarstellungsKonfiguration;
class IDefdatenSteuernummer;

class IFormatDefinition {
 public:
  virtual ~IFormatDefinition() = default;
  // 0 valid, 1 formal error, 2 the value is a test identification number.
  virtual int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const = 0;
  // The empty value for keys the format does not know.
  virtual const boost::any& getParameter(const std::string& schluessel) const = 0;
  // The display text of zero.
  virtual std::string getNullwert(const IMetaDataValidierung& meta,
                                  const DarstellungsInformation& info) const = 0;
  virtual int getTyp() const = 0;
  // Stored to displayed (nachOberflaeche) or back; unchanged by default.
  virtual std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                                  bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const;
  // -1 when a sorts first, 1 when b sorts first, 0 otherwise.
  virtual int vergleiche(const std::string& a, const std::string& b) const = 0;

 protected:
  IFormatDefinition() = default;
  // The value of a key in a format's parameter map, else the empty value.
  const boost::any& parameterAus(const std::map<std::string, boost::any>& parameter,
                                 const std::string& schluessel) const {
    auto it = parameter.find(schluessel);
    return it == parameter.end() ? leer_ : it->second;
  }
  const boost::any leer_;
};

// A new format for the format kind code (0 to 8) and its parameter record
// (FormatParameter.h, the record type of the code); null for other codes.
// Code that knows the record type uses the typed overloads of
// FormatFactory.h instead.
IFormatDefinition* createFormatDefinition(int formatArt, const void* parameter);

// Reports one formal error: fills "<fieldName>" with the display path and,
// unless keineMeldung, calls addFehler with rule name "formalePruefung".
// Returns 2 for the key "testIDNummer", else 1.
int reportFormalError(const std::string& fehlerSchluessel, const std::string& meldung,
                      const FeldWertKontext& kontext);
// The message template of a formal id or of a verifier code, from the Ulda
// or the default lookup, in ISO-8859-15 unless utf8.
std::string getFormalerFehlertext(std::int32_t fehlerId, bool uldaTexte, bool utf8);
std::string getFeldtypFehlertext(const std::string& fehlerSchluessel, std::int32_t fehlerId, bool uldaTexte,
                                 bool utf8);
// Every "<fieldName>" replaced by the field's display path.
std::string replaceFieldName(const std::string& meldung, const FeldWertKontext& kontext);
// Every "$Feld.Wert$" replaced by the value, then every "$Feld$" by the
// display path enclosed in "$".
std::string replaceFieldValue(const std::string& meldung, const FeldWertKontext& kontext);

}  // namespace briselrules_35_0
