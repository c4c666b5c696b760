/*
 * Converts a field's value into the form another field expects, driven by the meta data of both
 * fields and a conversion kind. A caller fetches the shared transformation for a field type by
 * name and calls transformiere on it, which returns constants directly, checks the kind against
 * the set the class allows and then hands over to the class's transformiereWert. The classes hold
 * no state besides that set, so one object per class serves all its types. The free functions at
 * the end do the text work (cutting, padding, stripping zeros, rearranging dates). Failures leave
 * as exceptions, while a target type that a class does not convert to often just gets the value
 * back unchanged.
 */
#include "rules/engine/WertTransformation.h"

#include <cctype>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// The position in this array is the number of the conversion kind, from 0 for RUNDEN to 11 for
// NONE; the numeric sets in the classes below use the same numbers. Both name functions index it
// up to Konvertierungsart::NONE, so NONE has to stay last and the order must match the constants.
const char* const kArtNamen[] = {"RUNDEN",
                                 "AUFRUNDEN",
                                 "ABRUNDEN",
                                 "TRUNCATE",
                                 "VORZEICHEN_WECHSEL",
                                 "AUFRUNDEN_UND_VORZEICHEN_WECHSEL",
                                 "ABRUNDEN_UND_VORZEICHEN_WECHSEL",
                                 "RUNDEN_UND_VORZEICHEN_WECHSEL",
                                 "WERTE_ZUORDNUNG",
                                 "FOLGE_JAHR",
                                 "KONSTANTE_ZUORDNUNG",
                                 "NONE"};

std::string gross(const std::string& text) {
  std::string ergebnis = text;
  // std::toupper is undefined for negative values other than EOF, hence the detour through
  // unsigned char for bytes above 127.
  for (char& c : ergebnis) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ergebnis;
}

// Key values of a field; a key without a value gives the type's default.
template <typename T>
T wertVon(const IMetaFeld& feld, const std::string& schluessel) {
  // The pointer form of any_cast gives null instead of throwing, so an entry holding another type
  // also ends in the default T().
  const T* wert = boost::any_cast<T>(&feld.getWert(schluessel));
  return wert == nullptr ? T() : *wert;
}

std::string text(const IMetaFeld& feld, const std::string& schluessel) {
  return wertVon<MetaText>(feld, schluessel);
}

// The characters of `wert` at the first position of `buchstabe` in the
// format; a bare std::exception when the letter or the value is missing.
std::string teilVon(const std::string& wert, const std::string& format, char buchstabe, std::size_t laenge) {
  // Format and value are matched position by position: for "TT.MM.JJJJ" and "05.03.2024" the
  // letter M is found at 3, and two characters from there give "03".
  const std::size_t position = format.find(buchstabe);
  if (position == std::string::npos || position + laenge > wert.size()) throw std::exception();
  return wert.substr(position, laenge);
}

bool istSchaltjahr(long jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

// Changes a value only for TRUNCATE, cutting it to the target's maximum length; the other kinds it
// accepts return it as it is.
class WertTransformationString : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                const IMetaFeld&, const IMetaFeld& ziel) const override {
    if (info.konvertierungsart != Konvertierungsart::TRUNCATE) return wert;
    return kuerzeAufLaenge(wert, wertVon<MetaZahl>(ziel, KEY_MaxLaenge),
                           wertVon<MetaFlag>(ziel, KEY_EncodingUTF8));
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  std::set<std::int32_t> arten_{11, 10, 3};
};

// Converts numbers and money amounts. The kinds that calculate do so on an exact RationalNumber,
// while NONE works on the delivered text, so its digits are kept and at most padded with zeros.
class WertTransformationZahl : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    const std::string zielTyp = text(ziel, KEY_Feldtyp);
    const bool zahlZiel =
        zielTyp == "Zahl" || zielTyp == "GeldBetragMitCent" || zielTyp == "GeldBetragOhneCent";
    // n is the number of decimal places the target wants filled, m the most it allows. For a
    // target that is not a number both are 0.
    const int n = zahlZiel ? wertVon<MetaZahl>(ziel, KEY_Nachkommastellen) : 0;
    const int m = zahlZiel ? wertVon<MetaZahl>(ziel, KEY_MaxNachkommastellen) : 0;
    const char qs = wertVon<MetaZeichen>(quelle, KEY_DezimalTrenner);
    const char zs = wertVon<MetaZeichen>(ziel, KEY_DezimalTrenner);
    // The source's own separator is turned into "." before the number is built.
    const RationalNumber zahl(replaceChar(wert, qs, '.'));
    std::string ergebnis;
    switch (info.konvertierungsart) {
      case Konvertierungsart::RUNDEN:
      case Konvertierungsart::AUFRUNDEN:
      case Konvertierungsart::ABRUNDEN: {
        // The numbers 0, 1 and 2 of these three kinds serve directly as rounding modes;
        // renumbering the kinds would change how values are rounded.
        const int modus = info.konvertierungsart;
        ergebnis = zahl.runde(0, modus).toString(n, modus);
        break;
      }
      case Konvertierungsart::AUFRUNDEN_UND_VORZEICHEN_WECHSEL:
        // The sign changes after rounding, so the rounding direction applies to the delivered
        // value and not to its negation. The two cases below keep the same order.
        ergebnis = (zahl.runde(0, 1) * -1).toString(n, 1);
        break;
      case Konvertierungsart::ABRUNDEN_UND_VORZEICHEN_WECHSEL:
        ergebnis = (zahl.runde(0, 2) * -1).toString(n, 2);
        break;
      case Konvertierungsart::RUNDEN_UND_VORZEICHEN_WECHSEL:
        ergebnis = (zahl.runde(0, 0) * -1).toString(n, 0);
        break;
      case Konvertierungsart::VORZEICHEN_WECHSEL: {
        // With n at 0 the value keeps its own decimal places, limited to m: "12,345" with m = 2
        // has three, so d becomes 2. With n above 0 the target's n decides alone.
        int d = n;
        const std::size_t trenner = wert.find(qs);
        if (n == 0 && trenner != std::string::npos) {
          d = static_cast<int>(wert.size() - trenner - 1);
          if (d > m) d = m;
        }
        // Zeros that d brought in beyond n are taken off again: "12,50" with n = 0 and m = 2 is
        // printed with two places and ends with one, the 5.
        ergebnis = entferneNachkommaNullen((zahl * -1).toString(d, 0), n);
        break;
      }
      case Konvertierungsart::KONSTANTE_ZUORDNUNG:
        ergebnis = info.konstante;
        break;
      case Konvertierungsart::NONE:
        // Only the source separator is replaced: a "." that the padding
        // appends to a whole number stays (from a "," source "12" becomes
        // "12.00"), as stored take-over results expect.
        ergebnis = replaceChar(fuelleNachkommastellen(wert, n), qs, zs);
        break;
      default:
        throw std::runtime_error("Konvertierungsart '" + std::to_string(info.konvertierungsart) +
                                 "' fuer Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt.");
    }
    // The test looks at the finished text, after rounding and sign change: under
    // VORZEICHEN_WECHSEL a delivered "5" becomes zero, and a delivered "-5" stays 5. The zero is
    // padded like other results, so n = 2 and a "," target give "0,00".
    if (info.negativWirdNull && ergebnis.find('-') != std::string::npos)
      ergebnis = replaceChar(fuelleNachkommastellen("0", n), '.', zs);
    return replaceChar(ergebnis, ',', zs);
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  // KONSTANTE_ZUORDNUNG (10) is not listed, yet constants work for numbers too, because
  // transformiere returns them before it checks this set.
  std::set<std::int32_t> arten_{11, 2, 6, 1, 5, 0, 7, 4};
};

// Rearranges a date from the source's format into the target's, and is the class that admits
// FOLGE_JAHR (9). Targets of another type get the value unchanged.
class WertTransformationDatum : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    if (text(ziel, KEY_Feldtyp) != "Datum") return wert;
    return konvertiereDatum(wert, info, text(quelle, KEY_Format), text(ziel, KEY_Format));
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  std::set<std::int32_t> arten_{11, 9, 10};
};

// Converts a date range by splitting value and formats into two halves and converting each like a
// single date.
class WertTransformationDatumBereich : public WertTransformationDatum {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    if (text(ziel, KEY_Feldtyp) != "DatumBereich") return wert;
    const std::string q = text(quelle, KEY_Format);
    const std::string z = text(ziel, KEY_Format);
    // A format of odd length has one separator character in the middle, one of even length has
    // none. "TT.MM.JJJJ-TT.MM.JJJJ" has 21 characters, so lq is 10 and the second date starts at
    // 11; "TTMMJJJJTTMMJJJJ" has 16, so both numbers are 8.
    const std::size_t lq = q.size() / 2;
    const std::size_t lz = z.size() / 2;
    const std::size_t zweiteQuelle = lq + q.size() % 2;
    const std::size_t zweitesZiel = lz + z.size() % 2;
    // Too short a value fails with the same bare std::exception that teilVon uses; otherwise the
    // substr for the second half would raise std::out_of_range.
    if (wert.size() < zweiteQuelle) throw std::exception();
    std::string ergebnis = konvertiereDatum(wert.substr(0, lq), info, q.substr(0, lq), z.substr(0, lz));
    // The separator comes from the target format; the character in the middle of the delivered
    // value is skipped unread.
    if (z.size() % 2 == 1) ergebnis += z[lz];
    ergebnis +=
        konvertiereDatum(wert.substr(zweiteQuelle), info, q.substr(zweiteQuelle), z.substr(zweitesZiel));
    return ergebnis;
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return eigeneArten_; }

 private:
  // Replaces the base class's set and leaves out 9, so transformiere refuses FOLGE_JAHR for
  // ranges.
  std::set<std::int32_t> eigeneArten_{11, 10};
};

// Translates the source's spelling of true into the target's, for Ja and JaNein targets. Other
// values and other targets pass unchanged.
class WertTransformationJa : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation&,
                                const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    const std::string zielTyp = text(ziel, KEY_Feldtyp);
    if ((zielTyp == "Ja" || zielTyp == "JaNein") && wert == text(quelle, KEY_WertWahr))
      return text(ziel, KEY_WertWahr);
    return wert;
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  std::set<std::int32_t> arten_{11, 10};
};

// Translates both spellings, but only for a JaNein target; a value matching neither passes through
// without an error.
class WertTransformationJaNein : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation&,
                                const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    if (text(ziel, KEY_Feldtyp) != "JaNein") return wert;
    if (wert == text(quelle, KEY_WertWahr)) return text(ziel, KEY_WertWahr);
    if (wert == text(quelle, KEY_WertFalsch)) return text(ziel, KEY_WertFalsch);
    return wert;
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  std::set<std::int32_t> arten_{11, 10};
};

// Maps values through a table that the source field holds per target field, looked up by the
// target's name. This needs WERTE_ZUORDNUNG and a String or Enumeration target; otherwise the
// value stays.
class WertTransformationEnumeration : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                const IMetaFeld& quelle, const IMetaFeld& ziel) const override {
    const std::string zielTyp = text(ziel, KEY_Feldtyp);
    if (info.konvertierungsart != Konvertierungsart::WERTE_ZUORDNUNG ||
        (zielTyp != "String" && zielTyp != "Enumeration"))
      return wert;
    // A table of another type raises boost::bad_any_cast.
    const MetaWertZuordnung tabelle = boost::any_cast<MetaWertZuordnung>(
        quelle.getWertParams(KEY_WertZuordnung, {boost::any(text(ziel, KEY_Name))}));
    // A value without an entry in the table is kept rather than rejected.
    const auto gefunden = tabelle.find(wert);
    return gefunden == tabelle.end() ? wert : gefunden->second;
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  std::set<std::int32_t> arten_{11, 10, 8};
};

class WertTransformationVordefiniert : public WertTransformation {
 public:
  std::string transformiereWert(const std::string& wert, const KonvertierungsInformation&, const IMetaFeld&,
                                const IMetaFeld&) const override {
    return wert;
  }
  const std::set<std::int32_t>& getKonvertierungsarten() const override { return arten_; }

 private:
  std::set<std::int32_t> arten_{11, 10};
};

// Built at load in this order, read-only afterwards.
const WertTransformationString kString;
const WertTransformationZahl kZahl;
const WertTransformationDatum kDatum;
const WertTransformationDatumBereich kDatumBereich;
const WertTransformationJa kJa;
const WertTransformationJaNein kJaNein;
const WertTransformationEnumeration kEnumeration;
const WertTransformationVordefiniert kVordefiniert;

// Maps type names to the shared objects; the comparison is exact, including case. The objects'
// sets are filled during dynamic initialisation, so static initialisers in other source files must
// not rely on them.
const struct {
  const char* typ;
  const WertTransformation* transformation;
} kNachTyp[] = {{"String", &kString},
                {"NichtAbgeschlosseneEnumeration", &kString},
                {"Zahl", &kZahl},
                {"GeldBetragOhneCent", &kZahl},
                {"GeldBetragMitCent", &kZahl},
                {"Datum", &kDatum},
                {"DatumBereich", &kDatumBereich},
                {"Ja", &kJa},
                {"JaNein", &kJaNein},
                {"Enumeration", &kEnumeration},
                {"EMail", &kVordefiniert},
                {"BIC", &kVordefiniert},
                {"IBAN", &kVordefiniert},
                {"Bundesfinanzamtsnummer", &kVordefiniert},
                {"Laenderkuerzel", &kVordefiniert},
                {"Steuernummer", &kVordefiniert},
                {"UStIdNr", &kVordefiniert},
                {"DATUM_MMJJ", &kVordefiniert},
                {"DATUM_TTMMJJ", &kVordefiniert},
                {"Bundessteuernummer", &kVordefiniert},
                {"deutscheUStIdNr", &kVordefiniert},
                {"Verfahrenskennung", &kVordefiniert},
                {"Registrierungsnummer", &kVordefiniert},
                {"IDNr", &kVordefiniert}};

}  // namespace

// Case does not matter: "runden" gives 0 like "RUNDEN". An empty name counts as NONE, an unknown
// one raises std::runtime_error.
std::int32_t konvertierungsartAusText(const std::string& name) {
  if (name.empty() || name == "NONE") return Konvertierungsart::NONE;
  const std::string gesucht = gross(name);
  for (std::int32_t art = 0; art <= Konvertierungsart::NONE; ++art)
    if (gross(kArtNamen[art]) == gesucht) return art;
  throw std::runtime_error("Die Konvertierungsart '" + name + "' wird nicht unterstuetzt.");
}

std::string konvertierungsartAlsText(std::int32_t art) {
  if (art < 0 || art > Konvertierungsart::NONE) throw std::runtime_error("Unbekannte KovnertierungsArt.");
  return kArtNamen[art];
}

// The reference points to an object with static lifetime: callers may keep it and must not delete
// it.
const WertTransformation& getWertTransformation(const std::string& feldtyp) {
  for (const auto& eintrag : kNachTyp)
    if (feldtyp == eintrag.typ) return *eintrag.transformation;
  throw std::runtime_error("Der Feldtyp '" + feldtyp + "' wird nicht unterstuetzt.");
}

std::string WertTransformation::transformiere(const std::string& wert, const KonvertierungsInformation& info,
                                              const IMetaFeld& quelle, const IMetaFeld& ziel) const {
  // A constant is returned exactly as configured, before the check and for every field type;
  // neither the separator replacement nor negativWirdNull touches it.
  if (info.konvertierungsart == Konvertierungsart::KONSTANTE_ZUORDNUNG) return info.konstante;
  pruefeKonvertierungsart(info.konvertierungsart, text(quelle, KEY_Name));
  return transformiereWert(wert, info, quelle, ziel);
}

void WertTransformation::pruefeKonvertierungsart(std::int32_t art, const std::string& feldName) const {
  if (getKonvertierungsarten().count(art) > 0) return;
  // A number outside the known kinds makes konvertierungsartAlsText throw while this message is
  // being built, so its error arrives instead of this one.
  throw std::runtime_error("Die Konvertierungsart '" + konvertierungsartAlsText(art) +
                           "' wird fuer das Feld '" + feldName + "' nicht unterstuetzt\n");
}

std::string kuerzeAufLaenge(const std::string& wert, int max, bool utf8) {
  // A negative maximum means no limit. With utf8 the limit counts code points, so "Grün" cut to 3
  // gives "Grü", which is four bytes; without it the limit counts bytes.
  if (max < 0) return wert;
  const std::size_t grenze = static_cast<std::size_t>(max);
  if (utf8) return countCodePoints(wert) > grenze ? substringCodePoints(wert, 0, grenze) : wert;
  return wert.size() > grenze ? wert.substr(0, grenze) : wert;
}

std::string fuelleNachkommastellen(const std::string& text, int n) {
  // Only ever lengthens the text: for n = 2, "12" becomes "12.00", "12,5" becomes "12,50" and
  // "12,345" stays. An existing separator is kept, a new one is always ".".
  if (n <= 0) return text;
  std::string ergebnis = text;
  std::size_t trenner = ergebnis.find('.');
  if (trenner == std::string::npos) trenner = ergebnis.find(',');
  std::size_t anzahl = 0;
  if (trenner == std::string::npos)
    ergebnis += '.';
  else
    anzahl = ergebnis.size() - trenner - 1;
  if (anzahl < static_cast<std::size_t>(n)) ergebnis.append(static_cast<std::size_t>(n) - anzahl, '0');
  return ergebnis;
}

std::string entferneNachkommaNullen(const std::string& text, int n) {
  std::size_t trenner = text.find('.');
  if (trenner == std::string::npos) trenner = text.find(',');
  if (trenner == std::string::npos) return text;
  std::string ergebnis = text;
  // Counting the places after the separator with a minimum of at least 0 stops the loop there, so
  // zeros of the whole part survive: "100.00" with n = 0 loses two zeros, then the bare separator,
  // and gives "100".
  const long minimum = n < 0 ? 0 : n;
  while (!ergebnis.empty() && ergebnis.back() == '0' &&
         static_cast<long>(ergebnis.size() - trenner - 1) > minimum)
    ergebnis.pop_back();
  if (ergebnis.size() == trenner + 1) ergebnis.pop_back();
  return ergebnis;
}

std::string konvertiereDatum(const std::string& wert, const KonvertierungsInformation& info,
                             const std::string& quellFormat, const std::string& zielFormat) {
  // The target format is the template whose letter groups are replaced by parts of the value:
  // "29.02.2024" from "TT.MM.JJJJ" to "JJJJMMTT" gives "20240229". Parts the target does not name
  // are not copied; one it names but the source lacks raises std::exception.
  std::string ergebnis = zielFormat;
  if (zielFormat.find('T') != std::string::npos)
    ergebnis = replaceAll(ergebnis, "TT", teilVon(wert, quellFormat, 'T', 2));
  if (zielFormat.find('M') != std::string::npos)
    ergebnis = replaceAll(ergebnis, "MM", teilVon(wert, quellFormat, 'M', 2));
  if (zielFormat.find('J') != std::string::npos) {
    std::string jahr = teilVon(wert, quellFormat, 'J', 4);
    // The year "0000" is exempt from the step to the following year and is copied as it is.
    if (info.konvertierungsart == Konvertierungsart::FOLGE_JAHR && jahr != "0000") {
      const long zahl = std::stol(jahr);
      // The year after a leap year has no 29 February, so the day falls back to 28. This must
      // happen before the year is filled in: "29.02.2028" becomes "28.02.2029", whereas with the
      // year already in place its "29" would be replaced as well.
      if (istSchaltjahr(zahl) && teilVon(wert, quellFormat, 'M', 2) == "02")
        ergebnis = replaceAll(ergebnis, "29", "28");
      jahr = std::to_string(zahl + 1);
    }
    ergebnis = replaceAll(ergebnis, "JJJJ", jahr);
  }
  return ergebnis;
}

}  // namespace briselrules_35_0
