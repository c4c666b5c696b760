// Renderer: the engine side of a rendering as far as the print classes see
// it: it runs a fixation and publishes its export variables, then walks run
// data (forms, blocks, MZI areas, Untersachbereiche, fields) and calls every
// attendant's hooks in the listed order, opening a scope-2 frame per unit and
// making each field the data-set service's current item. A unit's text
// variables go into its frame before its hooks; an EinheitAktion sees every
// unit before, between and after its hooks (where the engine lays it out).
// Exceptions of the print classes pass out unchanged; frames are closed on
// the way out.
//
//   Renderer r(state, {publisher, main});
//   r.render({LaufEinheit::block({LaufEinheit::feld(a), LaufEinheit::feld(b)})});
//
// Thread-safety: none. Ownership: the state and attendants are the caller's.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "host/print2/BaseObject.h"
#include "host/print2/DataField.h"
#include "host/print2/FormatFixationExternalClass.h"
#include "host/print2/FormatState.h"
#include "host/print2/FormatTemplate.h"
#include "host/print2/IteratorAttendant.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {

struct LaufEinheit {
  enum class Art { Vordruck, Block, MziBereich, Untersachbereich, Feld };

  Art art = Art::Block;
  int nummer = 0;  // form number, Untersachbereich or MZI number
  FormatTemplateInstanceAbstract* instanz = nullptr;
  BaseIntrusivePtr<DataField> feld;
  std::vector<LaufEinheit> kinder;
  // Text variables of the unit (such as "block.text"), set in its own frame
  // before the begin hooks.
  std::vector<std::pair<std::string, std::string>> variablen;
  // What the unit stands for in the caller's model (a template element).
  const void* bezug = nullptr;

  static LaufEinheit vordruck(int nummer, FormatTemplateInstanceAbstract* instanz,
                              std::vector<LaufEinheit> kinder);
  static LaufEinheit block(std::vector<LaufEinheit> kinder);
  static LaufEinheit mziBereich(int nummer, std::vector<LaufEinheit> kinder);
  static LaufEinheit untersachbereich(int nummer, std::vector<LaufEinheit> kinder);
  static LaufEinheit feldEinheit(BaseIntrusivePtr<DataField> feld);
};

class Renderer {
 public:
  // Called for each field between the begin and end hooks (where the engine
  // chooses and fills the field's layout).
  using FeldAktion = std::function<void(FormatState&, const BaseIntrusivePtr<DataField>&)>;
  // Called for every unit inside its frame: before its begin hooks, after
  // them (for a field: after the FeldAktion) and after its end hooks.
  enum class Phase { Beginn, Inhalt, Ende };
  using EinheitAktion = std::function<void(FormatState&, const LaufEinheit&, Phase)>;

  Renderer(FormatState& state, std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants);

  void setFeldAktion(FeldAktion aktion) { feldAktion_ = std::move(aktion); }
  void setEinheitAktion(EinheitAktion aktion) { einheitAktion_ = std::move(aktion); }

  // evaluate, then every export variable into the global store, then finalize.
  void fixiere(FormatFixationExternalClass& fixierung, SimplyTypedMap& fixierungsVariablen,
               SimplyTypedMap& exportVariablen);
  // Copies the export variables into the global store (scope 1).
  void veroeffentlicheExporte(const SimplyTypedMap& exportVariablen);

  // beginIteration, the units, endIteration.
  void render(const std::vector<LaufEinheit>& laufdaten);

 private:
  // The unit's begin (or end) hook of one attendant.
  void rufe(IteratorAttendant& attendant, const LaufEinheit& einheit, bool beginn);
  void renderEinheit(const LaufEinheit& einheit);
  void renderFeld(const LaufEinheit& einheit);
  // The unit's text variables into the innermost frame.
  void setzeVariablen(const LaufEinheit& einheit);
  void melde(const LaufEinheit& einheit, Phase phase);

  FormatState& state_;
  std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants_;
  FeldAktion feldAktion_;
  EinheitAktion einheitAktion_;
};

}  // namespace print2
}  // namespace tavo
