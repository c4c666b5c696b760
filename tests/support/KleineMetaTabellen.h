// Small generated-style meta tables for tests of the meta model and of the
// runs over it. Data kind "99" (test_99_2015_35.0.1), unique field names:
//
//   /DT1                 MaxIndex 1, no MaxUSB
//   /DT1/Allgemein       MaxIndex 0         fields 0..6 and 10, one of each format kind
//   /DT1/Zeilen          MaxIndex 5         index field "Art"; fields 7..9
//   /DT2                 MaxIndex 3, MaxUSB 9, Usb key field /DT2/Kopf/UsbNr
//   /DT2/Kopf            MaxIndex 0         fields 10..11
//
// Rules: R1 (in /DT1/Allgemein, references 1000 and 1008, error field 1001)
// and R2 (in /DT2/Kopf, one reference to an unknown number).
// kMehrdeutigKopf/kMehrdeutigeFelder: data kind "98", not VZ-based, with
// non-unique field names (two fields "Betrag" in different sections), data
// that is not UTF-8, an enumeration without values, an open enumeration and
// a field whose SbKz index field lies deeper than the field.
//
//   auto meta = kleineDatenart();
//   meta->getWertParams(KEY_MetaFeld, {std::string("1000")});
//
// Constant data; the builders hand a new object to the caller.
#pragma once

#include <memory>

#include "rules/engine/MetaBeschreibung.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/values/DatumUtils.h"
#include "rules/values/FormatParameter.h"

namespace ust_test {

namespace kleine_tabellen {

inline const briselrules_35_0::FormatParameterString kName = {1, 20, 2, 25, "", "", true, false};
inline const briselrules_35_0::FormatParameterString kOhnePruefung = {1, 5, 1, 5, "", "", false, true};
inline const briselrules_35_0::FormatParameterZahl kBetrag = {true, true, false, 12,   2,  2, -1,
                                                              4,    -1,   16,    true, "", ""};
inline const briselrules_35_0::FormatParameterZahl kGanzzahl = {false, true, false, 4,     0,  0, -1,
                                                                1,     -1,   4,     false, "", ""};
inline const briselrules_35_0::FormatParameterDatum kDatum = {"dd.MM.yyyy", false,
                                                              briselrules_35_0::kBekannt};
inline const briselrules_35_0::FormatParameterDatumBereich kZeitraum = {"dd.MM.yyyy", false, "-", 0};
inline const briselrules_35_0::FormatParameterJa kJa = {"X"};
inline const briselrules_35_0::FormatParameterJaNein kJaNein = {"J", "Nein"};
inline const briselrules_35_0::FormatParameterVordefiniert kSteuernummer = {-1, -1, "Steuernummer"};
inline const briselrules_35_0::FormatParameterVordefiniert kIdNr = {11, 11, "IDNr"};
inline const char* const kArtWerte[] = {"A", "BB", "\xC3\x84\xC3\x96\xC3\x9C", nullptr};  // "ÄÖÜ"
inline const char* const kArtKategorien[] = {"Gruppe", nullptr};
inline const char* const kArtKategorieWerte[] = {"g1", "g2", "g3", nullptr};
inline const briselrules_35_0::FormatParameterEnumeration kArt = {"Art falsch",   kArtWerte,          nullptr,
                                                                  kArtKategorien, kArtKategorieWerte, "S"};

inline const int kNull[] = {0};
inline const int kEinsZwei[] = {1, 2};
inline const int kEins[] = {1};
inline const int kWiederholung[] = {2};
// Levels of /DT1/Zeilen/Wert: [1, 5, 3]; the two repeated levels take the
// first two indices.
inline const briselrules_35_0::MetaSbKzBeschreibung kWertSbKz[] = {{{2, 1, -1, -1, -1}, "KZ21", "21"},
                                                                   {{3, 1, -1, -1, -1}, "KZ31", "31"}};
inline const char* const kBedingungen[] = {"BedA", "BedB", nullptr};
inline const briselrules_35_0::MetaSortInfoEintrag kSortZeilen1[] = {{"Art", 0}, {"Wert", 1}, {nullptr, 0}};
inline const briselrules_35_0::MetaSortInfoEintrag kSortZeilen2[] = {{"Text", 0}, {nullptr, 0}};
inline const briselrules_35_0::MetaSortInfoBeschreibung kSortInfos[] = {
    {"/DT1/Zeilen", kSortZeilen1}, {"/DT1/Zeilen", kSortZeilen2}, {nullptr, nullptr}};

}  // namespace kleine_tabellen

// clang-format off
inline const briselrules_35_0::MetaAppBeschreibung kKleinerKopf = {
    "35.0.1", ',', 0, 0, kleine_tabellen::kBedingungen, kleine_tabellen::kSortInfos, "99", "Testdatenart",
    2015, 2014, "", "test", "1.0", "main", 1, -1, "Testgenerator", "testhost", 1, 0, 1, 1, 1};
// clang-format on

// Columns: interneNummer, vordruckPflicht (count, list), pflicht (count,
// list), uniqueName, pfadName, maxZeile, istPflichtfeld, formatArt,
// formatParameter, formatKennzeichen, sonderdruck, eingefuegtKennzeichen,
// ersteSeiteFeld, vordruckZeilennummer, globalesFeld, transientField,
// druckText, oberflaechenText, explicitlyMandatory,
// indexFieldRequired4SbKzQuery, sbKzRepetition (count, list), sbKz (count,
// list).
// clang-format off
inline const briselrules_35_0::MetaFeldBeschreibung kFelderDT1[] = {
    {0, 1, kleine_tabellen::kNull, 1, kleine_tabellen::kNull, "1000", "/DT1/Allgemein/Name", 1, 1, 1, &kleine_tabellen::kName,
     "F", "S", "E", 1, "1", 0, 0, "Name", "Name:", 1, nullptr, 0, nullptr, 0, nullptr},
    {1, 0, nullptr, 0, nullptr, "1001", "/DT1/Allgemein/Betrag", 1, 0, 0, &kleine_tabellen::kBetrag,
     "", "", "", 0, "2", 1, 1, "Betrag", "Betrag:", 0, nullptr, 0, nullptr, 0, nullptr},
    {2, 0, nullptr, 0, nullptr, "1002", "/DT1/Allgemein/Datum", 1, 0, 2, &kleine_tabellen::kDatum,
     "", "", "", 0, "3", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {3, 0, nullptr, 0, nullptr, "1003", "/DT1/Allgemein/Zeitraum", 1, 0, 3, &kleine_tabellen::kZeitraum,
     "", "", "", 0, "4", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {4, 0, nullptr, 0, nullptr, "1004", "/DT1/Allgemein/Ja", 1, 0, 4, &kleine_tabellen::kJa,
     "", "", "", 0, "5", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {5, 0, nullptr, 0, nullptr, "1005", "/DT1/Allgemein/JaNein", 1, 0, 5, &kleine_tabellen::kJaNein,
     "", "", "", 0, "6", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {6, 0, nullptr, 0, nullptr, "1006", "/DT1/Allgemein/StNr", 1, 0, 6, &kleine_tabellen::kSteuernummer,
     "", "", "", 0, "7", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {10, 0, nullptr, 0, nullptr, "1010", "/DT1/Allgemein/IdNr", 1, 0, 6, &kleine_tabellen::kIdNr,
     "", "", "", 0, "11", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {7, 0, nullptr, 0, nullptr, "1007", "/DT1/Zeilen/Art", 1, 0, 7, &kleine_tabellen::kArt,
     "", "", "", 0, "8", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {8, 0, nullptr, 0, nullptr, "1008", "/DT1/Zeilen/Wert", 3, 0, 0, &kleine_tabellen::kBetrag,
     "", "", "", 0, "9", 0, 0, "", "", 0, "1007", 1, kleine_tabellen::kWiederholung, 2, kleine_tabellen::kWertSbKz},
    {9, 0, nullptr, 0, nullptr, "1009", "/DT1/Zeilen/Text", 2, 0, 1, &kleine_tabellen::kOhnePruefung,
     "", "", "", 0, "10", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {}};

inline const briselrules_35_0::MetaFeldBeschreibung kFelderDT2[] = {
    {20, 0, nullptr, 0, nullptr, "2000", "/DT2/Kopf/UsbNr", 1, 0, 0, &kleine_tabellen::kGanzzahl,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {21, 2, kleine_tabellen::kEinsZwei, 1, kleine_tabellen::kEins, "2001", "/DT2/Kopf/Name", 1, 0, 1, &kleine_tabellen::kName,
     "", "", "", 0, "2", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {}};
// clang-format on

inline const briselrules_35_0::MetaFeldBeschreibung* const kKleineFeldTabellen[] = {kFelderDT1, kFelderDT2,
                                                                                    nullptr};

inline const briselrules_35_0::MetaContainerBeschreibung kKleineContainer[] = {
    {"/DT1", 1, nullptr, -1, ""},       {"/DT1/Allgemein", 0, "", -1, ""},
    {"/DT1/Zeilen", 5, "Art,", -1, ""}, {"/DT2", 3, nullptr, 9, "/DT2/Kopf/UsbNr"},
    {"/DT2/Kopf", 0, nullptr, -1, ""},  {}};

namespace kleine_tabellen {
inline const briselrules_35_0::MetaRegelFeldReferenz kR1Refs[] = {{0, "1,1", -2, nullptr, nullptr},
                                                                  {8, "1,x,2", 3, "Q", nullptr}};
inline const briselrules_35_0::MetaRegelFeldReferenz kR2Refs[] = {{99, "1", -2, nullptr, nullptr}};
}  // namespace kleine_tabellen

inline const briselrules_35_0::MetaRegelBeschreibung kKleineRegeln[] = {
    {"R1", "/DT1/Allgemein/R1", "101", "Text von R1", "0", 2, kleine_tabellen::kR1Refs, "1001"},
    {"R2", "/DT2/Kopf/R2", "102", "Text von R2", "1", 1, kleine_tabellen::kR2Refs, "unbekannt"},
    {}};

inline const briselrules_35_0::MetaRegelBeschreibung* const kKleineRegelTabellen[] = {kKleineRegeln, nullptr};

// The same shape without unique field names, not VZ-based, with take-over.
// clang-format off
inline const briselrules_35_0::MetaAppBeschreibung kMehrdeutigKopf = {
    "35.0.1", '.', 1, 0, nullptr, nullptr, "98", "Mehrdeutig",
    0, 2016, "2.1", "test", "1.1", "dev", 0, 4, "Testgenerator", "testhost", 0, 1, 0, 0, 0};
// clang-format on

inline const briselrules_35_0::MetaContainerBeschreibung kMehrdeutigeContainer[] = {
    {"/A", 2, nullptr, -1, ""},
    {"/A/X", 0, nullptr, -1, ""},
    {"/A/X/Tief", 0, nullptr, -1, ""},
    {"/A/Y", 0, nullptr, -1, ""},
    {}};

namespace kleine_tabellen {
inline const char* const kKeineWerte[] = {nullptr};
inline const briselrules_35_0::FormatParameterEnumeration kLeer = {"",      kKeineWerte, nullptr,
                                                                   nullptr, nullptr,     ""};
inline const char* const kOffeneWerte[] = {"eins", "zwei", nullptr};
inline const briselrules_35_0::FormatParameterOffeneEnumeration kOffen = {5, kOffeneWerte};
inline const briselrules_35_0::MetaSbKzBeschreibung kKzSbKz[] = {{{2, -1, -1, -1, -1}, "KZ", "1"}};
}  // namespace kleine_tabellen

// clang-format off
inline const briselrules_35_0::MetaFeldBeschreibung kMehrdeutigeFelder[] = {
    {0, 0, nullptr, 0, nullptr, "X.Betrag", "/A/X/Betrag", 1, 0, 0, &kleine_tabellen::kBetrag,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {1, 0, nullptr, 0, nullptr, "Y.Betrag", "/A/Y/Betrag", 1, 0, 0, &kleine_tabellen::kBetrag,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {2, 0, nullptr, 0, nullptr, "X.Art", "/A/X/Art", 1, 0, 7, &kleine_tabellen::kArt,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {3, 0, nullptr, 0, nullptr, "X.Tief.Art", "/A/X/Tief/Art", 1, 0, 7, &kleine_tabellen::kArt,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    // Its index field lies deeper than its own levels reach.
    {4, 0, nullptr, 0, nullptr, "Y.Kz", "/A/Y/Kz", 1, 0, 0, &kleine_tabellen::kBetrag,
     "", "", "", 0, "1", 0, 0, "", "", 0, "X.Tief.Art", 0, nullptr, 1, kleine_tabellen::kKzSbKz},
    {5, 0, nullptr, 0, nullptr, "Y.Leer", "/A/Y/Leer", 1, 0, 7, &kleine_tabellen::kLeer,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {6, 0, nullptr, 0, nullptr, "Y.Offen", "/A/Y/Offen", 1, 0, 8, &kleine_tabellen::kOffen,
     "", "", "", 0, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {}};
// clang-format on

inline const briselrules_35_0::MetaFeldBeschreibung* const kMehrdeutigeFeldTabellen[] = {kMehrdeutigeFelder,
                                                                                         nullptr};
inline const briselrules_35_0::MetaRegelBeschreibung* const kKeineRegeln[] = {nullptr};

inline std::unique_ptr<briselrules_35_0::MetaDatenartVZApp> kleineDatenart() {
  return std::make_unique<briselrules_35_0::MetaDatenartVZApp>(kKleinerKopf, kKleineFeldTabellen,
                                                               kKleineRegelTabellen, kKleineContainer);
}

inline std::unique_ptr<briselrules_35_0::MetaDatenartVZApp> mehrdeutigeDatenart() {
  return std::make_unique<briselrules_35_0::MetaDatenartVZApp>(kMehrdeutigKopf, kMehrdeutigeFeldTabellen,
                                                               kKeineRegeln, kMehrdeutigeContainer);
}

}  // namespace ust_test
