// Calendar dates of the date formats: date patterns ("dd.MM.yyyy", "dd.MM.",
// "MM.yyyy", ...), reading a date text against a pattern, partially known
// dates ("00" for an unknown day or month, "0000" for an unknown year) and
// the date operations the rule context uses.
//
//   boost::gregorian::date d = parseDate("05.07", "dd.MM", 2015);   // 5 July 2015
//   makeDate(29, 2, 2015).is_not_a_date();                          // true
//   int id = teilBekanntFehlerId(kTagOptional, "00", "00", "2015"); // 53
//
// A date that cannot exist is the invalid date (not-a-date-time), never an
// exception, in makeDate and parseDate. liesDatum throws std::runtime_error
// with the parser's German texts; konvertiereDatumsText throws
// UngueltigesDatumException (a std::runtime_error) for a date that does not
// exist. Patterns are compiled once and cached.
//
// Thread-safety: every function may be called from any thread.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace briselrules_35_0 {

// Kinds of partial knowledge of a date format.
enum TeilBekanntArt : std::int32_t { kBekannt = 0, kTagOptional = 1, kMonatOptional = 2, kJahrOptional = 3 };

// "Bekannt", "TagOptional", "MonatOptional", "JahrOptional"; throws
// std::runtime_error "Unbekannte Art der Teilbekanntheit: '<art>" otherwise.
std::string teilBekanntArtName(std::int32_t art);

// One part of a date: its pattern letter, the text that stands for
// "unknown" and its letter in a display order ("J", "M", "T").
struct DatumTeil {
  char musterBuchstabe;
  const char* unbekannt;
  char reihenfolgeBuchstabe;
};
inline constexpr DatumTeil kDatumTeilJahr{'y', "0000", 'J'};
inline constexpr DatumTeil kDatumTeilMonat{'M', "00", 'M'};
inline constexpr DatumTeil kDatumTeilTag{'d', "00", 'T'};
inline constexpr const char* kJahresMuster = "yyyy";
inline constexpr const char* kX = "X";

class UngueltigesDatumException : public std::runtime_error {
 public:
  explicit UngueltigesDatumException(const std::string& message) : std::runtime_error(message) {}
};

// Days of a month (1 to 12) in a year; the table's 9999 for month 0.
int tageImMonat(int monat, int jahr);

boost::gregorian::date ungueltigesDatum();

// The date, or the invalid date when the day is not 1 to 31, the month not
// 1 to 12, the year not 1400 to 9999 or the day does not exist. (Year 10000
// cannot be held by the calendar and counts as invalid.)
boost::gregorian::date makeDate(int tag, int monat, int jahr);

// The date a text names; a pattern without year gets the given year. A text
// that does not match yields 1 January 1970, impossible parts the invalid date.
boost::gregorian::date parseDate(const std::string& text, const std::string& muster, int jahr);
// The same for one end of a range (bereichsende: selectDateConstant): a
// pattern without month or day is completed with the first (start) or last
// (end) month and day.
boost::gregorian::date parseDate(const std::string& text, const std::string& muster,
                                 const boost::gregorian::date& bereichsende, int jahr);
// "00" pieces of month and day replaced for one end of a range.
std::string formatPartiallyKnownDate(const std::string& text, const std::string& muster,
                                     const boost::gregorian::date& bereichsende);
// The start tag when anfang, else the end tag (no calendar dates).
const boost::gregorian::date& selectDateConstant(bool anfang);
bool istBereichsanfang(const boost::gregorian::date& bereichsende);

// A valid date written in a format of the tokens "dd", "MM", "yyyy" or "yy"
// ("ddMMyy", "yyMMdd", "MMyy"); two-digit years lie in the current century
// or, when that is in the future, the one before.
bool istGueltigesDatum(const std::string& text, const std::string& format);

// The year piece of the text is "0000".
bool istJahrUnbekannt(const std::string& text, const std::string& muster);

// Two day numbers (inclusive); built from valid dates only.
class DatumBereich {
 public:
  // Throws std::runtime_error for the invalid date.
  DatumBereich(const boost::gregorian::date& anfang, const boost::gregorian::date& ende);
  const boost::gregorian::date& getAnfang() const { return anfang_; }
  const boost::gregorian::date& getEnde() const { return ende_; }
  bool ueberschneidet(const DatumBereich& other) const;
  bool ueberschneidetEinen(const std::vector<DatumBereich>& bereiche) const;

 private:
  boost::gregorian::date anfang_, ende_;
};

// --- Building blocks of the date formats and the display conversion ---

// The separator of a pattern: its first character that is none of d, M, y
// ("" when there is none).
std::string musterTrenner(const std::string& muster);
bool hatTeil(const std::string& muster, const DatumTeil& teil);
// No "y" but a "d" and an "M".
bool istOhneJahr(const std::string& muster);
// Appends add after sep, without doubling a separator the text ends with.
std::string haengeAn(const std::string& text, const std::string& sep, const std::string& add);

// The day, month and year pieces of a value ("" for a piece it lacks).
struct DatumsStuecke {
  std::string tag, monat, jahr;
};
DatumsStuecke stueckeVon(const std::string& wert, const std::string& muster);
// The value with one part's piece replaced.
std::string ersetzeStueck(const std::string& wert, const std::string& muster, const DatumTeil& teil,
                          const std::string& neu);

// Formal id (53 to 62) of the first violation of the partial knowledge, or 0.
int teilBekanntFehlerId(std::int32_t art, const std::string& tag, const std::string& monat,
                        const std::string& jahr);

// Steps 1 to 3 of reading: the numbers in the pattern's order of parts as
// (pattern letter, number); empty when the text does not match.
std::vector<std::pair<char, int>> liesDatumsTeile(const std::string& text, const std::string& muster);
// Reading with every check; throws std::runtime_error with the parser's texts.
boost::gregorian::date liesDatum(const std::string& text, const std::string& muster);
// The same without an exception: false where liesDatum throws.
bool versucheLiesDatum(const std::string& text, const std::string& muster, boost::gregorian::date& datum);
// The same reading, giving only the year of the date (1970 for a pattern
// without year), without building the date.
bool versucheLiesJahr(const std::string& text, const std::string& muster, int& jahr);

// Converts a date text from one pattern to another (stored <-> displayed).
// Unknown parts stay unknown for kinds other than kBekannt; a pattern
// without year is read with the given year. Throws UngueltigesDatumException
// for a date that does not exist.
std::string konvertiereDatumsText(const std::string& text, const std::string& vonMuster,
                                  const std::string& nachMuster, std::int32_t art, int jahr);

// Milliseconds since 1 January 1400 of the sort key of a stored value:
// unknown or missing parts sort last within their date.
std::int64_t sortierSchluessel(const std::string& wert, const std::string& muster);

}  // namespace briselrules_35_0
