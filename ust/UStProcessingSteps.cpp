/*
 * Assembles the processing chain for one data kind and implements three checks that look at the
 * case as a whole. The constructor fixes the order: case checks first, then a nested chain that
 * LoopNutzdaten applies to the blocks, then the steps that set the recipient. Steps share no
 * members; they pass data on through the case, the context and the result object, so a step that
 * needs a value must stand after the one that fills it. The result code of each check tells the
 * chain how it went.
 */
#include "ust/UStProcessingSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "comp/tavoqor2/Anreichern.h"
#include "comp/tavoqor2/BlockChecks.h"
#include "comp/tavoqor2/PdfDateiname.h"
#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/QorValidator.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "host/HostFactories.h"
#include "ust/AnreichernESt1A.h"
#include "ust/UStOrdnungsmerkmal.h"

namespace tavo {
namespace ust {

namespace iface = plugin2::iface;
using namespace qor2;

namespace {

const QORNutzdatenListe* nutzdatenListe(iface::ICase& tavoCase) {
  // The cast gives null both for missing data and for another implementation of the interface, so
  // callers need only one test.
  const auto* liste = dynamic_cast<const QORNutzdatenListe*>(tavoCase.getNutzdaten());
  if (liste == nullptr)
    logPlugin(kLogFehler, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
  return liste;
}

const char* const kKeineNutzdaten = "Interner Fehler: Es liegen keine Nutzdaten vor";

// Opens the existing file for reading and writing, without creating it.
bool laesstSichBeschreiben(const std::string& name) {
  // Neither O_CREAT nor O_TRUNC is given: a missing file makes the open fail, and the content of
  // an existing one is untouched.
  const int fd = ::open(name.c_str(), O_RDWR);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::int32_t NoSammeldatenAllowed::process(iface::ICase& tavoCase, ProcessingContext&,
                                           BearbeiteVorgangErgebnis&) {
  const QORNutzdatenListe* liste = nutzdatenListe(tavoCase);
  if (liste == nullptr) return kDatenNichtImErwartetenFormat;
  // Zero blocks count as an internal error, one passes, and two or more are refused with a code of
  // their own.
  if (liste->size() == 0) {
    logPlugin(kLogFehler, kKeineNutzdaten);
    return kInternerFehler;
  }
  if (liste->size() > 1) {
    logPlugin(kLogFehler,
              "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.");
    return kMehrereNutzdatenbloecke;
  }
  return kOk;
}

std::int32_t CheckNutzdatenTickets::process(iface::ICase& tavoCase, ProcessingContext&,
                                            BearbeiteVorgangErgebnis&) {
  const QORNutzdatenListe* liste = nutzdatenListe(tavoCase);
  if (liste == nullptr) return kDatenNichtImErwartetenFormat;
  if (liste->size() == 0) {
    logPlugin(kLogFehler, kKeineNutzdaten);
    return kInternerFehler;
  }
  logPlugin(kLogDebug, "NutzdatenTickets-Checks");
  std::set<std::string> tickets;
  for (std::size_t i = 0; i < liste->size(); ++i) {
    const QORDaten* block = liste->at(i);
    // A null block counts as having an empty ticket. Two blocks without a ticket therefore collide
    // and are reported as duplicates.
    const std::string ticket = block != nullptr ? block->getNutzdatenTicket() : std::string();
    // insert returns false in second when the ticket is already in the set, so the first
    // repetition ends the check.
    if (!tickets.insert(ticket).second) {
      logPlugin(kLogFehler, "Nutzdatenticket " + ticket + " kommt mehrfach vor");
      return kNutzdatenTicketMehrfach;
    }
  }
  return kOk;
}

std::int32_t CheckPrintWriteAccess::process(iface::ICase& tavoCase, ProcessingContext& context,
                                            BearbeiteVorgangErgebnis&) {
  iface::IRequest* request = tavoCase.getRequest();
  // Without a PDF wish the step succeeds before it looks at the data, so unexpected data is not
  // reported here.
  if (request == nullptr || !request->wantsPdfDatei()) return kOk;
  const QORNutzdatenListe* liste = nutzdatenListe(tavoCase);
  if (liste == nullptr) return kDatenNichtImErwartetenFormat;
  auto factory = iface::getFactory<iface::kFactoryFileSystemObject>();
  if (factory == nullptr) {
    logPlugin(kLogFehler, "Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
    return kInternerFehler;
  }
  // The factory returns a raw pointer; the unique_ptr releases the object on each of the returns
  // below. One object serves the whole loop and is pointed at the next file through setPath.
  std::unique_ptr<iface::IFileSystemObject> datei(factory(context.getHostContext()));
  if (!datei) {
    logPlugin(kLogFehler, "Dateisystemobjekt kann nicht instanziiert werden");
    return kInternerFehler;
  }
  // Handed to the file name function together with the ticket, because several blocks need a file
  // each. With an empty list the loop does not run and the result is kOk.
  const bool mehrereBloecke = liste->size() > 1;
  for (std::size_t i = 0; i < liste->size(); ++i) {
    const QORDaten* block = liste->at(i);
    const std::string ticket = block != nullptr ? block->getNutzdatenTicket() : std::string();
    const std::string name = PrintUtils::getPdfDateiname(context.getHostContext(), request->getPdfDateiname(),
                                                         ticket, mehrereBloecke);
    if (name.empty()) {
      logPlugin(kLogFehler, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
      return kInternerFehler;
    }
    datei->setPath(name);
    // A result of 0 means yes for access. An existing file must pass both the access query and a
    // real open, which also catches refusals that show up only on opening.
    if (datei->access(iface::IFileSystemObject::kAccessExists) == 0) {
      if (datei->access(iface::IFileSystemObject::kAccessWrite) != 0 || !laesstSichBeschreiben(name)) {
        logPlugin(kLogFehler, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + name);
        return kPdfNichtSchreibbar;
      }
    } else {
      // Creating the file is itself the test for a missing one. It is closed again and left in
      // place, so a later check of the same path takes the branch above.
      if (!datei->create()) {
        logPlugin(kLogFehler, "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + name);
        return kPdfNichtSchreibbar;
      }
      datei->close(nullptr);
    }
  }
  return kOk;
}

// The data kind goes into the chain's name, "USt" giving "USt-Verarbeitung", and selects the
// recipient steps at the end. The validator is kept by pointer in the steps and not owned.
UStProcessingSteps::UStProcessingSteps(briselrules_35_0::IQOValidator* validator, const std::string& datenart)
    : steps_(datenart + "-Verarbeitung") {
  const briselrules_35_0::IMetaDatenartVZApp* meta = validator->getMetaDaten();
  steps_.addStep(std::make_shared<NoSammeldatenAllowed>());
  steps_.addStep(std::make_shared<CheckNutzdatenTickets>());
  steps_.addStep(std::make_shared<CheckPrintWriteAccess>());

  auto block = std::make_shared<NutzdatenProcessingSteps>();
  block->addStep(
      std::make_shared<CheckAuthentification>(QORIdentifier(getPfadName("3000013", meta), {1, 1})));
  block->addStep(std::make_shared<CheckVorsatz>());
  block->addStep(std::make_shared<CheckNotParsableUntersachbereiche>());
  // Steps for declaration data form a chain of their own; the adapter lets it run as a single step
  // of the block chain.
  auto vorsatz = std::make_shared<ErklProcessingSteps>("Spezielle Vorsatz-Checks für die USt");
  vorsatz->addStep(std::make_shared<CheckErklEmpfaenger>());
  block->addStep(std::make_shared<ErklProcessingStepAdapter>(vorsatz));
  block->addStep(std::make_shared<CheckEingefuegtKennzeichen>(meta));
  // Has to come before QorValidator, so that the rules see the tax-office number taken from the
  // block's recipient.
  block->addStep(std::make_shared<AnreichernContent>(
      &QORDaten::getEmpfaenger, QORIdentifier(getPfadName("Bundesfinanzamtsnummer", meta))));
  block->addStep(std::make_shared<QorValidator>(validator));
  auto anreicherung = std::make_shared<ErklProcessingSteps>("Anreicherungen für die USt");
  // The Telenummer comes first because UStOrdnungsmerkmal puts it at the end of the key and logs
  // an error if it is still empty.
  anreicherung->addStep(std::make_shared<AnreichernTeleNummer>(false));
  anreicherung->addStep(
      std::make_shared<AnreichernOrdnungsbegriff>(std::make_shared<UStOrdnungsmerkmal>(meta), false));
  anreicherung->addStep(std::make_shared<AnreichernESt1A>(meta));
  block->addStep(std::make_shared<ErklProcessingStepAdapter>(anreicherung));
  steps_.addStep(std::make_shared<LoopNutzdaten>(block));

  // The comparison is exact. "UStDueOxu" gets two fixed texts written into the request, each
  // lambda choosing the field; other values, "UStDueOxu_2015" included, take the
  // AnreichernEmpfaenger branch.
  if (datenart == "UStDueOxu") {
    steps_.addStep(std::make_shared<AnreichernControlData>(
        [](iface::IRequest& r, const std::string& t) { r.setEmpfaengerArt(t); }, "L"));
    steps_.addStep(std::make_shared<AnreichernControlData>(
        [](iface::IRequest& r, const std::string& t) { r.setEmpfaengerNummer(t); }, "OP"));
  } else {
    steps_.addStep(std::make_shared<AnreichernEmpfaenger>());
  }
}

}  // namespace ust
}  // namespace tavo
