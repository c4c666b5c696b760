// RuntimeController: the rule context's services and operators. A
// generated rule reaches the run only through it: it turns operand
// templates into field instances, tests whether they are filled or empty,
// reads their values as rule values, compares and aggregates them.
//
//   std::vector<RtIdentifierTemplate> l1{t1};
//   if (ctx.alleGefuellt(state, l1) != FALSCH &&
//       ctx.vergleicheZahl(Vergleichsoperator::DIFFERENZ_GROESSER_1, ctx.getZahl(state, t1),
//                          QORRationalNumber("0.19") * ctx.getZahl(state, t2)) != FALSCH)
//     ctx.fuegeMeldungEin("3003304", state, "30639", text);
//
// Condition results are the values of Bedingungsergebnis, as an int: WAHR
// (0) holds on present values, WAHR_UNBESTIMMT (1) holds only because fields
// are empty or an operand is unbounded, FALSCH (2) does not hold or cannot be
// evaluated. Field status: kGefuellt (0), kLeer (1), kNichtAuswertbar (2).
// Missing data never throws; errors of the generated code (a wrong
// comparison code, a state too short for an index) raise std::runtime_error,
// which the rule reports as its own entry.
//
// Thread-safety: one run, one thread.
// Ownership: points to the run's objects without owning any of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/engine/BedingungsOperatorHelper.h"
#include "rules/engine/OperandIteration.h"
#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/values/IterationState.h"
#include "rules/values/QORDate.h"
#include "rules/values/QORRationalNumber.h"
#include "rules/values/QORString.h"
#include "rules/values/RtInternalIdentifier.h"
#include "rules/values/Vergleich.h"

namespace briselrules_35_0 {

class IErgebnis;
class IMetaDataValidierung;
class ValidierungsModus;
class ValidierungsZustand;

class RuntimeController {
 public:
  using Vorlagen = std::vector<RtIdentifierTemplate>;

  RuntimeController(IErgebnis* ergebnis, ValidierungsZustand* zustand, ValidationLogger* logger,
                    const ValidierungsModus* modus, const IMetaDataValidierung* metaDaten);
  RuntimeController(const RuntimeController&) = delete;
  RuntimeController& operator=(const RuntimeController&) = delete;
  virtual ~RuntimeController();

  // Reports that the current rule is not evaluated, and why.
  virtual void regelNichtAusgewertet(const std::string& grund) = 0;

  // --- field instances -------------------------------------------------
  // The field status of an instance.
  static constexpr int kGefuellt = 0;
  static constexpr int kLeer = 1;
  static constexpr int kNichtAuswertbar = 2;

  int feldStatus(const RtInternalIdentifier& identifier) const;
  // Also not evaluable, when field names are not unique: what depends on a
  // rejected value, and in a partial run a relevant group whose existence
  // the run could not confirm.
  int feldStatusStrikt(const RtInternalIdentifier& identifier) const;
  // The instance of a non-repeatable template at the state.
  RtInternalIdentifier bildeFeldIdentifier(const IterationState& state,
                                           const RtIdentifierTemplate& vorlage) const;

  // --- list operators --------------------------------------------------
  int alleGefuellt(const IterationState& state, const Vorlagen& vorlagen) const;
  int alleLeer(const IterationState& state, const Vorlagen& vorlagen) const;
  int mindestensEinerGefuellt(const IterationState& state, const Vorlagen& vorlagen) const;
  int mindestensEinerLeer(const IterationState& state, const Vorlagen& vorlagen) const;
  int mehrAlsEinerGefuellt(const IterationState& state, const Vorlagen& vorlagen) const;
  int teilweiseGefuellt(const IterationState& state, const Vorlagen& vorlagen) const;
  int nichtGenauEinerGefuellt(const IterationState& state, const Vorlagen& vorlagen) const;
  // Second entry points with the arguments the other way round.
  int alleGefuellt(const Vorlagen& vorlagen, const IterationState& state) const;
  int alleLeer(const Vorlagen& vorlagen, const IterationState& state) const;
  int mindestensEinerGefuellt(const Vorlagen& vorlagen, const IterationState& state) const;
  int mindestensEinerLeer(const Vorlagen& vorlagen, const IterationState& state) const;

  // --- values ----------------------------------------------------------
  QORString getString(const IterationState& state, const RtIdentifierTemplate& vorlage) const;
  QORString getStringWert(const RtInternalIdentifier& identifier) const;
  // Characters [von, bis) (code points for UTF-8 data, else bytes); "" when
  // the value is shorter than bis. The flags are the whole value's.
  QORString getStringWert(const RtInternalIdentifier& identifier, int von, int bis) const;
  QORRationalNumber getZahl(const IterationState& state, const RtIdentifierTemplate& vorlage) const;
  QORRationalNumber getZahlWert(const RtInternalIdentifier& identifier) const;
  // The cut text as a number when it holds only digits, else 0; absent from
  // the value, positive-unbounded when the value is undetermined.
  QORRationalNumber getZiffernWert(const RtInternalIdentifier& identifier, int von, int bis) const;
  QORRationalNumber getZahlOhneStatus(const IterationState& state, const RtIdentifierTemplate& vorlage) const;
  QORRationalNumber getLaenge(const IterationState& state, const RtIdentifierTemplate& vorlage) const;
  QORRationalNumber getIndexWert(const IterationState& state, const RtIdentifierTemplate& vorlage) const;
  QORDate getDatum(const IterationState& state, const RtIdentifierTemplate& vorlage) const;
  QORDate getDatumWert(const RtInternalIdentifier& identifier) const;
  QORDate getDatumBereichAnfang(const RtInternalIdentifier& identifier) const;
  QORDate getDatumBereichEnde(const RtInternalIdentifier& identifier) const;

  // --- comparisons -----------------------------------------------------
  int vergleicheZahl(Vergleichsoperator op, const QORRationalNumber& a, const QORRationalNumber& b) const;
  int vergleicheDatum(Vergleichsoperator op, const QORDate& a, const QORDate& b) const;
  int vergleicheString(Vergleichsoperator op, const QORString& a, const std::string& b) const;
  int vergleicheString(Vergleichsoperator op, const std::string& a, const std::string& b) const;
  int vergleicheString(Vergleichsoperator op, const QORString& a, const QORString& b) const;
  // WAHR when a non-empty value matches the whole pattern (code 12: when it
  // does not), else FALSCH.
  int vergleicheStringMuster(Vergleichsoperator op, const QORString& a, const std::string& muster) const;

  // --- aggregation -----------------------------------------------------
  QORRationalNumber summe(const IterationState& state, const Vorlagen& vorlagen) const;
  QORRationalNumber maxWert(const IterationState& state, const Vorlagen& vorlagen) const;
  QORRationalNumber minWert(const IterationState& state, const Vorlagen& vorlagen) const;
  QORRationalNumber maxWertListe(const std::vector<QORRationalNumber>& werte) const;
  QORRationalNumber minWertListe(const std::vector<QORRationalNumber>& werte) const;
  QORRationalNumber anzahlGefuellt(const IterationState& state, const Vorlagen& vorlagen) const;
  // The instances from the first to the second identifier of each pair
  // (Usb and indices, -1 taken from the state).
  QORRationalNumber anzahlGefuellt(
      const IterationState& state,
      const std::vector<std::pair<RtInternalIdentifier, RtInternalIdentifier>>& bereiche) const;
  QORRationalNumber anzahlMitWert(const IterationState& state, const Vorlagen& vorlagen,
                                  const std::string& wert) const;
  QORRationalNumber anzahlMitWert(const IterationState& state, const Vorlagen& vorlagen,
                                  const QORRationalNumber& wert) const;
  QORRationalNumber anzahlInstanzen(const std::string& container, int usb) const;
  QORRationalNumber anzahlUsb() const;
  int doppelterWert(const IterationState& state, const Vorlagen& vorlagen) const;

  // --- rounding --------------------------------------------------------
  QORRationalNumber rundeAuf(const QORRationalNumber& wert, int stellen) const {
    return wert.rundeAuf(stellen);
  }
  QORRationalNumber rundeAb(const QORRationalNumber& wert, int stellen) const {
    return wert.rundeAb(stellen);
  }
  QORRationalNumber runde(const QORRationalNumber& wert, int stellen) const { return wert.runde(stellen); }
  QORRationalNumber abs(const QORRationalNumber& wert) const { return wert.abs(); }
  QORRationalNumber rundeAuf(const IterationState& state, const RtIdentifierTemplate& vorlage,
                             int stellen) const;
  QORRationalNumber rundeAb(const IterationState& state, const RtIdentifierTemplate& vorlage,
                            int stellen) const;
  QORRationalNumber runde(const IterationState& state, const RtIdentifierTemplate& vorlage,
                          int stellen) const;
  QORRationalNumber abs(const IterationState& state, const RtIdentifierTemplate& vorlage) const;

  // --- sets ------------------------------------------------------------
  int wertInListe(const QORRationalNumber& wert, const std::vector<QORRationalNumber>& liste) const;
  int wertInListe(const QORString& wert, const std::vector<QORString>& liste) const;
  int wertNichtInListe(const QORRationalNumber& wert, const std::vector<QORRationalNumber>& liste) const;
  int wertNichtInListe(const QORString& wert, const std::vector<QORString>& liste) const;

  // Tests of the filled values of `werte` against the set of values of
  // `menge`: some value in the set, some value not in it, every value in
  // it. FALSCH when an instance of `menge` is not evaluable; WAHR_UNBESTIMMT
  // instead of WAHR when the set is incomplete (empty instances, or more
  // instances possible than the data shows).
  int wertInMenge(const IterationState& state, const Vorlagen& werte, const Vorlagen& menge) const;
  int wertNichtInMenge(const IterationState& state, const Vorlagen& werte, const Vorlagen& menge) const;
  int alleWerteInMenge(const IterationState& state, const Vorlagen& werte, const Vorlagen& menge) const;

  // Row by row (the n-th instance of one list against the n-th of the
  // other, or against a constant): WAHR when the comparison holds in every
  // row on present values, WAHR_UNBESTIMMT when it holds only through empty
  // or unbounded values, FALSCH when it fails in some row or a row is not
  // evaluable.
  int zeilenVergleich(const IterationState& state, const Vorlagen& links, const Vorlagen& rechts,
                      Vergleichsoperator op) const;
  int zeilenVergleich(const IterationState& state, const Vorlagen& links, const QORRationalNumber& wert,
                      Vergleichsoperator op) const;
  // Texts, codes 1 and 3 only; an empty row does not hold.
  int zeilenVergleichText(const IterationState& state, const Vorlagen& links, const Vorlagen& rechts,
                          Vergleichsoperator op) const;

  // --- dates -----------------------------------------------------------
  int datumGegeben(const QORDate& datum) const;
  int datumNichtGegeben(const QORDate& datum) const;
  QORDate datumAusTeilen(const QORRationalNumber& tag, const QORRationalNumber& monat,
                         const QORRationalNumber& jahr) const;
  // The century and the two-digit year as separate parts.
  QORDate datumAusTeilen(const QORRationalNumber& tag, const QORRationalNumber& monat,
                         const QORRationalNumber& jahrhundert, const QORRationalNumber& jahr) const;
  // Unit 2 months, 1 years, any other days.
  QORRationalNumber datumDifferenz(const QORDate& von, const QORDate& bis, int einheit) const;
  QORRationalNumber datumTeil(const QORDate& datum, int einheit) const;
  // WAHR when the date ranges of two filled instances overlap, else FALSCH.
  int zeitraeumeUeberlappen(const IterationState& state, const Vorlagen& vorlagen) const;

  // --- containers ------------------------------------------------------
  int existiertContainer(const std::string& name, int index, int usb) const;
  int existiertContainerInstanz(const std::string& name, int index, int usb, const IterationState& state,
                                const RtIdentifierTemplate& vorlage) const;
  int existiertContainerNicht(const std::string& name, int index, int usb, const IterationState& state,
                              const RtIdentifierTemplate& vorlage) const;
  int instanzLuecke(const std::string& container, int usb) const;
  // WAHR_UNBESTIMMT when the external numbers of the Usb recorded for the
  // container have a gap, else FALSCH; FALSCH in a partial run or for a
  // container not recorded.
  int usbLuecke(const std::string& container) const;
  int zeilenNichtAufsteigend(const IterationState& state, const Vorlagen& vorlagen) const;
  bool pruefeUsbIndexFelder();

  // --- timing and log --------------------------------------------------
  ValidationLogger::Zeitpunkt startZeit() const;
  void logRegelDauer(const std::string& regel, int index, const ValidationLogger::Zeitpunkt& start) const;
  // The same for the literal rule names of the generated runners: the name
  // becomes a string only when the trace is on.
  void logRegelDauer(const char* regel, int index, const ValidationLogger::Zeitpunkt& start) const;
  void logGeprueft(const std::string& regel) const;

  // --- the run ---------------------------------------------------------
  const IMetaDataValidierung* getMetaDaten() const { return metaDaten; }
  IErgebnis* getErgebnis() const { return ergebnis; }
  ValidationLogger* getLogger() const { return logger; }
  const ValidierungsModus* getModus() const { return modus; }
  ValidierungsZustand* getZustand() const { return zustand; }
  // One flag per level, the Usb first; empty in a full run. A cleared flag
  // marks a level on which the partial run asked for specific instances.
  const EbenenMaske& getTeilpruefungsmaske() const { return teilpruefungsmaske; }
  void setTeilpruefungsmaske(const EbenenMaske& maske) { teilpruefungsmaske = maske; }

 protected:
  const IMetaDataValidierung* metaDaten;
  IErgebnis* ergebnis;
  ValidationLogger* logger;
  const ValidierungsModus* modus;
  ValidierungsZustand* zustand;
  EbenenMaske teilpruefungsmaske;

 private:
  class Instanz;
  // Calls f with every instance of the templates in order (as an Instanz
  // when f takes one, else as its identifier) until it answers true; whether
  // it did.
  template <class F>
  bool fuerJedeInstanz(const IterationState& state, const Vorlagen& vorlagen, F f) const;
  // The converted value (null: no value) of the instance a non-repeatable
  // template names at the state, when it can be found without building the
  // identifier and the instance is evaluable (`strikt` as feldStatusStrikt
  // asks); false where the identifier is needed: a path, a nested semantic
  // template, a range or a state too short, a stand-in state, a partial run
  // or rejected values.
  bool findeOhneIdentifier(const IterationState& state, const RtIdentifierTemplate& vorlage, bool strikt,
                           const std::string*& konvertiert) const;
  QORRationalNumber aggregiere(const IterationState& state, const Vorlagen& vorlagen,
                               const BedingungsOperatorHelper::Combiner& combiner) const;
  // In a partial run: an open level of the operand on which specific
  // instances were requested, or an open Usb level not requested for every
  // Usb; counting over it gives the absent value.
  bool nichtVollAngefordert(const OperandIteration& operand) const;
  QORDate datumBereich(const RtInternalIdentifier& identifier, bool ende) const;
  // FALSCH when an instance is not evaluable; `unvollstaendig` set for empty
  // instances and open iterations.
  int sammleMenge(const IterationState& state, const Vorlagen& menge, std::vector<std::string>& werte,
                  bool& unvollstaendig) const;
  int mengenTest(const IterationState& state, const Vorlagen& werte, const Vorlagen& menge, int art) const;
  // The instances of every template in order, with the flag of an open
  // iteration.
  std::vector<RtInternalIdentifier> instanzen(const IterationState& state, const Vorlagen& vorlagen,
                                              bool& offen) const;
  bool utf8() const;
};

}  // namespace briselrules_35_0
