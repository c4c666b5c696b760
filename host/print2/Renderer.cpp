/*
 * Drives a print run as a depth-first walk over a tree of LaufEinheit values. render brackets the
 * walk with the iteration hooks; renderEinheit handles the container units and recurses into their
 * children, while renderFeld handles the leaves. Both open a frame first, because the unit's
 * variables, the hooks and the callbacks work on the innermost frame. The global store links
 * fixiere to a later render: exports published there can be read from the frames opened during the
 * walk.
 */
#include "host/print2/Renderer.h"

#include "host/print2/DataSetServiceTavoDataImpl.h"

namespace tavo {
namespace print2 {

namespace {

// Makes a field the service's current item for the time of its hooks.
class AktuellesItem {
 public:
  // When the service is not found or has another type, service_ is null and both constructor and
  // destructor do nothing.
  AktuellesItem(FormatState& state, const BaseIntrusivePtr<DataField>& feld)
      : service_(dynamicPtrCast<DataSetServiceTavoDataImpl>(
            state.getService(DataSetServiceTavoDataImpl::getDataSetServiceName()))) {
    if (service_) service_->setCurrentDataItem(feld);
  }
  ~AktuellesItem() {
    // The item is cleared, not set back to an earlier one; that is enough because renderFeld does
    // not recurse and fields do not nest.
    if (service_) service_->setCurrentDataItem({});
  }
  // A copy would clear the current item when it dies, while the field's hooks may still be
  // running.
  AktuellesItem(const AktuellesItem&) = delete;
  AktuellesItem& operator=(const AktuellesItem&) = delete;

 private:
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service_;
};

}  // namespace

LaufEinheit LaufEinheit::vordruck(int nummer, FormatTemplateInstanceAbstract* instanz,
                                  std::vector<LaufEinheit> kinder) {
  LaufEinheit e;
  e.art = Art::Vordruck;
  e.nummer = nummer;
  e.instanz = instanz;
  e.kinder = std::move(kinder);
  return e;
}

LaufEinheit LaufEinheit::block(std::vector<LaufEinheit> kinder) {
  LaufEinheit e;
  e.art = Art::Block;
  e.kinder = std::move(kinder);
  return e;
}

LaufEinheit LaufEinheit::mziBereich(int nummer, std::vector<LaufEinheit> kinder) {
  LaufEinheit e;
  e.art = Art::MziBereich;
  e.nummer = nummer;
  e.kinder = std::move(kinder);
  return e;
}

LaufEinheit LaufEinheit::untersachbereich(int nummer, std::vector<LaufEinheit> kinder) {
  LaufEinheit e;
  e.art = Art::Untersachbereich;
  e.nummer = nummer;
  e.kinder = std::move(kinder);
  return e;
}

// Children added to a field unit are not rendered, since renderEinheit hands fields to renderFeld
// before its loop over kinder.
LaufEinheit LaufEinheit::feldEinheit(BaseIntrusivePtr<DataField> feld) {
  LaufEinheit e;
  e.art = Art::Feld;
  e.feld = std::move(feld);
  return e;
}

Renderer::Renderer(FormatState& state, std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants)
    : state_(state), attendants_(std::move(attendants)) {}

void Renderer::fixiere(FormatFixationExternalClass& fixierung, SimplyTypedMap& fixierungsVariablen,
                       SimplyTypedMap& exportVariablen) {
  fixierung.evaluate(state_, {}, fixierungsVariablen, exportVariablen);
  // Publishing comes before finalize, so finalize can already read the exports from the global
  // store. If evaluate throws, nothing is published.
  veroeffentlicheExporte(exportVariablen);
  fixierung.finalize(state_);
}

void Renderer::veroeffentlicheExporte(const SimplyTypedMap& exportVariablen) {
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!state_.getVariables(global, 1)) return;
  for (const auto& [name, wert] : exportVariablen.getEntries()) {
    if (wert.isString()) global->setStringVariable(name, wert.getString());
    if (wert.isInt()) global->setIntVariable(name, wert.getInt());
    if (wert.isUnsigned()) global->setUnsignedVariable(name, wert.getUnsigned());
  }
}

void Renderer::render(const std::vector<LaufEinheit>& laufdaten) {
  for (auto& a : attendants_) a->beginIteration(state_, nullptr);
  for (const LaufEinheit& e : laufdaten) renderEinheit(e);
  // Reached only when no unit threw: an exception closes the open frames through their destructors
  // but skips the outstanding end hooks, endIteration included.
  for (auto& a : attendants_) a->endIteration(state_, nullptr);
}

void Renderer::rufe(IteratorAttendant& a, const LaufEinheit& e, bool beginn) {
  using Art = LaufEinheit::Art;
  switch (e.art) {
    case Art::Vordruck:
      beginn ? a.beginVordruck(state_, e.instanz, e.nummer) : a.endVordruck(state_, e.instanz, e.nummer);
      break;
    case Art::Block:
      beginn ? a.beginBlock(state_, nullptr) : a.endBlock(state_, nullptr);
      break;
    case Art::MziBereich:
      beginn ? a.beginMziBereich(state_, nullptr, e.nummer) : a.endMziBereich(state_, nullptr, e.nummer);
      break;
    case Art::Untersachbereich:
      beginn ? a.beginUntersachbereich(state_, nullptr, e.nummer)
             : a.endUntersachbereich(state_, nullptr, e.nummer);
      break;
    // Nothing to do here, because renderFeld calls beginField and endField itself with the
    // DataField.
    case Art::Feld:
      break;
  }
}

void Renderer::renderEinheit(const LaufEinheit& e) {
  using Art = LaufEinheit::Art;
  if (e.art == Art::Feld) {
    renderFeld(e);
    return;
  }
  // Fields have already returned, so the last alternative can only be Untersachbereich. A new Art
  // needs its own branch here and in rufe.
  ScopedFrame frame(state_, e.art == Art::Vordruck     ? FormatState::FrameKind::Vordruck
                            : e.art == Art::Block      ? FormatState::FrameKind::Block
                            : e.art == Art::MziBereich ? FormatState::FrameKind::MziBereich
                                                       : FormatState::FrameKind::Untersachbereich);
  setzeVariablen(e);
  // For a block with one field and attendants A and B the order is Beginn, A and B beginBlock,
  // Inhalt, the whole field, A and B endBlock, Ende. End hooks run in list order too, not in
  // reverse.
  melde(e, Phase::Beginn);
  for (auto& a : attendants_) rufe(*a, e, true);
  melde(e, Phase::Inhalt);
  for (const LaufEinheit& kind : e.kinder) renderEinheit(kind);
  for (auto& a : attendants_) rufe(*a, e, false);
  melde(e, Phase::Ende);
}

void Renderer::renderFeld(const LaufEinheit& e) {
  const BaseIntrusivePtr<DataField>& feld = e.feld;
  ScopedFrame frame(state_, FormatState::FrameKind::Feld);
  // Declared after the frame and so destroyed before it: the current item is cleared while the
  // field's frame is still open.
  AktuellesItem aktuell(state_, feld);
  setzeVariablen(e);
  melde(e, Phase::Beginn);
  for (auto& a : attendants_) a->beginField(state_, nullptr, feld);
  if (feldAktion_) feldAktion_(state_, feld);
  melde(e, Phase::Inhalt);
  for (auto& a : attendants_) a->endField(state_, nullptr, feld);
  melde(e, Phase::Ende);
}

void Renderer::setzeVariablen(const LaufEinheit& e) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  // The first test spares the lookup for units without variables. What is written here disappears
  // with the unit's frame, so sibling units do not see it.
  if (e.variablen.empty() || !state_.getVariables(lokal, 2)) return;
  for (const auto& [name, wert] : e.variablen) lokal->setStringVariable(name, wert);
}

void Renderer::melde(const LaufEinheit& e, Phase phase) {
  // The callback is optional, and calling an empty std::function would throw
  // std::bad_function_call.
  if (einheitAktion_) einheitAktion_(state_, e, phase);
}

}  // namespace print2
}  // namespace tavo
