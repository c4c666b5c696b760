// The embedded print template "2015_50.xml": its stored form (zlib stream,
// identification text, zero byte), the descriptors, and the document: root,
// child order, the bound texts and names, the counts of blocks, fields,
// layouts and conditions, the column layouts and every reference.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include "host/print2/ObjectFactory.h"
#include "rules/generated/tavo_50_2015/MetaTabellen_tavo_50_2015.h"
#include "ust/print/Druckklassen.h"
#include "ust/print/Druckvorlage_2015_50.h"
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

namespace tavo::ust {
namespace {

using xercesc::DOMElement;
using xercesc::DOMNode;
using Paare = std::vector<std::pair<std::string, std::string>>;

// Byte length of the compressed stream, and so the offset at which the identification text starts.
// The stored array is laid out as 16303 bytes of stream, 41 bytes of text and one zero byte, 16345
// in all.
constexpr std::size_t kStrom = 16303;
// The text repeats the stream length and the inflated size as digits, so a changed template needs
// new numbers here as well as in kStrom and in the 202800 and 202799 written out in the tests.
const std::string kIdent = "@(#)DruckVorlage|16303|202800|2015_50.xml";

// Inflates the embedded template into a string sized by the descriptor. The whole stored array is
// handed to zlib, including the 42 bytes behind the stream; uncompress stops at the end of the
// stream and ignores them.
std::string entpacke() {
  std::string text(kDruckvorlageInformationUSt2015.groesse, '\0');
  // In and out parameter: zlib reads the room available from it and writes back the bytes
  // produced. A descriptor that is too large would still give Z_OK, and only the comparison of
  // laenge with text.size() would show it.
  uLongf laenge = text.size();
  const int rc = uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, druckvorlage2015_50(),
                            static_cast<uLong>(druckvorlage2015_50Laenge()));
  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function that returns a string. After a failure the text is still returned, with zero bytes
  // where nothing was written.
  EXPECT_EQ(rc, Z_OK);
  EXPECT_EQ(laenge, text.size());
  return text;
}

// Converts a Xerces string to UTF-8 rather than to the local code page, so that umlauts and the
// paragraph sign compare equal to the literals in the tests on any machine. A null pointer becomes
// an empty string.
std::string utf8(const XMLCh* text) {
  if (text == nullptr) return std::string();
  // The transcoder object owns the converted bytes and frees them when the function returns; the
  // returned std::string has copied them by then.
  xercesc::TranscodeToStr umgesetzt(text, "UTF-8");
  return reinterpret_cast<const char*>(umgesetzt.str());
}

std::string name(const DOMElement* e) { return utf8(e->getTagName()); }

// A missing attribute and an empty one both come back as an empty string, because getAttribute
// makes no difference between them. Where presence itself matters, the tests use hatAttr.
std::string attr(const DOMElement* e, const char* attribut) {
  // transcode allocates the name, so it must be released here. The value from getAttribute belongs
  // to the document and is only copied, not released.
  XMLCh* n = xercesc::XMLString::transcode(attribut);
  const std::string wert = utf8(e->getAttribute(n));
  xercesc::XMLString::release(&n);
  return wert;
}

// Tells an absent attribute from one that is present but empty, which attr cannot do.
bool hatAttr(const DOMElement* e, const char* attribut) {
  XMLCh* n = xercesc::XMLString::transcode(attribut);
  const bool da = e->hasAttribute(n);
  xercesc::XMLString::release(&n);
  return da;
}

// Collects the direct child elements in document order and passes over whitespace text and
// comments. Without a name in nur it takes every element. The pointers belong to the parsed
// document and stay valid until the suite is torn down.
std::vector<const DOMElement*> kinder(const DOMElement* e, const std::string& nur = std::string()) {
  std::vector<const DOMElement*> aus;
  for (const DOMNode* k = e->getFirstChild(); k != nullptr; k = k->getNextSibling()) {
    if (k->getNodeType() != DOMNode::ELEMENT_NODE) continue;
    // The downcast is valid only because the node type was tested in the line before.
    const auto* element = static_cast<const DOMElement*>(k);
    if (nur.empty() || name(element) == nur) aus.push_back(element);
  }
  return aus;
}

// For children that must occur exactly once. Zero or several matches record a failure but do not
// stop the test: several give the first one, none gives a null pointer.
const DOMElement* kind(const DOMElement* e, const std::string& n) {
  const auto k = kinder(e, n);
  EXPECT_EQ(k.size(), 1u) << n;
  return k.empty() ? nullptr : k.front();
}

// Collects descendants at any depth, not the start element itself, and appends to the caller's
// list.
void alle(const DOMElement* e, const std::string& n, std::vector<const DOMElement*>& aus) {
  for (const DOMElement* k : kinder(e)) {
    // The element is stored before its children are searched, so results come in document order
    // with parents first. The search also goes on below a match, which is what finds blocks nested
    // in blocks.
    if (name(k) == n) aus.push_back(k);
    alle(k, n, aus);
  }
}

std::vector<const DOMElement*> alle(const DOMElement* e, const std::string& n) {
  std::vector<const DOMElement*> aus;
  alle(e, n, aus);
  return aus;
}

// Returns the name and value pairs of the direct variable children. A vector is used instead of a
// map so that comparing it with an expected list also checks the order and would show a duplicate
// name.
Paare variablen(const DOMElement* e) {
  Paare aus;
  for (const DOMElement* v : kinder(e, "variable"))
    aus.emplace_back(attr(v, "varname"), attr(v, "varstringwert"));
  return aus;
}

// Counts the block elements on the way from the given block up to the root, including the block
// itself: a block directly below a vordruck has depth 1, a block inside that one depth 2.
int tiefe(const DOMElement* block) {
  int t = 0;
  // The parent of the root element is the document node, which is not an element, so the walk ends
  // there before the cast could be applied to it.
  for (const DOMNode* p = block; p != nullptr && p->getNodeType() == DOMNode::ELEMENT_NODE;
       p = p->getParentNode()) {
    if (name(static_cast<const DOMElement*>(p)) == "block") ++t;
  }
  return t;
}

// The document is parsed once for all tests of the suite.
class Druckvorlage : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. Xerces has to be initialised by then, as
  // creating the parser depends on it. The tests share the resulting document and only read it, so
  // their order does not matter.
  static void SetUpTestSuite() {
    text_ = new std::string(entpacke());
    parser_ = new xercesc::XercesDOMParser();
    parser_->setDoNamespaces(false);
    // The input source refers to the bytes of text_ without copying or owning them, so the string
    // has to stay unchanged during the parse. The last argument is just the name given to the
    // source.
    xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text_->data()), text_->size(),
                                      "2015_50.xml");
    parser_->parse(quelle);
    ASSERT_EQ(parser_->getErrorCount(), 0u);
  }
  static void TearDownTestSuite() {
    // Deleting the parser also frees its document, and with it every element pointer that the
    // helpers have handed out.
    delete parser_;
    delete text_;
  }
  static const DOMElement* wurzel() { return parser_->getDocument()->getDocumentElement(); }
  static const DOMElement* formatvorlagen() { return kind(wurzel(), "formatvorlagen"); }
  // Indexes the layouts by id, whatever their element name. If an id occurred twice the later
  // layout would replace the earlier one and the map would be smaller than the list of children,
  // which LayoutCountsAndReferences relies on to prove the ids unique.
  static std::map<std::string, const DOMElement*> vorlagen() {
    std::map<std::string, const DOMElement*> aus;
    for (const DOMElement* v : kinder(formatvorlagen())) aus[attr(v, "id")] = v;
    return aus;
  }
  // The conditions of a bedingtevorlage, in the order the engine tries them.
  static std::vector<std::string> bedingungen(const std::string& id) {
    std::vector<std::string> aus;
    // The map is a temporary, but the pointer copied out of it leads into the document and
    // outlives it. An unknown id makes at() throw, which fails the test at once instead of
    // continuing with a null pointer.
    const DOMElement* v = vorlagen().at(id);
    // Suits conditional layouts only: there must be one alternativen child, and one bedingung in
    // each alternative, or kind records a failure.
    for (const DOMElement* a : kinder(kind(v, "alternativen"), "alternative")) {
      aus.push_back(attr(kind(a, "bedingung"), "auswerten"));
    }
    return aus;
  }

  // Static because gtest builds a new fixture object for each test, while the text and the
  // document are to be shared by all of them.
  static std::string* text_;
  static xercesc::XercesDOMParser* parser_;
};

// Both pointers are null until SetUpTestSuite has run, so the helpers of the fixture can be used
// only inside its TEST_F tests.
std::string* Druckvorlage::text_ = nullptr;
xercesc::XercesDOMParser* Druckvorlage::parser_ = nullptr;

// Checks the stored bytes directly, with a plain TEST, so these checks do not depend on the
// document being parsed.
TEST(DruckvorlageGespeichert, StreamIdentAndZeroByte) {
  // Fatal on purpose: the following lines read at fixed offsets, up to index 16344, and would run
  // past the end of a shorter array.
  ASSERT_EQ(druckvorlage2015_50Laenge(), 16345u);
  const unsigned char* daten = druckvorlage2015_50();
  EXPECT_EQ(daten[0], 0x78);  // zlib header
  // The length is given explicitly, so exactly 41 bytes are taken and the comparison does not
  // depend on the zero byte, which is checked separately.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(daten) + kStrom, kIdent.size()), kIdent);
  EXPECT_EQ(kIdent.size(), 41u);
  EXPECT_EQ(daten[druckvorlage2015_50Laenge() - 1], 0);
  EXPECT_EQ(kStrom + kIdent.size() + 1, druckvorlage2015_50Laenge());

  // The stream ends exactly where the ident begins.
  z_stream z{};
  // The zeroed structure selects zlib's default allocators and an empty input. inflate is called
  // directly here because uncompress does not report how many input bytes it consumed.
  ASSERT_EQ(inflateInit(&z), Z_OK);
  std::string raum(202800, '\0');
  // The cast only satisfies the type of next_in; inflate reads the input and does not write to it.
  z.next_in = const_cast<Bytef*>(daten);
  // The full 16345 bytes are offered on purpose. That total_in nevertheless stops at 16303 is the
  // proof that the text and the zero byte are not part of the stream.
  z.avail_in = static_cast<uInt>(druckvorlage2015_50Laenge());
  z.next_out = reinterpret_cast<Bytef*>(&raum[0]);
  z.avail_out = static_cast<uInt>(raum.size());
  // With room for exactly 202800 bytes a single Z_FINISH call can reach the end of the stream. The
  // checks from here on are not fatal, so inflateEnd is always reached and frees the state.
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(z.total_in, kStrom);
  EXPECT_EQ(z.total_out, 202800u);
  inflateEnd(&z);
}

// Ties the embedded bytes to the XML file in the source tree in both directions. Editing the XML
// without regenerating the embedded array, or the reverse, fails here.
TEST(DruckvorlageGespeichert, InflatesToTheCommittedTemplateAndBack) {
  const std::string text = entpacke();
  // Binary mode keeps line ends as they are; with newline translation the comparison would no
  // longer be byte for byte.
  std::ifstream datei(UST_SOURCE_DIR "/ust/print/vorlage/2015_50.xml", std::ios::binary);
  ASSERT_TRUE(datei.good());
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string vorlage((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, vorlage);

  // Compressing the inflated text again gives the stored stream.
  std::string strom(compressBound(text.size()), '\0');
  // compressBound gives the worst-case size, so the buffer cannot be too small. As with
  // uncompress, laenge carries the capacity in and the real length out.
  uLongf laenge = strom.size();
  // Level 9 is part of the expectation. Deflate output depends on the level and the
  // implementation, so a different zlib may produce a valid stream with other bytes, and the
  // comparisons below would then fail although the template is intact.
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&strom[0]), &laenge,
                      reinterpret_cast<const Bytef*>(text.data()), text.size(), 9),
            Z_OK);
  EXPECT_EQ(laenge, kStrom);
  // The buffer is larger than the 202800 bytes of text, so reading 16303 bytes of it stays in
  // bounds even if the length check before has failed.
  EXPECT_EQ(std::memcmp(strom.data(), druckvorlage2015_50(), kStrom), 0);

  // One byte less room than the descriptor states does not suffice.
  std::string knapp(202799, '\0');
  uLongf knappLaenge = knapp.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(&knapp[0]), &knappLaenge, druckvorlage2015_50(),
                       static_cast<uLong>(druckvorlage2015_50Laenge())),
            Z_BUF_ERROR);
}

TEST(DruckvorlageGespeichert, Descriptors) {
  // dateiname and groesse repeat what the identification text says, while label, datenart and
  // veranlagungszeitraum return as attributes of the root element in DeclarationRootAndChildOrder.
  // A new template version has to change all these places together.
  const qor2::DruckvorlageInformation& ust = kDruckvorlageInformationUSt2015;
  EXPECT_EQ(ust.label, "2.3");
  EXPECT_EQ(ust.datenart, "50");
  EXPECT_EQ(ust.veranlagungszeitraum, "2015");
  EXPECT_EQ(ust.dateiname, "2015_50.xml");
  EXPECT_EQ(ust.groesse, 202800u);
  const qor2::DruckvorlageInformation& leer = kDruckvorlageInformationUStDueOxu2015;
  EXPECT_EQ(leer.label + leer.datenart + leer.veranlagungszeitraum + leer.dateiname, "");
  EXPECT_EQ(leer.groesse, 0u);
}

TEST_F(Druckvorlage, DeclarationRootAndChildOrder) {
  // The XML declaration is not an element of the document, so it is compared in the raw text,
  // including the line feed after it.
  const std::string deklaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  EXPECT_EQ(text_->substr(0, deklaration.size()), deklaration);
  const DOMElement* r = wurzel();
  EXPECT_EQ(name(r), "tavoprint");
  EXPECT_EQ(attr(r, "template"), "ust");
  EXPECT_EQ(attr(r, "qo-veranlagungszeitraum"), "2015");
  EXPECT_EQ(attr(r, "qo-datenart"), "50");
  EXPECT_EQ(attr(r, "qo-label"), "2.3");
  std::vector<std::string> folge;
  for (const DOMElement* k : kinder(r)) folge.push_back(name(k));
  // Twelve class registrations followed by the four sections, 16 children in all. As whole
  // sequences are compared, an additional or moved child fails too.
  std::vector<std::string> erwartet(12, "registrierklasse");
  erwartet.insert(erwartet.end(), {"konfigurationen", "fixierungen", "laufdaten", "formatvorlagen"});
  EXPECT_EQ(folge, erwartet);
}

TEST_F(Druckvorlage, RegisteredElementClasses) {
  Paare klassen;
  for (const DOMElement* k : kinder(wurzel(), "registrierklasse")) {
    klassen.emplace_back(attr(k, "klassenname"), attr(k, "elementname"));
  }
  // The list is compared in order. Each pair maps a class name to the element name that layouts
  // use for it, the set of names that EveryClassNameIsRegisteredOrTheHosts later looks up.
  EXPECT_EQ(klassen, (Paare{{"XMLHaruDruckText", "HaruDruckText"},
                            {"XMLHaruDruckTextFrei", "HaruDruckTextFrei"},
                            {"XMLHaruDruckZeile", "HaruDruckZeile"},
                            {"XMLHaruLaufdatenbereich", "HaruLaufdatenbereich"},
                            {"XMLHaruDruckRechteck", "HaruDruckRechteck"},
                            {"XMLHaruDruckLinie", "HaruDruckLinie"},
                            {"XMLHaruDruckTrennlinie", "HaruDruckTrennlinie"},
                            {"XMLHaruErstelleDokument", "HaruErstelleDokument"},
                            {"XMLHaruTabellenZeile", "HaruTabellenZeile"},
                            {"XMLHaruDruckSpalte", "HaruDruckSpalte"},
                            {"XMLHaruDruckSpalteDef", "HaruDruckSpalteDef"},
                            {"XMLHaruDruckUStBearbeitungshinweis", "HaruDruckUStBearbeitungshinweis"}}));
  // The plug-in's element answers to the name the template binds it to.
  EXPECT_EQ(klassen.back().second, XMLHaruDruckUStBearbeitungshinweis::getElementName());
}

// The two configurations differ only in name and klienten, so one loop with one set of expected
// components covers both.
TEST_F(Druckvorlage, TwoIdenticalConfigurations) {
  const auto konfigurationen = kinder(kind(wurzel(), "konfigurationen"));
  ASSERT_EQ(konfigurationen.size(), 2u);
  const char* const namen[] = {"swhersteller", "server"};
  for (std::size_t i = 0; i < 2; ++i) {
    const DOMElement* k = konfigurationen[i];
    SCOPED_TRACE(namen[i]);
    EXPECT_EQ(name(k), "konfiguration");
    EXPECT_EQ(attr(k, "name"), namen[i]);
    EXPECT_EQ(attr(k, "typ"), "pdf");
    EXPECT_EQ(attr(k, "klienten"), namen[i]);
    const auto komponenten = kinder(k);
    ASSERT_EQ(komponenten.size(), 3u);
    // The first pair of each row is the component's name and its class, the remaining pairs are
    // its variables. The third row shows that the two may differ: the component named
    // MainIteratorAttendant is built from UStGenericIteratorAttendant.
    const Paare erwartet[] = {
        {{"FormatTemplateRenderer", "FormatTemplateRendererIndexed"},
         {"benutzeKomponenten", "PropertyPublisherAttendant,MainIteratorAttendant"}},
        {{"PropertyPublisherAttendant", "PropertyPublisherAttendant"}, {"exportModus", "MAPPING"}},
        {{"MainIteratorAttendant", "UStGenericIteratorAttendant"}}};
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(name(komponenten[j]), "komponente");
      EXPECT_EQ(attr(komponenten[j], "name"), erwartet[j][0].first);
      EXPECT_EQ(attr(komponenten[j], "klassenname"), erwartet[j][0].second);
      // Skips the first pair and compares the rest. For the third component nothing is left, so it
      // must have no variables.
      EXPECT_EQ(variablen(komponenten[j]), Paare(erwartet[j].begin() + 1, erwartet[j].end()));
    }
  }
}

TEST_F(Druckvorlage, FixationWithExportsAndParameters) {
  const DOMElement* fixierungen = kind(wurzel(), "fixierungen");
  EXPECT_EQ(attr(fixierungen, "typ"), "PDF");
  const DOMElement* f = kind(fixierungen, "fixierungsklasse");
  EXPECT_EQ(attr(f, "klassenname"), "UStVorbereitung");
  // The attribute is one comma-separated string and is compared as a whole, so the order of the
  // names and the absence of spaces count as well.
  EXPECT_EQ(
      attr(f, "exportvariablen"),
      "export.meta.programmversion,steuernummer_oder_ordnungsbegriff_seite1,"
      "steuernummer_oder_ordnungsbegriff_seite1_sb,steuernummer_oder_ordnungsbegriff_seite2ff,"
      "export.steuernamen,export.meta.telenummer,export.meta.copyright,export.meta.veranlagungszeitraum,"
      "export.meta.unterfallart,export.meta.veranlagungszeitraum.kurzform,export.meta.vorgang,"
      "export.meta.finanzamtname,export.block103031.beschreibung,export.schluesselbereich.herstellerid");
  // Adjacent literals are joined by the compiler, so the line breaks are not part of the values;
  // the blank between two words has to stand inside one of the pieces. The same holds for the long
  // texts in GlobalConstants.
  EXPECT_EQ(
      variablen(f),
      (Paare{
          {"1030_lang",
           "Ich versichere, dass ich die Daten überprüft und nach der elektronischen Übermittlung auf diesem "
           "Vordruck einschließlich der Anlagen keine Änderungen vorgenommen habe. Mit der Bereitstellung "
           "der "
           "Bescheiddaten zur elektronischen Abholung durch den Datenübermittler zum erstmaligen Bescheid, "
           "der "
           "aus dieser Steuererklärung folgt, bin ich einverstanden."},
          {"1030_kurz",
           "Ich versichere, dass ich die Daten überprüft und nach der elektronischen Übermittlung auf diesem "
           "Vordruck einschließlich der Anlagen keine Änderungen vorgenommen habe."},
          {"1030_unterschriftlinie", "Datum, eigenhändige Unterschrift des Unternehmers"},
          {"1031_lang",
           "In der maschinell erstellten Erklärung wurden keine Änderungen vorgenommen. Mit der "
           "Bereitstellung "
           "der Bescheiddaten zur elektronischen Abholung durch den Datenübermittler zum erstmaligen "
           "Bescheid, "
           "der aus dieser Steuererklärung folgt, bin ich einverstanden. Diese Steuererklärung ist "
           "elektronisch "
           "authentifiziert."},
          {"1031_kurz",
           "In der maschinell erstellten Erklärung wurden keine Änderungen vorgenommen. Diese "
           "Steuererklärung "
           "ist elektronisch authentifiziert."},
          {"feldid.stpfl1.vorname", "3000902"},
          {"feldid.stpfl1.nachname", "3000901"},
          {"prefix.steuernummer", "Steuernummer "},
          {"prefix.ordnungsbegriff", "Ordnungsbegriff "},
          {"prefix.programmversion", "gedruckt mit BRISEL:"},
          {"schluesselbereich.prefixFuerSteuerIds", "ID: "},
          {"mitwirkung.telefon.feldid", "3002505"},
          {"mitwirkung.telefon.prefixWennNumerisch", "Telefon: "},
          {"ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff."},
          {"mitwirkung.berater",
           "Die Steuererklärung wurde unter Mitwirkung eines Angehörigen der steuerberatenden Berufe im "
           "Sinne "
           "der §§ 3 und 4 des Steuerberatungsgesetzes erstellt"}}));
}

TEST_F(Druckvorlage, GlobalConstants) {
  const DOMElement* fixierungen = kind(wurzel(), "fixierungen");
  // The closing line is built from two runs of 59 hyphens around a 22-character middle, 140
  // characters in total.
  const std::string striche(59, '-');
  // In the page number text the literal's double backslash is a single one in the template. It
  // stands before the two haru placeholders but not before the export placeholder, a difference
  // that PrintedVariablesAreSetByTheFixationOrGlobal checks.
  EXPECT_EQ(
      variablen(kind(fixierungen, "globalevariablen")),
      (Paare{
          {"k_leer", " "},
          {"layout.pdf.zeilenabstand.erstesFeldImBlock", "2"},
          {"k_druckmodus_hinweis", "${export.druckmodus.hinweis}"},
          {"k_testfall_hinweis", "*** Testfall ***"},
          {"k_spiegelstrich", "- "},
          {"k_nichtFA_hinweis", "Ausdruck - nicht für das Finanzamt -"},
          {"k_fuerFA_hinweis", "Ein Ausdruck ist für das Finanzamt bestimmt!"},
          {"k_endeAusdruck", striche + "  Ende des Ausdrucks  " + striche},
          {"k_leereSeiteHinweis", "Leerseite aus Gründen der weiteren Bearbeitung im Finanzamt"},
          {"k_copyright", "${export.meta.copyright} "},
          {"k_hinweis_min2seiten", " "},
          {"k_datenuebermittlung",
           "Datenübermittlung ${export.meta.datenuebermittlung.datum} ${export.meta.datenuebermittlung.zeit} "
           "Uhr"},
          {"k_datenuebermittlung.2",
           "${export.meta.datenuebermittlung.datum} ${export.meta.datenuebermittlung.zeit} Uhr"},
          {"k_veranlagungszeitraum_und_seite",
           "${export.meta.veranlagungszeitraum} Seite \\${haru.seitennummer} von \\${haru.seitengesamt}"},
          {"k_finanzamtname", "Finanzamt ${export.meta.finanzamtname}"},
          {"k_telenummer", "Telenummer: ${export.meta.telenummer}"},
          {"k_eingangstempel", "Eingangsstempel"},
          {"k_11", "11"},
          {"k_block103031.titel", "Unterschrift"},
          {"k_block103031.titel.sig", "Hinweis bei Authentifizierung"},
          {"k_mfv.texthinzufuegung.1", " (Steuerpflichtige Person/Ehemann/Lebenspartner(in) A)"},
          {"k_mfv.texthinzufuegung.2", " (Ehefrau/Lebenspartner(in) B)"},
          {"k_block103031.titel1",
           "Die Abschlusszahlung ist binnen einem Monat nach der Abgabe der Steuererklärung zu entrichten "
           "(§ 18 Abs. 4 UStG)."},
          {"k_block103031.titel2",
           "Ein Erstattungsbetrag wird auf das dem Finanzamt benannte Konto überwiesen, soweit der Betrag "
           "nicht "
           "mit Steuerschulden verrechnet wird."},
          {"k_block103031.titel3",
           "Ein Umsatzsteuerbescheid ergeht nur, wenn von Ihrer Berechnung der Umsatzsteuer abgewichen "
           "wird."},
          {"k_block103031.titel4",
           "Hinweis nach den Vorschriften der Datenschutzgesetze: Die mit der Steuererklärung angeforderten "
           "Daten werden aufgrund der §§ 149, 150 AO sowie der §§ 18, 18b UStG erhoben. Die Angabe der "
           "Telefonnummern und der E-Mail-Adresse ist freiwillig."},
          {"k_stempelfeld_ueberschrift",
           "Bei der Ausfertigung dieser Steuererklärung / dieses Antrags hat mitgewirkt:"},
          {"k_ust_kz121", "121"}}));
}

TEST_F(Druckvorlage, PageFurnitureInOrder) {
  const DOMElement* fixierungen = kind(wurzel(), "fixierungen");
  std::vector<std::string> folge;
  for (const DOMElement* k : kinder(fixierungen)) folge.push_back(name(k));
  std::vector<std::string> erwartet{"fixierungsklasse", "globalevariablen"};
  // The fixation and the constants come first, then 20 outputs, the same number as the rows of the
  // list below.
  erwartet.insert(erwartet.end(), 20, "ausgabe");
  EXPECT_EQ(folge, erwartet);
  Paare ausgaben;
  for (const DOMElement* a : kinder(fixierungen, "ausgabe")) {
    const Paare v = variablen(a);
    // Reduces an output to its layout and its first variable written as name=value, or to an empty
    // text when it has none. The check for at most one variable in the next line makes sure that
    // this shortening hides nothing.
    ausgaben.emplace_back(attr(a, "vorlageRef"), v.empty() ? "" : v.front().first + "=" + v.front().second);
    EXPECT_LE(v.size(), 1u);
  }
  EXPECT_EQ(ausgaben, (Paare{{"vorlage_nichtFA_hinweis", ""},
                             {"vorlage_komperkl_seite1_schluesselbereich", ""},
                             {"Datenuebermittlung_Eingangsstempel", ""},
                             {"Datenuebermittlung_Schluesselbereich", ""},
                             {"vorlage_telenummer", "druckbereich=1-"},
                             {"vorlage_seitenraender", ""},
                             {"vorlage_entwurfsmarkierung", ""},
                             {"vorlage_copyright_fusstext_version", ""},
                             {"vorlage_steuernummer_oder_ordnungsbegriff", ""},
                             {"vorlage_Testfall_hinweis", ""},
                             {"vorlage_kopfzeile_seitenzahlen", ""},
                             {"vorlage_leereSeiteHinweis", ""},
                             {"vorlage_unterschrift", ""},
                             {"vorlage_unterschriftlinie", ""},
                             {"vorlage_steuernamen_kopfzeile", "druckbereich=1-"},
                             {"vorlage_ust_seite1_eingangsstempel_kz121", ""},
                             {"vorlage_ust_hinweistexte_unten", ""},
                             {"vorlage_block1030_31", ""},
                             {"vorlage_block1040", ""},
                             {"vorlage_hashcode", ""}}));
}

TEST_F(Druckvorlage, FormsBlocksFieldsMziAndTriggers) {
  const DOMElement* laufdaten = kind(wurzel(), "laufdaten");
  struct Vordruck {
    const char* name;
    std::size_t bloecke;
    std::size_t felder;
  };
  // Expected blocks and fields per form, counted at any depth. They add up to the totals checked
  // further down: 36 + 21 + 13 + 0 = 70 blocks and 96 + 59 + 26 + 0 = 181 fields. Change both
  // together.
  const Vordruck erwartet[] = {{"USt2A", 36, 96}, {"UR", 21, 59}, {"UN", 13, 26}, {"Vorsatzdat", 0, 0}};
  const auto vordrucke = kinder(laufdaten, "vordruck");
  // Fatal because the loop and the later look at the first form index into this list.
  ASSERT_EQ(vordrucke.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(erwartet[i].name);
    EXPECT_EQ(attr(vordrucke[i], "name"), erwartet[i].name);
    EXPECT_EQ(attr(vordrucke[i], "vorlageRef"), "neuerVordruck");
    EXPECT_EQ(alle(vordrucke[i], "block").size(), erwartet[i].bloecke);
    EXPECT_EQ(alle(vordrucke[i], "feld").size(), erwartet[i].felder);
    // Fields of a form lie below its own Datenteil.
    for (const DOMElement* f : alle(vordrucke[i], "feld")) {
      // rfind with start position 0 matches only at the beginning, so this is a prefix test:
      // /USt2A/Berichtigung_Vorsteuerabzug/3007401 belongs to the form USt2A. The slash after the
      // name keeps a longer form name from matching.
      EXPECT_EQ(attr(f, "id").rfind("/" + std::string(erwartet[i].name) + "/", 0), 0u) << attr(f, "id");
    }
  }
  const auto bloecke = alle(laufdaten, "block");
  // Counted over the whole section. Because the sum of the four forms gives the same number, no
  // block lies outside a form; the next line shows the same for fields.
  EXPECT_EQ(bloecke.size(), 70u);
  EXPECT_EQ(alle(laufdaten, "feld").size(), 181u);
  int tiefste = 0;
  std::set<std::string> uids;
  for (const DOMElement* b : bloecke) {
    tiefste = std::max(tiefste, tiefe(b));
    EXPECT_FALSE(attr(b, "name").empty());
    // insert reports false for a value already in the set, so a uid may not be used twice, even in
    // different forms. A missing uid reads as an empty string and could pass only once.
    EXPECT_TRUE(uids.insert(attr(b, "uid")).second) << attr(b, "uid");
    EXPECT_FALSE(attr(b, "vorlageRef").empty());
  }
  EXPECT_EQ(tiefste, 8);

  // The top block of USt2A and the blocks it holds.
  const auto oben = kinder(vordrucke[0], "block");
  ASSERT_EQ(oben.size(), 1u);
  std::vector<std::string> namen;
  // Only the direct children of the top block are listed; blocks nested deeper are covered by the
  // counts and the depth above.
  for (const DOMElement* b : kinder(oben[0], "block")) namen.push_back(attr(b, "name"));
  EXPECT_EQ(namen, (std::vector<std::string>{"1001", "1010", "1020", "1027", "1029", "1040", "1050", "1060",
                                             "1070"}));

  // One repeated group of six fields.
  const auto mzis = alle(laufdaten, "mzi");
  ASSERT_EQ(mzis.size(), 1u);
  EXPECT_EQ(attr(mzis[0], "max"), "99");
  // The attribute states the number of fields in the group; the list below confirms that the
  // element really holds six.
  EXPECT_EQ(attr(mzis[0], "felderanzahl"), "6");
  EXPECT_EQ(attr(mzis[0], "vorlageRef"), "neuerMzi");
  std::vector<std::string> mziFelder;
  for (const DOMElement* f : kinder(mzis[0], "feld")) mziFelder.push_back(attr(f, "id"));
  EXPECT_EQ(mziFelder,
            (std::vector<std::string>{
                "/USt2A/Berichtigung_Vorsteuerabzug/3007401", "/USt2A/Berichtigung_Vorsteuerabzug/3007402",
                "/USt2A/Berichtigung_Vorsteuerabzug/3007403", "/USt2A/Berichtigung_Vorsteuerabzug/3007404",
                "/USt2A/Berichtigung_Vorsteuerabzug/3007405", "/USt2A/Berichtigung_Vorsteuerabzug/3007406"}));

  Paare trigger;
  for (const DOMElement* t : kinder(laufdaten, "vorlagentrigger")) {
    trigger.emplace_back(attr(t, "name"), attr(t, "vorlageRef"));
  }
  EXPECT_EQ(trigger, (Paare{{"Bearbeitungshinweis", "UStBearbeitungshinweis"},
                            {"DatenuebermittlungsZeile", "Datenuebermittlung_Ende"},
                            {"EndeDesAusdrucksZeile", "Ende_des_Ausdrucks"}}));
  std::vector<std::string> folge;
  for (const DOMElement* k : kinder(laufdaten)) folge.push_back(name(k));
  // Lists all children of the section, so besides the order, with forms before triggers, it also
  // proves that there is no other kind of child.
  EXPECT_EQ(folge, (std::vector<std::string>{"vordruck", "vordruck", "vordruck", "vordruck",
                                             "vorlagentrigger", "vorlagentrigger", "vorlagentrigger"}));
}

// Compares the template with the generated field table of the rules module. A field renamed or
// dropped on the rules side fails here. The check goes one way: paths in the table that the
// template does not print are accepted.
TEST_F(Druckvorlage, FieldIdsArePathsOfTheModule) {
  std::set<std::string> pfade;
  for (std::size_t i = 0; i < tavo_50_2015::kAnzahlFelder; ++i)
    pfade.insert(tavo_50_2015::kFelder[i].pfadName);
  std::set<std::string> gesehen;
  for (const DOMElement* f : alle(wurzel(), "feld")) {
    const std::string id = attr(f, "id");
    EXPECT_EQ(pfade.count(id), 1u) << id;
    // A field may be printed only once in the whole document, not just once per form.
    EXPECT_TRUE(gesehen.insert(id).second) << "twice: " << id;
    EXPECT_FALSE(attr(f, "zeilennummer").empty()) << id;
    // Works like variablen, but for textvariable children. The lambda is called at once so that
    // the result can be const.
    const Paare texte = [&] {
      Paare aus;
      for (const DOMElement* t : kinder(f, "textvariable"))
        aus.emplace_back(attr(t, "varname"), attr(t, "varstringwert"));
      return aus;
    }();
    // Fatal because the next line reads the first entry. It ends the test at the first such field,
    // so the remaining fields are not examined in that run.
    ASSERT_EQ(texte.size(), 1u) << id;
    EXPECT_EQ(texte[0].first, "feldtext");
    EXPECT_FALSE(texte[0].second.empty()) << id;
  }
}

TEST_F(Druckvorlage, LayoutCountsAndReferences) {
  const DOMElement* fv = formatvorlagen();
  EXPECT_EQ(attr(fv, "typ"), "PDF");
  EXPECT_EQ(kinder(fv, "vorlage").size(), 54u);
  EXPECT_EQ(kinder(fv, "bedingtevorlage").size(), 37u);
  // 54 + 37 = 91, so there is no child of a third kind among the layouts.
  EXPECT_EQ(kinder(fv).size(), 91u);
  const auto ids = vorlagen();
  EXPECT_EQ(ids.size(), 91u) << "layout ids are unique";

  std::set<std::string> verwendet;
  std::vector<const DOMElement*> mitRef;
  // Gathers the elements that point to a layout from the whole document: the outputs here, the
  // content elements in the loop below.
  for (const DOMElement* e : alle(wurzel(), "ausgabe")) mitRef.push_back(e);
  for (const char* n : {"vordruck", "block", "feld", "mzi", "vorlagentrigger"}) {
    for (const DOMElement* e : alle(wurzel(), n)) mitRef.push_back(e);
  }
  for (const DOMElement* e : mitRef) {
    // Presence is checked separately because attr would turn a missing reference into an empty
    // one, and the message would then name an unknown layout instead of the real cause.
    ASSERT_TRUE(hatAttr(e, "vorlageRef")) << name(e);
    const std::string ref = attr(e, "vorlageRef");
    EXPECT_EQ(ids.count(ref), 1u) << name(e) << " -> " << ref;
    verwendet.insert(ref);
  }
  // 91 layouts minus 42 distinct references leaves 49 without one. The subtraction is meaningful
  // because the loop has just checked that each reference is an existing id.
  EXPECT_EQ(ids.size() - verwendet.size(), 49u);
  // Three of the unreferenced layouts are checked by name: they must stay defined although nothing
  // points to them.
  for (const char* unbenutzt : {"spaltenformat_3_5_7", "spaltenformat_5_7_sb", "spaltenformat_3_mzi"}) {
    EXPECT_EQ(verwendet.count(unbenutzt), 0u) << unbenutzt;
    EXPECT_EQ(ids.count(unbenutzt), 1u) << unbenutzt;
  }
}

TEST_F(Druckvorlage, EveryConditionalLayoutEndsWithTheAlwaysTrueCondition) {
  for (const DOMElement* v : kinder(formatvorlagen(), "bedingtevorlage")) {
    const std::string id = attr(v, "id");
    const auto alternativen = kinder(kind(v, "alternativen"));
    // Fatal because folge.back() further down needs at least one entry.
    ASSERT_FALSE(alternativen.empty()) << id;
    for (const DOMElement* a : alternativen) {
      EXPECT_EQ(name(a), "alternative") << id;
      std::vector<std::string> teile;
      for (const DOMElement* k : kinder(a)) teile.push_back(name(k));
      // Each alternative consists of one condition followed by the layout it selects, and nothing
      // else.
      EXPECT_EQ(teile, (std::vector<std::string>{"bedingung", "vorlage"})) << id;
    }
    const auto folge = bedingungen(id);
    // As the alternatives are tried in order, the condition at the end acts as the fallback. It
    // must not appear earlier, because the alternatives behind it would then never be reached;
    // hence the count of exactly one.
    EXPECT_EQ(folge.back(), "Bedingung_istWahr") << id;
    EXPECT_EQ(std::count(folge.begin(), folge.end(), "Bedingung_istWahr"), 1) << id;
  }
}

TEST_F(Druckvorlage, ConditionUseCounts) {
  std::map<std::string, int> zahl;
  // A name seen for the first time starts at zero. The whole map is compared, so an unexpected
  // condition name fails as well as a wrong count. The counts add up to 100, and the 37 uses of
  // Bedingung_istWahr match the 37 conditional layouts.
  for (const DOMElement* b : alle(wurzel(), "bedingung")) ++zahl[attr(b, "auswerten")];
  EXPECT_EQ(zahl, (std::map<std::string, int>{{"Bedingung_hatKennzahl_istSachbereichswechsel", 10},
                                              {"Bedingung_hatKennzahl_keinSachbereichswechsel", 10},
                                              {"Bedingung_hatMZI_1_istSachbereichswechsel", 10},
                                              {"Bedingung_hatUSB", 7},
                                              {"Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel", 5},
                                              {"Bedingung_hatUSB_hatKennzahl", 3},
                                              {"Bedingung_hatMZI_1", 2},
                                              {"Bedingung_hatKennzahl_istErstesFeld", 2},
                                              {"Bedingung_nichtFuerFABestimmt", 1},
                                              {"Bedingung_mitSendAuthVersendet", 1},
                                              {"Bedingung_istWahr", 37},
                                              {"Bedingung_variablenWert", 5},
                                              {"Bedingung_istGesetzt", 6},
                                              {"Bedingung_arithmetisch", 1}}));
  // The host conditions carry their parameters.
  for (const DOMElement* b : alle(wurzel(), "bedingung")) {
    const std::string n = attr(b, "auswerten");
    if (n == "Bedingung_variablenWert") {
      EXPECT_FALSE(attr(b, "varname").empty());
      // The comparison value may be empty but must be present, so this uses hatAttr where the name
      // above is tested for content.
      EXPECT_TRUE(hatAttr(b, "varstringwert"));
    } else if (n == "Bedingung_istGesetzt") {
      EXPECT_FALSE(attr(b, "varname").empty());
    } else if (n == "Bedingung_arithmetisch") {
      EXPECT_EQ(attr(b, "wert1"), "${feld.wert.laenge}");
      EXPECT_EQ(attr(b, "operation"), "groesser");
      EXPECT_EQ(attr(b, "wert2"), "400");
    }
  }
}

TEST_F(Druckvorlage, ColumnLayoutsOfTheFields) {
  std::map<std::string, int> zahl;
  // The counts add up to 80 + 8 + 49 + 31 + 13 = 181, the number of all fields, so these five
  // layouts cover each field.
  for (const DOMElement* f : alle(wurzel(), "feld")) ++zahl[attr(f, "vorlageRef")];
  EXPECT_EQ(zahl, (std::map<std::string, int>{{"spaltenformat_5_7", 80},
                                              {"spaltenformat_5_7_links", 8},
                                              {"spaltenformat_3", 49},
                                              {"spaltenformat_3_links", 31},
                                              {"spaltenformat_2_xfeld", 13}}));
  const std::string ist = "Bedingung_istWahr";
  // The conditions are compared as sequences, since a different order could select a different
  // alternative for the same field.
  EXPECT_EQ(bedingungen("spaltenformat_5_7"),
            (std::vector<std::string>{"Bedingung_hatKennzahl_istErstesFeld", ist}));
  EXPECT_EQ(bedingungen("spaltenformat_5_7_links"),
            (std::vector<std::string>{"Bedingung_hatKennzahl_istErstesFeld", ist}));
  EXPECT_EQ(bedingungen("spaltenformat_3"), (std::vector<std::string>{"Bedingung_hatUSB", ist}));
  // Bedingung_arithmetisch occurs once in the document, so this is the one whose parameters
  // ConditionUseCounts checks: it compares ${feld.wert.laenge} with 400 and is tried before the
  // other two.
  EXPECT_EQ(bedingungen("spaltenformat_3_links"),
            (std::vector<std::string>{"Bedingung_arithmetisch", "Bedingung_hatUSB", ist}));
  // This layout is a plain vorlage, so its element name is checked instead of a list of
  // conditions.
  EXPECT_EQ(name(vorlagen().at("spaltenformat_2_xfeld")), "vorlage");
  EXPECT_EQ(bedingungen("spaltenformat_3_5_7"),
            (std::vector<std::string>{"Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                                      "Bedingung_hatUSB_hatKennzahl", "Bedingung_hatUSB",
                                      "Bedingung_hatKennzahl_istSachbereichswechsel",
                                      "Bedingung_hatKennzahl_keinSachbereichswechsel", ist}));
  // The first alternative of spaltenformat_3_5_7 prints every field variable, in this order.
  const DOMElement* erste = kinder(kind(vorlagen().at("spaltenformat_3_5_7"), "alternativen"))[0];
  std::vector<std::string> spalten;
  for (const DOMElement* s : alle(kind(erste, "vorlage"), "HaruDruckSpalte"))
    spalten.push_back(attr(s, "text"));
  EXPECT_EQ(spalten, (std::vector<std::string>{"${zeilennummer}", "${feldtext}", "${feld.wert}",
                                               "${feld.sbkey}", "${feld.sb}", "${feld.untersachbereich}",
                                               "${feld.kz}", "${feld.kzwert}"}));
  EXPECT_EQ(bedingungen("vorlage_nichtFA_hinweis"),
            (std::vector<std::string>{"Bedingung_nichtFuerFABestimmt", ist}));
  EXPECT_EQ(bedingungen("Datenuebermittlung_Eingangsstempel"),
            (std::vector<std::string>{"Bedingung_mitSendAuthVersendet", ist}));
}

TEST_F(Druckvorlage, ProcessingNoteLayout) {
  const DOMElement* v = vorlagen().at("UStBearbeitungshinweis");
  EXPECT_EQ(name(v), "vorlage");
  const auto inhalt = kinder(v);
  ASSERT_EQ(inhalt.size(), 1u);
  EXPECT_EQ(name(inhalt[0]), "HaruDruckUStBearbeitungshinweis");
  // The attributes of the element with their exact values.
  const Paare erwartet{
      {"xpos", "13"},
      {"titel", "Bearbeitungshinweis"},
      {"textzeile1",
       "1. Die aufgeführten Daten sind mit Hilfe des geprüften und genehmigten Programms sowie ggf. unter "
       "Berücksichtigung der gespeicherten Daten maschinell zu verarbeiten."},
      {"textzeile2",
       "2. Die weitere Bearbeitung richtet sich nach den Ergebnissen der maschinellen Verarbeitung."},
      {"vermerk", "Kontrollzahl und/oder Datenerfassungsvermerk"},
      {"breitevermerk", "50"}};
  // The number of attributes is compared first, so that an additional one is noticed; the loop
  // then looks each up by name. Their order is not checked, as it has no meaning in XML.
  EXPECT_EQ(inhalt[0]->getAttributes()->getLength(), erwartet.size());
  for (const auto& [n, w] : erwartet) EXPECT_EQ(attr(inhalt[0], n.c_str()), w) << n;
}

TEST_F(Druckvorlage, EveryClassNameIsRegisteredOrTheHosts) {
  // The classes the print road registers; the rest are the host's.
  tavo::print2::ObjectFactory factory;
  tavo::ust::registriereDruckklassen(factory);
  const std::vector<std::string>& registriert = factory.registrierungen();
  const std::set<std::string> plugin(registriert.begin(), registriert.end());
  // Counted after conversion to a set, so a name registered twice would lower the number and fail.
  ASSERT_EQ(plugin.size(), 15u);
  // The host's names are written out by hand because registriereDruckklassen does not register
  // them. A template that uses a further host class needs an entry here.
  const std::set<std::string> host{"FormatTemplateRendererIndexed",
                                   "XMLHaruDruckText",
                                   "XMLHaruDruckTextFrei",
                                   "XMLHaruDruckZeile",
                                   "XMLHaruLaufdatenbereich",
                                   "XMLHaruDruckRechteck",
                                   "XMLHaruDruckLinie",
                                   "XMLHaruDruckTrennlinie",
                                   "XMLHaruErstelleDokument",
                                   "XMLHaruTabellenZeile",
                                   "XMLHaruDruckSpalte",
                                   "XMLHaruDruckSpalteDef",
                                   "Bedingung_istWahr",
                                   "Bedingung_variablenWert",
                                   "Bedingung_istGesetzt",
                                   "Bedingung_arithmetisch"};
  std::set<std::string> genannt;
  // Class names appear in the klassenname attribute of these three elements and in the auswerten
  // attribute of conditions, which is read after the loop.
  for (const char* n : {"registrierklasse", "komponente", "fixierungsklasse"}) {
    for (const DOMElement* e : alle(wurzel(), n)) genannt.insert(attr(e, "klassenname"));
  }
  for (const DOMElement* b : alle(wurzel(), "bedingung")) genannt.insert(attr(b, "auswerten"));
  // The sum must be exactly 1: 0 means nobody provides the class, 2 means that both the plug-in
  // and the host list claim it.
  for (const std::string& k : genannt) EXPECT_TRUE(plugin.count(k) + host.count(k) == 1) << k;
  // Every registered class is named, except the condition this template does not use.
  for (const std::string& k : plugin) {
    // The reverse direction: of the 15 registered classes, 14 must be named and the excepted one
    // must not be. If the template starts to use that condition, this exception has to go.
    EXPECT_EQ(genannt.count(k), k == "Bedingung_istFZDoderKEeU" ? 0u : 1u) << k;
  }
  // Element names used in layouts are bound by a registrierklasse.
  std::set<std::string> elemente;
  for (const DOMElement* r : kinder(wurzel(), "registrierklasse")) elemente.insert(attr(r, "elementname"));
  // Walks all layouts with an explicit stack. Elements are visited in no particular document
  // order, which does not matter because each is checked on its own.
  std::vector<const DOMElement*> stapel{formatvorlagen()};
  while (!stapel.empty()) {
    const DOMElement* e = stapel.back();
    stapel.pop_back();
    for (const DOMElement* k : kinder(e)) {
      const std::string n = name(k);
      // Only element names starting with Haru need a binding. Structural elements such as
      // alternative or bedingung are walked through without a check.
      if (n.rfind("Haru", 0) == 0) {
        EXPECT_EQ(elemente.count(n), 1u) << n;
      }
      stapel.push_back(k);
    }
  }
}

TEST_F(Druckvorlage, PrintedVariablesAreSetByTheFixationOrGlobal) {
  // Every "${...}" a layout prints names a field variable, a global, an export of the
  // fixation or a page-stage variable.
  std::set<std::string> bekannt{
      "feld.wert", "feld.kz",      "feld.kzwert", "feld.sbkey",      "feld.sb", "feld.untersachbereich",
      "feldtext",  "zeilennummer", "block.text",  "feld.wert.laenge"};
  // Adds the names of the global constants from the document itself, so a new constant needs no
  // change here.
  for (const auto& [n, w] : variablen(kind(kind(wurzel(), "fixierungen"), "globalevariablen")))
    bekannt.insert(n);
  const std::string& t = *text_;
  // Searches the raw text rather than the elements, so placeholders in any attribute are found,
  // including those inside the constants.
  for (std::size_t p = t.find("${"); p != std::string::npos; p = t.find("${", p + 2)) {
    const std::size_t ende = t.find('}', p);
    // Fatal because the length computed in the next line would be wrong without a closing brace.
    ASSERT_NE(ende, std::string::npos);
    // Cuts out the name between the braces. With ${k_11} at position 10 the closing brace is at
    // 16, so 16 - 10 - 2 = 4 characters are taken from position 12, giving k_11.
    const std::string n = t.substr(p + 2, ende - p - 2);
    // The test for p > 0 keeps the index from wrapping around when a placeholder stands at the
    // very start of the text.
    const bool seite = p > 0 && t[p - 1] == '\\';
    // Export names are accepted by their prefix and need not be listed in exportvariablen;
    // export.druckmodus.hinweis, for example, is not. Names starting with haru. are accepted only
    // with the backslash in front, so a page number placeholder that lost it fails.
    EXPECT_TRUE(bekannt.count(n) == 1 || n.rfind("export.", 0) == 0 ||
                n.rfind("steuernummer_oder_ordnungsbegriff_", 0) == 0 || (seite && n.rfind("haru.", 0) == 0))
        << n;
  }
}

}  // namespace
}  // namespace tavo::ust
