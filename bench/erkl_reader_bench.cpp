// Reading a full JEB case (header, Vorsatz and about 150 fields over every
// Datenteil, in and outside Usb groups) into the data model, against a bare
// SAX2 parse of the same bytes with the same parser features, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "comp/tavoqor2/ErklaerungssteuerReader.h"
#include "tests/support/FakeErklMeta.h"
#include "tests/support/RecordingHost.h"

namespace {

namespace X = xercesc;
using ust_test::FakeCase;
using ust_test::FakeErklMeta;

// A field number with its full path. meta() registers both, document() writes the number and looks
// at the path only to decide on a Usb group.
struct Feld {
  std::string nr;
  std::string pfad;
};

// 150 fields over the Datenteile of the return.
const std::vector<Feld>& felder() {
  // Built by the first call and shared afterwards, so meta() and document() work from one list and
  // cannot disagree about the fields.
  static const std::vector<Feld> f = [] {
    std::vector<Feld> v;
    const char* teile[] = {"/USt2A/Allgemeine_Angaben/", "/USt2A/Umsaetze/", "/UR/Steuerpflichtige_Umsaetze/",
                           "/UN/Leistungsempfaenger/", "/ESt1A/Nicht_zugeordnet/"};
    // Five parts of 30 fields each give the 150 entries; the 5 has to match the number of prefixes
    // in `teile`.
    for (int t = 0; t < 5; ++t)
      for (int i = 0; i < 30; ++i) {
        // Each part has its own block of 1000 numbers, so no number occurs twice. For t = 2 and i
        // = 7 the number is 3002007 and the path "/UR/Steuerpflichtige_Umsaetze/3002007".
        const std::string nr = std::to_string(3000000 + t * 1000 + i);
        v.push_back({nr, std::string(teile[t]) + nr});
      }
    return v;
  }();
  return f;
}

const FakeErklMeta& meta() {
  static const FakeErklMeta m = [] {
    FakeErklMeta meta;
    // Registers exactly the fields that document() writes, so that the reader can find a path for
    // each number it meets.
    for (const Feld& f : felder()) meta.feld(f.nr, f.pfad);
    return meta;
  }();
  return m;
}

const std::string& document() {
  static const std::string doc = [] {
    // Umlauts are written as UTF-8 bytes to agree with the declared encoding. A hex escape takes
    // in every hex digit that follows, so a letter from a to f right behind one would need a split
    // literal.
    std::string d =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Transfer xmlns=\"urn:bench\">\n<DatenTeil>\n"
        "<Nutzdatenblock>\n<NutzdatenHeader version=\"11\">\n<NutzdatenTicket>T-1</NutzdatenTicket>\n"
        "<Empfaenger id=\"F\">9198</Empfaenger>\n<Hersteller><ProduktName>Bench</ProduktName>"
        "<ProduktVersion>1</ProduktVersion></Hersteller>\n<DatenLieferant>Lieferant</DatenLieferant>\n"
        "</NutzdatenHeader>\n<Nutzdaten>\n<Jahressteuererklaerung version=\"2\">\n"
        "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\">\n<StNr>9198012345678</StNr>\n"
        "<Zeitraum>2015</Zeitraum>\n<Erstelldatum>20150305</Erstelldatum>\n<Erstellzeit>101112</"
        "Erstellzeit>\n"
        "<AbsName>M\xC3\xBCller GmbH</AbsName>\n<AbsStr>Hauptstr. 1</AbsStr>\n<AbsPlz>80331</AbsPlz>\n"
        "<AbsOrt>M\xC3\xBCnchen</AbsOrt>\n<Copyright>(C) Bench</Copyright>\n"
        "<Rueckuebermittlung bescheid=\"ja\"><ArtRueckuebermittlung>INTERNET</ArtRueckuebermittlung>"
        "</Rueckuebermittlung>\n</Vorsatz>\n";
    const std::vector<Feld>& f = felder();
    for (std::size_t i = 0; i < f.size(); ++i) {
      // Every third field of the attachments stands in a Usb group.
      const bool usb = f[i].pfad.rfind("/UR/", 0) == 0 || f[i].pfad.rfind("/UN/", 0) == 0;
      // Applies to all fields under /UR/ and /UN/, that is to indices 60 to 119. Each gets a group
      // of its own, numbered 1 to 3 in turn.
      if (usb) d += "<Usb nr=\"" + std::to_string(i % 3 + 1) + "\">";
      // Index and value vary with the position: field 61 stands in group 2 and gets index 6 (61 %
      // 7 + 1) and the value 2257,50 (61 * 37).
      d += "<Feld nr=\"" + f[i].nr + "\" lfdNr=\"1\" index=\"" + std::to_string(i % 7 + 1) + "\" wert=\"" +
           std::to_string(i * 37) + ",50\"/>";
      if (usb) d += "</Usb>";
      d += "\n";
    }
    d += "</Jahressteuererklaerung>\n</Nutzdaten>\n</Nutzdatenblock>\n</DatenTeil>\n</Transfer>\n";
    return d;
  }();
  return doc;
}

void baseline(benchmark::State& state) {
  const std::string& doc = document();
  for (auto _ : state) {
    // Created in every iteration, so the set-up of a parser counts towards the baseline.
    std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
    parser->setFeature(X::XMLUni::fgSAX2CoreValidation, false);
    parser->setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
    // Tracking source offsets costs time during the parse; it is on here so that the baseline
    // carries this cost as well.
    parser->setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
    parser->setFeature(X::XMLUni::fgXercesLoadExternalDTD, false);
    parser->setFeature(X::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    parser->setFeature(X::XMLUni::fgXercesSchema, false);
    parser->setFeature(X::XMLUni::fgXercesLoadSchema, false);
    X::DefaultHandler handler;
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    parser->setEntityResolver(&handler);
    parser->setLexicalHandler(&handler);
    X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "bench", false);
    parser->parse(source);
  }
  // Both benchmarks report bytes of the same document, so their rates can be compared directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

void readJeb(benchmark::State& state) {
  const std::string& doc = document();
  // One reader serves all iterations; its construction is not timed, whereas the case is made anew
  // for each pass.
  tavo::qor2::ErklaerungssteuerReader reader(nullptr);
  for (auto _ : state) {
    FakeCase tavoCase(doc);
    if (reader.readJeb(&tavoCase, &meta()) != 0) {
      // SkipWithError only marks the run as failed and does not leave the loop; the break does
      // that and keeps a case that was not read from being used below.
      state.SkipWithError(reader.getErrorText().c_str());
      break;
    }
    benchmark::DoNotOptimize(tavoCase.getNutzdaten());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

}  // namespace

BENCHMARK(baseline)->Name("erkl_reader:baseline");
BENCHMARK(readJeb)->Name("erkl_reader:readJeb");
