// A text of the rules with the states of its field: undetermined (the field
// exists but holds no determinable value) and absent (the field does not exist
// in the data).
//
//   QORString name("Muster", false, false);
//   QORString full = name + std::string(" GmbH");   // "Muster GmbH"
//   full.isEmpty();                                 // false
//
// Thread-safety: a plain value; distinct objects may be used from distinct
// threads.
// Ownership: owns its text; copied freely.
#pragma once

#include <string>

namespace briselrules_35_0 {

class QORString {
 public:
  // "", neither undetermined nor absent.
  QORString();
  QORString(const std::string& text, bool undetermined, bool absent);
  QORString(const QORString& other) = default;
  QORString& operator=(const QORString& other) = default;
  virtual ~QORString();

  // Concatenation: undetermined only when both are, absent when either is.
  QORString operator+(const QORString& other) const;
  // Appends a plain text: undetermined only when this one is and the text is
  // empty; absent as this one.
  QORString operator+(const std::string& text) const;

  // On the texts alone.
  bool operator==(const QORString& other) const;
  bool operator<(const QORString& other) const;

  bool isEmpty() const { return text_.empty(); }
  const std::string& getText() const { return text_; }
  bool isUndetermined() const { return undetermined_; }
  bool isAbsent() const { return absent_; }

 private:
  std::string text_;
  bool undetermined_;
  bool absent_;
};

}  // namespace briselrules_35_0
