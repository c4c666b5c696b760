/*
 * Collects the values that a printed tax case shows and puts them into the export map, while the
 * signature flag and the operating mode go into the global store (scope 1). evaluate() first makes
 * sure that service, print data and store exist, throwing PrintException otherwise, and then runs
 * its export steps one after another. Flag and mode are written only if they are absent, so a
 * value set earlier wins. The steps for document type, names, tax office, period, tax number and
 * sender are not part of evaluate() and take their field names from the caller or the fixation
 * map.
 */
#include "comp/tavoqor2/print/fixations/BaseFixation2.h"

#include "comp/tavoqor2/print/PluginName.h"
#include "comp/tavoqor2/print/PrintLog.h"
#include "comp/tavoqor2/print/fixations/FixierungsWert.h"
#include "host/print2/PrintException.h"
#include "host/print2/PrintVariables.h"
#include "util/StringUtil.h"
#include "util/TavoDate.h"

namespace tavo {
namespace print2 {
namespace businesslogic {

using plugin2::iface::IPrintDaten;
using qor2::printLog;

namespace {

// Where the print engine reports this fixation's failures.
const char* const kDatei = R"(comp\tavoqor2\print\fixations\BaseFixation2.cpp)";
// exportSigniert() writes it as "ja" or "nein"; the print conditions compare it with "ja", so the
// spelling must stay the same.
const char* const kSigniert = "export.steuerfall.istSigniert";
// Holds "server", "client" or "unbekannt"; Bedingung_nichtFuerFABestimmt reads these words.
const char* const kBetriebsmodus = "export.tavoprint.betriebsmodus";

// The value of the item with that Kennung; false when there is no Kennung
// or no such item.
bool loese(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service, const std::string& kennung,
           std::string& wert) {
  // Lets callers pass an unconfigured, empty Kennung as if it were a field that is not there.
  if (kennung.empty()) return false;
  BaseIntrusivePtr<DataField> item;
  if (!service->getDataItem(kennung, item)) return false;
  // Written on success alone. Callers reuse one wert for many lookups, so they may read it only
  // after true, or they would print the previous field's value.
  wert = item->getWert();
  return true;
}

// What both sender exports need: the data-set service and the prefixes of
// phone and e-mail. False, logged, without service.
struct AbsenderZugang {
  // Not null once absenderZugang() has returned true.
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  std::string telefonPrefix;
  std::string emailPrefix;
};

// Both sender exports call this before they write anything, so without a service the export map
// stays as it was.
bool absenderZugang(FormatState& state, const SimplyTypedMap& fixierung, AbsenderZugang& zugang) {
  zugang.service = dynamicPtrCast<DataSetServiceTavoDataImpl>(
      state.getService(DataSetServiceTavoDataImpl::getDataSetServiceName()));
  if (!zugang.service) {
    printLog(qor2::kLogFehler,
             "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
    return false;
  }
  zugang.telefonPrefix = fixierungsWert(fixierung, "absender.prefix.telefonnr");
  zugang.emailPrefix = fixierungsWert(fixierung, "absender.prefix.email");
  return true;
}

// Indexed from 0, so month 3 is found at index 2.
const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

}  // namespace

// The checks come first because the steps below use service, print data and store without asking
// again. A failure in them aborts with an exception before anything has been exported.
void BaseFixation2::evaluate(FormatState& state, std::list<std::string>, SimplyTypedMap& fixierung,
                             SimplyTypedMap& export_) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) {
    throw PrintException("DataSetService nicht vorhanden - BaseFixation wird abgebrochen", kDatei, __LINE__);
  }
  // A plain pointer obtained from the service; the service is held in a local pointer for the
  // whole method.
  const IPrintDaten* printDaten = service->getPrintDaten();
  if (printDaten == nullptr) {
    throw PrintException(
        "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht funktionsfaehig - "
        "BaseFixation wird abgebrochen",
        kDatei, __LINE__);
  }
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, 1, global)) {
    throw PrintException("Keine globalen Variablen gefunden - BaseFixation wird abgebrochen", kDatei,
                         __LINE__);
  }
  // Throws without a case, so the request is there from here on.
  exportSigniert(global, printDaten);
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  exportTestfall(service, export_);
  exportOperatingMode(state, global);
  exportFusstext(printDaten, global, fixierung, export_);
  exportHashcode(anfrage != nullptr ? anfrage->getHashcode() : std::string(), export_);
  exportDatenuebermittlung(printDaten, export_);
  // The two calls differ in the list they read and in the flag that marks its fields as optional
  // for exportDataField().
  exportPrefixFeldvariablen(state, fixierung, export_, "feldvariablen.feldids", false);
  exportPrefixFeldvariablen(state, fixierung, export_, "feldvariablen.feldids.optional", true);
  exportDebugVariablen(state, export_, "TavoPrintDebugVariable");
  // No print mode from the engine counts as unknown.
  int druckmodus = 0;
  global->getIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
  exportDruckmodus(druckmodus, export_);
  // Written as "1" or "0", unlike the "ja" and "nein" of the signature and test-case flags.
  export_.setStringVariable("export.ist_erste_seite_druck",
                            anfrage != nullptr && anfrage->isErsteSeiteDruck() ? "1" : "0");
  export_.setStringVariable("export.meta.copyright", "");
}

void BaseFixation2::finalize(FormatState&) {}

// A missing request throws, so a result of false has one meaning: the request is there but not
// authenticated.
bool BaseFixation2::pruefeSteuerfall(const IPrintDaten* printDaten) {
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  if (anfrage == nullptr) {
    printLog(qor2::kLogFehler, "Kein Steuerfall übergeben!");
    throw PrintException("Kein Steuerfall übergeben! - Abbruch.", kDatei, __LINE__);
  }
  printLog(qor2::kLogDebug, "Steuerfall Versandart: " + anfrage->getVorgang());
  return anfrage->isAuthentifiziert();
}

// Decides the signature flag once for the whole print. The request is checked before the store is
// looked at, so a missing case throws even if the flag is already set or the store is null.
void BaseFixation2::exportSigniert(const BaseIntrusivePtr<FormatStateVariables>& global,
                                   const IPrintDaten* printDaten) {
  // The check runs on a new BaseFixation2, so a derived class that has its own pruefeSteuerfall()
  // does not influence it.
  BaseFixation2 pruefer;
  const bool authentifiziert = pruefer.pruefeSteuerfall(printDaten);
  if (!global) return;
  std::string signiert;
  // An earlier value is kept even if the request says otherwise: a stored "nein" stays although
  // authentifiziert is true.
  if (global->getStringVariable(kSigniert, signiert)) {
    printLog(qor2::kLogDebug, "Ausdruck gilt bereits als signiert: " + signiert);
    return;
  }
  printLog(qor2::kLogDebug, "Steuerfall Versandart: " + qor2::getDruckAnfrage(printDaten)->getVorgang());
  if (authentifiziert) {
    global->setStringVariable(kSigniert, "ja");
    printLog(qor2::kLogDebug, "Ausdruck gilt als signiert");
  } else {
    global->setStringVariable(kSigniert, "nein");
    printLog(qor2::kLogDebug, "Ausdruck gilt als nicht signiert");
  }
}

// Writes nothing without a service or request, so neither of its two variables is touched in that
// case.
void BaseFixation2::exportTestfall(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                                   SimplyTypedMap& export_) {
  const plugin2::iface::IRequest* anfrage =
      service ? qor2::getDruckAnfrage(service->getPrintDaten()) : nullptr;
  if (anfrage == nullptr) return;
  const std::string merker = anfrage->getTestmerker();
  export_.setStringVariable("datensatz.testmerker", merker);
  printLog(qor2::kLogDebug, "Testmerker: " + merker);
  printLog(qor2::kLogDebug, "Hersteller: " + anfrage->getKennung());
  // The marker is compared as text. Empty, "0" and nine zeros mean no test case; "1" is one, and
  // so is "00", because it equals none of the three.
  const bool testfall = !merker.empty() && merker != "0" && merker != "000000000";
  printLog(qor2::kLogDebug, testfall ? "Steuerfall ist ein Testfall" : "Steuerfall ist kein Testfall");
  export_.setStringVariable("export.steuerfall.istTestfall", testfall ? "ja" : "nein");
}

// Translates the engine's "tavo.betriebsmodus" into a word: 1 is "server", 2 is "client", any
// other number "unbekannt", and a missing variable counts as "client" with a warning. The data-set
// service must be present although its data is not used here.
void BaseFixation2::exportOperatingMode(FormatState& state,
                                        const BaseIntrusivePtr<FormatStateVariables>& global) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) {
    throw PrintException("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", kDatei,
                         __LINE__);
  }
  // A mode that is already stored is kept, and then neither leerA() nor leerB() is called.
  if (!global || global->hasVariable(kBetriebsmodus)) return;
  const std::string variable = "tavo.betriebsmodus";
  std::string text;
  if (!global->getStringVariable(variable, text)) {
    printLog(qor2::kLogWarnung,
             "Betriebsmodus per Variable " + variable + " NICHT angegeben - Annahme: Client - Betrieb");
    global->setStringVariable(kBetriebsmodus, "client");
    leerA(global);
    return;
  }
  // A result of 0 ends in the last branch, exactly as 3 does.
  const int nummer = util::parseInt(text, 0);
  std::string modus;
  if (nummer == 1) {
    modus = "server";
    global->setStringVariable(kBetriebsmodus, modus);
    leerB(global);
  } else if (nummer == 2) {
    modus = "client";
    global->setStringVariable(kBetriebsmodus, modus);
    leerA(global);
  } else {
    // The word is stored although the number made no sense, so a second call finds the variable
    // and does not log the error again.
    modus = "unbekannt";
    global->setStringVariable(kBetriebsmodus, modus);
    printLog(qor2::kLogFehler, "Unbekannter Betriebsmodus von tavoprint: " + util::toString(nummer));
  }
  printLog(qor2::kLogDebug, "TavoPrint Betriebsmodus: " + modus);
}

// The footer is written only if the request has one, whereas the line with the program version is
// written in every case.
void BaseFixation2::exportFusstext(const IPrintDaten* printDaten,
                                   const BaseIntrusivePtr<FormatStateVariables>& global,
                                   const SimplyTypedMap&, SimplyTypedMap& export_) {
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  if (anfrage != nullptr) {
    const std::string fusstext = anfrage->getFusstext();
    if (!fusstext.empty()) export_.setStringVariable("export.meta.fusstext", fusstext);
  }
  // These stay empty when the store or a variable is missing; the version line then simply has
  // gaps.
  std::string printVersion, pluginName, pluginVersion;
  if (global) {
    global->getStringVariable("tavo.print.tavoPrintVersion", printVersion);
    global->getStringVariable("tavo.print.PluginName", pluginName);
    global->getStringVariable("tavo.print.PluginVersion", pluginVersion);
  }
  // With print version "1, 2, 3, 4", data kind K and plug-in version "5, 6" the line reads
  // "gedruckt mit Tavo-Print 1.2.3/K 5".
  export_.setStringVariable("export.meta.programmversion",
                            "gedruckt mit Tavo-Print " + bereinigeZahl(printVersion) + "/" +
                                ermittleDatenart(pluginName) + " " + bereinigeZahl(pluginVersion));
}

// Called once client mode has been stored, also when it was merely assumed; does nothing here.
void BaseFixation2::leerA(const BaseIntrusivePtr<FormatStateVariables>&) {}

// The counterpart of leerA() for server mode, likewise empty here.
void BaseFixation2::leerB(const BaseIntrusivePtr<FormatStateVariables>&) {}

// Cuts off the last part of a version with commas, drops the blanks and turns the remaining commas
// into dots. "1, 2, 3, 4" is first cut to "1, 2, 3" and becomes "1.2.3"; "7" has no comma and
// stays "7".
std::string BaseFixation2::bereinigeZahl(const std::string& text) {
  const std::string::size_type letztes = text.rfind(',');
  std::string zahl = letztes == std::string::npos ? text : text.substr(0, letztes);
  std::string out;
  for (char c : zahl) {
    if (c == ' ') continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

// Tries three ways in order: the plug-in's own name is replaced by the data kind of the build, a
// leading module word is stripped, and any other name is returned unchanged. With the module word
// "abc", "abcXyz" becomes "Xyz".
std::string BaseFixation2::ermittleDatenart(const std::string& pluginName) {
  // The plug-in's own name does not carry its data kind; the build says which it is.
  if (pluginName == qor2::getDruckPluginName()) return qor2::getDruckDatenart();
  const std::string& modulwort = qor2::getDruckModulwort();
  if (!modulwort.empty() && util::startsWith(pluginName, modulwort))
    return pluginName.substr(modulwort.size());
  return pluginName;
}

// An empty hash code writes nothing, so the variable is not set to an empty text here.
void BaseFixation2::exportHashcode(const std::string& hashcode, SimplyTypedMap& export_) {
  if (!hashcode.empty()) export_.setStringVariable("export.hashcode", hashcode);
}

// Splits the transmission time into a day and a time of day for the print. A missing request is
// logged as an error, a missing time just at debug level; in both cases no variable is written.
void BaseFixation2::exportDatenuebermittlung(const IPrintDaten* printDaten, SimplyTypedMap& export_) {
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  if (anfrage == nullptr) {
    printLog(qor2::kLogFehler, "Steuerfall ist nicht gesetzt!");
    return;
  }
  const std::string zeitpunkt = anfrage->getUebermittlungszeitpunkt();
  if (zeitpunkt.empty()) {
    printLog(qor2::kLogDebug, "Uebermittlungszeitpunkt nicht gesetzt!");
    return;
  }
  // The print shows a moment of the calendar: a text whose month was read
  // but is none leaves the current time, as an unreadable text does.
  util::TavoDate datum;
  // Reading goes into a copy so that datum keeps its start value until the month has been checked.
  util::TavoDate gelesen(datum);
  const int teile = util::readTimestamp(zeitpunkt, gelesen);
  // teile is the number of parts read. With one part there is no month to check; from two parts on
  // a month such as 13 rejects the whole text and datum stays as it was.
  if (teile == 1 || (teile >= 2 && gelesen.getMonth() >= 1 && gelesen.getMonth() <= 12)) datum = gelesen;
  const std::string tag = datum.format("%d.%m.%Y");
  const std::string zeit = datum.format("%H:%M:%S");
  if (!tag.empty()) export_.setStringVariable("export.meta.datenuebermittlung.datum", tag);
  if (!zeit.empty()) export_.setStringVariable("export.meta.datenuebermittlung.zeit", zeit);
}

// Exports each Kennung of a comma-separated list under its own number with a common prefix in
// front. With the list "0100401,0100402" and the prefix "x." the variables are "x.0100401" and
// "x.0100402". A fixation map without the list means that there is nothing to do.
void BaseFixation2::exportPrefixFeldvariablen(FormatState& state, const SimplyTypedMap& fixierung,
                                              SimplyTypedMap& export_, const std::string& listenName,
                                              bool optional) {
  std::string liste;
  if (!fixierung.getStringVariable(listenName, liste)) return;
  const std::string prefix = fixierungsWert(fixierung, "prefix.feldvariablen");
  for (const std::string& kennung : PrintUtil_splitStringX(liste, ",")) {
    exportDataField(state, kennung, export_, prefix + kennung, optional, "");
  }
}

// Exports numbered debug items as variables whose names come from the items themselves. In
// contrast to evaluate(), whatever is missing here is logged and ends the step without an
// exception, so the print goes on.
void BaseFixation2::exportDebugVariablen(FormatState& state, SimplyTypedMap& export_,
                                         const std::string& name) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return;
  if (service->getPrintDaten() == nullptr) {
    printLog(
        qor2::kLogFehler,
        "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht funktionsfaehig!");
    return;
  }
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, 1, global)) return;
  int druckmodus = 0;
  global->getIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
  // 3 is the mode that exportDruckmodus() calls "DEBUG"; a missing mode stays 0 and ends here too.
  if (druckmodus != 3) {
    printLog(
        qor2::kLogDebug,
        "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus >DEBUG< moeglich "
        "ist!");
    return;
  }
  BaseIntrusivePtr<DataField> item;
  // Counts from 1 and stops at the first number without an item: with .1, .2 and .4 the last one
  // is not reached. A rejected item does not end the loop, because the continue statements below
  // still advance n.
  for (int n = 1; service->getDataItem(name + "." + util::toString(n), item); ++n) {
    auto dataItem = dynamicPtrCast<DataItemDataField>(item);
    if (!dataItem) {
      printLog(qor2::kLogFehler,
               "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen "
               "Data API benutzt werden!");
      continue;
    }
    // Points into the item's own property map, so it may be used only while dataItem is held and
    // its properties are unchanged.
    const TypedValue* ziel = nullptr;
    if (const PropertyMap* properties = dataItem->getProperties()) {
      for (const auto& [property, wert] : *properties) {
        // A property of the right name that is no string is passed over and then reported like a
        // missing one.
        if (property == name && wert.isString()) ziel = &wert;
      }
    }
    if (ziel == nullptr) {
      printLog(qor2::kLogFehler, "Bei Feld mit ID >" + name + "< ist die Eigenschaft >" + name +
                                     "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert");
      continue;
    }
    // The property supplies the variable's name and the item its content: property "a.b" on an
    // item with value "5" gives the variable "a.b" with "5".
    export_.setStringVariable(ziel->getString(), dataItem->getWert());
  }
}

// Turns the numeric print mode into a name and a notice for the page, for instance 1 into
// "PREVIEW" and "*** Entwurf ***". Both variables are written for invalid modes as well.
void BaseFixation2::exportDruckmodus(int modus, SimplyTypedMap& export_) {
  struct Zeile {
    const char* name;
    const char* hinweis;
  };
  // The position is the mode number, so the rows must keep their order; mode 2, which
  // Bedingung_nichtFuerFABestimmt tests for, is "LIVE".
  static const Zeile kModi[] = {{"UNKNOWN", "Unbekannter Druckmodus"},
                                {"PREVIEW", "*** Entwurf ***"},
                                {"LIVE", " "},
                                {"DEBUG", "*** Debugversion ***"}};
  // The range is checked before the array is indexed, so -1 or 4 give "UNGUELTIG" instead of
  // reading outside it.
  const Zeile zeile = modus >= 0 && modus <= 3 ? kModi[modus] : Zeile{"UNGUELTIG", "Ungueltiger Druckmodus"};
  // Mode 0 has a row of its own but is logged as an error too, because the engine supplied no
  // usable mode.
  if (modus <= 0 || modus > 3) printLog(qor2::kLogFehler, zeile.hinweis);
  export_.setStringVariable("export.druckmodus", zeile.name);
  export_.setStringVariable("export.druckmodus.hinweis", zeile.hinweis);
}

// Selects one of four description texts by authentication and length. The string arguments are
// names of fixation entries, not the texts themselves: authentifiziert with lang false looks up
// authKurz. Documents of type "FZD" and "KEeU" get the authenticated text split into numbered
// variables.
void BaseFixation2::exportDokumentTyp(bool authentifiziert, bool lang, const std::string& authLang,
                                      const std::string& authKurz, const std::string& ohneAuthLang,
                                      const std::string& ohneAuthKurz, const std::string& unterschriftlinie,
                                      const SimplyTypedMap& fixierung, SimplyTypedMap& export_) {
  std::string typ;
  // Read from the export map, so the document type must have been exported before this call;
  // without it typ stays empty and the text goes into a single variable.
  export_.getStringVariable("export.dokument.typ", typ);
  // Without authentication the text is never split, and a line for the signature is exported with
  // it.
  if (!authentifiziert) {
    export_.setStringVariable("export.block103031.beschreibung",
                              fixierungsWert(fixierung, lang ? ohneAuthLang : ohneAuthKurz));
    export_.setStringVariable("export.block1030.unterschriftlinie",
                              fixierungsWert(fixierung, unterschriftlinie));
    return;
  }
  const std::string text = fixierungsWert(fixierung, lang ? authLang : authKurz);
  if (typ != "FZD" && typ != "KEeU") {
    export_.setStringVariable("export.block103031.beschreibung", text);
    return;
  }
  // One variable per sentence: each piece ends with the full stop of a ". ".
  std::string::size_type start = 0;
  int n = 1;
  // "A. B. C" is cut at positions 1 and 4: the pieces "A." and "B." become .1 and .2, and start
  // ends at 6. Adding 2 skips the full stop and the blank.
  for (std::string::size_type punkt; (punkt = text.find(". ", start)) != std::string::npos;
       start = punkt + 2) {
    // The length includes the full stop but not the blank after it.
    export_.setStringVariable("export.block103031.beschreibung." + util::toString(n++),
                              text.substr(start, punkt + 1 - start));
  }
  // The rest after the last cut, here "C" as .3. A text without ". " arrives here whole and
  // becomes .1.
  export_.setStringVariable("export.block103031.beschreibung." + util::toString(n), text.substr(start));
  // Gives the unnumbered variable a value as well while the text itself is in the numbered ones.
  export_.setStringVariable("export.block103031.beschreibung", "-");
}

// Joins the names of one or two taxpayers, surname first: N1, V1, N2 and V2 give "N1 V1 und N2
// V2". The first person needs at least one name that is not blank; the second is optional.
void BaseFixation2::exportSteuernamen(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                                      const SimplyTypedMap& fixierung, SimplyTypedMap& export_) {
  const std::string nachname1 = fixierungsWert(fixierung, "feldid.stpfl1.nachname");
  const std::string vorname1 = fixierungsWert(fixierung, "feldid.stpfl1.vorname");
  const std::string nachname2 = fixierungsWert(fixierung, "feldid.stpfl2.nachname");
  const std::string vorname2 = fixierungsWert(fixierung, "feldid.stpfl2.vorname");
  // A fixation that configures no name fields for the first person is no error, so this returns
  // without a log line.
  if (!service || (nachname1.empty() && vorname1.empty())) return;
  std::string name, wert;
  if (loese(service, nachname1, wert)) name = wert;
  if (loese(service, vorname1, wert)) name += " " + wert;
  // Removes the leading blank that is left when only the first name was found.
  name = util::trim(name);
  if (name.empty()) {
    // The setting "ja" suppresses the log line alone; the variable is not written in either case.
    if (fixierungsWert(fixierung, "stpfl.name.optional") != "ja") {
      printLog(qor2::kLogFehler, "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >" +
                                     nachname1 + "< oder >" + vorname1 +
                                     "< muss im Nutzdatensatz vorhanden sein.");
    }
    return;
  }
  // Remembers whether " und" is already there, so it appears once whichever field of the second
  // person exists: with V2 alone the result is "N1 V1 und V2".
  bool und = false;
  if (loese(service, nachname2, wert)) {
    name += " und";
    und = true;
    name += " " + wert;
  }
  if (loese(service, vorname2, wert)) {
    if (!und) name += " und";
    name += " " + wert;
  }
  export_.setStringVariable("export.steuernamen", util::trim(name));
}

// Looks the tax office up by its number and falls back to the number itself, so a block with a
// recipient always yields a value. Without print data or in an unexpected format nothing is
// exported.
void BaseFixation2::exportFinanzamtname(const IPrintDaten* printDaten, SimplyTypedMap& export_) {
  if (printDaten == nullptr) {
    printLog(qor2::kLogFehler, "Steuerfall ist nicht gesetzt!");
    return;
  }
  const qor2::IDruckNutzdatenblock* block = qor2::getDruckNutzdatenblock(printDaten);
  if (block == nullptr) {
    printLog(qor2::kLogFehler, "Steuerfalldaten liegen nicht im erwarteten Format vor");
    return;
  }
  const std::string nummer = block->getEmpfaenger();
  const plugin2::iface::IPrintParameter* parameter = printDaten->getDruckParameter();
  std::string name1, name2, text1, text2, text3;
  // The lookup is tried only for the recipient kind "F" and with a parameter object; the order of
  // the tests keeps a null parameter from being used. 0 from getFinanzamt() means success.
  if (block->getEmpfaengerId() == "F" && parameter != nullptr &&
      parameter->getFinanzamt(nummer, name1, name2, text1, text2, text3) == 0) {
    export_.setStringVariable("export.meta.finanzamtname", name2.empty() ? name1 : name1 + " " + name2);
    return;
  }
  printLog(qor2::kLogFehler,
           "Kann Namen fuer Finanzamt mit Nr=" + nummer + " nicht ermitteln - vermerke Nummer");
  export_.setStringVariable("export.meta.finanzamtname", nummer);
}

void BaseFixation2::exportUnterfallart(const std::string& unterfallart, SimplyTypedMap& export_) {
  export_.setStringVariable("export.meta.unterfallart", unterfallart);
}

// Builds the name from its parts in a fixed order: "a_", data kind X and "_1" give "a_X_1.pdf",
// and "a_X_1_Preview.pdf" for a preview.
void BaseFixation2::exportAusgabedateiname(const plugin2::iface::IRequest& anfrage, const std::string& vorn,
                                           const std::string& namensteil, SimplyTypedMap& export_) {
  export_.setStringVariable(
      "tavoprint.output.filename",
      vorn + anfrage.getDatenart() + namensteil + (anfrage.isVorschau() ? "_Preview" : "") + ".pdf");
}

// Turns a period code and a year into text: "3" with 2012 gives "März 2012", "43" gives "3.
// Kalendervierteljahr 2012", and 19 or an empty code "Kalenderjahr 2012". The result is true in
// every case, so it does not tell whether the code was resolved.
bool BaseFixation2::getZeitraumText(SimplyTypedMap& export_, const std::string& variable,
                                    const std::string& jahr, const std::string& code) {
  std::string text;
  const int nummer = code.empty() ? 19 : util::parseInt(code);
  if (nummer == 19) {
    text = "Kalenderjahr";
  } else if (nummer >= 1 && nummer <= 12) {
    // The range check above keeps the index between 0 and 11.
    text = kMonate[nummer - 1];
  } else if (nummer >= 41 && nummer <= 44) {
    // Codes 41 to 44 become quarters 1 to 4 by subtracting 40.
    text = util::toString(nummer - 40) + ". Kalendervierteljahr";
  } else {
    printLog(qor2::kLogFehler,
             "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " + code + " - wird ignoriert");
  }
  export_.setStringVariable(variable, text + " " + jahr);
  return true;
}

// Writes the variable only if the conversion succeeded, for which 0 is the sign; on false the
// export map is unchanged and the caller can choose another form.
bool BaseFixation2::konvertiereSteuernummer(const plugin2::iface::IPrintParameter* parameter,
                                            const std::string& steuernummer, const SimplyTypedMap& fixierung,
                                            SimplyTypedMap& export_, const std::string& variable) {
  std::string gedruckt;
  if (parameter == nullptr || parameter->konvertiereSteuernummer(steuernummer, gedruckt) != 0) {
    printLog(qor2::kLogFehler, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
    return false;
  }
  export_.setStringVariable(variable, fixierungsWert(fixierung, "prefix.steuernummer") + gedruckt);
  return true;
}

// Builds one sender block from single Kennungen; ueberschrift is the only argument of the block
// that is a text in itself. The variables are numbered by n, as in "export.absender.1.name". False
// means that nothing was written; true says that a name field was found, not that the address is
// complete.
bool BaseFixation2::exportAbsender(FormatState& state, const SimplyTypedMap& fixierung,
                                   SimplyTypedMap& export_, int n, const std::string& ueberschrift,
                                   const std::string& namensteil1, const std::string& namensteil2,
                                   const std::string& namensteil3, const std::string& strasse,
                                   const std::string& hausnummer, const std::string& strassenzusatz,
                                   const std::string& plz, const std::string& ort,
                                   const std::string& plzZusatz, const std::string& plz2,
                                   const std::string& postfach, const std::string& postfachPlz,
                                   const std::string& ort2, const std::string& plz3,
                                   const std::string& telefon, const std::string& email) {
  AbsenderZugang zugang;
  if (!absenderZugang(state, fixierung, zugang)) return false;
  const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service = zugang.service;
  std::string wert;
  // namensteil1 alone is not enough for a sender. This is settled before the first write, so a
  // rejected sender leaves no variables behind.
  if (!loese(service, namensteil2, wert) && !loese(service, namensteil3, wert)) return false;
  std::string name;
  if (loese(service, namensteil1, wert)) name = wert + " ";
  if (loese(service, namensteil2, wert)) name += wert;
  // The trim covers a sender that has namensteil3 alone, where the joined text starts with a
  // blank.
  if (loese(service, namensteil3, wert)) name = util::trim(name + " " + wert);
  const std::string variable = "export.absender." + util::toString(n);
  export_.setStringVariable(variable + ".name", name);
  export_.setStringVariable(variable + ".ueberschrift", ueberschrift);

  std::string strassenZeile;
  if (loese(service, strasse, wert)) strassenZeile = wert;
  // A house number stored as "0012" is printed as "12".
  if (loese(service, hausnummer, wert)) strassenZeile += " " + util::removeLeadingZeros(wert);
  if (loese(service, strassenzusatz, wert)) strassenZeile += " " + wert;
  // The town after a postcode: the second town where the case allows it.
  auto ortNach = [&](std::string& zeile, bool zweiterOrt) {
    if (zweiterOrt && loese(service, ort2, wert)) {
      zeile += " " + wert;
    } else if (loese(service, ort, wert)) {
      zeile += " " + wert;
    }
  };
  std::string plzZeile;
  // The first postcode found decides the kind of address, in the order plz, plz2, plz3, and last
  // the post-office box; later ones are then not looked at.
  if (loese(service, plz, wert)) {
    plzZeile = wert;
    ortNach(plzZeile, false);
  } else if (loese(service, plz2, wert)) {
    plzZeile = wert;
    ortNach(plzZeile, false);
    // plzZusatz comes after the town here, whereas exportAbsenderBlock() puts it before the
    // postcode.
    if (loese(service, plzZusatz, wert)) plzZeile += " " + wert;
  } else if (loese(service, plz3, wert)) {
    plzZeile = wert;
    ortNach(plzZeile, true);
  } else if (loese(service, postfach, wert)) {
    // Replaces a street line built above, so a box address shows no street.
    strassenZeile = "Postfach " + wert;
    plzZeile = loese(service, postfachPlz, wert) ? wert : std::string();
    ortNach(plzZeile, true);
  }
  // The street variable is left out when empty, while ".plzort" is written even without content.
  if (!strassenZeile.empty()) export_.setStringVariable(variable + ".strasseMitHausNr", strassenZeile);
  export_.setStringVariable(variable + ".plzort", plzZeile);
  exportDataField(state, telefon, export_, variable + ".telefonnr", true, zugang.telefonPrefix);
  if (!email.empty()) exportDataField(state, email, export_, variable + ".email", true, zugang.emailPrefix);
  return true;
}

// Builds the same variables as exportAbsender(), but from records whose fields are suffixes:
// prefix "0100" and suffix "401" name the Kennung "0100401". namensart selects the name fields,
// and the three addresses are tried in turn.
bool BaseFixation2::exportAbsenderBlock(FormatState& state, const SimplyTypedMap& fixierung,
                                        SimplyTypedMap& export_, int n, std::string ueberschrift,
                                        int namensart, std::string prefix, AbsenderName name,
                                        AbsenderAdresse adresse1, AbsenderAdresse adresse2,
                                        AbsenderAdresse adresse3) {
  AbsenderZugang zugang;
  if (!absenderZugang(state, fixierung, zugang)) return false;
  const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service = zugang.service;
  // A record field names no Kennung when it is empty.
  std::string wert;
  auto feld = [&](const std::string& suffix) {
    // The emptiness test belongs here because prefix alone is not empty and would pass the check
    // in loese() as a Kennung.
    return !suffix.empty() && loese(service, prefix + suffix, wert);
  };
  const std::string variable = "export.absender." + util::toString(n);
  // Written before the name is known, so the heading stays in the export map even if the method
  // then returns false.
  export_.setStringVariable(variable + ".ueberschrift", ueberschrift);

  std::string gesamt;
  // 0 joins three name parts, 1 and 3 take namensteil3, 2 takes the full name. Another value is
  // rejected.
  switch (namensart) {
    case 0:
      if (feld(name.namensteil1)) gesamt = wert + " ";
      if (feld(name.namensteil2)) gesamt += wert;
      if (feld(name.namensteil3)) gesamt += " " + wert;
      break;
    case 1:
    case 3:
      if (feld(name.namensteil3)) gesamt = wert;
      break;
    case 2:
      if (feld(name.gesamtname)) gesamt = wert;
      break;
    default:
      return false;
  }
  // Fields that exist but are empty count as no name, too.
  if (gesamt.empty()) return false;
  export_.setStringVariable(variable + ".name", util::trim(gesamt));

  // Each lookup in here overwrites wert, which is why the callers save the postcode in plz first.
  auto strassenZeile = [&](const AbsenderAdresse& a) {
    std::string zeile;
    if (feld(a.strasse)) zeile = wert;
    // The number is taken as stored, so "0012" keeps its zeros, unlike in exportAbsender().
    if (feld(a.hausnummer)) zeile += " " + wert;
    if (feld(a.strassenzusatz)) zeile += " " + wert;
    return zeile;
  };
  std::string strasse, plzZeile, plz;
  // A postcode in adresse1 wins over one in adresse2, and adresse3 is used only if neither has
  // one.
  if (feld(adresse1.plz)) {
    plz = wert;
    strasse = strassenZeile(adresse1);
    plzZeile = plz;
    if (feld(adresse1.ort)) plzZeile += " " + wert;
  } else if (feld(adresse2.plz)) {
    plz = wert;
    strasse = strassenZeile(adresse2);
    if (feld(adresse2.plzZusatz)) plzZeile = wert;
    // With plzZusatz "X" and postcode "12345" the line starts "X 12345"; without it a leading
    // blank remains, which the trim below removes.
    plzZeile += " " + plz;
    if (feld(adresse2.ort)) plzZeile += " " + wert;
  } else if (feld(adresse3.postfach)) {
    strasse = "Postfach";
    plzZeile = wert;
    if (feld(adresse3.plz)) plzZeile = wert;
    if (feld(adresse3.ort)) plzZeile += " " + wert;
  }
  if (!strasse.empty()) export_.setStringVariable(variable + ".strasseMitHausNr", util::trim(strasse));
  export_.setStringVariable(variable + ".plzort", util::trim(plzZeile));
  exportDataField(state, prefix + name.telefon, export_, variable + ".telefonnr", true, zugang.telefonPrefix);
  // Without this test prefix alone would be handed over as a Kennung.
  if (!name.email.empty()) {
    exportDataField(state, prefix + name.email, export_, variable + ".email", true, zugang.emailPrefix);
  }
  return true;
}

}  // namespace businesslogic
}  // namespace print2
}  // namespace tavo
