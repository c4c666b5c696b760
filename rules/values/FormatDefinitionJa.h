// Yes fields (format kind 4, FormatDefinitionJa) accept only their true
// value; yes/no fields (kind 5, FormatDefinitionJaNein) their true or false
// value. The display configuration may replace the stored texts by its own
// "WertWahr" and "WertFalsch".
//
//   FormatDefinitionJaNein f({"1", "2"});
//   f.validiere(kontext, meta);      // "3" -> "feldJaNeinFalsch", formal id 49
//   f.vergleiche("2", "1");          // 1: the true value sorts first
//
// Immutable after construction; any number of threads may use one format.
#pragma once

#include <map>
#include <string>

#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {

class FormatDefinitionJa : public IFormatDefinition {
 public:
  explicit FormatDefinitionJa(const FormatParameterJa& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  const boost::any& getParameter(const std::string& schluessel) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  int getTyp() const override { return 4; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

 private:
  std::string wertWahr_;
  std::map<std::string, boost::any> parameter_;
};

class FormatDefinitionJaNein : public IFormatDefinition {
 public:
  explicit FormatDefinitionJaNein(const FormatParameterJaNein& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  const boost::any& getParameter(const std::string& schluessel) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  int getTyp() const override { return 5; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

 private:
  std::string wertWahr_, wertFalsch_;
  std::map<std::string, boost::any> parameter_;
};

}  // namespace briselrules_35_0
