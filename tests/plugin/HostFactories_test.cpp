// The host library is one shared library for the host and the plug-in it
// loads: what the host installs through SubstituteHost is what the loaded
// plug-in's factory look-up finds. With a copy of the host library inside the
// plug-in, none of these makers would ever be called.
//
// The plug-in looks the logger factory up once per process; this file's
// tests run before the ones that offer no factory at all.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/ICase.h"
#include "host/IMessageTexts.h"
#include "host/INutzdaten.h"
#include "host/IServices.h"
#include "host/MapSettings.h"
#include "host/SubstituteHost.h"
#include "host/driver/HostObjekte.h"
#include "tests/support/RecordingHostServices.h"

namespace {

namespace iface = tavo::plugin2::iface;

void* plugin() {
  static void* handle = dlopen(UST_PLUGIN_SO, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

class Logger : public iface::IHostLogger {
 public:
  void log(int level, const std::string& text) override {
    zeilen.push_back(std::to_string(level) + " " + text);
  }
  std::vector<std::string> zeilen;
};

class Fortschritt : public iface::IProgress {
 public:
  Fortschritt(std::vector<std::tuple<int, int, int>>& aufrufe, int& geloescht)
      : aufrufe_(aufrufe), geloescht_(geloescht) {}
  ~Fortschritt() override { ++geloescht_; }
  void report(int phase, int current, int total) override { aufrufe_.emplace_back(phase, current, total); }

 private:
  std::vector<std::tuple<int, int, int>>& aufrufe_;
  int& geloescht_;
};

class OhnePruefziffern : public ust_test::RecordingHostServices {
 public:
  iface::IHostPruefziffernverfahren* getPruefziffernverfahren(int, int, int) override { return nullptr; }
};

std::string lies(const std::string& name) {
  std::ifstream in(std::string(UST_SOURCE_DIR) + "/tests/comp/data/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::size_t vorkommen(const std::string& text, const std::string& teil) {
  std::size_t n = 0;
  for (auto pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1)) ++n;
  return n;
}

struct Makers {
  ~Makers() { iface::SubstituteHost::reset(); }
};

TEST(PluginSoHost, MakersInstalledByTheHostAreCalledByTheLoadedPlugin) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  Makers aufraeumen;
  Logger logger;
  std::vector<std::tuple<int, int, int>> fortschritt;
  int fortschritteGeloescht = 0;
  iface::MapSettings settings;
  settings.setInt("ust2015.ergebnis.maxFehler", 1);
  int settingsGefragt = 0;
  iface::SubstituteHost::setLogger([&] { return static_cast<iface::IHostLogger*>(&logger); });
  iface::SubstituteHost::setProgress(
      [&](iface::IHostContext*) { return new Fortschritt(fortschritt, fortschritteGeloescht); });
  iface::SubstituteHost::setSettings([&](iface::IHostContext*) {
    ++settingsGefragt;
    return &settings;
  });

  using Factory = iface::IBriselDataProcessingService* (*)(iface::IHostContext*);
  std::unique_ptr<iface::IBriselDataProcessingService> s(
      reinterpret_cast<Factory>(dlsym(plugin(), "tavo_plugin_get_dataprocessing_service_ust"))(nullptr));
  ASSERT_NE(s, nullptr);
  // The driver's case and rule texts, as the driver hands them over.
  tavo::driver::Fall jeb(lies("jeb_basis.xml"), tavo::driver::Anfragemerkmale());
  ASSERT_EQ(s->readJeb(&jeb, nullptr), 0);
  OhnePruefziffern dienste;
  tavo::driver::Regeltexte texte;
  std::string ergebnis;
  EXPECT_EQ(s->bearbeiteVorgang(&jeb, &dienste, &texte, ergebnis), 610001002);

  // The logger: the reader's trace of its entry.
  EXPECT_NE(std::find(logger.zeilen.begin(), logger.zeilen.end(),
                      "2 {{ Einstieg >>tavo::qor2::ErklaerungssteuerReader::readJeb<<"),
            logger.zeilen.end());
  // Progress: phase 10 while reading, 30 for the loop over the blocks; every
  // reporter made is deleted by the plug-in.
  std::vector<int> phasen;
  for (const auto& a : fortschritt) phasen.push_back(std::get<0>(a));
  EXPECT_NE(std::find(phasen.begin(), phasen.end(), 10), phasen.end());
  EXPECT_NE(std::find(phasen.begin(), phasen.end(), 30), phasen.end());
  EXPECT_GE(fortschritteGeloescht, 1);
  // The settings: at most one error reaches the result document.
  EXPECT_GE(settingsGefragt, 1);
  EXPECT_EQ(vorkommen(ergebnis, "<FehlerRegelpruefung>"), 1u) << ergebnis;
}

}  // namespace
