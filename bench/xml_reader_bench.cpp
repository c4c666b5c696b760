// One path query over a 1 MB result document, against a bare SAX2 parse of
// the same bytes with the same parser features, in the same run.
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

const std::string& document() {
  static const std::string doc = [] {
    std::string d =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavoBearbeiteVorgang xmlns=\"urn:bench\">\n";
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

void baseline(benchmark::State& state) {
  const std::string& doc = document();
  for (auto _ : state) {
    std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
    setFeatures(*parser);
    X::DefaultHandler handler;
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "XML Document",
                                false);
    parser->parse(source);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

void pathQuery(benchmark::State& state) {
  const std::string& doc = document();
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("/TavoBearbeiteVorgang/FehlerRegelpruefung/Text", -1));
  for (auto _ : state) {
    XmlResultSet rs;
    readXmlValues(rs, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
    if (rs.hasError() || rs.getValueCount(0) == 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(rs);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

// The read-back of the result document: one table with its nine columns.
void tableQuery(benchmark::State& state) {
  const std::string& doc = document();
  XmlQueryNode table("/TavoBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
  for (const char* column :
       {"Nutzdatenticket", "Feldidentifikator", "Mehrfachzeilenindex", "LfdNrVordruck", "Untersachbereich",
        "PrivateKennnummer", "RegelName", "FachlicheFehlerId", "Text"}) {
    table.addChild(XmlQueryNode(column, -1));
  }
  XmlQueryNode root;
  root.addQuery(table);
  for (auto _ : state) {
    XmlResultSet rs;
    readXmlValues(rs, doc.data(), doc.size(), root, "", nullptr, "UTF-8");
    if (rs.hasError() || rs.getTable(0).empty()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(rs);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

}  // namespace

BENCHMARK(baseline)->Name("query:baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(pathQuery)->Name("query:XmlReader")->Unit(benchmark::kMillisecond);
BENCHMARK(tableQuery)->Name("query:XmlReaderTable")->Unit(benchmark::kMillisecond);
