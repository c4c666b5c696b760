/*
 * Evaluates the operators of the rules against the values in ValidierungsZustand: presence tests,
 * values, comparisons, aggregates, set tests, dates and containers. An operator usually takes an
 * iteration state and templates, which become identifiers singly through bildeFeldIdentifier or as
 * a range through OperandIteration; an instance is normally tested for evaluability before its
 * value is read. Truth results are FALSCH, WAHR or WAHR_UNBESTIMMT, while strings, numbers and
 * dates carry their own flags for absent and undetermined. findeOhneIdentifier shortens the lookup
 * of single instances and must keep agreeing with the way through identifiers.
 */
#include "rules/engine/RuntimeController.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IUsbNummerierung.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/values/DatumUtils.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/IdentifierBuilders.h"
#include "rules/values/IterationCursor.h"
#include "rules/values/Pattern.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {

namespace {

// The flags are undetermined, then absent. getStringWert answers kAbwesend for an instance that
// cannot be evaluated and kUnbestimmt for one that can but has no text; numbers, lengths and dates
// derive their own flags from these two.
const QORString kAbwesend("", false, true);
const QORString kUnbestimmt("", true, false);

// The operator code for which vergleicheStringMuster negates the match; any other code asks for a
// match.
constexpr int kVergleichNichtPasst = 12;

// What mengenTest asks of the filled values.
constexpr int kEinerInMenge = 0;
constexpr int kEinerNichtInMenge = 1;
constexpr int kAlleInMenge = 2;

// Length in characters rather than bytes when the data is UTF-8: "ä" takes two bytes there but
// counts as 1. Limits in rules are compared with this length, so it must count the same way as the
// cut in getStringWert.
std::size_t laengeVon(const std::string& text, bool utf8) {
  return utf8 ? countCodePoints(text) : text.size();
}

// Building an operand's interval checks the state against the template
// (std::out_of_range for a state too short); inside a rule only
// std::runtime_error may arise.
OperandIteration operandFuer(const RtIdentifierTemplate& vorlage, const IterationState& state) {
  // std::out_of_range is a std::logic_error, so it passes the first handler and is turned into a
  // std::runtime_error by the second.
  try {
    return OperandIteration(vorlage, state);
  } catch (const std::runtime_error&) {
    // Rethrown as it is, so that a class derived from std::runtime_error keeps its type; the
    // handler below would reduce it to its message.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

// An iteration walks a text level over the state's text, not as one
// instance.
bool hatTextEbene(const RtIdentifierTemplate& vorlage) {
  // Either end of the interval is enough to make it a text level. aggregiere asks this before it
  // takes the direct lookup, which would resolve such a level to one fixed index.
  const auto text = [](const IndexInterval& i) { return i.from == kTextEbene || i.to == kTextEbene; };
  return text(vorlage.getUsbIntervall()) ||
         std::any_of(vorlage.getIntervalle().begin(), vorlage.getIntervalle().end(), text);
}

// Only ASCII digits pass, so a sign, a separator or a byte of a multi-byte character fails. An
// empty text passes, and callers have to expect that.
bool nurZiffern(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number, in any form a rule part may take, as an int; false when it is
// not a whole number within the int range.
bool alsGanzeZahl(const QORRationalNumber& wert, int& ergebnis) {
  // The number is whole when converting it to an integer and back changes nothing: 5/2 fails,
  // since no integer equals it. The limits are symmetric, so -2147483648 is refused too. On false,
  // ergebnis is left untouched.
  const RationalNumber& r = wert.getRationalNumber();
  if (r.isInvalid() || !(RationalNumber(r.toInteger()) == r)) return false;
  const std::int64_t v = r.toInteger();
  if (v < -2147483647 || v > 2147483647) return false;
  ergebnis = static_cast<int>(v);
  return true;
}

// An exact, usable number: neither absent nor open nor invalid. The list tests and datumAusTeilen
// accept only such operands as known values.
bool bestimmt(const QORRationalNumber& n) { return !n.isAbsent() && !n.isUnbounded() && !n.isInvalid(); }

}  // namespace

// Only stores the pointers. The result methods dereference zustand, metaDaten and logger directly,
// so these must not be null and must stay alive as long as the controller is used.
RuntimeController::RuntimeController(IErgebnis* ergebnis_, ValidierungsZustand* zustand_,
                                     ValidationLogger* logger_, const ValidierungsModus* modus_,
                                     const IMetaDataValidierung* metaDaten_)
    : metaDaten(metaDaten_), ergebnis(ergebnis_), logger(logger_), modus(modus_), zustand(zustand_) {}

RuntimeController::~RuntimeController() = default;

bool RuntimeController::utf8() const { return metaDaten->istEncodingUTF8(); }

// --- field instances ---------------------------------------------------------

int RuntimeController::feldStatus(const RtInternalIdentifier& identifier) const {
  // Evaluability comes before the value: an instance outside the evaluation is kNichtAuswertbar
  // even if a value is stored for it.
  if (!zustand->istInstanzAuswertbar(identifier, false)) return kNichtAuswertbar;
  return zustand->hatWert(identifier) ? kGefuellt : kLeer;
}

// Differs from feldStatus only where field names are not unique; then the stricter evaluability
// test applies. The operators that look for empty instances use this form, so an instance may be
// empty under feldStatus and not evaluable here.
int RuntimeController::feldStatusStrikt(const RtInternalIdentifier& identifier) const {
  if (!zustand->istInstanzAuswertbar(identifier, !metaDaten->istFeldnamenEindeutig()))
    return kNichtAuswertbar;
  return zustand->hatWert(identifier) ? kGefuellt : kLeer;
}

RtInternalIdentifier RuntimeController::bildeFeldIdentifier(const IterationState& state,
                                                            const RtIdentifierTemplate& vorlage) const {
  // The lambda allows id to be initialised from within a try block. makeInternalIdentifier raises
  // std::invalid_argument for a range and std::out_of_range for a short state; both leave here as
  // std::runtime_error, like the errors of operandFuer.
  RtInternalIdentifier id = [&] {
    try {
      return makeInternalIdentifier(vorlage, state);
    } catch (const std::runtime_error&) {
      throw;
    } catch (const std::exception& e) {
      throw std::runtime_error(e.what());
    }
  }();
  if (id.getPath().empty() || id.getPath().front() != '/') return id;
  // A template given by path: the state knows the instance by its internal name.
  return RtInternalIdentifier(zustand->internerName(id.getPath()), id.getIndizes(), id.getUsb(), id.getText(),
                              id.getQualifier());
}

// Looks a single instance up by name, Usb and indices without building an identifier. False means
// that the shortcut does not apply and the caller must go through bildeFeldIdentifier; it does not
// mean that the value is missing. On true, konvertiert is null for an instance without a value,
// else it points into the state's own entry and is not a copy.
bool RuntimeController::findeOhneIdentifier(const IterationState& state, const RtIdentifierTemplate& vorlage,
                                            bool strikt, const std::string*& konvertiert) const {
  constexpr std::size_t kMaxEbenen = 8;
  const std::string& name = vorlage.getName();
  const IndexIntervalle& intervalle = vorlage.getIntervalle();
  // A path would first need its internal name, and more than kMaxEbenen levels would not fit the
  // array below. As the shortcut tests no single instance for evaluability, it is allowed only
  // when the state reports everything as evaluable at the requested strictness.
  if ((!name.empty() && name.front() == '/') || intervalle.size() > kMaxEbenen ||
      !zustand->allesAuswertbar(strikt))
    return false;
  // The lookup key has no place for a qualifier, so a qualifier that must itself be resolved from
  // the state needs the full identifier.
  if (const SemanticIndexTemplate* s = vorlage.getSemanticIndexTemplate();
      s != nullptr && s->getArt() == SemanticIndexTemplate::kTemplate)
    return false;
  const IterationState::Indizes& werte = state.getIndizes();
  // As makeInternalIdentifier resolves a level: -1 from the state, -6 as -4.
  const auto aufgeloest = [&](const IndexInterval& i, std::size_t position, int& wert) {
    // Ranges, and below a state that is too short, are declined rather than reported. The caller
    // then builds the identifier, and makeInternalIdentifier raises the proper error.
    if (i.istBereich()) return false;
    if (i.from == kAusZustand) {
      if (position >= werte.size()) return false;
      wert = werte[position];
    } else {
      wert = i.from == kTextEbene ? kAusQualifier : i.from;
    }
    return true;
  };
  int indizes[kMaxEbenen];
  int usb = 0;
  if (!aufgeloest(vorlage.getUsbIntervall(), 0, usb)) return false;
  // Entry 0 of the state belongs to the Usb, so the interval at position 0 reads entry 1. With
  // state {2, 3}, a Usb of -1 becomes 2 and a first level of -1 becomes 3, while a fixed number is
  // taken as it is.
  for (std::size_t level = 0; level < intervalle.size(); ++level)
    if (!aufgeloest(intervalle[level], level + 1, indizes[level])) return false;
  const ValidierungsZustand::Wert* wert = zustand->findeWert({&name, usb, indizes, intervalle.size()});
  // An entry with an empty text still gives a pointer. Instanz counts it as filled, whereas
  // getString reports it as undetermined.
  konvertiert = wert == nullptr ? nullptr : &wert->konvertiert;
  return true;
}

// One instance of a list operator's templates: its status, found without an
// identifier where the state allows, else through the identifier, which is
// built at most once.
class RuntimeController::Instanz {
 public:
  // Keeps only the addresses of its arguments, here and in the constructor below, so an Instanz
  // must not outlive the call that it is handed to.
  Instanz(const RuntimeController& ctx, const IterationState& state, const RtIdentifierTemplate& vorlage)
      : ctx_(ctx), state_(&state), vorlage_(&vorlage) {}
  Instanz(const RuntimeController& ctx, const RtInternalIdentifier& identifier)
      : ctx_(ctx), identifier_(&identifier) {}

  int status() const { return bestimme(false); }
  int statusStrikt() const { return bestimme(true); }

 private:
  int bestimme(bool strikt) const {
    // Computes the same strictness as feldStatusStrikt, so that the direct lookup and the way
    // through the identifier give one answer.
    const bool streng = strikt && !ctx_.metaDaten->istFeldnamenEindeutig();
    const std::string* konvertiert = nullptr;
    if (identifier_ == nullptr && ctx_.findeOhneIdentifier(*state_, *vorlage_, streng, konvertiert))
      return konvertiert != nullptr ? kGefuellt : kLeer;
    // Kept for a second query: teilweiseGefuellt may ask for status and then statusStrikt, and the
    // identifier is not built again. identifier_ then points into gebaut_, so an Instanz that has
    // been queried must be used in place and not copied.
    if (identifier_ == nullptr) identifier_ = &gebaut_.emplace(ctx_.bildeFeldIdentifier(*state_, *vorlage_));
    return strikt ? ctx_.feldStatusStrikt(*identifier_) : ctx_.feldStatus(*identifier_);
  }

  const RuntimeController& ctx_;
  const IterationState* state_ = nullptr;
  const RtIdentifierTemplate* vorlage_ = nullptr;
  mutable const RtInternalIdentifier* identifier_ = nullptr;
  mutable std::optional<RtInternalIdentifier> gebaut_;
};

// The loop behind most list operators. It calls f for the instances of the templates in order,
// stops at the first call that returns true and returns whether there was one. An empty list
// therefore gives false, which the operators turn into their own default.
template <class F>
bool RuntimeController::fuerJedeInstanz(const IterationState& state, const Vorlagen& vorlagen, F f) const {
  for (const RtIdentifierTemplate& vorlage : vorlagen) {
    if (!vorlage.isWiederholbar()) {
      // The parameter type of the lambda picks the branch at compile time. Lambdas that need only
      // the status take an Instanz and can profit from the direct lookup; those that read the
      // value as well take the identifier.
      if constexpr (std::is_invocable_v<F, const Instanz&>) {
        if (f(Instanz(*this, state, vorlage))) return true;
      } else if (f(bildeFeldIdentifier(state, vorlage))) {
        return true;
      }
      continue;
    }
    OperandIteration operand = operandFuer(vorlage, state);
    // Cuts open ranges down to what the data and the mask of a partial check call for. Without
    // this step an open level would be walked up to its full limit.
    operand.begrenzeNachDaten(*zustand, teilpruefungsmaske, 0);
    for (OperandCursor c = operand.cursor(); c.hasNext();) {
      RtInternalIdentifier id = c.naechsterIdentifier();
      if (!id.getPath().empty() && id.getPath().front() == '/') {
        // Identifiers made from a path carry the path as their name, while the state finds
        // instances by internal name, so the name has to be translated before f sees it.
        id = RtInternalIdentifier(zustand->internerName(id.getPath()), id.getIndizes(), id.getUsb());
      }
      if constexpr (std::is_invocable_v<F, const Instanz&>) {
        if (f(Instanz(*this, id))) return true;
      } else if (f(id)) {
        return true;
      }
    }
  }
  return false;
}

// --- list operators ------------------------------------------------------------

int RuntimeController::alleGefuellt(const IterationState& state, const Vorlagen& vorlagen) const {
  // Searches for a counterexample, so the first instance that is not filled ends the search. One
  // that cannot be evaluated counts as not filled, and an empty operand list gives WAHR.
  const bool fehlt =
      fuerJedeInstanz(state, vorlagen, [&](const Instanz& instanz) { return instanz.status() != kGefuellt; });
  return fehlt ? FALSCH : WAHR;
}

// Positive results are only WAHR_UNBESTIMMT, since they rest on values being missing. An instance
// that cannot be evaluated is not empty and makes the result FALSCH; an empty operand list gives
// WAHR_UNBESTIMMT.
int RuntimeController::alleLeer(const IterationState& state, const Vorlagen& vorlagen) const {
  const bool fehlt = fuerJedeInstanz(state, vorlagen,
                                     [&](const Instanz& instanz) { return instanz.statusStrikt() != kLeer; });
  return fehlt ? FALSCH : WAHR_UNBESTIMMT;
}

// Instances that cannot be evaluated are passed over, so a filled one after them still gives WAHR.
int RuntimeController::mindestensEinerGefuellt(const IterationState& state, const Vorlagen& vorlagen) const {
  return fuerJedeInstanz(state, vorlagen,
                         [&](const Instanz& instanz) { return instanz.status() == kGefuellt; })
             ? WAHR
             : FALSCH;
}

int RuntimeController::mindestensEinerLeer(const IterationState& state, const Vorlagen& vorlagen) const {
  return fuerJedeInstanz(state, vorlagen,
                         [&](const Instanz& instanz) { return instanz.statusStrikt() == kLeer; })
             ? WAHR_UNBESTIMMT
             : FALSCH;
}

int RuntimeController::mehrAlsEinerGefuellt(const IterationState& state, const Vorlagen& vorlagen) const {
  int gefuellt = 0;
  // The count is raised only for a filled instance, because && stops before it otherwise, and the
  // search ends at the second one. The count runs across all templates of the list.
  return fuerJedeInstanz(
             state, vorlagen,
             [&](const Instanz& instanz) { return instanz.status() == kGefuellt && ++gefuellt == 2; })
             ? WAHR
             : FALSCH;
}

// Looks for two evaluable instances with different statuses. For empty, not evaluable, filled,
// erster becomes kLeer, the second is skipped and the third differs, giving WAHR_UNBESTIMMT. The
// start value -1 means "none yet", so kLeer and kGefuellt must not be negative.
int RuntimeController::teilweiseGefuellt(const IterationState& state, const Vorlagen& vorlagen) const {
  int erster = -1;
  return fuerJedeInstanz(state, vorlagen,
                         [&](const Instanz& instanz) {
                           int s = instanz.status();
                           // An empty instance is asked again under the strict test, which may
                           // exclude it; a filled one counts without that second test.
                           if (s == kLeer) s = instanz.statusStrikt();
                           if (s == kNichtAuswertbar) return false;
                           if (erster < 0) erster = s;
                           return s != erster;
                         })
             ? WAHR_UNBESTIMMT
             : FALSCH;
}

// Holds for no filled instance or for two and more. The two cases have different certainty: all
// empty gives WAHR_UNBESTIMMT, two filled give WAHR. One filled beside one that cannot be
// evaluated meets neither test and gives FALSCH.
int RuntimeController::nichtGenauEinerGefuellt(const IterationState& state, const Vorlagen& vorlagen) const {
  if (alleLeer(state, vorlagen) != FALSCH) return WAHR_UNBESTIMMT;
  return mehrAlsEinerGefuellt(state, vorlagen) == WAHR ? WAHR : FALSCH;
}

// The forms with the templates first only forward, so a change to an operator belongs in the form
// with the state first.
int RuntimeController::alleGefuellt(const Vorlagen& vorlagen, const IterationState& state) const {
  return alleGefuellt(state, vorlagen);
}
int RuntimeController::alleLeer(const Vorlagen& vorlagen, const IterationState& state) const {
  return alleLeer(state, vorlagen);
}
int RuntimeController::mindestensEinerGefuellt(const Vorlagen& vorlagen, const IterationState& state) const {
  return mindestensEinerGefuellt(state, vorlagen);
}
int RuntimeController::mindestensEinerLeer(const Vorlagen& vorlagen, const IterationState& state) const {
  return mindestensEinerLeer(state, vorlagen);
}

// --- values --------------------------------------------------------------------

QORString RuntimeController::getString(const IterationState& state,
                                       const RtIdentifierTemplate& vorlage) const {
  // When the direct lookup applies, everything is known to be evaluable, so a missing value can
  // only be undetermined here; kAbwesend can come only from getStringWert.
  const std::string* konvertiert = nullptr;
  if (findeOhneIdentifier(state, vorlage, false, konvertiert))
    return konvertiert == nullptr || konvertiert->empty() ? kUnbestimmt
                                                          : QORString(*konvertiert, false, false);
  return getStringWert(bildeFeldIdentifier(state, vorlage));
}

QORString RuntimeController::getStringWert(const RtInternalIdentifier& identifier) const {
  if (!zustand->istInstanzAuswertbar(identifier, false)) return kAbwesend;
  const ValidierungsZustand::Wert* wert = zustand->findeWert(identifier);
  if (wert == nullptr || wert->konvertiert.empty()) return kUnbestimmt;
  return QORString(wert->konvertiert, false, false);
}

// Characters von up to but not including bis, counted from 0: "12345" with 1 and 3 gives "23". The
// flags of the whole value are kept. A text shorter than bis gives an empty part, not a shortened
// one: "abc" with 1 and 5 gives "" with neither flag set.
QORString RuntimeController::getStringWert(const RtInternalIdentifier& identifier, int von, int bis) const {
  const QORString ganz = getStringWert(identifier);
  const std::string& text = ganz.getText();
  std::string teil;
  if (von >= 0 && bis >= von && !text.empty() && laengeVon(text, utf8()) >= static_cast<std::size_t>(bis)) {
    const auto start = static_cast<std::size_t>(von), anzahl = static_cast<std::size_t>(bis - von);
    teil = utf8() ? substringCodePoints(text, start, anzahl) : text.substr(start, anzahl);
  }
  return QORString(teil, ganz.isUndetermined(), ganz.isAbsent());
}

QORRationalNumber RuntimeController::getZahl(const IterationState& state,
                                             const RtIdentifierTemplate& vorlage) const {
  return QORRationalNumber(getString(state, vorlage));
}

QORRationalNumber RuntimeController::getZahlWert(const RtInternalIdentifier& identifier) const {
  return QORRationalNumber(getStringWert(identifier));
}

// Reads a part of a value as a number only if it consists of digits, so a part such as "-5" or
// "1A" is not parsed and gives a default RationalNumber. An undetermined value becomes a number
// open upwards.
QORRationalNumber RuntimeController::getZiffernWert(const RtInternalIdentifier& identifier, int von,
                                                    int bis) const {
  const QORString teil = getStringWert(identifier, von, bis);
  const RationalNumber zahl = nurZiffern(teil.getText()) ? RationalNumber(teil.getText()) : RationalNumber();
  return QORRationalNumber(zahl, teil.isAbsent(), teil.isUndetermined(), false);
}

// Reads the stored value without asking whether the instance is evaluable, so unlike getZahl it
// has no absent result for such an instance; a missing text gives UNDETERMINED.
QORRationalNumber RuntimeController::getZahlOhneStatus(const IterationState& state,
                                                       const RtIdentifierTemplate& vorlage) const {
  const std::string& text = zustand->getWert(bildeFeldIdentifier(state, vorlage));
  return text.empty() ? QORRationalNumber::UNDETERMINED : QORRationalNumber(text);
}

QORRationalNumber RuntimeController::getLaenge(const IterationState& state,
                                               const RtIdentifierTemplate& vorlage) const {
  // A missing value has the text "", hence length 0, and hands on its flags: absent stays absent,
  // and undetermined gives 0 open upwards, as the real text can only be longer.
  const QORString wert = getString(state, vorlage);
  const auto n = static_cast<std::int64_t>(laengeVon(wert.getText(), utf8()));
  return QORRationalNumber(RationalNumber(n), wert.isAbsent(), wert.isUndetermined(), false);
}

QORRationalNumber RuntimeController::getIndexWert(const IterationState& state,
                                                  const RtIdentifierTemplate& vorlage) const {
  const RtInternalIdentifier id = bildeFeldIdentifier(state, vorlage);
  // Both conditions lead to ABSENT, and the second also guards front() below, which must not be
  // called on an empty list. The result is the index of the first level, not the Usb.
  if (feldStatus(id) != kGefuellt || id.getIndizes().empty()) return QORRationalNumber::ABSENT;
  return QORRationalNumber(id.getIndizes().front(), false, false, false);
}

QORDate RuntimeController::getDatum(const IterationState& state, const RtIdentifierTemplate& vorlage) const {
  return getDatumWert(bildeFeldIdentifier(state, vorlage));
}

// Three kinds of failure stay distinct: an undetermined or absent value passes its flag on, while
// a field without a date format gives an invalid date with both flags clear. datumNichtGegeben
// relies on this difference.
QORDate RuntimeController::getDatumWert(const RtInternalIdentifier& identifier) const {
  const QORString wert = getStringWert(identifier);
  if (wert.isUndetermined() || wert.isAbsent())
    return QORDate(ungueltigesDatum(), wert.isUndetermined(), wert.isAbsent());
  // The format is registered under the internal name, hence the translation. The cast also yields
  // null when there is no format, so one test below covers both cases.
  const auto* format = dynamic_cast<const FormatDefinitionDatum*>(
      metaDaten->getFormatDefinition(zustand->internerName(identifier.getPath())));
  if (format == nullptr || format->getTyp() != 2) return QORDate(ungueltigesDatum(), false, false);
  return QORDate(parseDate(wert.getText(), format->getDatumsformat(), metaDaten->getVZ()), false, false);
}

// Reads one end of a date range stored as a single text, split at the first separator. With the
// separator "-", "01.01.2020-31.12.2020" has pos 10: the start is characters 0 to 9, the end is
// the text from 11 on.
QORDate RuntimeController::datumBereich(const RtInternalIdentifier& identifier, bool ende) const {
  const QORString wert = getStringWert(identifier);
  if (wert.isEmpty()) return QORDate(ungueltigesDatum(), wert.isUndetermined(), wert.isAbsent());
  const auto* format = dynamic_cast<const FormatDefinitionDatumBereich*>(
      metaDaten->getFormatDefinition(zustand->internerName(identifier.getPath())));
  if (format == nullptr) return QORDate(ungueltigesDatum(), false, false);
  const std::string& text = wert.getText();
  const std::string& trenner = format->getTrenner();
  // Searching for an empty separator would succeed at position 0 and leave an empty start, so it
  // is treated as not found.
  const std::size_t pos = trenner.empty() ? std::string::npos : text.find(trenner);
  std::string teil;
  if (!ende) {
    // Without a separator pos is npos and substr returns the whole text, so a single date serves
    // as the start. The end has nothing to read then and becomes an invalid date.
    teil = text.substr(0, pos);
  } else if (pos != std::string::npos) {
    teil = text.substr(pos + trenner.size());
  } else {
    return QORDate(ungueltigesDatum(), false, false);
  }
  try {
    return QORDate(parseDate(teil, format->getDatumsformat(), metaDaten->getVZ()), false, false);
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

QORDate RuntimeController::getDatumBereichAnfang(const RtInternalIdentifier& identifier) const {
  return datumBereich(identifier, false);
}

QORDate RuntimeController::getDatumBereichEnde(const RtInternalIdentifier& identifier) const {
  return datumBereich(identifier, true);
}

// --- comparisons -------------------------------------------------------------------

int RuntimeController::vergleicheZahl(Vergleichsoperator op, const QORRationalNumber& a,
                                      const QORRationalNumber& b) const {
  // Unlike the date and string comparisons, this leaves operands with flags to compareRational and
  // passes its answer on unchanged.
  return compareRational(op, a, b);
}

int RuntimeController::vergleicheDatum(Vergleichsoperator op, const QORDate& a, const QORDate& b) const {
  // A missing operand gives FALSCH for any operator, so a test for inequality does not hold
  // against a missing date either. The string comparisons below follow the same rule.
  if (a.isAbsent() || a.isUndetermined() || b.isAbsent() || b.isUndetermined()) return FALSCH;
  return compareDate(op, a.getDate(), b.getDate()) ? WAHR : FALSCH;
}

int RuntimeController::vergleicheString(Vergleichsoperator op, const QORString& a,
                                        const std::string& b) const {
  if (a.isUndetermined() || a.isAbsent()) return FALSCH;
  return compareString(op, a.getText(), b) ? WAHR : FALSCH;
}

int RuntimeController::vergleicheString(Vergleichsoperator op, const std::string& a,
                                        const std::string& b) const {
  return compareString(op, a, b) ? WAHR : FALSCH;
}

int RuntimeController::vergleicheString(Vergleichsoperator op, const QORString& a, const QORString& b) const {
  if (b.isUndetermined() || b.isAbsent()) return FALSCH;
  return vergleicheString(op, a, b.getText());
}

int RuntimeController::vergleicheStringMuster(Vergleichsoperator op, const QORString& a,
                                              const std::string& muster) const {
  // An empty value fails before the pattern is looked at, so it gives FALSCH for the negated
  // operator as well.
  if (a.isEmpty()) return FALSCH;
  const Pattern& pattern = getCachedPattern(muster, utf8());
  Matcher matcher(a.getText(), pattern);
  const bool passt = matcher.matches();
  return (op.getCode() == kVergleichNichtPasst ? !passt : passt) ? WAHR : FALSCH;
}

// True if, in a partial check, the operand spans instances that were not requested, so that a
// total over it would be misleading. Level 0 is the Usb and has its own test. With the mask {1, 1,
// 0}, an operand open on level 2 gives true; levels beyond the end of the mask are not tested.
bool RuntimeController::nichtVollAngefordert(const OperandIteration& operand) const {
  if (!zustand->istTeilpruefung()) return false;
  if (operand.usbOffen() && !zustand->istJedeUsbRelevant(operand.getName())) return true;
  for (std::size_t level = 1; level < operand.ebenen() && level < teilpruefungsmaske.size(); ++level) {
    if (operand.istOffen(level) && !teilpruefungsmaske[level]) return true;
  }
  return false;
}

// --- aggregation -----------------------------------------------------------------

QORRationalNumber RuntimeController::aggregiere(const IterationState& state, const Vorlagen& vorlagen,
                                                const BedingungsOperatorHelper::Combiner& combiner) const {
  // Folds the values of all operands with the combiner. erster tells it that akku holds no value
  // yet, and offen records that something was missing. For the values 3, none, 4 it is called with
  // 3 and erster true, then with 4 and erster false, and offen ends up true.
  QORRationalNumber akku;
  bool erster = true, offen = false;
  for (const RtIdentifierTemplate& vorlage : vorlagen) {
    // A single instance without a text level is found directly; its
    // iteration would bound nothing and yield just that instance.
    const std::string* konvertiert = nullptr;
    if (!vorlage.isWiederholbar() && !hatTextEbene(vorlage) &&
        findeOhneIdentifier(state, vorlage, false, konvertiert)) {
      // No test for evaluability is needed in this branch, since the direct lookup applies only
      // when everything is evaluable.
      if (konvertiert == nullptr || konvertiert->empty()) {
        offen = true;
        continue;
      }
      akku = combiner.kombiniere(akku, QORRationalNumber(*konvertiert), erster);
      erster = false;
      continue;
    }
    OperandIteration operand = operandFuer(vorlage, state);
    operand.begrenzeUsb(*zustand);
    // One operand that was requested only in part makes the whole result absent, and whatever was
    // combined before is dropped. The test comes before the data bounds, so such an operand is not
    // walked at all.
    if (nichtVollAngefordert(operand)) return QORRationalNumber::ABSENT;
    if (operand.begrenzeNachDaten(*zustand, teilpruefungsmaske, 1)) offen = true;
    for (OperandCursor c = operand.cursor(); c.hasNext();) {
      RtInternalIdentifier id = c.naechsterIdentifier();
      if (!id.getPath().empty() && id.getPath().front() == '/') {
        id = RtInternalIdentifier(zustand->internerName(id.getPath()), id.getIndizes(), id.getUsb());
      }
      // A single instance that cannot be evaluated also makes the whole result absent, unlike an
      // empty one, which only leaves the result open.
      if (!zustand->istInstanzAuswertbar(id, false)) return QORRationalNumber::ABSENT;
      const std::string& text = zustand->getWert(id);
      if (text.empty()) {
        offen = true;
        continue;
      }
      akku = combiner.kombiniere(akku, QORRationalNumber(text), erster);
      erster = false;
    }
  }
  // With nothing missing, the accumulated number is exact as it stands; for an empty operand list
  // that is the default number.
  if (!offen) return akku;
  // If something was missing, the number is only a bound, and the combiner knows in which
  // direction it may still move. If no value was found at all, erster is still true and the result
  // is open both ways.
  return QORRationalNumber(akku.getRationalNumber(), false, erster || combiner.offenNachOben(),
                           erster || combiner.offenNachUnten());
}

QORRationalNumber RuntimeController::summe(const IterationState& state, const Vorlagen& vorlagen) const {
  return aggregiere(state, vorlagen, BedingungsOperatorHelper::SummeCombiner());
}

QORRationalNumber RuntimeController::maxWert(const IterationState& state, const Vorlagen& vorlagen) const {
  return aggregiere(state, vorlagen, BedingungsOperatorHelper::MaxWertCombiner());
}

QORRationalNumber RuntimeController::minWert(const IterationState& state, const Vorlagen& vorlagen) const {
  return aggregiere(state, vorlagen, BedingungsOperatorHelper::MinWertCombiner());
}

// Elements go to the combiner with their flags, whereas aggregiere skips empty instances and
// tracks them itself. An empty list returns a default number. minWertListe works alike.
QORRationalNumber RuntimeController::maxWertListe(const std::vector<QORRationalNumber>& werte) const {
  const BedingungsOperatorHelper::MaxWertCombiner c;
  QORRationalNumber akku;
  for (std::size_t i = 0; i < werte.size(); ++i) akku = c.kombiniere(akku, werte[i], i == 0);
  return akku;
}

QORRationalNumber RuntimeController::minWertListe(const std::vector<QORRationalNumber>& werte) const {
  const BedingungsOperatorHelper::MinWertCombiner c;
  QORRationalNumber akku;
  for (std::size_t i = 0; i < werte.size(); ++i) akku = c.kombiniere(akku, werte[i], i == 0);
  return akku;
}

QORRationalNumber RuntimeController::anzahlGefuellt(const IterationState& state,
                                                    const Vorlagen& vorlagen) const {
  // Empty instances simply do not count here and leave the result exact. Only a range cut by the
  // data bounds opens it upwards, so 3 filled instances then mean "at least 3".
  std::int64_t anzahl = 0;
  bool offen = false;
  for (const RtIdentifierTemplate& vorlage : vorlagen) {
    OperandIteration operand = operandFuer(vorlage, state);
    // An open Usb level needs every Usb to have been requested. In a partial check where that is
    // not so, even a correct count of the visible instances would be too small, so the result is
    // absent.
    if (nichtVollAngefordert(operand) ||
        (operand.usbOffen() && zustand->istTeilpruefung() && zustand->istNichtJedeUsbAngefordert())) {
      return QORRationalNumber::ABSENT;
    }
    if (operand.begrenzeNachDaten(*zustand, teilpruefungsmaske, 0)) offen = true;
    for (OperandCursor c = operand.cursor(); c.hasNext();) {
      const int s = feldStatus(c.naechsterIdentifier());
      if (s == kNichtAuswertbar) return QORRationalNumber::ABSENT;
      if (s == kGefuellt) ++anzahl;
    }
  }
  return QORRationalNumber(RationalNumber(anzahl), false, offen, false);
}

namespace {

// Common loop of both anzahlMitWert forms, which differ only in gleich. An empty instance opens
// the result upwards, as it could still hold the value: for "A" against A, empty, B, A the answer
// is 2 or more. One instance that cannot be evaluated makes the result absent.
template <class Gleich>
QORRationalNumber zaehleMitWert(const RuntimeController& ctx, const ValidierungsZustand& zustand,
                                const IterationState& state, const RuntimeController::Vorlagen& vorlagen,
                                Gleich gleich) {
  std::int64_t anzahl = 0;
  bool offen = false;
  for (const RtIdentifierTemplate& vorlage : vorlagen) {
    OperandIteration operand = operandFuer(vorlage, state);
    if (operand.begrenzeNachDaten(zustand, ctx.getTeilpruefungsmaske(), 0)) offen = true;
    for (OperandCursor c = operand.cursor(); c.hasNext();) {
      const RtInternalIdentifier id = c.naechsterIdentifier();
      const int s = ctx.feldStatus(id);
      if (s == RuntimeController::kNichtAuswertbar) return QORRationalNumber::ABSENT;
      if (s == RuntimeController::kLeer) {
        offen = true;
      } else if (gleich(zustand.getWert(id))) {
        ++anzahl;
      }
    }
  }
  return QORRationalNumber(RationalNumber(anzahl), false, offen, false);
}

}  // namespace

// Compares the stored text exactly, so two spellings of one number are different values here; the
// form taking a number parses each text first and compares by value.
QORRationalNumber RuntimeController::anzahlMitWert(const IterationState& state, const Vorlagen& vorlagen,
                                                   const std::string& wert) const {
  return zaehleMitWert(*this, *zustand, state, vorlagen, [&](const std::string& w) { return w == wert; });
}

QORRationalNumber RuntimeController::anzahlMitWert(const IterationState& state, const Vorlagen& vorlagen,
                                                   const QORRationalNumber& wert) const {
  return zaehleMitWert(*this, *zustand, state, vorlagen,
                       [&](const std::string& w) { return QORRationalNumber(w) == wert; });
}

// Counts the instances stored for exactly this Usb; 0 is not a wildcard here as it is in
// existiertContainerInstanz. An unknown container or Usb gives 0. The number is open upwards, and
// a partial check gives no count at all.
QORRationalNumber RuntimeController::anzahlInstanzen(const std::string& container, int usb) const {
  if (zustand->istTeilpruefung()) return QORRationalNumber::ABSENT;
  const ValidierungsZustand::UsbInstanzen* teil = zustand->getDatenteilInstanzen(container);
  std::int64_t n = 0;
  if (teil != nullptr) {
    const auto it = teil->find(usb);
    if (it != teil->end()) n = static_cast<std::int64_t>(it->second.size());
  }
  return QORRationalNumber(RationalNumber(n), false, true, false);
}

// Uses the highest Usb as the count, so gaps are included: if only 1 and 3 have data, the answer
// is 3.
QORRationalNumber RuntimeController::anzahlUsb() const {
  if (zustand->istTeilpruefung()) return QORRationalNumber::ABSENT;
  return QORRationalNumber(zustand->getHoechsteUsb(), false, true, false);
}

// Looks for a value that occurs twice across all operands, ignoring instances that are not filled.
// Texts and numbers are collected apart, so a text is not held equal to a number.
int RuntimeController::doppelterWert(const IterationState& state, const Vorlagen& vorlagen) const {
  std::set<std::string> texte;
  std::vector<QORRationalNumber> zahlen;
  return fuerJedeInstanz(state, vorlagen,
                         [&](const RtInternalIdentifier& id) {
                           if (feldStatus(id) != kGefuellt) return false;
                           const std::string& wert = zustand->getWert(id);
                           const IFormatDefinition* f =
                               metaDaten->getFormatDefinition(zustand->internerName(id.getPath()));
                           // Fields whose format type is 0 are compared as numbers, so that two
                           // spellings of one number count as a duplicate; a field without a
                           // format is compared as text. insert reports false in second when the
                           // text was there already.
                           if (f == nullptr || f->getTyp() != 0) return !texte.insert(wert).second;
                           const QORRationalNumber zahl(wert);
                           if (std::find(zahlen.begin(), zahlen.end(), zahl) != zahlen.end()) return true;
                           zahlen.push_back(zahl);
                           return false;
                         })
             ? WAHR
             : FALSCH;
}

// Each pair spans a range from the start of its first identifier to the end of its second, under
// the name of the first. The range is not cut by the data, so every instance in it is visited and
// the count is exact, without an open flag.
QORRationalNumber RuntimeController::anzahlGefuellt(
    const IterationState& state,
    const std::vector<std::pair<RtInternalIdentifier, RtInternalIdentifier>>& bereiche) const {
  std::int64_t anzahl = 0;
  for (const auto& bereich : bereiche) {
    const std::unique_ptr<IterationInterval> von = makeIterationInterval(bereich.first, state);
    const std::unique_ptr<IterationInterval> bis = makeIterationInterval(bereich.second, state);
    const IterationInterval intervall(von->getFrom(), bis->getTo());
    for (IterationCursor c(intervall); c.hasNext();) {
      const RtInternalIdentifier id(bereich.first.getPath(), c.next().getIndizes(), "",
                                    IdentifierQualifier());
      const int s = feldStatus(id);
      if (s == kNichtAuswertbar) return QORRationalNumber::ABSENT;
      if (s == kGefuellt) ++anzahl;
    }
  }
  return QORRationalNumber(RationalNumber(anzahl), false, false, false);
}

// Lists the instances of all operands in order, so that rows can be paired by position. offen is
// only ever set to true, so the caller must initialise it and may share it between calls.
std::vector<RtInternalIdentifier> RuntimeController::instanzen(const IterationState& state,
                                                               const Vorlagen& vorlagen, bool& offen) const {
  std::vector<RtInternalIdentifier> ergebnis_;
  for (const RtIdentifierTemplate& vorlage : vorlagen) {
    if (!vorlage.isWiederholbar()) {
      ergebnis_.push_back(bildeFeldIdentifier(state, vorlage));
      continue;
    }
    OperandIteration operand = operandFuer(vorlage, state);
    if (operand.begrenzeNachDaten(*zustand, teilpruefungsmaske, 0)) offen = true;
    for (OperandCursor c = operand.cursor(); c.hasNext();) ergebnis_.push_back(c.naechsterIdentifier());
  }
  return ergebnis_;
}

// Collects the filled values of a set. FALSCH means that an instance could not be evaluated; werte
// may then be partly filled and should not be used. Empty instances do not fail but mark the set
// as incomplete.
int RuntimeController::sammleMenge(const IterationState& state, const Vorlagen& menge,
                                   std::vector<std::string>& werte, bool& unvollstaendig) const {
  for (const RtInternalIdentifier& id : instanzen(state, menge, unvollstaendig)) {
    const int s = feldStatus(id);
    if (s == kNichtAuswertbar) return FALSCH;
    if (s == kLeer) {
      unvollstaendig = true;
    } else {
      werte.push_back(zustand->getWert(id));
    }
  }
  return WAHR;
}

// For the values A, B and the set A, empty: one in the set holds through A, one not in the set
// holds through B, both as WAHR_UNBESTIMMT since the set is incomplete, and all in the set is
// FALSCH because of B.
int RuntimeController::mengenTest(const IterationState& state, const Vorlagen& werte, const Vorlagen& menge,
                                  int art) const {
  std::vector<std::string> inhalt;
  bool unvollstaendig = false;
  if (sammleMenge(state, menge, inhalt, unvollstaendig) == FALSCH) return FALSCH;
  bool offen = false;
  bool einerDrin = false, einerNicht = false;
  for (const RtInternalIdentifier& id : instanzen(state, werte, offen)) {
    // Unlike on the side of the set, an instance that cannot be evaluated is skipped here just as
    // an empty one is.
    if (feldStatus(id) != kGefuellt) continue;
    const bool drin = std::find(inhalt.begin(), inhalt.end(), zustand->getWert(id)) != inhalt.end();
    (drin ? einerDrin : einerNicht) = true;
  }
  // The test for all asks only that no filled value lies outside the set, so it also holds when
  // there is no filled value; the other two need a witness and fail then.
  const bool gilt = art == kEinerInMenge ? einerDrin : art == kEinerNichtInMenge ? einerNicht : !einerNicht;
  if (!gilt) return FALSCH;
  return unvollstaendig ? WAHR_UNBESTIMMT : WAHR;
}

int RuntimeController::wertInMenge(const IterationState& state, const Vorlagen& werte,
                                   const Vorlagen& menge) const {
  return mengenTest(state, werte, menge, kEinerInMenge);
}

int RuntimeController::wertNichtInMenge(const IterationState& state, const Vorlagen& werte,
                                        const Vorlagen& menge) const {
  return mengenTest(state, werte, menge, kEinerNichtInMenge);
}

int RuntimeController::alleWerteInMenge(const IterationState& state, const Vorlagen& werte,
                                        const Vorlagen& menge) const {
  return mengenTest(state, werte, menge, kAlleInMenge);
}

namespace {

// Folds the row results: any FALSCH wins, then any WAHR_UNBESTIMMT.
int zeilenErgebnis(const std::vector<int>& zeilen) {
  // Without any rows the result stays WAHR.
  int ergebnis = WAHR;
  for (int z : zeilen) {
    if (z == FALSCH) return FALSCH;
    if (z == WAHR_UNBESTIMMT) ergebnis = WAHR_UNBESTIMMT;
  }
  return ergebnis;
}

// Row n of one list against row n of the other; a row that only one list
// has counts as empty.
template <class Vergleich>
int zeilenweise(const std::vector<RtInternalIdentifier>& a, const std::vector<RtInternalIdentifier>& b,
                Vergleich vergleich) {
  // Only the rows both lists have are compared, and any surplus adds one WAHR_UNBESTIMMT however
  // long it is. Three rows against five give WAHR_UNBESTIMMT if the three hold, and FALSCH if one
  // of them fails.
  std::vector<int> zeilen;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) zeilen.push_back(vergleich(a[i], b[i]));
  if (a.size() != b.size()) zeilen.push_back(WAHR_UNBESTIMMT);
  return zeilenErgebnis(zeilen);
}

}  // namespace

int RuntimeController::zeilenVergleich(const IterationState& state, const Vorlagen& links,
                                       const Vorlagen& rechts, Vergleichsoperator op) const {
  // Rows are paired by their position in the two lists, not by their indices, so both operands
  // should list their instances in the same order.
  bool offen = false;
  return zeilenweise(instanzen(state, links, offen), instanzen(state, rechts, offen),
                     [&](const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
                       return static_cast<int>(compareRational(op, getZahlWert(a), getZahlWert(b)));
                     });
}

int RuntimeController::zeilenVergleich(const IterationState& state, const Vorlagen& links,
                                       const QORRationalNumber& wert, Vergleichsoperator op) const {
  bool offen = false;
  // Every row is compared with the same value; without any instance the result is WAHR.
  std::vector<int> zeilen;
  for (const RtInternalIdentifier& id : instanzen(state, links, offen)) {
    zeilen.push_back(compareRational(op, getZahlWert(id), wert));
  }
  return zeilenErgebnis(zeilen);
}

int RuntimeController::zeilenVergleichText(const IterationState& state, const Vorlagen& links,
                                           const Vorlagen& rechts, Vergleichsoperator op) const {
  bool offen = false;
  return zeilenweise(instanzen(state, links, offen), instanzen(state, rechts, offen),
                     [&](const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
                       return vergleicheString(op, getStringWert(a), getStringWert(b));
                     });
}

// --- rounding on instances ---------------------------------------------------------

QORRationalNumber RuntimeController::rundeAuf(const IterationState& state,
                                              const RtIdentifierTemplate& vorlage, int stellen) const {
  // Rounding and abs work on what getZahl returns, so a missing value reaches QORRationalNumber
  // with its flags and not as a plain 0.
  return getZahl(state, vorlage).rundeAuf(stellen);
}
QORRationalNumber RuntimeController::rundeAb(const IterationState& state, const RtIdentifierTemplate& vorlage,
                                             int stellen) const {
  return getZahl(state, vorlage).rundeAb(stellen);
}
QORRationalNumber RuntimeController::runde(const IterationState& state, const RtIdentifierTemplate& vorlage,
                                           int stellen) const {
  return getZahl(state, vorlage).runde(stellen);
}
QORRationalNumber RuntimeController::abs(const IterationState& state,
                                         const RtIdentifierTemplate& vorlage) const {
  return getZahl(state, vorlage).abs();
}

// --- sets ----------------------------------------------------------------------------

int RuntimeController::wertInListe(const QORRationalNumber& wert,
                                   const std::vector<QORRationalNumber>& liste) const {
  // Asks for a certain hit, so open and absent elements are ignored. This is not the opposite of
  // wertNichtInListe: for 5 against 3 and an open number, this gives FALSCH and the other
  // WAHR_UNBESTIMMT.
  if (!bestimmt(wert)) return FALSCH;
  for (const QORRationalNumber& e : liste) {
    if (bestimmt(e) && e == wert) return WAHR;
  }
  return FALSCH;
}

int RuntimeController::wertInListe(const QORString& wert, const std::vector<QORString>& liste) const {
  if (wert.isUndetermined() || wert.isAbsent()) return FALSCH;
  return std::find(liste.begin(), liste.end(), wert) != liste.end() ? WAHR : FALSCH;
}

int RuntimeController::wertNichtInListe(const QORRationalNumber& wert,
                                        const std::vector<QORRationalNumber>& liste) const {
  // An unknown value proves nothing in either direction, so both list tests answer FALSCH for it.
  if (!bestimmt(wert)) return FALSCH;
  bool unbeschraenkt = false;
  for (const QORRationalNumber& e : liste) {
    if (e.isAbsent()) return FALSCH;
    // Only remembered and not returned at once, because a later element may be equal to the value
    // or absent, and either makes the result FALSCH.
    if (e.isUnbounded()) {
      unbeschraenkt = true;
    } else if (e == wert) {
      return FALSCH;
    }
  }
  return unbeschraenkt ? WAHR_UNBESTIMMT : WAHR;
}

int RuntimeController::wertNichtInListe(const QORString& wert, const std::vector<QORString>& liste) const {
  if (wert.isUndetermined() || wert.isAbsent()) return FALSCH;
  // The whole list is searched for an equal element first, so that a missing entry near the front
  // cannot hide a match further back.
  if (std::find(liste.begin(), liste.end(), wert) != liste.end()) return FALSCH;
  for (const QORString& e : liste) {
    if (e.isAbsent()) return FALSCH;
    if (e.isUndetermined()) return WAHR_UNBESTIMMT;
  }
  return WAHR;
}

// --- dates ---------------------------------------------------------------------------

int RuntimeController::datumGegeben(const QORDate& datum) const {
  return !datum.getDate().is_not_a_date() && !datum.isAbsent() && !datum.isUndetermined() ? WAHR : FALSCH;
}

// Not the plain opposite of datumGegeben, since an absent date gives FALSCH in both. An
// undetermined date gives WAHR_UNBESTIMMT, and an invalid one with clear flags, as getDatumWert
// returns for a field without a date format, gives WAHR.
int RuntimeController::datumNichtGegeben(const QORDate& datum) const {
  if (!datum.getDate().is_not_a_date() || datum.isAbsent()) return FALSCH;
  return datum.isUndetermined() ? WAHR_UNBESTIMMT : WAHR;
}

QORDate RuntimeController::datumAusTeilen(const QORRationalNumber& tag, const QORRationalNumber& monat,
                                          const QORRationalNumber& jahr) const {
  const bool unbestimmt = tag.isUnbounded() || monat.isUnbounded() || jahr.isUnbounded();
  const bool abwesend = tag.isAbsent() || monat.isAbsent() || jahr.isAbsent();
  int t = 0, m = 0, j = 0;
  // A part that is known but not whole, such as day 1.5, leads to an invalid date with both flags
  // clear, so datumNichtGegeben answers WAHR for it. Missing parts set the matching flag instead.
  if (!bestimmt(tag) || !bestimmt(monat) || !bestimmt(jahr) || !alsGanzeZahl(tag, t) ||
      !alsGanzeZahl(monat, m) || !alsGanzeZahl(jahr, j)) {
    return QORDate(ungueltigesDatum(), unbestimmt, abwesend);
  }
  return QORDate(makeDate(t, m, j), unbestimmt, abwesend);
}

QORDate RuntimeController::datumAusTeilen(const QORRationalNumber& tag, const QORRationalNumber& monat,
                                          const QORRationalNumber& jahrhundert,
                                          const QORRationalNumber& jahr) const {
  // Century and year of the century are joined first: 20 and 24 become 20 * 100 + 24 = 2024. Flags
  // on either part travel through the arithmetic and are judged by the form with three parts.
  const QORDate d =
      datumAusTeilen(tag, monat, jahrhundert * QORRationalNumber(100, false, false, false) + jahr);
  return d;
}

QORRationalNumber RuntimeController::datumDifferenz(const QORDate& von, const QORDate& bis,
                                                    int einheit) const {
  return dateDifference(von, bis, einheit);
}

QORRationalNumber RuntimeController::datumTeil(const QORDate& datum, int einheit) const {
  return datePart(datum, einheit);
}

// Compares each range with those collected so far and stops at the first overlap, across all
// operands. Instances that are not filled, or whose text lacks a valid start or end, are left out.
int RuntimeController::zeitraeumeUeberlappen(const IterationState& state, const Vorlagen& vorlagen) const {
  std::vector<std::pair<boost::gregorian::date, boost::gregorian::date>> bereiche;
  return fuerJedeInstanz(state, vorlagen,
                         [&](const RtInternalIdentifier& id) {
                           if (feldStatus(id) != kGefuellt) return false;
                           const boost::gregorian::date von = getDatumBereichAnfang(id).getDate();
                           const boost::gregorian::date bis = getDatumBereichEnde(id).getDate();
                           if (von.is_not_a_date() || bis.is_not_a_date()) return false;
                           for (const auto& b : bereiche) {
                             // Both ends belong to the range, so 1 to 10 January and 10 to 20
                             // January overlap on the 10th.
                             if (von <= b.second && b.first <= bis) return true;
                           }
                           bereiche.emplace_back(von, bis);
                           return false;
                         })
             ? WAHR
             : FALSCH;
}

// --- containers ----------------------------------------------------------------------

int RuntimeController::existiertContainer(const std::string& name, int index, int usb) const {
  // The default template has no levels, so it cannot redirect the index to the state and a
  // positive index is used as given.
  return existiertContainerInstanz(name, index, usb, IterationState(), RtIdentifierTemplate());
}

// For index and usb, 0 is a wildcard: both 0 ask for any instance at all, usb 0 for the index
// under any Usb, and index 0 for any entry of that Usb. The index is taken from the state only
// when a Usb is given.
int RuntimeController::existiertContainerInstanz(const std::string& name, int index, int usb,
                                                 const IterationState& state,
                                                 const RtIdentifierTemplate& vorlage) const {
  const ValidierungsZustand::UsbInstanzen* teil = zustand->getDatenteilInstanzen(name);
  if (teil == nullptr || teil->empty()) return FALSCH;
  if (index == 0 && usb == 0) return WAHR;
  if (usb == 0) {
    return std::any_of(teil->begin(), teil->end(), [&](const auto& e) { return e.second.count(index) != 0; })
               ? WAHR
               : FALSCH;
  }
  const auto it = teil->find(usb);
  if (it == teil->end()) return FALSCH;
  if (index == 0) return WAHR;
  int aufgeloest = index;
  // A template open on its first level overrides the index passed in. With state {2, 3} the
  // instance looked for is then 3, since entry 0 belongs to the Usb.
  const bool ausZustand = index == kAusZustand || (!vorlage.getIntervalle().empty() &&
                                                   vorlage.getIntervalle().front().getFrom() == kAusZustand);
  if (ausZustand) {
    // Entry 1 is read below, so a shorter state would be read past its end. The error is a
    // std::runtime_error, the only kind that may arise inside a rule.
    if (state.getIndizes().size() < 2) {
      throw std::runtime_error(
          "Fehlerhafter Aufruf: der Iterationszustand hat keinen Index fuer die Instanz von " + name);
    }
    aufgeloest = state.getIndizes()[1];
  }
  return it->second.count(aufgeloest) != 0 ? WAHR : FALSCH;
}

int RuntimeController::existiertContainerNicht(const std::string& name, int index, int usb,
                                               const IterationState& state,
                                               const RtIdentifierTemplate& vorlage) const {
  // In a partial check a container may be missing only because it was not requested, so its
  // absence is not reported. Otherwise the answer is WAHR_UNBESTIMMT, as it rests on missing data.
  if (zustand->istTeilpruefung()) return FALSCH;
  return existiertContainerInstanz(name, index, usb, state, vorlage) == FALSCH ? WAHR_UNBESTIMMT : FALSCH;
}

int RuntimeController::instanzLuecke(const std::string& container, int usb) const {
  if (zustand->istTeilpruefung()) return FALSCH;
  const ValidierungsZustand::UsbInstanzen* teil = zustand->getDatenteilInstanzen(container);
  if (teil == nullptr) return FALSCH;
  const auto it = teil->find(usb);
  if (it == teil->end() || it->second.empty()) return FALSCH;
  // The set is ordered and without duplicates, so numbers running from 1 have a highest entry
  // equal to their count. {1, 2, 3} gives 3 and 3, no gap; {1, 2, 4} gives 4 against 3, a gap.
  // rbegin needs the test for an empty set above.
  return *it->second.rbegin() != static_cast<int>(it->second.size()) ? WAHR_UNBESTIMMT : FALSCH;
}

int RuntimeController::usbLuecke(const std::string& container) const {
  if (zustand->istTeilpruefung()) return FALSCH;
  const ValidierungsZustand::UsbInstanzen* teil = zustand->getDatenteilInstanzen(container);
  if (teil == nullptr) return FALSCH;
  std::set<int> extern_;
  for (const auto& eintrag : *teil) {
    // Entries with a Usb of 0 or less have no place in the numbering and would distort the count.
    if (eintrag.first <= 0) continue;
    // The gap is judged in external numbers, and the set merges entries with the same one.
    // External 1 and 3 give 3 against a count of 2, hence a gap, while 1, 1 and 2 give none.
    extern_.insert(
        zustand->getUsbNummerierung().zuExtern(RtInternalIdentifier(container, {}, eintrag.first)));
  }
  if (extern_.empty()) return FALSCH;
  return *extern_.rbegin() != static_cast<int>(extern_.size()) ? WAHR_UNBESTIMMT : FALSCH;
}

// Finds a filled row that follows an empty one. The last entry of the state is the row: for {1, 3}
// the operands are resolved again at {1, 2}. Row 1 has no predecessor, so it gives FALSCH.
int RuntimeController::zeilenNichtAufsteigend(const IterationState& state, const Vorlagen& vorlagen) const {
  if (logger->isDebugEnabled()) logger->debug("zeilenNichtAufsteigend");
  const IterationState::Indizes& z = state.getIndizes();
  if (z.empty() || z.back() == 1) return FALSCH;
  if (mindestensEinerGefuellt(state, vorlagen) == FALSCH) return FALSCH;
  std::vector<int> vorher = z;
  --vorher.back();
  const IterationState vorige(vorher, state.getText());
  // The same strict test as in alleLeer: a previous row with an instance that cannot be evaluated
  // does not count as empty and gives FALSCH.
  const bool alleLeerVorher = !fuerJedeInstanz(
      vorige, vorlagen, [&](const RtInternalIdentifier& id) { return feldStatusStrikt(id) != kLeer; });
  return alleLeerVorher ? WAHR_UNBESTIMMT : FALSCH;
}

// On false the reason has already been reported, and the caller has to leave the rule without
// evaluating it.
bool RuntimeController::pruefeUsbIndexFelder() {
  if (!zustand->getUsbNummerierung().hatKonflikt()) return true;
  regelNichtAusgewertet(
      "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.");
  return false;
}

// --- timing and log --------------------------------------------------------------------

ValidationLogger::Zeitpunkt RuntimeController::startZeit() const { return logger->startZeit(); }

void RuntimeController::logRegelDauer(const std::string& regel, int index,
                                      const ValidationLogger::Zeitpunkt& start) const {
  logger->logRegelDauer(regel, index, start);
}

void RuntimeController::logRegelDauer(const char* regel, int index,
                                      const ValidationLogger::Zeitpunkt& start) const {
  // The test for trace comes first so that the literal name is turned into a std::string only when
  // it is really logged.
  if (logger->isTraceEnabled()) logger->logRegelDauer(regel, index, start);
}

void RuntimeController::logGeprueft(const std::string& regel) const { logger->logGeprueft(regel); }

}  // namespace briselrules_35_0
