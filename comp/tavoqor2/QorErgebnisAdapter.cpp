/*
 * Turns each reported rule result into a record, adds it to the caller's result and counts it.
 * Errors and hints share meldung for the conversion and differ in the list they go to and in their
 * counters. The counters start at zero with each adapter, so they cover one run even if the result
 * already holds entries.
 */
#include "comp/tavoqor2/QorErgebnisAdapter.h"

#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

// Reads the test mode once, while the block and the result are kept by reference.
QorErgebnisAdapter::QorErgebnisAdapter(const plugin2::iface::IRequest& request, const QORDaten& daten,
                                       BearbeiteVorgangErgebnis& ergebnis, bool feldnamenEindeutig)
    : feldnamenEindeutig_(feldnamenEindeutig),
      testmodus_(request.isTestmodus()),
      daten_(daten),
      ergebnis_(ergebnis) {}

RegelpruefungsMeldung QorErgebnisAdapter::meldung(const std::string& regelName, const std::string& id,
                                                  const rt::IIdentifier& identifier,
                                                  const std::string& text) const {
  const std::string& pfad = identifier.getName();
  // With unique field names "/A/B/Kz81" is reported as "Kz81"; otherwise the full path is kept.
  const auto slash = feldnamenEindeutig_ ? pfad.rfind('/') : std::string::npos;
  std::string feld = slash == std::string::npos ? pfad : pfad.substr(slash + 1);
  const std::vector<int>& indizes = identifier.getIndizes();
  // Indices {2, 5} give zeile "5" and vordruck "2"; a single index fills both. Empty indices are
  // accepted here and leave both texts empty.
  const std::string zeile = indizes.empty() ? std::string() : std::to_string(indizes.back());
  const std::string vordruck = indizes.empty() ? std::string() : std::to_string(indizes.front());
  const int usb = identifier.getUsb();
  const std::string untersachbereich = usb == kKeinUsb ? std::string() : usbText(usb);
  // The pointer form of the cast yields null for another kind of block, which then gets an empty
  // kennnummer.
  const auto* erkl = dynamic_cast<const QORErklDaten*>(&daten_);
  const std::string kennnummer = erkl != nullptr ? erkl->getPrivateKennnummer(identifier) : std::string();
  return RegelpruefungsMeldung(daten_.getNutzdatenTicket(), feld, zeile, vordruck, untersachbereich,
                               kennnummer, regelName, id, text);
}

void QorErgebnisAdapter::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                    const rt::IIdentifier& identifier, const std::string& text, int,
                                    const rt::IIdentifierSet&, const rt::IIdentifierSet&,
                                    const rt::IIdentifierSet&) {
  ergebnis_.addHinweis(meldung(regelName, fehlerId, identifier, text));
  ++hinweise_;
}

void QorErgebnisAdapter::addFehler(const std::string& regelName, const std::string& fehlerId,
                                   const rt::IIdentifier& identifier, const std::string& text, int kategorie,
                                   const rt::IIdentifierSet&, const rt::IIdentifierSet&,
                                   const rt::IIdentifierSet&) {
  // A test case may carry an identification number that is not valid.
  if (testmodus_ && fehlerId == "testIDNummer") return;
  // A dropped test-mode error has returned before this point, so it is neither recorded nor
  // counted.
  ergebnis_.addFehler(meldung(regelName, fehlerId, identifier, text));
  if (kategorie == 0) ++fehlerKlasse0_;
  if (kategorie == 1) ++fehlerKlasse1_;
}

int QorErgebnisAdapter::getAnzahlFehler(int kategorie) const {
  if (kategorie == 0) return fehlerKlasse0_;
  if (kategorie == 1) return fehlerKlasse1_;
  return 0;
}

}  // namespace qor2
}  // namespace tavo
