/*
 * Checks dates and date ranges in their displayed form and compares them in their stored form. The
 * constructors publish the pattern, its length and the field type as parameters; a range runs the
 * single-date constructor first and then overwrites what differs. Validation takes the displayed
 * pattern, evens out a trailing separator, adds a year where the pattern has none and then reads
 * the value; the first failed test is reported through melde and ends the check. Comparison turns
 * the values into sort keys by the stored pattern, and conversion is left to the display
 * configuration.
 */
#include "rules/values/FormatDefinitionDatum.h"

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/DatumUtils.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

using K = IFormaleFehlerConstants;

// A null pointer counts as empty text, since building a std::string from null is undefined.
std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// The "Format" parameter: "d" as "T" and "y" as "J".
std::string formatParameter(const std::string& muster) {
  return replaceChar(replaceChar(muster, 'd', 'T'), 'y', 'J');
}

std::int64_t schluessel(const std::string& wert, const std::string& muster) {
  return sortierSchluessel(wert, muster);
}

// Compares instead of subtracting: the difference of two 64-bit keys could overflow or lose its
// sign when narrowed to int.
int vorzeichen(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::string deutschesDatumsformat(const std::string& muster) {
  std::string ergebnis;
  // Takes a run of equal characters at a time, so that a single "d" or "M" can be widened to two
  // letters: "d.M.yyyy" becomes "TT.MM.JJJJ". Separators are copied unchanged.
  for (std::size_t i = 0; i < muster.size();) {
    const char c = muster[i];
    std::size_t n = 1;
    while (i + n < muster.size() && muster[i + n] == c) ++n;
    if (c == 'd')
      ergebnis += std::string(n == 1 ? 2 : n, 'T');
    else if (c == 'M')
      ergebnis += std::string(n == 1 ? 2 : n, 'M');
    else if (c == 'y')
      ergebnis += std::string(n, 'J');
    else
      ergebnis += std::string(n, c);
    i += n;
  }
  return ergebnis;
}

FormatDefinitionDatum::FormatDefinitionDatum(const FormatParameterDatum& p)
    : muster_(text(p.muster)),
      nichtVor1900_(p.nichtVor1900),
      art_(p.teilBekanntArt),
      ohneJahr_(istOhneJahr(muster_)) {
  parameter_[KEY_Feldtyp] = MetaText("Datum");
  parameter_[KEY_Format] = MetaText(formatParameter(muster_));
  // The pattern's length serves as both minimum and maximum, 10 for "dd.MM.yyyy".
  parameter_[KEY_MinLaenge] = MetaZahl(static_cast<int>(muster_.size()));
  parameter_[KEY_MaxLaenge] = MetaZahl(static_cast<int>(muster_.size()));
  parameter_[KEY_TeilBekanntArt] = MetaText(teilBekanntArtName(art_));
}

const boost::any& FormatDefinitionDatum::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

std::string FormatDefinitionDatum::getNullwert(const IMetaDataValidierung&,
                                               const DarstellungsInformation&) const {
  return std::string();
}

std::string FormatDefinitionDatum::anzeigeMuster(const FeldWertKontext& kontext) const {
  return kontext.konfiguration != nullptr ? kontext.konfiguration->getAnzeigeDatumsformat(muster_) : muster_;
}

void FormatDefinitionDatum::bereiteVor(std::string& wert, std::string& muster,
                                       const DarstellungsKonfiguration* konfiguration, int jahr) const {
  // The separator is taken from the pattern before anything is appended. The trailing separator
  // has to be settled first, because the year is then appended to both texts and they must stay
  // aligned piece by piece.
  const std::string sep = musterTrenner(muster);
  if (konfiguration != nullptr && konfiguration->isStandardDatumsform(muster_) && !sep.empty()) {
    // A separator that ends one text is added to the other: "01.05." against "dd.MM" turns the
    // pattern into "dd.MM.". If both or neither end in it, nothing changes.
    if (endsWith(wert, sep) && !endsWith(muster, sep))
      muster += sep;
    else if (endsWith(muster, sep) && !endsWith(wert, sep))
      wert += sep;
  }
  if (ohneJahr_) {
    wert = haengeAn(wert, sep, std::to_string(jahr));
    muster = haengeAn(muster, sep, kJahresMuster);
  }
}

int FormatDefinitionDatum::melde(const std::string& schluessel, int fehlerId, const std::string& format,
                                 const FeldWertKontext& kontext) const {
  // The virtual getFormatPlatzhalter picks the placeholder, so the same code fills date and range
  // messages.
  const std::string meldung = replaceAll(getFormalerFehlertext(fehlerId, kontext.uldaTexte, kontext.utf8),
                                         getFormatPlatzhalter(), format);
  return reportFormalError(schluessel, meldung, kontext);
}

int FormatDefinitionDatum::validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const {
  if (kontext.logger != nullptr && kontext.logger->isDebugEnabled())
    kontext.logger->debug("Validiere Datum <###> .");
  // The German notation of the displayed pattern is only needed for a message.
  auto fehler = [&](const std::string& schluessel, int id) {
    // Asks for the displayed pattern again instead of using muster, which may have gained a
    // separator or a year by then and would show the user a different format.
    return melde(schluessel, id, deutschesDatumsformat(anzeigeMuster(kontext)), kontext);
  };
  // Working copies, because bereiteVor changes both texts; an error report still gets the
  // untouched value in kontext.
  std::string muster = anzeigeMuster(kontext);
  std::string wert = kontext.wert;
  bereiteVor(wert, muster, kontext.konfiguration, meta.getVZ());

  if (art_ != kBekannt) {
    // The value must split by the pattern before its pieces can be judged. An unreadable value is
    // a format error, while a forbidden combination of unknown pieces gets its id from
    // teilBekanntFehlerId.
    if (liesDatumsTeile(wert, muster).empty()) return fehler(K::kDatumFormatFalsch, 51);
    const DatumsStuecke s = stueckeVon(wert, muster);
    const int id = teilBekanntFehlerId(art_, s.tag, s.monat, s.jahr);
    if (id != 0) return fehler(K::kDatumFalsch, id);
    // Permitted unknown pieces are filled in so that the reading below sees a complete date: with
    // "00" as the unknown day, "00.05.2015" is read as "01.05.2015". The filler year 2000 is a
    // leap year and not before 1900, so an unknown year cannot cause error 52.
    if (s.tag == kDatumTeilTag.unbekannt) wert = ersetzeStueck(wert, muster, kDatumTeilTag, "01");
    if (s.monat == kDatumTeilMonat.unbekannt) wert = ersetzeStueck(wert, muster, kDatumTeilMonat, "01");
    if (s.jahr == kDatumTeilJahr.unbekannt) wert = ersetzeStueck(wert, muster, kDatumTeilJahr, "2000");
  }
  int jahr = 0;
  if (!versucheLiesJahr(wert, muster, jahr)) return fehler(K::kDatumFormatFalsch, 51);
  if (nichtVor1900_ && jahr < 1900) return fehler(K::kDatumFalsch, 52);
  return 0;
}

std::string FormatDefinitionDatum::konvertiere(const std::string& wert,
                                               const DarstellungsKonfiguration& konfiguration,
                                               bool nachOberflaeche, const IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  return konfiguration.konvertiereDatum(wert, muster_, art_, nachOberflaeche);
}

int FormatDefinitionDatum::vergleiche(const std::string& a, const std::string& b) const {
  // Both values must be in the stored form, since the keys are read with muster_ and not with the
  // displayed pattern.
  return vorzeichen(schluessel(a, muster_), schluessel(b, muster_));
}

FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const FormatParameterDatumBereich& p)
    : FormatDefinitionDatum(FormatParameterDatum{p.muster, p.nichtVor1900, kBekannt}),
      trenner_(text(p.trenner)),
      bereichsflag_(p.bereichsflag) {
  // Replaces what the base constructor published for a single date. With "dd.MM.yyyy" and "-" the
  // format is "TT.MM.JJJJ-TT.MM.JJJJ" and both lengths are 21.
  const std::string format = formatParameter(muster_ + trenner_ + muster_);
  parameter_[KEY_Feldtyp] = MetaText("DatumBereich");
  parameter_[KEY_Format] = MetaText(format);
  parameter_[KEY_MinLaenge] = MetaZahl(static_cast<int>(format.size()));
  parameter_[KEY_MaxLaenge] = MetaZahl(static_cast<int>(format.size()));
  parameter_.erase(KEY_TeilBekanntArt);
}

int FormatDefinitionDatumBereich::validiere(const FeldWertKontext& kontext,
                                            const IMetaDataValidierung& meta) const {
  const std::string p = anzeigeMuster(kontext);
  const std::string s =
      kontext.konfiguration != nullptr ? kontext.konfiguration->getAnzeigeBereichTrenner(trenner_) : trenner_;
  const std::string format = deutschesDatumsformat(p + s + p);
  const std::string& wert = kontext.wert;
  if (wert.find(s) == std::string::npos) return melde(K::kDatumBereichTrennerFehlt, 63, format, kontext);
  std::string anfang, ende;
  // An empty separator is found at position 0, so it passes the test above and the value is cut in
  // the middle: "01053105" gives "0105" and "3105".
  if (s.empty()) {
    anfang = wert.substr(0, wert.size() / 2);
    ende = wert.substr(wert.size() / 2);
  } else {
    const std::size_t pos = wert.find(s);
    anfang = wert.substr(0, pos);
    ende = wert.substr(pos + s.size());
  }
  if (anfang.empty() || ende.empty()) return melde(K::kDatumBereichFormatFalsch, 63, format, kontext);

  int jahrAnfang = meta.getVZ(), jahrEnde = meta.getVZ();
  if (istOhneJahr(p) && (bereichsflag_ == 1 || bereichsflag_ == 2)) {
    // A range over the turn of the year; 2000 lets 29 February pass this test.
    std::string a = anfang, e = ende, ma = p, me = p;
    bereiteVor(a, ma, kontext.konfiguration, 2000);
    bereiteVor(e, me, kontext.konfiguration, 2000);
    boost::gregorian::date von, bis;  // unreadable: not before
    // If the end lies before the start within one year, flag 1 moves the end to the next year and
    // flag 2 the start to the previous one. For "15.12" to "10.01" and the year 2015, flag 1 gives
    // 15.12.2015 to 10.01.2016, flag 2 gives 15.12.2014 to 10.01.2015.
    if (versucheLiesDatum(a, ma, von) && versucheLiesDatum(e, me, bis) && bis < von) {
      if (bereichsflag_ == 1)
        ++jahrEnde;
      else
        --jahrAnfang;
    }
  }
  // Starts again from the original halves, because the copies above carry the year 2000. 29
  // February now has to exist in the real year.
  std::string ma = p, me = p;
  bereiteVor(anfang, ma, kontext.konfiguration, jahrAnfang);
  bereiteVor(ende, me, kontext.konfiguration, jahrEnde);
  boost::gregorian::date von, bis;
  if (!versucheLiesDatum(anfang, ma, von) || !versucheLiesDatum(ende, me, bis))
    return melde(K::kDatumBereichFormatFalsch, 63, format, kontext);
  if (bis < von) return melde(K::kDatumBereichNichtGueltig, 64, format, kontext);
  // Testing the start is enough, because the end is known not to lie before it.
  if (nichtVor1900_ && von.year() < 1900) return melde(K::kDatumBereichDatumFalsch, 65, format, kontext);
  return 0;
}

std::string FormatDefinitionDatumBereich::konvertiere(const std::string& wert,
                                                      const DarstellungsKonfiguration& konfiguration,
                                                      bool nachOberflaeche,
                                                      const IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  return konfiguration.konvertiereDatumBereich(wert, muster_, trenner_, bereichsflag_, nachOberflaeche);
}

int FormatDefinitionDatumBereich::vergleiche(const std::string& a, const std::string& b) const {
  // Ranges are ordered by their start alone, so two ranges with the same start compare as equal
  // whatever their ends.
  auto anfang = [&](const std::string& wert) {
    const std::size_t pos = trenner_.empty() ? std::string::npos : wert.find(trenner_);
    return pos == std::string::npos ? wert : wert.substr(0, pos);
  };
  return vorzeichen(schluessel(anfang(a), muster_), schluessel(anfang(b), muster_));
}

}  // namespace briselrules_35_0
