// A realistic VAT return for the benchmarks: about 150 values over every
// Datenteil in their stored form, as a table of field paths and as the JEB
// document the plug-in's reader takes; and a bare SAX2 parse of a document,
// the baseline of everything that reads one.
//
//   const std::string doc = ustbench::jebDokument(98);  // the table in 99 rows
//   ustbench::parseSax2(doc);
#pragma once

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "tests/support/UStFaelle.h"

namespace ustbench {

// One row of the table below. Both members point at string literals, which live as long as the
// program, so rows can be copied freely and nothing is ever released. jebFall() picks the target
// of a row from the path alone; the value is passed on unread.
struct Wert {
  // Full path of the form /Datenteil/section/name. The part up to the last slash decides how
  // jebFall() treats the row, the part behind it becomes the field number or the name in the
  // Vorsatz. For "/UR/Ergaenzende_Angaben/3105201" the name is "3105201".
  const char* pfad;
  // The value as plain text, with a decimal comma in amounts ("190,00") and without XML escaping:
  // the AbsName row holds a bare ampersand, so whatever writes these values into markup has to
  // escape them.
  const char* wert;
};

// The return: field path and stored value.
inline const Wert kErklaerung[] = {
    {"/USt2A/Allgemeine_Angaben/3000601", "1"},
    {"/USt2A/Nicht_zugeordnet/3002601", "X"},
    {"/USt2A/Allgemeine_Angaben/3000901", "Text"},
    {"/USt2A/Allgemeine_Angaben/3000902", "Text"},
    {"/USt2A/Allgemeine_Angaben/3001001", "Text"},
    {"/USt2A/Allgemeine_Angaben/3001101", "Text"},
    {"/USt2A/Allgemeine_Angaben/3001201", "Text"},
    {"/USt2A/Allgemeine_Angaben/3001202", "Text"},
    {"/USt2A/Allgemeine_Angaben/3001301", "Text"},
    {"/USt2A/Allgemeine_Angaben/3001401", "01.01-30.06"},
    {"/USt2A/Allgemeine_Angaben/3001402", "1"},
    {"/USt2A/Allgemeine_Angaben/3001501", "01.07-31.12"},
    {"/USt2A/Allgemeine_Angaben/3001701", "1"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003303", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003304", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003405", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003406", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003505", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003506", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003703", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003704", "70,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003803", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3003804", "70,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3004401", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3004402", "70,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005001", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005002", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005003", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005004", "107,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005201", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005301", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005302", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005701", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005702", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005801", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005901", "10,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3006001", "190,00"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3102801", "1000"},
    {"/USt2A/Steuerpflichtige_Lieferungen_etc/3102901", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006201", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006301", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006401", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006501", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006502", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006503", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006601", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006701", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006801", "190,00"},
    {"/USt2A/Abziehbare_Vorsteuerbetraege/3006901", "190,00"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007301", "1"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007401", "Text"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007402", "01.03.2016"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007403", "Text"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007404", "1,00"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007405", "1000"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007406", "1000"},
    {"/USt2A/Berichtigung_Vorsteuerabzug/3007601", "1"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009201", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009401", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009501", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009502", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009602", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009701", "10,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009801", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3009901", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010001", "10,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010201", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010301", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010401", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010501", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010601", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3010602", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3011101", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3011301", "190,00"},
    {"/USt2A/Berechnung_Umsatzsteuer/3011401", "190,00"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3100901", "1000"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3100902", "1000"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3100903", "190,00"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101301", "1000"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101302", "70,00"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101303", "1000"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101304", "190,00"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101401", "1000"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101402", "190,00"},
    {"/UR/Innergemeinschaftliche_Erwerbe/3101501", "190,00"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3101701", "1000"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3101702", "190,00"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3101801", "1000"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3102301", "1000"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3102302", "70,00"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3102303", "1000"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3102304", "190,00"},
    {"/UR/Innergemeinschaftliche_Dreiecksgeschaefte/3102401", "190,00"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102203", "1000"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102204", "190,00"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102205", "1000"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102206", "190,00"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102307", "1000"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102308", "190,00"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102503", "1000"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102504", "190,00"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102505", "1000"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102506", "190,00"},
    {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102601", "190,00"},
    {"/UR/Steuerschuldner_bei_Auslagerung/3102804", "1000"},
    {"/UR/Steuerschuldner_bei_Auslagerung/3102805", "190,00"},
    {"/UR/Steuerschuldner_bei_Auslagerung/3102904", "190,00"},
    {"/UR/Steuerfreie_Lieferungen_etc/3103301", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3103401", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3103501", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3103801", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3103901", "Text"},
    {"/UR/Steuerfreie_Lieferungen_etc/3103902", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3104001", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3104101", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3104201", "1000"},
    {"/UR/Steuerfreie_Lieferungen_etc/3104401", "1000"},
    {"/UR/Ergaenzende_Angaben/3105201", "1000"},
    {"/UR/Ergaenzende_Angaben/3105301", "1000"},
    {"/UR/Ergaenzende_Angaben/3105302", "1000"},
    {"/UR/Ergaenzende_Angaben/3105501", "1000"},
    {"/UR/Ergaenzende_Angaben/3105601", "1000"},
    {"/UR/Ergaenzende_Angaben/3105702", "1000"},
    {"/UR/Ergaenzende_Angaben/3105801", "1000"},
    {"/UR/Ergaenzende_Angaben/3105901", "1000"},
    {"/UR/Ergaenzende_Angaben/3106001", "1000"},
    {"/UN/Allgemeine_Angaben/3200901", "Text"},
    {"/UN/Allgemeine_Angaben/3200904", "X"},
    {"/UN/Allgemeine_Angaben/3200905", "Text"},
    {"/UN/Allgemeine_Angaben/3201001", "DE89370400440532013000"},
    {"/UN/Allgemeine_Angaben/3201002", "COBADEFFXXX"},
    {"/UN/Allgemeine_Angaben/3201301", "X"},
    {"/UN/Allgemeine_Angaben/3201401", "X"},
    {"/UN/Vorsteuer_Verguetungsverfahren_beim_BZSt/3201101", "1"},
    {"/UN/Anrechenbare_Betraege/3201902", "190,00"},
    {"/UN/Anrechenbare_Betraege/3202002", "190,00"},
    {"/UN/Anrechenbare_Betraege/3202102", "190,00"},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3201901", "1000"},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202603", "1000"},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202703", "1000"},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202901", "Text"},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202902", "01.03."},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202903", "01.03."},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202904", "Text"},
    {"/UN/Ergaenzende_Angaben_zu_Umsaetzen/3202905", "1000"},
    {"/Vorsatzdat/Vorsatzdaten/ordNrArt", "S"},
    {"/Vorsatzdat/Vorsatzdaten/unterfallart", "50"},
    {"/Vorsatzdat/Vorsatzdaten/vorgang", "01"},
    {"/Vorsatzdat/Vorsatzdaten/Erstelldatum", "20160305"},
    {"/Vorsatzdat/Vorsatzdaten/Erstellzeit", "101112"},
    {"/Vorsatzdat/Vorsatzdaten/StNr", "9198012345678"},
    {"/Vorsatzdat/Vorsatzdaten/Zeitraum", "2015"},
    {"/Vorsatzdat/Vorsatzdaten/AbsName", "Müller & Söhne GmbH"},
    {"/Vorsatzdat/Vorsatzdaten/AbsStr", "Hauptstr. 1"},
    {"/Vorsatzdat/Vorsatzdaten/AbsPlz", "80331"},
    {"/Vorsatzdat/Vorsatzdaten/AbsOrt", "Berlin"},
};

// The closing slash belongs to the prefix: it limits the match to entries below this section and
// keeps out a section whose name merely begins the same way.
inline constexpr const char* kVorsatz = "/Vorsatzdat/Vorsatzdaten/";

// A starts-with test: rfind with position 0 can match only at the very beginning, so a path that
// fails is not searched further. "/Vorsatzdat/Vorsatzdaten/StNr" gives true,
// "/UN/Allgemeine_Angaben/3200901" gives false. A path shorter than the prefix gives false as
// well.
inline bool istVorsatz(const std::string& pfad) { return pfad.rfind(kVorsatz, 0) == 0; }

// Takes what follows the last slash, so "/Vorsatzdat/Vorsatzdaten/StNr" yields "StNr". Without a
// slash rfind returns npos, adding 1 wraps to 0 and the whole text comes back; a path that ends in
// a slash yields an empty name.
inline std::string feldName(const std::string& pfad) { return pfad.substr(pfad.rfind('/') + 1); }

// The table whose rows repeat.
inline constexpr const char* kTabelle = "/USt2A/Berichtigung_Vorsteuerabzug/";

// The same return as a JEB case: the Vorsatz with its attributes and
// elements, every other value a "Feld". The rows of the table of input-tax
// corrections (up to 99) are repeated `zusatzZeilen` times more.
inline ust_test::JebFall jebFall(int zusatzZeilen = 0) {
  // Members that are not assigned below keep the values a fresh JebFall has.
  ust_test::JebFall f;
  f.ticket = "T-4711";
  // The loop only appends to this list. Emptying it first makes sure that the Vorsatz elements
  // come from the table alone and none appears twice beside an entry the new object may already
  // hold.
  f.vorsatz.clear();
  // Fields and Vorsatz elements are appended in table order, so moving a row in kErklaerung also
  // moves it in the lists handed to jebText().
  for (const Wert& w : kErklaerung) {
    const std::string pfad = w.pfad;
    const std::string name = feldName(pfad);
    if (!istVorsatz(pfad)) {
      // The conditional covers the whole comparison: a field of the repeating table gets 1 +
      // zusatzZeilen rows, any other field exactly one. With 98 that is 99 rows for each of the
      // eight fields under kTabelle, 784 entries more than with 0. The limit of 99 is not enforced
      // here, it is up to the caller; with -1 the fields of the table would drop out altogether.
      const int zeilen = pfad.rfind(kTabelle, 0) == 0 ? 1 + zusatzZeilen : 1;
      // The row number starts at 1 and is stored as text. The repeats of one field stand together:
      // with one additional row the order is 3007301 row 1, 3007301 row 2, then 3007401 row 1, and
      // so on. A consumer therefore meets a table row scattered over the list, not as a block.
      // Every repeat carries the same value.
      for (int i = 1; i <= zeilen; ++i) f.felder.push_back({name, std::to_string(i), w.wert});
    } else if (name == "unterfallart") {
      // This name and the two after it have members of their own in JebFall and must not reach the
      // general list in the last branch, or they would be passed on as elements instead of
      // attributes.
      f.unterfallart = w.wert;
    } else if (name == "ordNrArt") {
      f.ordNrArt = w.wert;
    } else if (name == "vorgang") {
      f.vorgang = w.wert;
    } else {
      // Takes every remaining name of the Vorsatz without checking it, so a new row under kVorsatz
      // needs no change here unless it is to become an attribute.
      f.vorsatz.emplace_back(name, w.wert);
    }
  }
  return f;
}

// Builds the case and its text anew on each call. A benchmark should call it once ahead of its
// timed loop and keep the string, otherwise the cost of writing the document is measured along
// with reading it.
inline std::string jebDokument(int zusatzZeilen = 0) { return ust_test::jebText(jebFall(zusatzZeilen)); }

// Has to run before parse(), because the reader does not accept feature changes while a parse is
// in progress. The settings confine the work to the bytes of the document itself: no grammar is
// applied and nothing else is fetched.
inline void setFeatures(xercesc::SAX2XMLReader& parser) {
  parser.setFeature(xercesc::XMLUni::fgXercesSchema, false);
  // The document brings no grammar to validate against. Switching validation off also matters for
  // the external DTD setting below, which Xerces-C ignores while validation is on.
  parser.setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
  // Stays on so that the baseline includes the resolving of prefixes and namespace URIs, which a
  // reader working with namespaces has to pay for too.
  parser.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
  // Keeps a schema location hint in a document from causing a schema to be loaded.
  parser.setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
  parser.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
  // Without this, an external entity that the resolver leaves open would be fetched by the
  // parser's own means, from disk or network, and the timing would depend on that.
  parser.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
}

// A non-validating, namespace-aware parse with a handler that does nothing.
inline void parseSax2(const std::string& doc) {
  namespace X = xercesc;
  // The factory hands over ownership, hence the unique_ptr. Xerces-C must be initialized before
  // this call. The parser is created for every document, so its construction and destruction are
  // part of what a caller of this function measures.
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  setFeatures(*parser);
  X::DefaultHandler handler;
  // The parser stores a bare pointer and does not own the handler, which therefore has to live
  // until parse() has returned.
  parser->setContentHandler(&handler);
  // DefaultHandler ignores warnings and ordinary errors but throws on a fatal one. A document that
  // is not well-formed thus ends in an exception and cannot pass as a very fast parse.
  parser->setErrorHandler(&handler);
  // The final false leaves the buffer with `doc`: the source reads the string's bytes in place and
  // does not free them, so `doc` must stay unchanged until the parse is over. The length is in
  // bytes, not characters, which differ as soon as the text has umlauts. "Erklaerung" merely
  // serves as the system id, no such file is opened.
  X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "Erklaerung", false);
  parser->parse(source);
}

}  // namespace ustbench
