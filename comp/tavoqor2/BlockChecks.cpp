/*
 * Checks the header data of a block before its contents are processed. CheckVorsatz bundles the
 * checks for declarations into a chain of its own, while the other steps can be run separately. A
 * finding is reported in up to three ways: a log line, a message in the result and the returned
 * code. Several checks go on after a finding, so that one pass reports as much as possible. Checks
 * that depend on the host treat an absent service differently, from passing with a warning to
 * refusing the value.
 */
#include "comp/tavoqor2/BlockChecks.h"

#include <memory>
#include <stdexcept>

#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>

#include "comp/tavoqor2/ResultCodes.h"
#include "host/HostFactories.h"
#include "rules/engine/IDatenIterator.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "util/Base64.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;
namespace rt = briselrules_35_0;

namespace {

void regelFehler(BearbeiteVorgangErgebnis& ergebnis, const QORDaten& daten, int regelNummer,
                 const ProcessingContext& context) {
  ergebnis.addRegelFehler(daten.getNutzdatenTicket(), regelNummer, context);
}

std::string inAnfuehrung(const std::string& name) { return "\"" + name + "\""; }

const char* const kUngueltigerSchluessel =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";

}  // namespace

std::int32_t CheckAuthentification::process(iface::IRequest& request, QORDaten& daten,
                                            ProcessingContext& context, BearbeiteVorgangErgebnis& ergebnis) {
  const std::string wert = util::trim(daten.getWert(feld_));
  // The field has to be filled exactly when the request is authenticated. The two conditions
  // exclude each other, so at most one error is added.
  if (request.isAuthentifiziert() && wert.empty()) {
    regelFehler(ergebnis, daten, 10442, context);
    return kFehlerGefunden;
  }
  if (!request.isAuthentifiziert() && !wert.empty()) {
    regelFehler(ergebnis, daten, 10441, context);
    return kFehlerGefunden;
  }
  return kOk;
}

// The order of the steps is the order of the messages. The rule number and the result code are
// both integers and do not stand in the same order in every constructor: CheckSize takes the code
// first, CheckNotEmpty the rule number. A swap would still compile.
CheckVorsatz::CheckVorsatz() : steps_("Allgemeiner Vorsatz-Check") {
  using Zugriff = ErklTextZugriff;
  steps_.addStep(std::make_shared<CheckNotEmpty<Zugriff>>(
      "VersionsnummerDatensatz", &QORErklDaten::getVersionsnummerDatensatz, 10421, kFehlerGefunden));
  steps_.addStep(std::make_shared<CheckErklContent<Zugriff>>(
      "VersionsnummerDatensatz", &QORErklDaten::getVersionsnummerDatensatz, "2", 10432, kFehlerGefunden));
  steps_.addStep(
      std::make_shared<CheckNotEmpty<Zugriff>>("Copyright", &QORErklDaten::getCopyright, 6, kFehlerGefunden));
  // Relation 1 with the limit 50 means at most 50 characters: 50 pass, 51 give error 10411.
  steps_.addStep(std::make_shared<CheckSize<Zugriff>>("Copyright", &QORErklDaten::getCopyright, 1, 50,
                                                      kFehlerGefunden, 10411));
  steps_.addStep(std::make_shared<CheckSteuerungszeichen>(&QORErklDaten::getCopyright, "Copyright", false));
  // First whether the return-transfer entries fit together, then whether the key itself is usable.
  steps_.addStep(std::make_shared<CheckRueckuebermittlung>());
  steps_.addStep(std::make_shared<CheckSchluesselRueckuebermittlung>());
  steps_.addStep(std::make_shared<CheckSteuerungszeichen>(&QORErklDaten::getAdresseRueckuebermittlung,
                                                          "AdresseRueckuebermittlung", false));
}

std::int32_t CheckVorsatz::process(iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                                   BearbeiteVorgangErgebnis& ergebnis) {
  // The outer chain hands over general block data, but the inner steps need a declaration; a block
  // of another type ends with an internal error before any of them runs.
  auto* erkl = dynamic_cast<QORErklDaten*>(&daten);
  if (erkl == nullptr) return kInternerFehler;
  return steps_.process(request, *erkl, context, ergebnis);
}

int CheckVorsatz::countStepsOfType(const std::string& typeName) const {
  // Adds the steps of the inner chain, which would otherwise be hidden behind this one step.
  return INutzdatenProcessingStep::countStepsOfType(typeName) + steps_.countStepsOfType(typeName);
}

template <typename Zugriff>
std::int32_t CheckNotEmpty<Zugriff>::process(iface::IRequest&, QORErklDaten& daten,
                                             ProcessingContext& context, BearbeiteVorgangErgebnis& ergebnis) {
  // Trimmed first, so a text of blanks counts as empty.
  if (!util::trim((daten.*zugriff_)()).empty()) return kOk;
  logPlugin(kLogFehler, inAnfuehrung(anzeigeName_) + " ist leer");
  // A message goes into the result only with kFehlerGefunden. With any other code the caller sees
  // just the code, and the reason stands in the log.
  if (code_ == kFehlerGefunden) regelFehler(ergebnis, daten, regelNummer_, context);
  return code_;
}

// The expected text may list alternatives separated by comma, colon or semicolon: "1,2" accepts 1
// as well as 2.
template <typename Zugriff>
CheckErklContent<Zugriff>::CheckErklContent(std::string anzeigeName, Zugriff zugriff,
                                            const std::string& erwartet, int regelNummer, int ergebnisCode)
    : anzeigeName_(std::move(anzeigeName)),
      zugriff_(zugriff),
      erlaubt_(util::split(erwartet, ",:;")),
      regelNummer_(regelNummer),
      code_(ergebnisCode) {}

template <typename Zugriff>
std::int32_t CheckErklContent<Zugriff>::process(iface::IRequest&, QORErklDaten& daten,
                                                ProcessingContext& context,
                                                BearbeiteVorgangErgebnis& ergebnis) {
  // The value is trimmed, so " 2 " matches "2"; beyond that the comparison is exact.
  const std::string wert = util::trim((daten.*zugriff_)());
  for (const auto& erlaubt : erlaubt_)
    if (erlaubt == wert) return kOk;
  logPlugin(kLogFehler, inAnfuehrung(anzeigeName_) + " ist nicht " + util::joinAlternatives(erlaubt_));
  if (code_ == kFehlerGefunden) regelFehler(ergebnis, daten, regelNummer_, context);
  return code_;
}

// The numbers must mean the same here as in relationErfuellt, or the log would name a different
// rule from the one applied.
std::string relationText(Relation relation) {
  switch (relation) {
    case 0:
      return "kleiner als";
    case 1:
      return "kleiner als oder gleich";
    case 2:
      return "gleich";
    case 3:
      return "groesser als oder gleich";
    case 4:
      return "groesser als";
    case 5:
      return "ungleich";
    default:
      throw std::runtime_error("Ungueltige Relation");
  }
}

// Reads as length, relation, limit: 51 with relation 1 and limit 50 is false. An unknown relation
// throws, and CheckSize calls this before it forms any text.
bool relationErfuellt(std::int64_t laenge, Relation relation, std::int64_t grenze) {
  switch (relation) {
    case 0:
      return laenge < grenze;
    case 1:
      return laenge <= grenze;
    case 2:
      return laenge == grenze;
    case 3:
      return laenge >= grenze;
    case 4:
      return laenge > grenze;
    case 5:
      return laenge != grenze;
    default:
      throw std::runtime_error("Ungueltige Relation");
  }
}

template <typename Zugriff>
std::int32_t CheckSize<Zugriff>::process(iface::IRequest&, QORErklDaten& daten, ProcessingContext& context,
                                         BearbeiteVorgangErgebnis& ergebnis) {
  // Counted in characters, not bytes: an ü is one, though it takes two bytes in UTF-8. The text is
  // not trimmed, so blanks at the ends count too.
  const std::int64_t laenge = util::utf8Length((daten.*zugriff_)());
  if (relationErfuellt(laenge, relation_, grenze_)) return kOk;
  logPlugin(kLogFehler, "Die Laenge von " + inAnfuehrung(anzeigeName_) + " ist nicht " +
                            relationText(relation_) + " " + util::toString(grenze_));
  if (code_ == kFehlerGefunden) regelFehler(ergebnis, daten, regelNummer_, context);
  return code_;
}

// The member templates are defined in this source file, so other files can link only against these
// instantiations. A further accessor type needs its own three lines.
template class CheckNotEmpty<ErklTextZugriff>;
template class CheckErklContent<ErklTextZugriff>;
template class CheckSize<ErklTextZugriff>;

std::int32_t CheckSteuerungszeichen::process(iface::IRequest&, QORErklDaten& daten, ProcessingContext&,
                                             BearbeiteVorgangErgebnis& ergebnis) {
  if (util::findFirstInvalidChar((daten.*zugriff_)(), tabLfCrErlaubt_) == util::kNoPos) return kOk;
  logPlugin(kLogFehler, inAnfuehrung(anzeigeName_) + " enthaelt ungueltige Zeichen");
  // Built by hand instead of through regelFehler, because this message has a textual error id and
  // no rule number for the host to look up.
  ergebnis.addFehler(RegelpruefungsMeldung(
      daten.getNutzdatenTicket(), "name", "", "", "", "", "formalePruefung", "ZeichenNichtImZeichensatz",
      "Das Feld '$" + anzeigeName_ + "$' enthält ein oder mehrere ungültige Zeichen."));
  return kFehlerGefunden;
}

std::int32_t CheckRueckuebermittlung::process(iface::IRequest& request, QORErklDaten& daten,
                                              ProcessingContext& context,
                                              BearbeiteVorgangErgebnis& ergebnis) {
  std::int32_t code = kOk;
  // Logs, records and remembers the finding without leaving the method, so one block can collect
  // several errors.
  auto melde = [&](const char* text, int regel) {
    logPlugin(kLogFehler, text);
    regelFehler(ergebnis, daten, regel, context);
    code = kFehlerGefunden;
  };
  // Measured before trimming, and a text that is too long is kept untrimmed. INTERNET followed by
  // five blanks has 13 characters: it gives 10412 and, as it no longer equals INTERNET, with "ja"
  // also 10150.
  const bool artZuLang = util::utf8Length(daten.getArtRueckuebermittlung()) > 10;
  const std::string art =
      artZuLang ? daten.getArtRueckuebermittlung() : util::trim(daten.getArtRueckuebermittlung());
  const std::string version = util::trim(daten.getVersionsnummerDatensatz());
  const std::string bescheid = util::trim(daten.getBescheid());
  // A Kennung that is no number becomes -1 and so does not count as 200.
  const bool kennung200 = util::parseInt(request.getKennung(), -1) == 200;
  const bool schluesselZuLang = util::utf8Length(daten.getSchluesselRueckuebermittlung()) > 2997;
  const std::string schluessel = schluesselZuLang ? daten.getSchluesselRueckuebermittlung()
                                                  : util::trim(daten.getSchluesselRueckuebermittlung());
  const std::string& adresse = daten.getAdresseRueckuebermittlung();

  if (artZuLang) melde("Element <ArtRueckuebermittlung> ist laenger als 10 Zeichen", 10412);
  // With version 2 an empty attribute gives both this error and the next, as it is neither "ja"
  // nor "nein".
  if (version == "2" && bescheid.empty())
    melde("Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer", 10151);
  if (version == "2" && bescheid != "ja" && bescheid != "nein")
    melde("Das Attribut bescheid des Elements <Rueckuebermittlung> weder \"ja\" noch \"nein\"", 10152);
  // "ja" demands INTERNET, and anything else demands an empty element. The exception is PK with
  // Kennung 200: "nein" with PK passes there, but gives 10150 under Kennung 201.
  if (((bescheid == "ja" && art != "INTERNET") || (bescheid != "ja" && !art.empty())) &&
      !(kennung200 && art == "PK"))
    melde(
        "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den Wert "
        "\"INTERNET\" enthalten, andernfalls muss es leer sein",
        10150);
  if (schluesselZuLang)
    melde("Das Element <SchluesselRueckuebermittlung> ist laenger als 2997 Zeichen", 10413);
  // With "ja" an empty key matters for send-NoSig alone; with "nein" a key must not be there. Any
  // other attribute value skips both rules.
  if (bescheid == "ja") {
    if (request.getVorgang() == "send-NoSig" && schluessel.empty())
      melde("Das Element <SchluesselRueckuebermittlung> ist leer obwohl der Vorgang send-NoSig ist", 10153);
  } else if (bescheid == "nein" && !schluessel.empty()) {
    melde(
        "Das Element <SchluesselRueckuebermittlung> ist nicht leer obwohl das Attribut bescheid des Elements "
        "<Rueckuebermittlung> den Wert \"nein\" hat",
        10155);
  }
  if (util::utf8Length(adresse) > 290)
    melde("Das Element <AdresseRueckuebermittlung> ist laenger als 290 Zeichen", 10414);
  // The address is not trimmed, so a single blank already counts as an entry; a key of blanks, in
  // contrast, was trimmed to empty above.
  if (bescheid == "nein" && !adresse.empty())
    melde(
        "Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das Attribut bescheid des Elements "
        "<Rueckuebermittlung> den Wert \"nein\" hat",
        10158);
  return code;
}

std::int32_t CheckSchluesselRueckuebermittlung::process(iface::IRequest& request, QORErklDaten& daten,
                                                        ProcessingContext& context,
                                                        BearbeiteVorgangErgebnis&) {
  // With "nein" no key is expected, and CheckRueckuebermittlung reports one that is there, so its
  // content does not matter here.
  if (daten.getBescheid() == "nein") return kOk;
  const std::string schluessel = util::trim(daten.getSchluesselRueckuebermittlung());
  if (schluessel.empty()) return kOk;
  // The length decides how the text is read: from six bytes on as a Base64 public key, below that
  // as a short identifier put to IHersteller.
  if (schluessel.size() >= 6) {
    std::unique_ptr<iface::IPublicKeyCheck> pruefer;
    if (auto factory = iface::getFactory<iface::kFactoryPublicKeyCheck>())
      pruefer.reset(factory(context.getHostContext()));
    // A core without the key check cannot judge the key, so it passes with a warning. A short
    // identifier without IHersteller is refused further down.
    if (!pruefer) {
      logPlugin(kLogWarnung,
                "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des Tavo-Kerns "
                "nicht geprueft werden");
      return kOk;
    }
    std::string bytes;
    // Only the decoding is guarded; an exception from the key check itself passes on to the
    // caller.
    try {
      bytes = util::decodeBase64(schluessel);
    } catch (const std::exception& e) {
      logPlugin(
          kLogFehler,
          std::string("Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen "
                      "Base64-Kodierung vor: ") +
              e.what());
      return kUngueltigerRueckuebermittlungsSchluessel;
    }
    // The checker's code is returned unchanged. This step adds no message to the result, so the
    // code and the log are all that is reported.
    const int rc = pruefer->check(bytes);
    if (rc != kOk) logPlugin(kLogFehler, kUngueltigerSchluessel);
    return rc;
  }
  std::unique_ptr<iface::IHersteller> hersteller;
  if (auto factory = iface::getFactory<iface::kFactoryHersteller>())
    hersteller.reset(factory(context.getHostContext()));
  if (!hersteller) {
    logPlugin(kLogInfo, "Das Interface 'IHersteller' wird vom vorliegenden Tavo-Kern nicht angeboten");
  } else {
    // The object holds one Kennung at a time, so each question follows its own setzeKennung. Both
    // the entered identifier and the request's own Kennung must have the property; the second is
    // asked only if the first has it.
    hersteller->setzeKennung(schluessel);
    if (hersteller->hatEigenschaft(4)) {
      hersteller->setzeKennung(request.getKennung());
      if (hersteller->hatEigenschaft(4)) return kOk;
    }
  }
  // Reached without IHersteller as well as after a "no" to either question.
  logPlugin(kLogFehler, kUngueltigerSchluessel);
  return kUngueltigerRueckuebermittlungsSchluessel;
}

std::int32_t CheckNotParsableUntersachbereiche::process(iface::IRequest&, QORDaten& daten, ProcessingContext&,
                                                        BearbeiteVorgangErgebnis& ergebnis) {
  auto* erkl = dynamic_cast<QORErklDaten*>(&daten);
  if (erkl == nullptr) return kInternerFehler;
  // Each entry gets its own message, and a single entry is enough for kFehlerGefunden.
  const auto& eintraege = erkl->getNotParsableUntersachbereiche();
  for (const auto& [identifier, usb] : eintraege) {
    const std::string& pfad = identifier.getName();
    const auto& indizes = identifier.getIndizes();
    // The placeholder is filled with the field's label, an @ and the entry's text: label Umsatz
    // with 3 shows as $Umsatz@3$.
    const std::string text =
        util::replaceAll("Für das Feld '$%1$' wurde kein oder ein ungültiger USB angegeben.", "%1",
                         erkl->getFeldBezeichnung(identifier) + "@" + usb);
    // The field name is the part after the last slash: /A/B gives B. Without a slash rfind returns
    // npos, adding 1 wraps to 0, and the whole name is used. Of the indices the last becomes the
    // Mehrfachzeilenindex and the first the LfdNrVordruck: {2, 5} gives 5 and 2. With one index
    // both are the same, with none both stay empty.
    ergebnis.addFehler(RegelpruefungsMeldung(
        daten.getNutzdatenTicket(), pfad.substr(pfad.rfind('/') + 1),
        indizes.empty() ? std::string() : util::toString(indizes.back()),
        indizes.empty() ? std::string() : util::toString(indizes.front()), usb,
        erkl->getPrivateKennnummer(identifier), "formalePruefung", "keinUsbAngegeben", text));
  }
  return eintraege.empty() ? kOk : kFehlerGefunden;
}

std::int32_t CheckErklEmpfaenger::process(iface::IRequest&, QORErklDaten& daten, ProcessingContext& context,
                                          BearbeiteVorgangErgebnis& ergebnis) {
  const std::string nummer = util::trim(daten.getEmpfaenger());
  const std::string art = util::trim(daten.getEmpfaengerId());
  std::int32_t code = kOk;
  if (nummer.empty() || art == "L") {
    regelFehler(ergebnis, daten, 10422, context);
    code = kFehlerGefunden;
  }
  // For an existing number the recipient has to be its first four characters: a StNr starting with
  // 2801 needs the recipient 2801. A shorter StNr is compared as a whole.
  if (daten.getOrdNrArt() == "S" && art == "F" && nummer != util::trim(daten.getStNr()).substr(0, 4)) {
    regelFehler(ergebnis, daten, 10010, context);
    code = kFehlerGefunden;
  }
  if (art == "F") {
    bool bekannt = false;
    // A number that cannot be parsed and absent host services both end as an unknown office.
    try {
      const int finanzamt = util::parseInt(nummer);
      iface::IHostServices* dienste = context.getHostServices();
      bekannt = dienste != nullptr && dienste->istFinanzamtBekannt(finanzamt);
    } catch (const boost::bad_lexical_cast&) {
      bekannt = false;
    }
    if (!bekannt) {
      logPlugin(kLogFehler, "Ungueltiger Eintrag im Empfaenger im NutzdatenHeader");
      // Replaces a kFehlerGefunden set above, while the messages already added stay in the result.
      code = kUngueltigerEmpfaenger;
    }
  }
  return code;
}

std::int32_t CheckEingefuegtKennzeichen::process(iface::IRequest&, QORDaten& daten, ProcessingContext&,
                                                 BearbeiteVorgangErgebnis&) {
  // The caller owns the iterator; the unique_ptr frees it on the early returns too.
  std::unique_ptr<rt::IDatenIterator> iterator(daten.createIterator());
  bool geliefert = false;
  // The answer depends on the name alone, and the values of one field come
  // in a row: the meta data is asked once per run of equal names.
  std::string gefragt;
  // Tells "nothing asked yet" from a field with an empty name, which an empty gefragt alone could
  // not.
  bool beantwortet = false;
  const rt::IMetaFeld* feld = nullptr;
  bool selbstGefuellt = false;
  // A block without an iterator counts as having no fields and gives kOk.
  for (; iterator && iterator->hasNext(); iterator->next()) {
    const rt::IIdentifier* identifier = iterator->getIdentifier();
    if (identifier == nullptr) {
      logPlugin(kLogFehler, "Daten-Iterator liefert einen ungueltigen Identifier");
      return kInternerFehler;
    }
    const std::string& name = identifier->getName();
    try {
      if (!beantwortet || gefragt != name) {
        // Cleared before the lookup, so that a field without meta data does not inherit the answer
        // of the previous one.
        beantwortet = false;
        feld = nullptr;
        selbstGefuellt = false;
        if (meta_ != nullptr) feld = meta_->findeMetaFeld(name);
        if (feld != nullptr) {
          const boost::any& kennzeichen = feld->getWert(rt::KEY_EingefuegtKennzeichen);
          // The pointer form of any_cast returns null for an empty or differently typed value
          // instead of throwing; such a field counts as not marked.
          const auto* text = boost::any_cast<std::string>(&kennzeichen);
          selbstGefuellt = text != nullptr && (*text == "J" || *text == "P");
        }
        gefragt = name;
        beantwortet = true;
      }
      // An unknown field is only warned about, once for each of its values, and does not change
      // the result. Without meta data this applies to every field.
      if (feld == nullptr) {
        logPlugin(
            kLogWarnung,
            "Unbekanntes Feld " + inAnfuehrung(name) +
                " - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht korrekt aufgebaut.");
        continue;
      }
      if (selbstGefuellt) {
        logPlugin(kLogFehler, "Nutzdaten enthalten das Feld " + inAnfuehrung(name) +
                                  " mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"");
        // The loop goes on, so the log names all marked fields and not just the first.
        geliefert = true;
      }
    } catch (const std::runtime_error& e) {
      logPlugin(kLogFehler, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu " +
                                inAnfuehrung(name) + " : " + e.what());
      // Ends the scan at once; an internal error outranks marked fields found before it.
      return kInternerFehler;
    }
  }
  return geliefert ? kSelbstGefuelltesFeldGeliefert : kOk;
}

}  // namespace qor2
}  // namespace tavo
