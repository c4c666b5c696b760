// Calendar dates, times of day and both together, with the library's format
// codes, the 14-digit host timestamp and day arithmetic.
//
//   tavo::util::TavoDate d;                       // now, local time
//   tavo::util::parseTimestamp("20150305130509", d);
//   d.format("%d.%m.%Y %H:%M:%S");                // "05.03.2015 13:05:09"
//   (d + 1).formatDate();                         // "06.03.2015"
//
// Format codes (some differ from strftime's on purpose: %e is the month, %p is
// "am" for the hours 1 to 12, %c is the time before the date, %X the
// millisecond; there is no "%%" escape):
//   date  %Y %m %d %y %C %e %D (dd.mm.yy) %F (dd.mm.yyyy)
//   time  %H %M %S %I %p %R (HH:MM) %T (HH:MM:SS) %r (II:MM:SS p) %X (mmm)
//   both  %c (%T %F)
// Fields are stored unchecked; out-of-range values are formatted as they are.
//
// Plain values without shared state; the default constructors read the clock
// of util/Clock.h and may run on any thread.
#pragma once

#include <cstdint>
#include <string>

namespace tavo::util {

extern const std::string timeSeparator;  // ":"
extern const std::string dateSeparator;  // "."

// Positive, divisible by 4 and not by 100 unless by 400.
bool isLeapYear(int year);

// Days of the months 1 to month - 1 of `year`; 0 below February. A month
// above 12 counts the whole year.
int daysBeforeMonth(int month, int year);

class SimpleDate {
 public:
  SimpleDate();  // today
  SimpleDate(int year, int month, int day);
  virtual ~SimpleDate() = default;

  void setToday();

  int getYear() const { return year_; }
  int getMonth() const { return month_; }
  int getDay() const { return day_; }
  void setYear(int year) { year_ = year; }
  void setMonth(int month) { month_ = month; }
  void setDay(int day) { day_ = day; }

  // Proleptic Gregorian ordinal; 0001-01-01 is day 1.
  std::int64_t getDayNumber() const;
  // Takes a day number times 86400000, as the day arithmetic computes it.
  void setDayNumber(std::int64_t milliseconds);
  int getDayOfYear() const;

  void addDays(int days);
  void subtractDays(int days);
  SimpleDate& operator+=(int days);
  SimpleDate& operator-=(int days);

  std::string formatYear() const;
  std::string formatMonth() const;
  std::string formatDay() const;
  std::string formatShortYear() const;
  std::string formatCentury() const;
  std::string formatMonthUnpadded() const;
  std::string formatShortDate() const;
  std::string formatDate() const;

  // Replaces %C %d %D %e %F %m %y %Y, in this order, everywhere in `pattern`.
  std::string format(const std::string& pattern) const;

 protected:
  void setDays(std::int64_t dayNumber);

 private:
  std::int32_t year_;
  std::int32_t month_;
  std::int32_t day_;
};

class SimpleTime {
 public:
  SimpleTime();  // now
  SimpleTime(int hour, int minute, int second, int millisecond);
  virtual ~SimpleTime() = default;

  void setNow();

  int getHour() const { return hour_; }
  int getMinute() const { return minute_; }
  int getSecond() const { return second_; }
  int getMillisecond() const { return millisecond_; }
  void setHour(int hour) { hour_ = hour; }
  void setMinute(int minute) { minute_ = minute; }
  void setSecond(int second) { second_ = second; }
  void setMillisecond(int millisecond) { millisecond_ = millisecond; }

  // An hour, minute or second out of range contributes 0.
  std::int64_t getSecondsOfDay() const;
  std::int64_t getMillisOfDay() const;
  // A value outside 0 to 86399999 sets 00:00:00.000.
  void setMillisOfDay(std::int64_t milliseconds);

  std::string formatHour() const;
  std::string formatMinute() const;
  std::string formatSecond() const;
  std::string formatHour12() const;
  std::string formatAmPm() const;
  std::string formatHourMinute() const;
  std::string formatTime() const;
  std::string formatTime12() const;
  std::string formatMillisecond() const;

  // Replaces %H %I %M %p %r %R %S %T %X, in this order, everywhere in `pattern`.
  std::string format(const std::string& pattern) const;

 private:
  std::int32_t millisecond_;
  std::int32_t second_;
  std::int32_t minute_;
  std::int32_t hour_;
};

struct TavoDateDifference {
  bool notEarlier;  // this value is not earlier than the other
  std::int32_t days;
  std::int32_t hours;
  std::int32_t seconds;
  std::int32_t minutes;
  std::int32_t milliseconds;
};

class TavoDate : public SimpleDate, public SimpleTime {
 public:
  TavoDate();  // now
  TavoDate(const TavoDate& other) = default;
  TavoDate& operator=(const TavoDate& other) = default;
  TavoDate(int year, int month, int day, int hour, int minute, int second, int millisecond);
  // "dd.mm.yyyy" or "dd.mm.yyyy HH:MM:SS"; a part that is not an integer
  // raises boost::bad_lexical_cast.
  explicit TavoDate(const std::string& text);
  ~TavoDate() override = default;

  // Reads the time of day and then the date.
  void setNow();
  void parse(const std::string& text);

  // Day number * 86400000 + milliseconds of the day.
  std::int64_t toValue() const;

  // Raises boost::numeric::positive_overflow when the days exceed 32 bits.
  TavoDateDifference difference(const TavoDate& other) const;

  TavoDate& operator+=(int days);
  TavoDate& operator-=(int days);

  std::string formatDateTime() const;

  // %c first, then the time codes, then the date codes.
  std::string format(const std::string& pattern) const;
};

// Reads "yyyymmddHHMMSS" as sscanf's "%4d%2d%2d%2d%2d%2d" does. False, and
// `date` unchanged, when not even the year can be read; otherwise the fields
// read (0 for those missing), millisecond 0, and true. Nothing checks the
// ranges: "20151399" gives month 13 and day 99. A caller that needs a real
// moment checks the fields itself.
bool parseTimestamp(const std::string& text, TavoDate& date);

// As parseTimestamp, giving how many of the six numbers were read (0: not
// even the year, `date` unchanged).
int readTimestamp(const std::string& text, TavoDate& date);

bool operator==(const SimpleDate& a, const SimpleDate& b);
bool operator!=(const SimpleDate& a, const SimpleDate& b);
bool operator<(const SimpleDate& a, const SimpleDate& b);
bool operator<=(const SimpleDate& a, const SimpleDate& b);
bool operator>(const SimpleDate& a, const SimpleDate& b);
bool operator>=(const SimpleDate& a, const SimpleDate& b);

bool operator==(const SimpleTime& a, const SimpleTime& b);
bool operator!=(const SimpleTime& a, const SimpleTime& b);
bool operator<(const SimpleTime& a, const SimpleTime& b);
bool operator<=(const SimpleTime& a, const SimpleTime& b);
bool operator>(const SimpleTime& a, const SimpleTime& b);
bool operator>=(const SimpleTime& a, const SimpleTime& b);

bool operator==(const TavoDate& a, const TavoDate& b);
bool operator!=(const TavoDate& a, const TavoDate& b);
bool operator<(const TavoDate& a, const TavoDate& b);
bool operator<=(const TavoDate& a, const TavoDate& b);
bool operator>(const TavoDate& a, const TavoDate& b);
bool operator>=(const TavoDate& a, const TavoDate& b);

SimpleDate operator+(const SimpleDate& date, int days);
SimpleDate operator-(const SimpleDate& date, int days);
TavoDate operator+(const TavoDate& date, int days);
TavoDate operator-(const TavoDate& date, int days);

}  // namespace tavo::util
