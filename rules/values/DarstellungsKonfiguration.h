// DarstellungsKonfiguration: the checked display information of a run. The
// field formats read it when they check a value (checks work on the
// displayed form) and when they convert a value between the stored and the
// displayed form. Its date part, DatumDarstellung, knows the date separator,
// the range separator, the order of day, month and year and whether leading
// zeros may be left out.
//
//   DarstellungsInformation info;
//   info.set("DatumTrenner", "", "/");  info.set("DatumBereichTrenner", "", "-");
//   info.set("DatumReihenfolge", "", "JMT");
//   DarstellungsKonfiguration k(',', info, 2015);
//   k.getAnzeigeDatumsformat("dd.MM.yyyy");                   // "yyyy/MM/dd"
//   k.konvertiereDatum("05.07.2015", "dd.MM.yyyy", kBekannt, true);  // "2015/07/05"
//
// Construction throws UngueltigeDarstellungsInformationException for
// inconsistent information. Immutable afterwards: any number of threads may
// read it. Holds a copy of the information.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/values/DarstellungsInformation.h"
#include "rules/values/DatumUtils.h"

namespace briselrules_35_0 {

class DatumDarstellung {
 public:
  DatumDarstellung(const DarstellungsInformation& info, int jahr);

  const std::string& getDatumTrenner() const { return datumTrenner_; }
  const std::string& getDatumBereichTrenner() const { return datumBereichTrenner_; }
  const std::vector<DatumTeil>& getDatumReihenfolge() const { return reihenfolge_; }
  bool isDatumNullenOptional() const { return nullenOptional_; }
  int getJahr() const { return jahr_; }

  std::string getAnzeigeDatumsformat(const std::string& muster) const;
  std::string getAnzeigeBereichTrenner(const std::string& trenner) const;
  std::string konvertiereDatum(const std::string& text, const std::string& muster, std::int32_t art,
                               bool nachOberflaeche) const;
  std::string konvertiereDatumBereich(const std::string& text, const std::string& muster,
                                      const std::string& trenner, std::int32_t bereichsflag,
                                      bool nachOberflaeche) const;
  bool isStandardDatumsform(const std::string& muster) const;

 private:
  std::string datumTrenner_;
  std::string datumBereichTrenner_;
  std::vector<DatumTeil> reihenfolge_;
  bool nullenOptional_;
  int jahr_;
};

class DarstellungsKonfiguration {
 public:
  DarstellungsKonfiguration(char standardDezimalTrenner, const DarstellungsInformation& info, int jahr);

  char getDezimalTrenner() const { return dezimalTrenner_; }
  char getStandardDezimalTrenner() const { return standardDezimalTrenner_; }
  bool isDezimalTrennerGesetzt() const { return dezimalTrennerGesetzt_; }
  // 0 for ".", 1 otherwise.
  int getDezimalTrennerIndex() const { return dezimalTrenner_ == '.' ? 0 : 1; }
  const std::string& getWertWahr() const { return wertWahr_; }
  const std::string& getWertFalsch() const { return wertFalsch_; }
  bool getKonvertiereSteuernummer() const { return konvertiereSteuernummer_; }
  bool getKonvertiereEnumerationen() const { return konvertiereEnumerationen_; }
  std::string get(const std::string& key) const { return info_.get(key); }
  const DarstellungsInformation& getDarstellungsInformation() const { return info_; }
  const DatumDarstellung& getDatumDarstellung() const { return datum_; }

  // Date operations; without any display information they change nothing.
  std::string getAnzeigeDatumsformat(const std::string& muster) const;
  // Stored to displayed (nachOberflaeche) or back. A date that does not
  // exist throws UngueltigesDatumException.
  std::string konvertiereDatum(const std::string& text, const std::string& muster, std::int32_t art,
                               bool nachOberflaeche) const;
  std::string konvertiereDatumBereich(const std::string& text, const std::string& muster,
                                      const std::string& trenner, std::int32_t bereichsflag,
                                      bool nachOberflaeche) const;
  std::string getAnzeigeBereichTrenner(const std::string& trenner) const;
  bool isStandardDatumsform(const std::string& muster) const { return datum_.isStandardDatumsform(muster); }

  // Lengths the meta model reports for date fields.
  int getDatumslaenge(const std::string& muster) const;
  int getDatumsbereichslaenge(const std::string& muster, const std::string& trenner) const;
  int getDatumslaengeIntern(const std::string& muster) const;
  int getDatumsbereichslaengeIntern(const std::string& muster, const std::string& trenner) const;

 private:
  DarstellungsInformation info_;
  DatumDarstellung datum_;
  bool konvertiereSteuernummer_ = false;
  bool konvertiereEnumerationen_ = false;
  bool dezimalTrennerGesetzt_ = false;
  std::string wertWahr_;
  std::string wertFalsch_;
  char standardDezimalTrenner_;
  char dezimalTrenner_;
};

}  // namespace briselrules_35_0
