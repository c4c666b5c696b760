// A calendar date of the rules with the states of its field (undetermined,
// absent), and the date arithmetic of the rules: differences in days, whole
// months and whole years, and the parts of a date. The not-a-date value of the
// Boost date library is the invalid date.
//
//   using boost::gregorian::date;
//   monthsBetween(date(2015, 1, 31), date(2015, 2, 28));              // 1
//   datePart(QORDate(date(2015, 7, 17), false, false), 2);              // 7
//   dateDifference(a, QORDate(date(), false, true), 0).isAbsent();      // true
//
// Thread-safety: plain values and pure functions.
// Ownership: no resources; copied freely.
#pragma once

#include <cstdint>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/values/QORRationalNumber.h"

namespace briselrules_35_0 {

class QORDate {
 public:
  // The invalid date, neither undetermined nor absent.
  QORDate();
  QORDate(const boost::gregorian::date& date, bool undetermined, bool absent);
  QORDate(const QORDate& other) = default;
  QORDate& operator=(const QORDate& other) = default;
  virtual ~QORDate();

  // Equal dates; the flags are not compared.
  bool operator==(const QORDate& other) const;

  const boost::gregorian::date& getDate() const { return date_; }
  bool isUndetermined() const { return undetermined_; }
  bool isAbsent() const { return absent_; }

 private:
  boost::gregorian::date date_;
  bool undetermined_;
  bool absent_;
};

// The functions below expect valid dates.

// d2 - d1 in days.
std::int64_t daysBetween(const boost::gregorian::date& d1, const boost::gregorian::date& d2);
// Whole years from d1 to d2, negative when d2 is before d1. A last day of a
// month counts as reaching the last day of the target month (28 February 2015
// to 29 February 2016 is one year).
int yearsBetween(const boost::gregorian::date& d1, const boost::gregorian::date& d2);
// Whole months from d1 to d2 by addMonths, negative when d2 is before d1.
int monthsBetween(const boost::gregorian::date& d1, const boost::gregorian::date& d2);
// d plus n months keeping the day of month of d, or the last day of the
// target month when that is shorter. Throws std::out_of_range beyond the
// years the date library holds.
boost::gregorian::date addMonths(const boost::gregorian::date& d, int n);

// ABSENT when either date is absent, else UNDETERMINED when either is
// undetermined, else 0 when either is invalid; otherwise unit 2 the months,
// unit 1 the years, any other unit the days from d1 to d2, without flags.
QORRationalNumber dateDifference(const QORDate& d1, const QORDate& d2, int unit);
// ABSENT, UNDETERMINED or 0 as above; otherwise unit 2 the month (1 to 12),
// unit 1 the year, any other unit the day of the month.
QORRationalNumber datePart(const QORDate& d, int unit);

}  // namespace briselrules_35_0
