// Fuzz target of the result-document reader: raw bytes in, read as an
// earlier result. A refused text (XmlError) is an expected result; a text
// that was read must survive writing and reading again with the same
// entries (errors without ticket come back with the ticket "-").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "comp/tavoqor2/ErgebnisXml.h"
#include "tests/support/RecordingHost.h"

namespace {

using tavo::qor2::BearbeiteVorgangErgebnis;
using tavo::qor2::RegelpruefungsMeldung;

RegelpruefungsMeldung mitTicket(const RegelpruefungsMeldung& m) {
  if (!m.getNutzdatenticket().empty()) return m;
  return RegelpruefungsMeldung("-", m.getFeldidentifikator(), m.getMehrfachzeilenindex(),
                               m.getLfdNrVordruck(), m.getUntersachbereich(), m.getPrivateKennnummer(),
                               m.getRegelName(), m.getFachlicheFehlerId(), m.getText());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  BearbeiteVorgangErgebnis gelesen;
  try {
    gelesen = tavo::qor2::readErgebnisXml(text);
  } catch (const tavo::qor2::XmlError&) {
    return 0;
  }
  ust_test::FakeRequest request;
  const BearbeiteVorgangErgebnis wieder =
      tavo::qor2::readErgebnisXml(tavo::qor2::writeErgebnisXml(nullptr, request, gelesen));
  const std::size_t fehler = gelesen.getAnzahlFehler() < 20 ? gelesen.getAnzahlFehler() : 20;
  const std::size_t hinweise = gelesen.getAnzahlHinweise() < 20 ? gelesen.getAnzahlHinweise() : 20;
  if (wieder.getAnzahlFehler() != fehler || wieder.getAnzahlHinweise() != hinweise) std::abort();
  for (std::size_t i = 0; i < fehler; ++i)
    if (wieder.getFehler(i) != mitTicket(gelesen.getFehler(i))) std::abort();
  for (std::size_t i = 0; i < hinweise; ++i)
    if (wieder.getHinweis(i) != gelesen.getHinweis(i)) std::abort();
  return 0;
}
