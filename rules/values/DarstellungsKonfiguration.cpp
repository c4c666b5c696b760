/*
 * Checks the configured display settings once, in the constructors, and afterwards translates date
 * patterns, date texts and lengths between the stored and the displayed form.
 * DarstellungsKonfiguration reads the decimal separator and the simple switches itself and hands
 * date work to DatumDarstellung, unless the settings are empty. Each conversion first derives the
 * displayed pattern from the stored one, then passes both patterns to konvertiereDatumsText; the
 * flag nachOberflaeche only decides which of them is the source. The length methods build on the
 * same derived pattern, so they follow the configured order and separators.
 */
#include "rules/values/DarstellungsKonfiguration.h"

#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// Compared as plain text. An empty string is not this marker and counts as a given value.
const std::string kNull = "null";

const DatumTeil& teilVonBuchstabe(char c) {
  switch (c) {
    case 'J':
      return kDatumTeilJahr;
    case 'M':
      return kDatumTeilMonat;
    case 'T':
      return kDatumTeilTag;
    default:
      throw std::runtime_error(std::string("Unerlaubte Eingabe ") + c);
  }
}

[[noreturn]] void ungueltig(const std::string& text) {
  throw UngueltigeDarstellungsInformationException(text);
}

// Splits a range text at the first separator; an empty separator cuts it in halves.
bool teileBereich(const std::string& text, const std::string& trenner, std::string& anfang,
                  std::string& ende) {
  // Works only when both dates have the same width: "01073112" becomes "0107" and "3112". With an
  // odd length the second part gets the extra character.
  if (trenner.empty()) {
    anfang = text.substr(0, text.size() / 2);
    ende = text.substr(text.size() / 2);
    return true;
  }
  // Only the first occurrence cuts, so the range separator must not occur inside the first date.
  const std::size_t pos = text.find(trenner);
  if (pos == std::string::npos) return false;
  anfang = text.substr(0, pos);
  ende = text.substr(pos + trenner.size());
  return true;
}

// Counts every single "d" and "M" as two characters.
int laengeMitZweistelligenTeilen(const std::string& muster) {
  int n = 0;
  for (std::size_t i = 0; i < muster.size(); ++i) {
    const char c = muster[i];
    // A letter is single when neither neighbour repeats it. "d.M.yyyy" has 8 characters but counts
    // 2+1+2+1+4 = 10, the room that "05.07.2015" needs.
    const bool einzeln = (c == 'd' || c == 'M') && (i == 0 || muster[i - 1] != c) &&
                         (i + 1 == muster.size() || muster[i + 1] != c);
    n += einzeln ? 2 : 1;
  }
  return n;
}

}  // namespace

DatumDarstellung::DatumDarstellung(const DarstellungsInformation& info, int jahr) : jahr_(jahr) {
  datumTrenner_ = info.get("DatumTrenner");
  datumBereichTrenner_ = info.get("DatumBereichTrenner");
  const std::string reihenfolge = info.get("DatumReihenfolge");
  // The six permutations are the only accepted orders, so each part occurs exactly once and
  // teilVonBuchstabe below meets no foreign letter.
  if (reihenfolge != kNull && reihenfolge != "JMT" && reihenfolge != "JTM" && reihenfolge != "MTJ" &&
      reihenfolge != "MJT" && reihenfolge != "TMJ" && reihenfolge != "TJM")
    ungueltig("Ungueltige Reihenfolge '" + reihenfolge + "' fuer Datumsbestandteile.");
  // Without a configured order the vector stays empty, which the other methods read as "keep the
  // stored pattern".
  if (reihenfolge != kNull)
    for (char c : reihenfolge) reihenfolge_.push_back(teilVonBuchstabe(c));
  const std::string nullen = info.get("DatumNullenOptional");
  nullenOptional_ = nullen == "j";
  if (nullen != kNull && nullen != "j" && nullen != "n")
    ungueltig("Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" + nullen + "'");
  // An empty separator passes these tests and means dates without one, such as "yyyyMMdd".
  if (datumTrenner_ != kNull) {
    if (datumTrenner_ == " ") ungueltig("Datumstrenner darf nicht das Leerzeichen sein");
    if (datumTrenner_.size() > 1)
      ungueltig("Datumstrenner darf nur ein Zeichen umfassen ('" + datumTrenner_ + "')");
  }
  if (datumBereichTrenner_ != kNull && datumBereichTrenner_.size() > 1)
    ungueltig("DatumsBereichtrenner darf nur ein Zeichen umfassen");
  // Adds three truth values; only 0 and 3 are consistent. From here on a non-empty order implies
  // that both separators were given.
  const int gegeben = (datumTrenner_ != kNull) + (datumBereichTrenner_ != kNull) + (reihenfolge != kNull);
  if (gegeben != 0 && gegeben != 3)
    ungueltig(
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' "
        "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel auch ein Wert "
        "spezifiziert werden.");
  // Without leading zeros the parts vary in width and only a separator shows where one ends:
  // "1112015" could be 1.11. or 11.1.
  if (nullenOptional_ && isNullOrEmpty(datumTrenner_))
    ungueltig("DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
  // Equal separators would make teileBereich cut inside the first date. Two empty ones are equal
  // as well and are rejected.
  if (datumTrenner_ != kNull && datumTrenner_ == datumBereichTrenner_)
    ungueltig("DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
}

std::string DatumDarstellung::getAnzeigeDatumsformat(const std::string& muster) const {
  if (reihenfolge_.empty()) return muster;
  const std::string sep = datumTrenner_ != kNull ? datumTrenner_ : musterTrenner(muster);
  // Built in place: every date check of a configured display asks for it.
  std::string anzeige;
  bool erstes = true;
  for (const DatumTeil& teil : reihenfolge_) {
    // Parts that the stored pattern lacks are left out. With order "JMT" and separator "/",
    // "MM.yyyy" becomes "yyyy/MM", or "yyyy/M" when zeros are optional.
    if (!hatTeil(muster, teil)) continue;
    if (!erstes) anzeige += sep;
    erstes = false;
    if (teil.musterBuchstabe == 'y')
      anzeige += kJahresMuster;
    else if (teil.musterBuchstabe == 'M')
      anzeige += nullenOptional_ ? "M" : "MM";
    else
      anzeige += nullenOptional_ ? "d" : "dd";
  }
  return anzeige;
}

std::string DatumDarstellung::getAnzeigeBereichTrenner(const std::string& trenner) const {
  return datumBereichTrenner_ != kNull ? datumBereichTrenner_ : trenner;
}

std::string DatumDarstellung::konvertiereDatum(const std::string& text, const std::string& muster,
                                               std::int32_t art, bool nachOberflaeche) const {
  const std::string anzeige = getAnzeigeDatumsformat(muster);
  return nachOberflaeche ? konvertiereDatumsText(text, muster, anzeige, art, jahr_)
                         : konvertiereDatumsText(text, anzeige, muster, art, jahr_);
}

std::string DatumDarstellung::konvertiereDatumBereich(const std::string& text, const std::string& muster,
                                                      const std::string& trenner, std::int32_t bereichsflag,
                                                      bool nachOberflaeche) const {
  const std::string anzeige = getAnzeigeDatumsformat(muster);
  const std::string anzeigeTrenner = getAnzeigeBereichTrenner(trenner);
  const std::string& vonMuster = nachOberflaeche ? muster : anzeige;
  const std::string& nachMuster = nachOberflaeche ? anzeige : muster;
  std::string anfang, ende;
  // A text without the range separator is handed back unchanged instead of raising an error.
  if (!teileBereich(text, nachOberflaeche ? trenner : anzeigeTrenner, anfang, ende)) return text;
  int jahrAnfang = jahr_, jahrEnde = jahr_;
  // The year is in neither pattern here, so it decides only whether a day exists. With jahr_ 2015
  // and flag 1, "01.12.-29.02." gets 2016 for its end and 29 February is accepted; with 2015 it
  // would throw. Flag 2 moves the start one year back instead.
  if (istOhneJahr(vonMuster) && (bereichsflag == 1 || bereichsflag == 2)) {
    // A range that runs over the turn of the year.
    const std::string sep = musterTrenner(vonMuster);
    const std::string m = haengeAn(vonMuster, sep, kJahresMuster);
    try {
      // 2000 is a leap year, so 29 February stays readable in this comparison.
      if (liesDatum(haengeAn(ende, sep, "2000"), m) < liesDatum(haengeAn(anfang, sep, "2000"), m)) {
        if (bereichsflag == 1)
          ++jahrEnde;
        else
          --jahrAnfang;
      }
    } catch (const std::runtime_error&) {
      // unreadable: not before
    }
  }
  // Ranges are converted as fully known: a day or month of "00" is not replaced and ends in the
  // exception for a date that does not exist.
  return konvertiereDatumsText(anfang, vonMuster, nachMuster, kBekannt, jahrAnfang) +
         (nachOberflaeche ? anzeigeTrenner : trenner) +
         konvertiereDatumsText(ende, vonMuster, nachMuster, kBekannt, jahrEnde);
}

bool DatumDarstellung::isStandardDatumsform(const std::string& muster) const {
  if (datumTrenner_ != "." || !istOhneJahr(muster) || reihenfolge_.empty()) return false;
  // The order still contains the year, so "day before month" shows as the day in front or the
  // month at the back. That holds for TMJ, TJM and JTM and for no other order.
  return reihenfolge_.front().musterBuchstabe == 'd' || reihenfolge_.back().musterBuchstabe == 'M';
}

DarstellungsKonfiguration::DarstellungsKonfiguration(char standardDezimalTrenner,
                                                     const DarstellungsInformation& info, int jahr)
    : info_(info),
      datum_(info, jahr),
      standardDezimalTrenner_(standardDezimalTrenner),
      dezimalTrenner_(standardDezimalTrenner) {
  // "null" stands for a separator that was not given, as for every key.
  const std::string wert = info.get("DezimalTrenner");
  if (wert != kNull) {
    if (wert != "." && wert != ",")
      ungueltig("Ungueltiger Dezimaltrenner '" + wert + "' in Darstellungsinformation.");
    dezimalTrenner_ = wert[0];
    // Tells a configured separator from the default even when both are the same character.
    dezimalTrennerGesetzt_ = true;
  }
  wertWahr_ = info.get("WertWahr");
  wertFalsch_ = info.get("WertFalsch");
  // Any value other than "j" switches these two off without an exception, unlike
  // "DatumNullenOptional".
  konvertiereSteuernummer_ = info.get("KonvertiereSteuernummer") == "j";
  konvertiereEnumerationen_ = info.get("KonvertiereEnumerationen") == "j";
}

std::string DarstellungsKonfiguration::getAnzeigeDatumsformat(const std::string& muster) const {
  return info_.empty() ? muster : datum_.getAnzeigeDatumsformat(muster);
}

std::string DarstellungsKonfiguration::konvertiereDatum(const std::string& text, const std::string& muster,
                                                        std::int32_t art, bool nachOberflaeche) const {
  // With empty settings the existence check is skipped too. With settings that have no date keys
  // the text still passes through the conversion, which checks it and pads it: "5.7.2015" under
  // "d.M.yyyy" becomes "05.07.2015".
  return info_.empty() ? text : datum_.konvertiereDatum(text, muster, art, nachOberflaeche);
}

std::string DarstellungsKonfiguration::konvertiereDatumBereich(const std::string& text,
                                                               const std::string& muster,
                                                               const std::string& trenner,
                                                               std::int32_t bereichsflag,
                                                               bool nachOberflaeche) const {
  return info_.empty() ? text
                       : datum_.konvertiereDatumBereich(text, muster, trenner, bereichsflag, nachOberflaeche);
}

std::string DarstellungsKonfiguration::getAnzeigeBereichTrenner(const std::string& trenner) const {
  return info_.empty() ? trenner : datum_.getAnzeigeBereichTrenner(trenner);
}

int DarstellungsKonfiguration::getDatumslaengeIntern(const std::string& muster) const {
  return static_cast<int>(getAnzeigeDatumsformat(muster).size());
}

int DarstellungsKonfiguration::getDatumslaenge(const std::string& muster) const {
  const std::string anzeige = getAnzeigeDatumsformat(muster);
  // The extra character leaves room for a closing dot: "dd.MM" counts 5 + 1, enough for "05.07.".
  return laengeMitZweistelligenTeilen(anzeige) + (isStandardDatumsform(anzeige) ? 1 : 0);
}

int DarstellungsKonfiguration::getDatumsbereichslaenge(const std::string& muster,
                                                       const std::string& trenner) const {
  // For "dd.MM.yyyy" and a separator of one character this is 2 * 10 + 1 = 21.
  return 2 * getDatumslaenge(muster) + static_cast<int>(getAnzeigeBereichTrenner(trenner).size());
}

int DarstellungsKonfiguration::getDatumsbereichslaengeIntern(const std::string& muster,
                                                             const std::string& trenner) const {
  return 2 * getDatumslaengeIntern(muster) + static_cast<int>(getAnzeigeBereichTrenner(trenner).size());
}

}  // namespace briselrules_35_0
