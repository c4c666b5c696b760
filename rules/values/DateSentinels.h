// Two dates that are no calendar dates: the raw day counts 0 and 1 of the
// Gregorian date type. The date formats use them as tags (e.g. for an open
// range end) and compare them only for identity or order, never as dates:
// day count 0 is the type's negative infinity, 1 lies before every real date.
//
//   if (end == kSentinelDay0) ...   // no end given
//
// Thread-safety: compile-time constants.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace briselrules_35_0 {

inline constexpr boost::gregorian::date kSentinelDay0{boost::gregorian::date::date_int_type(0)};
inline constexpr boost::gregorian::date kSentinelDay1{boost::gregorian::date::date_int_type(1)};

}  // namespace briselrules_35_0
