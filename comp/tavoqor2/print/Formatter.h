// The print formatters: they turn a field's raw value into the display text
// (print variable "feld.wert") and a second text (printed in the Kennzahl
// column, "feld.kzwert"), chosen by the field format name from one
// process-wide registry.
//
//   const Formatter* f = Formatter::getRegistry().lookup(item->getFeldformatName());
//   std::string zweiter;
//   std::string anzeige = f->format(ctx, &zweiter);   // "1.234,56"
//
// A value a formatter cannot take apart (an empty number, a too short date)
// raises std::out_of_range into the print engine.
// Thread-safety: the registry is built once under a thread-safe static and
// only read afterwards; formatters hold no state.
// Ownership: the registry owns its formatters until unload; lookup gives a
// plain pointer.
#pragma once

#include <map>
#include <string>

#include "comp/tavoqor2/print/FieldContext.h"
#include "host/print2/BaseObject.h"

namespace tavo {
namespace print2 {
namespace businesslogic {
namespace formatter {

class FormatterRegistry;

class Formatter : public BaseObject {
 public:
  // The display text; writes the second text when the pointer is given
  // (some formatters leave it untouched).
  virtual std::string format(FieldContext& ctx, std::string* zweiterText) const = 0;

  static const FormatterRegistry& getRegistry();
  // The characters "0" to "9" of the text, in order.
  static std::string nurZiffern(const std::string& text);
};

class DefaultFormatter : public Formatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class StringFormatter : public DefaultFormatter {};

class DatumFormatter : public DefaultFormatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class DatumBereichFormatter : public DatumFormatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class EnumerationFormatter : public DefaultFormatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class JaFormatter : public DefaultFormatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class JaNeinFormatter : public JaFormatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class VordefiniertFormatter : public DefaultFormatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class ZahlFormatter : public Formatter {
 public:
  std::string format(FieldContext& ctx, std::string* zweiterText) const override;
};

class GeldMitCentFormatter : public ZahlFormatter {};

class GeldOhneCentFormatter : public ZahlFormatter {};

class FormatterRegistry {
 public:
  FormatterRegistry();
  // The formatter of a field format name (exact, case-sensitive); an unknown
  // name logs and gives the String formatter.
  const Formatter* lookup(const std::string& name) const;
  const Formatter* getDefault() const { return default_.get(); }

 private:
  BaseIntrusivePtr<Formatter> default_;
  std::map<std::string, BaseIntrusivePtr<Formatter>> formatter_;
};

}  // namespace formatter
}  // namespace businesslogic
}  // namespace print2
}  // namespace tavo
