// The result of one processing call: the errors and hints found, each a
// RegelpruefungsMeldung of nine texts, and the Telenummer and Ordnungsbegriff
// formed by the enrichment; with the two functions on result codes that
// every step chain uses.
//
//   BearbeiteVorgangErgebnis ergebnis = readErgebnisXml(resultText);
//   ergebnis.addRegelFehler(daten.getNutzdatenTicket(), 610301106, context);
//   code = combineResultCodes(code, step.process(...));
//   if (!isContinuable(code)) return code;
//
// Ownership: a value on the stack of the service operation; every step gets
// it by reference. Thread-safety: one call, one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavo {
namespace qor2 {

class ProcessingContext;

// One error or hint; any of the texts may be empty. The order of the members
// is the order of the child elements in the result document.
class RegelpruefungsMeldung {
 public:
  RegelpruefungsMeldung() = default;
  RegelpruefungsMeldung(std::string nutzdatenticket, std::string feldidentifikator,
                        std::string mehrfachzeilenindex, std::string lfdNrVordruck,
                        std::string untersachbereich, std::string privateKennnummer, std::string regelName,
                        std::string fachlicheFehlerId, std::string text);

  const std::string& getNutzdatenticket() const { return nutzdatenticket_; }
  const std::string& getFeldidentifikator() const { return feldidentifikator_; }
  const std::string& getMehrfachzeilenindex() const { return mehrfachzeilenindex_; }
  const std::string& getLfdNrVordruck() const { return lfdNrVordruck_; }
  const std::string& getUntersachbereich() const { return untersachbereich_; }
  const std::string& getPrivateKennnummer() const { return privateKennnummer_; }
  const std::string& getRegelName() const { return regelName_; }
  // For a hint its hint id.
  const std::string& getFachlicheFehlerId() const { return fachlicheFehlerId_; }
  const std::string& getText() const { return text_; }

  bool operator==(const RegelpruefungsMeldung& other) const;
  bool operator!=(const RegelpruefungsMeldung& other) const { return !(*this == other); }

 private:
  std::string nutzdatenticket_;
  std::string feldidentifikator_;
  std::string mehrfachzeilenindex_;
  std::string lfdNrVordruck_;
  std::string untersachbereich_;
  std::string privateKennnummer_;
  std::string regelName_;
  std::string fachlicheFehlerId_;
  std::string text_;
};

class BearbeiteVorgangErgebnis {
 public:
  void addFehler(RegelpruefungsMeldung meldung) { neuerPlatz(fehler_).push_back(std::move(meldung)); }
  // An error holding only the ticket, the rule number and the text.
  void addRegelFehler(const std::string& nutzdatenticket, int regelNummer, const std::string& text);
  // The same with the host's text of the rule number.
  void addRegelFehler(const std::string& nutzdatenticket, int regelNummer, const ProcessingContext& context);
  void addHinweis(RegelpruefungsMeldung meldung) { neuerPlatz(hinweise_).push_back(std::move(meldung)); }

  std::size_t getAnzahlFehler() const { return fehler_.size(); }
  std::size_t getAnzahlHinweise() const { return hinweise_.size(); }
  // std::out_of_range at or past the end.
  const RegelpruefungsMeldung& getFehler(std::size_t index) const { return fehler_.at(index); }
  const RegelpruefungsMeldung& getHinweis(std::size_t index) const { return hinweise_.at(index); }

  const std::string& getTelenummer() const { return telenummer_; }
  void setTelenummer(const std::string& v) { telenummer_ = v; }
  const std::string& getOrdnungsbegriff() const { return ordnungsbegriff_; }
  void setOrdnungsbegriff(const std::string& v) { ordnungsbegriff_ = v; }

  // Copies errors, hints, Telenummer and Ordnungsbegriff.
  void assign(const BearbeiteVorgangErgebnis& other) { *this = other; }

 private:
  // A list that gets entries usually gets several: room for some at once.
  static std::vector<RegelpruefungsMeldung>& neuerPlatz(std::vector<RegelpruefungsMeldung>& liste) {
    constexpr std::size_t kErsterPlatz = 16;
    if (liste.capacity() == 0) liste.reserve(kErsterPlatz);
    return liste;
  }

  std::vector<RegelpruefungsMeldung> fehler_;
  std::vector<RegelpruefungsMeldung> hinweise_;
  std::string telenummer_;
  std::string ordnungsbegriff_;
};

// Raised by readErgebnisXml; the text is always
// "Fehler beim Einlesen des XML-Dokuments".
class XmlError : public std::runtime_error {
 public:
  XmlError();
};

// 0, 610001002 (errors) and 610001003 (hints only) let a chain go on.
bool isContinuable(std::int32_t code);

// The code of two codes in a row: errors are never lowered to hints or 0,
// hints never to 0, and the first failure code stays.
std::int32_t combineResultCodes(std::int32_t a, std::int32_t b);

}  // namespace qor2
}  // namespace tavo
