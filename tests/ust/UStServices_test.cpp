// The VAT services: the properties of both data kinds, the schema resolver
// with its embedded schemas, and the select lists of the real meta model.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "comp/tavoqor2/BriselXmlVersion.h"
#include "comp/tavoqor2/ProcessingInfoService.h"
#include "comp/tavoqor2/SelectListService.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/Golden.h"
#include "tests/support/RecordingHost.h"
#include "ust/SchemaResolverService.h"
#include "ust/UStProcessingInfo.h"

namespace {

namespace qor2 = tavo::qor2;
namespace ust = tavo::ust;
using ust_test::HostFixture;
using ust_test::LogLine;

// The table is walked once and both services are asked in turn for the same name. One string takes
// both answers, so the second check passes only if the second call really overwrites it: for
// datenArt it goes from USt to UStDueOxu.
TEST(UStProcessingInfo, BothDataKindsAnswerTheirProperties) {
  struct Case {
    const char* name;
    const char* ust;
    const char* ustDueOxu;
  };
  // The services answer in text, so the switches are compared as the words true and false and not
  // as booleans.
  const Case cases[] = {
      {"verfahren", "BriselErklaerung", "BriselDatenuebernahmeOxu"},
      {"datenArt", "USt", "UStDueOxu"},
      {"allowNonAuthenticatedTransmission", "true", "false"},
      {"allowAuthenticatedTransmission", "true", "true"},
      {"allowPrinting", "true", "false"},
      {"allowFirstPagePrinting", "false", "false"},
      {"forcePrintForSendNoSig", "true", "false"},
      {"transformNutzdaten", "true", "true"},
      {"allowTransportSchluessel", "false", "false"},
      {"isBetaVersion", "false", "false"},
  };
  qor2::ProcessingInfoService ustService(nullptr);
  qor2::ProcessingInfoService dueOxu(nullptr);
  ust::fillUStProperties(ustService);
  ust::fillUStDueOxuProperties(dueOxu);
  for (const Case& c : cases) {
    // The trace puts the property name into a failure message, since the checks in the loop share
    // the same source lines.
    SCOPED_TRACE(c.name);
    std::string out;
    EXPECT_TRUE(ustService.getProperty(c.name, out));
    EXPECT_EQ(out, c.ust);
    EXPECT_TRUE(dueOxu.getProperty(c.name, out));
    EXPECT_EQ(out, c.ustDueOxu);
  }
  // Filled once: a later call keeps the factory's values.
  ust::fillUStDueOxuProperties(ustService);
  std::string out;
  ustService.getProperty("verfahren", out);
  EXPECT_EQ(out, "BriselErklaerung");
  // An unknown name must return false and leave the caller's string as it was. The filler word
  // shows that, where an empty string could not be told from a cleared one.
  out = "bleibt";
  EXPECT_FALSE(ustService.getProperty("allowTransport", out));
  EXPECT_EQ(out, "bleibt");
}

// Unpacks one zlib stream and reports through consumed how many of the stored bytes it used up. A
// failed unpacking is recorded as a test failure and gives an empty string, so the callers' text
// comparisons fail as well instead of reading half-filled data.
std::string inflate(const char* data, int stored, int inflated, uLong* consumed) {
  // The 16 spare bytes let a stream that holds slightly more than its stated size unpack and show
  // its true length. With a stated size of 3106 the buffer has 3122 bytes; an exact buffer would
  // end in a zlib error that hides the real length.
  std::string out(static_cast<std::size_t>(inflated) + 16, '\0');
  uLongf length = out.size();
  // This variable works both ways: it goes in as the number of bytes available and comes back as
  // the number read. The same holds for length, which starts as the buffer size and ends as the
  // unpacked size.
  uLong source = static_cast<uLong>(stored);
  const int rc =
      uncompress2(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(data), &source);
  // An EXPECT is needed here, because the ASSERT macros return without a value and so do not
  // compile in a function that returns a string.
  EXPECT_EQ(rc, Z_OK);
  *consumed = source;
  // Cuts off the spare bytes, or drops the whole buffer of zeros when the unpacking failed.
  out.resize(rc == Z_OK ? length : 0);
  return out;
}

// Reads a schema from the source tree as the reference for the embedded copy. A file that cannot
// be opened records a failure and gives an empty string.
std::string schemaQuelle(const std::string& name) {
  // Binary mode keeps the line ends as they are on disk, since the text is compared byte for byte
  // and by size.
  std::ifstream in(std::string(UST_SOURCE_DIR) + "/ust/schemas/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "schema source " << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The schema text as the resolver hands it out, inflated.
std::string resolve(const std::string& name) {
  // The resolver stays in scope until the text is unpacked, so the pointer it hands out is used
  // while its source still exists.
  ust::SchemaResolverService r(nullptr);
  const char* data = nullptr;
  int inflated = 0;
  int stored = 0;
  EXPECT_TRUE(r.resolveSchema(name, data, inflated, stored));
  uLong consumed = 0;
  // A failed lookup above only records a failure and the function goes on, so the null pointer has
  // to be caught before it reaches inflate.
  return data == nullptr ? std::string() : inflate(data, stored, inflated, &consumed);
}

TEST(SchemaResolverService, CarriesBothSchemasCompressedWithTheirSizes) {
  // The inflated sizes are those of the table; the stored sizes follow from
  // the compression of our texts, so they are checked against the stream.
  const std::pair<const char*, int> schemas[] = {{"brisel11_jeb_000002_extern.xsd", 3106},
                                                 {"jeb_000002_11.xsd", 15255}};
  ust::SchemaResolverService r(nullptr);
  for (const auto& s : schemas) {
    SCOPED_TRACE(s.first);
    // The starting values cannot pass the checks below: null fails the pointer check and -1 fails
    // both size checks. Success therefore means that the resolver wrote all three outputs.
    const char* data = nullptr;
    int inflated = -1;
    int stored = -1;
    // This and the next check must end the test on failure, because the steps after them read
    // through data.
    ASSERT_TRUE(r.resolveSchema(s.first, data, inflated, stored));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(inflated, s.second);
    ASSERT_GT(stored, 0);
    EXPECT_LT(stored, inflated);
    uLong consumed = 0;
    const std::string text = inflate(data, stored, inflated, &consumed);
    EXPECT_EQ(consumed, static_cast<uLong>(stored));  // the stream ends exactly at the stored size
    EXPECT_EQ(text.size(), static_cast<std::size_t>(inflated));
    EXPECT_EQ(text, schemaQuelle(s.first));
    // Searching backwards from position 0 can match at index 0 alone, so this is a starts-with
    // test that does not scan the rest of the text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", 0), 0u);
  }
}

// Names are matched exactly: another case, a leading path, a trailing newline and a missing
// extension are each refused. A refusal still sets the inflated size to 0, while the pointer and
// the stored size keep the caller's values.
TEST(SchemaResolverService, UnknownNamesLeaveDataAndStoredSizeAlone) {
  ust::SchemaResolverService r(nullptr);
  for (const char* name : {"", "JEB_000002_11.xsd", "./jeb_000002_11.xsd", "jeb_000002_11.xsd\n",
                           "../../BriselBasisSchema/ndh000011.xsd", "brisel11_jeb_000002_extern"}) {
    SCOPED_TRACE(name);
    // The check below compares two const char pointers, so it tests that the address is unchanged
    // and not that the text is equal.
    const char* sentinel = "x";
    const char* data = sentinel;
    int inflated = 5;
    int stored = 6;
    EXPECT_FALSE(r.resolveSchema(name, data, inflated, stored));
    EXPECT_EQ(data, sentinel);
    EXPECT_EQ(inflated, 0);
    EXPECT_EQ(stored, 6);
  }
}

// A location is given when the version setting is 11. The neighbours 8, 12 and 110 are refused,
// 110 showing that a value merely beginning with 11 does not count. A refusal leaves the caller's
// string untouched.
TEST(SchemaResolverService, LocationOnlyForVersion11AndFixedTexts) {
  struct Case {
    int version;  // < 0: no setting
    bool withSettings;
    bool expected;
  };
  const Case cases[] = {{11, true, true},   {8, true, false},  {12, true, false},
                        {110, true, false}, {-1, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The host is built anew in each round, so a version set by one case cannot leak into the
    // next. It is declared before the resolver and therefore outlives it.
    HostFixture host;
    if (c.withSettings) host.offerSettings();
    // With -1 the key stays unset although settings are offered. The last case is the reverse: it
    // writes a 0 but does not offer the settings.
    if (c.version >= 0) host.settings.setInt("ust2015.transfer.xmlVersion", c.version);
    ust::SchemaResolverService r(nullptr);
    std::string location = "unveraendert";
    EXPECT_EQ(r.getSchemaLocation(location), c.expected);
    EXPECT_EQ(location, c.expected ? "./brisel11_jeb_000002_extern.xsd" : "unveraendert");
  }
  // The cases' hosts are gone at this point, so these answers are shown to need neither host nor
  // settings.
  ust::SchemaResolverService r(nullptr);
  std::string extra = "unveraendert";
  EXPECT_FALSE(r.getExtraSchemaLocation(extra));
  EXPECT_EQ(extra, "unveraendert");
  EXPECT_EQ(r.getSchemaVersion(), "000002");
  EXPECT_EQ(r.getSchemaVariant(), "");
}

// The schemas are searched as plain text and not parsed, so spacing, quotes and attribute order
// count. The include of the declaration schema carries a leading ./ that resolveSchema refuses,
// which is why the inner schema is fetched here by its bare name.
TEST(SchemaResolverService, OuterSchemaIncludesTheBaseSchemasAndSharesTheNamespace) {
  const std::string outer = resolve("brisel11_jeb_000002_extern.xsd");
  const std::string inner = resolve("jeb_000002_11.xsd");
  for (const char* include : {"<xs:include schemaLocation=\"../../BriselBasisSchema/th000011_extern.xsd\"/>",
                              "<xs:include schemaLocation=\"../../BriselBasisSchema/ndh000011.xsd\"/>",
                              "<xs:include schemaLocation=\"./jeb_000002_11.xsd\"/>"})
    EXPECT_NE(outer.find(include), std::string::npos) << include;
  // The namespace comes from the same function the program uses for version 11, so a change on one
  // side alone makes this test fail.
  const std::string kopf = "targetNamespace=\"" + qor2::getSchemaNamespace(11) +
                           "\" elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\"";
  EXPECT_NE(outer.find(kopf), std::string::npos);
  EXPECT_NE(inner.find(kopf), std::string::npos);
  EXPECT_NE(outer.find("<xs:element name=\"Brisel\">"), std::string::npos);
}

// Validates declaration documents against the inflated declaration schema,
// wrapped in a schema that declares Jahressteuererklaerung as its root.
class Schemapruefung : public xercesc::EntityResolver, public xercesc::ErrorHandler {
 public:
  // Loads the wrapper grammar once and keeps it for the later documents. The resolver and the
  // error handler must be set before loadGrammar, because the include is fetched through
  // resolveEntity while the grammar loads, and faults in the schema are to land in fehler_.
  Schemapruefung() : schema_(resolve("jeb_000002_11.xsd")) {
    parser_.setDoNamespaces(true);
    parser_.setDoSchema(true);
    // With this setting a document is validated even if no grammar fits it, so an undeclared root
    // counts as an error and does not slip through unchecked.
    parser_.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
    // Full checking also tests the schema itself, for example for content models that are
    // ambiguous, which costs time once when the grammar is loaded.
    parser_.setValidationSchemaFullChecking(true);
    parser_.setEntityResolver(this);
    parser_.setErrorHandler(this);
    // The include is allowed because both schemas have the same target namespace. The text must
    // stay an array and not a pointer, since its length is taken with sizeof.
    static const char kHuelle[] =
        "<?xml version=\"1.0\"?>"
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"urn:brisel:transfer:11\""
        " targetNamespace=\"urn:brisel:transfer:11\" elementFormDefault=\"qualified\">"
        "<xs:include schemaLocation=\"jeb_000002_11.xsd\"/>"
        "<xs:element name=\"Jahressteuererklaerung\" type=\"JahressteuererklaerungCType\"/>"
        "</xs:schema>";
    // One is subtracted for the closing zero byte, which would otherwise be read as an illegal
    // character after the root element.
    xercesc::MemBufInputSource huelle(reinterpret_cast<const XMLByte*>(kHuelle), sizeof kHuelle - 1,
                                      "huelle.xsd");
    // The last argument puts the grammar into the parser's cache. Together with
    // useCachedGrammarInParse below it lets the documents be validated without a schemaLocation of
    // their own.
    const bool geladen = parser_.loadGrammar(huelle, xercesc::Grammar::SchemaGrammarType, true) != nullptr;
    EXPECT_TRUE(geladen);
    EXPECT_EQ(fehler_, std::vector<std::string>{});
    parser_.useCachedGrammarInParse(true);
  }

  // Returns the messages for this document alone, and an empty list means it is valid. Clearing
  // first matters because one object checks many documents, and a refused one would otherwise make
  // the next valid one look broken.
  std::vector<std::string> pruefe(const std::string& dokument) {
    fehler_.clear();
    xercesc::MemBufInputSource in(reinterpret_cast<const XMLByte*>(dokument.data()), dokument.size(),
                                  "fall.xml");
    parser_.parse(in);
    return fehler_;
  }

  // Serves the included declaration schema from memory. The parser takes over and deletes the
  // returned source, so it has to come from new, but the bytes remain owned by schema_. A null
  // result hands the name back to the parser's own lookup.
  xercesc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
    char* id = xercesc::XMLString::transcode(systemId);
    // The name is copied before the transcoded buffer is released, as Xerces allocated that buffer
    // and must free it too.
    const std::string name(id);
    xercesc::XMLString::release(&id);
    // The wanted name has 17 characters and only the tail is compared, so a path in front of it
    // does no harm. The length test comes first because the subtraction would wrap around for a
    // shorter name.
    if (name.size() < 17 || name.compare(name.size() - 17, 17, "jeb_000002_11.xsd") != 0) return nullptr;
    return new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(schema_.data()), schema_.size(),
                                          "jeb_000002_11.xsd");
  }
  // Warnings are dropped on purpose of the result: a document counts as refused only through an
  // error or a fatal error.
  void warning(const xercesc::SAXParseException&) override {}
  void error(const xercesc::SAXParseException& e) override { merke(e); }
  void fatalError(const xercesc::SAXParseException& e) override { merke(e); }
  // Nothing to reset here, because pruefe empties the list before it parses.
  void resetErrors() override {}

 private:
  // Validation errors and malformed XML end up in the same list, so the callers need just one test
  // for emptiness. The transcoded message is copied into the list and then released.
  void merke(const xercesc::SAXParseException& e) {
    char* m = xercesc::XMLString::transcode(e.getMessage());
    fehler_.emplace_back(m);
    xercesc::XMLString::release(&m);
  }

  // Declared before the parser, so it is destroyed after it. The sources from resolveEntity point
  // into this string, which must not change or go away while the parser may read it.
  std::string schema_;
  xercesc::XercesDOMParser parser_;
  std::vector<std::string> fehler_;
};

// Builds a return from its parts without checking or escaping them, so a test can pass broken
// pieces. The namespace must equal the wrapper's target namespace, or the cached grammar would not
// know the root.
std::string erklaerung(const std::string& vorsatzAttribute, const std::string& vorsatz,
                       const std::string& felder) {
  return "<Jahressteuererklaerung xmlns=\"urn:brisel:transfer:11\" version=\"2\"><Vorsatz " +
         vorsatzAttribute + ">" + vorsatz + "</Vorsatz>" + felder + "</Jahressteuererklaerung>";
}

const char* const kAttribute = "unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"";
// The refusal cases search for literal pieces of this text and of the two constants beside it, so
// a changed value here has to be changed there as well.
const char* const kVorsatz =
    "<StNr>9198012345678</StNr><ID>12345678901</ID><Zeitraum>2015</Zeitraum>"
    "<Erstelldatum>20150305</Erstelldatum><Erstellzeit>235959</Erstellzeit>"
    "<AbsName>Mustermann GmbH</AbsName><AbsStr>Hauptstr. 1</AbsStr><AbsPlz>80331</AbsPlz>"
    "<AbsOrt>Muenchen</AbsOrt><Copyright>(C) Muster</Copyright>"
    "<Rueckuebermittlung bescheid=\"ja\"><ArtRueckuebermittlung>INTERNET</ArtRueckuebermittlung>"
    "<AdresseRueckuebermittlung> a@b.de </AdresseRueckuebermittlung></Rueckuebermittlung>";
// Holds values at the upper limits, index 99 and lfdNr 99999, which the refusal cases raise by one
// to 100 and 100000. It also has a negative nr outside a Usb and a field inside one.
const char* const kFelder =
    "<Feld nr=\"3000601\" index=\"1\" wert=\"Muster\" lfdNr=\"1\" alias=\"P-1\"/>"
    "<Usb nr=\"1\"><Feld nr=\"3003303\" index=\"99\" wert=\"100\" lfdNr=\"99999\"/></Usb>"
    "<Feld nr=\"-100070\" index=\"1\" wert=\"x\" lfdNr=\"1\"/>";

// The valid return is checked first, so that a later refusal can be put down to the one piece
// replaced in it. One Schemapruefung serves the whole test, and the grammar is loaded a single
// time.
TEST(SchemaResolverService, DeclarationSchemaAcceptsAReturnAndRefusesBrokenOnes) {
  Schemapruefung pruefung;
  EXPECT_EQ(pruefung.pruefe(erklaerung(kAttribute, kVorsatz, kFelder)), std::vector<std::string>{});
  // The minimal return: only the required header data.
  EXPECT_EQ(pruefung.pruefe(erklaerung("unterfallart=\"97\" ordNrArt=\"O\" vorgang=\"04\"",
                                       "<Zeitraum>2015</Zeitraum><AbsName/><AbsStr/><AbsOrt/><Copyright/>"
                                       "<Rueckuebermittlung bescheid=\"nein\"/>",
                                       "")),
            std::vector<std::string>{});
  // The second tax-number form: four digits, four characters, two digits, three of A-Z/0-9.
  std::string vorsatz = kVorsatz;
  // The new number splits into 9198, ab-x, 12 and Z9A. It has 13 characters like the old one.
  vorsatz.replace(vorsatz.find("9198012345678"), 13, "9198ab-x12Z9A");
  EXPECT_EQ(pruefung.pruefe(erklaerung(kAttribute, vorsatz, "")), std::vector<std::string>{});

  struct Case {
    const char* name;
    const char* from;  // replaced in the valid return
    const char* to;
  };
  // Each case breaks one rule. 91981123ab678, for instance, splits into 9198, 1123, ab and 678, so
  // letters stand where two digits are required, and INTERNET123 has 11 characters.
  const Case cases[] = {
      {"unterfallart 11", "unterfallart=\"50\"", "unterfallart=\"11\""},
      {"ordNrArt X", "ordNrArt=\"S\"", "ordNrArt=\"X\""},
      {"vorgang 02", "vorgang=\"01\"", "vorgang=\"02\""},
      {"StNr of 12", "<StNr>9198012345678</StNr>", "<StNr>919801234567</StNr>"},
      {"StNr letters in place of two digits", "<StNr>9198012345678</StNr>", "<StNr>91981123ab678</StNr>"},
      {"StNr lower case tail", "<StNr>9198012345678</StNr>", "<StNr>9198ab-x12z9A</StNr>"},
      {"ID of 10", "<ID>12345678901</ID>", "<ID>1234567890</ID>"},
      {"month 13", "20150305", "20151305"},
      {"day 32", "20150305", "20150332"},
      {"hour 24", "235959", "245959"},
      {"minute 60", "235959", "236059"},
      {"AbsPlz of 4", "<AbsPlz>80331</AbsPlz>", "<AbsPlz>8033</AbsPlz>"},
      {"order", "<ID>12345678901</ID><Zeitraum>2015</Zeitraum>",
       "<Zeitraum>2015</Zeitraum><ID>12345678901</ID>"},
      {"bescheid", "bescheid=\"ja\"", "bescheid=\"vielleicht\""},
      {"empty Art", "<ArtRueckuebermittlung>INTERNET</ArtRueckuebermittlung>",
       "<ArtRueckuebermittlung></ArtRueckuebermittlung>"},
      {"Art of 11", "<ArtRueckuebermittlung>INTERNET</ArtRueckuebermittlung>",
       "<ArtRueckuebermittlung>INTERNET123</ArtRueckuebermittlung>"},
      {"nr of 6", "nr=\"3000601\"", "nr=\"300060\""},
      {"index 100", "index=\"99\"", "index=\"100\""},
      {"index 0", "index=\"1\" wert=\"Muster\"", "index=\"0\" wert=\"Muster\""},
      {"lfdNr 100000", "lfdNr=\"99999\"", "lfdNr=\"100000\""},
      {"empty wert", "wert=\"Muster\"", "wert=\"\""},
      {"Usb nr -2", "<Usb nr=\"1\">", "<Usb nr=\"-2\">"},
      {"empty Usb", "<Usb nr=\"1\"><Feld nr=\"3003303\" index=\"99\" wert=\"100\" lfdNr=\"99999\"/></Usb>",
       "<Usb nr=\"1\"></Usb>"},
      {"version 0", "version=\"2\"", "version=\"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc = erklaerung(kAttribute, kVorsatz, kFelder);
    const auto at = doc.find(c.from);
    // Without this stop a piece that no longer occurs in the return would make the replace below
    // throw instead of naming the case.
    ASSERT_NE(at, std::string::npos);
    doc.replace(at, std::string(c.from).size(), c.to);
    // Asks for at least one message and not for its wording, which belongs to Xerces; a single
    // fault may also be reported more than once.
    EXPECT_FALSE(pruefung.pruefe(doc).empty());
  }
  // Tests the length limit of AbsName from both sides: 46 characters are refused and 45 accepted.
  // The 15 in the replacements is the length of the name being replaced.
  std::string lang(46, 'x');
  std::string zuLang = kVorsatz;
  zuLang.replace(zuLang.find("Mustermann GmbH"), 15, lang);
  EXPECT_FALSE(pruefung.pruefe(erklaerung(kAttribute, zuLang, "")).empty());
  zuLang = kVorsatz;
  zuLang.replace(zuLang.find("Mustermann GmbH"), 15, std::string(45, 'x'));
  EXPECT_EQ(pruefung.pruefe(erklaerung(kAttribute, zuLang, "")), std::vector<std::string>{});
}

// Each key gives the same code and an emptied result; the log alone tells the reasons apart. The
// message stands between the entry and exit lines, so the exit is logged on failure too.
TEST(SelectListService, TheReturnHasNoOpenLists) {
  // The validator's meta model (the facade hands out this object).
  HostFixture host;
  qor2::SelectListService s(nullptr, tavo_50_2015::Meta_tavo_50_2015::getInstance());
  const LogLine einstieg{2, "{{ Einstieg >>tavo::qor2::SelectListService::getSelectList<<"};
  const LogLine ausstieg{2, "}} Ausstieg >>tavo::qor2::SelectListService::getSelectList<<"};
  const LogLine keine{2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."};
  struct Case {
    const char* key;
    std::vector<LogLine> log;
  };
  // An empty key, a bare number and a full path all lead to the message about missing list data.
  // Only xyz, which the meta model does not know, is reported as an unknown field.
  const Case cases[] = {
      {"", {einstieg, keine, ausstieg}},
      {"3000601", {einstieg, keine, ausstieg}},
      {"/USt2A/Nicht_zugeordnet/3000013", {einstieg, keine, ausstieg}},
      {"xyz", {einstieg, {1, "Keine Informationen zu Feld xyz gefunden."}, ausstieg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The host is shared by the cases, so the lines of the previous one have to go before whole
    // logs are compared.
    host.logger.clear();
    // Unlike getProperty, a failed getSelectList empties the caller's string, which the old
    // content makes visible.
    std::string out = "alt";
    EXPECT_EQ(s.getSelectList(c.key, out), 610001008);
    EXPECT_EQ(out, "");
    EXPECT_EQ(host.logger.lines(), c.log);
  }
}

}  // namespace
