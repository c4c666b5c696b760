// The phases of the formal check, each through CheckCommand::formalePruefung
// over a small data kind: what the check of a value loads, rejects or
// counts; which instances a partial check looks at; containers where field
// names are paths; what depends on a rejected value; the report of unknown
// names.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/CheckCommand.h"
#include "rules/engine/DatenImpl.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/RecordingErgebnis.h"
#include "tests/support/RegelKontext.h"
#include "tests/support/ToyMeta.h"

namespace {

using namespace briselrules_35_0;
using ust_test::ErgebnisAufruf;
using ust_test::FakeLogger;
using ust_test::RecordingErgebnis;
using ust_test::ToyMeta;

// Every value is a test number: reported, and kept (2).
class BehaltenFormat : public IFormatDefinition {
 public:
  int validiere(const FeldWertKontext& k, const IMetaDataValidierung&) const override {
    return reportFormalError("testIDNummer", "Testnummer", k);
  }
  const boost::any& getParameter(const std::string&) const override { return leer_; }
  std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override {
    return "";
  }
  int getTyp() const override { return 6; }
  std::string konvertiere(const std::string& w, const DarstellungsKonfiguration&, bool,
                          const IDefdatenSteuernummer*) const override {
    return "[" + w + "]";
  }
  int vergleiche(const std::string&, const std::string&) const override { return 0; }
};

// "A(1,2)" for no Usb, "U(1,1)@2" with one.
std::string kurz(const IIdentifier& id) {
  std::string t = id.getName() + "(";
  for (std::size_t i = 0; i < id.getIndizes().size(); ++i)
    t += (i ? "," : "") + std::to_string(id.getIndizes()[i]);
  t += ")";
  if (id.getUsb() != kNichtAngegeben) t += "@" + std::to_string(id.getUsb());
  return t;
}

const FormatParameterString kOhneWertpruefung = {-1, 3, -1, 3, "", "", false, true};
const FormatParameterString kZeilen = {-1, 20, -1, 20, "", "", true, false};

// One formal check over the data with the default mode; the command stays
// for the questions afterwards.
struct Pruefung {
  Pruefung() {
    ust_test::fuelleToyMeta(meta);
    meta.feld("NV", "/UR/Abschnitt/NV", {1, 1}, new FormatDefinitionString(kOhneWertpruefung));
    meta.feld("TL", "/UR/Abschnitt/TL", {1, 1}, new FormatDefinitionString(kZeilen));
    meta.feld("TN", "/UR/Abschnitt/TN", {1, 1}, new BehaltenFormat());
    meta.feld("U", "/US/Teil/U", {1, 1}, new FormatDefinitionZahl(ust_test::kToyZahl), 3);
  }
  void wert(const std::string& name, std::vector<int> indizes, int usb, const std::string& w) {
    daten.setWert(RtExternalIdentifier(name, std::move(indizes), usb), w);
  }
  CheckCommand& pruefe(const std::set<RtInternalIdentifier>* relevant = nullptr) {
    kommando = std::make_unique<CheckCommand>(&keine, &meta, &logger, &daten);
    kommando->formalePruefung(relevant, &ergebnis);
    return *kommando;
  }
  // Key and identifier of each reported error, in order.
  std::vector<std::string> fehler() const {
    std::vector<std::string> v;
    for (const ErgebnisAufruf& a : ergebnis.aufrufe) v.push_back(a.fehlerId + " " + kurz(a.identifier));
    return v;
  }

  ToyMeta meta;
  DatenImpl daten;
  FakeLogger logger;
  RecordingErgebnis ergebnis;
  ValidatorInternDummy keine;
  std::unique_ptr<CheckCommand> kommando;
};

TEST(FormalePruefungWert, WhatIsLoadedRejectedOrCounted) {
  struct Fall {
    const char* name;
    int usb;
    std::string wert;
    std::vector<std::string> fehler;
    bool geladen;
    std::string geliefert, konvertiert;  // when loaded
    int gezaehlt;
  };
  const std::string lang(100000, ' ');
  const Fall faelle[] = {
      {"A", -2, "5,5", {}, true, "5,5", "5,5", 0},
      {"T", -2, "abc", {}, true, "abc", "abc", 0},
      // Line ends are checked and stored as "\n".
      {"TL", -2, "a\r\nb\r\n\nc", {}, true, "a\nb\n\nc", "a\nb\n\nc", 0},
      // A field without a value check holds "X", whatever the data gives.
      {"NV", -2, "viel zu lang", {}, true, "X", "X", 0},
      {"NV", -2, "", {}, true, "X", "X", 0},
      {"NV", -2, lang, {}, true, "X", "X", 0},
      // A format's result 2 reports, keeps and counts the value.
      {"TN", -2, "7", {"testIDNummer TN(1,1)"}, true, "7", "[7]", 1},
      {"A", -2, "x", {"zahlHatUngueltigeZeichen A(1,1)"}, false, "", "", 0},
      {"A", -2, "", {"feldLeer A(1,1)"}, false, "", "", 0},
      // The length limit comes before every other check of the value.
      {"A", -2, lang, {"wertZuLang A(1,1)"}, false, "", "", 0},
      {"TN", -2, lang, {"wertZuLang TN(1,1)"}, false, "", "", 0},
      {"TN", -2, " 7", {"fuehrendesBlank TN(1,1)"}, false, "", "", 0},
      // Usb 3 is the first Usb of the data: internal Usb 1.
      {"U", 3, "4", {}, true, "4", "4", 0},
  };
  for (const Fall& f : faelle) {
    Pruefung p;
    p.wert(f.name, {1, 1}, f.usb, f.wert);
    CheckCommand& k = p.pruefe();
    const std::string fall = std::string(f.name) + " \"" + f.wert.substr(0, 12) + "\"";
    EXPECT_EQ(p.fehler(), f.fehler) << fall;
    const ValidierungsZustand& z = k.getZustand();
    const RtInternalIdentifier intern(f.name, {1, 1}, f.usb == kNichtAngegeben ? kNichtAngegeben : 1);
    EXPECT_EQ(z.hatWert(intern), f.geladen) << fall;
    EXPECT_EQ(z.getGelieferterWert(intern), f.geliefert) << fall;
    EXPECT_EQ(z.getWert(intern), f.konvertiert) << fall;
    EXPECT_EQ(z.getAbgelehnte().count(RtExternalIdentifier(f.name, {1, 1}, f.usb)), f.geladen ? 0u : 1u)
        << fall;
    EXPECT_EQ(k.getGezaehlteFormatFehler(), f.gezaehlt) << fall;
  }
}

TEST(FormalePruefungWert, UsbNumbersFollowTheOrderOfTheData) {
  Pruefung p;
  p.meta.feld("AB", "/US/Teil/AB", {1, 1}, new FormatDefinitionZahl(ust_test::kToyZahl), 9);
  // The data gives AB before U; loaded, U comes first (shorter name).
  p.wert("U", {1, 1}, 3, "1");
  p.wert("AB", {1, 1}, 2, "2");
  const ValidierungsZustand& z = p.pruefe().getZustand();
  EXPECT_TRUE(p.fehler().empty()) << ::testing::PrintToString(p.fehler());
  EXPECT_EQ(z.getWert(RtInternalIdentifier("AB", {1, 1}, 1)), "2");
  EXPECT_EQ(z.getWert(RtInternalIdentifier("U", {1, 1}, 2)), "1");
}

TEST(FormalePruefungRelevanz, OnlyRelevantInstancesHaveTheirValuesChecked) {
  const std::set<RtInternalIdentifier> keine, a{RtInternalIdentifier("A", {1, 1}, -2)},
      zeilen{RtInternalIdentifier("R", {1, 0}, -2)}, ohneDaten{RtInternalIdentifier("B", {1, 1}, -2)};
  struct Fall {
    const char* was;
    const std::set<RtInternalIdentifier>* relevant;
    std::vector<std::string> fehler;
    bool tGeladen;
  };
  // The identifier checks come first: R(1,9) is reported whether relevant or
  // not; so is a name the data kind does not know.
  const Fall faelle[] = {
      {"all",
       nullptr,
       {"zahlHatUngueltigeZeichen A(1,1)", "zahlHatUngueltigeZeichen E(1,1)",
        "zahlHatUngueltigeZeichen R(1,2)", "zuGrosseZeile R(1,9)", "feldUnbekannt Q(0,0)"},
       true},
      {"none given counts as all",
       &keine,
       {"zahlHatUngueltigeZeichen A(1,1)", "zahlHatUngueltigeZeichen E(1,1)",
        "zahlHatUngueltigeZeichen R(1,2)", "zuGrosseZeile R(1,9)", "feldUnbekannt Q(0,0)"},
       true},
      {"A", &a, {"zahlHatUngueltigeZeichen A(1,1)", "zuGrosseZeile R(1,9)", "feldUnbekannt Q(0,0)"}, false},
      {"every row of R",
       &zeilen,
       {"zahlHatUngueltigeZeichen R(1,2)", "zuGrosseZeile R(1,9)", "feldUnbekannt Q(0,0)"},
       false},
      {"B without a value", &ohneDaten, {"zuGrosseZeile R(1,9)", "feldUnbekannt Q(0,0)"}, false},
  };
  for (const Fall& f : faelle) {
    Pruefung p;
    p.wert("A", {1, 1}, -2, "x");
    p.wert("E", {1, 1}, -2, "x");
    p.wert("R", {1, 2}, -2, "y");
    p.wert("R", {1, 9}, -2, "1");
    p.wert("T", {1, 1}, -2, "ok");
    p.wert("Q", {1, 1}, -2, "q");
    CheckCommand& k = p.pruefe(f.relevant);
    EXPECT_EQ(p.fehler(), f.fehler) << f.was;
    EXPECT_EQ(k.getZustand().hatWert(RtInternalIdentifier("T", {1, 1}, -2)), f.tGeladen) << f.was;
  }
}

TEST(FormalePruefungContainer, IndicesAndValuesOfContainersWhereNamesArePaths) {
  struct Fall {
    const char* name;
    std::vector<int> indizes;
    std::string wert;
    std::vector<std::string> fehler;
    bool geladen;
  };
  const Fall faelle[] = {
      {"/UG/Gruppe", {2}, "v", {}, true},
      {"/UG/Gruppe", {2}, "", {}, false},
      {"/UG/Gruppe", {0}, "v", {"zuKleineLfdNummer /UG/Gruppe(0)"}, false},
      {"/UG/Gruppe", {4}, "v", {"zuGrosseLfdNummer /UG/Gruppe(4)"}, false},
      {"/UG/Gruppe", {1, 1}, "v", {"falscheAnzahlIndices /UG/Gruppe(1,1)"}, false},
      {"/UG/Gruppe/Zeile", {1, 0}, "v", {"zuKleineZeile /UG/Gruppe/Zeile(1,0)"}, false},
      {"/UG/Gruppe/Zeile", {1, 3}, "v", {"zuGrosseZeile /UG/Gruppe/Zeile(1,3)"}, false},
      // A middle index of a container counts as a row, never as a context.
      {"/UG/Gruppe/Zeile/Teil", {1, 0, 1}, "v", {"zuKleineZeile /UG/Gruppe/Zeile/Teil(1,0,1)"}, false},
      {"/UG/Gruppe/Zeile/Teil", {1, 3, 1}, "v", {"zuGrosseZeile /UG/Gruppe/Zeile/Teil(1,3,1)"}, false},
      // A container's indices are checked one by one, each against both of
      // its limits; a field's lower limits all come first.
      {"/UG/Gruppe/Zeile", {4, 0}, "v", {"zuGrosseLfdNummer /UG/Gruppe/Zeile(4,0)"}, false},
      {"/UG/Gruppe/Zeile/F", {4, 0}, "1", {"zuKleineZeile /UG/Gruppe/Zeile/F(4,0)"}, false},
  };
  for (const Fall& f : faelle) {
    Pruefung p;
    p.meta.eindeutig = false;
    p.meta.container("/UG/Gruppe", {}, {"/UG/Gruppe/Zeile"}, {3});
    p.meta.container("/UG/Gruppe/Zeile", {"F"}, {"/UG/Gruppe/Zeile/Teil"}, {3, 2});
    p.meta.container("/UG/Gruppe/Zeile/Teil", {}, {}, {3, 2, 2});
    p.meta.feld("F", "/UG/Gruppe/Zeile/F", {3, 2}, new FormatDefinitionZahl(ust_test::kToyZahl));
    p.wert(f.name, f.indizes, -2, f.wert);
    CheckCommand& k = p.pruefe();
    EXPECT_EQ(p.fehler(), f.fehler) << f.name << ::testing::PrintToString(f.indizes);
    const RtInternalIdentifier instanz(f.name, f.indizes, -2);
    EXPECT_EQ(k.getZustand().hatWert(instanz), f.geladen) << f.name << ::testing::PrintToString(f.indizes);
    if (f.geladen) {
      EXPECT_EQ(k.getZustand().getGelieferterWert(instanz), f.wert);
      EXPECT_EQ(k.getZustand().getWert(instanz), f.wert);
    }
  }
  // The text of a wrong number of indices names the container.
  Pruefung p;
  p.meta.eindeutig = false;
  p.meta.container("/UG/Gruppe", {}, {}, {3});
  p.wert("/UG/Gruppe", {1, 1}, -2, "v");
  p.pruefe();
  ASSERT_EQ(p.ergebnis.aufrufe.size(), 1u);
  EXPECT_EQ(p.ergebnis.aufrufe[0].text,
            "Für das Feld '/UG/Gruppe' wurden 2 Indices spezifiziert, aber 1 Indices erwartet.");
  // Where names are unique a container's name is no name of the data.
  Pruefung eindeutig;
  eindeutig.meta.container("/UG/Gruppe", {}, {}, {3});
  eindeutig.wert("/UG/Gruppe", {2}, -2, "v");
  eindeutig.pruefe();
  EXPECT_EQ(eindeutig.fehler(), (std::vector<std::string>{"feldUnbekannt /UG/Gruppe(0)"}));
}

TEST(FormalePruefungAbhaengige, EveryGroupAboveARejectedValueDependsOnIt) {
  Pruefung p;
  p.meta.eindeutig = false;
  for (const char* n : {"M", "N"})
    p.meta.feld(n, std::string("/UM/Gruppe/Zeile/") + n, {2, 2, 3},
                new FormatDefinitionZahl(ust_test::kToyZahl));
  p.wert("/UM/Gruppe/Zeile/M", {1, 2, 1}, -2, "x");
  p.wert("/UM/Gruppe/Zeile/N", {1, 2, 1}, -2, "5");
  p.wert("/UM/Gruppe/Zeile/N", {1, 1, 1}, -2, "6");
  const ValidierungsZustand& z = p.pruefe().getZustand();
  EXPECT_EQ(p.fehler(), (std::vector<std::string>{"zahlHatUngueltigeZeichen /UM/Gruppe/Zeile/M(1,2,1)"}));
  struct Fall {
    RtInternalIdentifier instanz;
    const char* wert;  // null: none
    bool auswertbar, strikt;
  };
  const Fall faelle[] = {
      {RtInternalIdentifier("/UM/Gruppe/Zeile/M", {1, 2, 1}, -2), nullptr, false, false},
      {RtInternalIdentifier("/UM/Gruppe/Zeile/N", {1, 2, 1}, -2), "5", true, true},
      // The groups hold "X" for N; strictly they depend on the rejected M.
      {RtInternalIdentifier("/UM/Gruppe/Zeile", {1, 2}, -2), "X", true, false},
      {RtInternalIdentifier("/UM/Gruppe", {1}, -2), "X", true, false},
      {RtInternalIdentifier("/UM", {}, -2), "X", true, false},
      {RtInternalIdentifier("/UM/Gruppe/Zeile", {1, 1}, -2), "X", true, true},
  };
  for (const Fall& f : faelle) {
    const std::string was = f.instanz.getPath() + ::testing::PrintToString(f.instanz.getIndizes());
    EXPECT_EQ(z.hatWert(f.instanz), f.wert != nullptr) << was;
    EXPECT_EQ(z.getGelieferterWert(f.instanz), f.wert != nullptr ? f.wert : "") << was;
    EXPECT_EQ(z.istInstanzAuswertbar(f.instanz, false), f.auswertbar) << was;
    EXPECT_EQ(z.istInstanzAuswertbar(f.instanz, true), f.strikt) << was;
  }
}

TEST(FormalePruefungUnbekannte, EachUnknownNameOnceAfterTheChecksOfTheValues) {
  struct Wert {
    const char* name;
    std::vector<int> indizes;
    int usb;
    const char* wert;
  };
  struct Fall {
    std::vector<Wert> werte;
    std::vector<std::string> fehler;
  };
  const Fall faelle[] = {
      {{{"Q", {3, 4}, 5, "x"}}, {"feldUnbekannt Q(0,0)@0"}},
      {{{"Q", {1, 2, 3}, -2, "x"}}, {"feldUnbekannt Q(0,0,0)"}},
      {{{"Q", {}, -2, "x"}}, {"feldUnbekannt Q()"}},
      // The first value of the name in the data decides: no Usb comes first.
      {{{"Q", {2, 1}, 4, "x"}, {"Q", {1, 1}, -2, "y"}, {"Q", {1, 2}, -2, "z"}}, {"feldUnbekannt Q(0,0)"}},
      // After every other error, in name order.
      {{{"Z", {1}, -2, "x"}, {"0P", {1}, -2, "x"}, {"A", {1, 1}, -2, "x"}},
       {"zahlHatUngueltigeZeichen A(1,1)", "feldUnbekannt 0P(0)", "feldUnbekannt Z(0)"}},
  };
  for (const Fall& f : faelle) {
    Pruefung p;
    for (const Wert& w : f.werte) p.wert(w.name, w.indizes, w.usb, w.wert);
    p.pruefe();
    EXPECT_EQ(p.fehler(), f.fehler) << f.fehler.back();
  }
  // The text names the reported identifier.
  Pruefung p;
  p.wert("Q", {3, 4}, 5, "x");
  p.pruefe();
  ASSERT_EQ(p.ergebnis.aufrufe.size(), 1u);
  EXPECT_EQ(p.ergebnis.aufrufe[0].text,
            "Das Feld '$/[0]/Q[0]$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
            "Veranlagungsart nicht unterstützt.");
}

}  // namespace
