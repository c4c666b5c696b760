// The built plug-in library, loaded as the host loads it: its exports found
// by name and called through their C signatures.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/ICase.h"
#include "host/IMessageTexts.h"
#include "host/INutzdaten.h"
#include "tests/support/FakeRequest.h"
#include "tests/support/RecordingHostServices.h"
#include "tests/support/RecordingRegistrar.h"
#include "ust/plugin/PluginExports.h"

namespace {

namespace iface = tavo::plugin2::iface;

// Loaded once per process and kept: the host unloads a plug-in only at its end.
void* plugin() {
  // RTLD_NOW resolves undefined functions during loading, so a library with a missing one gives a
  // null handle here instead of failing later in the middle of a call. The static is initialised
  // once: a failed load stays null for later callers, which is why the tests assert the handle
  // before they use it.
  static void* handle = dlopen(UST_PLUGIN_SO, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// F is taken on trust: dlsym returns an untyped address, and a type that differs from the export's
// real signature is undefined behaviour, not a compile error. An unknown name gives a null
// function pointer.
template <class F>
F symbol(const char* name) {
  return reinterpret_cast<F>(dlsym(plugin(), name));
}

// These are looked up unmangled, so an export that loses its C linkage is reported as not found
// even though the function still exists.
const std::vector<std::string> kExporte = {"tavo_plugin2_initialize",
                                           "tavo_plugin_get_types",
                                           "tavo_plugin_get_dataprocessing_service_ust",
                                           "tavo_plugin_get_dataprocessing_service_ustdueoxu",
                                           "tavo_plugin_get_processinginformation_service_ust",
                                           "tavo_plugin_get_processinginformation_service_ustdueoxu",
                                           "tavo_plugin_get_schema_resolver_service_ust",
                                           "tavo_plugin_get_selectlistservice_ust",
                                           "getTavoSharedLibFileversion",
                                           "getTavoSharedLibProductversion"};

TEST(PluginSo, LoadsAndFindsItsTenExportsButNoInnerSymbol) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  for (const auto& name : kExporte) EXPECT_NE(dlsym(plugin(), name.c_str()), nullptr) << name;
  // This is the mangled name of a C++ function inside the library. Finding it would mean that
  // inner symbols are visible next to the C exports.
  EXPECT_EQ(dlsym(plugin(), "_ZN4tavo3ust11getValidatorEv"), nullptr);
}

TEST(PluginSo, VersionExportsWriteExactlyTheTextAndItsTerminator) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  for (const char* name : {"getTavoSharedLibFileversion", "getTavoSharedLibProductversion"}) {
    // Unsigned, because a plain char holding 0xAA can be negative and would then not compare equal
    // to the int 0xAA below.
    unsigned char puffer[27];
    // The fill pattern shows how far the export writes. The text has 10 characters, its terminator
    // sits at index 10, and indices 11 to 26 must still hold 0xAA.
    std::memset(puffer, 0xAA, sizeof puffer);
    symbol<TavoPluginVersion>(name)(reinterpret_cast<char*>(puffer));
    const std::string text(reinterpret_cast<const char*>(puffer));
    EXPECT_EQ(text, "1, 0, 0, 0") << name;
    for (std::size_t i = text.size() + 1; i < sizeof puffer; ++i)
      EXPECT_EQ(puffer[i], 0xAA) << name << " " << i;
  }
}

TEST(PluginSo, TypesAreAppended) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  // Starting with two entries shows that the export adds its type 2 behind what other plug-ins
  // have already put in the list, without clearing or reordering it.
  std::list<int> typen{5, 7};
  symbol<TavoPluginGetTypes>("tavo_plugin_get_types")(typen);
  EXPECT_EQ(typen, (std::list<int>{5, 7, 2}));
}

TEST(PluginSo, InitialisationRegistersEightServicesUnderTheirExportNames) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  ust_test::RecordingRegistrar r;
  EXPECT_TRUE(symbol<TavoPluginInitialize>("tavo_plugin2_initialize")(r));
  ASSERT_EQ(r.versionen.size(), 1u);
  EXPECT_EQ(r.versionen[0][0], "1, 0, 0, 0");
  EXPECT_EQ(r.versionen[0][1], "1, 0, 0, 0");
  std::vector<int> ids;
  for (const auto& reg : r.registrierungen) {
    ids.push_back(reg.id);
    // The registered factory name is resolved in the same library, since a registration whose name
    // has no export could not be turned into a service.
    EXPECT_NE(dlsym(plugin(), reg.factory.c_str()), nullptr) << reg.factory;
    // Comparing addresses picks out the last registration: it alone must carry this property, the
    // seven before it must not.
    EXPECT_EQ(reg.eigenschaften.count("Druckvorlage-Information"),
              &reg == &r.registrierungen.back() ? 1u : 0u);
  }
  // Ids repeat, so the whole sequence is compared, and a change in registration order fails here
  // too.
  EXPECT_EQ(ids, (std::vector<int>{1, 4, 7, 1, 4, 7, 2, 2}));
  EXPECT_EQ(r.registrierungen.back().eigenschaften.at("Druckvorlage-Information"), "2015_50.xml*2.3");
  EXPECT_EQ(r.registrierungen.back().eigenschaften.at("Veranlagungszeitraum"), "2015");
}

// Counts its own destruction in an int of the test, which therefore has to outlive the contexts.
// This makes the deletion of a context visible after the object itself is gone.
class ZaehlenderKontext : public iface::IHostContext {
 public:
  explicit ZaehlenderKontext(int& geloescht) : geloescht_(geloescht) {}
  ~ZaehlenderKontext() override { ++geloescht_; }

 private:
  int& geloescht_;
};

TEST(PluginSo, EveryFactoryMakesAServiceThatOwnsItsContext) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  using Factory = void* (*)(iface::IHostContext*);
  int geloescht = 0;
  for (const char* name :
       {"tavo_plugin_get_dataprocessing_service_ust", "tavo_plugin_get_dataprocessing_service_ustdueoxu"}) {
    auto* kontext = new ZaehlenderKontext(geloescht);
    // The export is fetched with an untyped result and then cast to the interface it really
    // returns, so that getContext and the virtual destructor are called through the right type.
    auto* s = reinterpret_cast<iface::IBriselDataProcessingService* (*)(iface::IHostContext*)>(
        symbol<Factory>(name))(kontext);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->getContext(), kontext);
    // Deleting the service has to delete the context as well; the test does not delete it itself,
    // so a service that merely borrowed it would leave the counter behind.
    delete s;
  }
  for (const char* name : {"tavo_plugin_get_processinginformation_service_ust",
                           "tavo_plugin_get_processinginformation_service_ustdueoxu"}) {
    auto* kontext = new ZaehlenderKontext(geloescht);
    auto* s = reinterpret_cast<iface::IProcessingInfoService* (*)(iface::IHostContext*)>(
        symbol<Factory>(name))(kontext);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->getPluginContext(), kontext);
    delete s;
  }
  {
    auto* kontext = new ZaehlenderKontext(geloescht);
    auto* s = symbol<iface::ISchemaResolverService* (*)(iface::IHostContext*)>(
        "tavo_plugin_get_schema_resolver_service_ust")(kontext);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContext(), kontext);
    delete s;
  }
  {
    auto* kontext = new ZaehlenderKontext(geloescht);
    auto* s = symbol<iface::ISelectListService* (*)(iface::IHostContext*)>(
        "tavo_plugin_get_selectlistservice_ust")(kontext);
    ASSERT_NE(s, nullptr);
    std::string dokument;
    // This test reads no context back from the select list service, so the counter is its evidence
    // of ownership here. An empty list name is answered with a code, not an exception.
    EXPECT_EQ(s->getSelectList("", dokument), 610001008);
    delete s;
  }
  // Two data processing, two processing information, one schema resolver and one select list
  // service make six contexts. A lower count means a leaked context.
  EXPECT_EQ(geloescht, 6);
}

// A host case that owns what the plug-in hands it.
class Fall : public iface::ICase {
 public:
  explicit Fall(std::string input) : input_(std::move(input)) {}
  iface::IRequest* getRequest() override { return &request; }
  const std::string& getInput() const override { return input_; }
  iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
  // Takes ownership and deletes the data set before, so pointers obtained earlier from
  // getNutzdaten dangle after this call. Until the first call getNutzdaten returns null.
  void setNutzdaten(iface::INutzdaten* n) override { nutzdaten_.reset(n); }
  void setNutzdatenRange(const iface::NutzdatenRange&) override {}
  void setNdsXml(const std::string& nds) override { ndsXml = nds; }

  ust_test::FakeRequest request;
  std::string ndsXml;

 private:
  std::string input_;
  std::unique_ptr<iface::INutzdaten> nutzdaten_;
};

class Texte : public iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Regel " + std::to_string(regelNummer); }
};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string rather
// than an error, so a wrong path shows up as a failed read of the case.
std::string lies(const std::string& name) {
  std::ifstream in(std::string(UST_SOURCE_DIR) + "/tests/comp/data/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Knows every tax office but has no check-digit method for any.
class OhnePruefziffern : public ust_test::RecordingHostServices {
 public:
  iface::IHostPruefziffernverfahren* getPruefziffernverfahren(int, int, int) override { return nullptr; }
};

// A host that offers no factory at all: no logger, no progress, no settings.
TEST(PluginSo, AReturnGoesThroughTheLoadedServiceWithoutAnyHostFactory) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  // Declared before the cases, so it is destroyed after them: the data the plug-in handed over is
  // deleted while its service still exists.
  std::unique_ptr<iface::IBriselDataProcessingService> s(
      symbol<iface::IBriselDataProcessingService* (*)(iface::IHostContext*)>(
          "tavo_plugin_get_dataprocessing_service_ust")(nullptr));
  ASSERT_NE(s, nullptr);
  Fall jeb(lies("jeb_basis.xml"));
  EXPECT_EQ(s->readJeb(&jeb, nullptr), 0);
  OhnePruefziffern dienste;
  Texte texte;
  std::string ergebnis;
  // The code is not zero, yet the result text is filled: findings of the rule check are reported
  // through both.
  EXPECT_EQ(s->bearbeiteVorgang(&jeb, &dienste, &texte, ergebnis), 610001002);
  EXPECT_NE(ergebnis.find("<FehlerRegelpruefung>"), std::string::npos) << ergebnis;
  EXPECT_EQ(s->writeNds(&jeb, nullptr, nullptr), 0);
  // writeNds stored its XML in the first case through setNdsXml. A new case built from that text
  // shares no data with the old one, so what is found later must have travelled through the XML.
  Fall nds(jeb.ndsXml);
  EXPECT_EQ(s->readNds(&nds, nullptr), 0);
  // The enriched fields came back: processing the re-read case again finds them.
  std::string zweites;
  EXPECT_EQ(s->bearbeiteVorgang(&nds, &dienste, &texte, zweites), 610301106);
  EXPECT_TRUE(zweites.empty());
}

}  // namespace
