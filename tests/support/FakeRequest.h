// A request of the host for the plug-in's tests: every answer a field to set,
// the two recipient calls recorded in order.
//
//   FakeRequest request;
//   request.authentifiziert = true;
//   step.process(request, daten, context, ergebnis);
//   EXPECT_EQ(request.calls, ...);
#pragma once

#include <string>
#include <vector>

#include "host/ICase.h"

namespace ust_test {

// Hands the values of its public fields to the code under test and notes what that code reports
// back. Fields may be changed between calls, since each getter reads its field afresh. The two
// setters only append to the record and change no field, so a recipient that was set cannot be
// read back through a getter.
class FakeRequest : public tavo::plugin2::iface::IRequest {
 public:
  std::string datenart = "USt";
  // Errors and hints are wanted by default, while the other switches start off, so a test names
  // only what differs from a plain request.
  bool testmodus = false, fehler = true, hinweise = true, telenummer = false, ordnungsbegriff = false;
  bool ersteSeite = false, pdf = false, authentifiziert = false;
  std::string pdfDateiname, kennung = "0", vorgang = "send";
  std::string uebermittlungszeitpunkt, testmerker, hashcode, fusstext;
  bool vorschau = false, ohneDokumenttyp = false;
  // Each entry is the method name, a space and the argument, for example "setEmpfaengerArt F". An
  // empty argument leaves the trailing space, which an expected list must contain as well.
  std::vector<std::string> calls;

  std::string getDatenart() const override { return datenart; }
  bool isTestmodus() const override { return testmodus; }
  bool wantsFehler() const override { return fehler; }
  bool wantsHinweise() const override { return hinweise; }
  bool wantsTelenummer() const override { return telenummer; }
  bool wantsOrdnungsbegriff() const override { return ordnungsbegriff; }
  bool isErsteSeiteDruck() const override { return ersteSeite; }
  bool wantsPdfDatei() const override { return pdf; }
  bool isAuthentifiziert() const override { return authentifiziert; }
  std::string getPdfDateiname() const override { return pdfDateiname; }
  std::string getKennung() const override { return kennung; }
  std::string getVorgang() const override { return vorgang; }
  void setEmpfaengerArt(const std::string& a) override { calls.push_back("setEmpfaengerArt " + a); }
  void setEmpfaengerNummer(const std::string& n) override { calls.push_back("setEmpfaengerNummer " + n); }
  std::string getUebermittlungszeitpunkt() const override { return uebermittlungszeitpunkt; }
  std::string getTestmerker() const override { return testmerker; }
  std::string getHashcode() const override { return hashcode; }
  bool isVorschau() const override { return vorschau; }
  std::string getFusstext() const override { return fusstext; }
  bool isOhneDokumenttyp() const override { return ohneDokumenttyp; }
};

}  // namespace ust_test
