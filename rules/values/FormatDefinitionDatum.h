// The date formats: FormatDefinitionDatum (kind 2) checks a date against its
// pattern and its kind of partial knowledge, FormatDefinitionDatumBereich
// (kind 3) a range of two dates. Both check the value in its displayed form
// and convert between the stored and the displayed form.
//
//   FormatDefinitionDatum datum({"dd.MM.yyyy", true, kTagOptional});
//   datum.validiere(kontext, meta);   // "00.05.2015" passes, "00.00.2015" gives formal id 53
//   datum.vergleiche("30.04.2015", "00.04.2015");   // -1
//
// Immutable after construction; any number of threads may use one format.
#pragma once

#include <map>
#include <string>

#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {

class FormatDefinitionDatum : public IFormatDefinition {
 public:
  explicit FormatDefinitionDatum(const FormatParameterDatum& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  const boost::any& getParameter(const std::string& schluessel) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  int getTyp() const override { return 2; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;
  virtual const std::string& getDatumsformat() const { return muster_; }
  virtual std::string getFormatPlatzhalter() const { return "<dateFormat>"; }

  bool isNichtVor1900() const { return nichtVor1900_; }
  std::int32_t getTeilBekanntArt() const { return art_; }

 protected:
  // Prepares a value for reading: matches a trailing separator in the
  // standard form and adds the year to a pattern without one.
  void bereiteVor(std::string& wert, std::string& muster, const DarstellungsKonfiguration* konfiguration,
                  int jahr) const;
  std::string anzeigeMuster(const FeldWertKontext& kontext) const;
  int melde(const std::string& schluessel, int fehlerId, const std::string& format,
            const FeldWertKontext& kontext) const;

  std::string muster_;
  bool nichtVor1900_;
  std::int32_t art_;
  bool ohneJahr_;  // istOhneJahr(muster_), asked by every check
  std::map<std::string, boost::any> parameter_;
};

class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
 public:
  explicit FormatDefinitionDatumBereich(const FormatParameterDatumBereich& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTyp() const override { return 3; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;
  std::string getFormatPlatzhalter() const override { return "<timeIntervalFormat>"; }

  const std::string& getTrenner() const { return trenner_; }
  std::int32_t getBereichsflag() const { return bereichsflag_; }

 private:
  std::string trenner_;
  std::int32_t bereichsflag_;
};

// The German notation of a pattern in messages: "dd" and "d" become "TT",
// "MM" and "M" become "MM", each "y" becomes "J".
std::string deutschesDatumsformat(const std::string& muster);

}  // namespace briselrules_35_0
