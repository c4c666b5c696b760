/*
 * Pins the generated tables for data type 50, year 2015, against fixed expectations, so that a
 * changed generator run shows up as a failed test. The field and container tables are walked up to
 * a row whose pfadName is null, and the number of rows passed is then compared with the exported
 * count. Whole-table loops check rules that hold for each row, while short case lists check single
 * rows picked by position or by name. The later tests follow the fields to their format records,
 * build formats from them, and check the header record, the legal characters and the appWert
 * lookup. The tables are only read, so the tests need no particular order.
 */
#include "rules/generated/tavo_50_2015/MetaTabellen_tavo_50_2015.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/engine/LegalCharTester.h"
#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"

namespace tavo_50_2015 {
namespace {

using namespace briselrules_35_0;

// Scans linearly and returns the first row whose uniqueName matches, or null when the table has no
// such name. Several tests dereference the result at once, so they may only ask for names that are
// in the table.
const MetaFeldBeschreibung* feld(const std::string& name) {
  for (const MetaFeldBeschreibung* f = kFelder; f->pfadName != nullptr; ++f) {
    if (name == f->uniqueName) return f;
  }
  return nullptr;
}

// Maps null to a visible marker, because a std::string must not be built from a null pointer. It
// also keeps a null column distinct from an empty one: "<null>" never equals the expected "".
std::string text(const char* t) { return t == nullptr ? "<null>" : t; }

TEST(MetaTabellen, FieldNumbersRunInTableOrderAndPathsNameTheirSection) {
  std::map<std::string, int> jeDatenteil;
  // Declared outside the loop because its final value, the number of rows before the end marker,
  // is compared with kAnzahlFelder below.
  std::size_t i = 0;
  for (; kFelder[i].pfadName != nullptr; ++i) {
    const MetaFeldBeschreibung& f = kFelder[i];
    EXPECT_EQ(f.interneNummer, static_cast<int>(i));
    const std::string pfad = f.pfadName;
    // The last path segment must repeat the field name: "/USt2A/Allgemeine_Angaben/3000601" gives
    // "3000601".
    EXPECT_EQ(pfad.substr(pfad.rfind('/') + 1), f.uniqueName);
    // Takes the text between the first two slashes. In "/USt2A/Allgemeine_Angaben/3000601" the
    // second slash is at position 6, so five characters from position 1 give "USt2A".
    const std::string datenteil = pfad.substr(1, pfad.find('/', 1) - 1);
    ++jeDatenteil[datenteil];
    // The section of every field is a container of the table.
    bool gefunden = false;
    for (const MetaContainerBeschreibung* c = kContainer; c->pfadName != nullptr; ++c) {
      // Cuts the field name off and looks for the rest, such as "/USt2A/Allgemeine_Angaben", among
      // the container paths. The leading "gefunden ||" keeps an earlier hit while the loop runs
      // on.
      gefunden = gefunden || pfad.substr(0, pfad.rfind('/')) == c->pfadName;
    }
    EXPECT_TRUE(gefunden) << pfad;
  }
  EXPECT_EQ(i, kAnzahlFelder);
  EXPECT_EQ(kAnzahlFelder, 213u);
  // The five parts add up to the total: 7 + 107 + 59 + 26 + 14 = 213.
  EXPECT_EQ(jeDatenteil, (std::map<std::string, int>{
                             {"ESt1A", 7}, {"USt2A", 107}, {"UR", 59}, {"UN", 26}, {"Vorsatzdat", 14}}));
  EXPECT_EQ(kFeldTabellen[0], kFelder);
  // The lists of tables end with a null pointer, so one table is registered here. The rule table
  // is registered too, but its first row is already the end marker, which makes it empty.
  EXPECT_EQ(kFeldTabellen[1], nullptr);
  EXPECT_EQ(kRegelTabellen[0], kRegeln);
  EXPECT_EQ(kRegeln[0].pfadName, nullptr);
  EXPECT_EQ(kRegelTabellen[1], nullptr);

  // Fixes positions across the table, since the map above counts fields without regard to their
  // order. Row 7 follows the seven ESt1A fields, and 199 = 213 - 14 is where the Vorsatzdat fields
  // begin.
  const struct {
    int nummer;
    const char* pfad;
  } faelle[] = {
      {0, "/ESt1A/Nicht_zugeordnet/0100070"},
      {7, "/USt2A/Allgemeine_Angaben/3000601"},
      {32, "/USt2A/Steuerpflichtige_Lieferungen_etc/3003304"},
      {46, "/USt2A/Steuerpflichtige_Lieferungen_etc/3005004"},
      {105, "/USt2A/Nicht_zugeordnet/3000013"},
      {139, "/UR/Leistungsempfaenger_als_Steuerschuldner/3102504"},
      {187, "/UN/Vorsteuer_Verguetungsverfahren_beim_BZSt/3201101"},
      {199, "/Vorsatzdat/Vorsatzdaten/ordNrArt"},
      {212, "/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer"},
  };
  for (const auto& fall : faelle) EXPECT_STREQ(kFelder[fall.nummer].pfadName, fall.pfad);
}

TEST(MetaTabellen, FieldColumns) {
  const struct {
    const char* name;
    // formatArt and kennzeichen are separate columns and neither follows from the other: formatArt
    // 0 occurs with N, P, % and G, and C occurs with formatArt 1 and 6.
    int formatArt;
    const char* kennzeichen;
    const char* eingefuegt;
    // An empty text and "0" are different values here, so the column is compared as text and not
    // as a number.
    const char* zeile;
    const char* druckText;
    const char* oberflaechenText;
  } faelle[] = {
      {"0100070", 1, "C", "J", "0", "", ""},
      {"0100076", 5, "Y", "J", "0", "", ""},
      {"3000601", 4, "J", "", "5", "3000601", "3000601"},
      {"3000901", 1, "C", "", "", "Name des Unternehmers", "Name des Unternehmers"},
      {"3000013", 4, "X", "S", "", "3000013", "3000013"},
      {"3001401", 3, "B", "", "", "3001401", "3001401"},
      {"3002301", 0, "N", "", "", "3002301", "3002301"},
      {"3002506", 1, "C", "S", "", "3002506", "3002506"},
      {"3002507", 1, "C", "E", "",
       "(Feld wird nicht gedruckt) Mandantennummer für elektronische Bescheiddatenabholung",
       "Mandantennummer für elektronische Bescheiddatenabholung"},
      {"3002509", 1, "C", "S", "", "3002509", "3002509"},
      {"3002901", 2, "D", "S", "", "3002901", "3002901"},
      {"3003303", 0, "N", "", "38", "3003303", "3003303"},
      {"3003304", 0, "P", "", "38", "Lieferungen und sonstige Leistungen zu 19 Prozent (Steuer)",
       "Lieferungen und sonstige Leistungen zu 19 Prozent (Steuer)"},
      {"3005901", 0, "%", "", "", "3005901", "3005901"},
      {"3007401", 1, "C", "", "", "Lage des Grundstücks oder Gebäudes", "Lage des Grundstücks oder Gebäudes"},
      {"3007404", 0, "%", "", "", "3007404", "3007404"},
      {"3102801", 0, "G", "", "", "3102801", "3102801"},
      {"3202902", 2, "T", "", "", "3202902", "3202902"},
      {"3201001", 6, "C", "", "", "3201001", "3201001"},
      {"ordNrArt", 1, "C", "E", "0", "", ""},
      {"unterfallart", 1, "O", "E", "0", "", ""},
      {"vorgang", 7, "H", "E", "0", "", ""},
      {"StNr", 6, "A", "E", "0", "", ""},
      {"ID", 6, "I", "E", "0", "", ""},
      {"AbsName", 1, "C", "E", "0", "", ""},
      {"Bundesfinanzamtsnummer", 6, "C", "J", "0", "Bundesfinanzamtsnummer", "Bundesfinanzamtsnummer"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const MetaFeldBeschreibung* f = feld(fall.name);
    // Ends the test when the name is missing, because the lines below dereference f.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->formatArt, fall.formatArt);
    EXPECT_EQ(text(f->formatKennzeichen), fall.kennzeichen);
    EXPECT_EQ(text(f->eingefuegtKennzeichen), fall.eingefuegt);
    EXPECT_EQ(text(f->vordruckZeilennummer), fall.zeile);
    EXPECT_EQ(text(f->druckText), fall.druckText);
    EXPECT_EQ(text(f->oberflaechenText), fall.oberflaechenText);
  }
}

TEST(MetaTabellen, FlagsAndListsStandOnlyOnTheirFields) {
  // Names the fields that must carry an entry in vordruckPflicht. The loop checks both directions:
  // a listed field without the entry fails, and so does an unlisted field that has one.
  const std::vector<std::string> vordruckPflicht = {
      "3000901",      "3001101", "3001201",  "3011101", "3011401", "3201101", "ordNrArt",
      "unterfallart", "vorgang", "Zeitraum", "AbsName", "AbsStr",  "AbsOrt"};
  const std::vector<std::string> zeilengruppe = {"3007401", "3007402", "3007403",
                                                 "3007404", "3007405", "3007406"};
  int eingefuegtJ = 0, eingefuegtS = 0, eingefuegtE = 0;
  for (const MetaFeldBeschreibung* f = kFelder; f->pfadName != nullptr; ++f) {
    SCOPED_TRACE(f->uniqueName);
    const std::string name = f->uniqueName;
    const bool vp = std::find(vordruckPflicht.begin(), vordruckPflicht.end(), name) != vordruckPflicht.end();
    // 3201101 is the one exception: it has a vordruckPflicht entry but no pflicht entry, and its
    // istPflichtfeld is 0.
    const bool pf = vp && name != "3201101";
    // The count is asserted before the list is read, so element 0 is touched only when the row
    // says it exists.
    ASSERT_EQ(f->vordruckPflichtAnzahl, vp ? 1 : 0);
    if (vp) {
      EXPECT_EQ(f->vordruckPflicht[0], 0);
    }
    ASSERT_EQ(f->pflichtAnzahl, pf ? 1 : 0);
    if (pf) {
      EXPECT_EQ(f->pflicht[0], 0);
    }
    EXPECT_EQ(f->istPflichtfeld != 0, pf);
    const bool gruppe = std::find(zeilengruppe.begin(), zeilengruppe.end(), name) != zeilengruppe.end();
    EXPECT_EQ(f->maxZeile, gruppe ? 99 : 1);
    EXPECT_EQ(f->transientField != 0, name == "Bundesfinanzamtsnummer");
    EXPECT_EQ(f->globalesFeld, 0);
    EXPECT_EQ(f->ersteSeiteFeld, 0);
    EXPECT_EQ(f->explicitlyMandatory, 0);
    EXPECT_STREQ(f->sonderdruck, "");
    EXPECT_STREQ(f->indexFieldRequired4SbKzQuery, "");
    EXPECT_EQ(f->sbKzRepetition, nullptr);
    EXPECT_EQ(f->sbKzRepetitionAnzahl, 0);
    ASSERT_NE(f->formatParameter, nullptr);
    const std::string e = f->eingefuegtKennzeichen;
    // The comparison yields 0 or 1, so each sum counts the fields with that letter.
    eingefuegtJ += e == "J";
    eingefuegtS += e == "S";
    eingefuegtE += e == "E";
  }
  // 8 + 10 + 14 = 32 fields carry one of these letters; the other 181 of the 213 carry none of
  // them.
  EXPECT_EQ(eingefuegtJ, 8);
  EXPECT_EQ(eingefuegtS, 10);
  EXPECT_EQ(eingefuegtE, 14);
}

TEST(MetaTabellen, SbKzEntries) {
  int anzahl = 0;
  for (const MetaFeldBeschreibung* f = kFelder; f->pfadName != nullptr; ++f) {
    // A count of zero must go with a null pointer, and the continue keeps such rows away from the
    // element access below.
    if (f->sbKzAnzahl == 0) {
      EXPECT_EQ(f->sbKz, nullptr);
      continue;
    }
    ++anzahl;
    ASSERT_EQ(f->sbKzAnzahl, 1);
    for (int index : f->sbKz[0].index) EXPECT_EQ(index, -1);
    EXPECT_STREQ(f->sbKz[0].code, "11");
  }
  // 88 fields have an entry, which leaves 125 of the 213 without one.
  EXPECT_EQ(anzahl, 88);
  const struct {
    const char* name;
    const char* nummer;
  } faelle[] = {
      {"3000601", "110"}, {"3003303", "177"}, {"3102801", "367"}, {"3201101", "870"}, {"3202905", "856"}};
  for (const auto& fall : faelle) {
    ASSERT_EQ(feld(fall.name)->sbKzAnzahl, 1) << fall.name;
    EXPECT_STREQ(feld(fall.name)->sbKz[0].nummer, fall.nummer);
  }
  EXPECT_EQ(feld("3003304")->sbKzAnzahl, 0);
}

TEST(MetaTabellen, FormatRecordsBehindTheFields) {
  // The static_cast is not checked at run time, so the record type named here has to fit the
  // field. 3003304 has formatArt 0 and a number record, vorgang has 7 and an enumeration record,
  // and StNr has 6 and a predefined one.
  const auto* betrag = static_cast<const FormatParameterZahl*>(feld("3003304")->formatParameter);
  EXPECT_TRUE(betrag->vorzeichen);
  EXPECT_EQ(betrag->vorkommastellen, 12);
  EXPECT_EQ(betrag->nachkommastellen, 2);
  EXPECT_EQ(betrag->minLaenge, 4);
  EXPECT_EQ(betrag->maxLaenge, 16);
  EXPECT_EQ(betrag->minLaengePruefung, -1);
  // Fields with one format share one record.
  EXPECT_EQ(feld("3003304")->formatParameter, feld("3202102")->formatParameter);
  // Compares addresses, not contents: two fields on the same form line still point to different
  // records.
  EXPECT_NE(feld("3003304")->formatParameter, feld("3003303")->formatParameter);

  const auto* klein = static_cast<const FormatParameterZahl*>(feld("3002301")->formatParameter);
  // The limit is stored as text, hence the string comparison. "17500" has five characters, in line
  // with the checked maximum length of 5.
  EXPECT_STREQ(klein->maxWert, "17500");
  EXPECT_EQ(klein->maxLaengePruefung, 5);

  const auto* datum = static_cast<const FormatParameterString*>(feld("Erstelldatum")->formatParameter);
  // The pattern takes year, month and day without separators. "20151301" does not match because
  // there is no month 13, but "20150231" does, since the day is not checked against the month.
  EXPECT_STREQ(datum->muster, R"(\d{4}((0[1-9])|(1[0-2]))((3[0-1])|(2[0-9])|(1[0-9])|(0[1-9])))");
  const auto* plz = static_cast<const FormatParameterString*>(feld("AbsPlz")->formatParameter);
  // Only the first 64 characters are compared. The double space before "im" belongs to the stored
  // text.
  EXPECT_EQ(std::string(plz->fehlertext).substr(0, 64),
            "Die Angabe der Absenderangabe \"Postleitzahl\"  im Feld '$Feld$' i");
  // minLaenge and minLaengeMeta are separate values and differ here, so one cannot stand in for
  // the other.
  EXPECT_EQ(plz->minLaenge, -1);
  EXPECT_EQ(plz->minLaengeMeta, 5);

  const auto* bereich = static_cast<const FormatParameterDatumBereich*>(feld("3001501")->formatParameter);
  EXPECT_STREQ(bereich->muster, "dd.MM");
  EXPECT_STREQ(bereich->trenner, "-");
  EXPECT_TRUE(bereich->nichtVor1900);

  const auto* vorgang = static_cast<const FormatParameterEnumeration*>(feld("vorgang")->formatParameter);
  EXPECT_STREQ(vorgang->werte[0], "01");
  // The value list ends with a null pointer, so "01" is the single permitted value.
  EXPECT_EQ(vorgang->werte[1], nullptr);
  EXPECT_EQ(vorgang->oberflaechenwerte, nullptr);
  EXPECT_STREQ(vorgang->fehlertext,
               "Bei der Umsatzsteuererklärung ist im Feld '$Feld$' nur der Wert \"01\" zulässig.");

  const auto* stnr = static_cast<const FormatParameterVordefiniert*>(feld("StNr")->formatParameter);
  EXPECT_STREQ(stnr->typ, "Steuernummer");

  // Every record fits its kind: the factory builds a format of that kind.
  std::set<const void*> formate;
  for (const MetaFeldBeschreibung* f = kFelder; f->pfadName != nullptr; ++f) {
    // The set keeps addresses, so a record shared by several fields counts once.
    formate.insert(f->formatParameter);
    // The unique_ptr takes over the format the factory returns and deletes it at the end of each
    // round.
    std::unique_ptr<IFormatDefinition> format(createFormatDefinition(f->formatArt, f->formatParameter));
    ASSERT_NE(format, nullptr) << f->uniqueName;
    // A format built for formatArt 7 reports type 1; for the other kinds the reported type equals
    // formatArt.
    EXPECT_EQ(format->getTyp(), f->formatArt == 7 ? 1 : f->formatArt) << f->uniqueName;
  }
  // The 213 fields share 31 distinct records. The number changes when records are merged or split,
  // even if their contents stay the same.
  EXPECT_EQ(formate.size(), 31u);
}

TEST(MetaTabellen, ContainerTable) {
  std::vector<std::string> datenteile;
  std::size_t i = 0;
  for (; kContainer[i].pfadName != nullptr; ++i) {
    const MetaContainerBeschreibung& c = kContainer[i];
    const std::string pfad = c.pfadName;
    // The search starts at position 1 to skip the leading slash. "/UR" has no further slash and is
    // a Datenteil, while "/Vorsatzdat/Vorsatzdaten" is a section.
    const bool istDatenteil = pfad.find('/', 1) == std::string::npos;
    EXPECT_EQ(c.maxIndex, istDatenteil ? 1 : 0) << pfad;
    EXPECT_EQ(c.maxUsb, -1);
    EXPECT_STREQ(c.indexFelder, "");
    EXPECT_STREQ(c.usbIndexFeld, "");
    if (istDatenteil) datenteile.push_back(pfad);
    // A section follows its Datenteil.
    if (!istDatenteil) {
      // rfind with start position 0 is a prefix test. The added slash makes the whole first
      // segment match, so "/UR" would not accept a longer name that merely begins with it. back()
      // needs a Datenteil to come before the first section.
      EXPECT_EQ(pfad.rfind(datenteile.back() + "/", 0), 0u) << pfad;
    }
  }
  EXPECT_EQ(i, kAnzahlContainer);
  // The 25 rows are the 5 Datenteile listed below and 20 sections.
  EXPECT_EQ(kAnzahlContainer, 25u);
  EXPECT_EQ(datenteile, (std::vector<std::string>{"/ESt1A", "/USt2A", "/UR", "/UN", "/Vorsatzdat"}));
  EXPECT_STREQ(kContainer[11].pfadName, "/UR");
  EXPECT_STREQ(kContainer[24].pfadName, "/Vorsatzdat/Vorsatzdaten");
}

TEST(MetaTabellen, HeaderRecord) {
  EXPECT_STREQ(kMetaApp.qoVersion, "35.0.1");
  EXPECT_EQ(kMetaApp.dezimaltrenner, ',');
  EXPECT_EQ(kMetaApp.mitDatenuebernahme, 0);
  EXPECT_EQ(kMetaApp.istQuelldatenart, 0);
  // Both lists are empty: their first element is already the end marker, a null pointer here and a
  // null name in sortInfos.
  EXPECT_EQ(kMetaApp.applikationsBedingungen[0], nullptr);
  EXPECT_EQ(kMetaApp.sortInfos[0].name, nullptr);
  EXPECT_STREQ(kMetaApp.datenart, "50");
  EXPECT_STREQ(kMetaApp.langName, "50");
  EXPECT_EQ(kMetaApp.vz, 2015);
  EXPECT_EQ(kMetaApp.vzDatum, 2015);
  EXPECT_STREQ(kMetaApp.appVersion, "");
  EXPECT_STREQ(kMetaApp.anwendung, "tavo");
  EXPECT_STREQ(kMetaApp.version, "2.3");
  EXPECT_STREQ(kMetaApp.branchUrsprung, "");
  EXPECT_EQ(kMetaApp.vzBasiert, 1);
  EXPECT_EQ(kMetaApp.maxAnzahlUsb, -1);
  EXPECT_STREQ(kMetaApp.servletname, "generator version 5.0.1 (Build: 2019-05-31T18:49:23MESZ)");
  // Only the presence of the host name is checked, not its value.
  EXPECT_NE(kMetaApp.hostname, nullptr);
  EXPECT_EQ(kMetaApp.feldnamenEindeutig, 1);
  EXPECT_EQ(kMetaApp.teilgenerierung, 0);
  EXPECT_EQ(kMetaApp.mitOberflaeche, 0);
  EXPECT_EQ(kMetaApp.jahressteuer, 1);
  EXPECT_EQ(kMetaApp.encodingUtf8, 1);
}

TEST(MetaTabellen, LegalCharactersAtTheirBoundaries) {
  const Zeichensatz zeichen = zeichensatz();
  EXPECT_EQ(zeichen.size(), 189u);
  // The cases sit on both sides of the edges of the permitted ranges, for example 0x007E allowed
  // and 0x007F not, or 0x20AC allowed between two forbidden neighbours.
  const struct {
    std::uint16_t code;
    bool erlaubt;
  } faelle[] = {
      {0x0009, false}, {0x000A, true},  {0x000B, false}, {0x000D, true},  {0x001F, false}, {0x0020, true},
      {0x007E, true},  {0x007F, false}, {0x00A0, false}, {0x00A1, true},  {0x00A3, true},  {0x00A4, false},
      {0x00A5, true},  {0x00A6, false}, {0x00A7, true},  {0x00A8, false}, {0x00A9, false}, {0x00AA, true},
      {0x00AC, true},  {0x00AD, false}, {0x00AE, true},  {0x00B3, true},  {0x00B4, false}, {0x00B5, true},
      {0x00B6, true},  {0x00B7, false}, {0x00B8, false}, {0x00B9, true},  {0x00BB, true},  {0x00BE, false},
      {0x00BF, true},  {0x00FF, true},  {0x0100, false}, {0x0151, false}, {0x0152, true},  {0x0153, true},
      {0x0154, false}, {0x015F, false}, {0x0160, true},  {0x0161, true},  {0x0162, false}, {0x0177, false},
      {0x0178, true},  {0x0179, false}, {0x017C, false}, {0x017D, true},  {0x017E, true},  {0x017F, false},
      {0x20AB, false}, {0x20AC, true},  {0x20AD, false},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(zeichen.count(fall.code) > 0, fall.erlaubt) << std::hex << fall.code;
  // Order as handed over: LF, CR, then ascending.
  EXPECT_EQ(kZeichen[0], 0x000A);
  EXPECT_EQ(kZeichen[1], 0x000D);
  EXPECT_EQ(kZeichen[2], 0x0020);
  EXPECT_EQ(kZeichen[kAnzahlZeichen - 1], 0x20AC);
  // Starts at 2, so the first comparison is CR against the space. The strict less-than also rules
  // out duplicates.
  for (std::size_t i = 2; i < kAnzahlZeichen; ++i) EXPECT_LT(kZeichen[i - 1], kZeichen[i]);

  // The tester receives a pointer to zeichen, which is declared first and therefore outlives it.
  const LegalCharTester tester(&zeichen, true);
  // The bytes are UTF-8: E2 82 AC is U+20AC and C5 93 is U+0153. A hex escape runs on through
  // every following hex digit, so a letter from a to f directly after one would change the
  // character.
  EXPECT_TRUE(tester.isLegal("Preis 5 \xE2\x82\xAC \xC5\x93uvre\n"));  // € and œ
  EXPECT_FALSE(tester.isLegal("\xC2\xA4"));                            // ¤
  EXPECT_FALSE(tester.isLegal("\xC2\xA6"));                            // ¦
  // A single forbidden character, here the tab 0x0009, makes the whole text illegal.
  EXPECT_FALSE(tester.isLegal("a\tb"));
}

TEST(AppWert, FixedApplicationProperties) {
  const struct {
    const char* schluessel;
    // Each expected value is wrapped as a std::string, because any_cast needs the exact type; a
    // bare literal would be stored as a character pointer and the cast would throw.
    boost::any wert;
  } texte[] = {
      {"Datenart", std::string("50")},
      {"LangName", std::string("50")},
      {"Version", std::string("2.3")},
      {"Anwendung", std::string("tavo")},
      {"BranchUrsprung", std::string("")},
      {"QOVersion", std::string("35.0.1")},
      {"QOServletname", std::string("generator version 5.0.1 (Build: 2019-05-31T18:49:23MESZ)")},
      {"VZ", std::string("2015")},
  };
  for (const auto& fall : texte) {
    const boost::any wert = appWert(fall.schluessel);
    // The type is asserted first, since any_cast to a different type throws instead of reporting a
    // failed comparison.
    ASSERT_EQ(wert.type(), typeid(std::string)) << fall.schluessel;
    EXPECT_EQ(boost::any_cast<std::string>(wert), boost::any_cast<std::string>(fall.wert)) << fall.schluessel;
  }
  EXPECT_EQ(appWert("QOHostname").type(), typeid(std::string));
  // These keys are known but yield an empty any. That differs from BranchUrsprung, which yields a
  // std::string of length zero, and from unknown keys, which throw.
  EXPECT_TRUE(appWert("AppVersion").empty());
  EXPECT_TRUE(appWert("MaxAnzahlUSB").empty());
  ASSERT_EQ(appWert("Dezimaltrenner").type(), typeid(char));
  EXPECT_EQ(boost::any_cast<char>(appWert("Dezimaltrenner")), ',');
  const struct {
    const char* schluessel;
    bool wert;
  } schalter[] = {{"VZbasiert", true},
                  {"Feldnamen_Eindeutig", true},
                  {"MitOberflaeche", false},
                  {"Teilgenerierung", false},
                  {"Jahressteuer", true}};
  // The switches come back as bool, while the header record compares the same settings with 0 and
  // 1.
  for (const auto& fall : schalter) {
    ASSERT_EQ(appWert(fall.schluessel).type(), typeid(bool)) << fall.schluessel;
    EXPECT_EQ(boost::any_cast<bool>(appWert(fall.schluessel)), fall.wert) << fall.schluessel;
  }
  // Keys are case-sensitive: "Datenart" is answered above, "datenart" is refused. "EncodingUTF8"
  // is refused as well, although the header record has an encodingUtf8 member.
  for (const char* unbekannt : {"datenart", "", "VZFuerDatumsErgaenzung", "EncodingUTF8"}) {
    try {
      appWert(unbekannt);
      // Reached only when appWert returns normally, so a key that is accepted by mistake fails the
      // test.
      ADD_FAILURE() << unbekannt;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Der Schlüssel wird nicht unterstützt!");
    }
  }
}

}  // namespace
}  // namespace tavo_50_2015
