/*
 * Turns raw field values into the texts printed on the page. A registry built once maps the name
 * of a field format to a formatter, with the String formatter for unknown names. Each formatter
 * reads the item, and where needed the year, format state or print data, from the context. It
 * returns the display text and usually fills a second text, which the attendant prints beside the
 * Kennzahl. The formatters keep no data between calls, so one instance can serve several names.
 */
#include "comp/tavoqor2/print/Formatter.h"

#include <stdexcept>

#include "comp/tavoqor2/print/PrintLog.h"
#include "host/IPrintParameter.h"
#include "host/print2/FormatStateVariables.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tavo {
namespace print2 {
namespace businesslogic {
namespace formatter {

namespace {

// The second text is optional; callers that need only the display text pass null.
void setzeZweiten(std::string* zweiterText, const std::string& text) {
  if (zweiterText != nullptr) *zweiterText = text;
}

const std::string& wertVon(const FieldContext& ctx) { return ctx.getItem()->getWert(); }

// "." between groups of three characters, counted from the right.
std::string gruppiere(const std::string& ganz) {
  std::string out;
  const std::size_t n = ganz.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A dot goes in wherever a multiple of three characters remains: "1234567" has 6 left at index
    // 1 and 3 left at index 4, giving "1.234.567". Signs and decimals must be removed beforehand,
    // as they would be counted too.
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += ganz[i];
  }
  return out;
}

}  // namespace

std::string Formatter::nurZiffern(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

std::string DefaultFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const std::string& v = wertVon(ctx);
  setzeZweiten(zweiterText, v);
  return v;
}

std::string ZahlFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  std::string v = item.getWert();
  if (item.getFormat() == "ha/a/m") {
    // Padding to five digits leaves at least one digit for the first part and keeps the unsigned n
    // - 4 from wrapping. "12345" becomes "1/23/45", and "123" becomes "00123" and then "0/01/23".
    const std::string p = util::padLeft(v, 5, '0');
    const std::uint32_t n = util::utf8Length(p);
    const std::string anzeige = util::utf8Left(p, n - 4) + "/" + util::utf8Left(util::utf8Right(p, 4), 2) +
                                "/" + util::utf8Right(p, 2);
    setzeZweiten(zweiterText, anzeige);
    return anzeige;
  }
  // Years leave before the grouping, which would turn "2015" into "2.015".
  if (item.getFormat() == "JJJJ") return v;

  v = util::replaceAll(v, ".", ",");
  // Digits without a comma are read as cents: "5" becomes "0,05", "50" becomes "0,50" and "123456"
  // becomes "1234,56". A value with a comma before its last two digits stays as it is.
  if (item.getNachkommastellen() == 2) {
    if (v.empty()) {
      v = "0,00";
    } else if (v.size() == 1) {
      v = "0,0" + v;
    } else if (v.size() == 2) {
      v = "0," + v;
    } else if (v[v.size() - 3] != ',') {
      v.insert(v.size() - 2, ",");
    }
  }
  // An empty value without cents has no first character: out_of_range.
  std::string vorzeichen;
  // The sign is taken off before grouping; left in, "-123456" would be counted as seven characters
  // and come out as "-.123.456".
  if (v.at(0) == '-' || v.at(0) == '+') {
    vorzeichen = v.substr(0, 1);
    v.erase(0, 1);
  }
  if (v.size() >= 3) {
    // Only the part before the comma is grouped: "1234,56" is split into "1234" and ",56" and
    // becomes "1.234,56".
    const std::string::size_type komma = v.rfind(',');
    const std::string ganz = komma == std::string::npos ? v : v.substr(0, komma);
    const std::string rest = komma == std::string::npos ? std::string() : v.substr(komma);
    v = gruppiere(ganz) + rest;
  }
  const std::string anzeige = vorzeichen + v;
  setzeZweiten(zweiterText, anzeige);
  return anzeige;
}

std::string JaFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  std::string anzeige = item.getWert();
  // Only keys below "/EUn/" are translated; elsewhere "true" is printed unchanged.
  if (util::startsWith(item.getKennung(), "/EUn/") && anzeige == "true") anzeige = "ja";
  setzeZweiten(zweiterText, anzeige);
  return anzeige;
}

std::string JaNeinFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  const std::string& k = item.getKennung();
  const std::string& v = item.getWert();
  std::string anzeige = v;
  // These two keys use capitalized words, those below "/EUn/" lower case. Any other key or value
  // passes through unchanged.
  if (k == "/ZMDO/Allgemeine_Daten/widerruf" || k == "/ZMDO/Allgemeine_Daten/anzeige") {
    if (v == "true") anzeige = "Ja";
    if (v == "false") anzeige = "Nein";
  } else if (util::startsWith(k, "/EUn/")) {
    if (v == "true") anzeige = "ja";
    if (v == "false") anzeige = "nein";
  }
  setzeZweiten(zweiterText, anzeige);
  return anzeige;
}

std::string DatumFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  const std::string& v = item.getWert();
  const std::string& art = item.getDatumsformat();
  const std::string vz = ctx.getVeranlagungszeitraum();
  // The value holds only the month, so the year comes from the context: "05" in 2015 gives
  // "05.2015" for both texts.
  if (art == "MM") {
    const std::string anzeige = v + "." + vz;
    setzeZweiten(zweiterText, anzeige);
    return anzeige;
  }
  // The year is appended to the display text only: "24.12." in 2015 shows "24.12.2015", while the
  // second text is "2412".
  if (art == "TT.MM.") {
    setzeZweiten(zweiterText, nurZiffern(v));
    return v + vz;
  }
  // Reorders the digits, so "20151224" shows "24.12.2015"; the second text is deliberately
  // emptied.
  if (art == "JJJJMMTT") {
    // substr raises out_of_range for a value shorter than six characters.
    const std::string anzeige = v.substr(6, 2) + "." + v.substr(4, 2) + "." + v.substr(0, 4);
    setzeZweiten(zweiterText, "");
    return anzeige;
  }
  setzeZweiten(zweiterText, nurZiffern(v));
  return v;
}

// The display text is the raw value on every path. The work goes into the second text, which for
// certain fields is the range cut to the year of the context, as day and month without years.
std::string DatumBereichFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  const std::string& v = item.getWert();
  if (zweiterText == nullptr) return v;
  const std::string& kennung = item.getKennung();
  // Eight characters are a slash and a seven-digit field key, so the comparison ignores the path
  // before it.
  const std::string ende = kennung.size() > 8 ? kennung.substr(kennung.size() - 8) : kennung;
  const bool geklammert = ende == "/0500703" || ende == "/0501903" || ende == "/0503903";
  const std::string d = nurZiffern(v);
  // 21 characters fit two dates of ten with one separator, as in "15.11.2014-20.03.2015". Other
  // lengths and other fields get just their digits.
  if (v.size() != 21 || !geklammert) {
    *zweiterText = d;
    return v;
  }
  if (d.size() < 16) {
    throw std::out_of_range("Datumsbereich ohne zwei vollstaendige Datumsangaben: " + v);
  }
  const std::string vz = ctx.getVeranlagungszeitraum();
  // In the sixteen digits the start date fills positions 0 to 7 and the end date 8 to 15, each
  // with the year last.
  const std::string jahrBeginn = d.substr(4, 4);
  const std::string jahrEnde = d.substr(12, 4);
  // Comparing as text matches the numeric order because the years have four digits. A range wholly
  // before or after the year has no day in it and yields "keinWert".
  if ((jahrBeginn < vz && jahrEnde < vz) || (jahrBeginn > vz && jahrEnde > vz)) {
    *zweiterText = "keinWert";
    return v;
  }
  // Cuts the range at the borders of the year: "15.11.2014-20.03.2015" in 2015 starts at "0101"
  // and ends at "2003", giving "01012003".
  const std::string beginn = jahrBeginn < vz ? "0101" : d.substr(0, 4);
  const std::string schluss = jahrEnde > vz ? "3112" : d.substr(8, 4);
  *zweiterText = beginn + schluss;
  return v;
}

std::string VordefiniertFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  const std::string& v = item.getWert();
  const std::string& typ = item.getVordefinierterTyp();
  // Without a type there is no rule to apply: the value is still shown, but the second text is
  // emptied.
  if (typ.empty()) {
    qor2::printLog(qor2::kLogFehler, "Illegales Feldformat für VordefiniertFormatter: " + item.getKennung());
    setzeZweiten(zweiterText, "");
    return v;
  }
  if (typ == "DATUM_MMJJ" || typ == "DATUM_TTMMJJ") {
    setzeZweiten(zweiterText, nurZiffern(v));
    return v;
  }
  // Set before the conversion, so the second text keeps the raw tax number even when the display
  // text is the converted one.
  setzeZweiten(zweiterText, v);
  if (typ == "Steuernummer" && ctx.getPrintDaten() != nullptr) {
    if (const plugin2::iface::IPrintParameter* parameter = ctx.getPrintDaten()->getDruckParameter()) {
      std::string gedruckt;
      // Only result 0 counts as success; on any other, the raw value is shown.
      if (parameter->konvertiereSteuernummer(v, gedruckt) == 0) return gedruckt;
    }
  }
  return v;
}

std::string EnumerationFormatter::format(FieldContext& ctx, std::string* zweiterText) const {
  const DataField& item = *ctx.getItem();
  const std::string& v = item.getWert();
  setzeZweiten(zweiterText, v);
  BaseIntrusivePtr<FormatStateVariables> lokal;
  // Only the presence of the variable switches to the surface text; its value is not read. The
  // second text stays the raw key either way.
  if (ctx.getFormatState() != nullptr && ctx.getFormatState()->getVariables(lokal, 2) &&
      lokal->hasVariable("oberflaechenwertDrucken") && ctx.getPrintDaten() != nullptr) {
    return ctx.getPrintDaten()->getOberflaechenwert(item.getKennung(), v);
  }
  return v;
}

// Several names share one instance through the intrusive pointers, which works because format is
// const.
FormatterRegistry::FormatterRegistry() : default_(new StringFormatter) {
  BaseIntrusivePtr<Formatter> vordefiniert(new VordefiniertFormatter);
  formatter_["String"] = default_;
  formatter_["Zahl"] = new ZahlFormatter;
  formatter_["Datum"] = new DatumFormatter;
  formatter_["DatumBereich"] = new DatumBereichFormatter;
  formatter_["GeldBetragMitCent"] = new GeldMitCentFormatter;
  formatter_["GeldBetragOhneCent"] = new GeldOhneCentFormatter;
  formatter_["Ja"] = new JaFormatter;
  formatter_["JaNein"] = new JaNeinFormatter;
  // One formatter serves all these names; it tells them apart by the type stored in the item, not
  // by the name looked up here.
  for (const char* name : {"EMail", "IDNr", "IBAN", "BIC", "Steuernummer", "Bundesfinanzamtsnummer",
                           "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ"}) {
    formatter_[name] = vordefiniert;
  }
  formatter_["Enumeration"] = new EnumerationFormatter;
  formatter_["NichtAbgeschlosseneEnumeration"] = default_;
  formatter_["Bundessteuernummer"] = default_;
}

// Never returns null. The pointer still belongs to the registry, so callers must not delete it.
const Formatter* FormatterRegistry::lookup(const std::string& name) const {
  auto it = formatter_.find(name);
  if (it != formatter_.end()) return it->second.get();
  qor2::printLog(qor2::kLogFehler,
                 "Unbekanntes Feldformat: " + name + ". Es wird das Feldformat 'String' verwendet.");
  return default_.get();
}

const FormatterRegistry& Formatter::getRegistry() {
  // Built on the first call, with initialization that C++ makes thread-safe, and only read
  // afterwards; the formatters handed out stay valid until static objects are destroyed.
  static const FormatterRegistry registry;
  return registry;
}

}  // namespace formatter
}  // namespace businesslogic
}  // namespace print2
}  // namespace tavo
