/*
 * Turns calendar dates and times of day into plain numbers and back, and formats and parses them
 * as text. SimpleDate maps year, month and day to a day number, SimpleTime maps its fields to
 * milliseconds of the day, and TavoDate inherits both and joins the two numbers into one value.
 * Comparisons, day arithmetic and differences work on these numbers, not on the separate fields.
 * Patterns are expanded by one replacement pass per format code. Text is read by parse and
 * readTimestamp, which store the numbers through the setters without range checks.
 */
#include "util/TavoDate.h"

#include <cstdio>
#include <limits>

#include <boost/numeric/conversion/cast.hpp>

#include "util/Clock.h"
#include "util/StringUtil.h"

namespace tavo::util {

// The formatters join their parts with these two strings. TavoDate::parse looks for the literal
// characters instead, so changing a separator here changes the output but not the accepted input.
const std::string timeSeparator = ":";
const std::string dateSeparator = ".";

namespace {

constexpr std::int64_t kMillisPerDay = 86400000;

// Row 0 holds the common year and row 1 the leap year; the column is the month minus 1.
constexpr int kMonthLengths[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                      {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Decimal digits padded with "0" to `width`; a "-" stays ahead of the padding.
std::string padNumber(std::int64_t value, std::uint32_t width) {
  return zeroPadNumber(std::to_string(value), width);
}

// Day number of the last day of year - 1, with the truncating divisions the
// day number is defined with (64-bit, so no year overflows).
std::int64_t daysBeforeYear(std::int64_t year) {
  const std::int64_t y = year - 1;
  // Every fourth year adds a day, every hundredth takes it back and every four-hundredth restores
  // it. For 2015, y is 2014 and the sum is 735110 + 503 - 20 + 5 = 735598, so 1 January 2015 is
  // day 735599.
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// Indexes the table without a check, so the month must be 1 to 12. The loops that call it keep to
// that range themselves.
int monthLength(int month, int year) { return kMonthLengths[isLeapYear(year) ? 1 : 0][month - 1]; }

std::string replaced(const std::string& text, const char* code, const std::string& by) {
  return replaceAll(text, code, by);
}

}  // namespace

// Year 0 and negative years are never leap years here. 2000 and 2016 are leap years, 1900 and 2015
// are not.
bool isLeapYear(int year) { return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysBeforeMonth(int month, int year) {
  // Months above 12 stop at the end of the table instead of reading past it.
  const int last = month > 13 ? 13 : month;
  int days = 0;
  // The loop ends before the month itself: March 2015 gives 31 + 28 = 59, March 2016 gives 60. A
  // month of 1 or less leaves the sum at 0.
  for (int m = 1; m < last; ++m) days += monthLength(m, year);
  return days;
}

// ---- SimpleDate -------------------------------------------------------------

SimpleDate::SimpleDate() : year_(0), month_(0), day_(0) { setToday(); }

SimpleDate::SimpleDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

// One clock reading supplies all three fields, so they belong to the same date even when midnight
// passes during the call.
void SimpleDate::setToday() {
  const LocalTime now = readLocalClock();
  year_ = now.year;
  month_ = now.month;
  day_ = now.day;
}

// 5 March 2015 gives 735598 + 59 + 5 = 735662. The day is added unchecked, so 31 February 2015 has
// the same number as 3 March 2015.
std::int64_t SimpleDate::getDayNumber() const {
  return daysBeforeYear(year_) + daysBeforeMonth(month_, year_) + day_;
}

// The division drops any time of day, so a value from toValue() for a date from year 1 on yields
// that date.
void SimpleDate::setDayNumber(std::int64_t milliseconds) { setDays(milliseconds / kMillisPerDay); }

// Inverse of getDayNumber for dates from year 1 on. The two year loops end with
// daysBeforeYear(year) < dayNumber <= daysBeforeYear(year + 1). Day 735662 is estimated as year
// 2014 and moved up once to 2015, because 735598 is still below it.
void SimpleDate::setDays(std::int64_t dayNumber) {
  // Estimate the year, then correct it to the one whose span holds the day.
  std::int64_t year = dayNumber * 400 / 146097;
  while (daysBeforeYear(year) >= dayNumber) --year;
  while (daysBeforeYear(year + 1) < dayNumber) ++year;
  year_ = static_cast<std::int32_t>(year);
  // Counts from 1 within the year found above: 735662 - 735598 = 64.
  int dayOfYear = static_cast<int>(dayNumber - daysBeforeYear(year));
  int month = 1;
  // Takes off whole months until the rest fits: 64 - 31 - 28 = 5, which is 5 March. Stopping at 12
  // keeps the table index in range when a day is left over after December.
  while (month < 12 && dayOfYear > monthLength(month, year_)) {
    dayOfYear -= monthLength(month, year_);
    ++month;
  }
  // The truncating year term gives some years before year 1 a 366th day that
  // the month table lacks; it is kept on the last day of December.
  if (dayOfYear > monthLength(month, year_)) dayOfYear = monthLength(month, year_);
  month_ = month;
  day_ = dayOfYear;
}

// 5 March is day 64 in a common year and day 65 in a leap year.
int SimpleDate::getDayOfYear() const { return daysBeforeMonth(month_, year_) + day_; }

// Going through the day number carries over months and years and also normalises odd fields: 31
// February 2015 plus 0 days becomes 3 March 2015.
void SimpleDate::addDays(int days) { setDays(getDayNumber() + days); }
// Subtracts in 64 bits instead of calling addDays(-days), because negating the smallest int would
// overflow.
void SimpleDate::subtractDays(int days) { setDays(getDayNumber() - days); }

SimpleDate& SimpleDate::operator+=(int days) {
  addDays(days);
  return *this;
}

SimpleDate& SimpleDate::operator-=(int days) {
  subtractDays(days);
  return *this;
}

std::string SimpleDate::formatYear() const { return padNumber(year_, 4); }
std::string SimpleDate::formatMonth() const { return padNumber(month_, 2); }
std::string SimpleDate::formatDay() const { return padNumber(day_, 2); }
// Remainder and quotient by 100 split the year between this method and formatCentury: 2015 gives
// "15" and "20", 2005 gives "05" and "20".
std::string SimpleDate::formatShortYear() const { return padNumber(year_ % 100, 2); }
std::string SimpleDate::formatCentury() const { return padNumber(year_ / 100, 2); }
std::string SimpleDate::formatMonthUnpadded() const { return std::to_string(month_); }

std::string SimpleDate::formatShortDate() const {
  return formatDay() + dateSeparator + formatMonth() + dateSeparator + formatShortYear();
}

std::string SimpleDate::formatDate() const {
  return formatDay() + dateSeparator + formatMonth() + dateSeparator + formatYear();
}

// Each pass works on the result of the one before. The inserted texts contain no percent sign, so
// a later pass finds no new code inside them. Codes that are not listed here stay in the text.
std::string SimpleDate::format(const std::string& pattern) const {
  std::string text = pattern;
  text = replaced(text, "%C", formatCentury());
  text = replaced(text, "%d", formatDay());
  text = replaced(text, "%D", formatShortDate());
  text = replaced(text, "%e", formatMonthUnpadded());
  text = replaced(text, "%F", formatDate());
  text = replaced(text, "%m", formatMonth());
  text = replaced(text, "%y", formatShortYear());
  text = replaced(text, "%Y", formatYear());
  return text;
}

// ---- SimpleTime -------------------------------------------------------------

SimpleTime::SimpleTime() : millisecond_(0), second_(0), minute_(0), hour_(0) { setNow(); }

SimpleTime::SimpleTime(int hour, int minute, int second, int millisecond)
    : millisecond_(millisecond), second_(second), minute_(minute), hour_(hour) {}

void SimpleTime::setNow() {
  const LocalTime now = readLocalClock();
  hour_ = now.hour;
  minute_ = now.minute;
  second_ = now.second;
  millisecond_ = now.millisecond;
}

// 13:05:09 gives 46800 + 300 + 9 = 47109. Each field is tested on its own, so 25:05:09 still
// counts its minutes and seconds and gives 309.
std::int64_t SimpleTime::getSecondsOfDay() const {
  // Unsigned tests, so negative fields contribute 0 as well.
  const std::int64_t h = static_cast<std::uint32_t>(hour_) > 23 ? 0 : hour_;
  const std::int64_t m = static_cast<std::uint32_t>(minute_) > 59 ? 0 : minute_;
  const std::int64_t s = static_cast<std::uint32_t>(second_) > 59 ? 0 : second_;
  return 3600 * h + 60 * m + s;
}

// The millisecond is added as stored, without the range test the other fields get. A caller that
// sets it outside 0 to 999 shifts the result and the ordering built on it.
std::int64_t SimpleTime::getMillisOfDay() const { return millisecond_ + 1000 * getSecondsOfDay(); }

void SimpleTime::setMillisOfDay(std::int64_t milliseconds) {
  if (milliseconds < 0 || milliseconds > kMillisPerDay - 1) {
    hour_ = minute_ = second_ = millisecond_ = 0;
    return;
  }
  // The range test above makes this narrowing lossless, since 86399999 fits into 32 bits.
  const auto v = static_cast<std::int32_t>(milliseconds);
  // Each remainder removes the larger units before the next division: 47109007 gives hour 13, then
  // 309007 / 60000 = 5 minutes, 9007 / 1000 = 9 seconds and 7 milliseconds.
  hour_ = v / 3600000;
  minute_ = (v % 3600000) / 60000;
  second_ = (v % 60000) / 1000;
  millisecond_ = v % 1000;
}

std::string SimpleTime::formatHour() const { return padNumber(hour_, 2); }
std::string SimpleTime::formatMinute() const { return padNumber(minute_, 2); }
std::string SimpleTime::formatSecond() const { return padNumber(second_, 2); }

// Hour 0 is shown as 12, hours 1 to 12 stay as they are, and 13 to 23 become 1 to 11.
std::string SimpleTime::formatHour12() const {
  const std::int64_t hour = hour_ == 0 ? 12 : (hour_ <= 12 ? hour_ : std::int64_t(hour_) - 12);
  return padNumber(hour, 2);
}

std::string SimpleTime::formatAmPm() const { return hour_ >= 1 && hour_ <= 12 ? "am" : "pm"; }

std::string SimpleTime::formatHourMinute() const { return formatHour() + timeSeparator + formatMinute(); }

std::string SimpleTime::formatTime() const {
  return formatHour() + timeSeparator + formatMinute() + timeSeparator + formatSecond();
}

// 13:05:09 becomes "01:05:09 pm".
std::string SimpleTime::formatTime12() const {
  return formatHour12() + timeSeparator + formatMinute() + timeSeparator + formatSecond() + " " +
         formatAmPm();
}

std::string SimpleTime::formatMillisecond() const { return padNumber(millisecond_, 3); }

// Handles the time codes only and leaves date codes in place, which lets TavoDate::format pass the
// result on to SimpleDate::format.
std::string SimpleTime::format(const std::string& pattern) const {
  std::string text = pattern;
  text = replaced(text, "%H", formatHour());
  text = replaced(text, "%I", formatHour12());
  text = replaced(text, "%M", formatMinute());
  text = replaced(text, "%p", formatAmPm());
  text = replaced(text, "%r", formatTime12());
  text = replaced(text, "%R", formatHourMinute());
  text = replaced(text, "%S", formatSecond());
  text = replaced(text, "%T", formatTime());
  text = replaced(text, "%X", formatMillisecond());
  return text;
}

// ---- TavoDate ---------------------------------------------------------------

TavoDate::TavoDate() {
  // Both bases have read the clock; the readings of setNow stand.
  setNow();
}

TavoDate::TavoDate(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : SimpleDate(year, month, day), SimpleTime(hour, minute, second, millisecond) {}

// The bases get explicit zeros so that the clock is not read for fields parse overwrites. If parse
// throws, no object comes into being.
TavoDate::TavoDate(const std::string& text) : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) { parse(text); }

// The base name in the first call is required: a plain setNow() would find this method again and
// recurse without end.
void TavoDate::setNow() {
  // The time of day first, then the date, each a reading of its own.
  SimpleTime::setNow();
  setToday();
}

// Cuts the text at the first blank and reads the date from the left and the time from the right.
// Without a blank the time is midnight.
void TavoDate::parse(const std::string& text) {
  const std::size_t blank = text.find(' ');
  const std::string datePart = text.substr(0, blank);
  const std::string timePart = blank == std::string::npos ? std::string("00:00:00") : text.substr(blank + 1);

  const std::size_t dot1 = datePart.find('.');
  const std::size_t dot2 = dot1 == std::string::npos ? std::string::npos : datePart.find('.', dot1 + 1);
  const std::string dayText = datePart.substr(0, dot1);
  // With only one dot, dot2 is npos and the length becomes a huge number, which substr limits to
  // the end of the text: "05.03" still yields the month "03".
  const std::string monthText =
      dot1 == std::string::npos ? std::string() : datePart.substr(dot1 + 1, dot2 - dot1 - 1);
  const std::string yearText = dot2 == std::string::npos ? std::string() : datePart.substr(dot2 + 1);

  // Seconds are taken behind the last colon, minutes behind the one before, and the hour from what
  // remains. A time of "13:05" is therefore split into second 05, minute 13 and an empty hour.
  std::string rest = timePart;
  const std::size_t colon2 = rest.rfind(':');
  const std::string secondText = colon2 == std::string::npos ? rest : rest.substr(colon2 + 1);
  rest = colon2 == std::string::npos ? std::string() : rest.substr(0, colon2);
  const std::size_t colon1 = rest.rfind(':');
  const std::string minuteText = colon1 == std::string::npos ? rest : rest.substr(colon1 + 1);
  rest = colon1 == std::string::npos ? std::string() : rest.substr(0, colon1);
  const std::string hourText = rest.substr(0, 2);

  // Each number is converted just before it is stored. When a conversion throws, the fields stored
  // before it keep their new values.
  setDay(parseInt(dayText));
  setMonth(parseInt(monthText));
  setYear(parseInt(yearText));
  setHour(parseInt(hourText));
  setMinute(parseInt(minuteText));
  setSecond(parseInt(secondText));
  setMillisecond(0);
}

// 5 March 2015, 13:05:09.000 gives 735662 * 86400000 + 47109000 = 63561243909000. The day
// outweighs the time as long as the milliseconds stay below one day, so comparing values compares
// moments.
std::int64_t TavoDate::toValue() const {
  // Wrapping arithmetic: only years beyond any calendar use could overflow.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(getDayNumber()) * std::uint64_t(kMillisPerDay) +
                                   static_cast<std::uint64_t>(getMillisOfDay()));
}

// Gives the absolute distance, with the direction only in notEarlier. Swapping the two dates
// changes nothing but that flag, unless they are equal. From 5 March 13:05:09 to 6 March 12:00:00
// it is 0 days, 22 hours, 54 minutes and 51 seconds.
TavoDateDifference TavoDate::difference(const TavoDate& other) const {
  const std::int64_t a = toValue();
  const std::int64_t b = other.toValue();
  const bool notEarlier = a >= b;
  // The smaller value is subtracted from the larger in unsigned arithmetic, because the distance
  // between two signed 64-bit values may not fit into a signed one.
  const std::uint64_t distance = notEarlier ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                                            : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
  TavoDateDifference result{};
  result.notEarlier = notEarlier;
  result.days = boost::numeric_cast<std::int32_t>(distance / kMillisPerDay);
  // Serves only to split the remainder into fields. The remainder is below one day, so
  // setMillisOfDay never falls back to midnight here.
  SimpleTime rest(0, 0, 0, 0);
  rest.setMillisOfDay(static_cast<std::int64_t>(distance % kMillisPerDay));
  result.hours = rest.getHour();
  result.seconds = rest.getSecond();
  result.minutes = rest.getMinute();
  result.milliseconds = rest.getMillisecond();
  return result;
}

// Declared again beside the SimpleDate operator so that the result is a TavoDate reference. The
// time of day is not touched.
TavoDate& TavoDate::operator+=(int days) {
  addDays(days);
  return *this;
}

TavoDate& TavoDate::operator-=(int days) {
  subtractDays(days);
  return *this;
}

std::string TavoDate::formatDateTime() const { return formatTime() + " " + formatDate(); }

// Both bases have a format method, so each call names its base. Neither pass touches the codes of
// the other.
std::string TavoDate::format(const std::string& pattern) const {
  const std::string text = replaced(pattern, "%c", formatDateTime());
  return SimpleDate::format(SimpleTime::format(text));
}

int readTimestamp(const std::string& text, TavoDate& date) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The widths keep every number within four digits, so none overflows.
  const int read =
      std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second);
  // sscanf returns EOF, a negative number, for an empty text and 0 when the first characters are
  // no number; this test covers both before any field is written.
  if (read < 1) return 0;
  date.setYear(year);
  date.setMonth(month);
  date.setDay(day);
  date.setHour(hour);
  date.setMinute(minute);
  date.setSecond(second);
  date.setMillisecond(0);
  return read;
}

bool parseTimestamp(const std::string& text, TavoDate& date) { return readTimestamp(text, date) > 0; }

// ---- comparisons and arithmetic ---------------------------------------------

bool operator==(const SimpleDate& a, const SimpleDate& b) { return a.getDayNumber() == b.getDayNumber(); }
bool operator!=(const SimpleDate& a, const SimpleDate& b) { return a.getDayNumber() != b.getDayNumber(); }
bool operator<(const SimpleDate& a, const SimpleDate& b) { return a.getDayNumber() < b.getDayNumber(); }
bool operator<=(const SimpleDate& a, const SimpleDate& b) { return a.getDayNumber() <= b.getDayNumber(); }
bool operator>(const SimpleDate& a, const SimpleDate& b) { return a.getDayNumber() > b.getDayNumber(); }
bool operator>=(const SimpleDate& a, const SimpleDate& b) { return a.getDayNumber() >= b.getDayNumber(); }

// Out-of-range fields count as 0 here too, so 25:00:00 equals 00:00:00.
bool operator==(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() == b.getMillisOfDay(); }
bool operator!=(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() != b.getMillisOfDay(); }
bool operator<(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() < b.getMillisOfDay(); }
bool operator<=(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() <= b.getMillisOfDay(); }
bool operator>(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() > b.getMillisOfDay(); }
bool operator>=(const SimpleTime& a, const SimpleTime& b) { return a.getMillisOfDay() >= b.getMillisOfDay(); }

// These overloads are needed because a TavoDate converts equally well to either base; without them
// a comparison of two would be ambiguous.
bool operator==(const TavoDate& a, const TavoDate& b) { return a.toValue() == b.toValue(); }
bool operator!=(const TavoDate& a, const TavoDate& b) { return a.toValue() != b.toValue(); }
bool operator<(const TavoDate& a, const TavoDate& b) { return a.toValue() < b.toValue(); }
bool operator<=(const TavoDate& a, const TavoDate& b) { return a.toValue() <= b.toValue(); }
bool operator>(const TavoDate& a, const TavoDate& b) { return a.toValue() > b.toValue(); }
bool operator>=(const TavoDate& a, const TavoDate& b) { return a.toValue() >= b.toValue(); }

SimpleDate operator+(const SimpleDate& date, int days) {
  SimpleDate result(date);
  result.addDays(days);
  return result;
}

SimpleDate operator-(const SimpleDate& date, int days) {
  SimpleDate result(date);
  result.subtractDays(days);
  return result;
}

// Without this overload the SimpleDate one would be chosen and the time of day would be lost from
// the result.
TavoDate operator+(const TavoDate& date, int days) {
  TavoDate result(date);
  result.addDays(days);
  return result;
}

TavoDate operator-(const TavoDate& date, int days) {
  TavoDate result(date);
  result.subtractDays(days);
  return result;
}

}  // namespace tavo::util
