// The XML writer against appending the same bytes to a string, and the
// UTF-8 length and case mapping against a plain byte loop over 1 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "util/Utf8.h"
#include "util/xml/XmlStreamWriter.h"

namespace {

// Measures the XML writer and the UTF-8 helpers, each beside a hand-written loop. The two writer
// benchmarks build a document of 10,000 elements in a fresh string per iteration, and the stream
// variant first compares both outputs. The text benchmarks share one static text, built on first
// use, and report their throughput in bytes.
constexpr int kElements = 10000;

void writeDocument(std::string& out) {
  tavo::util::xml::XmlStreamWriter w(out, "UTF-8", false);
  w.writeStartDocument();
  w.writeStartElement("Liste");
  for (int i = 0; i < kElements; ++i) {
    w.writeStartElement("Eintrag");
    w.writeAttribute("nr", "12345");
    w.writeAttribute("art", "Fehler & Hinweis");
    w.writeCharacters("Betrag <= 1.000,00 EUR");
    w.writeEndElement();
  }
  // "Liste" is still open here. The comparison in writerStream holds only if this call also writes
  // its end tag.
  w.writeEndDocument();
}

// The same bytes the writer produces, appended piece by piece.
void appendDocument(std::string& out) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  out += "<Liste>";
  for (int i = 0; i < kElements; ++i) {
    out += "<Eintrag";
    out += " nr=\"12345\"";
    // The ampersand here and the less-than sign below are written in escaped form, because
    // writeDocument passes them raw and leaves the escaping to the writer.
    out += " art=\"Fehler &amp; Hinweis\"";
    out += ">";
    out += "Betrag &lt;= 1.000,00 EUR";
    out += "</Eintrag>";
  }
  out += "</Liste>";
}

void writerBaseline(benchmark::State& state) {
  for (auto _ : state) {
    std::string out;
    appendDocument(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(writerBaseline)->Name("writer:baseline");

void writerStream(benchmark::State& state) {
  std::string a, b;
  writeDocument(a);
  appendDocument(b);
  // After this call the loop below runs zero iterations, so no return is needed. A change to one
  // of the two document functions must be mirrored in the other.
  if (a != b) state.SkipWithError("writer output differs from the baseline bytes");
  for (auto _ : state) {
    std::string out;
    writeDocument(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(writerStream)->Name("writer:XmlStreamWriter");

// About 1 MB of German text, mostly ASCII with umlauts, ß and the euro sign.
const std::string& megabyteText() {
  static const std::string text = [] {
    // The literal is split after \x9F because the following "e" is a hex digit and would be read
    // as part of the escape. One line has 82 bytes and 76 characters: four two-byte letters and
    // the three-byte euro sign account for the difference.
    const std::string line =
        "Umsatzsteuer-Voranmeldung f\xC3\xBCr M\xC3\xBCller & S\xC3\xB6hne, Stra\xC3\x9F"
        "e 12, "
        "Betrag 1.234,56 \xE2\x82\xAC\r\n";
    // Only whole lines are appended, so no multi-byte character is cut. The loop stops at 12,788
    // lines, or 1,048,616 bytes, 40 above the limit.
    std::string t;
    while (t.size() < (1u << 20)) t += line;
    return t;
  }();
  return text;
}

void utf8LengthBaseline(benchmark::State& state) {
  const std::string& text = megabyteText();
  for (auto _ : state) {
    std::size_t count = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx). Of the euro sign's E2 82 AC
    // only E2 counts, which makes one character.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(utf8LengthBaseline)->Name("utf8length:baseline");

void utf8Length(benchmark::State& state) {
  const std::string& text = megabyteText();
  for (auto _ : state) benchmark::DoNotOptimize(tavo::util::utf8Length(text));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(utf8Length)->Name("utf8length:utf8Length");

void caseBaseline(benchmark::State& state) {
  const std::string& text = megabyteText();
  for (auto _ : state) {
    std::string out;
    out.reserve(text.size());
    // Maps ASCII letters only, for example 'M' (77) to 'm' (109). Bytes of multi-byte characters
    // lie outside 'A' to 'Z' and pass unchanged, so the reserved size is exact.
    for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(caseBaseline)->Name("casemap:baseline");

void caseLower(benchmark::State& state) {
  const std::string& text = megabyteText();
  for (auto _ : state) benchmark::DoNotOptimize(tavo::util::toLower(text));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(caseLower)->Name("casemap:toLower");

void caseUpper(benchmark::State& state) {
  const std::string& text = megabyteText();
  for (auto _ : state) benchmark::DoNotOptimize(tavo::util::toUpper(text));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(caseUpper)->Name("casemap:toUpper");

}  // namespace
