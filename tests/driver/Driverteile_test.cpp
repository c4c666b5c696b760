// The driver's parts in-process: its command line, the choice between JEB
// and NDS, and the host objects it hands the plug-in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/TabellenHostServices.h"
#include "host/driver/HostObjekte.h"
#include "host/driver/Lauf.h"
#include "host/driver/Optionen.h"
#include "tests/support/ExpectThrowMsg.h"

namespace {

using namespace tavo::driver;

// A command line the driver refuses, with the text it refuses it with.
struct FalscherAufruf {
  // Arguments as leseOptionen takes them, without the program name: the empty list in the tests
  // below counts as no case file given.
  std::vector<std::string> argumente;
  std::string text;
};

// Values come in both spellings, as the next argument and after an equals sign, and switches stand
// among them without a value. The bare -- ends the options, so --b.xml behind it is taken as a
// file although it begins like an option.
TEST(DriverOptionen, ValuesSwitchesAndFiles) {
  const Optionen o = leseOptionen({"--log-level",
                                   "info",
                                   "--nds-out=aus",
                                   "--result-out",
                                   "erg",
                                   "--datenart",
                                   "UStDueOxu_2015",
                                   "--xml-version",
                                   "10",
                                   "--max-fehler",
                                   "3",
                                   "--max-hinweise=0",
                                   "--telenummer",
                                   "--authentifiziert",
                                   "--kennung",
                                   "200",
                                   "--vorgang",
                                   "send-NoSig",
                                   "a.xml",
                                   "--",
                                   "--b.xml"});
  EXPECT_FALSE(o.hilfe);
  // Levels count up from trace as 0 in the order the refusal text lists them, so info is 2.
  // StderrLogger uses the same scale, where 3 prints as WARN and 4 as ERROR.
  EXPECT_EQ(o.logLevel, 2);
  EXPECT_EQ(o.ndsVerzeichnis, "aus");
  EXPECT_EQ(o.ergebnisVerzeichnis, "erg");
  EXPECT_EQ(o.datenart, "UStDueOxu_2015");
  EXPECT_EQ(o.xmlVersion, 10);
  EXPECT_EQ(o.maxFehler, 3);
  EXPECT_EQ(o.maxHinweise, 0);
  EXPECT_TRUE(o.telenummer);
  EXPECT_TRUE(o.authentifiziert);
  // The one switch of this group that the command line leaves out, which shows that its neighbours
  // do not set it too.
  EXPECT_FALSE(o.ordnungsbegriff);
  EXPECT_EQ(o.kennung, "200");
  EXPECT_EQ(o.vorgang, "send-NoSig");
  // Files keep the order of the command line, and the -- itself is not among them.
  EXPECT_EQ(o.dateien, (std::vector<std::string>{"a.xml", "--b.xml"}));
}

TEST(DriverOptionen, DefaultsAndHelp) {
  const Optionen o = leseOptionen({"fall.xml"});
  EXPECT_EQ(o.logLevel, kLogWarnung);
  EXPECT_EQ(o.datenart, "USt_2015");
  EXPECT_EQ(o.xmlVersion, 11);
  // The value for an absent option lies outside what the command line accepts, which is whole
  // numbers from 0. A given 0 therefore stays distinct from no limit given.
  EXPECT_EQ(o.maxFehler, -1);
  EXPECT_EQ(o.kennung, "0");
  EXPECT_EQ(o.vorgang, "send");
  EXPECT_TRUE(o.plugin.empty());
  // --help ends the reading: what follows is not checked.
  EXPECT_TRUE(leseOptionen({"--help", "--unbekannt"}).hilfe);
}

// Besides bad values, this covers rules between arguments. x/fall.xml and y/fall.nds differ in
// folder and ending but both reduce to the output name fall, so with --nds-out they would write to
// the same place. 99999999999 consists of digits only and is still refused, because it does not
// fit an int. The 11x case shows that a number followed by other characters is not read up to the
// first letter.
TEST(DriverOptionen, WrongCommandLinesAreRefusedWithTheirText) {
  const std::vector<FalscherAufruf> faelle = {
      {{}, "Keine Falldatei angegeben"},
      {{"--log-level", "laut", "a.xml"},
       "Option --log-level erwartet trace, debug, info, warn, error oder off, nicht \"laut\""},
      {{"a.xml", "--nds-out"}, "Option --nds-out erwartet einen Wert"},
      {{"--max-fehler", "-1", "a.xml"}, "Option --max-fehler erwartet eine ganze Zahl ab 0, nicht \"-1\""},
      {{"--xml-version", "11x", "a.xml"},
       "Option --xml-version erwartet eine ganze Zahl ab 0, nicht \"11x\""},
      {{"--max-hinweise", "99999999999", "a.xml"},
       "Option --max-hinweise erwartet eine ganze Zahl ab 0, nicht \"99999999999\""},
      {{"--datenart", "ESt_2015", "a.xml"},
       "Option --datenart erwartet USt_2015 oder UStDueOxu_2015, nicht \"ESt_2015\""},
      {{"--nur-nds", "a.xml"}, "Option --nur-nds braucht --nds-out"},
      {{"--nds-out", "aus", "x/fall.xml", "y/fall.nds"},
       "Die Falldateien ergeben denselben Ausgabenamen fall"},
      {{"--schnell", "a.xml"}, "Unbekannte Option --schnell"},
  };
  // The type and the text are both expected, so rewording a message in the parser means changing
  // the tables here as well.
  for (const auto& f : faelle) EXPECT_THROW_MSG(leseOptionen(f.argumente), Aufruffehler, f.text);
}

TEST(DriverOptionen, HelpSaysWhatTheTicketPlaceholderDoes) {
  const std::string hilfe = hilfeText();
  const std::string pdfName =
      "  --pdf-name MUSTER       Muster des PDF-Dateinamens: hat ein Fall mehrere Nutzdatenbloecke, steht\n"
      "                          %t fuer das Nutzdatenticket des Blocks (ohne %t wird es mit _ vor der\n"
      "                          Endung angehaengt); bei einem Block gilt das Muster, wie es steht\n";
  // The entry is searched as one piece, line breaks and column padding included, so realigning the
  // help breaks this test too. The whole help is printed on failure to make such a shift visible.
  EXPECT_NE(hilfe.find(pdfName), std::string::npos) << hilfe;
}

// Each row lists every print option, so a row also proves that the options it does not name keep
// their empty or false default.
TEST(DriverOptionen, PrintAndTheRequestFactsItReads) {
  struct Fall {
    std::vector<std::string> argumente;
    // Kept as text exactly as given: the slash at the end of d/ stays, and %t in the file name
    // pattern is not replaced while reading the options.
    std::string druckVerzeichnis, pdfName, uebermittelt, testmerker, hashcode, fusstext;
    bool pdfDatei, ersteSeite, vorschau, ohneDokumenttyp;
  };
  const std::vector<Fall> faelle = {
      {{"a.xml"}, "", "", "", "", "", "", false, false, false, false},
      {{"--druck-out", "druck", "a.xml"}, "druck", "", "", "", "", "", false, false, false, false},
      {{"--druck-out=d/", "--pdf-name", "pdf/ust_%t.pdf", "--pdf-datei", "a.xml"},
       "d/",
       "pdf/ust_%t.pdf",
       "",
       "",
       "",
       "",
       true,
       false,
       false,
       false},
      {{"--erste-seite", "--vorschau", "--ohne-dokumenttyp", "--uebermittelt=20160229235959", "a.xml"},
       "",
       "",
       "20160229235959",
       "",
       "",
       "",
       false,
       true,
       true,
       true},
      {{"--testmerker", "700000004", "--hashcode", "ab12", "--fusstext", "Kopie fuer die Akte", "a.xml"},
       "",
       "",
       "",
       "700000004",
       "ab12",
       "Kopie fuer die Akte",
       false,
       false,
       false,
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.argumente.front());
    const Optionen o = leseOptionen(f.argumente);
    EXPECT_EQ(o.druckVerzeichnis, f.druckVerzeichnis);
    EXPECT_EQ(o.pdfName, f.pdfName);
    EXPECT_EQ(o.uebermittelt, f.uebermittelt);
    EXPECT_EQ(o.testmerker, f.testmerker);
    EXPECT_EQ(o.hashcode, f.hashcode);
    EXPECT_EQ(o.fusstext, f.fusstext);
    EXPECT_EQ(o.pdfDatei, f.pdfDatei);
    EXPECT_EQ(o.ersteSeite, f.ersteSeite);
    EXPECT_EQ(o.vorschau, f.vorschau);
    EXPECT_EQ(o.ohneDokumenttyp, f.ohneDokumenttyp);
    // The file stands last in each row. Were an option to leave its value unread, that value would
    // turn up here as a second file.
    EXPECT_EQ(o.dateien, std::vector<std::string>{"a.xml"});
  }
}

// The time must be exactly 14 digits and a real moment. 201603061200001 has 15 digits;
// 20160306240000 fails on hour 24, and the two after it on minute 60 and second 60. February
// depends on the year: the 30th is refused in 2016, and the 29th in 2015, which is no leap year.
// An empty value after the equals sign counts as a wrong time, not as a missing one.
TEST(DriverOptionen, WrongPrintCommandLinesAreRefusedWithTheirText) {
  const std::vector<FalscherAufruf> faelle = {
      {{"a.xml", "--druck-out"}, "Option --druck-out erwartet einen Wert"},
      {{"--nur-nds", "--nds-out", "n", "--druck-out", "d", "a.xml"},
       "Option --druck-out geht nicht mit --nur-nds"},
      {{"--druck-out", "d", "x/fall.xml", "y/fall.nds"},
       "Die Falldateien ergeben denselben Ausgabenamen fall"},
      {{"--uebermittelt", "2016-03-06", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"2016-03-06\""},
      {{"--uebermittelt", "201603061200001", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"201603061200001\""},
      {{"--uebermittelt=", "a.xml"}, "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"\""},
      // Moments that do not exist.
      {{"--uebermittelt", "20161306120000", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20161306120000\""},
      {{"--uebermittelt", "20160230120000", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20160230120000\""},
      {{"--uebermittelt", "20150229120000", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20150229120000\""},
      {{"--uebermittelt", "20160300120000", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20160300120000\""},
      {{"--uebermittelt", "20160306240000", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20160306240000\""},
      {{"--uebermittelt", "20160306126000", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20160306126000\""},
      {{"--uebermittelt", "20160306120060", "a.xml"},
       "Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"20160306120060\""},
  };
  for (const auto& f : faelle) EXPECT_THROW_MSG(leseOptionen(f.argumente), Aufruffehler, f.text);
}

// With --dienste the command line needs no case file, the very thing whose absence is otherwise an
// error. The last row puts --dienste at the end, so the check for files can only be made once all
// arguments are read.
TEST(DriverOptionen, ServicesInsteadOfCases) {
  struct Fall {
    std::vector<std::string> argumente;
    std::string datenart, feldKennung;
    // Tells --feld= with an empty value from no --feld at all; feldKennung is empty in both cases.
    bool mitFeldKennung;
    int xmlVersion;
  };
  const std::vector<Fall> faelle = {
      {{"--dienste"}, "USt_2015", "", false, 11},
      {{"--dienste", "--datenart", "UStDueOxu_2015", "--feld", "Feld_0100070"},
       "UStDueOxu_2015",
       "Feld_0100070",
       true,
       11},
      {{"--feld=", "--xml-version", "10", "--dienste"}, "USt_2015", "", true, 10},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.argumente.back());
    const Optionen o = leseOptionen(f.argumente);
    EXPECT_TRUE(o.dienste);
    EXPECT_EQ(o.datenart, f.datenart);
    EXPECT_EQ(o.feldKennung, f.feldKennung);
    EXPECT_EQ(o.mitFeldKennung, f.mitFeldKennung);
    EXPECT_EQ(o.xmlVersion, f.xmlVersion);
    EXPECT_TRUE(o.dateien.empty());
  }
  EXPECT_FALSE(leseOptionen({"a.xml"}).dienste);
}

// The conflicts hold in either order, as the row with --result-out=e before --dienste shows.
// Behind --, the word --feld is a file name, so that row is refused for its file and not for a
// missing value.
TEST(DriverOptionen, WrongServiceCommandLinesAreRefusedWithTheirText) {
  const std::vector<FalscherAufruf> faelle = {
      {{"--dienste", "a.xml"}, "Option --dienste geht nicht mit Falldateien"},
      {{"--dienste", "--", "--feld"}, "Option --dienste geht nicht mit Falldateien"},
      {{"--dienste", "--nds-out", "n"}, "Option --nds-out geht nicht mit --dienste"},
      {{"--result-out=e", "--dienste"}, "Option --result-out geht nicht mit --dienste"},
      {{"--dienste", "--druck-out", "d"}, "Option --druck-out geht nicht mit --dienste"},
      {{"--dienste", "--nur-nds"}, "Option --nur-nds geht nicht mit --dienste"},
      {{"--feld", "Feld_1", "a.xml"}, "Option --feld braucht --dienste"},
      {{"--feld"}, "Option --feld erwartet einen Wert"},
      {{"--dienste", "--datenart", "ESt_2015"},
       "Option --datenart erwartet USt_2015 oder UStDueOxu_2015, nicht \"ESt_2015\""},
  };
  for (const auto& f : faelle) EXPECT_THROW_MSG(leseOptionen(f.argumente), Aufruffehler, f.text);
}

// The form follows from the content alone: a start tag whose local name is exactly Vordruck makes
// it NDS, with or without a prefix or attributes. Everything else is JEB, even empty or broken
// text, so erkenneForm has an answer for every input here and reports no error.
TEST(DriverLauf, FormByContentAndContinuableCodes) {
  struct Fall {
    std::string text;
    Form form;
  };
  const std::vector<Fall> faelle = {
      {"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung><Vordruck lfdNr=\"1\">", Form::Nds},
      {"<n:Vordruck/>", Form::Nds},
      {"<Vordruck>", Form::Nds},
      {"<Jahressteuererklaerung><Feld nr=\"1\"/><Usb nr=\"1\"/>", Form::Jeb},
      // Look-alikes: longer names, comments, character data.
      {"<Vordrucke/><VordruckX>", Form::Jeb},
      {"<!-- <Vordruck> --><Feld/>", Form::Jeb},
      {"<![CDATA[<Vordruck>]]><Feld/>", Form::Jeb},
      {"<!-- offen <Vordruck>", Form::Jeb},
      {"", Form::Jeb},
      {"<", Form::Jeb},
  };
  for (const auto& f : faelle) EXPECT_EQ(erkenneForm(f.text), f.form) << f.text;
  // Only these three codes are expected to let a run go on. The refused list includes close
  // neighbours such as 610001001, so a test by range would not do.
  for (int code : {0, 610001002, 610001003}) EXPECT_TRUE(isContinuable(code)) << code;
  for (int code : {1, 610001001, 610001017, 610301006, 610301106, -1})
    EXPECT_FALSE(isContinuable(code)) << code;
  // The plug-in is looked for relative to the folder of the program, in the lib folder beside it.
  // A program name without a slash has no folder, and the current one stands in for it.
  EXPECT_EQ(standardPluginPfad("/opt/ust/bin/ust2015driver"), "/opt/ust/bin/../lib/libust2015plugin.so");
  EXPECT_EQ(standardPluginPfad("ust2015driver"), "./../lib/libust2015plugin.so");
  // Only the last ending is cut off, so fall.2015.xml keeps .2015. A dot at the very start begins
  // a name and not an ending, which keeps .profil from becoming empty.
  EXPECT_EQ(ausgabeName("in/sub/fall.2015.xml"), "fall.2015");
  EXPECT_EQ(ausgabeName(".profil"), ".profil");
}

// Only a dot in the last path component separates an ending: a.b/c.d.e gives the folder a.b, the
// base c.d and the ending e. The separators themselves appear in none of the three parts.
TEST(DriverHost, FilePathSplitsAndBuilds) {
  struct Fall {
    std::string pfad, verzeichnis, basis, endung;
  };
  const std::vector<Fall> faelle = {
      {"aus/druck.pdf", "aus", "druck", "pdf"},
      {"druck.pdf", "", "druck", "pdf"},
      {"/a/b/c", "/a/b", "c", ""},
      {"aus/.profil", "aus", ".profil", ""},
      {"a.b/c.d.e", "a.b", "c.d", "e"},
      {"", "", "", ""},
  };
  for (const auto& f : faelle) {
    Dateipfad p;
    p.setPath(f.pfad);
    std::string v, b, e;
    p.split(v, b, e);
    EXPECT_EQ(v, f.verzeichnis) << f.pfad;
    EXPECT_EQ(b, f.basis) << f.pfad;
    EXPECT_EQ(e, f.endung) << f.pfad;
  }
  // Here the path is built instead of split: the path set first serves as the folder, and base
  // name and ending are joined to it with the slash and the dot that the caller leaves out.
  Dateipfad p;
  p.setPath("aus");
  p.setBaseName("druck_T-1");
  p.setExtension("pdf");
  EXPECT_EQ(p.getPath(), "aus/druck_T-1.pdf");
}

TEST(DriverHost, FileSystemObjectOverTheRealFileSystem) {
  // mkdtemp writes the generated name over the six X, so this has to be a writable array and not a
  // pointer to a literal.
  char muster[] = "/tmp/ust2015driver_fs_XXXXXX";
  ASSERT_NE(mkdtemp(muster), nullptr);
  const std::string ordner = muster;
  Dateisystemobjekt datei;
  datei.setPath(ordner + "/neu.pdf");
  // access answers in the POSIX manner, 0 for success, unlike create and readAll, which return
  // true for success.
  EXPECT_NE(datei.access(iface::IFileSystemObject::kAccessExists), 0);
  EXPECT_EQ(datei.getKind(), -1);
  ASSERT_TRUE(datei.create());
  datei.close(nullptr);
  EXPECT_EQ(datei.access(iface::IFileSystemObject::kAccessExists), 0);
  EXPECT_EQ(datei.getKind(), iface::IFileSystemObject::kKindFile);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes it.
  // The text is thus on disk before create opens the file again.
  std::ofstream(ordner + "/neu.pdf") << "Inhalt";
  // Creating an existing file keeps what it holds.
  ASSERT_TRUE(datei.create());
  datei.close(nullptr);
  std::string inhalt;
  EXPECT_TRUE(datei.readAll(inhalt));
  EXPECT_EQ(inhalt, "Inhalt");
  Dateisystemobjekt verzeichnis;
  verzeichnis.setPath(ordner);
  EXPECT_EQ(verzeichnis.getKind(), 2);
  EXPECT_FALSE(verzeichnis.readAll(inhalt));
  // The directory exists, so the -1 comes from the mode 7 and not from the path.
  EXPECT_EQ(verzeichnis.access(7), -1);
  // An object without a path can neither create a file nor find one.
  Dateisystemobjekt leer;
  EXPECT_FALSE(leer.create());
  EXPECT_NE(leer.access(iface::IFileSystemObject::kAccessExists), 0);
  std::system(("rm -rf '" + ordner + "'").c_str());
}

TEST(DriverHost, KeyCheckMakerTableAndRuleTexts) {
  struct Fall {
    // The length is passed along with the literals because a zero byte would otherwise end the
    // string early and turn the case into a different one.
    std::string bytes;
    int code;
  };
  const std::vector<Fall> faelle = {
      {std::string("\x30\x03\x02\x01\x05", 5), 0},
      {"\x30\x81\x03" + std::string("\x02\x01\x05", 3), 0},
      {std::string("\x30\x03\x02\x01", 4), Schluesselpruefung::kUngueltig},          // too short
      {std::string("\x30\x03\x02\x01\x05\x00", 6), Schluesselpruefung::kUngueltig},  // bytes behind
      {std::string("\x31\x03\x02\x01\x05", 5), Schluesselpruefung::kUngueltig},      // no sequence
      {std::string("\x30\x00", 2), Schluesselpruefung::kUngueltig},
      {std::string("\x30\x85\x00\x00\x00\x00\x03", 7), Schluesselpruefung::kUngueltig},
      {std::string("\x30\x82\xFF", 3), Schluesselpruefung::kUngueltig},
      {"", Schluesselpruefung::kUngueltig},
      {"ABCDEF", Schluesselpruefung::kUngueltig},
  };
  // One object checks all keys in turn, so a result must not depend on the key before it.
  Schluesselpruefung pruefung;
  // The index names the failing case, since the bytes themselves would be unreadable in the
  // output.
  for (std::size_t i = 0; i < faelle.size(); ++i)
    EXPECT_EQ(pruefung.check(faelle[i].bytes), faelle[i].code) << i;

  // The property follows the identifier set last: A1B2C turns property 4 on, and Q3R5T takes it
  // away again. Before the first call there is none.
  Hersteller h;
  EXPECT_FALSE(h.hatEigenschaft(4));
  h.setzeKennung("A1B2C");
  EXPECT_TRUE(h.hatEigenschaft(4));
  EXPECT_FALSE(h.hatEigenschaft(1));
  h.setzeKennung("Q3R5T");
  EXPECT_FALSE(h.hatEigenschaft(4));

  Regeltexte texte;
  EXPECT_EQ(texte.getText(10422), "Der Empfaenger der Daten fehlt oder ist kein Finanzamt.");
  // A number without a text of its own yields a general sentence with the number in it, so the
  // caller never gets an empty message for it.
  EXPECT_EQ(texte.getText(4711), "Pruefregel 4711 verletzt.");
}

TEST(DriverHost, PrintParameterGivesTheScreenFormAndTheOfficeOfTheTable) {
  tavo::plugin2::iface::TabellenHostServices dienste;
  const Druckparameter parameter(dienste);
  // Filled beforehand so that an output left untouched shows up. The empty name2 and text3 must
  // have been written as empty.
  std::string name1 = "alt", name2 = "alt", text1 = "alt", text2 = "alt", text3 = "alt";
  EXPECT_EQ(parameter.getFinanzamt("9198", name1, name2, text1, text2, text3), 0);
  EXPECT_EQ(name1, "Finanzamt Musterstadt-Nord");
  EXPECT_EQ(name2, "");
  EXPECT_EQ(text1, "Nordring 3");
  EXPECT_EQ(text2, "81001 Musterstadt");
  EXPECT_EQ(text3, "");
  // The number has to match as a whole: 91980 begins with the known 9198 and is still not found.
  // On failure name1 is emptied, so no name from an earlier lookup can reach the print.
  for (const char* unbekannt : {"9999", "", "91980", "../x"}) {
    SCOPED_TRACE(unbekannt);
    name1 = "alt";
    EXPECT_NE(parameter.getFinanzamt(unbekannt, name1, name2, text1, text2, text3), 0);
    EXPECT_EQ(name1, "");
  }
  struct Fall {
    std::string steuernummer;
    int code;
    std::string gedruckt;
  };
  // The 13 digits are cut by the state at their start. 9198012345678 splits into 9, 198, 0, 123
  // and 45678; the leading 9 and the 0 in fifth place drop out, leaving 198/123/45678. That 0 is
  // required, so 9198112345678 is refused. Other states group differently: 5133008151234 gives
  // 133/0815/1234, and 2613012345678 gets a 0 in front and blanks instead of slashes.
  const std::vector<Fall> faelle = {
      {"9198012345678", 0, "198/123/45678"},
      {"5133008151234", 0, "133/0815/1234"},
      {"2613012345678", 0, "013 123 45678"},
      {"2101012345678", 0, "01/123/45678"},
      // Not in the unified form, or a state the table does not know.
      {"1198012345678", 1, ""},
      {"9198112345678", 1, ""},
      {"919801234567", 1, ""},
      {"91980123456789", 1, ""},
      {"198/123/45678", 1, ""},
      {"91980123456x8", 1, ""},
      {"", 1, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.steuernummer);
    std::string gedruckt = "alt";
    EXPECT_EQ(parameter.konvertiereSteuernummer(f.steuernummer, gedruckt), f.code);
    // A refused number empties the output instead of leaving the old text in it.
    EXPECT_EQ(gedruckt, f.gedruckt);
  }
}

TEST(DriverHost, LoggerKeepsItsLevelAndTheProgressLineOnlyOnATerminal) {
  std::ostringstream aus;
  // With false the line counts as not on a terminal: zeige and loesche then write nothing, and
  // only the log lines reach the stream. The logger's threshold of 3 lets 3 and 4 through and
  // drops 2.
  Terminalzeile zeile(aus, false);
  StderrLogger logger(3, zeile);
  logger.log(2, "leise");
  logger.log(3, "Warnung");
  logger.log(4, "Fehler");
  zeile.zeige("[1/2] a.xml");
  zeile.loesche();
  EXPECT_EQ(aus.str(), "[WARN] Warnung\n[ERROR] Fehler\n");

  // On a terminal a line takes the progress line away; it is cleared only
  // while it shows.
  std::ostringstream terminal;
  Terminalzeile aktiv(terminal, true);
  StderrLogger terminalLogger(0, aktiv);
  aktiv.zeige("[1/2] a.xml");
  terminalLogger.log(0, "Zeile");
  // Writes nothing, because the log line before it has already taken the progress line away.
  aktiv.loesche();
  aktiv.zeige("[2/2] b.xml");
  aktiv.loesche();
  // The carriage return goes to the start of the line and the escape sequence erases to its end.
  // It comes before each progress line, before the log line that displaces the first one, and once
  // at the end for the last loesche. Between the log line and [2/2] it stands only once, which
  // proves that the loesche in between was silent.
  EXPECT_EQ(terminal.str(), "\r\033[K[1/2] a.xml\r\033[K[TRACE] Zeile\n\r\033[K[2/2] b.xml\r\033[K");
}

}  // namespace
