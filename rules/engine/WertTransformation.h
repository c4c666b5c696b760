// Value transformation: rewrites a value from the representation of its
// source field into that of a target field when a data take-over carries it
// across (decimal separator and places, date layout, truth values, value
// tables, rounding, sign change, cut to length, next year, constant).
//
//   const WertTransformation& t = getWertTransformation("Zahl");
//   KonvertierungsInformation info(konvertierungsartAusText("RUNDEN"));
//   std::string ziel = t.transformiere("12,5", info, quellFeld, zielFeld);  // "13,00"
//
// The class is chosen by the source field's "Feldtyp"; all parameters come
// from the two fields' meta data.
// Thread-safety: the eight transformations are built once and never change;
// any number of threads may use them.
// Ownership: getWertTransformation hands out references to process-wide
// instances that nobody deletes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace briselrules_35_0 {

class IMetaFeld;

// The conversion kinds; their names are the texts of the take-over
// definitions.
struct Konvertierungsart {
  enum Type : std::int32_t {
    RUNDEN = 0,
    AUFRUNDEN = 1,
    ABRUNDEN = 2,
    TRUNCATE = 3,
    VORZEICHEN_WECHSEL = 4,
    AUFRUNDEN_UND_VORZEICHEN_WECHSEL = 5,
    ABRUNDEN_UND_VORZEICHEN_WECHSEL = 6,
    RUNDEN_UND_VORZEICHEN_WECHSEL = 7,
    WERTE_ZUORDNUNG = 8,
    FOLGE_JAHR = 9,
    KONSTANTE_ZUORDNUNG = 10,
    NONE = 11,
  };
};

// "" and "NONE" give NONE; other names are compared ignoring letter case.
// Throws std::runtime_error for a name outside the table.
std::int32_t konvertierungsartAusText(const std::string& name);
// Throws std::runtime_error for a number outside 0..11.
std::string konvertierungsartAlsText(std::int32_t art);

struct KonvertierungsInformation {
  explicit KonvertierungsInformation(std::int32_t art) : konvertierungsart(art) {}
  KonvertierungsInformation(std::int32_t art, std::string text, bool negativNull)
      : konvertierungsart(art), konstante(std::move(text)), negativWirdNull(negativNull) {}
  // A constant assignment.
  explicit KonvertierungsInformation(std::string text)
      : konvertierungsart(Konvertierungsart::KONSTANTE_ZUORDNUNG), konstante(std::move(text)) {}

  std::int32_t konvertierungsart;
  std::string konstante;
  // A number result containing "-" becomes zero.
  bool negativWirdNull = false;
};

class WertTransformation {
 public:
  virtual ~WertTransformation() = default;
  virtual std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                        const IMetaFeld& quelle, const IMetaFeld& ziel) const = 0;
  virtual const std::set<std::int32_t>& getKonvertierungsarten() const = 0;

  // KONSTANTE_ZUORDNUNG answers the constant for every class; any other
  // kind must be allowed for the class. Throws std::runtime_error (and a
  // bare std::exception for a value too short for its date format).
  std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                            const IMetaFeld& quelle, const IMetaFeld& ziel) const;
  void pruefeKonvertierungsart(std::int32_t art, const std::string& feldName) const;

 protected:
  WertTransformation() = default;
  WertTransformation(const WertTransformation&) = delete;
  WertTransformation& operator=(const WertTransformation&) = delete;
};

// The transformation for a source field type; throws std::runtime_error for
// a type without one.
const WertTransformation& getWertTransformation(const std::string& feldtyp);

// The first `max` code points (utf8) or bytes of the text; a negative max
// keeps it whole.
std::string kuerzeAufLaenge(const std::string& wert, int max, bool utf8);
// Appends "." when the text has neither "." nor ",", then "0" until n
// decimals stand; never removes anything.
std::string fuelleNachkommastellen(const std::string& text, int n);
// Removes trailing zeros while more than n decimals stay, then a separator
// left at the end.
std::string entferneNachkommaNullen(const std::string& text, int n);
// Rewrites a date by the letter positions of T, M and J in the two formats;
// FOLGE_JAHR moves it into the next year.
std::string konvertiereDatum(const std::string& wert, const KonvertierungsInformation& info,
                             const std::string& quellFormat, const std::string& zielFormat);

}  // namespace briselrules_35_0
