/*
 * Checks single fields of the small models: what they store, what they derive, and how they
 * validate, convert and measure values. A field answers its own keys and passes format keys such
 * as lengths and field type to its format definition, while getWertParams adds arguments such as a
 * value to check or a display configuration. The fields belong to the data kind, so each test
 * keeps its model alive while it uses them. The last test reads the derived values from several
 * threads at once on a fresh model.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rules/engine/MetaContainer.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/SchluesselNichtDefiniertException.h"
#include "rules/values/DarstellungsInformation.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeDefdatenSteuernummer.h"
#include "tests/support/KleineMetaTabellen.h"

namespace briselrules_35_0 {
namespace {

using ust_test::kleineDatenart;
using ust_test::mehrdeutigeDatenart;

// Casts to the concrete class because the tests also call methods beyond the key interface, such
// as getSbKz and convert. A dynamic_cast of null gives null, so an unknown name ends in the same
// exception as a field of another class. The reference is valid only as long as the model lives.
const MetaFeld& feld(const MetaDatenartVZApp& meta, const std::string& name) {
  const IMetaFeld* f = boost::any_cast<MetaFeldZeiger>(meta.getWertParams(KEY_MetaFeld, {boost::any(name)}));
  const auto* m = dynamic_cast<const MetaFeld*>(f);
  if (m == nullptr) throw std::runtime_error("kein Feld " + name);
  return *m;
}

template <typename T>
T wert(const IMetaEntity& e, const std::string& schluessel) {
  return boost::any_cast<T>(e.getWert(schluessel));
}

// Builds display settings from name and value pairs. Settings that are not listed stay unset, and
// the field then falls back on its own format.
DarstellungsInformation darstellung(const std::vector<std::pair<std::string, std::string>>& eintraege) {
  DarstellungsInformation info;
  for (const auto& e : eintraege) info.set(e.first, "", e.second);
  return info;
}

// Year first with "/", leading zeros optional, "~" between the dates of a range.
DarstellungsInformation jmt() {
  return darstellung({{"DatumReihenfolge", "JMT"},
                      {"DatumTrenner", "/"},
                      {"DatumBereichTrenner", "~"},
                      {"DatumNullenOptional", "j"}});
}

// Expected by both the validation and the conversion test. It shows the stored form with a decimal
// comma; under a display with a decimal point the wording changes to '0.00'.
const std::string kBetragFehler =
    "Feld '$/[]/Betrag[1]$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen "
    "sein. "
    "Leerzeichen oder Punkte sind nicht zulässig.";

TEST(MetaFeld, StoredKeysWithTheirExactTypes) {
  const auto meta = kleineDatenart();
  const MetaFeld& name = feld(*meta, "1000");
  EXPECT_EQ(name.getName(), "Name");
  EXPECT_EQ(name.getSchluessel().size(), 47u);
  EXPECT_EQ(wert<MetaText>(name, KEY_Name), "Name");
  EXPECT_EQ(wert<MetaText>(name, KEY_UniqueName), "1000");
  EXPECT_EQ(wert<MetaText>(name, KEY_PfadName), "/DT1/Allgemein/Name");
  EXPECT_EQ(wert<MetaMaxZeile>(name, KEY_MaxZeile), 1L);
  // Without a parameter this key only gives an internal number and checks nothing. The actual
  // check needs a value and runs through getWertParams.
  EXPECT_EQ(wert<MetaInterneNummer>(name, KEY_Validierung), 0);
  EXPECT_EQ(wert<MetaText>(name, KEY_FormatKennzeichen), "F");
  EXPECT_EQ(wert<MetaText>(name, KEY_Sonderdruck), "S");
  EXPECT_EQ(wert<MetaText>(name, KEY_EingefuegtKennzeichen), "E");
  EXPECT_TRUE(wert<MetaFlag>(name, KEY_ErsteSeiteFeld));
  EXPECT_EQ(wert<MetaText>(name, KEY_VordruckZeilennummer), "1");
  EXPECT_EQ(wert<MetaText>(name, KEY_DruckText), "Name");
  EXPECT_EQ(wert<MetaText>(name, KEY_OberflaechenText), "Name:");
  EXPECT_FALSE(wert<MetaFlag>(name, KEY_GlobalesFeld));
  EXPECT_FALSE(wert<MetaFlag>(name, KEY_TransientField));
  EXPECT_TRUE(wert<MetaFlag>(name, KEY_ExplicitlyMandatory));
  EXPECT_TRUE(wert<MetaFlag>(name, KEY_EncodingUTF8));
  EXPECT_EQ(wert<MetaZeichen>(name, KEY_DezimalTrenner), ',');
  EXPECT_EQ(wert<MetaMaxIndices>(name, KEY_MaxIndices), (MetaMaxIndices{1, 1}));
  // A field without such entries answers with a typed empty map, and its index field is a null
  // pointer inside the any. Neither is an empty any, so both casts succeed.
  EXPECT_TRUE(wert<MetaSbKz>(name, KEY_SbKz).empty());
  EXPECT_EQ(wert<MetaFeldZeiger>(name, KEY_IndexFieldRequired4SbKzQuery), nullptr);
  // The lists answer as flags; the data kind reads the lists themselves.
  EXPECT_TRUE(wert<MetaFlag>(name, KEY_Pflichtfeld));
  EXPECT_TRUE(wert<MetaFlag>(name, KEY_VordruckPflichtfeld));
  // The flag is true when the list holds 0. Here the list is [0], so KEY_Pflichtfeld gives true,
  // while a list that names only certain indices gives false.
  EXPECT_EQ(name.getPflichtfeldListe(), (MetaPflichtListe{0}));
  // These keys are known but have no value without a parameter or for this field, so the any is
  // empty and no exception is raised.
  for (const std::string& leer :
       {KEY_InterneNr, KEY_EnumerationFreitextBezeichnung, KEY_SbKzRepetition1, KEY_WertZuordnung})
    EXPECT_TRUE(name.getWert(leer).empty()) << leer;

  const MetaFeld& betrag = feld(*meta, "1001");
  EXPECT_FALSE(wert<MetaFlag>(betrag, KEY_Pflichtfeld));
  EXPECT_FALSE(wert<MetaFlag>(betrag, KEY_VordruckPflichtfeld));
  EXPECT_TRUE(wert<MetaFlag>(betrag, KEY_GlobalesFeld));
  EXPECT_TRUE(wert<MetaFlag>(betrag, KEY_TransientField));
  const MetaFeld& kopfName = feld(*meta, "2001");
  EXPECT_EQ(kopfName.getVordruckPflichtfeldListe(), (MetaPflichtListe{1, 2}));
  EXPECT_FALSE(wert<MetaFlag>(kopfName, KEY_VordruckPflichtfeld));  // no 0 in [1, 2]
  EXPECT_EQ(wert<MetaMaxIndices>(kopfName, KEY_MaxIndices), (MetaMaxIndices{3, 1}));
  // The levels of the row container, {1, 5}, come first, and the field adds its own limit of 3. A
  // position in this field therefore needs three indices.
  EXPECT_EQ(wert<MetaMaxIndices>(feld(*meta, "1008"), KEY_MaxIndices), (MetaMaxIndices{1, 5, 3}));

  // The Datenteil of a field.
  EXPECT_EQ(betrag.getDatenteil(), boost::any_cast<MetaContainerZeiger>(meta->getWertParams(
                                       KEY_MetaContainer, {boost::any(std::string("/DT1"))})));
  // The format is shared with the validation data, so both sides work from the same definition.
  EXPECT_EQ(betrag.getFormatDefinition(), meta->getMetaDataValidierung().getFormatDefinition("1001"));
}

TEST(MetaFeld, UnknownKeysRaiseButFormatKeysAreAnsweredByTheFormat) {
  const auto meta = kleineDatenart();
  const MetaFeld& betrag = feld(*meta, "1001");
  // KEY_Dezimaltrenner belongs to the data kind; the field's own key is KEY_DezimalTrenner. The
  // two differ only in case and are not interchangeable, just as "name" does not stand for
  // KEY_Name.
  for (const std::string& k : {std::string("Fehlercode"), KEY_Dezimaltrenner, std::string("name")}) {
    EXPECT_THROW_MSG(betrag.getWert(k), SchluesselNichtDefiniertException,
                     "Unbekannter Schluessel '" + k + "' beim Zugriff auf die Metadatenschnittstelle.");
    // An unknown key is refused before the parameters matter, so the empty list does not change
    // the error.
    EXPECT_THROW(betrag.getWertParams(k, {}), SchluesselNichtDefiniertException);
  }
  // In no allowed list, yet answered (empty) by the format.
  EXPECT_NO_THROW(betrag.getWert(KEY_Zusatzpruefung));
  EXPECT_TRUE(betrag.getWert(KEY_Zusatzpruefung).empty());
  EXPECT_EQ(wert<MetaText>(betrag, KEY_Feldtyp), "GeldBetragMitCent");
  EXPECT_EQ(wert<MetaZahl>(betrag, KEY_Vorkommastellen), 12);
  EXPECT_EQ(wert<MetaZahl>(betrag, KEY_Nachkommastellen), 2);
  // The shortest amount is "0,00" with 4 characters. The longest has 12 digits, the comma, 2
  // decimals and a sign: 12 + 1 + 2 + 1 = 16.
  EXPECT_EQ(wert<MetaZahl>(betrag, KEY_MinLaenge), 4);
  EXPECT_EQ(wert<MetaZahl>(betrag, KEY_MaxLaenge), 16);
  EXPECT_TRUE(wert<MetaFlag>(betrag, KEY_Vorzeichen));
  EXPECT_TRUE(wert<MetaKategorien>(betrag, KEY_EnumerationCategoryValues).empty());

  // A text reports the lengths meant for the meta model, not the checked ones.
  const MetaFeld& name = feld(*meta, "1000");
  // The validation test shows the other limit: there a text of 21 characters is refused because at
  // most 20 are allowed, although 25 is reported here.
  EXPECT_EQ(wert<MetaZahl>(name, KEY_MinLaenge), 2);
  EXPECT_EQ(wert<MetaZahl>(name, KEY_MaxLaenge), 25);
  EXPECT_TRUE(wert<MetaFlag>(name, KEY_Zeilenumbruch));
  EXPECT_EQ(wert<MetaText>(feld(*meta, "1002"), KEY_Format), "TT.MM.JJJJ");
  EXPECT_EQ(wert<MetaText>(feld(*meta, "1002"), KEY_TeilBekanntArt), "Bekannt");
  EXPECT_EQ(wert<MetaText>(feld(*meta, "1004"), KEY_WertWahr), "X");
  EXPECT_EQ(wert<MetaText>(feld(*meta, "1005"), KEY_WertFalsch), "Nein");

  // An enumeration: lengths of its values in code points for UTF-8 data,
  // in bytes otherwise; its categories.
  const MetaFeld& art = feld(*meta, "1007");
  // "A" gives the minimum of 1 and "ÄÖÜ" the maximum of 3 code points. The same three letters take
  // 6 bytes in UTF-8, the figure that X.Art reports below in the model counting bytes.
  EXPECT_EQ(wert<MetaTextListe>(art, KEY_EnumerationWerte), (MetaTextListe{"A", "BB", "ÄÖÜ"}));
  EXPECT_EQ(wert<MetaZahl>(art, KEY_MinLaenge), 1);
  EXPECT_EQ(wert<MetaZahl>(art, KEY_MaxLaenge), 3);
  EXPECT_EQ(wert<MetaText>(art, KEY_SValue), "S");
  const MetaKategorien kategorien = wert<MetaKategorien>(art, KEY_EnumerationCategoryValues);
  // The map leads from an enumeration value to its categories, and from a category name such as
  // "Gruppe" to that value's entry.
  EXPECT_EQ(kategorien.at("BB").at("Gruppe"), "g2");
  EXPECT_EQ(kategorien.size(), 3u);
  const auto iso = mehrdeutigeDatenart();
  EXPECT_EQ(wert<MetaZahl>(feld(*iso, "X.Art"), KEY_MaxLaenge), 6);
  EXPECT_EQ(wert<MetaZahl>(feld(*iso, "X.Art"), KEY_MinLaenge), 1);
  EXPECT_EQ(wert<MetaZeichen>(feld(*iso, "X.Betrag"), KEY_DezimalTrenner), '.');
  // No values: the lengths 0. An open enumeration keeps its format's lengths.
  EXPECT_EQ(wert<MetaZahl>(feld(*iso, "Y.Leer"), KEY_MaxLaenge), 0);
  EXPECT_EQ(wert<MetaZahl>(feld(*iso, "Y.Leer"), KEY_MinLaenge), 0);
  EXPECT_EQ(wert<MetaText>(feld(*iso, "Y.Offen"), KEY_Feldtyp), "NichtAbgeschlosseneEnumeration");
  EXPECT_EQ(wert<MetaZahl>(feld(*iso, "Y.Offen"), KEY_MaxLaenge), 5);
  // The cast requires a typed map, so an open enumeration must answer with an empty one and not
  // with an empty any.
  EXPECT_TRUE(wert<MetaKategorien>(feld(*iso, "Y.Offen"), KEY_EnumerationCategoryValues).empty());
  // Other keys through getWertParams answer as getWert.
  EXPECT_EQ(boost::any_cast<MetaText>(art.getWertParams(KEY_PfadName, {boost::any(1)})), "/DT1/Zeilen/Art");
}

TEST(MetaFeld, SbKzOfAFieldInstance) {
  const auto meta = kleineDatenart();
  const MetaFeld& wertFeld = feld(*meta, "1008");
  // 1007 is the index field of the row container. Its enumeration values, in the order "A", "BB",
  // "ÄÖÜ", supply the row numbers used in the queries below.
  EXPECT_EQ(wert<MetaFeldZeiger>(wertFeld, KEY_IndexFieldRequired4SbKzQuery), &feld(*meta, "1007"));
  EXPECT_EQ(wert<MetaSbKzRepetition>(wertFeld, KEY_SbKzRepetition1), (MetaSbKzRepetition{2}));
  // Each entry leads from a full index position to a pair: the code returned by getSbKz and the
  // number returned by getSbKzText.
  const MetaSbKz erwartet = {{{1, 2, 1}, {"KZ21", "21"}}, {{1, 3, 1}, {"KZ31", "31"}}};
  EXPECT_EQ(wert<MetaSbKz>(wertFeld, KEY_SbKz), erwartet);

  struct Case {
    // For {1, 4, 3} with "BB" the row becomes 2 and the last level 1, so {1, 2, 1} is looked up
    // and gives "KZ21". "A" leads to {1, 1, 1}, which has no entry. The given indices are checked
    // before the row is replaced: {1, 6, 1} would otherwise also become {1, 2, 1}, but 6 exceeds
    // the limit of 5. Too few or too many indices, a 0, an empty value and a value outside the
    // enumeration all give an empty text.
    std::vector<int> indizes;
    std::string wert;
    std::string code, nummer;
  };
  // The index field's value chooses the row level ("BB" is the second
  // value); the last level is always looked up as 1.
  for (const Case& c :
       {Case{{1, 2, 1}, "BB", "KZ21", "21"}, Case{{1, 4, 3}, "BB", "KZ21", "21"},
        Case{{1, 1, 2}, "ÄÖÜ", "KZ31", "31"}, Case{{1, 2, 1}, "A", "", ""}, Case{{1, 2}, "BB", "", ""},
        Case{{1, 2, 1, 1}, "BB", "", ""}, Case{{1, 0, 1}, "BB", "", ""}, Case{{1, 6, 1}, "BB", "", ""},
        Case{{2, 2, 1}, "BB", "", ""}, Case{{1, 2, 4}, "BB", "", ""}, Case{{1, 2, 1}, "", "", ""},
        Case{{1, 2, 1}, "ZZ", "", ""}}) {
    // Both queries follow the same rules, so a position refused by one must be refused by the
    // other.
    EXPECT_EQ(wertFeld.getSbKz(c.indizes, c.wert), c.code) << c.wert;
    EXPECT_EQ(wertFeld.getSbKzText(c.indizes, c.wert), c.nummer) << c.wert;
  }
  // An index field deeper than the field's levels names no position.
  const auto andere = mehrdeutigeDatenart();
  const MetaFeld& kz = feld(*andere, "Y.Kz");
  EXPECT_EQ(wert<MetaSbKz>(kz, KEY_SbKz), (MetaSbKz{{{2, 1}, {"KZ", "1"}}}));
  // The entry for {2, 1} exists, yet the query finds nothing, because the index field cannot be
  // placed within the two levels.
  EXPECT_EQ(kz.getSbKz({2, 1}, "A"), "");
  EXPECT_EQ(kz.getSbKzText({2, 1}, "BB"), "");
  // Without an index field a value makes the query invalid.
  const MetaFeld& name = feld(*meta, "1000");
  // With no index field the value should be empty. This field has no entries either, so both
  // queries end in an empty text and not in an error.
  EXPECT_EQ(name.getSbKz({1, 1}, ""), "");
  EXPECT_EQ(name.getSbKzText({1, 1}, "x"), "");
}

TEST(MetaFeld, ValidationOfASingleValue) {
  const auto meta = kleineDatenart();
  const MetaFeld& betrag = feld(*meta, "1001");
  // An empty text means valid; otherwise the result is the message. Null pointers for display
  // configuration and tax-office data are allowed for field types that need neither.
  EXPECT_EQ(betrag.validiereEinzelwert("12,50", nullptr, nullptr), "");
  EXPECT_EQ(betrag.validiereEinzelwert("abc", nullptr, nullptr), kBetragFehler);
  EXPECT_EQ(feld(*meta, "1000").validiereEinzelwert(std::string(21, 'x'), nullptr, nullptr),
            "Das Feld '$/[]/Name[1]$' darf maximal 20 Zeichen enthalten.");
  // With a display configuration the value is checked in its displayed form, so "12.50" passes
  // although the stored form needs a comma.
  const DarstellungsKonfiguration punkt('.', darstellung({{"DezimalTrenner", "."}}), 2015);
  EXPECT_EQ(betrag.validiereEinzelwert("12.50", &punkt, nullptr), "");
  // A test identification number counts as valid.
  EXPECT_EQ(feld(*meta, "1010").validiereEinzelwert("01234567888", nullptr, nullptr), "");
  // Only the last digit differs from the accepted number, so the check covers more than length and
  // digits.
  EXPECT_NE(feld(*meta, "1010").validiereEinzelwert("01234567880", nullptr, nullptr), "");

  // Through "Validierung".
  EXPECT_TRUE(
      boost::any_cast<MetaFlag>(betrag.getWertParams(KEY_Validierung, {boost::any(std::string("1,00"))})));
  // An invalid value raises an exception here and does not return false. The message names the
  // full path, unlike the one from validiereEinzelwert.
  EXPECT_THROW_MSG(betrag.getWertParams(KEY_Validierung, {boost::any(std::string("1"))}), std::runtime_error,
                   "Der Wert '1' ist fuer das Feld '/DT1/Allgemein/Betrag' nicht gueltig.");
  EXPECT_THROW_MSG(betrag.getWertParams(KEY_Validierung, {}), std::runtime_error,
                   "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
  // A parameter of the wrong type surfaces as boost::bad_any_cast, which a handler for
  // std::runtime_error does not catch.
  EXPECT_THROW(betrag.getWertParams(KEY_Validierung, {boost::any(1)}), boost::bad_any_cast);
  EXPECT_TRUE(boost::any_cast<MetaFlag>(
      feld(*meta, "1010").getWertParams(KEY_Validierung, {boost::any(std::string("01234567888"))})));

  // A tax number cannot be checked without the tax-office data.
  const MetaFeld& stnr = feld(*meta, "1006");
  // The answer has another type than usual: ValidType::Value and not MetaFlag. Callers must look
  // at the type first, since a plain cast to the flag would throw for an unchecked tax number.
  EXPECT_EQ(
      boost::any_cast<ValidType::Value>(stnr.getWertParams(KEY_Validierung, {boost::any(std::string("x"))})),
      ValidType::NICHT_GEPRUEFT);
  const ust_test::FakeDefdatenSteuernummer defdaten;
  // Stored through the interface type because an any keeps the static type; a pointer to the fake
  // class would not be recognised.
  const IDefdatenSteuernummer* d = &defdaten;
  // With the data present the same value "x" is really checked and now raises the usual error.
  EXPECT_THROW_MSG(stnr.getWertParams(KEY_Validierung, {boost::any(std::string("x")), boost::any(d)}),
                   std::runtime_error, "Der Wert 'x' ist fuer das Feld '/DT1/Allgemein/StNr' nicht gueltig.");
}

TEST(MetaFeld, ValueTransformationChecksItsParameters) {
  const auto meta = kleineDatenart();
  const MetaFeld& betrag = feld(*meta, "1001");
  // Declared as a pointer to the interface so that the any holds exactly the type that the key
  // expects.
  const IMetaFeld* ziel = &feld(*meta, "1008");
  const std::string falsch =
      "Der zweite Parameter muss drei Referencen in der Reihenfolge [String, IMetaFeld, "
      "KonvertierungsInformation] "
      "beinhalten.";
  // Makes sure that the any holds a std::string and not a pointer to a literal.
  const auto s = [](const char* t) { return boost::any(std::string(t)); };
  // Exactly five parameters are needed. The cases break this rule in turn: none, only four, an int
  // as target field, a null target field, and an int where a bool belongs. All end in the same
  // message.
  for (const std::vector<boost::any>& p :
       {std::vector<boost::any>{},
        {s("1,00"), boost::any(ziel), s("RUNDEN"), s("")},
        {s("1,00"), boost::any(1), s("RUNDEN"), s(""), boost::any(false)},
        {s("1,00"), boost::any(MetaFeldZeiger(nullptr)), s("RUNDEN"), s(""), boost::any(false)},
        {s("1,00"), boost::any(ziel), s("RUNDEN"), s(""), boost::any(1)}})
    EXPECT_THROW_MSG(betrag.getWertParams(KEY_WertTransformation, p), std::runtime_error, falsch);
  // Rounding works on whole amounts: 1,49 becomes 1 and is written back with two decimals.
  EXPECT_EQ(
      boost::any_cast<std::string>(betrag.getWertParams(
          KEY_WertTransformation, {s("1,49"), boost::any(ziel), s("RUNDEN"), s(""), boost::any(false)})),
      "1,00");
}

TEST(MetaFeld, LengthsUnderADisplayConfiguration) {
  const auto meta = kleineDatenart();
  struct Case {
    const char* feld;
    DarstellungsInformation info;
    // The maximum comes first in the table below, then the minimum.
    int max, min;
  };
  // With optional zeros "2015/7/5" has 8 characters and "2015/07/05" has 10. A range joins two
  // dates with one separator: 8 + 1 + 8 = 17 and 10 + 1 + 10 = 21. For yes/no fields the lengths
  // come from the two texts; where only "Jawohl" is set, the field's own "Nein" still counts and
  // gives 6 and 4. "Öl" and "Ä" count as 2 and 1, in code points and not bytes.
  const std::vector<Case> faelle = {
      {"1002", DarstellungsInformation(), 10, 10},
      {"1002", jmt(), 10, 8},  // "yyyy/M/d": one-letter parts count twice at most
      {"1003", DarstellungsInformation(), 21, 21},
      {"1003", jmt(), 21, 17},
      {"1004", darstellung({{"WertWahr", "Ja"}}), 2, 2},
      {"1004", DarstellungsInformation(), 1, 1},  // no display value: the field's own lengths
      {"1005", darstellung({{"WertWahr", "Jawohl"}}), 6, 4},
      {"1005", darstellung({{"WertWahr", "Öl"}, {"WertFalsch", "Ä"}}), 2, 1},
      {"1001", jmt(), 16, 4},  // other types: as without display information
  };
  for (const Case& c : faelle) {
    const MetaFeld& f = feld(*meta, c.feld);
    EXPECT_EQ(boost::any_cast<MetaZahl>(f.getWertParams(KEY_MaxLaenge, {boost::any(c.info)})), c.max)
        << c.feld;
    EXPECT_EQ(boost::any_cast<MetaZahl>(f.getWertParams(KEY_MinLaenge, {boost::any(c.info)})), c.min)
        << c.feld;
  }
  const MetaFeld& datum = feld(*meta, "1002");
  // An empty parameter list is allowed and gives the same length as empty display settings.
  EXPECT_EQ(boost::any_cast<MetaZahl>(datum.getWertParams(KEY_MaxLaenge, {})), 10);
  EXPECT_THROW_MSG(datum.getWertParams(KEY_MaxLaenge, {boost::any(jmt()), boost::any(jmt())}),
                   std::runtime_error,
                   "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
  // The type is checked explicitly here, so the error is a readable std::runtime_error.
  EXPECT_THROW_MSG(datum.getWertParams(KEY_MinLaenge, {boost::any(1)}), std::runtime_error,
                   "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
}

TEST(MetaFeld, ConvertChecksThenConverts) {
  const auto meta = kleineDatenart();
  const DarstellungsInformation punkt = darstellung({{"DezimalTrenner", "."}});
  const MetaFeld& betrag = feld(*meta, "1001");
  // The third argument gives the direction: true turns the stored form into the displayed one,
  // false goes back. The value is checked first, in the form it has on the way in.
  EXPECT_EQ(betrag.convert("12,50", &punkt, true, nullptr), "12.50");
  EXPECT_EQ(betrag.convert("12.50", &punkt, false, nullptr), "12,50");
  // Without display settings the displayed form equals the stored one.
  EXPECT_EQ(betrag.convert("12,50", nullptr, true, nullptr), "12,50");
  // The stored form is checked without display information.
  EXPECT_THROW_MSG(
      betrag.convert("abc", &punkt, true, nullptr), FormalUngueltigException,
      "Der Wert 'abc' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + kBetragFehler);
  // Going back, "12,5" is judged by the display rules, so the message asks for a decimal point and
  // objects to the comma.
  EXPECT_THROW_MSG(betrag.convert("12,5", &punkt, false, nullptr), FormalUngueltigException,
                   "Der Wert '12,5' ist mit der gegebenen Darstellungsinformation formal ungueltig: Feld "
                   "'$/[]/Betrag[1]$': Geldbeträge müssen vom Format '0.00' oder '-0.00' mit genau 2 "
                   "Nachkommastellen sein. Leerzeichen oder Kommata sind nicht zulässig.");
  const DarstellungsInformation datum = jmt();
  // Optional zeros matter only when reading: output is still padded to "2015/07/05", while the
  // shorter "2015/7/5" is accepted on the way back.
  EXPECT_EQ(feld(*meta, "1002").convert("05.07.2015", &datum, true, nullptr), "2015/07/05");
  EXPECT_EQ(feld(*meta, "1002").convert("2015/7/5", &datum, false, nullptr), "05.07.2015");
  // Line ends become "\n" before the check and the conversion.
  EXPECT_EQ(feld(*meta, "1000").convert("a\r\nb", nullptr, true, nullptr), "a\nb");
  // A text without value check comes back unchanged, too long or not.
  EXPECT_EQ(feld(*meta, "1009").convert("zu\r\nlang", nullptr, true, nullptr), "zu\r\nlang");
}

TEST(MetaFeld, ThreadsOnAColdModelSeeTheSameDerivedValues) {
  // The model must be new and unread, so that the first requests for derived values come from the
  // competing threads. Reading a field beforehand would weaken the test.
  const auto meta = kleineDatenart();
  const std::vector<std::string> namen = {"1000", "1001", "1002", "1005", "1007", "1008", "2001"};
  const std::vector<std::string> schluessel = {KEY_Name,
                                               KEY_Pflichtfeld,
                                               KEY_VordruckPflichtfeld,
                                               KEY_MinLaenge,
                                               KEY_MaxLaenge,
                                               KEY_EnumerationCategoryValues,
                                               KEY_IndexFieldRequired4SbKzQuery};
  // Per thread: the address of every answer and a text of its value.
  using Bild = std::vector<std::pair<const boost::any*, std::string>>;
  const auto beschreibe = [&] {
    Bild bild;
    for (const std::string& n : namen) {
      const MetaFeld& f = feld(*meta, n);
      for (const std::string& k : schluessel) {
        // Taken by reference because the address is part of the picture. Equal addresses across
        // threads show that they see one stored answer and not separately computed copies.
        const boost::any& a = f.getWert(k);
        std::string text;
        // any_cast on a pointer gives null for another type and does not throw, so at most one of
        // these lines fills the text. An answer of another type, or an empty one, leaves it empty
        // and is compared by address alone.
        if (const auto* t = boost::any_cast<MetaText>(&a)) text = *t;
        if (const auto* b = boost::any_cast<MetaFlag>(&a)) text = *b ? "wahr" : "falsch";
        if (const auto* z = boost::any_cast<MetaZahl>(&a)) text = std::to_string(*z);
        if (const auto* p = boost::any_cast<MetaFeldZeiger>(&a))
          text = *p == nullptr ? "null" : (*p)->getName();
        if (const auto* m = boost::any_cast<MetaKategorien>(&a)) text = std::to_string(m->size());
        bild.emplace_back(&a, text);
      }
      // getSbKz is no key and has no stored any to point to, so its entry carries a null address
      // and is compared by text only.
      bild.emplace_back(nullptr, f.getSbKz({1, 2, 1}, "BB"));
    }
    return bild;
  };
  // Start signal: the threads spin until it is set, so that they begin at nearly the same time and
  // not one after the other as they are created.
  std::atomic<bool> los{false};
  // Created at full size so that the elements stay in place. Each thread writes only its own
  // element, and no lock is needed for the results.
  std::vector<Bild> bilder(8);
  std::vector<std::thread> threads;
  for (Bild& b : bilder)
    threads.emplace_back([&] {
      while (!los) std::this_thread::yield();
      b = beschreibe();
    });
  los = true;
  // The pictures may be read only after all threads have ended.
  for (std::thread& t : threads) t.join();
  for (const Bild& b : bilder) EXPECT_EQ(b, bilder[0]);
  EXPECT_EQ(bilder[0][0].second, "Name");
  // The last entry is the getSbKz text of 2001. It is empty, and this also shows that the run went
  // through to the last field.
  EXPECT_EQ(bilder[0].back().second, "");
}

}  // namespace
}  // namespace briselrules_35_0
