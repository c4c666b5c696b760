// Parameter records of the field formats, one per distinct format in the
// generated field tables; createFormatDefinition takes the record, typed
// (FormatFactory.h) or with the format kind code that belongs to it. Texts are null-terminated; a list is an
// array of texts ended by a null pointer. -1 means "none" for lengths and
// digit counts.
//
//   const FormatParameterZahl betrag = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
//   std::unique_ptr<IFormatDefinition> f(createFormatDefinition(0, &betrag));
//
// Constant data: shared by every field with that format and any thread.
#pragma once

#include <cstdint>

namespace briselrules_35_0 {

// Code 0: number or money amount.
struct FormatParameterZahl {
  bool vorzeichen;                   // a minus sign is allowed
  bool nullErlaubt;                  // the value zero is allowed
  bool fuehrendeNullen;              // leading zeros are allowed
  std::int32_t vorkommastellen;      // maximum digits before the separator
  std::int32_t nachkommastellen;     // exact or minimum decimal places
  std::int32_t maxNachkommastellen;  // maximum decimal places
  std::int32_t minLaengePruefung;    // checked minimum length
  std::int32_t minLaenge;            // reported "MinLaenge"
  std::int32_t maxLaengePruefung;    // checked maximum length
  std::int32_t maxLaenge;            // reported "MaxLaenge"
  bool geldbetrag;                   // false: "Zahl"
  const char* minWert;               // decimal text, "" for none
  const char* maxWert;
};

// Code 1: text.
struct FormatParameterString {
  std::int32_t minLaenge;      // checked and reported as "MinLaenge"
  std::int32_t maxLaenge;      // checked and reported as "MaxLaenge"
  std::int32_t minLaengeMeta;  // lengths the meta model reports
  std::int32_t maxLaengeMeta;
  const char* muster;      // regular expression, "" for none
  const char* fehlertext;  // may hold "$Feld.Wert$" and "$Feld$"
  bool zeilenumbruch;      // line breaks are allowed
  bool noValueValidation;  // the run skips the value check
};

// Code 7: closed enumeration.
struct FormatParameterEnumeration {
  const char* fehlertext;
  const char* const* werte;              // stored values, never null
  const char* const* oberflaechenwerte;  // parallel display values, may be null
  const char* const* kategorieNamen;     // may be null
  const char* const* kategorieWerte;     // per value one text per category
  const char* sValue;
};

// Code 8: open enumeration.
struct FormatParameterOffeneEnumeration {
  std::int32_t maxLaenge;
  const char* const* werte;  // known values, may be null
};

// Code 4: yes only.
struct FormatParameterJa {
  const char* wertWahr;
};

// Code 5: yes or no.
struct FormatParameterJaNein {
  const char* wertWahr;
  const char* wertFalsch;
};

// Code 6: predefined field type.
struct FormatParameterVordefiniert {
  std::int32_t minLaenge;
  std::int32_t maxLaenge;
  const char* typ;  // e.g. "Steuernummer"
};

// Code 2: date.
struct FormatParameterDatum {
  const char* muster;  // e.g. "dd.MM.yyyy"
  bool nichtVor1900;
  std::int32_t teilBekanntArt;  // TeilBekanntArt
};

// Code 3: date range.
struct FormatParameterDatumBereich {
  const char* muster;  // pattern of both dates
  bool nichtVor1900;
  const char* trenner;  // e.g. "-"
  // 1: an end before the start lies in the next year; 2: the start in the previous one.
  std::int32_t bereichsflag;
};

}  // namespace briselrules_35_0
