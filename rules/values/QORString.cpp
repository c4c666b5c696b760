/*
 * Joins texts into new ones while combining the states of their fields, and compares them by their
 * characters alone.
 */
#include "rules/values/QORString.h"

namespace briselrules_35_0 {

QORString::QORString() : undetermined_(false), absent_(false) {}

QORString::QORString(const std::string& text, bool undetermined, bool absent)
    : text_(text), undetermined_(undetermined), absent_(absent) {}

QORString::~QORString() = default;

QORString QORString::operator+(const QORString& other) const {
  return QORString(text_ + other.text_, undetermined_ && other.undetermined_, absent_ || other.absent_);
}

QORString QORString::operator+(const std::string& text) const {
  // An empty std::string leaves an undetermined text undetermined, whereas adding an empty
  // QORString without flags clears that state.
  return QORString(text_ + text, undetermined_ && text.empty(), absent_);
}

bool QORString::operator==(const QORString& other) const { return text_ == other.text_; }

bool QORString::operator<(const QORString& other) const { return text_ < other.text_; }

}  // namespace briselrules_35_0
