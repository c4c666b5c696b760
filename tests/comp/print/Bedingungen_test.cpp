// The print conditions over the states that decide them: data-set service,
// global store, the print variables there and the current item, with every
// log line and its level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"
#include "host/print2/PrintException.h"
#include "host/print2/PrintVariables.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/RecordingPrintLog.h"

namespace tavo::print2 {
namespace {

using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;
using Log = std::vector<PrintLogZeile>;

// Log lines are compared as whole strings, so this text has to match the condition's message
// character for character. Rows pair it with level 4 and the answer false, and it is expected when
// the case registers no data-set service.
const std::string kDienst =
    "Kann Service DataSetServiceTavoData zum Zugriff auf TavoData nicht auffinden - Bedingung wird ignoriert";
// Expected at level 4 once the global store has been taken away. The answer beside it varies:
// hatKennzahl_istSachbereichswechsel gives false, while hatKennzahl_keinSachbereichswechsel with
// an item holding "81" gives true, because it negates a change that could not be established.
const std::string kSpeicher =
    "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung wird ignoriert!";
// Adjacent literals are joined without a separator, so the blank before the closing quote of the
// first part belongs to the message. The line is expected both when the mode variable is unset and
// when it holds "unbekannt", so an unrecognised value counts as no information.
const std::string kBetriebsmodus =
    "Es liegt keine Information ueber den Betriebsmodus vor - wird ignoriert bzw. es wird davon ausgegangen, "
    "dass fuer FA bestimmt ist";
// Expected together with the line above when no variable is set at all. The row with mode
// "unbekannt" and print mode 0 expects the first line alone and the answer true, so the signature
// is not asked about on that path.
const std::string kSigniert =
    "Es liegt keine Information vor, ob der Steuerfall signiert ist - wird ignoriert bzw. es wird davon "
    "ausgegangen, dass fuer FA bestimmt ist";
// The trailing blank is part of the logged text; trimming it would fail each row that expects this
// line.
const PrintLogZeile kKz{1, "eine kennzahl vorhanden "};
// Stands for a missing item. An item that exists but has no Kennzahl is a different case: those
// rows expect no line at all.
const PrintLogZeile kKeineDaten{1, "keine Daten vorhanden"};
// Expected when the last-Sachbereich variable is unset while the item has one. That counts as a
// change, so the istSachbereichswechsel rows answer true with this line and the
// keinSachbereichswechsel row answers false.
const PrintLogZeile kKeinVorgaenger{1, "Kein vorangangener Sachbereich"};
const PrintLogZeile kMzi1{1, "Mzi ist 1"};

// Selects what the service holds: no item at all, a plain DataField, or the derived
// DataItemDataField. The split matters because the USB is set on the derived type alone, and the
// USB conditions throw for a plain DataField once they need it.
enum class Art { Kein, Alt, Neu };

// An aggregate filled by position, with defaults for whatever is left off. {Art::Neu, "81",
// nullptr, 0, 3} has Kennzahl "81", no Sachbereich, no Mzi and USB 3. A new member belongs at the
// end, since one in the middle would shift the values of the rows. The const char* members keep
// the type usable in constexpr constants.
struct Item {
  Art art = Art::Kein;
  // Null leaves the Kennzahl unset, which is not the same as setting an empty string.
  const char* kz = nullptr;
  const char* sb = nullptr;
  int mzi = 0;  // 0: none
  // The default is the value for which "hat kein USB" is expected; 0 and 3 both expect "hat USB",
  // so zero counts as present. It has an effect for Art::Neu only, as baue ignores it otherwise.
  int usb = -2;
};

// No item: the service is still registered but is handed a null pointer.
constexpr Item kKeinItem{};
// An item that exists with neither Kennzahl, Sachbereich nor Mzi, for the paths that get past the
// check for data and then find nothing.
constexpr Item kNeu{Art::Neu};
constexpr Item kNeuKz{Art::Neu, "81"};

// One row of the table, also filled by position. The two neighbouring int members are easy to
// swap: in "-1, 1" the print mode is unset and the field counter is 1.
struct Case {
  const char* bedingung;
  // When false, the item of the row is not even built, so whatever it describes has no influence
  // on the answer.
  bool dienst;
  // When false, the store is removed after texte and the two numbers were written to it, so those
  // values are lost to the condition as well.
  bool global;
  std::vector<std::pair<std::string, std::string>> texte;  // scope-1 strings
  // The sentinel is negative because 0 is a real value that one row sets.
  int druckmodus;                                          // -1: unset
  int feldMitKz;                                           // -1: unset
  Item item;
  // Null means setParameters is not called. "nein" does set the parameter, and is expected to
  // answer just as if it were unset.
  const char* negiert;  // parameter, null: unset
  bool erwartet;
  // The complete expected log in order. An empty list is a claim too: the condition must write
  // nothing.
  Log log;
};

// Maps the name used in the table to a new condition object. Each call creates its own, so a
// "negiert" parameter set for one row cannot carry over to the next. The returned smart pointer
// takes over the raw pointer from the factory.
BaseIntrusivePtr<formatting::finder::FormatConditionalAssignmentPredicate> erzeuge(const std::string& name) {
  // Built on the first call and reused afterwards. The explicit std::function type is needed
  // because each lambda returns a pointer to a different class, converted to the common base on
  // the call. A condition added to the table needs an entry here too.
  static const std::map<std::string,
                        std::function<formatting::finder::FormatConditionalAssignmentPredicate*()>>
      klassen{
          {"nichtFuerFABestimmt", [] { return new Bedingung_nichtFuerFABestimmt; }},
          {"hatKennzahl_istErstesFeld", [] { return new Bedingung_hatKennzahl_istErstesFeld; }},
          {"hatKennzahl_istSachbereichswechsel",
           [] { return new Bedingung_hatKennzahl_istSachbereichswechsel; }},
          {"hatKennzahl_keinSachbereichswechsel",
           [] { return new Bedingung_hatKennzahl_keinSachbereichswechsel; }},
          {"hatMZI_1", [] { return new Bedingung_hatMZI_1; }},
          {"hatMZI_1_istSachbereichswechsel", [] { return new Bedingung_hatMZI_1_istSachbereichswechsel; }},
          {"hatUSB", [] { return new Bedingung_hatUSB; }},
          {"hatUSB_hatKennzahl", [] { return new Bedingung_hatUSB_hatKennzahl; }},
          {"hatUSB_hatMZI_1_istSachbereichswechsel",
           [] { return new Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel; }},
          {"mitSendAuthVersendet", [] { return new Bedingung_mitSendAuthVersendet; }},
          {"istFZDoderKEeU", [] { return new Bedingung_istFZDoderKEeU; }},
      };
  // An unknown name throws std::out_of_range, so a typing error in a row ends the test instead of
  // yielding a null condition.
  return klassen.at(name)();
}

// Builds the item from its description and sets just those properties the description supplies, so
// that "unset" reaches the conditions as truly unset.
BaseIntrusivePtr<DataField> baue(const Item& i) {
  BaseIntrusivePtr<DataField> f;
  // Returns the null pointer, which werte still passes to the service as the current item.
  if (i.art == Art::Kein) return f;
  if (i.art == Art::Alt) {
    f.reset(new DataField);
  } else {
    // Held by its own type first, because setUntersachbereich has to be called before the pointer
    // is converted to the base type.
    BaseIntrusivePtr<DataItemDataField> neu(new DataItemDataField);
    neu->setUntersachbereich(i.usb);
    f = neu;
  }
  f->setKennung("/USt2A/Umsaetze/3003304");
  if (i.kz != nullptr) f->setKennzahl(i.kz);
  if (i.sb != nullptr) f->setSachbereich(i.sb);
  // Zero skips the call, which is what lets kNeu produce the line "kein Mzi"; a stored 2 gives
  // false without any line.
  if (i.mzi != 0) f->setMzi(i.mzi);
  return f;
}

// A rendering state as the case describes it, and the condition's answer.
bool werte(const Case& c, const char* name = nullptr) {
  // A fresh state for each call keeps variables and services of one case out of the next.
  FormatState state;
  if (c.dienst) {
    // The service is registered first and then receives the item, which may be null.
    ust_test::registriereDienst(state, nullptr)->setCurrentDataItem(baue(c.item));
  }
  BaseIntrusivePtr<FormatStateVariables> global;
  // Fetches the store of scope 1, the same number the missing-store message names. It must happen
  // while the store is still attached.
  state.getVariables(global, 1);
  for (const auto& [n, w] : c.texte) global->setStringVariable(n, w);
  // The key comes from the accessor instead of a literal, so the test follows the key if its text
  // changes.
  if (c.druckmodus >= 0) global->setIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), c.druckmodus);
  if (c.feldMitKz >= 0) global->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), c.feldMitKz);
  // Comes after the writes, since these need the store. Detaching it last means even a row with
  // texte, such as istFZDoderKEeU with "FZD", must answer false and log kSpeicher.
  if (!c.global) state.setGlobalVariables({});
  auto bedingung = erzeuge(name != nullptr ? name : c.bedingung);
  // Must precede evaluate, or the condition would answer without the negation.
  if (c.negiert != nullptr) bedingung->setParameters({{"negiert", c.negiert}});
  // Exceptions pass through to the caller; the test of the refused items relies on that.
  return bedingung->evaluate(state, nullptr);
}

// Rows use this key to place the Sachbereich of the previous item in the store. With "11" stored
// and an item at "12", a change is found and both values are logged; with "11" on both sides just
// the stored one is logged and no change is found.
const std::string kLetzterSb = getContext_KEY_LETZTER_SB();

// Checks answer and log together, because many rows share the answer false and differ only in why.
// The log also proves the order of the checks: with both service and store missing, a single line
// names whichever is asked for first. nichtFuerFABestimmt then reports the store, hatUSB the
// service.
TEST(Bedingungen, TruthTableWithLogLines) {
  // Rows with print mode 2 turn on the signature: "client" with "nein" gives false, with "ja"
  // true. With mode 1 the document type decides: "FZD" gives false, "KEeU" and an empty type true.
  // For mitSendAuthVersendet the date counts by being set, not by its content: an empty date with
  // "ja" gives true, a missing one false.
  const Case cases[] = {
      // nichtFuerFABestimmt: store before service.
      {"nichtFuerFABestimmt", false, false, {}, -1, -1, kKeinItem, nullptr, false, {{4, kSpeicher}}},
      {"nichtFuerFABestimmt", false, true, {}, -1, -1, kKeinItem, nullptr, false, {{4, kDienst}}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "server"}},
       1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "client"}, {"export.dokument.typ", ""}},
       1,
       -1,
       kKeinItem,
       nullptr,
       true,
       {}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "client"}, {"export.steuerfall.istSigniert", "nein"}},
       2,
       -1,
       kKeinItem,
       nullptr,
       false,
       {}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "client"}, {"export.steuerfall.istSigniert", "ja"}},
       2,
       -1,
       kKeinItem,
       nullptr,
       true,
       {}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "client"}, {"export.dokument.typ", "FZD"}},
       1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "client"}, {"export.dokument.typ", "KEeU"}},
       1,
       -1,
       kKeinItem,
       nullptr,
       true,
       {}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {},
       -1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {{4, kBetriebsmodus}, {4, kSigniert}}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "unbekannt"}},
       0,
       -1,
       kKeinItem,
       nullptr,
       true,
       {{4, kBetriebsmodus}}},
      {"nichtFuerFABestimmt",
       true,
       true,
       {{"export.tavoprint.betriebsmodus", "client"}, {"export.steuerfall.istSigniert", "ja"}},
       -1,
       -1,
       kKeinItem,
       nullptr,
       true,
       {}},
      // hatKennzahl_istErstesFeld: store before service, then the counter.
      {"hatKennzahl_istErstesFeld", false, false, {}, -1, 1, kNeuKz, nullptr, false, {{4, kSpeicher}}},
      {"hatKennzahl_istErstesFeld", false, true, {}, -1, 1, kNeuKz, nullptr, false, {{4, kDienst}}},
      {"hatKennzahl_istErstesFeld", true, true, {}, -1, 1, kNeuKz, nullptr, true, {kKz}},
      {"hatKennzahl_istErstesFeld", true, true, {}, -1, 2, kNeuKz, nullptr, false, {}},
      {"hatKennzahl_istErstesFeld", true, true, {}, -1, -1, kNeuKz, nullptr, false, {}},
      {"hatKennzahl_istErstesFeld", true, true, {}, -1, 1, kKeinItem, nullptr, false, {kKeineDaten}},
      {"hatKennzahl_istErstesFeld", true, true, {}, -1, 1, kNeu, nullptr, false, {}},
      // hatKennzahl_istSachbereichswechsel: service first.
      {"hatKennzahl_istSachbereichswechsel",
       false,
       false,
       {},
       -1,
       -1,
       kNeuKz,
       nullptr,
       false,
       {{4, kDienst}}},
      {"hatKennzahl_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, "81", "11"},
       nullptr,
       true,
       {kKz, kKeinVorgaenger}},
      {"hatKennzahl_istSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       {Art::Neu, "81", "11"},
       nullptr,
       false,
       {kKz, {1, "Letzter Sachbereich ist=11"}}},
      {"hatKennzahl_istSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       {Art::Alt, "81", "12"},
       nullptr,
       true,
       {kKz, {1, "Letzter Sachbereich ist=11"}, {1, "Aktueller Sachbereich ist=12"}}},
      {"hatKennzahl_istSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       kNeuKz,
       nullptr,
       false,
       {kKz, {1, "Kein aktueller Sachbereich"}}},
      {"hatKennzahl_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, "11"},
       nullptr,
       false,
       {}},
      {"hatKennzahl_istSachbereichswechsel",
       true,
       false,
       {},
       -1,
       -1,
       {Art::Neu, "81", "11"},
       nullptr,
       false,
       {kKz, {4, kSpeicher}}},
      // hatKennzahl_keinSachbereichswechsel: the negation of the change only.
      {"hatKennzahl_keinSachbereichswechsel",
       false,
       true,
       {},
       -1,
       -1,
       kNeuKz,
       nullptr,
       false,
       {{4, kDienst}}},
      {"hatKennzahl_keinSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       {Art::Neu, "81", "11"},
       nullptr,
       true,
       {kKz, {1, "Letzter Sachbereich ist=11"}}},
      {"hatKennzahl_keinSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, "81", "11"},
       nullptr,
       false,
       {kKz, kKeinVorgaenger}},
      {"hatKennzahl_keinSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       kNeuKz,
       nullptr,
       true,
       {kKz, {1, "Kein aktueller Sachbereich"}}},
      {"hatKennzahl_keinSachbereichswechsel", true, true, {}, -1, -1, kNeu, nullptr, false, {}},
      {"hatKennzahl_keinSachbereichswechsel",
       true,
       false,
       {},
       -1,
       -1,
       kNeuKz,
       nullptr,
       true,
       {kKz, {4, kSpeicher}}},
      // hatMZI_1
      {"hatMZI_1", false, true, {}, -1, -1, {Art::Neu, nullptr, nullptr, 1}, nullptr, false, {{4, kDienst}}},
      {"hatMZI_1", true, true, {}, -1, -1, {Art::Neu, nullptr, nullptr, 1}, nullptr, true, {kMzi1}},
      {"hatMZI_1", true, true, {}, -1, -1, {Art::Alt, nullptr, nullptr, 1}, nullptr, true, {kMzi1}},
      {"hatMZI_1", true, true, {}, -1, -1, {Art::Neu, nullptr, nullptr, 2}, nullptr, false, {}},
      {"hatMZI_1", true, true, {}, -1, -1, kNeu, nullptr, false, {{1, "kein Mzi"}}},
      {"hatMZI_1", true, false, {}, -1, -1, kKeinItem, nullptr, false, {kKeineDaten}},
      // hatMZI_1_istSachbereichswechsel
      {"hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 1},
       nullptr,
       true,
       {kMzi1, kKeinVorgaenger}},
      {"hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 1},
       nullptr,
       false,
       {kMzi1, {1, "Letzter Sachbereich ist=11"}}},
      {"hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 2},
       nullptr,
       false,
       {}},
      {"hatMZI_1_istSachbereichswechsel",
       false,
       true,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 1},
       nullptr,
       false,
       {{4, kDienst}}},
      // hatUSB: service, store, document type, then the item.
      {"hatUSB",
       false,
       false,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, nullptr, 0, 3},
       nullptr,
       false,
       {{4, kDienst}}},
      {"hatUSB",
       true,
       false,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, nullptr, 0, 3},
       nullptr,
       false,
       {{4, kSpeicher}}},
      {"hatUSB", true, true, {{"export.dokument.typ", "KEeU"}}, -1, -1, {Art::Alt}, nullptr, false, {}},
      {"hatUSB", true, true, {{"export.dokument.typ", "FZD"}}, -1, -1, kKeinItem, nullptr, false, {}},
      {"hatUSB", true, true, {}, -1, -1, {Art::Neu, nullptr, nullptr, 0, 3}, nullptr, true, {{1, "hat USB"}}},
      {"hatUSB",
       true,
       true,
       {{"export.dokument.typ", "KE"}},
       -1,
       -1,
       {Art::Neu, nullptr, nullptr, 0, 0},
       nullptr,
       true,
       {{1, "hat USB"}}},
      {"hatUSB", true, true, {}, -1, -1, kNeu, nullptr, false, {{1, "hat kein USB"}}},
      // hatUSB_hatKennzahl
      {"hatUSB_hatKennzahl", false, true, {}, -1, -1, {Art::Alt, "81"}, nullptr, false, {{4, kDienst}}},
      {"hatUSB_hatKennzahl",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, "81", nullptr, 0, 3},
       nullptr,
       true,
       {kKz, {1, "hat USB"}}},
      {"hatUSB_hatKennzahl", true, true, {}, -1, -1, kNeuKz, nullptr, false, {kKz, {1, "hat kein USB"}}},
      {"hatUSB_hatKennzahl", true, true, {}, -1, -1, {Art::Neu, nullptr, nullptr, 0, 3}, nullptr, false, {}},
      {"hatUSB_hatKennzahl",
       true,
       true,
       {{"export.dokument.typ", "KEeU"}},
       -1,
       -1,
       {Art::Neu, "81", nullptr, 0, 3},
       nullptr,
       false,
       {kKz}},
      {"hatUSB_hatKennzahl",
       true,
       false,
       {},
       -1,
       -1,
       {Art::Neu, "81", nullptr, 0, 3},
       nullptr,
       false,
       {kKz, {4, kSpeicher}}},
      {"hatUSB_hatKennzahl", true, true, {}, -1, -1, kKeinItem, nullptr, false, {kKeineDaten}},
      // hatUSB_hatMZI_1_istSachbereichswechsel: each test only after the one before held.
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 1, 2},
       nullptr,
       true,
       {kMzi1, kKeinVorgaenger, {1, "hat USB"}}},
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 1, 2},
       nullptr,
       false,
       {kMzi1, {1, "Letzter Sachbereich ist=11"}}},
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {{kLetzterSb, "11"}},
       -1,
       -1,
       {Art::Neu, nullptr, "12", 1},
       nullptr,
       false,
       {kMzi1, {1, "Letzter Sachbereich ist=11"}, {1, "Aktueller Sachbereich ist=12"}, {1, "hat kein USB"}}},
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       {Art::Neu, nullptr, "11", 2, 2},
       nullptr,
       false,
       {}},
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       true,
       true,
       {},
       -1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {kKeineDaten}},
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       false,
       true,
       {},
       -1,
       -1,
       kNeu,
       nullptr,
       false,
       {{4, kDienst}}},
      // mitSendAuthVersendet: store before service.
      {"mitSendAuthVersendet", false, false, {}, -1, -1, kKeinItem, nullptr, false, {{4, kSpeicher}}},
      {"mitSendAuthVersendet", false, true, {}, -1, -1, kKeinItem, nullptr, false, {{4, kDienst}}},
      {"mitSendAuthVersendet",
       true,
       true,
       {{"export.meta.datenuebermittlung.datum", ""}, {"export.steuerfall.istSigniert", "ja"}},
       -1,
       -1,
       kKeinItem,
       nullptr,
       true,
       {}},
      {"mitSendAuthVersendet",
       true,
       true,
       {{"export.meta.datenuebermittlung.datum", "15.03.2016"}, {"export.steuerfall.istSigniert", "nein"}},
       -1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {}},
      {"mitSendAuthVersendet",
       true,
       true,
       {{"export.steuerfall.istSigniert", "ja"}},
       -1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {}},
      {"mitSendAuthVersendet",
       true,
       true,
       {{"export.meta.datenuebermittlung.datum", "15.03.2016"}},
       -1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {}},
      // istFZDoderKEeU: the store only; "negiert" in any letter case.
      {"istFZDoderKEeU",
       true,
       false,
       {{"export.dokument.typ", "FZD"}},
       -1,
       -1,
       kKeinItem,
       nullptr,
       false,
       {{4, kSpeicher}}},
      {"istFZDoderKEeU", false, true, {{"export.dokument.typ", "FZD"}}, -1, -1, kKeinItem, nullptr, true, {}},
      {"istFZDoderKEeU", true, true, {{"export.dokument.typ", "KEeU"}}, -1, -1, kKeinItem, nullptr, true, {}},
      {"istFZDoderKEeU", true, true, {{"export.dokument.typ", "KE"}}, -1, -1, kKeinItem, "JA", true, {}},
      {"istFZDoderKEeU", true, true, {{"export.dokument.typ", "FZD"}}, -1, -1, kKeinItem, "ja", false, {}},
      {"istFZDoderKEeU", true, true, {{"export.dokument.typ", "KEeU"}}, -1, -1, kKeinItem, "Ja", false, {}},
      {"istFZDoderKEeU", true, true, {{"export.dokument.typ", "FZD"}}, -1, -1, kKeinItem, "nein", true, {}},
      {"istFZDoderKEeU", true, true, {{"export.dokument.typ", "fzd"}}, -1, -1, kKeinItem, nullptr, false, {}},
      {"istFZDoderKEeU", true, true, {}, -1, -1, kKeinItem, nullptr, false, {}},
      {"istFZDoderKEeU", true, true, {}, -1, -1, kKeinItem, "ja", true, {}},
  };
  // Position in the table starting at 1, printed on failure because many rows share the same
  // condition name.
  int zeile = 0;
  for (const Case& c : cases) {
    ++zeile;
    // Created before the condition runs and anew for each row, so the lines it holds belong to
    // that row alone. It is not handed to werte; its mere existence is what makes the lines arrive
    // here.
    RecordingPrintLog log;
    // This call also fills the log, so it has to stand before the comparison below. A mismatch
    // does not stop the loop, and the remaining rows still run.
    EXPECT_EQ(werte(c), c.erwartet) << "case " << zeile << ": " << c.bedingung;
    // Compares number, order, level and text of the lines at once; one extra line is a failure.
    EXPECT_EQ(log.zeilen, c.log) << "case " << zeile << ": " << c.bedingung;
  }
}

// Uses one condition object for two evaluations, with the value first in a local frame and then in
// the store as well. The second answer differs from the first, so a condition that remembered its
// result would fail too.
TEST(Bedingungen, ReadTheGlobalStoreOnly) {
  // The document type in a unit's own frame is not the return's.
  FormatState state;
  ust_test::registriereDienst(state, nullptr);
  // The frame is not popped, so the local value stays visible during both evaluations and the
  // store is the only thing that changes between them.
  auto lokal = state.pushFrame(FormatState::FrameKind::Block);
  lokal->setStringVariable("export.dokument.typ", "FZD");
  Bedingung_istFZDoderKEeU bedingung;
  // The same answer as for a type that is set nowhere, and without "negiert" that is false.
  EXPECT_FALSE(bedingung.evaluate(state, nullptr));
  BaseIntrusivePtr<FormatStateVariables> global;
  // Scope 1 still leads to the global store although a frame lies on top of it.
  state.getVariables(global, 1);
  global->setStringVariable("export.dokument.typ", "FZD");
  EXPECT_TRUE(bedingung.evaluate(state, nullptr));
}

// Covers the point where a USB condition needs a DataItemDataField and has something else. It is
// reached only if nothing ended the evaluation earlier: in the table, hatUSB with type "KEeU" and
// an old item answers false without throwing. A missing item throws for hatUSB alone; the two
// combined conditions log "keine Daten vorhanden" and answer false.
TEST(Bedingungen, UsbConditionsRefuseItemsOfTheOldDataApi) {
  struct Fall {
    const char* bedingung;
    Item item;
    // The path as the exception reports it, with backslashes whatever the platform; raw literals
    // spare the escaping.
    const char* datei;
    // A fixed number that must equal the one the exception carries, so a change to the reported
    // line has to be repeated here.
    int zeile;
  };
  // The items would pass the checks that come before the USB: "81" for the Kennzahl, Mzi 1 and
  // Sachbereich "11" without a predecessor. If the type were checked later, lines such as "Mzi ist
  // 1" would appear in the log, and the last expectation would fail.
  const Fall faelle[] = {
      {"hatUSB", {Art::Alt}, R"(comp\tavoqor2\print\expressions\Bedingung_hatUSB.cpp)", 64},
      {"hatUSB", kKeinItem, R"(comp\tavoqor2\print\expressions\Bedingung_hatUSB.cpp)", 64},
      {"hatUSB_hatKennzahl",
       {Art::Alt, "81"},
       R"(comp\tavoqor2\print\expressions\Bedingung_hatUSB_hatKennzahl.cpp)",
       52},
      {"hatUSB_hatMZI_1_istSachbereichswechsel",
       {Art::Alt, nullptr, "11", 1},
       R"(comp\tavoqor2\print\expressions\Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel.cpp)",
       52},
  };
  for (const Fall& f : faelle) {
    RecordingPrintLog log;
    // Service and store are both present so that neither of their early exits hides the exception.
    // The expected answer and the empty log are mere fillers, since werte does not read them.
    const Case c{f.bedingung, true, true, {}, -1, -1, f.item, nullptr, false, {}};
    try {
      werte(c);
      // Reached only when werte returns normally. It records the failure and lets the loop go on,
      // whereas an exception of another type is not caught here and ends the test.
      ADD_FAILURE() << f.bedingung << " threw nothing";
    } catch (const IllegalStateException& e) {
      // Compares the characters of the message, not the pointers.
      EXPECT_STREQ(e.what(), "DataField scheint nicht vom Typ DataItemDataField zu sein!") << f.bedingung;
      EXPECT_EQ(e.getFile(), f.datei);
      EXPECT_EQ(e.getLine(), f.zeile) << f.bedingung;
    }
    // Nothing of the item was asked before the refusal.
    EXPECT_TRUE(log.zeilen.empty()) << f.bedingung;
  }
}

}  // namespace
}  // namespace tavo::print2
