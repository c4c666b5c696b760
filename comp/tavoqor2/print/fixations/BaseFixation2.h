// BaseFixation2: the toolbox of the return's fixation: print variables that
// hold for the whole printout (signature and test-case flags, operating
// mode, footer and programme version, hash code, transmission time, field
// variables, debug variables, print mode, first-page flag, copyright) and
// single exports (tax-office name, taxpayer names, Unterfallart, the
// signature block's texts, the output file name, senders).
//
//   businesslogic::BaseFixation2 basis;
//   basis.evaluate(state, argumente, fixierung, export_);   // throws PrintException
//   basis.exportFinanzamtname(printDaten, export_);
//
// Every operation writes into the maps it is given: the export variables or
// the global store (scope 1); the fixation's own variables are only read.
// Thread-safety: the rendering thread only; no state of its own.
// Ownership: lives on the stack of one evaluation; nothing is kept.
#pragma once

#include <list>
#include <string>

#include "comp/tavoqor2/print/DruckQuelle.h"
#include "host/ICase.h"
#include "host/IPrintDaten.h"
#include "host/IPrintParameter.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatFixationExternalClass.h"
#include "host/print2/FormatState.h"
#include "host/print2/FormatStateVariables.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {
namespace businesslogic {

// The Kennung suffixes of a sender's name (a Kennung is a prefix followed by
// a suffix); the unnamed fields are not read.
struct AbsenderName {
  std::string namensteil1;  // leading name part
  std::string gesamtname;   // whole name (name kind 2)
  std::string feld3;
  std::string namensteil2;  // middle name part
  std::string namensteil3;  // last name part, or the whole name (name kinds 1 and 3)
  std::string feld6;
  std::string feld7;
  std::string telefon;
  std::string email;
};

// The Kennung suffixes of a sender's address.
struct AbsenderAdresse {
  std::string strasse;
  std::string hausnummer;
  std::string strassenzusatz;
  std::string feld4;
  std::string plz;
  std::string ort;
  std::string plzZusatz;  // leading part of the postcode line (second record only)
  std::string postfach;   // third record only
};

class BaseFixation2 : public FormatFixationExternalClass {
 public:
  void evaluate(FormatState& state, std::list<std::string> argumente, SimplyTypedMap& fixierung,
                SimplyTypedMap& export_) override;
  void finalize(FormatState& state) override;

  virtual bool konvertiereSteuernummer(const plugin2::iface::IPrintParameter* parameter,
                                       const std::string& steuernummer, const SimplyTypedMap& fixierung,
                                       SimplyTypedMap& export_, const std::string& variable);
  virtual bool exportAbsenderBlock(FormatState& state, const SimplyTypedMap& fixierung,
                                   SimplyTypedMap& export_, int n, std::string ueberschrift, int namensart,
                                   std::string prefix, AbsenderName name, AbsenderAdresse adresse1,
                                   AbsenderAdresse adresse2, AbsenderAdresse adresse3);
  virtual bool exportAbsender(FormatState& state, const SimplyTypedMap& fixierung, SimplyTypedMap& export_,
                              int n, const std::string& ueberschrift, const std::string& namensteil1,
                              const std::string& namensteil2, const std::string& namensteil3,
                              const std::string& strasse, const std::string& hausnummer,
                              const std::string& strassenzusatz, const std::string& plz,
                              const std::string& ort, const std::string& plzZusatz, const std::string& plz2,
                              const std::string& postfach, const std::string& postfachPlz,
                              const std::string& ort2, const std::string& plz3, const std::string& telefon,
                              const std::string& email);
  virtual bool getZeitraumText(SimplyTypedMap& export_, const std::string& variable, const std::string& jahr,
                               const std::string& code);
  // Whether the case was sent authenticated; throws PrintException without case.
  virtual bool pruefeSteuerfall(const plugin2::iface::IPrintDaten* printDaten);
  virtual void exportDokumentTyp(bool authentifiziert, bool lang, const std::string& authLang,
                                 const std::string& authKurz, const std::string& ohneAuthLang,
                                 const std::string& ohneAuthKurz, const std::string& unterschriftlinie,
                                 const SimplyTypedMap& fixierung, SimplyTypedMap& export_);
  virtual void exportSteuernamen(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                                 const SimplyTypedMap& fixierung, SimplyTypedMap& export_);
  virtual void exportOperatingMode(FormatState& state, const BaseIntrusivePtr<FormatStateVariables>& global);
  virtual void exportFusstext(const plugin2::iface::IPrintDaten* printDaten,
                              const BaseIntrusivePtr<FormatStateVariables>& global,
                              const SimplyTypedMap& fixierung, SimplyTypedMap& export_);
  virtual void leerA(const BaseIntrusivePtr<FormatStateVariables>& global);
  virtual void leerB(const BaseIntrusivePtr<FormatStateVariables>& global);
  // "1, 2, 3, 4" gives "1.2.3".
  virtual std::string bereinigeZahl(const std::string& text);
  // The data kind a plug-in name stands for.
  virtual std::string ermittleDatenart(const std::string& pluginName);
  virtual void exportHashcode(const std::string& hashcode, SimplyTypedMap& export_);
  virtual void exportDatenuebermittlung(const plugin2::iface::IPrintDaten* printDaten,
                                        SimplyTypedMap& export_);
  virtual void exportDebugVariablen(FormatState& state, SimplyTypedMap& export_, const std::string& name);
  virtual void exportSigniert(const BaseIntrusivePtr<FormatStateVariables>& global,
                              const plugin2::iface::IPrintDaten* printDaten);
  virtual void exportTestfall(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                              SimplyTypedMap& export_);
  virtual void exportDruckmodus(int modus, SimplyTypedMap& export_);
  virtual void exportPrefixFeldvariablen(FormatState& state, const SimplyTypedMap& fixierung,
                                         SimplyTypedMap& export_, const std::string& listenName,
                                         bool optional);

  void exportAusgabedateiname(const plugin2::iface::IRequest& anfrage, const std::string& vorn,
                              const std::string& namensteil, SimplyTypedMap& export_);
  void exportFinanzamtname(const plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap& export_);
  void exportUnterfallart(const std::string& unterfallart, SimplyTypedMap& export_);
};

}  // namespace businesslogic
}  // namespace print2
}  // namespace tavo
