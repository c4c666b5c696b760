#include "rules/values/QORDate.h"

#include <stdexcept>

namespace briselrules_35_0 {

namespace {

using boost::gregorian::date;

// Day counts compared as unsigned numbers.
std::uint32_t dayCount(const date& d) { return d.day_count().as_number(); }
bool before(const date& a, const date& b) { return dayCount(a) < dayCount(b); }

// Infinite dates have no year, month or day either.
bool unusable(const QORDate& d) { return d.getDate().is_special(); }

QORRationalNumber plain(std::int64_t value) {
  return QORRationalNumber(RationalNumber(value), false, false, false);
}

}  // namespace

QORDate::QORDate() : undetermined_(false), absent_(false) {}

QORDate::QORDate(const date& d, bool undetermined, bool absent)
    : date_(d), undetermined_(undetermined), absent_(absent) {}

QORDate::~QORDate() = default;

bool QORDate::operator==(const QORDate& other) const { return dayCount(date_) == dayCount(other.date_); }

std::int64_t daysBetween(const date& d1, const date& d2) {
  return static_cast<std::int64_t>(dayCount(d2)) - static_cast<std::int64_t>(dayCount(d1));
}

int yearsBetween(const date& d1, const date& d2) {
  if (before(d2, d1)) return -yearsBetween(d2, d1);
  const int n = d2.year() - d1.year();
  // The target year is d2's, so the shifted date always exists.
  const date shifted = d1 + boost::gregorian::years(n);
  return before(d2, shifted) ? n - 1 : n;
}

date addMonths(const date& d, int n) {
  date result = d + boost::gregorian::months(n);
  // The library's month shift moves a last day of a month to the last day of
  // the target month; the day of month of d is wanted.
  while (result.day() > d.day()) result -= boost::gregorian::days(1);
  return result;
}

int monthsBetween(const date& d1, const date& d2) {
  if (before(d2, d1)) return -monthsBetween(d2, d1);
  int m = 12 * yearsBetween(d1, d2);
  for (;;) {
    try {
      if (before(d2, addMonths(d1, m))) break;
    } catch (const std::out_of_range&) {
      break;  // beyond the last year the library holds, so beyond d2 as well
    }
    ++m;
  }
  return m - 1;
}

QORRationalNumber dateDifference(const QORDate& d1, const QORDate& d2, int unit) {
  if (d1.isAbsent() || d2.isAbsent()) return QORRationalNumber::ABSENT;
  if (d1.isUndetermined() || d2.isUndetermined()) return QORRationalNumber::UNDETERMINED;
  if (unusable(d1) || unusable(d2)) return plain(0);
  switch (unit) {
    case 2:
      return plain(monthsBetween(d1.getDate(), d2.getDate()));
    case 1:
      return plain(yearsBetween(d1.getDate(), d2.getDate()));
    default:
      return plain(daysBetween(d1.getDate(), d2.getDate()));
  }
}

QORRationalNumber datePart(const QORDate& d, int unit) {
  if (d.isAbsent()) return QORRationalNumber::ABSENT;
  if (d.isUndetermined()) return QORRationalNumber::UNDETERMINED;
  if (unusable(d)) return plain(0);
  switch (unit) {
    case 2:
      return plain(d.getDate().month().as_number());
    case 1:
      return plain(d.getDate().year());
    default:
      return plain(d.getDate().day());
  }
}

}  // namespace briselrules_35_0
