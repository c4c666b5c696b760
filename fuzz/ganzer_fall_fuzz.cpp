// Fuzz target of a whole case through the data-processing service over the
// substitute host: the bytes are read as a JEB case (as an NDS when the JEB
// reader refuses them), processed with bearbeiteVorgang, which writes the
// result document, and written as NDS; that NDS is read back and written
// again, and the second text must be the first. A case that cannot be read,
// processed or written is an expected result; a difference between the two
// NDS texts, a crash (an exception leaving the service among them: case data
// gets a code) or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "host/IMessageTexts.h"
#include "host/MapSettings.h"
#include "host/SubstituteHost.h"
#include "host/TabellenHostServices.h"
#include "tests/support/RecordingHost.h"
#include "ust/PluginRegistrierung.h"
#include "ust/UStDataProcessingService.h"
#include "ust/print/Druckvorlage_2015_50.h"

namespace {

namespace iface = tavo::plugin2::iface;
using ust_test::FakeCase;

class StillerLogger : public iface::IHostLogger {
 public:
  void log(int, const std::string& text) override { groesse_ += text.size(); }

 private:
  std::size_t groesse_ = 0;
};

class StillerFortschritt : public iface::IProgress {
 public:
  void report(int, int, int) override {}
};

class Texte : public iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Regel " + std::to_string(regelNummer); }
};

// The host's factories, offered before the plug-in's first call.
struct Fabriken {
  Fabriken() {
    iface::SubstituteHost::setLogger([this] { return static_cast<iface::IHostLogger*>(&logger); });
    iface::SubstituteHost::setSettings([this](iface::IHostContext*) { return &settings; });
    iface::SubstituteHost::setProgress([](iface::IHostContext*) { return new StillerFortschritt; });
  }

  StillerLogger logger;
  iface::MapSettings settings;
};

// What a host holds for all cases: the factories, the service of "USt_2015",
// its tax-office data and the rule texts.
struct Host {
  Fabriken fabriken;
  tavo::ust::UStDataProcessingService service{
      nullptr, &tavo::ust::getValidator(), tavo::ust::druckvorlage2015_50(),
      static_cast<std::int32_t>(tavo::ust::druckvorlage2015_50Laenge()),
      &tavo::ust::kDruckvorlageInformationUSt2015};
  iface::TabellenHostServices dienste;
  Texte texte;
};

Host& host() {
  static Host h;
  return h;
}

// The first line where the two texts part, for the report of a finding.
void meldeUnterschied(const std::string& erstes, const std::string& zweites) {
  std::size_t i = 0;
  while (i < erstes.size() && i < zweites.size() && erstes[i] == zweites[i]) ++i;
  const std::size_t anfang = erstes.rfind('\n', i == 0 ? 0 : i - 1);
  const std::size_t von = anfang == std::string::npos ? 0 : anfang + 1;
  std::fprintf(stderr, "the NDS written again differs at byte %zu:\nfirst:  %s\nsecond: %s\n", i,
               erstes.substr(von, erstes.find('\n', i) - von).c_str(),
               zweites.substr(von, zweites.find('\n', i) - von).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Host& h = host();
  FakeCase fall(std::string(reinterpret_cast<const char*>(data), size));
  if (h.service.readJeb(&fall, nullptr) != 0 && h.service.readNds(&fall, nullptr) != 0) return 0;
  std::string ergebnis;
  h.service.bearbeiteVorgang(&fall, &h.dienste, &h.texte, ergebnis);
  if (h.service.writeNds(&fall, nullptr, nullptr) != 0) return 0;

  FakeCase wieder(fall.ndsXml);
  if (h.service.readNds(&wieder, nullptr) != 0) return 0;
  if (h.service.writeNds(&wieder, nullptr, nullptr) != 0) return 0;
  if (wieder.ndsXml != fall.ndsXml) {
    meldeUnterschied(fall.ndsXml, wieder.ndsXml);
    std::abort();
  }
  return 0;
}
