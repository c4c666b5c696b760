// Many host threads through one loaded plug-in: different cases read,
// processed, written and printed at once must give exactly what they give
// one after the other. The host's table of tax offices and the message texts
// serve every thread; the data-processing services are shared in some rounds
// (they keep no state between calls) and owned by each thread in others;
// each thread has its own case objects. The host offers one logger and a
// progress reporter per operation; the lines of each thread are compared as
// well. Under ctest the test runs in its own process, so the first
// concurrent round meets a plug-in whose validator and tables are still
// cold.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/ICase.h"
#include "host/IHostLogger.h"
#include "host/IMessageTexts.h"
#include "host/INutzdaten.h"
#include "host/IPrintDaten.h"
#include "host/IPrintDatenIterator.h"
#include "host/IProgress.h"
#include "host/IServices.h"
#include "host/SpurDruckauftrag.h"
#include "host/SubstituteHost.h"
#include "host/TabellenHostServices.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/FakeRequest.h"
#include "tests/support/Golden.h"
#include "tests/support/UStFaelle.h"

namespace {

namespace iface = tavo::plugin2::iface;
using ust_test::JebFall;

void* plugin() {
  static void* handle = dlopen(UST_PLUGIN_SO, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

std::string lies(const std::string& pfad) {
  std::ifstream in(std::string(UST_SOURCE_DIR) + "/" + pfad, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

using DienstFabrik = iface::IBriselDataProcessingService* (*)(iface::IHostContext*);

std::unique_ptr<iface::IBriselDataProcessingService> dienst(const char* fabrik) {
  auto f = reinterpret_cast<DienstFabrik>(dlsym(plugin(), fabrik));
  return std::unique_ptr<iface::IBriselDataProcessingService>(f == nullptr ? nullptr : f(nullptr));
}

// Pure, so one object serves every thread.
class Texte : public iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Regel " + std::to_string(regelNummer); }
};

// A host case of one thread: it owns what the plug-in hands it and notes the
// calls in order.
class Vorgang : public iface::ICase {
 public:
  explicit Vorgang(std::string eingabe) : eingabe_(std::move(eingabe)) {}
  iface::IRequest* getRequest() override { return &request; }
  const std::string& getInput() const override { return eingabe_; }
  iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
  void setNutzdaten(iface::INutzdaten* n) override {
    aufrufe.push_back("setNutzdaten");
    nutzdaten_.reset(n);
  }
  void setNutzdatenRange(const iface::NutzdatenRange& r) override {
    const std::string anfang = r.data == nullptr ? "-" : std::to_string(r.data - eingabe_.data());
    aufrufe.push_back("setNutzdatenRange " + anfang + " " + std::to_string(r.length));
  }
  void setNdsXml(const std::string& nds) override {
    aufrufe.push_back("setNdsXml");
    ndsXml = nds;
  }

  ust_test::FakeRequest request;
  std::vector<std::string> aufrufe;
  std::string ndsXml;

 private:
  std::string eingabe_;
  std::unique_ptr<iface::INutzdaten> nutzdaten_;
};

enum class Form { kJeb, kNds };

struct Fall {
  const char* name;
  Form form;
  std::string eingabe;
  const char* datenart;
  bool telenummer;
  bool ordnungsbegriff;
  std::string frueheresErgebnis;
  // What the sequential run must give, so that a fault common to both runs
  // cannot hide behind an equal comparison.
  int erwartetLesen;
  int erwartetBearbeiten;
  const char* erwartetImErgebnis;
};

// Everything the host sees of one case.
struct Ausgang {
  int gelesen = -1;
  int bearbeitet = -1;
  std::string ergebnis;
  int geschrieben = -1;
  std::string nds;
  std::vector<std::string> requestAufrufe;
  std::vector<std::string> fallAufrufe;
  int gedruckt = -1;
  std::vector<std::string> druck;
  std::vector<std::string> protokoll;
  bool operator==(const Ausgang& o) const {
    return gelesen == o.gelesen && bearbeitet == o.bearbeitet && ergebnis == o.ergebnis &&
           geschrieben == o.geschrieben && nds == o.nds && requestAufrufe == o.requestAufrufe &&
           fallAufrufe == o.fallAufrufe && gedruckt == o.gedruckt && druck == o.druck &&
           protokoll == o.protokoll;
  }
};

std::string beschreibe(const Ausgang& a) {
  std::ostringstream s;
  s << "lesen " << a.gelesen << ", bearbeiten " << a.bearbeitet << ", schreiben " << a.geschrieben
    << "\n--- Ergebnis\n"
    << a.ergebnis << "\n--- NDS\n"
    << a.nds << "\n--- Request";
  for (const auto& c : a.requestAufrufe) s << "\n" << c;
  s << "\n--- Fall";
  for (const auto& c : a.fallAufrufe) s << "\n" << c;
  s << "\n--- Druck " << a.gedruckt;
  for (const auto& d : a.druck) s << "\n" << d;
  s << "\n--- Protokoll";
  for (const auto& z : a.protokoll) s << "\n" << z;
  return s.str();
}

// Takes down what a block's render call receives: the page description (its
// length and a digest of its bytes) and every value of the print data with
// the field properties the print classes ask for; then the host's engine
// renders the block with the plug-in's print classes, and its trace is kept
// too.
class AufzeichnenderDruckauftrag : public iface::IPrintJob {
 public:
  explicit AufzeichnenderDruckauftrag(std::vector<std::string>& zeilen) : zeilen_(zeilen) {}
  ~AufzeichnenderDruckauftrag() override { zeilen_.push_back(spur_.str()); }
  int render(iface::ICase* tavoCase, iface::IPrintDaten* daten, tavo::print2::ObjectFactory* factory,
             const std::string& seite, bool mehrereBloecke, int reserviert) override {
    zeilen_.push_back("Seite " + std::to_string(seite.size()) + " " +
                      std::to_string(std::hash<std::string>()(seite)) + " " + std::to_string(mehrereBloecke) +
                      " " + std::to_string(reserviert));
    std::unique_ptr<iface::IPrintDatenIterator> it(daten->getDatenIterator());
    for (; it->hasNext(); it->next()) {
      const iface::IPrintIdentifier& id = *it->getIdentifier();
      std::string zeile = id.getName();
      for (int i : id.getIndizes()) zeile += " " + std::to_string(i);
      zeile += " usb " + std::to_string(id.getUsb()) + " = " + it->getWert() + " | " +
               daten->getKennzahl(id) + " | " + daten->getFeldtyp(id) + " | " + daten->getFormat(id) + " | " +
               daten->getFeldPfad(id);
      zeilen_.push_back(zeile);
    }
    return motor_.render(tavoCase, daten, factory, seite, mehrereBloecke, reserviert);
  }

 private:
  std::vector<std::string>& zeilen_;
  std::ostringstream spur_;
  iface::SpurDruckauftrag motor_{spur_};
};

// The host's log and progress lines, kept apart by the thread that wrote
// them: one thread's lines of one case read exactly as in a sequential run.
class ThreadProtokoll {
 public:
  void schreibe(std::string zeile) {
    const std::lock_guard<std::mutex> sperre(mutex_);
    zeilen_[std::this_thread::get_id()].push_back(std::move(zeile));
  }
  // The calling thread's lines so far; they are gone from the log then.
  std::vector<std::string> nimm() {
    const std::lock_guard<std::mutex> sperre(mutex_);
    std::vector<std::string> z;
    z.swap(zeilen_[std::this_thread::get_id()]);
    return z;
  }

 private:
  std::mutex mutex_;
  std::map<std::thread::id, std::vector<std::string>> zeilen_;
};

class Logger : public iface::IHostLogger {
 public:
  explicit Logger(ThreadProtokoll& p) : p_(p) {}
  void log(int level, const std::string& text) override { p_.schreibe(std::to_string(level) + " " + text); }

 private:
  ThreadProtokoll& p_;
};

class Fortschritt : public iface::IProgress {
 public:
  explicit Fortschritt(ThreadProtokoll& p) : p_(p) {}
  void report(int phase, int current, int total) override {
    p_.schreibe("Fortschritt " + std::to_string(phase) + " " + std::to_string(current) + "/" +
                std::to_string(total));
  }

 private:
  ThreadProtokoll& p_;
};

// Offers the logger and the progress reporter before the plug-in first
// looks for them, and takes every maker away at the end.
struct HostMacher {
  explicit HostMacher(ThreadProtokoll& p) : logger(p) {
    iface::SubstituteHost::setLogger([this] { return &logger; });
    iface::SubstituteHost::setProgress([&p](iface::IHostContext*) { return new Fortschritt(p); });
  }
  ~HostMacher() { iface::SubstituteHost::reset(); }
  HostMacher(const HostMacher&) = delete;
  HostMacher& operator=(const HostMacher&) = delete;
  Logger logger;
};

struct Umgebung {
  // Only "111" is left to draw: the block list holds every other character
  // of the Telenummer alphabet, so the generated number is the same in every
  // run without reaching into the plug-in's generator.
  static std::set<std::string> sperrliste() {
    std::set<std::string> s;
    for (char c : std::string("23456789ABCDEFGHIJKLMNPQRSTUVWXYZ")) s.insert(std::string(1, c));
    return s;
  }
  iface::TabellenHostServices dienste{sperrliste()};
  Texte texte;
  ThreadProtokoll protokoll;
  HostMacher macher{protokoll};
  ust_test::FakePrintParameter parameter = [] {
    ust_test::FakePrintParameter p;
    p.steuernummern["9198012345678"] = "198/123/45678";
    p.finanzaemter["9198"] = {"Finanzamt", "Mitte"};
    return p;
  }();
};

Ausgang verarbeite(iface::IBriselDataProcessingService& s, const Fall& f, Umgebung& u) {
  Vorgang c(f.eingabe);
  c.request.datenart = f.datenart;
  c.request.telenummer = f.telenummer;
  c.request.ordnungsbegriff = f.ordnungsbegriff;
  // The date of the printout comes from the transmission, not the clock.
  c.request.uebermittlungszeitpunkt = "20160306120000";
  c.request.pdfDateiname = "ust_%t.pdf";
  Ausgang a;
  a.gelesen = f.form == Form::kJeb ? s.readJeb(&c, nullptr) : s.readNds(&c, nullptr);
  a.ergebnis = f.frueheresErgebnis;
  a.bearbeitet = s.bearbeiteVorgang(&c, &u.dienste, &u.texte, a.ergebnis);
  a.geschrieben = s.writeNds(&c, nullptr, nullptr);
  a.nds = c.ndsXml;
  a.requestAufrufe = c.request.calls;
  a.fallAufrufe = c.aufrufe;
  {
    AufzeichnenderDruckauftrag auftrag(a.druck);
    a.gedruckt = s.print(&c, &u.parameter, &auftrag);
  }
  a.protokoll = u.protokoll.nimm();
  return a;
}

std::vector<Fall> faelle() {
  const ust_test::JebFall sauber = ust_test::sauberesJeb();
  std::vector<Fall> f;
  f.push_back({"sauber", Form::kJeb, ust_test::jebText(sauber), "USt", true, false, "", 0, 0,
               "<Telenummer>111</Telenummer>"});

  JebFall betraege = ust_test::sauberesJeb("4711", "895,09");
  betraege.ticket = "T-2";
  f.push_back({"andere Betraege", Form::kJeb, ust_test::jebText(betraege), "USt", false, false, "", 0, 0,
               "<Erfolg/>"});

  JebFall fehler = sauber;
  fehler.ticket = "T-3";
  fehler.felder.push_back({"3003803", "1", "1000"});
  fehler.felder.push_back({"3003804", "1", "71,01"});
  f.push_back({"Regelfehler", Form::kJeb, ust_test::jebText(fehler), "USt", true, false, "", 0, 610001002,
               "<FachlicheFehlerId>30644</FachlicheFehlerId>"});

  JebFall hinweis = ust_test::sauberesJeb("1000", "190,00", "275,00");
  hinweis.ticket = "T-4";
  hinweis.felder.push_back({"3005003", "1", "1000"});
  hinweis.felder.push_back({"3005004", "1", "85,00"});
  f.push_back({"Hinweis", Form::kJeb, ust_test::jebText(hinweis), "USt", false, false, "", 0, 610001003,
               "<FachlicheHinweisId>30646</FachlicheHinweisId>"});

  JebFall beides = hinweis;
  beides.ticket = "T-5";
  beides.felder.push_back({"3003803", "1", "2000"});
  beides.felder.push_back({"3003804", "1", "12,34"});
  f.push_back({"Fehler und Hinweis mit frueherem Ergebnis", Form::kJeb, ust_test::jebText(beides), "USt",
               true, false, lies("tests/comp/data/ergebnis_meldungen.xml"), 0, 610001002,
               "<Feldidentifikator>StNr</Feldidentifikator>"});

  JebFall neu = sauber;
  neu.ticket = "T-6";
  neu.ordNrArt = "O";
  neu.vorsatz.erase(neu.vorsatz.begin());  // no StNr yet: the Ordnungsbegriff takes its place
  f.push_back({"Neuaufnahme mit Ordnungsbegriff", Form::kJeb, ust_test::jebText(neu), "USt", true, true, "",
               0, 0, "<Ordnungsbegriff>9198MLLR31111</Ordnungsbegriff>"});

  JebFall uebernahme = sauber;
  uebernahme.ticket = "T-7";
  f.push_back({"Datenuebernahme", Form::kJeb, ust_test::jebText(uebernahme), "UStDueOxu", false, false, "", 0,
               0, "<Erfolg/>"});

  f.push_back({"Basisfall", Form::kJeb, lies("tests/comp/data/jeb_basis.xml"), "USt", true, false, "", 0,
               610001002, "<FachlicheFehlerId>10441</FachlicheFehlerId>"});
  const std::string nds = ust_test::testDatei("nds_sauber.xml");
  f.push_back({"NDS", Form::kNds, nds, "USt", false, false, "", 0, 0, "<Erfolg/>"});
  // A field the plug-in fills itself already delivered: the chain stops, the
  // earlier result stays as it came.
  std::string selbstGefuellt = nds;
  const std::string vordruck = "\t\t\t<Vordruck lfdNr=\"1\" name=\"USt2A\">";
  selbstGefuellt.replace(
      selbstGefuellt.find(vordruck), 0,
      "\t\t\t<Vordruck lfdNr=\"1\" name=\"ESt1A\">\n\t\t\t\t<Feld format=\"C\" index=\"01\" nr=\"0100070\" "
      "wert=\"ABC\"/>\n\t\t\t</Vordruck>\n");
  f.push_back({"NDS mit selbst gefuelltem Feld", Form::kNds, selbstGefuellt, "USt", true, false,
               lies("tests/comp/data/ergebnis_meldungen.xml"), 0, 610301106,
               "<Feldidentifikator>StNr</Feldidentifikator>"});
  f.push_back(
      {"kein XML", Form::kJeb, "<Transfer><DatenTeil>", "USt", false, false, "", 610301006, 610001017, ""});
  return f;
}

TEST(PluginNebenlaeufigkeit, EightThreadsGiveTheSequentialResultsByteForByte) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  const std::vector<Fall> alle = faelle();
  ASSERT_GE(alle.size(), 8u);
  Umgebung u;
  auto ust = dienst("tavo_plugin_get_dataprocessing_service_ust");
  auto dueOxu = dienst("tavo_plugin_get_dataprocessing_service_ustdueoxu");
  ASSERT_NE(ust, nullptr);
  ASSERT_NE(dueOxu, nullptr);
  const auto dienstFuer = [&](const Fall& f, iface::IBriselDataProcessingService* eigenUst,
                              iface::IBriselDataProcessingService* eigenDueOxu) {
    return std::string(f.datenart) == "UStDueOxu" ? eigenDueOxu : eigenUst;
  };

  constexpr int kThreads = 8;
  constexpr int kRunden = 3;
  // Round r, thread t handles every case, starting at case t + r, so that
  // at any moment the threads work on different cases. Even rounds share the
  // two services; odd rounds give every thread services of its own.
  const auto runde = [&](int r) {
    std::vector<std::vector<Ausgang>> aus(kThreads, std::vector<Ausgang>(alle.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        std::unique_ptr<iface::IBriselDataProcessingService> eigenUst, eigenDueOxu;
        if (r % 2 == 1) {
          eigenUst = dienst("tavo_plugin_get_dataprocessing_service_ust");
          eigenDueOxu = dienst("tavo_plugin_get_dataprocessing_service_ustdueoxu");
        }
        for (std::size_t k = 0; k < alle.size(); ++k) {
          const std::size_t i = (k + static_cast<std::size_t>(t + r)) % alle.size();
          auto* s = r % 2 == 1 ? dienstFuer(alle[i], eigenUst.get(), eigenDueOxu.get())
                               : dienstFuer(alle[i], ust.get(), dueOxu.get());
          aus[t][i] = verarbeite(*s, alle[i], u);
        }
      });
    }
    for (auto& th : threads) th.join();
    return aus;
  };

  // The first round runs before anything else has warmed the plug-in.
  std::vector<std::vector<std::vector<Ausgang>>> runden;
  runden.push_back(runde(0));

  std::vector<Ausgang> sequentiell;
  for (const Fall& f : alle) sequentiell.push_back(verarbeite(*dienstFuer(f, ust.get(), dueOxu.get()), f, u));
  for (std::size_t i = 0; i < alle.size(); ++i) {
    EXPECT_EQ(sequentiell[i].gelesen, alle[i].erwartetLesen) << alle[i].name;
    EXPECT_EQ(sequentiell[i].bearbeitet, alle[i].erwartetBearbeiten) << alle[i].name << "\n"
                                                                     << beschreibe(sequentiell[i]);
    // The host's logger and progress reporter reach the plug-in.
    EXPECT_FALSE(sequentiell[i].protokoll.empty()) << alle[i].name;
    EXPECT_NE(sequentiell[i].ergebnis.find(alle[i].erwartetImErgebnis), std::string::npos)
        << alle[i].name << "\n"
        << sequentiell[i].ergebnis;
  }

  for (int r = 1; r < kRunden; ++r) runden.push_back(runde(r));
  for (std::size_t r = 0; r < runden.size(); ++r)
    for (int t = 0; t < kThreads; ++t)
      for (std::size_t i = 0; i < alle.size(); ++i)
        EXPECT_TRUE(runden[r][t][i] == sequentiell[i])
            << "round " << r << ", thread " << t << ", case " << alle[i].name << "\n"
            << beschreibe(runden[r][t][i]) << "\n=== sequential\n"
            << beschreibe(sequentiell[i]);
}

// The other three services at once from eight threads: the schema resolver
// and the select-list service shared, a processing-information service of
// its own per thread (it can be changed through setProperty). Every thread
// gets the answers of a sequential run.
std::vector<std::string> befrage(iface::IProcessingInfoService& ust, iface::IProcessingInfoService& dueOxu,
                                 iface::ISchemaResolverService& schemas, iface::ISelectListService& listen) {
  std::vector<std::string> a;
  for (const char* name :
       {"verfahren", "datenArt", "allowNonAuthenticatedTransmission", "allowAuthenticatedTransmission",
        "allowPrinting", "allowFirstPagePrinting", "forcePrintForSendNoSig", "transformNutzdaten",
        "allowTransportSchluessel", "isBetaVersion", "unbekannt"})
    for (iface::IProcessingInfoService* s : {&ust, &dueOxu}) {
      std::string wert = "alt";
      const bool da = s->getProperty(name, wert);
      a.push_back(std::string(name) + " " + std::to_string(da) + " " + wert);
    }
  std::string ort;
  a.push_back("Ort " + std::to_string(schemas.getSchemaLocation(ort)) + " " + ort);
  ort.clear();
  a.push_back("Extra " + std::to_string(schemas.getExtraSchemaLocation(ort)) + " " + ort);
  a.push_back("Version " + schemas.getSchemaVersion() + " " + schemas.getSchemaVariant());
  for (const char* name : {"brisel11_jeb_000002_extern.xsd", "jeb_000002_11.xsd", "unbekannt.xsd"}) {
    const char* daten = nullptr;
    int entpackt = -1, gespeichert = -1;
    const bool da = schemas.resolveSchema(name, daten, entpackt, gespeichert);
    a.push_back(std::string(name) + " " + std::to_string(da) + " " + std::to_string(entpackt) + " " +
                std::to_string(gespeichert) + " " +
                (da && daten != nullptr
                     ? std::to_string(std::hash<std::string>()(std::string(daten, gespeichert)))
                     : "-"));
  }
  for (const char* feld : {"", "3000601", "0100070"}) {
    std::string dokument = "alt";
    const int code = listen.getSelectList(feld, dokument);
    a.push_back(std::string("Liste ") + feld + " " + std::to_string(code) + " " + dokument);
  }
  return a;
}

template <class S>
std::unique_ptr<S> neuerDienst(const char* fabrik) {
  auto f = reinterpret_cast<S* (*)(iface::IHostContext*)>(dlsym(plugin(), fabrik));
  return std::unique_ptr<S>(f == nullptr ? nullptr : f(nullptr));
}

TEST(PluginNebenlaeufigkeit, TheOtherServicesAnswerEveryThreadAsOne) {
  ASSERT_NE(plugin(), nullptr) << dlerror();
  using Info = iface::IProcessingInfoService;
  const auto infoUst = [] { return neuerDienst<Info>("tavo_plugin_get_processinginformation_service_ust"); };
  const auto infoDueOxu = [] {
    return neuerDienst<Info>("tavo_plugin_get_processinginformation_service_ustdueoxu");
  };
  auto schemas = neuerDienst<iface::ISchemaResolverService>("tavo_plugin_get_schema_resolver_service_ust");
  auto listen = neuerDienst<iface::ISelectListService>("tavo_plugin_get_selectlistservice_ust");
  ASSERT_NE(schemas, nullptr);
  ASSERT_NE(listen, nullptr);

  constexpr int kThreads = 8;
  std::vector<std::vector<std::string>> antworten(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      auto ust = infoUst();
      auto dueOxu = infoDueOxu();
      for (int runde = 0; runde < 20; ++runde) antworten[t] = befrage(*ust, *dueOxu, *schemas, *listen);
    });
  for (auto& th : threads) th.join();

  auto ust = infoUst();
  auto dueOxu = infoDueOxu();
  const std::vector<std::string> sequentiell = befrage(*ust, *dueOxu, *schemas, *listen);
  EXPECT_EQ(sequentiell[0], "verfahren 1 BriselErklaerung");
  EXPECT_EQ(sequentiell[1], "verfahren 1 BriselDatenuebernahmeOxu");
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(antworten[t], sequentiell) << "thread " << t;
}

}  // namespace
