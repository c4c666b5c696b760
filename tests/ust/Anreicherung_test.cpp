/*
 * Checks how a new application gets its 13-character tax number and how the tele number and
 * return-transmission data reach the fields 0100070 to 0100076. The tests work outwards: the name
 * key on plain strings, then the identifier from createOrdnungsbegriff, then the step that stores
 * it in both the declaration and the result. Cases that need a host build a fresh Umgebung, so
 * their log expectations start from nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/FakeMetaModell.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingHostServices.h"
#include "ust/AnreichernESt1A.h"
#include "ust/UStOrdnungsmerkmal.h"

namespace {

using namespace tavo::qor2;
using tavo::ust::bildeNamensschluessel;
using tavo::ust::namensschluesselWoerter;
using tavo::ust::UStOrdnungsmerkmal;
using ust_test::FakeRequest;
using ust_test::HostFixture;
using ust_test::LogLine;

const briselrules_35_0::IMetaDatenartVZApp* meta() { return tavo_50_2015::Meta_tavo_50_2015::getInstance(); }

// Expands a field number to the full path that declarations are keyed by, for example 0100070 to
// /ESt1A/Nicht_zugeordnet/0100070.
QORIdentifier feld(const char* key) { return QORIdentifier(getPfadName(key, meta())); }

struct Fall {
  const char* eingabe;
  const char* schluessel;
};

// Rows stand in table order, because words are cut out one after another, wherever they occur, and
// a longer word must come before one it contains to vanish whole. HAUSGEMEINSCHAFT comes after
// GEMEINSCHAFT, so HAUS remains: consonants H and S, then the vowels from the back, U and A. When
// nothing remains, the key is all filler, XXXX.
TEST(Namensschluessel, EveryWordOfTheTableAlone) {
  // A word that holds an earlier one (HAUSGEMEINSCHAFT holds GEMEINSCHAFT,
  // VERLAG holds AG) keeps what the earlier one leaves.
  const std::vector<Fall> faelle = {
      {"& PARTNER", "XXXX"},
      {"& SÖHNE", "XXXX"},
      {"AG", "XXXX"},
      {"AKTIENGESELLSCHAFT", "XXXX"},
      {"ARBEITSGEMEINSCHAFT", "XXXX"},
      {"ARCHITEKTENGEMEINSCHAFT", "XXXX"},
      {"ARGE", "XXXX"},
      {"AUTOHAUS", "XXXX"},
      {"BAVARIA", "XXXX"},
      {"BAYERISCHE", "XXXX"},
      {"BGB-GESELLSCHAFT", "XXXX"},
      {"DRES.", "XXXX"},
      {"DR.", "XXXX"},
      {"ERBENGEMEINSCHAFT", "XXXX"},
      {"FIRMA", "XXXX"},
      {"FONDS", "XXXX"},
      {"FOND", "XXXX"},
      {"GBR", "XXXX"},
      {"GDBR", "XXXX"},
      {"GEBR.", "XXXX"},
      {"GEBRÜDER", "XXXX"},
      {"GEMEINDE", "XXXX"},
      {"GEMEINSCHAFT", "XXXX"},
      {"GMBH & CO KG", "XXXX"},
      {"GMBH", "XXXX"},
      {"HAUSGEMEINSCHAFT", "HSUA"},
      {"HAUSVERWALTUNG", "XXXX"},
      {"IMMOBILIENFOND", "MMBL"},
      {"IMMOBILIENGESELLSCHAFT", "XXXX"},
      {"KANZLEI", "XXXX"},
      {"KG", "XXXX"},
      {"KLINIKUM", "XXXX"},
      {"LABORGEMEINSCHAFT", "LBRO"},
      {"MARKT", "XXXX"},
      {"MIETPOOLGESELLSCHAFT", "XXXX"},
      {"MODERNISIERUNG", "XXXX"},
      {"NORDBAYERISCHE", "NRDO"},
      {"NORDDEUTSCHE", "XXXX"},
      {"OBJEKTGESELLSCHAFT", "XXXX"},
      {"RADIO", "XXXX"},
      {"SANIERUNGSOBJEKT", "XXXX"},
      {"SANIERUNG", "XXXX"},
      {"SOZIETÄT", "XXXX"},
      {"STADT", "XXXX"},
      {"STEUERBERATER", "XXXX"},
      {"STEUERBERATUNGSGESELLSCHAFT", "XXXX"},
      {"STUDIO", "XXXX"},
      {"SÜDBAYERISCHE", "SDXX"},
      {"SÜDDEUTSCHE", "XXXX"},
      {"SÜDMILCH", "XXXX"},
      {"TERRAPLAN", "XXXX"},
      {"TERRA", "XXXX"},
      {"THESAURUS", "XXXX"},
      {"UNIVERSAL", "XXXX"},
      {"UNIVERSA", "XXXX"},
      {"UNI", "XXXX"},
      {"VEREIN DER", "XXXX"},
      {"VEREIN FÜR", "XXXX"},
      {"VERLAG", "VRLE"},
      {"VERMIETUNGSPOOL", "XXXX"},
      {"VERMÖGENSVERWALTUNG", "XXXX"},
      {"VERWALTUNGSGESELLSCHAFT", "XXXX"},
      {"WOHNBAU", "XXXX"},
      {"WOHNUNGSEIGENTÜMERGEMEINSCHAFT", "WHNN"},
      {"WOHNUNGSEIGENTÜMER-GEMEINSCHAFT", "WHNN"},
      {"ZWECKBAU", "XXXX"},
      {"ZWECKVERBAND", "XXXX"},
  };
  // Asserted before the loop, which reads both lists with the same index. A new table word needs
  // its row here at the same position.
  ASSERT_EQ(faelle.size(), 67u);
  ASSERT_EQ(namensschluesselWoerter().size(), 67u);
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    SCOPED_TRACE(faelle[i].eingabe);
    EXPECT_EQ(namensschluesselWoerter()[i], faelle[i].eingabe);
    EXPECT_EQ(bildeNamensschluessel(faelle[i].eingabe, 4), faelle[i].schluessel);
  }
}

// The key takes consonants from the left, then vowels from the right, then X up to the wanted
// length: Eva Au gives V, then U, A, A. Table words are cut inside other words too, so Hagen OHG
// loses its AG and HEN OHG gives HNHG. SCH counts as the single letter Y, hence YMDT for Schmidt.
TEST(Namensschluessel, ExamplesOrderAndUmlauts) {
  const Fall faelle[] = {
      {"Müller GmbH", "MLLR"},
      {"Schmidt & Söhne", "YMDT"},
      {"Hagen OHG", "HNHG"},
      {"Dr. Anna Ober", "NNBR"},
      {"Eva Au", "VUAA"},
      {"Steuerberater Uhl", "HLUX"},
      {"AG", "XXXX"},
      {"", "XXXX"},
      // "GMBH & CO KG" goes before "GMBH" (else "XCOX"), "FONDS" before "FOND".
      {"X GmbH & Co KG", "XXXX"},
      {"Dres. Fonds", "XXXX"},
      // "UNIVERSAL" before "UNI", "SANIERUNGSOBJEKT" before "SANIERUNG".
      {"Universal", "XXXX"},
      {"Sanierungsobjekt", "XXXX"},
      // Umlauts are upper-cased and then skipped.
      {"Gebrüder Wolf", "WLFO"},
      {"schmidt & söhne", "YMDT"},
      {"Öztürk", "ZTRK"},
      {"Bäcker-Meier", "BCKR"},
      {"A.B.", "BAXX"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.eingabe);
    EXPECT_EQ(bildeNamensschluessel(f.eingabe, 4), f.schluessel);
  }
  EXPECT_EQ(bildeNamensschluessel("Müller", 2), "ML");
  EXPECT_EQ(bildeNamensschluessel("Eva", 6), "VAEXXX");
}

// The context receives the address of a member of the same object, so build an Umgebung in place
// and do not copy it.
struct Umgebung {
  HostFixture host;
  ust_test::RecordingHostServices dienste;
  ProcessingContext context{nullptr, &dienste, nullptr};
  FakeRequest request;
  BearbeiteVorgangErgebnis ergebnis;
};

// Builds a new application, marked by the kind O. The tax number starts as "alt" so that a test
// can tell an overwritten value from an untouched one. An empty name or postcode leaves the field
// out instead of storing an empty text.
QORErklDaten neuaufnahme(const char* empfaenger, const char* name, const char* plz, const char* tele) {
  QORErklDaten d;
  d.setEmpfaenger(empfaenger);
  d.setOrdNrArt("O");
  d.setStNr("alt");
  if (*name) d.setWert(feld("3000901"), name);
  if (*plz) d.setWert(feld("3001201"), plz);
  d.setTeleNummer(tele);
  return d;
}

// The parts add up to the required length: recipient 9198, name key MLLR, postcode digits 31 and
// tele number A7K, so 4 + 4 + 2 + 3 = 13.
TEST(UStOrdnungsmerkmal, TheWorkedExampleBecomesTaxNumberAndResult) {
  Umgebung u;
  QORErklDaten d = neuaufnahme("9198", "Müller GmbH", "80331 München", "A7K");
  AnreichernOrdnungsbegriff step(std::make_shared<UStOrdnungsmerkmal>(meta()), false);
  EXPECT_EQ(step.process(u.request, d, u.context, u.ergebnis), kOk);
  EXPECT_EQ(d.getStNr(), "9198MLLR31A7K");
  EXPECT_EQ(u.ergebnis.getOrdnungsbegriff(), "9198MLLR31A7K");
  EXPECT_EQ(u.host.logger.lines(), (std::vector<LogLine>{{2, "Neuaufnahme einer Erklaerungssteuer"},
                                                         {2, "Neuaufnahme einer Erklaerungssteuer"}}));
}

TEST(UStOrdnungsmerkmal, PostcodeDigitsAndMissingParts) {
  struct PlzFall {
    const char* plz;
    const char* muster;
  };
  // The postcode part is the last two digits of the text, whatever stands around them. A lone
  // digit is kept and a second one filled in; without digits both are filled. Filled digits are
  // not fixed, so the expectations are patterns.
  const PlzFall faelle[] = {{"Ort 12", "12"}, {"80331 München", "31"}, {"5", "5[0-9]"}, {"Ort", "[0-9]{2}"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.plz);
    Umgebung u;
    QORErklDaten d = neuaufnahme("9198", "Müller", f.plz, "A7K");
    const std::string begriff = UStOrdnungsmerkmal(meta()).createOrdnungsbegriff(u.request, d, u.context);
    ASSERT_EQ(begriff.size(), 13u);
    EXPECT_EQ(begriff.substr(0, 8), "9198MLLR");
    EXPECT_TRUE(std::regex_match(begriff.substr(8, 2), std::regex(f.muster))) << begriff;
    EXPECT_EQ(begriff.substr(10), "A7K");
  }
  Umgebung u;
  // With every part missing, recipient and tele number add nothing, the name becomes XXXX and two
  // digits are filled in. Six characters come back, and each gap is logged in the order in which
  // the parts are joined.
  QORErklDaten d = neuaufnahme("", "", "", "");
  const std::string begriff = UStOrdnungsmerkmal(meta()).createOrdnungsbegriff(u.request, d, u.context);
  EXPECT_TRUE(std::regex_match(begriff, std::regex("XXXX[0-9]{2}"))) << begriff;
  EXPECT_EQ(u.host.logger.texts(4),
            (std::vector<std::string>{"Ordnungsmerkmal: Kein Empfaenger angegeben",
                                      "Ordnungsmerkmal: Name des Unternehmers nicht angegeben",
                                      "Ordnungsmerkmal: Postleitzahl nicht angegeben",
                                      "Ordnungsmerkmal: Telenummer wurde nicht generiert"}));
}

TEST(UStOrdnungsmerkmal, OnlyANewApplicationOfThirteenCharactersIsStored) {
  // The kind must be exactly O: a blank before or after it makes the step pass with kOk and change
  // nothing.
  for (const char* art : {"S", " O", "O "}) {
    SCOPED_TRACE(art);
    Umgebung u;
    QORErklDaten d = neuaufnahme("9198", "Müller GmbH", "80331", "A7K");
    d.setOrdNrArt(art);
    AnreichernOrdnungsbegriff step(std::make_shared<UStOrdnungsmerkmal>(meta()), false);
    EXPECT_EQ(step.process(u.request, d, u.context, u.ergebnis), kOk);
    EXPECT_EQ(d.getStNr(), "alt");
    EXPECT_EQ(u.ergebnis.getOrdnungsbegriff(), "");
    EXPECT_TRUE(u.host.logger.lines().empty());
  }
  Umgebung u;
  u.ergebnis.setOrdnungsbegriff("vorher");
  // A five-digit recipient gives 5 + 4 + 2 + 3 = 14 characters. The step refuses this before it
  // stores anything, so declaration and result both keep their earlier values.
  QORErklDaten d = neuaufnahme("91981", "Müller GmbH", "80331", "A7K");
  AnreichernOrdnungsbegriff step(std::make_shared<UStOrdnungsmerkmal>(meta()), false);
  EXPECT_EQ(step.process(u.request, d, u.context, u.ergebnis), kInternerFehler);
  EXPECT_EQ(u.host.logger.texts(4), std::vector<std::string>{"Ordnungsmerkmal ist nicht 13 Zeichen lang"});
  EXPECT_EQ(d.getStNr(), "alt");
  EXPECT_EQ(u.ergebnis.getOrdnungsbegriff(), "vorher");
}

// 0100070 is written even when empty, while the other fields stay out when their source is empty.
// 0100076 needs version 2 and the exact lower-case word: ja gives 1, nein gives 2, and JA gives no
// field.
TEST(AnreichernESt1A, TelenummerAndReturnTransmissionFields) {
  struct Fall {
    const char* name;
    std::string tele, art, adresse, schluessel, version, bescheid;
    std::vector<std::pair<const char*, std::string>> felder;  // fields 0100070 to 0100076 written
  };
  // Fills two pieces of 999 bytes and leaves 502 for a third, with one letter per piece to show
  // where the cuts fall. Its first 1998 bytes end on a boundary, and 0100075 must then be absent,
  // not empty.
  const std::string s2500 = std::string(999, 'a') + std::string(999, 'b') + std::string(502, 'c');
  const std::vector<Fall> faelle = {
      {"alles leer", "", "", "", "", "1", "", {{"0100070", ""}}},
      {"ja bei Version 2",
       "A7K",
       "INTERNET",
       " Adr ",
       std::string(999, 'a'),
       "2",
       "ja",
       {{"0100070", "A7K"},
        {"0100071", "INTERNET"},
        {"0100072", " Adr "},
        {"0100073", std::string(999, 'a')},
        {"0100076", "1"}}},
      {"nein bei Version 2",
       "A7K",
       "",
       "",
       s2500.substr(0, 1998),
       "2",
       "nein",
       {{"0100070", "A7K"},
        {"0100073", std::string(999, 'a')},
        {"0100074", std::string(999, 'b')},
        {"0100076", "2"}}},
      {"2500 Bytes",
       "A7K",
       "",
       "",
       s2500,
       "2",
       "JA",
       {{"0100070", "A7K"},
        {"0100073", std::string(999, 'a')},
        {"0100074", std::string(999, 'b')},
        {"0100075", std::string(502, 'c')}}},
      {"ja bei Version 1", "A7K", "", "", "", "1", "ja", {{"0100070", "A7K"}}},
  };
  const char* alle[] = {"0100070", "0100071", "0100072", "0100073", "0100074", "0100075", "0100076"};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u;
    QORErklDaten d;
    d.setTeleNummer(f.tele);
    d.setArtRueckuebermittlung(f.art);
    d.setAdresseRueckuebermittlung(f.adresse);
    d.setSchluesselRueckuebermittlung(f.schluessel);
    d.setVersionsnummerDatensatz(f.version);
    d.setBescheid(f.bescheid);
    EXPECT_EQ(AnreichernESt1A(meta()).process(u.request, d, u.context, u.ergebnis), kOk);
    EXPECT_EQ(d.getWerte().size(), f.felder.size());
    for (const auto& [key, wert] : f.felder) EXPECT_EQ(d.getWert(feld(key)), wert) << key;
    for (const char* key : alle)
      EXPECT_EQ(feld(key).getName(), std::string("/ESt1A/Nicht_zugeordnet/") + key);
    EXPECT_EQ(
        u.host.logger.lines(),
        (std::vector<LogLine>{
            {1, "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer"}}));
  }
}

// The fake meta data knows 0100070 alone. Neither the constructor nor a run without a return kind
// may complain about the other fields.
TEST(AnreichernESt1A, AFieldTheMetaDataLacksRaisesOnlyWhenItIsWritten) {
  ust_test::FakeMetaModell meta;
  meta.feld("/E/N/0100070");
  AnreichernESt1A step(&meta);
  // One step object serves all three passes; the last repeats the first to show that an exception
  // leaves the step usable.
  for (const char* art : {"", "INTERNET", ""}) {
    SCOPED_TRACE(art);
    Umgebung u;
    QORErklDaten d;
    d.setTeleNummer("A7K");
    d.setArtRueckuebermittlung(art);
    if (std::string(art).empty()) {
      EXPECT_EQ(step.process(u.request, d, u.context, u.ergebnis), kOk);
    } else {
      try {
        step.process(u.request, d, u.context, u.ergebnis);
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "Es liegen keine entsprechenden Meta-Informationen zum Feld \"0100071\" vor: Meta-Informationen "
            "zum Feld \"0100071\" koennen nicht geladen werden");
      }
    }
    // Holds after the exception too: 0100070 is written before 0100071 fails and is not rolled
    // back, so a caller that catches the error holds a partly enriched declaration.
    EXPECT_EQ(d.getWert(QORIdentifier("/E/N/0100070")), "A7K");
  }
}

}  // namespace
