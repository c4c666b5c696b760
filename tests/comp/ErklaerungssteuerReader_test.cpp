/*
 * Runs the reader for annual tax declarations over XML texts in its two forms, readJeb and
 * readNds, and compares return code, log lines, progress reports, byte range and stored values
 * with exact expectations. A text comes from a fixture or is wrapped around a few lines by jeb()
 * or nds(), goes into a Lauf, and lies() performs one read and copies the outcome before the fake
 * host goes away. Table tests describe each input as a Fall and leave the common checks to
 * pruefe(); the others inspect the Lauf themselves or drive the reader directly. Expected messages
 * carry line and column, so changing the text of a helper shifts the numbers in many expectations.
 */
#include "comp/tavoqor2/ErklaerungssteuerReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "tests/support/FakeErklMeta.h"
#include "tests/support/RecordingHost.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeCase;
using ust_test::FakeErklMeta;
using ust_test::HostFixture;
using ust_test::LogLine;
using ust_test::ProgressCall;

// Returns the bytes of a fixture as they are. Binary mode keeps the line ends as stored, which
// matters because ranges and progress are compared as byte offsets. A missing file is not reported
// here: nothing is inserted into the stream, the result is an empty string, and the trouble shows
// only in the checks of the caller.
std::string datei(const std::string& name) {
  std::ifstream in(std::string(UST_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A JEB case whose field lines begin at line 7.
std::string jeb(const std::string& felder) {
  // The wrapper puts exactly six lines before the fields. Columns in the expected messages count
  // from 1 and, for an ordinary tag, name the position just behind it. A Feld tag with a
  // seven-digit nr, lfdNr 1, index 1 and a one-letter wert is 49 characters long, so its messages
  // say Spalte 50; with index 01 it is 50 long and they say Spalte 51.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Transfer><DatenTeil>\n"
         "<Nutzdatenblock>\n"
         "<NutzdatenHeader><NutzdatenTicket>T1</NutzdatenTicket></NutzdatenHeader>\n"
         "<Nutzdaten><Jahressteuererklaerung version=\"2\">\n"
         "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr>1</StNr></Vorsatz>\n" +
         felder +
         "</Jahressteuererklaerung></Nutzdaten>\n"
         "</Nutzdatenblock>\n"
         "</DatenTeil></Transfer>\n";
}

// An NDS case whose form lines begin at line 4.
std::string nds(const std::string& vordrucke) {
  // Unlike jeb(), this wrapper has no XML declaration, no header and no DatenTeil around the
  // block. Without a DatenTeil a read stores an empty range, so a test of the range has to add
  // one. Fields passed in need a Vordruck around them, because in this form lfdNr is taken from
  // there and not from the Feld.
  return "<Nutzdatenblock>\n"
         "<Nutzdaten><Jahressteuererklaerung version=\"1\">\n"
         "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr>1</StNr></Vorsatz>\n" +
         vordrucke +
         "</Jahressteuererklaerung></Nutzdaten>\n"
         "</Nutzdatenblock>\n";
}

// The lambda fills the table on the first call, and the same object serves every later read in
// this program. A test that added a field to it would change the outcome of the tests that run
// afterwards.
FakeErklMeta& meta() {
  static FakeErklMeta m = [] {
    FakeErklMeta f;
    // Values of these fields are stored under the path given here. 7777777 is known but has an
    // empty path, which leads to the warning about the Feldwert-Typ and to storage under the bare
    // number. Numbers such as 9999999, 1111111 and 2222222 must stay out of the table, because
    // tests use them as unknown fields.
    f.feld("3000601", "/USt2A/Allgemeine_Angaben/3000601");
    f.feld("3000013", "/USt2A/Nicht_zugeordnet/3000013");
    f.feld("3003303", "/UR/Umsaetze/3003303");
    f.feld("0100070", "/ESt1A/Nicht_zugeordnet/0100070");
    f.feld("7777777", "");
    return f;
  }();
  return m;
}

// Every value as "path (lfdNr,index) @usb = value", the usb as text.
std::vector<std::string> werte(const QORDaten& d) {
  // The result keeps the order of getWerte(), which by the expectations below is path, then Usb,
  // then lfdNr and index: (4,1) with @-2 stands before (1,1) with @1. A Usb delivered as -2 and a
  // missing Usb both print as @-2, so a test that has to tell them apart must ask getWert().
  std::vector<std::string> out;
  for (const auto& [id, wert] : d.getWerte()) {
    // rfind with start position 0 is a prefix test. The values of the Vorsatz lie in the same map
    // as the fields and would otherwise turn up in every list. A field whose nr begins with this
    // prefix is left out as well, so its value has to be checked through a getter.
    if (id.getName().rfind("/Vorsatzdat/", 0) == 0) continue;
    out.push_back(id.getName() + " (" + std::to_string(id.getIndizes()[0]) + "," +
                  std::to_string(id.getIndizes()[1]) + ") @" + usbText(id.getUsb()) + " = " + wert);
  }
  return out;
}

// Holds one read and what remains of it. tavoCase carries the input and the data the reader
// stores; block points into that data and is valid only as long as this object keeps it. code
// starts at -1 and block at null, so a Lauf that was not run cannot pass for a successful one.
struct Lauf {
  std::int32_t code = -1;
  FakeCase tavoCase;
  std::vector<std::string> warnungen;
  std::vector<std::string> fehler;
  std::vector<ProgressCall> progress;
  int progressDeleted = 0;
  std::string errorText;
  const QORErklDaten* block = nullptr;
  explicit Lauf(std::string xml) : tavoCase(std::move(xml)) {}
};

void lies(Lauf& lauf, bool ndsForm) {
  // The host is created before the reader and destroyed after it, so log lines and progress
  // reports have a receiver during the whole read. It ends with this function, which is why
  // everything a test compares is copied into lauf first.
  HostFixture host;
  tavo::plugin2::iface::IHostContext context;
  ErklaerungssteuerReader reader(&context);
  lauf.code = ndsForm ? reader.readNds(&lauf.tavoCase, &meta()) : reader.readJeb(&lauf.tavoCase, &meta());
  // Warnings are logged at level 3 and the failure message at level 4. The entry and exit traces
  // use level 2 and therefore appear in neither list.
  lauf.warnungen = host.logger.texts(3);
  lauf.fehler = host.logger.texts(4);
  lauf.progress = host.progress;
  lauf.progressDeleted = host.progressDeleted;
  lauf.errorText = reader.getErrorText();
  // A dynamic_cast of a null pointer gives null, so a read that stored nothing simply leaves block
  // unset. It also stays null when the list does not hold exactly one entry, or holds one of
  // another type. A test that finds block set has thereby checked the count of one too.
  if (auto* liste = dynamic_cast<QORNutzdatenListe*>(lauf.tavoCase.getNutzdaten())) {
    if (liste->size() == 1) lauf.block = dynamic_cast<const QORErklDaten*>(liste->at(0));
  }
}

TEST(ErklaerungssteuerReader, ReadsTheWholeJebCase) {
  Lauf lauf(datei("jeb_basis.xml"));
  lies(lauf, false);
  ASSERT_EQ(lauf.code, 0) << lauf.errorText;
  // The streamed front() is evaluated only when the check fails, and then the list has at least
  // one entry; an empty vector is not touched.
  EXPECT_TRUE(lauf.warnungen.empty()) << lauf.warnungen.front();
  EXPECT_TRUE(lauf.fehler.empty());
  EXPECT_EQ(lauf.tavoCase.calls, (std::vector<std::string>{"setNutzdaten", "setNutzdatenRange"}));
  ASSERT_NE(lauf.block, nullptr);
  const QORErklDaten& b = *lauf.block;
  EXPECT_EQ(b.getName(), "");
  EXPECT_EQ(b.getHeaderVersion(), "11");
  EXPECT_EQ(b.getNutzdatenTicket(), "T-4711");
  EXPECT_EQ(b.getEmpfaengerId(), "F");
  EXPECT_EQ(b.getEmpfaenger(), "9198");
  EXPECT_EQ(b.getProduktName(), "Steuerprogramm");
  EXPECT_EQ(b.getProduktVersion(), "3.1");
  EXPECT_EQ(b.getDatenLieferant(), "Lieferant & Sohn");
  EXPECT_EQ(b.getVersionsnummerDatensatz(), "2");
  EXPECT_EQ(b.getUnterfallart(), "50");
  EXPECT_EQ(b.getOrdNrArt(), "S");
  EXPECT_EQ(b.getVorgang(), "01");
  EXPECT_EQ(b.getStNr(), "9198012345678");
  EXPECT_EQ(b.getID(), "12345678901");
  EXPECT_EQ(b.getIDEhefrau(), "");
  EXPECT_EQ(b.getZeitraum(), "2015");
  EXPECT_EQ(b.getErstelldatum(), "20150305");
  EXPECT_EQ(b.getErstellzeit(), "101112");
  EXPECT_EQ(b.getAbsName(), "Müller GmbH");
  EXPECT_EQ(b.getAbsStr(), "Hauptstr. 1");
  EXPECT_EQ(b.getAbsPlz(), "80331");
  EXPECT_EQ(b.getAbsOrt(), "München");
  EXPECT_EQ(b.getCopyright(), "(C) Muster");
  EXPECT_EQ(b.getBescheid(), "ja");
  EXPECT_EQ(b.getArtRueckuebermittlung(), "INTERNET");
  EXPECT_EQ(b.getSchluesselRueckuebermittlung(), "ABCDEF");
  EXPECT_EQ(b.getAdresseRueckuebermittlung(), " a@b.de ");  // as delivered, not trimmed
  EXPECT_EQ(b.getTeleNummer(), "");
  // 3003303 (1,1) occurs three times without being a duplicate, because the Usb is part of the
  // key: it has one value each under -2, 1 and 2.
  EXPECT_EQ(werte(b), (std::vector<std::string>{
                          "/UR/Umsaetze/3003303 (1,1) @-2 = minus zwei",
                          "/UR/Umsaetze/3003303 (4,1) @-2 = ohne",
                          "/UR/Umsaetze/3003303 (1,1) @1 = 100",
                          "/UR/Umsaetze/3003303 (1,2) @1 = 200",
                          "/UR/Umsaetze/3003303 (1,1) @2 = 300",
                          "/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = Muster <1>",
                          "/USt2A/Nicht_zugeordnet/3000013 (1,1) @-2 = 2",
                      }));
  // The delivered -2 is the smallest integer, apart from "none".
  EXPECT_EQ(b.getWert(QORIdentifier("/UR/Umsaetze/3003303", {1, 1}, INT_MIN)), "minus zwei");
  // A plain -2 in the identifier is a different key from a delivered -2, which is filed under
  // INT_MIN. Nothing lies under this key, and the lookup answers with an empty string instead of
  // failing. With one key for both, a field in Usb -2 and the same field without Usb would
  // collide.
  EXPECT_EQ(b.getWert(QORIdentifier("/UR/Umsaetze/3003303", {1, 1}, -2)), "");
  EXPECT_EQ(b.getFeldBezeichnung(QORIdentifier("/UR/Umsaetze/3003303", {1, 1}, INT_MIN)), "3003303/1.1@-2");
  EXPECT_EQ(b.getPrivateKennnummer(QORIdentifier("/USt2A/Allgemeine_Angaben/3000601")), "P-1");
  EXPECT_EQ(b.getPrivateKennnummern().size(), 1u);

  // A value whose Usb text cannot be used is kept out of getWerte() and listed here with that
  // text, once per field, so the same pair may occur twice. The text -2147483648 fits into 32 bits
  // but lands here too, since INT_MIN already serves as the key of a delivered -2.
  std::vector<std::string> nichtLesbar;
  for (const auto& [id, usb] : b.getNotParsableUntersachbereiche())
    nichtLesbar.push_back(id.toKurzform() + " " + usb);
  EXPECT_EQ(nichtLesbar,
            (std::vector<std::string>{"3003303/2.1 abc", "3003303/2.1 abc", "3003303/3.1 -2147483648"}));

  // The range: from just behind <DatenTeil> to just behind </Nutzdatenblock>.
  const std::string& input = lauf.tavoCase.getInput();
  const std::size_t von = input.find("<DatenTeil>") + std::string("<DatenTeil>").size();
  const std::size_t bis = input.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  EXPECT_EQ(lauf.tavoCase.rangeOffset(), static_cast<std::int64_t>(von));
  EXPECT_EQ(lauf.tavoCase.rangeText(), input.substr(von, bis - von));
  EXPECT_EQ(lauf.tavoCase.rangeText().substr(0, 20), "\n    <Nutzdatenblock");

  // Three reports are expected: the start, the first field and the end. 13 is the length of the
  // text searched for, which moves the offset from its first character to just behind the tag. A
  // second field report would need at least 129 fields.
  const int len = static_cast<int>(input.size());
  EXPECT_EQ(
      lauf.progress,
      (std::vector<ProgressCall>{
          {10, 0, len}, {10, static_cast<int>(input.find("alias=\"P-1\"/>") + 13), len}, {10, len, len}}));
  EXPECT_EQ(lauf.progressDeleted, 1);
}

TEST(ErklaerungssteuerReader, ReadsTheWholeNdsCase) {
  Lauf lauf(datei("nds_basis.xml"));
  lies(lauf, true);
  ASSERT_EQ(lauf.code, 0) << lauf.errorText;
  EXPECT_TRUE(lauf.warnungen.empty());
  ASSERT_NE(lauf.block, nullptr);
  const QORErklDaten& b = *lauf.block;
  EXPECT_EQ(b.getNutzdatenTicket(), "N-1");
  EXPECT_EQ(b.getEmpfaengerId(), "L");
  EXPECT_EQ(b.getEmpfaenger(), "9");
  EXPECT_EQ(b.getTeleNummer(), "X7K");
  EXPECT_EQ(b.getOrdNrArt(), "O");
  EXPECT_EQ(b.getVersionsnummerDatensatz(), "1");
  EXPECT_EQ(werte(b), (std::vector<std::string>{
                          "/UR/Umsaetze/3003303 (1,1) @-2 = u-2",
                          "/UR/Umsaetze/3003303 (1,1) @1 = u1",
                          "/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = eins",
                          "/USt2A/Allgemeine_Angaben/3000601 (2,1) @-2 = zwei",
                      }));
  // The NDS form files a delivered -2 under INT_MIN in the same way as the JEB form, although here
  // the Usb comes from a Kz inside the field.
  EXPECT_EQ(b.getWert(QORIdentifier("/UR/Umsaetze/3003303", {1, 1}, INT_MIN)), "u-2");
  // Without a DatenTeil the range has no end: the case gets an empty range.
  EXPECT_EQ(lauf.tavoCase.rangeOffset(), 0);
  EXPECT_EQ(lauf.tavoCase.range.length, 0);
}

// One row of a table test. Texts are compared whole: fehler includes the prefix "XML Reader: ",
// while the warnings are logged without it. Rows that expect a failure leave out the values, since
// pruefe() looks at them only when code is 0.
struct Fall {
  const char* name;
  bool nds;
  std::string xml;
  std::int32_t code;
  std::vector<std::string> warnungen;  // level 3, in order
  std::string fehler;                  // the level-4 line, empty for none
  std::vector<std::string> werte;      // values of a successful read

  Fall(const char* n, bool f, std::string x, std::int32_t c, std::vector<std::string> w, std::string e,
       std::vector<std::string> v = {})
      : name(n),
        nds(f),
        xml(std::move(x)),
        code(c),
        warnungen(std::move(w)),
        fehler(std::move(e)),
        werte(std::move(v)) {}
};

void pruefe(const Fall& f) {
  // Adds the row name to every failure reported below, which would otherwise point only at this
  // shared function and not at the row.
  SCOPED_TRACE(f.name);
  Lauf lauf(f.xml);
  lies(lauf, f.nds);
  EXPECT_EQ(lauf.code, f.code);
  EXPECT_EQ(lauf.warnungen, f.warnungen);
  if (f.fehler.empty()) {
    EXPECT_TRUE(lauf.fehler.empty()) << lauf.fehler.front();
  } else {
    // A failed read has to log exactly one line at level 4, and getErrorText() has to return that
    // same text.
    EXPECT_EQ(lauf.fehler, std::vector<std::string>{f.fehler});
    EXPECT_EQ(lauf.errorText, f.fehler);
  }
  if (f.code == 0) {
    // The data must be handed to the case before its range, and each of them once; an extra call
    // fails the comparison as much as a missing one.
    EXPECT_EQ(lauf.tavoCase.calls, (std::vector<std::string>{"setNutzdaten", "setNutzdatenRange"}));
    // ASSERT leaves only pruefe(), so the loop in the calling test goes on with the next row. It
    // also protects the dereference in the next line.
    ASSERT_NE(lauf.block, nullptr);
    EXPECT_EQ(werte(*lauf.block), f.werte);
  } else {
    // A failed read leaves the case as it was.
    EXPECT_TRUE(lauf.tavoCase.calls.empty());
    // No end report after a failure.
    ASSERT_FALSE(lauf.progress.empty());
    const int len = static_cast<int>(f.xml.size());
    // The start report is due even when the very first byte is unreadable, as in the row with a
    // single zero byte. The last report must not be the end report, or a failed read would look
    // like a finished one.
    EXPECT_EQ(lauf.progress.front(), ProgressCall(10, 0, len));
    EXPECT_NE(lauf.progress.back(), ProgressCall(10, len, len));
    // The progress object has to be released once on the failure path as well, exactly as after a
    // successful read.
    EXPECT_EQ(lauf.progressDeleted, 1);
  }
}

// Two fields are duplicates when path, Usb, lfdNr and index all agree. The numbers are compared
// after parsing: index 01 collides with index 1, though the message quotes 01 as delivered. lfdNr
// and index must be plain 32-bit numbers, so a leading blank, a letter and 2147483648, one above
// the largest value, are refused as not numeric. A Usb may carry a plus sign: +7 is stored as 7.
TEST(ErklaerungssteuerReader, FieldsOfTheJebForm) {
  // A missing index is noticed before a missing nr, and the number quoted in the message is the
  // last one read. A field with neither is therefore reported under the nr of the field before it:
  // the second Feld in that row is named 3000601. Unknown attributes are warned about before this
  // check, which is why the row with nrx expects a warning and a failure together.
  const std::string ur = "/UR/Umsaetze/3003303";
  // A number that meta() does not know, or knows without a path, costs a warning at each
  // occurrence but not the value, which is kept under the bare number. Expected values stand in
  // key order and not in document order. In the row with seven fields '/' sorts before '7' and '7'
  // before '9', so 7777777 precedes 9999999 although it was delivered later, and g moves up to the
  // other values of its path.
  const Fall faelle[] = {
      {"attributes in any order",
       false,
       jeb("<Feld wert=\"5\" index=\"2\" lfdNr=\"3\" nr=\"3000601\"/>\n"),
       0,
       {},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (3,2) @-2 = 5"}},
      {"same field in two Usb",
       false,
       jeb("<Usb nr=\"1\"><Feld nr=\"0100070\" lfdNr=\"1\" index=\"1\" wert=\"a\"/></Usb>\n"
           "<Usb nr=\"2\"><Feld nr=\"0100070\" lfdNr=\"1\" index=\"1\" wert=\"b\"/></Usb>\n"),
       0,
       {},
       "",
       {"/ESt1A/Nicht_zugeordnet/0100070 (1,1) @1 = a", "/ESt1A/Nicht_zugeordnet/0100070 (1,1) @2 = b"}},
      {"same field twice in one Usb",
       false,
       jeb("<Usb nr=\"1\"><Feld nr=\"0100070\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"
           "<Feld nr=\"0100070\" lfdNr=\"1\" index=\"1\" wert=\"b\"/></Usb>\n"),
       610301006,
       {},
       "XML Reader: Zeile 8 (Spalte 50): Feld 0100070 Usb 1 lfdNr 1 Index 1 doppelt vorhanden"},
      {"same field twice without Usb",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"
           "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"01\" wert=\"b\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 8 (Spalte 51): Feld 3000601 lfdNr 1 Index 01 doppelt vorhanden"},
      {"no lfdNr",
       false,
       jeb("<Feld nr=\"3000601\" index=\"1\" wert=\"a\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 40): Feld 3000601 hat kein Attribut lfdNr."},
      {"no nr",
       false,
       jeb("<Feld lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 37): Feld hat kein Attribut nr."},
      {"no index names the nr of the field before",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n<Feld lfdNr=\"1\" wert=\"a\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 8 (Spalte 27): Feld 3000601 hat kein Attribut index."},
      {"no wert",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 41): Feld 3000601 hat kein Attribut wert."},
      {"lfdNr with a blank",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\" 1\" index=\"1\" wert=\"a\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 51): lfdNr in Feld 3000601 nicht numerisch"},
      {"index not a number",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"x\" wert=\"a\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 50): Index in Feld 3000601 nicht numerisch"},
      {"index beyond 32 bits",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"2147483648\" wert=\"a\"/>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 59): Index in Feld 3000601 nicht numerisch"},
      {"unknown field number",
       false,
       jeb("<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"),
       0,
       {"Zeile 7 (Spalte 50): Feld 9999999 unbekannt"},
       "",
       {"9999999 (1,1) @-2 = a"}},
      {"field without path",
       false,
       jeb("<Feld nr=\"7777777\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"),
       0,
       {"Zeile 7 (Spalte 50): Feldwert-Typ vom Feld 7777777 unbekannt"},
       "",
       {"7777777 (1,1) @-2 = a"}},
      {"rows of one field, known, unknown and without path, each row on its own",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"
           "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"2\" wert=\"b\"/>\n"
           "<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"c\"/>\n"
           "<Feld nr=\"9999999\" lfdNr=\"1\" index=\"2\" wert=\"d\"/>\n"
           "<Feld nr=\"7777777\" lfdNr=\"1\" index=\"1\" wert=\"e\"/>\n"
           "<Feld nr=\"7777777\" lfdNr=\"1\" index=\"2\" wert=\"f\"/>\n"
           "<Feld nr=\"3000601\" lfdNr=\"2\" index=\"1\" wert=\"g\"/>\n"),
       0,
       {"Zeile 9 (Spalte 50): Feld 9999999 unbekannt", "Zeile 10 (Spalte 50): Feld 9999999 unbekannt",
        "Zeile 11 (Spalte 50): Feldwert-Typ vom Feld 7777777 unbekannt",
        "Zeile 12 (Spalte 50): Feldwert-Typ vom Feld 7777777 unbekannt"},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = a", "/USt2A/Allgemeine_Angaben/3000601 (1,2) @-2 = b",
        "/USt2A/Allgemeine_Angaben/3000601 (2,1) @-2 = g", "7777777 (1,1) @-2 = e", "7777777 (1,2) @-2 = f",
        "9999999 (1,1) @-2 = c", "9999999 (1,2) @-2 = d"}},
      {"an attribute that only begins with nr",
       false,
       jeb("<Feld nrx=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"),
       610301006,
       {"Zeile 7 (Spalte 51): Unbekanntes Feldattribut nrx  wird ignoriert"},
       "XML Reader: Zeile 7 (Spalte 51): Feld hat kein Attribut nr."},
      {"the first character reference beyond ASCII",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"&#x80;\"/>\n"),
       0,
       {},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = \xC2\x80"}},
      {"unknown field attribute",
       false,
       jeb("<Feld nr=\"3000601\" x=\"1\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"),
       0,
       {"Zeile 7 (Spalte 56): Unbekanntes Feldattribut x  wird ignoriert"},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = a"}},
      {"nested Usb",
       false,
       jeb("<Usb nr=\"1\"><Usb nr=\"2\"></Usb></Usb>\n"),
       610301006,
       {},
       "XML Reader: Zeile 7 (Spalte 25): Element Usb darf nicht verschachtelt werden"},
      {"unknown Usb attribute",
       false,
       jeb("<Usb nr=\"1\" art=\"x\"><Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"a\"/></Usb>\n"),
       0,
       {"Zeile 7 (Spalte 21): Unbekanntes Attribut art in Element Usb"},
       "",
       {ur + " (1,1) @1 = a"}},
      {"elements inside and outside Feld",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"><Kz/></Feld>\n<Bla/>\n"),
       0,
       {"Zeile 7 (Spalte 54): Unbekanntes Element Kz in Feld wird ignoriert",
        "Zeile 8 (Spalte 7): Unbekanntes Element Bla wird ignoriert"},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = a"}},
      {"a second private Kennnummer",
       false,
       jeb("<Usb nr=\"x\"><Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"a\" alias=\"K\"/>\n"
           "<Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"b\" alias=\"K\"/></Usb>\n"),
       610301006,
       {},
       "XML Reader: Unter /UR/Umsaetze/3003303 ist bereits eine private Kennnummer hinterlegt worden"},
      {"Usb -2 and the smallest integer",
       false,
       jeb("<Usb nr=\"-2\"><Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"a\"/></Usb>\n"
           "<Usb nr=\"+7\"><Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"b\"/></Usb>\n"),
       0,
       {},
       "",
       {ur + " (1,1) @-2 = a", ur + " (1,1) @7 = b"}},
  };
  // In the row with two aliases the Usb text x is no number, so the second field is not taken for
  // a duplicate although nr, lfdNr and index agree. The failure comes from the second alias for
  // the same path, and its message has no position. The character reference in another row becomes
  // C2 80, since 80 hex is the first code point that takes two bytes in UTF-8.
  for (const Fall& f : faelle) pruefe(f);
}

// The attribute bescheid in the schema-instance namespace is not the
// attribute bescheid.
const std::string kXsiBescheid =
    "<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung version=\"2\"><Vorsatz>\n"
    "<Rueckuebermittlung xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:bescheid=\"ja\">"
    "</Rueckuebermittlung></Vorsatz></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";

// Names are told apart by every unit: one that only resembles a name of the
// vocabulary (another case, a unit more or less, a letter beyond ASCII, a
// prefix, a long name) is another name, and its warning quotes it as it
// stands.
TEST(ErklaerungssteuerReader, NamesThatOnlyResembleTheVocabulary) {
  // A valid field behind the odd names shows that reading goes on after the warnings and that none
  // of those names disturbed the value.
  const std::string feld = "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n";
  const std::string lang(40, 'F');
  // The element x:Feld is read as a Feld: elements are matched by local name, so its value b is
  // stored and it gets no warning. Columns count characters and not bytes: the tag with the
  // accented letter moves the column from 22 to 29, seven positions, though it takes eight bytes.
  // All attribute warnings of one tag show the same column, because the position is the end of the
  // tag.
  const Fall faelle[] = {
      {"element names",
       false,
       jeb("<feld/><Fel/><Feldx/><F\xC3\xA9ld/><Usbb nr=\"1\"/><x:Feld xmlns:x=\"urn:x\" nr=\"3000601\" "
           "lfdNr=\"1\" "
           "index=\"2\" wert=\"b\"/><" +
           lang + "/>\n" + feld),
       0,
       {"Zeile 7 (Spalte 8): Unbekanntes Element feld wird ignoriert",
        "Zeile 7 (Spalte 14): Unbekanntes Element Fel wird ignoriert",
        "Zeile 7 (Spalte 22): Unbekanntes Element Feldx wird ignoriert",
        "Zeile 7 (Spalte 29): Unbekanntes Element F\xC3\xA9ld wird ignoriert",
        "Zeile 7 (Spalte 43): Unbekanntes Element Usbb wird ignoriert",
        "Zeile 7 (Spalte 153): Unbekanntes Element " + lang + " wird ignoriert"},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = a",
        "/USt2A/Allgemeine_Angaben/3000601 (1,2) @-2 = b"}},
      {"attribute names of a field",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\" Wert=\"b\" w\xC3\xA9rt=\"c\" wer=\"d\" "
           "Usb=\"1\" usb=\"2\"/>\n"),
       0,
       {"Zeile 7 (Spalte 92): Unbekanntes Feldattribut Wert  wird ignoriert",
        "Zeile 7 (Spalte 92): Unbekanntes Feldattribut w\xC3\xA9rt  wird ignoriert",
        "Zeile 7 (Spalte 92): Unbekanntes Feldattribut wer  wird ignoriert",
        "Zeile 7 (Spalte 92): Unbekanntes Feldattribut Usb  wird ignoriert",
        "Zeile 7 (Spalte 92): Unbekanntes Feldattribut usb  wird ignoriert"},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = a"}},
      {"a field whose only wert differs in case lacks its wert",
       false,
       jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" WERT=\"a\"/>\n"),
       610301006,
       {"Zeile 7 (Spalte 50): Unbekanntes Feldattribut WERT  wird ignoriert"},
       "XML Reader: Zeile 7 (Spalte 50): Feld 3000601 hat kein Attribut wert."},
      {"Vorsatz children by every unit",
       false,
       jeb("").replace(jeb("").find("<StNr>1</StNr>"), 14, "<StNr>1</StNr><stnr>2</stnr><StNrX>3</StNrX>"),
       0,
       {"Zeile 6 (Spalte 74): Unbekanntes Element stnr in Vorsatz wird ignoriert",
        "Zeile 6 (Spalte 89): Unbekanntes Element StNrX in Vorsatz wird ignoriert"},
       "",
       {}},
      {"NDS names",
       true,
       nds("<Vordruck lfdNr=\"1\" Name=\"x\"><Feld nr=\"3000601\" index=\"1\" wert=\"a\" Format=\"C\">"
           "<KZ usb=\"1\"/><Kz Usb=\"2\"/></Feld><vordruck/></Vordruck>\n"),
       0,
       {"Unbekanntes Attribut Name in Vordruck wird ignoriert",
        "Unbekanntes Feldattribut Format wird ignoriert",
        "Zeile 4 (Spalte 92): Unbekanntes Element KZ in Feld wird ignoriert",
        "Unbekanntes Attribut Usb in Kennzahl wird ignoriert",
        "Zeile 4 (Spalte 123): Unbekanntes Element vordruck in Vordruck wird ignoriert"},
       "",
       {"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = a"}},
  };
  // 14 is the length of the StNr element that the row on Vorsatz children replaces. Its second
  // call of jeb("") only finds the offset, which fits because both calls return equal text. In the
  // NDS row, Usb with a capital is not taken for usb, so the value is filed without a Usb and
  // prints as @-2. Attribute warnings of the NDS form carry no position.
  for (const Fall& f : faelle) pruefe(f);
}

// A unit beyond ASCII is told apart wherever it stands in a name (also one
// whose low byte spells the letter of a name of the vocabulary), and a text
// takes it in whole however many ASCII units come before it.
TEST(ErklaerungssteuerReader, UnitsBeyondAsciiInNamesAndTexts) {
  // The lengths lie on both sides of 256 and 32: a letter beyond ASCII follows 255 or 600 ASCII
  // characters, one value is exactly 256 long, and two unknown element names have 31 and 32
  // characters.
  const std::string a255(255, 'a');
  const std::string a256(256, 'a');
  const std::string a600(600, 'a');
  const std::string lang31(31, 'F');
  const std::string lang32(32, 'F');
  const std::string pfad = "/USt2A/Allgemeine_Angaben/3000601";
  // The odd letters in the names are U+0146, U+0174 and U+0172. Their low bytes 46, 74 and 72 hex
  // are F, t and r, so a comparison that dropped the high byte would read Feld, Vorsatz and nr.
  // The first literal is split after \x86 because a hex escape takes in every hex digit that
  // follows, and the e of "eld" is one.
  Lauf lauf(jeb("<\xC5\x86"
                "eld/><Vorsa\xC5\xB4z/><" +
                lang31 + "/><" + lang32 +
                "/>\n"
                "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"" +
                a255 + "\xC3\xBC\" n\xC5\xB2=\"x\"/>\n<Feld nr=\"3000601\" lfdNr=\"1\" index=\"2\" wert=\"" +
                a256 + "\"/>\n<Feld nr=\"3000601\" lfdNr=\"1\" index=\"3\" wert=\"" + a600 + "\xC3\xBC" +
                a256 + "\"/>\n")
                .replace(jeb("").find("<StNr>1</StNr>"), 14,
                         "<StNr>1</StNr><AbsName>" + a600 + "\xC3\xBC</AbsName>"));
  lies(lauf, false);
  EXPECT_EQ(lauf.code, 0);
  // Spalte 312 adds up from 45 characters up to and including the opening quote of wert, 256 of
  // value, the closing quote, 7 for the blank and the odd attribute and 2 for the end of the tag,
  // plus 1 for the position behind it. The ü counts as one column although it takes two bytes.
  EXPECT_EQ(lauf.warnungen, (std::vector<std::string>{
                                "Zeile 7 (Spalte 8): Unbekanntes Element \xC5\x86"
                                "eld wird ignoriert",
                                "Zeile 7 (Spalte 18): Unbekanntes Element Vorsa\xC5\xB4z wird ignoriert",
                                "Zeile 7 (Spalte 52): Unbekanntes Element " + lang31 + " wird ignoriert",
                                "Zeile 7 (Spalte 87): Unbekanntes Element " + lang32 + " wird ignoriert",
                                "Zeile 8 (Spalte 312): Unbekanntes Feldattribut n\xC5\xB2  wird ignoriert"}));
  ASSERT_NE(lauf.block, nullptr);
  EXPECT_EQ(werte(*lauf.block), (std::vector<std::string>{
                                    pfad + " (1,1) @-2 = " + a255 + "\xC3\xBC", pfad + " (1,2) @-2 = " + a256,
                                    pfad + " (1,3) @-2 = " + a600 + "\xC3\xBC" + a256}));
  EXPECT_EQ(lauf.block->getAbsName(), a600 + "\xC3\xBC");
}

// Everything a field reports comes in document order with the rest: its
// warnings before those of later elements, its failure before any later
// failure (the parse ends there, nothing after it is reported), and the
// Vorsatz values, which are values of the block too, before or after it as
// they stand.
TEST(ErklaerungssteuerReader, WhatFieldsReportComesInDocumentOrder) {
  const std::string doppelt =
      "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"
      "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"b\"/>\n";
  const std::string dieFehlerMeldung =
      "XML Reader: Zeile 8 (Spalte 50): Feld 3000601 lfdNr 1 Index 1 doppelt vorhanden";
  // 10001 start tags, one level more than the reader accepts, and none of them closed. Only
  // because the duplicate ends the parse first does its row not report the depth.
  std::string tief;
  for (int i = 0; i < 10001; ++i) tief += "<a>";
  // Serves as the nr of a Feld. meta() does not know it, so the value is stored under this very
  // text, which is also the name of the StNr taken from the Vorsatz. With lfdNr 1, index 1 and no
  // Usb the two identifiers coincide.
  const std::string stNr = "/Vorsatzdat/Vorsatzdaten/StNr";
  const std::string vorsatz =
      "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr>1</StNr></Vorsatz>\n";
  const auto ohneVorsatz = [&](const std::string& felder) {
    std::string xml = jeb(felder);
    return xml.replace(xml.find(vorsatz), vorsatz.size(), "");
  };
  // In the last two rows the tag has 45 characters besides its nr, and the column lies one behind
  // the tag, hence 46 plus the length of the nr. For the 29 characters of stNr that gives Spalte
  // 75.
  const Fall faelle[] = {
      {"warnings of fields and elements interleaved",
       false,
       jeb("<Feld nr=\"1111111\" lfdNr=\"1\" index=\"1\" wert=\"a\"/><x/>\n"
           "<Feld nr=\"7777777\" lfdNr=\"1\" index=\"1\" wert=\"b\"/><y/>\n"
           "<Feld nr=\"2222222\" lfdNr=\"1\" index=\"1\" wert=\"c\"/>\n"),
       0,
       {"Zeile 7 (Spalte 50): Feld 1111111 unbekannt",
        "Zeile 7 (Spalte 54): Unbekanntes Element x wird ignoriert",
        "Zeile 8 (Spalte 50): Feldwert-Typ vom Feld 7777777 unbekannt",
        "Zeile 8 (Spalte 54): Unbekanntes Element y wird ignoriert",
        "Zeile 9 (Spalte 50): Feld 2222222 unbekannt"},
       "",
       {"1111111 (1,1) @-2 = a", "2222222 (1,1) @-2 = c", "7777777 (1,1) @-2 = b"}},
      {"a duplicate ends the parse before later warnings",
       false,
       jeb(doppelt + "<Feld nr=\"1111111\" lfdNr=\"1\" index=\"1\" wert=\"a\"/><x/>\n"),
       610301006,
       {},
       dieFehlerMeldung},
      {"a duplicate comes before a later well-formedness error",
       false,
       jeb(doppelt + "<Feld nr=\"3000601\" lfdNr=\"2\" index=\"1\" wert=\"a\"></Fled>\n"),
       610301006,
       {},
       dieFehlerMeldung},
      {"a duplicate comes before a later nesting too deep",
       false,
       jeb(doppelt + tief),
       610301006,
       {},
       dieFehlerMeldung},
      {"a duplicate comes before a later field without its numbers",
       false,
       jeb(doppelt + "<Feld nr=\"3000601\" lfdNr=\"x\" index=\"1\" wert=\"a\"/>\n"),
       610301006,
       {},
       dieFehlerMeldung},
      {"a second private number comes before a later well-formedness error",
       false,
       jeb("<Usb nr=\"x\"><Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"a\" alias=\"K\"/>\n"
           "<Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"b\" alias=\"K\"/></Usb>\n<a></b>"),
       610301006,
       {},
       "XML Reader: Unter /UR/Umsaetze/3003303 ist bereits eine private Kennnummer hinterlegt worden"},
      {"a field before the Vorsatz value of its identifier is overwritten by it",
       false,
       ohneVorsatz("<Feld nr=\"" + stNr + "\" lfdNr=\"1\" index=\"1\" wert=\"feld\"/>\n" + vorsatz),
       0,
       {"Zeile 6 (Spalte " + std::to_string(46 + stNr.size()) + "): Feld " + stNr + " unbekannt"},
       "",
       {}},
      {"a field after the Vorsatz value of its identifier is a duplicate",
       false,
       jeb("<Feld nr=\"" + stNr + "\" lfdNr=\"1\" index=\"1\" wert=\"feld\"/>\n"),
       610301006,
       {"Zeile 7 (Spalte " + std::to_string(46 + stNr.size()) + "): Feld " + stNr + " unbekannt"},
       "XML Reader: Zeile 7 (Spalte " + std::to_string(46 + stNr.size()) + "): Feld " + stNr +
           " lfdNr 1 Index 1 doppelt vorhanden"},
  };
  for (const Fall& f : faelle) pruefe(f);

  // The Vorsatz value that came after the field is the one kept.
  Lauf lauf(ohneVorsatz("<Feld nr=\"" + stNr + "\" lfdNr=\"1\" index=\"1\" wert=\"feld\"/>\n" + vorsatz));
  lies(lauf, false);
  ASSERT_NE(lauf.block, nullptr);
  EXPECT_EQ(lauf.block->getStNr(), "1");
}

// A document without any block still succeeds and stores one block without values. A Feld outside
// a declaration is checked all the same, but its attributes are not taken over: the message shows
// an empty number and complains about lfdNr although nr was given. A second Nutzdatenblock and a
// second Nutzdaten have return codes of their own; a second Jahressteuererklaerung shares
// 610301006 with the other failures.
TEST(ErklaerungssteuerReader, EnvelopeAndVorsatz) {
  // Some elements are warned about twice. TeleNummer is reported behind its start tag as unknown
  // and behind its end tag with its text, hence columns 90 and 104. Fremd directly under Nutzdaten
  // gets two warnings at one position. A prefixed attribute is quoted by its local name, as with
  // schemaLocation, and the xmlns declaration beside it causes no warning.
  const Fall faelle[] = {
      {"no Nutzdatenblock at all",
       false,
       "<a><Feld nr=\"1\"/></a>",
       610301006,
       {},
       "XML Reader: Zeile 1 (Spalte 18): lfdNr in Feld  nicht numerisch"},
      {"an empty document element", false, "<a/>", 0, {}, "", {}},
      {"two Nutzdatenblock",
       false,
       "<DatenTeil>\n<Nutzdatenblock></Nutzdatenblock>\n<Nutzdatenblock></Nutzdatenblock>\n</DatenTeil>",
       610301110,
       {},
       "XML Reader: Zeile 3 (Spalte 17): Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser "
       "Datenart nicht erlaubt."},
      {"two Nutzdaten",
       false,
       "<Nutzdatenblock>\n<Nutzdaten></Nutzdaten>\n<Nutzdaten></Nutzdaten>\n</Nutzdatenblock>",
       610301109,
       {},
       "XML Reader: Zeile 3 (Spalte 12): Zu Viele Nutzdaten Elemente gefunden"},
      {"two Jahressteuererklaerung",
       false,
       "<Nutzdatenblock><Nutzdaten>\n<Jahressteuererklaerung/>\n<Jahressteuererklaerung/>\n</Nutzdaten></"
       "Nutzdatenblock>",
       610301006,
       {},
       "XML Reader: Zeile 3 (Spalte 26): Zu Viele Jahressteuererklaerung Elemente gefunden"},
      {"nested Nutzdatenblock",
       false,
       "<Nutzdatenblock>\n<Nutzdatenblock/>\n</Nutzdatenblock>",
       610301006,
       {},
       "XML Reader: Zeile 2 (Spalte 18): Element Nutzdatenblock darf nicht verschachtelt werden"},
      {"unknown header elements",
       false,
       "<Nutzdatenblock><NutzdatenHeader x=\"1\">\n"
       "<NutzdatenTicket y=\"2\">T</NutzdatenTicket><Empfaenger id=\"F\" z=\"3\">1</Empfaenger>\n"
       "<Hersteller a=\"1\"><Marke/></Hersteller>\n"
       "<RC>1</RC><Zusatz/><Foo/>\n"
       "</NutzdatenHeader><Bar/></Nutzdatenblock>",
       0,
       {"Zeile 1 (Spalte 40): Unbekanntes Attribut x in Element Nutzdatenheader",
        "Zeile 2 (Spalte 24): Unbekanntes Attribut y in NutzdatenTicket wird ignoriert",
        "Zeile 2 (Spalte 68): Unbekanntes Attribut z in Element Empfaenger",
        "Zeile 3 (Spalte 19): Unbekanntes Attribut a in Hersteller wird ignoriert",
        "Zeile 3 (Spalte 27): Unbekanntes Element Marke in Hersteller wird ignoriert",
        "Zeile 4 (Spalte 5): Element RC soll nicht gesetzt werden - wird ignoriert",
        "Zeile 4 (Spalte 20): Element Zusatz wird ignoriert",
        "Zeile 4 (Spalte 26): Unbekanntes Element Foo Nutzdatenheader wird ignoriert",
        "Zeile 5 (Spalte 25): Unbekanntes Element Bar in Nutzdatenblock wird ignoriert"},
       "",
       {}},
      {"unknown declaration elements",
       false,
       "<Nutzdatenblock><Nutzdaten a=\"1\"><Fremd/>\n"
       "<Jahressteuererklaerung version=\"2\" b=\"2\"><Vorsatz c=\"3\"><StNr "
       "d=\"4\">1</StNr><TeleNummer>T</TeleNummer>\n"
       "<Rueckuebermittlung bescheid=\"ja\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
       "xsi:schemaLocation=\"u\"><Wer/></Rueckuebermittlung><Was/></Vorsatz>\n"
       "<Anders/></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>",
       0,
       {"Zeile 1 (Spalte 34): Unbekanntes Attribut a in Nutzdaten wird ignoriert",
        "Zeile 1 (Spalte 42): Unbekanntes Element : Fremd wird ignoriert",
        "Zeile 1 (Spalte 42): Unbekanntes Element Fremd in Nutzdaten wird ignoriert",
        "Zeile 2 (Spalte 43): Unbekanntes Attribut b in Element Jahressteuererklaerung",
        "Zeile 2 (Spalte 58): Unbekanntes Attribut c in Element Vorsatz",
        "Zeile 2 (Spalte 70): Unbekanntes Attribut d in StNr wird ignoriert",
        "Zeile 2 (Spalte 90): Unbekanntes Element TeleNummer in Vorsatz wird ignoriert",
        "Zeile 2 (Spalte 104): Element TeleNummer wird von Tavo gebildet und darf nicht übergeben werden. "
        "Wert T "
        "wird nicht verwendet.",
        "Zeile 3 (Spalte 112): Unbekanntes Attribut schemaLocation in Element Rueckuebermittlung",
        "Zeile 3 (Spalte 118): Unbekanntes Element Wer in Rückübermittlung wird ignoriert",
        "Zeile 3 (Spalte 145): Unbekanntes Element Was in Vorsatz wird ignoriert",
        "Zeile 4 (Spalte 10): Unbekanntes Element Anders wird ignoriert"},
       "",
       {}},
      {"a schema-instance bescheid on Rueckuebermittlung",
       false,
       kXsiBescheid,
       0,
       {"Zeile 2 (Spalte 93): Unbekanntes Attribut bescheid in Element Rueckuebermittlung"},
       "",
       {}},
      {"not well formed",
       false,
       "<Nutzdatenblock>\n<Nutzdaten></Nutzdatenblock>",
       610301006,
       {},
       "XML Reader: Zeile 2 (Spalte 23) : unterminated end tag 'Nutzdaten'"},
      {"bytes that are no UTF-8",
       false,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3</a>",
       610301006,
       {},
       "XML Reader: Zeile 1 (Spalte 39) : invalid byte '<' at position 2 of a 2-byte sequence"},
      {"an unknown encoding",
       false,
       "<?xml version=\"1.0\" encoding=\"FOO-BAR\"?><a/>",
       610301006,
       {},
       "XML Reader: Zeile 1 (Spalte 41) : unable to create converter for 'FOO-BAR' encoding"},
      {"no XML at all",
       false,
       std::string(1, '\0'),
       610301006,
       {},
       "XML Reader: Zeile 1 (Spalte 1) : invalid document structure"},
  };
  // Syntax errors put a blank before the colon behind the position, while failures in the content
  // do not, so the two kinds of row are not interchangeable. The input of the last row is built
  // with a count, because a plain literal of a zero byte would give an empty string.
  for (const Fall& f : faelle) pruefe(f);
  // The table row proves only the warning. This second read shows that the value "ja" did not
  // reach the block.
  Lauf xsi(kXsiBescheid);
  lies(xsi, false);
  ASSERT_NE(xsi.block, nullptr);
  EXPECT_EQ(xsi.block->getBescheid(), "");
}

// In this form the key of a value is put together from three elements: lfdNr from the Vordruck, nr
// and index from the Feld, the Usb from an optional Kz inside it. Leaving lfdNr off the Vordruck
// therefore surfaces only at the field, as not numeric.
TEST(ErklaerungssteuerReader, FieldsOfTheNdsForm) {
  const std::string ur = "/UR/Umsaetze/3003303";
  // The limit of one Kz applies to each Feld anew, and its Usb must not carry over: in the row
  // with three fields the last has no Kz and is stored as @-2. It is listed first because the Usb
  // sorts before the index. An lfdNr of 9 on the Feld is ignored with a warning, and the value
  // stays at (1,1) as its Vordruck says.
  const Fall faelle[] = {
      {"a Vordruck without lfdNr",
       true,
       nds("<Vordruck><Feld nr=\"3000601\" index=\"1\" wert=\"a\"/></Vordruck>\n"),
       610301006,
       {},
       "XML Reader: Zeile 4 (Spalte 50): lfdNr in Feld 3000601 nicht numerisch"},
      {"a second Kz in one Feld",
       true,
       nds("<Vordruck lfdNr=\"1\"><Feld nr=\"3003303\" index=\"1\" wert=\"a\"><Kz usb=\"1\"/><Kz "
           "usb=\"2\"/></Feld>"
           "</Vordruck>\n"),
       610301006,
       {},
       "XML Reader: Zeile 4 (Spalte 85): Zu Viele Kz Elemente gefunden"},
      {"one Kz in each of two fields",
       true,
       nds("<Vordruck lfdNr=\"1\"><Feld nr=\"3003303\" index=\"1\" wert=\"a\"><Kz usb=\"1\"/></Feld>\n"
           "<Feld nr=\"3003303\" index=\"2\" wert=\"b\"><Kz usb=\"1\"/></Feld><Feld nr=\"3003303\" "
           "index=\"3\" "
           "wert=\"c\"/></Vordruck>\n"),
       0,
       {},
       "",
       {ur + " (1,3) @-2 = c", ur + " (1,1) @1 = a", ur + " (1,2) @1 = b"}},
      {"attributes the NDS form does not know",
       true,
       nds("<Vordruck lfdNr=\"1\" v=\"1\"><Feld nr=\"3003303\" index=\"1\" wert=\"a\" lfdNr=\"9\"><Kz "
           "usb=\"1\" "
           "k=\"2\"><Tief/></Kz><Neben/></Feld><Fremd/></Vordruck>\n"),
       0,
       {"Unbekanntes Attribut v in Vordruck wird ignoriert", "Unbekanntes Feldattribut lfdNr wird ignoriert",
        "Unbekanntes Attribut k in Kennzahl wird ignoriert",
        "Zeile 4 (Spalte 100): Unbekanntes Element Tief in Kennzahl wird ignoriert",
        "Zeile 4 (Spalte 113): Unbekanntes Element Neben in Feld wird ignoriert",
        "Zeile 4 (Spalte 128): Unbekanntes Element Fremd in Vordruck wird ignoriert"},
       "",
       {ur + " (1,1) @1 = a"}},
      {"a Feld outside any Vordruck",
       true,
       nds("<Feld nr=\"3000601\" index=\"1\" wert=\"a\"/>\n"),
       610301006,
       {"Zeile 4 (Spalte 40): Unbekanntes Element Feld in Jahressteuer wird ignoriert"},
       "XML Reader: Zeile 4 (Spalte 40): lfdNr in Feld  nicht numerisch"},
      {"a Kz with Usb text abc",
       true,
       nds("<Vordruck lfdNr=\"1\"><Feld nr=\"3003303\" index=\"1\" wert=\"a\"><Kz "
           "usb=\"abc\"/></Feld></Vordruck>\n"),
       0,
       {},
       "",
       {}},
  };
  // The unreadable Usb text in the last row brings neither a warning nor a failure. The read
  // succeeds and the value is simply absent from the list.
  for (const Fall& f : faelle) pruefe(f);
}

TEST(ErklaerungssteuerReader, TakesTheEncodingFromTheDocument) {
  // The same case in ISO-8859-15 and in UTF-16 (little endian, with BOM):
  // every text reaches the data model as UTF-8.
  const std::string latin9 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung>"
      "<Vorsatz><AbsName>M\xFCller \xA4</AbsName></Vorsatz>"
      "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"Stra\xDF"
      "e\"/>"
      "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
  // This text has no XML declaration. The byte order mark FF FE alone tells the encoding and the
  // byte order.
  std::string utf16 = "\xFF\xFE";
  const std::u16string text =
      u"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung><Vorsatz><AbsName>M\u00FCller \u20AC</AbsName>"
      u"</Vorsatz><Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"Stra\u00DFe\"/>"
      u"</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
  // Each character of the text fits into one 16-bit unit and is written low byte first: the euro
  // sign 20AC becomes AC 20. A character beyond FFFF would arrive as two units, which this loop
  // would also write correctly.
  for (char16_t c : text) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  for (const std::string& xml : {latin9, utf16}) {
    Lauf lauf(xml);
    lies(lauf, false);
    ASSERT_EQ(lauf.code, 0) << lauf.errorText;
    ASSERT_NE(lauf.block, nullptr);
    EXPECT_EQ(lauf.block->getAbsName(), "M\xC3\xBCller \xE2\x82\xAC");
    EXPECT_EQ(werte(*lauf.block),
              std::vector<std::string>{"/USt2A/Allgemeine_Angaben/3000601 (1,1) @-2 = Stra\xC3\x9F"
                                       "e"});
  }
}

TEST(ErklaerungssteuerReader, ProgressEvery128thField) {
  std::string felder;
  for (int i = 1; i <= 300; ++i)
    felder += "<Feld nr=\"3003303\" lfdNr=\"1\" index=\"" + std::to_string(i) + "\" wert=\"" +
              std::to_string(i) + "\"/>\n";
  Lauf lauf(jeb(felder));
  lies(lauf, false);
  ASSERT_EQ(lauf.code, 0) << lauf.errorText;
  const std::string& input = lauf.tavoCase.getInput();
  // The offset just behind the start tag of field n.
  auto hinter = [&](int n) {
    // The closing quote and the blank belong to the search text; without them 1 would also match
    // the beginning of 10 or 129. The 2 added below skips the end of the tag.
    const std::size_t pos = input.find("index=\"" + std::to_string(n) + "\" ");
    return static_cast<int>(input.find("/>", pos) + 2);
  };
  const int len = static_cast<int>(input.size());
  // Field reports come with the fields 1, 129 and 257, each 128 after the one before. The next
  // would be field 385, beyond the 300 delivered here.
  EXPECT_EQ(lauf.progress, (std::vector<ProgressCall>{{10, 0, len},
                                                      {10, hinter(1), len},
                                                      {10, hinter(129), len},
                                                      {10, hinter(257), len},
                                                      {10, len, len}}));
  EXPECT_EQ(lauf.progressDeleted, 1);
  // The four extra values are unterfallart, ordNrArt, vorgang and StNr from the Vorsatz line of
  // jeb(). Only the printed list of werte() filters them; the map itself counts them.
  EXPECT_EQ(lauf.block->getWerte().size(), 304u);  // with the four Vorsatz values
}

// An ASCII text in a code-unit width of 1, 2 or 4 bytes, in either byte
// order, behind the given mark.
std::string kodiert(const std::string& ascii, std::size_t breite, bool bigEndian, const std::string& marke) {
  std::string out = marke;
  for (char c : ascii) {
    for (std::size_t i = 0; i < breite; ++i) {
      // Exactly one byte of each unit carries the character and the others are zero: the last byte
      // in big-endian order, the first in little-endian order. The letter A at width 4 becomes 00
      // 00 00 41 or 41 00 00 00. This holds for ASCII only, since other characters need more than
      // that one byte.
      const bool niedrigstes = bigEndian ? i + 1 == breite : i == 0;
      out.push_back(niedrigstes ? c : '\0');
    }
  }
  return out;
}

TEST(ErklaerungssteuerReader, TheRangeCutsTheBlockBehindAnyByteOrderMark) {
  struct Form {
    const char* name;
    const char* encoding;  // declared; nullptr: no XML declaration
    std::size_t breite;
    bool bigEndian;
    std::string marke;
  };
  // The two 4-byte marks are built with an explicit length because they contain zero bytes, at
  // which a plain literal would end; the big-endian one would come out empty. The little-endian
  // UCS-4 mark begins with the same two bytes as the UTF-16 one, so two bytes alone cannot tell
  // these forms apart.
  const Form formen[] = {
      {"UTF-8 without mark", "UTF-8", 1, false, ""},
      {"UTF-8 without mark or declaration", nullptr, 1, false, ""},
      {"UTF-8 with mark", "UTF-8", 1, false, "\xEF\xBB\xBF"},
      {"UTF-8 with mark, no declaration", nullptr, 1, false, "\xEF\xBB\xBF"},
      {"UTF-16 LE with mark", "UTF-16", 2, false, "\xFF\xFE"},
      {"UTF-16 BE with mark", "UTF-16", 2, true, "\xFE\xFF"},
      {"UTF-16 LE with mark, no declaration", nullptr, 2, false, "\xFF\xFE"},
      {"UTF-16 BE with mark, no declaration", nullptr, 2, true, "\xFE\xFF"},
      {"UTF-16 LE without mark", "UTF-16", 2, false, ""},
      {"UTF-16 BE without mark", "UTF-16", 2, true, ""},
      {"UCS-4 LE with mark", "UCS-4", 4, false, std::string("\xFF\xFE\0\0", 4)},
      {"UCS-4 BE with mark", "UCS-4", 4, true, std::string("\0\0\xFE\xFF", 4)},
      {"UCS-4 LE without mark", "UCS-4", 4, false, ""},
  };
  // The cases without their XML declaration, which each form sets itself.
  const std::string jebFall = jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n");
  // Drops the first line, the UTF-8 declaration written by jeb(). It would contradict the forms in
  // UTF-16 and UCS-4, and no form could go without a declaration.
  const std::string jebOhneErklaerung = jebFall.substr(jebFall.find('\n') + 1);
  for (const Form& f : formen) {
    for (bool ndsForm : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (ndsForm ? ", NDS" : ", JEB"));
      const std::string text =
          (f.encoding != nullptr ? std::string("<?xml version=\"1.0\" encoding=\"") + f.encoding + "\"?>\n"
                                 : std::string()) +
          (ndsForm ? nds("<Vordruck lfdNr=\"1\"><Feld nr=\"3000601\" index=\"1\" wert=\"a\"/></Vordruck>\n")
                   : jebOhneErklaerung);
      // The same envelope for both forms: the block inside a DatenTeil.
      const std::string ascii =
          ndsForm ? text.substr(0, text.find("<Nutzdatenblock>")) + "<Transfer><DatenTeil>\n" +
                        text.substr(text.find("<Nutzdatenblock>")) + "</DatenTeil></Transfer>\n"
                  : text;
      Lauf lauf(kodiert(ascii, f.breite, f.bigEndian, f.marke));
      lies(lauf, ndsForm);
      ASSERT_EQ(lauf.code, 0) << lauf.errorText;
      const std::size_t von = ascii.find("<DatenTeil>") + std::string("<DatenTeil>").size();
      const std::size_t bis = ascii.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
      // Positions are found in the ASCII text and converted to bytes: the length of the mark plus
      // the characters times the width. In UTF-16 with a mark and no declaration the JEB range
      // begins after 21 characters, so at byte 2 + 21 * 2 = 44.
      EXPECT_EQ(lauf.tavoCase.rangeOffset(), static_cast<std::int64_t>(f.marke.size() + von * f.breite));
      // The expected range is encoded without a mark, because the mark stands before the whole
      // document and not before the block cut out of it.
      EXPECT_EQ(lauf.tavoCase.rangeText(), kodiert(ascii.substr(von, bis - von), f.breite, f.bigEndian, ""));
      // The progress of the first field stands just behind its start tag.
      const std::size_t feld = ascii.find("wert=\"a\"/>") + std::string("wert=\"a\"/>").size();
      // With a single field there are three reports: start, field and end. The check has to stop
      // the test, as the next line reads the second entry.
      ASSERT_EQ(lauf.progress.size(), 3u);
      EXPECT_EQ(std::get<1>(lauf.progress[1]), static_cast<int>(f.marke.size() + feld * f.breite));
    }
  }
}

TEST(ErklaerungssteuerReader, WithoutProgressOrLoggerNothingFails) {
  // This test sets up the host itself, because lies() would install a HostFixture with a logger
  // and progress. Here the logger is null and so is the context handed to the reader.
  tavo::plugin2::iface::SubstituteHost::reset();
  tavo::plugin2::iface::SubstituteHost::setLogger(
      [] { return static_cast<tavo::plugin2::iface::IHostLogger*>(nullptr); });
  // The unknown field calls for a warning and the empty Feld for a failure message, so both kinds
  // of output meet the missing logger. The failure text must still be available from
  // getErrorText().
  FakeCase tavoCase(jeb("<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n<Feld/>\n"));
  ErklaerungssteuerReader reader(nullptr);
  EXPECT_EQ(reader.readJeb(&tavoCase, &meta()), 610301006);
  EXPECT_EQ(reader.getErrorText(), "XML Reader: Zeile 8 (Spalte 8): Feld 9999999 hat kein Attribut index.");
  // The same reader is used again after its failed read and must succeed. It gets no field table
  // this time, which on its own is no failure either.
  FakeCase ohneMeta(jeb("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>\n"));
  EXPECT_EQ(reader.readJeb(&ohneMeta, nullptr), 0);
}

// An ASCII text as UTF-16, little endian, with byte order mark.
std::string utf16(const std::string& ascii) {
  // The mark comes first, then the low byte of each unit and a zero high byte, which is correct
  // for ASCII only. A path with other letters in the data directory would be encoded wrongly.
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

TEST(ErklaerungssteuerReader, RefusesADoctypeAndLoadsNothingFromOutside) {
  const std::string sentinel = std::string(UST_TEST_DATA_DIR) + "/xxe_sentinel.txt";
  const std::string geheim = "SENTINEL-GEHEIM-4711";
  // Makes sure the fixture exists and contains the text searched for. Otherwise the checks below
  // that the text appears nowhere would pass without proving anything.
  ASSERT_NE(datei("xxe_sentinel.txt").find(geheim), std::string::npos);
  const std::string entity = "<!DOCTYPE Transfer [\n<!ENTITY xxe SYSTEM \"file://" + sentinel + "\">\n]>\n";
  const std::string rumpf =
      "<Transfer><DatenTeil><Nutzdatenblock><Nutzdaten><Jahressteuererklaerung>"
      "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"&xxe;\"/>"
      "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Transfer>";
  struct Doc {
    const char* name;
    std::string xml;
    const char* position;
  };
  // Spalte 20 is the opening bracket of the internal subset, so the read ends before any entity
  // declared inside is reached. The row with the external DTD gives no position, because the
  // length of the path in its tag depends on the data directory of the build.
  const Doc docs[] = {
      {"fixture with a relative entity", datei("jeb_xxe.xml"), "Zeile 2 (Spalte 20)"},
      {"absolute file entity", entity + rumpf, "Zeile 1 (Spalte 20)"},
      {"external DTD", "<!DOCTYPE Transfer SYSTEM \"" + sentinel + "\">\n" + rumpf, nullptr},
      {"parameter entity", "<!DOCTYPE Transfer [<!ENTITY % p SYSTEM \"" + sentinel + "\"> %p;]>\n" + rumpf,
       "Zeile 1 (Spalte 20)"},
      {"entity in UTF-16", utf16(entity + rumpf), "Zeile 1 (Spalte 20)"},
  };
  for (const Doc& d : docs) {
    for (bool ndsForm : {false, true}) {
      SCOPED_TRACE(d.name);
      Lauf lauf(d.xml);
      lies(lauf, ndsForm);
      EXPECT_EQ(lauf.code, 610301006);
      const std::string text =
          ": Der Steuerfall enthaelt eine DOCTYPE-Deklaration. Sie ist nicht zulaessig; der Steuerfall wird "
          "nicht "
          "gelesen.";
      if (d.position != nullptr) {
        EXPECT_EQ(lauf.errorText, std::string("XML Reader: ") + d.position + text);
      } else {
        // Without a fixed column only the beginning and the end of the message are compared.
        // Comparing rfind from position 0 with 0 means that the text starts with the prefix.
        EXPECT_EQ(lauf.errorText.rfind("XML Reader: Zeile 1 (Spalte "), 0u);
        EXPECT_EQ(lauf.errorText.substr(lauf.errorText.size() - text.size()), text);
      }
      EXPECT_TRUE(lauf.tavoCase.calls.empty());
      // A loaded entity could show up in the failure text or in a warning, so both are searched
      // for the content of the outside file.
      EXPECT_EQ(lauf.errorText.find(geheim), std::string::npos);
      for (const std::string& w : lauf.warnungen) EXPECT_EQ(w.find(geheim), std::string::npos);
    }
  }
}

TEST(ErklaerungssteuerReader, ADoctypeOfTheRootNameAloneDeclaresNothing) {
  // The parser reports no DTD for it; nothing is declared, so an entity
  // reference stays unresolved and ends the parse.
  Lauf ohne("<!DOCTYPE Nutzdatenblock>\n<Nutzdatenblock/>");
  lies(ohne, false);
  EXPECT_EQ(ohne.code, 0) << ohne.errorText;
  // The entity is referenced in an attribute and not declared anywhere. Spalte 12 lies just behind
  // the reference: six characters before it and five of its own. The first document is read in the
  // JEB form and this one in the NDS form, so both entry points are covered.
  Lauf mit("<!DOCTYPE a>\n<a x=\"&xxe;\"/>");
  lies(mit, true);
  EXPECT_EQ(mit.code, 610301006);
  EXPECT_EQ(mit.errorText, "XML Reader: Zeile 2 (Spalte 12) : entity 'xxe' not found");
}

TEST(ErklaerungssteuerReader, BoundsTheNesting) {
  // 10,000 levels are read; one more ends the parse.
  for (int tiefe : {10000, 10001}) {
    // Start and end tags balance, so depth is the only thing that can fail. The failure comes with
    // the start tag number 10001: 10001 * 3 characters are 30003, and the column behind them is
    // 30004. The end tags are not reached.
    std::string xml;
    for (int i = 0; i < tiefe; ++i) xml += "<a>";
    for (int i = 0; i < tiefe; ++i) xml += "</a>";
    Lauf lauf(xml);
    lies(lauf, false);
    if (tiefe == 10000) {
      EXPECT_EQ(lauf.code, 0) << lauf.errorText;
    } else {
      EXPECT_EQ(lauf.code, 610301006);
      EXPECT_EQ(lauf.errorText,
                "XML Reader: Zeile 1 (Spalte 30004) : Eine Verschachtelung tiefer als 10000 Ebenen ist nicht "
                "zulaessig");
      EXPECT_TRUE(lauf.tavoCase.calls.empty());
    }
  }
}

TEST(ErklaerungssteuerReader, TracesItsOperations) {
  HostFixture host;
  FakeCase tavoCase("<a/>");
  // The reader has no context here, yet its lines arrive at the logger of the fixture.
  ErklaerungssteuerReader reader(nullptr);
  EXPECT_EQ(reader.readNds(&tavoCase, &meta()), 0);
  // All lines are compared, so the document must not cause a warning; an unknown document element
  // does not. The traces nest: readErklXmlDaten is entered after readNds and left before it. They
  // contain the full function names, so renaming a function or adding a traced one changes this
  // list.
  EXPECT_EQ(
      host.logger.lines(),
      (std::vector<LogLine>{{2, "{{ Einstieg >>tavo::qor2::ErklaerungssteuerReader::readNds<<"},
                            {2, "{{ Einstieg >>tavo::qor2::ErklaerungssteuerReader::readErklXmlDaten<<"},
                            {2, "}} Ausstieg >>tavo::qor2::ErklaerungssteuerReader::readErklXmlDaten<<"},
                            {2, "}} Ausstieg >>tavo::qor2::ErklaerungssteuerReader::readNds<<"}}));
}

}  // namespace
