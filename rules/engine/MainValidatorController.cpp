/*
 * Turns the outcome of a rule into an entry of the result sink. beginneRegel sets the path, kind
 * and Usb handling that later reports read, so it has to run before them. Plain messages and
 * caught exceptions both end in fuegeEin, which fills placeholders from the iteration state,
 * converts internal identifiers to external ones and resolves the rule's referenced fields. Formal
 * errors take a separate way through the command object and mark the field as rejected.
 * Application conditions are evaluated here too, with their failures turned into one exception
 * type.
 */
#include "rules/engine/MainValidatorController.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "rules/engine/BriselRulesException.h"
#include "rules/engine/CheckCommand.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/IdentifierBuilders.h"
#include "rules/values/Pattern.h"
#include "rules/values/StringUtils.h"
#include "rules/values/UniversalStringTranscoder.h"

namespace briselrules_35_0 {

namespace {

const char kAusnahmeText[] = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";
// Group 3 is the shift. The number in group 1 is matched but not used: "#3+2" and "#7+2" both
// shift the last index by 2.
const char kIndexVerschiebung[] = R"(#(\d+)([+-])(\d+))";

// Index i of the state; a placeholder that reaches past its end is a fault
// of the generated message, reported as the rule's own entry.
int zustandsIndex(const IterationState& state, std::size_t i, const std::string& platzhalter) {
  if (i >= state.getIndizes().size()) {
    throw std::runtime_error("Der Platzhalter '" + platzhalter + "' verweist auf den Index " +
                             std::to_string(i) + ", der Iterationszustand hat nur " +
                             std::to_string(state.getIndizes().size()) + " Eintraege.");
  }
  return state.getIndizes()[i];
}

bool istDezimal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a text of decimal digits; none beyond the range of an index.
std::optional<int> indexZahl(const std::string& text) {
  if (!istDezimal(text)) return std::nullopt;
  int wert = 0;
  for (char c : text) {
    const int ziffer = c - '0';
    // Tested before multiplying, since int overflow is undefined. With wert 214748364 the digit 7
    // still fits (2147483647), while for 8 the bound drops to 214748363 and the text is refused.
    if (wert > (std::numeric_limits<int>::max() - ziffer) / 10) return std::nullopt;
    wert = wert * 10 + ziffer;
  }
  return wert;
}

}  // namespace

MainValidatorController::MainValidatorController(IErgebnis* ergebnis_, ValidierungsZustand* zustand_,
                                                 ValidationLogger* logger_, const ValidierungsModus* modus_,
                                                 const IMetaDataValidierung* metaDaten_,
                                                 CheckCommand* kommando_)
    : RuntimeController(ergebnis_, zustand_, logger_, modus_, metaDaten_), kommando(kommando_) {}

MainValidatorController::~MainValidatorController() = default;

void MainValidatorController::regelNichtAusgewertet(const std::string& grund) {
  logger->logNichtAusgewertet(regelPfad, grund);
}

void MainValidatorController::beginneRegel(const std::string& pfad, const int& art, int usbAus) {
  regelPfad = pfad;
  regelart = art;
  usbAusIdentifier = usbAus != 0;
}

void MainValidatorController::beginneRegel(const char* pfad, const int& art, int usbAus) {
  regelPfad.assign(pfad);
  regelart = art;
  usbAusIdentifier = usbAus != 0;
}

RtInternalIdentifier MainValidatorController::feldInstanz(const std::string& feldname,
                                                          const IterationState& state) const {
  return makeInternalIdentifier(zustand->internerName(feldname), state);
}

// Parses the text as a template, fills it from the state and then replaces just the path by its
// internal name; indices and Usb stay as the template produced them.
RtInternalIdentifier MainValidatorController::vorlagenInstanz(const std::string& text,
                                                              const IterationState& state) const {
  RtIdentifierTemplate vorlage;
  try {
    vorlage = parseTemplateText(text);
  } catch (const std::runtime_error&) {
    // A runtime_error passes unchanged and other standard exceptions are rewrapped as one, because
    // callers that report a rule's failure through fuegeAusnahmeEin catch and pass that type.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
  const RtInternalIdentifier id = bildeFeldIdentifier(state, vorlage);
  return RtInternalIdentifier(zustand->internerName(id.getPath()), id.getIndizes(), id.getUsb());
}

void MainValidatorController::fuegeMeldungEin(const std::string& feldname, const IterationState& state,
                                              const std::string& fehlerId, const std::string& meldung) {
  fuegeEin(feldname, state, fehlerId, 1, meldung);
}

void MainValidatorController::fuegeAusnahmeEin(const std::string& feldname, const IterationState& state,
                                               const std::string& fehlerId,
                                               const std::runtime_error& ausnahme) {
  std::string meldung = kAusnahmeText;
  meldung += ausnahme.what();
  // The fixed text is UTF-8, so for data in another encoding the message is converted before it is
  // joined with the data's own texts.
  if (!metaDaten->istEncodingUTF8()) {
    UniversalStringTranscoder transcoder(false);
    try {
      meldung = transcoder.toIso(meldung);
    } catch (const std::runtime_error&) {
      // The exception text may carry bytes of the data that are no UTF-8; the
      // report must not fail for them, so only the fixed text is converted.
      meldung = transcoder.toIso(kAusnahmeText) + ausnahme.what();
    }
  }
  fuegeEin(feldname, state, fehlerId, 1, meldung);
}

void MainValidatorController::fuegeEin(const std::string& feldname, const IterationState& state,
                                       const std::string& fehlerId, int kategorie,
                                       const std::string& meldung) {
  // A message without placeholders is reported as it is, without a copy.
  const bool ohnePlatzhalter = meldung.find('$') == std::string::npos;
  const std::string mitWerten = ohnePlatzhalter ? std::string() : loeseMeldungAuf(meldung, state);
  const std::string& text = ohnePlatzhalter ? meldung : mitWerten;
  RtExternalIdentifier identifier = zustand->zuExtern(feldInstanz(feldname, state));
  // Unless the rule keeps the identifier's own Usb, the first index of the state replaces it. An
  // empty state has none to offer and leaves it unchanged.
  if (!usbAusIdentifier && !state.getIndizes().empty()) identifier.setUsb(state.getIndizes().front());

  const MetaRefIdentifierIntern& referenziert = metaDaten->getReferenzierteFelder(regelPfad);
  std::vector<RtExternalIdentifier> aufgeloest;
  // The sets filled further down hold pointers into this vector, so they are built in a second
  // loop once it no longer grows. They are valid only until this method returns.
  aufgeloest.reserve(referenziert.size());
  IIdentifierSet ersteMenge, leereMenge, unbestimmt;
  for (const RtInternalIdentifier* ref : referenziert) {
    std::vector<int> werte;
    // The Usb goes in front so that position i lines up with index i of the state. With state {3,
    // 1, 2}, a reference with Usb and first index kAusZustand and second index 5 becomes {3, 1,
    // 5}.
    werte.push_back(ref->getUsb());
    werte.insert(werte.end(), ref->getIndizes().begin(), ref->getIndizes().end());
    for (std::size_t i = 0; i < werte.size(); ++i) {
      if (werte[i] == kAusZustand) werte[i] = zustandsIndex(state, i, ref->getPath());
    }
    aufgeloest.push_back(
        zustand->zuExtern(RtInternalIdentifier(ref->getPath(), werte, "", IdentifierQualifier())));
  }
  for (const RtExternalIdentifier& id : aufgeloest) {
    ersteMenge.insert(&id);
    const std::vector<int>& ind = id.getIndizes();
    // A reference with an undetermined index is listed in both sets, not moved from one to the
    // other.
    if (std::find(ind.begin(), ind.end(), kNichtBestimmt) != ind.end()) unbestimmt.insert(&id);
  }

  if (regelart != 0) {
    if (logger->isDebugEnabled()) logger->debug("Fuege Hinweis ein");
    ergebnis->addHinweis(regelPfad, fehlerId, identifier, text, kategorie, ersteMenge, leereMenge,
                         unbestimmt);
  } else {
    if (logger->isDebugEnabled()) logger->debug("Fuege Fehler ein");
    ergebnis->addFehler(regelPfad, fehlerId, identifier, text, kategorie, ersteMenge, leereMenge, unbestimmt);
  }
  logger->logFeuert(regelPfad, identifier, *zustand->getDaten());
}

void MainValidatorController::fuegeFormalenFehlerEin(const std::string& feldname, const IterationState& state,
                                                     const std::string& fehlerSchluessel, int formaleFehlerId,
                                                     int kategorie) {
  const RtInternalIdentifier intern = feldInstanz(feldname, state);
  const RtExternalIdentifier extern_ = zustand->zuExtern(intern);
  // This text goes out without placeholder resolution, and the identifier keeps its Usb whatever
  // beginneRegel was told.
  const std::string text =
      getFormalerFehlertext(formaleFehlerId, metaDaten->istQuelldatenart(), metaDaten->istEncodingUTF8());
  kommando->meldeFormalenFehler(ergebnis, extern_, fehlerSchluessel, text, kategorie);
  // The rejection is recorded under both the external and the internal identifier, as the state
  // keeps them through separate calls.
  zustand->merkeAbgelehnt(extern_);
  zustand->merkeAbgelehntIntern(intern);
}

std::string MainValidatorController::loeseMeldungAuf(const std::string& meldung,
                                                     const IterationState& state) const {
  if (meldung.find('$') == std::string::npos) return meldung;
  std::string ergebnis_;
  ergebnis_.reserve(meldung.size());
  std::size_t start = 0;
  bool platzhalter = false;
  while (true) {
    const std::size_t ende = meldung.find('$', start);
    const std::string stueck =
        meldung.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
    // Pieces alternate between literal text and placeholder. "Zeile $#1$ fehlt" with state {1, 4,
    // 2} gives "Zeile 2 fehlt". A lone "$" at the end yields an empty placeholder and so stays a
    // "$". Inserted text is not scanned again, so the "$" around a display path survive.
    ergebnis_ += platzhalter ? loesePlatzhalterAuf(stueck, state) : stueck;
    if (ende == std::string::npos) break;
    start = ende + 1;
    platzhalter = !platzhalter;
  }
  return ergebnis_;
}

std::string MainValidatorController::loesePlatzhalterAuf(const std::string& roh,
                                                         const IterationState& state) const {
  if (roh.empty()) return "$";
  const std::string p = trim(roh, " ");
  // The fixed names come before the general "#" branch, which would otherwise try to parse them as
  // templates.
  if (p == "#LfdNr.AnlageNBez") {
    switch (zustandsIndex(state, 1, p)) {
      case 1:
        return "steuerpflichtige Person/Ehemann/Person A";
      case 2:
        return "Ehefrau/Person B";
      default:
        return "";
    }
  }
  if (p == "#Usb") {
    return state.getIndizes().empty() ? "0"
                                      : zustand->getUsbNummerierung().alsText(state.getIndizes().front());
  }
  if (!p.empty() && p.front() == '#') {
    const Pattern& verschiebung = getCachedPattern(kIndexVerschiebung, metaDaten->istEncodingUTF8());
    Matcher m(p, verschiebung);
    // A shift beyond the range of an index is no shift: the placeholder goes
    // on as a template text, which refuses it.
    const std::optional<int> zahl = m.matches() ? indexZahl(m.group(3)) : std::nullopt;
    if (zahl) {
      // With an empty state this call throws and names the placeholder; back() on an empty vector
      // would be undefined.
      if (state.getIndizes().empty()) zustandsIndex(state, 0, p);
      // 64 bits hold the sum of two int values without overflow. With last index 2, "#3+2" gives
      // 4, and "#3-5" gives -3, which is shown as "0".
      const std::int64_t letzter = state.getIndizes().back();
      const std::int64_t wert = p.find('-') != std::string::npos ? letzter - *zahl : letzter + *zahl;
      return wert < 0 ? "0" : std::to_string(wert);
    }
    const std::string rest = p.substr(1);
    if (istDezimal(rest)) {
      // Beyond the range of an index it is past the end of every state.
      const std::optional<int> n = indexZahl(rest);
      const std::size_t groesse = state.getIndizes().size();
      // Index 0 of the state is skipped, so "#0" reads index 1. A number at or past the size is
      // mapped to the size itself, which zustandsIndex refuses with its error.
      const std::size_t i =
          !n || static_cast<std::size_t>(*n) >= groesse ? groesse : static_cast<std::size_t>(*n) + 1;
      return std::to_string(zustandsIndex(state, i, p));
    }
    const RtInternalIdentifier id = vorlagenInstanz(rest, state);
    // An instance without indices or with an undetermined last one shows "?" instead of raising an
    // error.
    if (id.getIndizes().empty()) return "?";
    const int letzter = id.getIndizes().back();
    return letzter == kNichtBestimmt ? "?" : std::to_string(letzter);
  }
  static const std::string kWert = ".Wert";
  if (endsWith(p, kWert)) {
    const RtInternalIdentifier id = vorlagenInstanz(p.substr(0, p.size() - kWert.size()), state);
    // The format is looked up by unique name, so an identifier that carries a path is translated
    // first.
    const std::string unique = !id.getPath().empty() && id.getPath().front() == '/'
                                   ? metaDaten->getUniqueName(id.getPath())
                                   : id.getPath();
    const IFormatDefinition* format = metaDaten->getFormatDefinition(unique);
    if (format == nullptr) return "";
    std::string text = zustand->getWert(id);
    // An empty value is replaced by the format's null value before display formatting; without a
    // display configuration the text is returned unformatted.
    if (text.empty()) text = format->getNullwert(*metaDaten, modus->darstellungsInformation);
    const DarstellungsKonfiguration* darstellung = zustand->getDarstellung();
    return darstellung == nullptr
               ? text
               : format->konvertiere(text, *darstellung, true, modus->defdatenSteuernummer);
  }
  const RtInternalIdentifier id = vorlagenInstanz(p, state);
  // Templates with "->" yield the state's value directly, without the formatting of the ".Wert"
  // branch or the label lookup below.
  if (p.find("->") != std::string::npos) return zustand->getWert(id);
  RtExternalIdentifier extern_ = zustand->zuExtern(id);
  if (!usbAusIdentifier) extern_.setUsb(id.getUsb());
  return "$" + zustand->getDaten()->getFeldBezeichnung(extern_) + "$";
}

int MainValidatorController::pruefeApplikationsbedingung(const std::string& name,
                                                         const RtInternalIdentifier& identifier) {
  const RtExternalIdentifier extern_ = zustand->zuExtern(identifier);
  const ApplikationsBedingungen& bedingungen = zustand->getApplikationsBedingungen();
  const auto it = bedingungen.find(name);
  // A name that is absent and one mapped to null are treated alike. werfeValidatorException must
  // not return here, since the condition is dereferenced below.
  if (it == bedingungen.end() || it->second == nullptr) {
    werfeValidatorException(*metaDaten,
                            "Applikationsbedingung '" + name + "' für Regel '" + regelPfad + "' fehlt");
  }
  const IIdentifierSet angefordert(zustand->getAngeforderte().begin(), zustand->getAngeforderte().end());
  const IIdentifierSet abgelehnt = zeigerMenge(zustand->getAbgelehnte());
  std::string meldung;
  try {
    return it->second->pruefe(*zustand->getDaten(), extern_, angefordert, abgelehnt, logger->getLogger()) ? 0
                                                                                                          : 2;
  } catch (const std::exception& e) {
    meldung = "Applikationsbedingung '" + name + "' in Regel '" + regelPfad + "' wirft Exception: '" +
              e.what() + "'.";
  } catch (...) {
    meldung = "Applikationsbedingung '" + name + "' in Regel '" + regelPfad + "' wirft unbekannte Exception";
  }
  // The handlers only build the text; logging and throwing happen here, so whatever the condition
  // threw leaves as the same exception type. No return follows, so the last call must not come
  // back.
  if (logger->isErrorEnabled()) logger->error(meldung);
  werfeValidatorException(*metaDaten, meldung);
}

}  // namespace briselrules_35_0
