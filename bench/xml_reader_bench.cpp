// The path-query reader against a bare SAX2 parse of the same bytes with the
// same parser features, in the same run: one query over a small (7 KB) and a
// large (1 MB) tax case, a table of five columns over the large case, and the
// read-back of a 1 MB result document (one table of nine columns).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/xml/XmlReader.h"

namespace {

namespace X = xercesc;
using tavo::util::xml::readXmlValues;
using tavo::util::xml::XmlQueryNode;
using tavo::util::xml::XmlResultSet;

// A tax case of about `size` bytes: one form with numbered fields, each with
// its attributes and a few child elements.
std::string caseDocument(std::size_t size) {
  // The xmlns attribute puts the elements into a namespace, while the queries below use plain
  // names without a prefix.
  std::string d =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Steuerfall xmlns=\"urn:bench\" version=\"1\">\n"
      "  <Kopf><Art>USt_2015</Art><Jahr>2015</Jahr></Kopf>\n  <Formular name=\"USt2A\">\n";
  // The check runs before a field is appended, so the last field may carry the text past size. The
  // 40 leaves room for the 28 bytes of the closing tags: for the sizes used here the document ends
  // at most 12 bytes short, or over by less than one field.
  for (int i = 0; d.size() + 40 < size; ++i) {
    const std::string n = std::to_string(i);
    // Field 95 gets Kz15, since 95 % 90 is 5, then Zeile 5, since 95 % 7 is 4, and Wert 95,56. The
    // Hinweis mixes a character reference, an entity and raw UTF-8 bytes, so the parser has to
    // handle all three. The second hex escape ends before the h because h is no hex digit; a
    // letter from a to f would be read as part of it.
    d += "    <Feld nr=\"" + n + "\" lfdNr=\"1\">\n      <Kz>Kz" + std::to_string(10 + i % 90) +
         "</Kz>\n      <Zeile>" + std::to_string(i % 7 + 1) + "</Zeile>\n      <Wert>" + n +
         ",56</Wert>\n      <Hinweis>M&#252;ller &amp; S\xC3\xB6hne</Hinweis>\n    </Feld>\n";
  }
  d += "  </Formular>\n</Steuerfall>\n";
  return d;
}

const std::string& smallCase() {
  // Built on the first call and kept until the program ends. The benchmarks fetch the text as an
  // argument, before the timed loop starts, so generating it is not measured.
  static const std::string doc = caseDocument(7 * 1024);
  return doc;
}

const std::string& largeCase() {
  static const std::string doc = caseDocument(1024 * 1024);
  return doc;
}

const std::string& resultDocument() {
  static const std::string doc = [] {
    std::string d =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavoBearbeiteVorgang xmlns=\"urn:bench\">\n";
    // Records are added until the text has reached 1 MiB, so the finished document is slightly
    // larger. Record 7 carries ticket T7, field Kz7, rule /USt/Regeln/USt_307 and error id 307.
    // PrivateKennnummer is not written, which leaves one column of resultTable without an element
    // in every row.
    for (int i = 0; d.size() < 1024 * 1024; ++i) {
      const std::string n = std::to_string(i);
      d += "  <FehlerRegelpruefung>\n    <Nutzdatenticket>T" + n +
           "</Nutzdatenticket>\n    <Feldidentifikator>Kz" + n +
           "</Feldidentifikator>\n    <Mehrfachzeilenindex>1</Mehrfachzeilenindex>\n"
           "    <LfdNrVordruck>1</LfdNrVordruck>\n    <Untersachbereich>-2</Untersachbereich>\n"
           "    <RegelName>/USt/Regeln/USt_30" +
           n + "</RegelName>\n    <FachlicheFehlerId>30" + n +
           "</FachlicheFehlerId>\n    <Text>Die Summe &amp; der Betrag f\xC3\xBCr Zeile " + n +
           " stimmen nicht &#252;berein.</Text>\n  </FehlerRegelpruefung>\n";
    }
    d += "</TavoBearbeiteVorgang>\n";
    return d;
  }();
  return doc;
}

// Has to stay in step with the features of the reader under test, or the two timings stop being
// comparable. Validation and schema handling are off, so the parse checks well-formedness alone.
void setFeatures(X::SAX2XMLReader& parser) {
  parser.setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
  parser.setFeature(X::XMLUni::fgXercesSchema, false);
  parser.setFeature(X::XMLUni::fgSAX2CoreValidation, false);
  parser.setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
  parser.setFeature(X::XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  parser.setFeature(X::XMLUni::fgXercesLoadSchema, false);
  parser.setFeature(X::XMLUni::fgXercesLoadExternalDTD, false);
  parser.setFeature(X::XMLUni::fgXercesDisableDefaultEntityResolution, true);
}

void bareParse(benchmark::State& state, const std::string& doc) {
  for (auto _ : state) {
    // Creating the parser inside the loop makes its construction and the feature settings part of
    // each measured iteration.
    std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
    setFeatures(*parser);
    // The default handler ignores the content events, which leaves the cost of the parse itself. A
    // fatal error leaves it as an exception, so a malformed document cannot pass for a fast run.
    X::DefaultHandler handler;
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    // The false leaves the bytes with doc: the source must not delete memory that belongs to the
    // string.
    X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "XML Document",
                                false);
    parser->parse(source);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

// The caller builds the query tree before the timed loop. The tree has to hold its query at index
// 0, because the count at that index decides whether the read is reported as failed.
void query(benchmark::State& state, const std::string& doc, const XmlQueryNode& root) {
  for (auto _ : state) {
    // A fresh set for each iteration, so that values of an earlier pass can neither pile up nor
    // hide a failed read.
    XmlResultSet rs;
    readXmlValues(rs, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
    // The read alone: taking the rows as result sets is the caller's. A
    // table query has a value per occurrence, and a row for each.
    if (rs.hasError() || rs.getValueCount(0) == 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(rs);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

XmlQueryNode oneQuery(const char* path) {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode(path, -1));
  return root;
}

// The path selects the rows, and the columns are hung below it as child nodes with names relative
// to a row; a leading @ names an attribute.
XmlQueryNode tableQuery(const char* path, std::initializer_list<const char*> columns) {
  XmlQueryNode table(path, -1);
  for (const char* column : columns) table.addChild(XmlQueryNode(column, -1));
  XmlQueryNode root;
  root.addQuery(table);
  return root;
}

void smallBaseline(benchmark::State& state) { bareParse(state, smallCase()); }
void smallQuery(benchmark::State& state) {
  query(state, smallCase(), oneQuery("/Steuerfall/Formular/Feld/Wert"));
}

void largeBaseline(benchmark::State& state) { bareParse(state, largeCase()); }
void largeQuery(benchmark::State& state) {
  query(state, largeCase(), oneQuery("/Steuerfall/Formular/Feld/Wert"));
}
// Field 2 of the case stands for the row 2, 1, Kz12, 3 and 2,56.
void largeTable(benchmark::State& state) {
  query(state, largeCase(),
        tableQuery("/Steuerfall/Formular[1]/Feld", {"@nr", "@lfdNr", "Kz", "Zeile", "Wert"}));
}

void resultBaseline(benchmark::State& state) { bareParse(state, resultDocument()); }
void resultQuery(benchmark::State& state) {
  query(state, resultDocument(), oneQuery("/TavoBearbeiteVorgang/FehlerRegelpruefung/Text"));
}
// The read-back of the result document: one table with its nine columns.
void resultTable(benchmark::State& state) {
  query(state, resultDocument(),
        tableQuery("/TavoBearbeiteVorgang[1]/FehlerRegelpruefung",
                   {"Nutzdatenticket", "Feldidentifikator", "Mehrfachzeilenindex", "LfdNrVordruck",
                    "Untersachbereich", "PrivateKennnummer", "RegelName", "FachlicheFehlerId", "Text"}));
}

}  // namespace

// Baseline and reader share the part of the name before the colon, so a benchmark filter on
// case7k, case1m or result1m runs the measurements that belong together.
BENCHMARK(smallBaseline)->Name("case7k:baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(smallQuery)->Name("case7k:XmlReader")->Unit(benchmark::kMicrosecond);
BENCHMARK(largeBaseline)->Name("case1m:baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(largeQuery)->Name("case1m:XmlReader")->Unit(benchmark::kMillisecond);
BENCHMARK(largeTable)->Name("case1m:XmlReaderTable5")->Unit(benchmark::kMillisecond);
BENCHMARK(resultBaseline)->Name("result1m:baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(resultQuery)->Name("result1m:XmlReader")->Unit(benchmark::kMillisecond);
BENCHMARK(resultTable)->Name("result1m:XmlReaderTable9")->Unit(benchmark::kMillisecond);
