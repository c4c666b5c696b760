// The base fixation: its failures, the run of evaluate, and each export
// operation over the request, the block and the fixation's variables.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <string>
#include <vector>

#include "comp/tavoqor2/print/fixations/BaseFixation2.h"
#include "host/print2/PrintException.h"
#include "host/print2/PrintVariables.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/RecordingPrintLog.h"
#include "util/Clock.h"

namespace tavo::print2::businesslogic {
namespace {

using ust_test::FakeDruckAnfrage;
using ust_test::FakeDruckBlock;
using ust_test::FakeDruckErklDaten;
using ust_test::FakeFixierungsDaten;
using ust_test::FakePrintParameter;
using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;
using ust_test::textVon;
using Log = std::vector<PrintLogZeile>;

class BaseFixation2Test : public ::testing::Test, public ust_test::DruckFall {
 protected:
  // fixierung plays the part of the fixation's own settings, and export_ receives the results.
  // Both are empty at the start of each test, because the framework builds a new fixture for every
  // one.
  SimplyTypedMap fixierung, export_;
  BaseFixation2 basis;
};

TEST_F(BaseFixation2Test, EvaluateStopsWithPrintExceptionWithoutServicePrintDataStoreOrCase) {
  const std::string datei = R"(comp\tavoqor2\print\fixations\BaseFixation2.cpp)";
  {
    // The four failures are brought about in the order in which evaluate needs its parts: the
    // service, the print data behind it, the global store and the case. Each of the first three
    // gets a state of its own, so that no earlier registration hides the gap.
    FormatState leer;
    try {
      basis.evaluate(leer, {}, fixierung, export_);
      ADD_FAILURE() << "no exception";
    } catch (const PrintException& e) {
      EXPECT_STREQ(e.what(), "DataSetService nicht vorhanden - BaseFixation wird abgebrochen");
      EXPECT_EQ(e.getFile(), datei);
      // The line is checked for being set and not for its value, which would change with every
      // edit of the source.
      EXPECT_GT(e.getLine(), 0);
    }
  }
  {
    FormatState ohneDaten;
    ust_test::registriereDienst(ohneDaten, nullptr);
    EXPECT_THROW_MSG(basis.evaluate(ohneDaten, {}, fixierung, export_), PrintException,
                     "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht "
                     "funktionsfaehig - BaseFixation wird abgebrochen");
  }
  {
    FormatState ohneGlobal;
    ust_test::registriereDienst(ohneGlobal, &daten);
    ohneGlobal.setGlobalVariables({});
    EXPECT_THROW_MSG(basis.evaluate(ohneGlobal, {}, fixierung, export_), PrintException,
                     "Keine globalen Variablen gefunden - BaseFixation wird abgebrochen");
  }
  RecordingPrintLog log;
  // Here the service, the data and the global store are all present and just the request is
  // missing. This failure is logged as well as thrown.
  daten.anfrage = nullptr;
  EXPECT_THROW_MSG(basis.evaluate(state, {}, fixierung, export_), PrintException,
                   "Kein Steuerfall übergeben! - Abbruch.");
  EXPECT_EQ(log.zeilen, (Log{{4, "Kein Steuerfall übergeben!"}}));
  // None of the four aborted runs may leave a partial result behind, since all of them wrote to
  // the same map.
  EXPECT_TRUE(export_.empty());
}

TEST_F(BaseFixation2Test, EvaluateExportsTheReturnWideVariables) {
  anfrage.authentifiziert = true;
  anfrage.testmerker = "000000001";
  anfrage.kennung = "H1";
  anfrage.hashcode = "abc";
  anfrage.fusstext = "Fuss";
  // Fourteen digits: year, month, day, hour, minute and second. The text is cut up into 15.03.2016
  // and 14:30:05 below.
  anfrage.uebermittlungszeitpunkt = "20160315143005";
  anfrage.ersteSeite = true;
  global->setStringVariable("tavo.print.tavoPrintVersion", "1, 2, 3, 4");
  global->setStringVariable("tavo.print.PluginName", "Zalbun_2015");
  global->setStringVariable("tavo.print.PluginVersion", "5, 6, 7, 8");
  global->setStringVariable("tavo.betriebsmodus", "1");
  global->setIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), 1);
  daten.feld("3000901", "Muster");
  daten.feld("3000902", "");
  // Three kinds of id are mixed here: 3000901 has a value, 3009999 does not exist in the data and
  // 3000902 is optional and empty. The first alone leads to a variable, named by the prefix and
  // the id.
  fixierung.setStringVariable("feldvariablen.feldids", "3000901,3009999");
  fixierung.setStringVariable("feldvariablen.feldids.optional", "3000902");
  fixierung.setStringVariable("prefix.feldvariablen", "feld.");
  RecordingPrintLog log;
  basis.evaluate(state, {"x"}, fixierung, export_);

  // The signature flag and the operating mode are written to the global store and not to the
  // export map, so they are checked apart from the table.
  EXPECT_EQ(textVon(*global, "export.steuerfall.istSigniert"), "ja");
  EXPECT_EQ(textVon(*global, "export.tavoprint.betriebsmodus"), "server");
  struct Erwartet {
    const char* name;
    const char* wert;
  };
  // The version line combines three sources: "1, 2, 3, 4" is shortened to 1.2.3, Zalbun_2015 is
  // turned into USt_2015, and "5, 6, 7, 8" is shortened to 5.6.7.
  const Erwartet erwartet[] = {
      {"datensatz.testmerker", "000000001"},
      {"export.steuerfall.istTestfall", "ja"},
      {"export.meta.fusstext", "Fuss"},
      {"export.meta.programmversion", "gedruckt mit Tavo-Print 1.2.3/USt_2015 5.6.7"},
      {"export.hashcode", "abc"},
      {"export.meta.datenuebermittlung.datum", "15.03.2016"},
      {"export.meta.datenuebermittlung.zeit", "14:30:05"},
      {"feld.3000901", "Muster"},
      {"export.druckmodus", "PREVIEW"},
      {"export.druckmodus.hinweis", "*** Entwurf ***"},
      {"export.ist_erste_seite_druck", "1"},
      {"export.meta.copyright", ""},
  };
  for (const Erwartet& e : erwartet) EXPECT_EQ(textVon(export_, e.name), e.wert) << e.name;
  // Comparing the number of entries catches a variable that evaluate exports without being listed
  // above.
  EXPECT_EQ(export_.getEntries().size(), std::size(erwartet));
  // The dispatch line appears twice because settling the signature flag produces it twice, as the
  // test of exportSigniert shows in isolation.
  EXPECT_EQ(log.abLevel(1), (Log{
                                {1, "Steuerfall Versandart: send-Auth"},
                                {1, "Steuerfall Versandart: send-Auth"},
                                {1, "Ausdruck gilt als signiert"},
                                {1, "Testmerker: 000000001"},
                                {1, "Hersteller: H1"},
                                {1, "Steuerfall ist ein Testfall"},
                                {1, "TavoPrint Betriebsmodus: server"},
                                {1,
                                 "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im "
                                 "Druckmodus >DEBUG< moeglich ist!"},
                            }));
}

TEST_F(BaseFixation2Test, PrintModes) {
  struct Case {
    int modus;
    const char* name;
    const char* hinweis;
    Log log;
  };
  // Mode 0 is a known value meaning unknown, whereas 7 and -1 lie outside the range and count as
  // invalid; these two outcomes are logged as errors. The note for LIVE is a single blank, not an
  // empty string.
  const Case cases[] = {
      {0, "UNKNOWN", "Unbekannter Druckmodus", {{4, "Unbekannter Druckmodus"}}},
      {1, "PREVIEW", "*** Entwurf ***", {}},
      {2, "LIVE", " ", {}},
      {3, "DEBUG", "*** Debugversion ***", {}},
      {7, "UNGUELTIG", "Ungueltiger Druckmodus", {{4, "Ungueltiger Druckmodus"}}},
      {-1, "UNGUELTIG", "Ungueltiger Druckmodus", {{4, "Ungueltiger Druckmodus"}}},
  };
  for (const Case& c : cases) {
    RecordingPrintLog log;
    SimplyTypedMap m;
    basis.exportDruckmodus(c.modus, m);
    EXPECT_EQ(textVon(m, "export.druckmodus"), c.name);
    EXPECT_EQ(textVon(m, "export.druckmodus.hinweis"), c.hinweis);
    EXPECT_EQ(log.zeilen, c.log) << c.modus;
  }
  // Without a print mode from the engine evaluate takes it as unknown.
  RecordingPrintLog log;
  // The global store has no print mode here, which must lead to the same result as mode 0 and not
  // to an exception.
  basis.evaluate(state, {}, fixierung, export_);
  EXPECT_EQ(textVon(export_, "export.druckmodus"), "UNKNOWN");
}

TEST_F(BaseFixation2Test, TestMarkers) {
  // The marker is compared as text and not as a number: an empty one, "0" and nine zeros mean no
  // test case, but "00" already means one.
  const std::pair<const char*, const char*> cases[] = {
      {"", "nein"}, {"0", "nein"}, {"000000000", "nein"}, {"000000001", "ja"}, {"00", "ja"}};
  for (const auto& [merker, testfall] : cases) {
    anfrage.testmerker = merker;
    SimplyTypedMap m;
    basis.exportTestfall(service, m);
    EXPECT_EQ(textVon(m, "export.steuerfall.istTestfall"), testfall) << merker;
    EXPECT_EQ(textVon(m, "datensatz.testmerker"), merker);
  }
}

TEST_F(BaseFixation2Test, OperatingMode) {
  struct Case {
    const char* variable;  // null: not given
    const char* modus;
    Log log;
  };
  // The variable is text that is read as a number. "abc" therefore turns up in the message as 0,
  // the same way as an unsupported number like 3 turns up as itself. A missing variable is milder:
  // it gives a warning and the client mode is assumed.
  const Case cases[] = {
      {"2", "client", {{1, "TavoPrint Betriebsmodus: client"}}},
      {"1", "server", {{1, "TavoPrint Betriebsmodus: server"}}},
      {"abc",
       "unbekannt",
       {{4, "Unbekannter Betriebsmodus von tavoprint: 0"}, {1, "TavoPrint Betriebsmodus: unbekannt"}}},
      {"3",
       "unbekannt",
       {{4, "Unbekannter Betriebsmodus von tavoprint: 3"}, {1, "TavoPrint Betriebsmodus: unbekannt"}}},
      {nullptr,
       "client",
       {{3, "Betriebsmodus per Variable tavo.betriebsmodus NICHT angegeben - Annahme: Client - Betrieb"}}},
  };
  for (const Case& c : cases) {
    // A new state for every round, because a mode that has been exported once is not determined
    // again.
    FormatState s;
    ust_test::registriereDienst(s, &daten);
    BaseIntrusivePtr<FormatStateVariables> g;
    s.getVariables(g, 1);
    if (c.variable != nullptr) g->setStringVariable("tavo.betriebsmodus", c.variable);
    RecordingPrintLog log;
    basis.exportOperatingMode(s, g);
    EXPECT_EQ(textVon(*g, "export.tavoprint.betriebsmodus"), c.modus);
    EXPECT_EQ(log.zeilen, c.log) << c.modus;
  }
  RecordingPrintLog log;
  global->setStringVariable("export.tavoprint.betriebsmodus", "server");
  global->setStringVariable("tavo.betriebsmodus", "2");
  // The stored "server" wins over the "2" that would mean client, and the call ends without a log
  // line.
  basis.exportOperatingMode(state, global);
  EXPECT_EQ(textVon(*global, "export.tavoprint.betriebsmodus"), "server");
  EXPECT_TRUE(log.zeilen.empty());
  // The service is required even though the global store passed in already holds a mode, so this
  // check comes before the early return.
  FormatState ohneDienst;
  EXPECT_THROW_MSG(basis.exportOperatingMode(ohneDienst, global), PrintException,
                   "DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen");
}

TEST_F(BaseFixation2Test, SignatureFlagIsSetOnce) {
  RecordingPrintLog log;
  // The request is not authenticated at this point, which fixes the flag at "nein".
  basis.exportSigniert(global, &daten);
  EXPECT_EQ(textVon(*global, "export.steuerfall.istSigniert"), "nein");
  anfrage.authentifiziert = true;
  // The request has changed, but the flag keeps its first value, so all parts of one printout
  // agree. A caller must have the request complete before the first call.
  basis.exportSigniert(global, &daten);
  EXPECT_EQ(textVon(*global, "export.steuerfall.istSigniert"), "nein");
  EXPECT_EQ(log.zeilen, (Log{{1, "Steuerfall Versandart: send-Auth"},
                             {1, "Steuerfall Versandart: send-Auth"},
                             {1, "Ausdruck gilt als nicht signiert"},
                             {1, "Steuerfall Versandart: send-Auth"},
                             {1, "Ausdruck gilt bereits als signiert: nein"}}));
  EXPECT_TRUE(basis.pruefeSteuerfall(&daten));
}

TEST_F(BaseFixation2Test, VersionTextsAndDataKind) {
  // The last comma-separated part is dropped, and the others are trimmed and joined with points:
  // "1, 2, 3, 4" gives 1.2.3 and "1,2" gives 1. A text without a comma is kept as it is. The parts
  // are not checked for digits, as "a, b" shows.
  const std::pair<const char*, const char*> zahlen[] = {
      {"1, 2, 3, 4", "1.2.3"},    {"1,2", "1"}, {"12", "12"}, {"", ""},
      {" 1 , 2 , 3 ,4", "1.2.3"}, {"a, b", "a"}};
  for (const auto& [text, zahl] : zahlen) EXPECT_EQ(basis.bereinigeZahl(text), zahl) << text;
  // The prefix Zalbun_ is removed with regard to case. If just the year follows it, USt_ is put in
  // front; a name that brings its own kind, such as UStDueOxu_2015, is used without it. Other
  // names pass unchanged.
  const std::pair<const char*, const char*> namen[] = {{"Zalbun_2015", "USt_2015"},
                                                       {"Zalbun_UStDueOxu_2015", "UStDueOxu_2015"},
                                                       {"Other_1", "Other_1"},
                                                       {"", ""},
                                                       {"zalbun_2015", "zalbun_2015"}};
  for (const auto& [name, datenart] : namen) EXPECT_EQ(basis.ermittleDatenart(name), datenart) << name;
  // Missing versions and name give the bare frame.
  basis.exportFusstext(&daten, global, fixierung, export_);
  // Missing parts become empty texts between the fixed words instead of suppressing the line,
  // while the footer variable is left out when there is no footer.
  EXPECT_EQ(textVon(export_, "export.meta.programmversion"), "gedruckt mit Tavo-Print / ");
  EXPECT_FALSE(export_.hasVariable("export.meta.fusstext"));
}

TEST_F(BaseFixation2Test, DocumentTypeTextsAndTheSentenceSplit) {
  fixierung.setStringVariable("auth_lang", "Satz eins. Satz zwei.");
  fixierung.setStringVariable("auth_kurz", "Kurz ohne Punkt");
  fixierung.setStringVariable("ohne_lang", "Lang ohne Auth");
  fixierung.setStringVariable("ohne_kurz", "Kurz ohne Auth");
  fixierung.setStringVariable("linie", "Unterschrift");
  struct Case {
    const char* typ;
    bool auth;
    bool lang;
    std::vector<std::pair<std::string, std::string>> erwartet;
  };
  // The outcome hangs on two decisions. The flags auth and lang choose one of the four texts. The
  // types KEeU and FZD, if authenticated, split it into numbered sentences and put "-" into the
  // plain variable; other types keep the text whole. Without authentication there is no split, but
  // the signature line is added.
  const Case cases[] = {
      {"KEeU",
       true,
       true,
       {{"export.block103031.beschreibung", "-"},
        {"export.block103031.beschreibung.1", "Satz eins."},
        {"export.block103031.beschreibung.2", "Satz zwei."}}},
      {"FZD",
       true,
       false,
       {{"export.block103031.beschreibung", "-"}, {"export.block103031.beschreibung.1", "Kurz ohne Punkt"}}},
      {"KE", true, true, {{"export.block103031.beschreibung", "Satz eins. Satz zwei."}}},
      {"", true, false, {{"export.block103031.beschreibung", "Kurz ohne Punkt"}}},
      {"KEeU",
       false,
       true,
       {{"export.block1030.unterschriftlinie", "Unterschrift"},
        {"export.block103031.beschreibung", "Lang ohne Auth"}}},
      {"KE",
       false,
       false,
       {{"export.block1030.unterschriftlinie", "Unterschrift"},
        {"export.block103031.beschreibung", "Kurz ohne Auth"}}},
  };
  for (const Case& c : cases) {
    SimplyTypedMap m;
    m.setStringVariable("export.dokument.typ", c.typ);
    basis.exportDokumentTyp(c.auth, c.lang, "auth_lang", "auth_kurz", "ohne_lang", "ohne_kurz", "linie",
                            fixierung, m);
    // The type is an input that sits in the same map as the results. It is taken out so that the
    // comparison covers the results alone.
    m.removeEntry("export.dokument.typ");
    std::vector<std::pair<std::string, std::string>> ist;
    for (const auto& [name, w] : m.getEntries()) ist.emplace_back(name, w.getString());
    EXPECT_EQ(ist, c.erwartet) << c.typ << " " << c.auth << c.lang;
  }
  // Three sentences, a missing text, and a text that ends in ". ".
  const std::pair<const char*, std::vector<std::string>> splits[] = {
      {"A b. C d. E.", {"A b.", "C d.", "E."}},
      {"A. ", {"A.", ""}},
      {"1.5 Mio.", {"1.5 Mio."}},
  };
  for (const auto& [text, teile] : splits) {
    SimplyTypedMap f, m;
    f.setStringVariable("t", text);
    m.setStringVariable("export.dokument.typ", "KEeU");
    basis.exportDokumentTyp(true, true, "t", "t", "t", "t", "t", f, m);
    for (std::size_t i = 0; i < teile.size(); ++i) {
      EXPECT_EQ(textVon(m, "export.block103031.beschreibung." + std::to_string(i + 1)), teile[i]) << text;
    }
    // Checks that the numbering stops after the last part, so that a template does not find a
    // surplus sentence.
    EXPECT_FALSE(m.hasVariable("export.block103031.beschreibung." + std::to_string(teile.size() + 1)));
  }
  SimplyTypedMap m;
  // The names point to nothing in the fixation and no type is set: the description reads as empty,
  // and no exception is thrown.
  basis.exportDokumentTyp(true, true, "fehlt", "fehlt", "", "", "", fixierung, m);
  EXPECT_EQ(textVon(m, "export.block103031.beschreibung"), "");
}

TEST_F(BaseFixation2Test, TaxpayerNames) {
  fixierung.setStringVariable("feldid.stpfl1.nachname", "3000901");
  fixierung.setStringVariable("feldid.stpfl1.vorname", "3000902");
  fixierung.setStringVariable("feldid.stpfl2.nachname", "3000903");
  fixierung.setStringVariable("feldid.stpfl2.vorname", "3000904");
  struct Case {
    std::vector<std::pair<std::string, std::string>> felder;
    const char* namen;  // null: not set
  };
  // Surname comes before first name, and the two persons are joined by "und". A missing part
  // leaves no double blank, and blanks around a value are cut. The first person needs at least one
  // of the two names; without it nothing is exported, even if the second person is complete.
  const Case cases[] = {
      {{{"3000901", "Muster"}, {"3000902", "Erika"}, {"3000903", "Muster"}, {"3000904", "Max"}},
       "Muster Erika und Muster Max"},
      {{{"3000901", "Muster"}, {"3000902", "Erika"}, {"3000904", "Max"}}, "Muster Erika und Max"},
      {{{"3000901", "Muster"}, {"3000903", "Beispiel"}}, "Muster und Beispiel"},
      {{{"3000902", " Erika "}}, "Erika"},
      {{{"3000903", "Muster"}}, nullptr},
  };
  for (const Case& c : cases) {
    // Separate data for each case, since fields left over from the previous one would complete a
    // name that is meant to be incomplete.
    FakeFixierungsDaten d;
    for (const auto& [k, w] : c.felder) d.feld(k, w);
    FormatState s;
    auto dienst = ust_test::registriereDienst(s, &d);
    SimplyTypedMap m;
    RecordingPrintLog log;
    basis.exportSteuernamen(dienst, fixierung, m);
    if (c.namen == nullptr) {
      EXPECT_FALSE(m.hasVariable("export.steuernamen"));
      EXPECT_EQ(log.zeilen,
                (Log{{4,
                      "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >3000901< oder "
                      ">3000902< muss im Nutzdatensatz vorhanden sein."}}));
    } else {
      EXPECT_EQ(textVon(m, "export.steuernamen"), c.namen);
      EXPECT_TRUE(log.zeilen.empty());
    }
  }
  // Optional names, or no Kennungen of the first taxpayer: nothing, silently.
  RecordingPrintLog log;
  // The data behind service holds no name fields, so this call would log the error above if the
  // option were not set.
  fixierung.setStringVariable("stpfl.name.optional", "ja");
  basis.exportSteuernamen(service, fixierung, export_);
  // Without configured ids there is nothing to look for, which is not an error, unlike configured
  // ids that find no value.
  SimplyTypedMap ohne;
  basis.exportSteuernamen(service, ohne, export_);
  EXPECT_TRUE(export_.empty());
  EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(BaseFixation2Test, TaxOfficeName) {
  parameter.finanzaemter["9198"] = {"FA X", "Nord"};
  parameter.finanzaemter["9199"] = {"FA Y", ""};
  struct Case {
    const char* art;
    const char* nummer;
    const char* name;
    Log log;
  };
  // The office is looked up for recipient kind F. Its two name parts are joined by a blank, which
  // is left out when the second part is empty. If the number is unknown or the kind is L, the bare
  // number is exported and an error logged: 9198 has a name in the table, but kind L does not get
  // it.
  const Case cases[] = {
      {"F", "9198", "FA X Nord", {}},
      {"F", "9199", "FA Y", {}},
      {"F", "1111", "1111", {{4, "Kann Namen fuer Finanzamt mit Nr=1111 nicht ermitteln - vermerke Nummer"}}},
      {"L", "9198", "9198", {{4, "Kann Namen fuer Finanzamt mit Nr=9198 nicht ermitteln - vermerke Nummer"}}},
  };
  for (const Case& c : cases) {
    erkl.empfaengerId = c.art;
    erkl.empfaenger = c.nummer;
    SimplyTypedMap m;
    RecordingPrintLog log;
    basis.exportFinanzamtname(&daten, m);
    EXPECT_EQ(textVon(m, "export.meta.finanzamtname"), c.name);
    EXPECT_EQ(log.zeilen, c.log);
  }
  // Without print parameter the number is kept.
  daten.druckParameter = nullptr;
  erkl.empfaengerId = "F";
  erkl.empfaenger = "9198";
  basis.exportFinanzamtname(&daten, export_);
  EXPECT_EQ(textVon(export_, "export.meta.finanzamtname"), "9198");
  // Without print data or block: logged, nothing set.
  SimplyTypedMap m;
  RecordingPrintLog log;
  // Missing data and a missing block have separate messages, and in both cases the map stays as it
  // was. These calls return normally, so a caller learns of the gap only through the log.
  basis.exportFinanzamtname(nullptr, m);
  daten.block = nullptr;
  basis.exportFinanzamtname(&daten, m);
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(log.zeilen, (Log{{4, "Steuerfall ist nicht gesetzt!"},
                             {4, "Steuerfalldaten liegen nicht im erwarteten Format vor"}}));
  FakeDruckBlock block;
  block.empfaengerId = "L";
  daten.block = &block;
  // With a block in place again the export succeeds. The print parameters are still missing, so
  // the result is a number and not a name.
  basis.exportFinanzamtname(&daten, m);
  EXPECT_EQ(textVon(m, "export.meta.finanzamtname"), "9198");
}

// The print shows a moment of the calendar: a text whose month was read but
// is none, like one without a year, gives the current time.
TEST_F(BaseFixation2Test, TransmissionTimeWithoutARealMonthIsTheCurrentTime) {
  // The clock is held at 31.12.2016 23:59:08 while uhr exists. None of the texts below contains
  // this moment, so its appearance in a result proves that the fallback was taken.
  tavo::util::ScopedClock uhr([] { return tavo::util::LocalTime{2016, 12, 31, 23, 59, 8, 7}; });
  struct Case {
    const char* zeitpunkt;
    const char* datum;
    const char* zeit;
  };
  // The month decides. In "20151399" it is 13 and the whole text is replaced by the clock, date
  // and time alike; "20151299996161" has month 12 and is printed with day 99 and hour 99 as given.
  const Case cases[] = {
      {"20151231235959", "31.12.2015", "23:59:59"},
      {"20150101000000", "01.01.2015", "00:00:00"},
      {"20151399", "31.12.2016", "23:59:08"},
      {"20151312000000", "31.12.2016", "23:59:08"},
      {"20150005", "31.12.2016", "23:59:08"},
      {"20150015120000", "31.12.2016", "23:59:08"},
      {"2015-3", "31.12.2016", "23:59:08"},
      {"abc", "31.12.2016", "23:59:08"},
      {"$2015", "31.12.2016", "23:59:08"},
      // Only the year read: the fields left are 0, as they always were.
      {"2015", "00.00.2015", "00:00:00"},
      {"20$160420", "00.00.0020", "00:00:00"},
      // A real month with other parts out of range is shown as it stands.
      {"20151299996161", "99.12.2015", "99:61:61"},
      {"201512", "00.12.2015", "00:00:00"},
  };
  for (const Case& c : cases) {
    SimplyTypedMap m;
    anfrage.uebermittlungszeitpunkt = c.zeitpunkt;
    basis.exportDatenuebermittlung(&daten, m);
    EXPECT_EQ(textVon(m, "export.meta.datenuebermittlung.datum"), c.datum) << c.zeitpunkt;
    EXPECT_EQ(textVon(m, "export.meta.datenuebermittlung.zeit"), c.zeit) << c.zeitpunkt;
  }
}

TEST_F(BaseFixation2Test, TransmissionTimeHashcodeFileNameAndUnterfallart) {
  RecordingPrintLog log;
  // The moment has not been set in the request. This is logged at level 1 and leaves the map
  // empty, whereas a null pointer in the next call counts as an error.
  basis.exportDatenuebermittlung(&daten, export_);
  basis.exportDatenuebermittlung(nullptr, export_);
  // An empty hash code is left out silently; the log below has no line for it.
  basis.exportHashcode("", export_);
  EXPECT_TRUE(export_.empty());
  EXPECT_EQ(log.zeilen,
            (Log{{1, "Uebermittlungszeitpunkt nicht gesetzt!"}, {4, "Steuerfall ist nicht gesetzt!"}}));
  anfrage.uebermittlungszeitpunkt = "20151231235959";
  basis.exportDatenuebermittlung(&daten, export_);
  EXPECT_EQ(textVon(export_, "export.meta.datenuebermittlung.datum"), "31.12.2015");
  EXPECT_EQ(textVon(export_, "export.meta.datenuebermittlung.zeit"), "23:59:59");

  anfrage.datenart = "D";
  anfrage.vorschau = true;
  // The file name is made of the year, the data kind and the name, followed by _Preview for a
  // preview and then .pdf: "2015", "D" and "N" give 2015DN_Preview.pdf.
  basis.exportAusgabedateiname(anfrage, "2015", "N", export_);
  EXPECT_EQ(textVon(export_, "tavoprint.output.filename"), "2015DN_Preview.pdf");
  anfrage.vorschau = false;
  // Empty parts are simply left out. The call replaces the name stored before, so the last call
  // counts.
  basis.exportAusgabedateiname(anfrage, "", "", export_);
  EXPECT_EQ(textVon(export_, "tavoprint.output.filename"), "D.pdf");
  basis.exportUnterfallart("50", export_);
  EXPECT_EQ(textVon(export_, "export.meta.unterfallart"), "50");
}

TEST_F(BaseFixation2Test, PeriodTexts) {
  // The code is read as a number, so "1" and "03" both name a month. 41 to 44 stand for the
  // quarters, and 19 or an empty code for the whole year.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Kalenderjahr 2015"},
      {"19", "Kalenderjahr 2015"},
      {"1", "Januar 2015"},
      {"03", "März 2015"},
      {"12", "Dezember 2015"},
      {"41", "1. Kalendervierteljahr 2015"},
      {"44", "4. Kalendervierteljahr 2015"},
  };
  for (const auto& [code, text] : cases) {
    SimplyTypedMap m;
    EXPECT_TRUE(basis.getZeitraumText(m, "vz", "2015", code));
    EXPECT_EQ(textVon(m, "vz"), text) << code;
  }
  RecordingPrintLog log;
  // A number outside these groups is logged, but the call still returns true and stores a text
  // with a leading blank and the year. The return value is thus no sign that the period was
  // recognised.
  EXPECT_TRUE(basis.getZeitraumText(export_, "vz", "2015", "50"));
  EXPECT_EQ(textVon(export_, "vz"), " 2015");
  EXPECT_EQ(log.zeilen,
            (Log{{4, "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: 50 - wird ignoriert"}}));
  // A code that is not a number ends in an exception from the cast, which is not caught inside, so
  // callers must pass digits or an empty text.
  EXPECT_THROW(basis.getZeitraumText(export_, "vz", "2015", "x"), boost::bad_lexical_cast);
}

TEST_F(BaseFixation2Test, TaxNumberConversion) {
  parameter.steuernummern["9198012345678"] = "198/123/45678";
  fixierung.setStringVariable("prefix.steuernummer", "Steuernummer ");
  EXPECT_TRUE(basis.konvertiereSteuernummer(&parameter, "9198012345678", fixierung, export_, "stnr"));
  // The configured prefix is put in front of the converted number as it stands, including its
  // trailing blank.
  EXPECT_EQ(textVon(export_, "stnr"), "Steuernummer 198/123/45678");
  RecordingPrintLog log;
  SimplyTypedMap m;
  // An unknown number and missing print parameters fail alike: false, one error line and no entry,
  // not even the prefix. The caller has to check the result before using the variable.
  EXPECT_FALSE(basis.konvertiereSteuernummer(&parameter, "1", fixierung, m, "stnr"));
  EXPECT_FALSE(basis.konvertiereSteuernummer(nullptr, "9198012345678", fixierung, m, "stnr"));
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(log.zeilen, (Log{{4, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren"},
                             {4, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren"}}));
}

TEST_F(BaseFixation2Test, DebugVariablesOnlyInDebugMode) {
  // Builds a debug item whose property names the variable to be set and whose value is the
  // content. A null target leaves the property out, to provoke the error for item 3.
  auto debugItem = [](const char* ziel, const char* wert) {
    BaseIntrusivePtr<DataItemDataField> item(new DataItemDataField);
    item->setWert(wert);
    PropertyMap p;
    if (ziel != nullptr) p.emplace_back("TavoPrintDebugVariable", TypedValue::ofString(ziel));
    item->setProperties(p);
    return item;
  };
  service->setDataItem("TavoPrintDebugVariable.1", debugItem("export.debug.a", "A"));
  service->setDataItem("TavoPrintDebugVariable.2", BaseIntrusivePtr<DataField>(new DataField));
  service->setDataItem("TavoPrintDebugVariable.3", debugItem(nullptr, "C"));
  service->setDataItem("TavoPrintDebugVariable.4", debugItem("export.debug.d", "D"));
  // The items are looked up by number from 1 on until one is missing. The faulty items 2 and 3 are
  // logged and passed over, so 4 is still reached, but the gap at 5 ends the search.
  service->setDataItem("TavoPrintDebugVariable.6", debugItem("export.debug.f", "F"));  // after the gap
  RecordingPrintLog log;
  // Mode 2 is LIVE: the items exist, yet none may get into a real printout, and a note at level 1
  // says so.
  global->setIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), 2);
  basis.exportDebugVariablen(state, export_, "TavoPrintDebugVariable");
  EXPECT_TRUE(export_.empty());
  // Mode 3 is DEBUG, the mode in which the same call sets the variables.
  global->setIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), 3);
  basis.exportDebugVariablen(state, export_, "TavoPrintDebugVariable");
  EXPECT_EQ(textVon(export_, "export.debug.a"), "A");
  EXPECT_EQ(textVon(export_, "export.debug.d"), "D");
  EXPECT_EQ(export_.getEntries().size(), 2u);
  // The first line comes from the call in mode 2, the other two from items 2 and 3. The message
  // for item 3 shows the base name without its number.
  EXPECT_EQ(log.zeilen,
            (Log{{1,
                  "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus "
                  ">DEBUG< moeglich ist!"},
                 {4,
                  "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit "
                  "dem neuen Data API benutzt werden!"},
                 {4,
                  "Bei Feld mit ID >TavoPrintDebugVariable< ist die Eigenschaft "
                  ">TavoPrintDebugVariable< nicht gesetzt.Konnte Wert nicht laden - Feld wird "
                  "ignoriert"}}));
}

TEST_F(BaseFixation2Test, Sender) {
  // Field ids and their values. The ids that start with x serve the block form below, which is
  // given "x" as the prefix for every id.
  const char* felder[][2] = {
      {"N1", "Dr."},     {"N2", "Muster"}, {"N3", "GmbH"}, {"S", "Weg"},    {"H", "007"},     {"Z", "Hof"},
      {"P", "10115"},    {"O", "Berlin"},  {"PF", "1234"}, {"PP", "10001"}, {"T", "0301234"}, {"E", "a@b.de"},
      {"xN5", "Muster"}, {"xH", "007"},    {"xS", "Weg"},  {"xP", "10115"}, {"xO", "Berlin"}, {"xPF", "99"}};
  for (const auto& f : felder) daten.feld(f[0], f[1]);
  fixierung.setStringVariable("absender.prefix.telefonnr", "Tel. ");
  const std::string a = "export.absender.1";
  EXPECT_TRUE(basis.exportAbsender(state, fixierung, export_, 1, "Absender", "N1", "N2", "N3", "S", "H", "Z",
                                   "P", "O", "", "", "", "", "", "", "T", "E"));
  EXPECT_EQ(textVon(export_, a + ".name"), "Dr. Muster GmbH");
  EXPECT_EQ(textVon(export_, a + ".ueberschrift"), "Absender");
  // The street line is joined from three fields, and the house number loses its leading zeros:
  // "Weg", "007" and "Hof" give "Weg 7 Hof".
  EXPECT_EQ(textVon(export_, a + ".strasseMitHausNr"), "Weg 7 Hof");
  EXPECT_EQ(textVon(export_, a + ".plzort"), "10115 Berlin");
  EXPECT_EQ(textVon(export_, a + ".telefonnr"), "Tel. 0301234");
  EXPECT_EQ(textVon(export_, a + ".email"), "a@b.de");
  // Only a post-office box.
  SimplyTypedMap m;
  // The street fields are left empty, so the box takes over the street line. Its own postcode
  // 10001 is used together with the general town, as no separate town is given.
  EXPECT_TRUE(basis.exportAbsender(state, fixierung, m, 2, "", "", "N2", "", "", "", "", "", "O", "", "",
                                   "PF", "PP", "", "", "", ""));
  EXPECT_EQ(textVon(m, "export.absender.2.strasseMitHausNr"), "Postfach 1234");
  EXPECT_EQ(textVon(m, "export.absender.2.plzort"), "10001 Berlin");
  // Neither main nor trailing name part: nothing.
  SimplyTypedMap leer;
  // The field N1 exists, but a leading name part alone is not enough to identify a sender. The
  // check comes before any output, so not even the heading "U" is written.
  EXPECT_FALSE(basis.exportAbsender(state, fixierung, leer, 3, "U", "N1", "fehlt", "", "S", "H", "Z", "P",
                                    "O", "", "", "", "", "", "", "T", ""));
  EXPECT_TRUE(leer.empty());

  // The block form keeps the house number's zeros; name kind 1 takes field 5.
  AbsenderName name;
  name.namensteil3 = "N5";
  name.telefon = "T";
  AbsenderAdresse adresse1;
  adresse1.strasse = "S";
  adresse1.hausnummer = "H";
  adresse1.plz = "P";
  adresse1.ort = "O";
  SimplyTypedMap b;
  // Every id is put together from the prefix and the configured name: "N5" becomes xN5, which
  // holds "Muster", and "H" becomes xH, which holds 007.
  EXPECT_TRUE(basis.exportAbsenderBlock(state, fixierung, b, 4, "Kopf", 1, "x", name, adresse1, {}, {}));
  EXPECT_EQ(textVon(b, "export.absender.4.name"), "Muster");
  EXPECT_EQ(textVon(b, "export.absender.4.strasseMitHausNr"), "Weg 007");
  EXPECT_EQ(textVon(b, "export.absender.4.plzort"), "10115 Berlin");
  EXPECT_FALSE(b.hasVariable("export.absender.4.telefonnr"));  // "xT" is no field
  // Third record: "Postfach" with the record's postcode and town.
  AbsenderAdresse adresse3;
  adresse3.postfach = "PF";
  adresse3.plz = "P";
  adresse3.ort = "O";
  SimplyTypedMap p;
  // The same name record is used with the third address as the only one filled, and the call
  // succeeds.
  EXPECT_TRUE(basis.exportAbsenderBlock(state, fixierung, p, 5, "Kopf", 3, "x", name, {}, {}, adresse3));
  EXPECT_EQ(textVon(p, "export.absender.5.strasseMitHausNr"), "Postfach");
  EXPECT_EQ(textVon(p, "export.absender.5.plzort"), "10115 Berlin");
  // Name kind 4, or an empty name: only the heading.
  for (int art : {4, 2}) {
    SimplyTypedMap n;
    // Unlike exportAbsender, this form writes the heading before it looks at the name. False
    // therefore does not mean that the map is unchanged. Kind 2 fails because the name record has
    // no part for it; just the third part and the telephone are filled.
    EXPECT_FALSE(basis.exportAbsenderBlock(state, fixierung, n, 6, "Kopf", art, "x", name, adresse1, {}, {}));
    EXPECT_EQ(n.getEntries().size(), 1u);
    EXPECT_EQ(textVon(n, "export.absender.6.ueberschrift"), "Kopf");
  }
  FormatState ohneDienst;
  RecordingPrintLog log;
  // A missing service is logged and answered with false here, while exportOperatingMode throws in
  // the same situation.
  EXPECT_FALSE(basis.exportAbsenderBlock(ohneDienst, fixierung, m, 7, "", 0, "", {}, {}, {}, {}));
  EXPECT_EQ(log.zeilen,
            (Log{{4, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!"}}));
}

}  // namespace
}  // namespace tavo::print2::businesslogic
