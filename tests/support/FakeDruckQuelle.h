// Test print data of a return: FakePrintDaten with a request (its options)
// and a block (IDruckQuelle), the blanking flag recorded, and a format state with the
// data-set service over it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "comp/tavoqor2/print/DruckQuelle.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatState.h"
#include "host/print2/SimplyTypedMap.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/FakeRequest.h"

namespace ust_test {

// The request of a print test: as a print of an authenticated sending would
// see it, without a manufacturer id.
struct FakeDruckAnfrage : FakeRequest {
  FakeDruckAnfrage() {
    kennung.clear();
    vorgang = "send-Auth";
  }
};

// A block that is no return: only its recipient.
struct FakeDruckBlock : tavo::qor2::IDruckNutzdatenblock {
  std::string empfaengerId = "F", empfaenger = "9198";
  std::string getEmpfaengerId() const override { return empfaengerId; }
  std::string getEmpfaenger() const override { return empfaenger; }
};

struct FakeDruckErklDaten : tavo::qor2::IDruckErklDaten {
  std::string empfaengerId = "F", empfaenger = "9198", zeitraum = "2015", ordNrArt = "S",
              stNr = "9198012345678", id, idEhefrau, vorgang = "send-Auth", unterfallart = "50",
              teleNummer = "T-1", copyright = "(c) X", bescheid;
  std::string getEmpfaengerId() const override { return empfaengerId; }
  std::string getEmpfaenger() const override { return empfaenger; }
  std::string getZeitraum() const override { return zeitraum; }
  std::string getOrdNrArt() const override { return ordNrArt; }
  std::string getStNr() const override { return stNr; }
  std::string getID() const override { return id; }
  std::string getIDEhefrau() const override { return idEhefrau; }
  std::string getVorgang() const override { return vorgang; }
  std::string getUnterfallart() const override { return unterfallart; }
  std::string getTeleNummer() const override { return teleNummer; }
  std::string getCopyright() const override { return copyright; }
  std::string getBescheid() const override { return bescheid; }
};

class FakeFixierungsDaten : public FakePrintDaten, public tavo::qor2::IDruckQuelle {
 public:
  tavo::plugin2::iface::IRequest* anfrage = nullptr;
  const tavo::qor2::IDruckNutzdatenblock* block = nullptr;
  bool sbKzUnterdrueckt = false;

  tavo::plugin2::iface::IRequest* getOptionen() const override { return anfrage; }
  const tavo::qor2::IDruckNutzdatenblock* getDruckNutzdatenblock() const override { return block; }
  // Blanked, the block's fields show neither Kennzahl nor Sachbereich.
  std::string getKennzahl(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return sbKzUnterdrueckt ? std::string() : FakePrintDaten::getKennzahl(id);
  }
  std::string getSachbereich(const tavo::plugin2::iface::IPrintIdentifier& id) const override {
    return sbKzUnterdrueckt ? std::string() : FakePrintDaten::getSachbereich(id);
  }
  void setSbKzUnterdrueckt(bool unterdrueckt) override {
    aufrufe.push_back(std::string("setSbKzUnterdrueckt ") + (unterdrueckt ? "true" : "false"));
    sbKzUnterdrueckt = unterdrueckt;
  }
  // A field of the block under its key: the path "/USt/<key>".
  void feld(const std::string& kennung, const std::string& wert) {
    const std::string pfad = "/USt/" + kennung;
    add(FakePrintIdentifier(pfad), wert);
    pfade[kennung] = pfad;
  }
  // Whether a call was recorded that begins with the text.
  bool gerufen(const std::string& beginn) const {
    for (const auto& a : aufrufe) {
      if (a.compare(0, beginn.size(), beginn) == 0) return true;
    }
    return false;
  }
};

// Registers a data-set service over the print data in the state.
inline tavo::print2::BaseIntrusivePtr<tavo::print2::DataSetServiceTavoDataImpl> registriereDienst(
    tavo::print2::FormatState& state, tavo::plugin2::iface::IPrintDaten* daten) {
  tavo::print2::BaseIntrusivePtr<tavo::print2::DataSetServiceTavoDataImpl> service(
      new tavo::print2::DataSetServiceTavoDataImpl(daten));
  state.registerService(tavo::print2::DataSetServiceTavoDataImpl::getDataSetServiceName(), service);
  return service;
}

// A return case wired up: request, block and print parameter in the print
// data, the data-set service over it in the state, and the state's global
// store.
struct DruckFall {
  FakeDruckAnfrage anfrage;
  FakeDruckErklDaten erkl;
  FakePrintParameter parameter;
  FakeFixierungsDaten daten;
  tavo::print2::FormatState state;
  tavo::print2::BaseIntrusivePtr<tavo::print2::DataSetServiceTavoDataImpl> service;
  tavo::print2::BaseIntrusivePtr<tavo::print2::FormatStateVariables> global;

  DruckFall() {
    daten.anfrage = &anfrage;
    daten.block = &erkl;
    daten.druckParameter = &parameter;
    service = registriereDienst(state, &daten);
    state.getVariables(global, 1);
  }
};

// The text variable of a map or store; a failure when it is not set.
template <class Variablen>
std::string textVon(const Variablen& variablen, const std::string& name) {
  std::string wert;
  EXPECT_TRUE(variablen.getStringVariable(name, wert)) << name;
  return wert;
}

// The fixation variables of the return's template (the declaration texts
// are test texts).
inline tavo::print2::SimplyTypedMap vorlagenFixierung() {
  tavo::print2::SimplyTypedMap f;
  const char* const werte[][2] = {
      {"feldid.stpfl1.nachname", "3000901"},
      {"feldid.stpfl1.vorname", "3000902"},
      {"prefix.steuernummer", "Steuernummer "},
      {"prefix.ordnungsbegriff", "Ordnungsbegriff "},
      {"schluesselbereich.prefixFuerSteuerIds", "ID: "},
      {"mitwirkung.telefon.feldid", "3002505"},
      {"mitwirkung.telefon.prefixWennNumerisch", "Telefon: "},
      {"ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff."},
      {"mitwirkung.berater", "Berater hat mitgewirkt"},
      {"1031_lang", "Ich versichere. Die Angaben sind wahr."},
      {"1031_kurz", "Kurz versichert."},
      {"1030_lang", "Lange Erklaerung ohne Authentifizierung."},
      {"1030_kurz", "Kurze Erklaerung."},
      {"1030_unterschriftlinie", "Datum, Unterschrift"},
  };
  for (const auto& w : werte) f.setStringVariable(w[0], w[1]);
  return f;
}

}  // namespace ust_test
