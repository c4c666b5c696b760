// The driver's report of the three small services in-process, over fake
// services: what it prints of each, how it finds the schemas and what it
// counts as a failure.
#include "host/driver/Dienstauskunft.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tavo::driver;

// Packs a text as a zlib stream. The tests take their expected sizes from its result instead of
// fixed numbers, so they do not depend on how well the library compresses.
std::string zlib(const std::string& text) {
  // An upper bound for the packed size. compress2 reads laenge as the room available and sets it
  // to the bytes written, which is why the buffer is cut afterwards.
  uLongf laenge = compressBound(static_cast<uLong>(text.size()));
  std::string daten(laenge, '\0');
  compress2(reinterpret_cast<Bytef*>(&daten[0]), &laenge, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), 9);
  daten.resize(laenge);
  return daten;
}

// Builds a small schema around the given references. Its element name holds the single bytes F6
// and DF, which are no valid UTF-8, so it parses only if the declared ISO-8859-1 is respected. The
// literal is split before "e" because the hex escape would otherwise take that letter as a further
// digit.
std::string schema(const std::string& verweise) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" +
         verweise + "<xs:element name=\"Gr\xF6\xDF" + "e\" type=\"xs:string\"/></xs:schema>\n";
}

class FakeInformation : public iface::IProcessingInfoService {
 public:
  explicit FakeInformation(std::map<std::string, std::string> werte) : werte_(std::move(werte)) {}
  bool getProperty(const std::string& name, std::string& value) const override {
    const auto it = werte_.find(name);
    // An unknown name returns false and leaves value alone; the report has to show such a property
    // as "nicht gesetzt".
    if (it == werte_.end()) return false;
    value = it->second;
    return true;
  }
  void setProperty(const std::string&, const std::string&) override {}
  iface::IHostContext* getPluginContext() const override { return nullptr; }
  iface::IHostContext* getContext() const override { return nullptr; }

 private:
  std::map<std::string, std::string> werte_;
};

// Answers with a fixed code and document and records the field keys it is asked for. It keeps a
// reference to the caller's vector, so that vector must outlive the service; the tests declare it
// before the Dienste object for this reason.
class FakeAuswahlliste : public iface::ISelectListService {
 public:
  FakeAuswahlliste(int code, std::string dokument, std::vector<std::string>& gefragt)
      : code_(code), dokument_(std::move(dokument)), gefragt_(gefragt) {}
  int getSelectList(const std::string& feldKennung, std::string& dokument) override {
    gefragt_.push_back(feldKennung);
    // A negative code stands for a service that throws. The key is recorded first, so even a
    // failing call leaves its trace in gefragt_.
    if (code_ < 0) throw std::runtime_error("Metamodell nicht lesbar");
    dokument = dokument_;
    return code_;
  }
  iface::IHostContext* getPluginContext() const override { return nullptr; }
  iface::IHostContext* getContext() const override { return nullptr; }

 private:
  int code_;
  std::string dokument_;
  std::vector<std::string>& gefragt_;
};

// One stored schema. The reported sizes are kept apart from the bytes so that a test can make them
// disagree.
struct Eintrag {
  std::string daten;  // the stored bytes
  int entpackt;       // the sizes the resolver reports
  int gespeichert;
};

// Packs a text and reports its true sizes, shifted by the two offsets. gepackt(a, -1) claims one
// inflated byte too few, gepackt(a, 0, -4) claims a stream four bytes shorter than it is; the
// bytes themselves stay intact.
Eintrag gepackt(const std::string& text, int entpacktPlus = 0, int gespeichertPlus = 0) {
  const std::string daten = zlib(text);
  return {daten, static_cast<int>(text.size()) + entpacktPlus,
          static_cast<int>(daten.size()) + gespeichertPlus};
}

// Resolver over a map of schemas that records each name asked for. The tests fill its public
// fields before handing it to Dienste.
class FakeSchemaaufloesung : public iface::ISchemaResolverService {
 public:
  std::string ort, weitererOrt;  // empty: none
  // Mutable because the const resolveSchema adds entries under ohneEnde. A std::map keeps its
  // elements in place on insertion, so data pointers handed out earlier remain valid.
  mutable std::map<std::string, Eintrag> schemata;
  // Answers every other name with a schema that names one more.
  bool ohneEnde = false;
  // The names in the order of the calls, repeats and unknown names included; this shows whether a
  // schema is asked for twice.
  mutable std::vector<std::string> gefragt;

  bool getSchemaLocation(std::string& location) const override {
    if (ort.empty()) return false;
    location = ort;
    return true;
  }
  bool getExtraSchemaLocation(std::string& location) const override {
    if (weitererOrt.empty()) return false;
    location = weitererOrt;
    return true;
  }
  bool resolveSchema(const std::string& name, const char*& data, int& inflatedSize,
                     int& storedSize) const override {
    gefragt.push_back(name);
    // On a refusal only this size is set; data and storedSize keep what the caller had in them.
    inflatedSize = 0;
    auto it = schemata.find(name);
    // With ohneEnde an unknown name gets a schema that includes the same name plus "x": "a" leads
    // to "ax", that to "axx", and so on without end.
    if (it == schemata.end() && ohneEnde)
      it = schemata.emplace(name, gepackt(schema("<xs:include schemaLocation=\"" + name + "x\"/>"))).first;
    if (it == schemata.end()) return false;
    // No bytes are handed over as a null pointer, not as a pointer to an empty string; the case
    // "keine Daten" relies on this.
    data = it->second.daten.empty() ? nullptr : it->second.daten.data();
    inflatedSize = it->second.entpackt;
    storedSize = it->second.gespeichert;
    return true;
  }
  std::string getSchemaVersion() const override { return "000002"; }
  std::string getSchemaVariant() const override { return variante; }
  iface::IHostContext* getPluginContext() const override { return nullptr; }
  iface::IHostContext* getContext() const override { return nullptr; }
  std::string variante;
};

// The properties the report shows, plus "nichtGefragt", which must not appear in it. The map sorts
// by name while the expected report begins with verfahren and datenArt, so the order has to come
// from the report and not from here.
const std::map<std::string, std::string> kAlleEigenschaften = {{"verfahren", "BriselErklaerung"},
                                                               {"datenArt", "USt"},
                                                               {"allowNonAuthenticatedTransmission", "true"},
                                                               {"allowAuthenticatedTransmission", "true"},
                                                               {"allowPrinting", "true"},
                                                               {"allowFirstPagePrinting", "false"},
                                                               {"forcePrintForSendNoSig", "true"},
                                                               {"transformNutzdaten", "true"},
                                                               {"allowTransportSchluessel", "false"},
                                                               {"isBetaVersion", "false"},
                                                               {"nichtGefragt", "x"}};

struct Ergebnis {
  bool gut;
  std::string out, err;
};

// Runs the report for USt_2015 and returns its verdict with both outputs kept apart. Without a
// field key the select list is asked with an empty one, shown as Feldkennung "".
Ergebnis berichte(const Dienste& d, const std::string& feld = "") {
  std::ostringstream out, err;
  Terminalzeile zeile(err, false);
  const bool gut = berichteDienste("USt_2015", d, feld, out, zeile);
  return {gut, out.str(), err.str()};
}

TEST(DriverDienste, EveryPropertyTheSelectListAndTheSchemasInTheirOrder) {
  std::vector<std::string> gefragt;
  Dienste d;
  auto info = kAlleEigenschaften;
  // One property is taken out to get the line "nicht gesetzt"; the run must still count as good.
  info.erase("allowTransportSchluessel");
  d.information = {"info_factory", std::make_unique<FakeInformation>(info)};
  d.auswahlliste = {"auswahl_factory",
                    std::make_unique<FakeAuswahlliste>(0, "<TavoGetAuswahlListen/>", gefragt)};
  // Two entries of a.xsd must not lead to a call: the import of urn:x has no schemaLocation, and
  // the include inside the documentation is not in the schema namespace, so d.xsd is never asked
  // for.
  auto schemata = std::make_unique<FakeSchemaaufloesung>();
  // The report prints the location as delivered, but the resolver is asked for "a.xsd" without the
  // "./".
  schemata->ort = "./a.xsd";
  schemata->variante = "V1";
  // a names b and a base schema of the host; b names a again.
  schemata->schemata["a.xsd"] =
      gepackt(schema("<xs:include schemaLocation=\"./b.xsd\"/><xs:import namespace=\"urn:x\"/>"
                     "<xs:import namespace=\"urn:y\" schemaLocation=\"../../Basis/c.xsd\"/>"
                     "<xs:annotation><xs:documentation><include schemaLocation=\"d.xsd\"/></xs:documentation>"
                     "</xs:annotation>"));
  // A redefine is followed like an include. It points back to a.xsd, so the walk ends only because
  // names already asked for are skipped.
  schemata->schemata["b.xsd"] = gepackt(schema("<xs:redefine schemaLocation=\"a.xsd\"/>"));
  // Read now, because the resolver moves into d below and schemata is null after that.
  const int a = schemata->schemata["a.xsd"].entpackt, aGespeichert = schemata->schemata["a.xsd"].gespeichert;
  const int b = schemata->schemata["b.xsd"].entpackt, bGespeichert = schemata->schemata["b.xsd"].gespeichert;
  // Kept to look at the recorded calls later. d owns the resolver, so the pointer holds only as
  // long as d does.
  FakeSchemaaufloesung* resolver = schemata.get();
  d.schema = {"schema_factory", std::move(schemata)};

  const Ergebnis e = berichte(d, "Feld_1");
  // Good although c.xsd is not delivered: its path leads out of the schema's folder, so it is
  // noted in the output as "nicht im Pruefmodul" and is no failure.
  EXPECT_TRUE(e.gut);
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(e.out,
            "Datenart USt_2015\n"
            "Verarbeitungsinformation (info_factory)\n"
            "  verfahren: BriselErklaerung\n"
            "  datenArt: USt\n"
            "  allowNonAuthenticatedTransmission: true\n"
            "  allowAuthenticatedTransmission: true\n"
            "  allowPrinting: true\n"
            "  allowFirstPagePrinting: false\n"
            "  forcePrintForSendNoSig: true\n"
            "  transformNutzdaten: true\n"
            "  allowTransportSchluessel: nicht gesetzt\n"
            "  isBetaVersion: false\n"
            "Auswahlliste (auswahl_factory)\n"
            "  Feldkennung \"Feld_1\": Code 0\n"
            "<TavoGetAuswahlListen/>\n"
            "Schemaaufloesung (schema_factory)\n"
            "  Schemaort: ./a.xsd\n"
            "  weiterer Schemaort: keiner\n"
            "  Schemaversion: 000002\n"
            "  Schemavariante: V1\n"
            "  a.xsd: " +
                std::to_string(a) + " Bytes entpackt, " + std::to_string(aGespeichert) +
                " Bytes gespeichert\n"
                "  b.xsd: " +
                std::to_string(b) + " Bytes entpackt, " + std::to_string(bGespeichert) +
                " Bytes gespeichert\n"
                "  ../../Basis/c.xsd: nicht im Pruefmodul\n");
  EXPECT_EQ(gefragt, std::vector<std::string>{"Feld_1"});
  // Each schema is asked once, by its name without "./".
  EXPECT_EQ(resolver->gefragt, (std::vector<std::string>{"a.xsd", "b.xsd", "../../Basis/c.xsd"}));
}

TEST(DriverDienste, ASchemaThatDoesNotMatchItsSizesOrCannotBeReadIsAFailure) {
  const std::string a = schema("");
  const int laenge = static_cast<int>(a.size());
  // Packing the same text again gives the same stream, so this is also the stored size that
  // gepackt(a) reports.
  const int gepacktLaenge = static_cast<int>(zlib(a).size());
  // One resolver and what the report must say of it. An out of "*" means that only the beginning
  // of the output is compared.
  struct Fall {
    std::string name;
    std::map<std::string, Eintrag> schemata;
    std::string out;  // the lines behind the schema variant
    std::string err;
  };
  const std::string ok = "  a.xsd: " + std::to_string(laenge) + " Bytes entpackt, " +
                         std::to_string(gepacktLaenge) + " Bytes gespeichert\n";
  // Each entry breaks one thing. Reported sizes are off by one in either direction; "xy" adds two
  // bytes behind the stream; cutting four bytes removes just the checksum that ends a zlib stream;
  // -laenge - 1 turns the reported size into -1. The columns follow from the texts: the unclosed
  // start tag has 55 characters, so its input ends at column 56, and the "[" behind "<!DOCTYPE
  // xs:schema " is character 21.
  const std::vector<Fall> faelle = {
      {"passt", {{"a.xsd", gepackt(a)}}, ok, ""},
      {"kuerzer gemeldet",
       {{"a.xsd", gepackt(a, -1)}},
       "",
       "Schema a.xsd: entpackt mehr als die gemeldeten " + std::to_string(laenge - 1) + " Bytes\n"},
      {"laenger gemeldet",
       {{"a.xsd", gepackt(a, 1)}},
       "",
       "Schema a.xsd: entpackt " + std::to_string(laenge) + " Bytes, gemeldet " + std::to_string(laenge + 1) +
           "\n"},
      {"Bytes hinter dem Datenstrom",
       {{"a.xsd", {zlib(a) + "xy", laenge, gepacktLaenge + 2}}},
       "",
       "Schema a.xsd: der zlib-Datenstrom endet nach " + std::to_string(gepacktLaenge) + " der gemeldeten " +
           std::to_string(gepacktLaenge + 2) + " Bytes\n"},
      {"abgeschnitten",
       {{"a.xsd", gepackt(a, 0, -4)}},
       "",
       "Schema a.xsd: der zlib-Datenstrom endet nicht innerhalb der gemeldeten " +
           std::to_string(gepacktLaenge - 4) + " Bytes\n"},
      {"kein zlib", {{"a.xsd", {a, laenge, laenge}}}, "", "Schema a.xsd: kein gueltiger zlib-Datenstrom\n"},
      {"keine Daten",
       {{"a.xsd", {"", laenge, 0}}},
       "",
       "Schema a.xsd: keine Daten (gespeichert 0 Bytes, entpackt " + std::to_string(laenge) +
           " Bytes gemeldet)\n"},
      {"negative Groesse",
       {{"a.xsd", gepackt(a, -laenge - 1)}},
       "",
       "Schema a.xsd: keine Daten (gespeichert " + std::to_string(gepacktLaenge) +
           " Bytes, entpackt -1 Bytes gemeldet)\n"},
      // An include beside the schema must come from the plug-in.
      {"fehlt",
       {{"a.xsd", gepackt(schema("<xs:include schemaLocation=\"fehlt.xsd\"/>"))}},
       "*",
       "Das Pruefmodul liefert das Schema fehlt.xsd nicht\n"},
      {"nicht wohlgeformt",
       {{"a.xsd", gepackt("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">")}},
       "*",
       "Schema a.xsd ist kein wohlgeformtes XML: input ended before all started tags were ended; last tag "
       "started is 'xs:schema' (Zeile 1, Spalte 56)\n"},
      // An entity is never declared, nor read from outside.
      {"DOCTYPE",
       {{"a.xsd", gepackt("<!DOCTYPE xs:schema [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
                          "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">&e;</xs:schema>")}},
       "*",
       "Schema a.xsd ist kein wohlgeformtes XML: Eine DOCTYPE-Deklaration ist nicht zulaessig (Zeile 1, "
       "Spalte 21)\n"},
  };
  // Each case registers the resolver alone, so the two other services are missing every time.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto resolver = std::make_unique<FakeSchemaaufloesung>();
    resolver->ort = "a.xsd";
    resolver->schemata = f.schemata;
    Dienste d;
    d.schema = {"schema_factory", std::move(resolver)};
    const Ergebnis e = berichte(d);
    const std::string kopf =
        "Datenart USt_2015\n"
        "Schemaaufloesung (schema_factory)\n"
        "  Schemaort: a.xsd\n"
        "  weiterer Schemaort: keiner\n"
        "  Schemaversion: 000002\n"
        "  Schemavariante: (leer)\n";
    // Comes before the schema's message because the report takes the services in the order
    // information, select list, schemas.
    const std::string fehlend =
        "Das Pruefmodul registriert keine Verarbeitungsinformation fuer USt_2015\n"
        "Das Pruefmodul registriert keine Auswahlliste fuer USt_2015\n";
    // False even for "passt", since the missing services already count as failures. What the
    // schema itself did shows in the comparison of err.
    EXPECT_FALSE(e.gut);
    EXPECT_EQ(e.err, fehlend + f.err);
    // In these cases the start of the a.xsd line is enough: the four characters "  a." behind the
    // head show that the schema was listed before the failure.
    if (f.out == "*") {
      // The schema itself inflated and is listed; what it names failed.
      EXPECT_EQ(e.out.substr(0, kopf.size() + 4), kopf + "  a.");
    } else {
      EXPECT_EQ(e.out, kopf + f.out);
    }
  }
}

TEST(DriverDienste, MissingServicesNoLocationAndAnExceptionOfAService) {
  // Which services are registered, how they answer, and the complete output expected on both
  // streams.
  struct Fall {
    std::string name;
    bool mitInformation, mitAuswahl, mitSchema;
    int auswahlCode;  // -1: throws
    std::string ort, weitererOrt;
    bool gut;
    std::string out, err;
  };
  const std::string information =
      "Verarbeitungsinformation (i)\n"
      "  verfahren: BriselErklaerung\n  datenArt: USt\n  allowNonAuthenticatedTransmission: true\n"
      "  allowAuthenticatedTransmission: true\n  allowPrinting: true\n  allowFirstPagePrinting: false\n"
      "  forcePrintForSendNoSig: true\n  transformNutzdaten: true\n  allowTransportSchluessel: false\n"
      "  isBetaVersion: false\n";
  // The schema section when neither location is set: the version and the empty variant are still
  // printed, but no schema line follows.
  const std::string ohneOrt =
      "Schemaaufloesung (s)\n  Schemaort: keiner\n  weiterer Schemaort: keiner\n  Schemaversion: 000002\n"
      "  Schemavariante: (leer)\n";
  // The code 610001008 is only printed and does not make the run fail. When the select list
  // throws, its heading is already out, the message goes to err, and the schema section still
  // follows. In the last case "./a.xsd" and "a.xsd" are one name after the "./" is dropped, so the
  // missing schema is reported once; unlike ../x/b.xsd it lies beside the others and is therefore
  // a failure.
  const std::vector<Fall> faelle = {
      {"keiner", false, false, false, 0, "", "", false, "Datenart USt_2015\n",
       "Das Pruefmodul registriert keine Verarbeitungsinformation fuer USt_2015\n"
       "Das Pruefmodul registriert keine Auswahlliste fuer USt_2015\n"
       "Das Pruefmodul registriert keine Schemaaufloesung fuer USt_2015\n"},
      // Without a location there is no schema to ask for: no failure.
      {"alle, ohne Schemaort", true, true, true, 610001008, "", "", true,
       "Datenart USt_2015\n" + information + "Auswahlliste (a)\n  Feldkennung \"\": Code 610001008\n" +
           ohneOrt,
       ""},
      {"Ausnahme der Auswahlliste", true, true, true, -1, "", "", false,
       "Datenart USt_2015\n" + information + "Auswahlliste (a)\n" + ohneOrt,
       "Auswahlliste: Abbruch durch Ausnahme: Metamodell nicht lesbar\n"},
      // The further location is followed too; a schema named twice is asked once.
      {"weiterer Schemaort", false, false, true, 0, "", "../x/b.xsd", false,
       "Datenart USt_2015\nSchemaaufloesung (s)\n  Schemaort: keiner\n  weiterer Schemaort: ../x/b.xsd\n"
       "  Schemaversion: 000002\n  Schemavariante: (leer)\n  ../x/b.xsd: nicht im Pruefmodul\n",
       "Das Pruefmodul registriert keine Verarbeitungsinformation fuer USt_2015\n"
       "Das Pruefmodul registriert keine Auswahlliste fuer USt_2015\n"},
      {"Schemaort nicht geliefert", false, false, true, 0, "./a.xsd", "a.xsd", false,
       "Datenart USt_2015\nSchemaaufloesung (s)\n  Schemaort: ./a.xsd\n  weiterer Schemaort: a.xsd\n"
       "  Schemaversion: 000002\n  Schemavariante: (leer)\n",
       "Das Pruefmodul registriert keine Verarbeitungsinformation fuer USt_2015\n"
       "Das Pruefmodul registriert keine Auswahlliste fuer USt_2015\n"
       "Das Pruefmodul liefert das Schema a.xsd nicht\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Declared before d, so it is destroyed after the service that refers to it.
    std::vector<std::string> gefragt;
    Dienste d;
    if (f.mitInformation) d.information = {"i", std::make_unique<FakeInformation>(kAlleEigenschaften)};
    // The document is empty, so no line may follow the one with the code.
    if (f.mitAuswahl) d.auswahlliste = {"a", std::make_unique<FakeAuswahlliste>(f.auswahlCode, "", gefragt)};
    if (f.mitSchema) {
      auto resolver = std::make_unique<FakeSchemaaufloesung>();
      resolver->ort = f.ort;
      resolver->weitererOrt = f.weitererOrt;
      d.schema = {"s", std::move(resolver)};
    }
    const Ergebnis e = berichte(d);
    EXPECT_EQ(e.gut, f.gut);
    EXPECT_EQ(e.out, f.out);
    EXPECT_EQ(e.err, f.err);
  }
}

// Guards against a resolver that never runs out of names: without a limit the walk would not end.
TEST(DriverDienste, AResolverThatAnswersEveryNameIsFollowedOnlySoFar) {
  auto resolver = std::make_unique<FakeSchemaaufloesung>();
  resolver->ort = "a";
  resolver->ohneEnde = true;
  // d takes over the resolver; this pointer serves to count the calls afterwards.
  FakeSchemaaufloesung* r = resolver.get();
  Dienste d;
  d.schema = {"s", std::move(resolver)};
  const Ergebnis e = berichte(d);
  EXPECT_FALSE(e.gut);
  // The names run from "a" to "a" with 99 x, which makes 100. The next one, "a" with 100 x, is not
  // asked for any more but is named in the message.
  EXPECT_EQ(r->gefragt.size(), 100u);
  // Searched for instead of compared, because err also holds the lines about the two services that
  // are not registered.
  EXPECT_NE(e.err.find("Mehr als 100 Schemata, a" + std::string(100, 'x') +
                       " und die folgenden werden nicht aufgeloest\n"),
            std::string::npos)
      << e.err;
}

}  // namespace
