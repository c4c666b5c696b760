// The runtime's own exceptions. BriselRulesException carries, beside its
// message, the application, the assessment period and the data kind the
// failure belongs to; ValidatorException is what a validation run throws
// for a failure of the run itself (not of one rule's evaluation).
//
//   throw erzeugeValidatorException(meta, "Applikationsbedingung 'X' ...");
//   catch (const ValidatorException& e) { log(e.getMessage()); }
//
// Thread-safety: values. Ownership: own their texts.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace briselrules_35_0 {

class IMetaDataValidierung;

class BriselRulesException : public std::runtime_error {
 public:
  BriselRulesException(std::string anwendung, std::string zeitraum, std::string datenart,
                       const std::string& message)
      : std::runtime_error(message),
        anwendung_(std::move(anwendung)),
        zeitraum_(std::move(zeitraum)),
        datenart_(std::move(datenart)) {}
  BriselRulesException(const BriselRulesException& other) = default;
  ~BriselRulesException() override = default;

  const char* what() const noexcept override { return std::runtime_error::what(); }
  virtual std::string getMessage() const { return what(); }

  const std::string& getAnwendung() const { return anwendung_; }
  const std::string& getZeitraum() const { return zeitraum_; }
  const std::string& getDatenart() const { return datenart_; }

 private:
  std::string anwendung_;
  std::string zeitraum_;
  std::string datenart_;
};

class ValidatorException : public BriselRulesException {
 public:
  using BriselRulesException::BriselRulesException;
  ValidatorException(const ValidatorException& other) = default;
  ~ValidatorException() override = default;
};

// The exception with application ("Anwendung"), period ("VZ" for a
// period-based data kind, else "AppVersion") and data kind ("Datenart") of
// the meta data.
ValidatorException erzeugeValidatorException(const IMetaDataValidierung& meta, const std::string& message);
[[noreturn]] void werfeValidatorException(const IMetaDataValidierung& meta, const std::string& message);

}  // namespace briselrules_35_0
