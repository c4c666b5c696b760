/*
 * Turns the flat index vector of an iteration state into an identifier or an interval. Both
 * directions rely on one layout: entry 0 is the Usb, and the repetition indices follow in order.
 */
#include "rules/values/IdentifierBuilders.h"

#include <stdexcept>
#include <vector>

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

RtInternalIdentifier makeInternalIdentifier(const std::string& path, const IterationState& state,
                                            const std::string& text, const IdentifierQualifier& qualifier) {
  const IterationState::Indizes& z = state.getIndizes();
  const int usb = z.empty() ? static_cast<int>(kNichtAngegeben) : z.front();
  // The empty case is split off because begin() + 1 would be invalid on an empty vector.
  std::vector<int> indizes = z.empty() ? std::vector<int>() : std::vector<int>(z.begin() + 1, z.end());
  IdentifierQualifier q = qualifier;
  for (int& index : indizes) {
    if (index != kTextEbene) continue;
    // A text level has no number, so the index points to the qualifier instead. A qualifier given
    // by the caller wins over the state's text.
    index = kAusQualifier;
    if (q.isEmpty()) q = IdentifierQualifier(state.getText());
    break;
  }
  return RtInternalIdentifier(path, std::move(indizes), usb, text, std::move(q));
}

RtInternalIdentifier makeInternalIdentifier(const std::string& path, const IterationState& state) {
  return makeInternalIdentifier(path, state, "", IdentifierQualifier());
}

std::unique_ptr<IterationInterval> makeIterationInterval(const RtInternalIdentifier& identifier,
                                                         const IterationState& state) {
  IterationInterval::Grenzen werte;
  werte.push_back(identifier.getUsb());
  for (int i : identifier.getIndizes()) werte.push_back(i);
  for (std::size_t i = 0; i < werte.size(); ++i) {
    // Position i means the same level in both vectors, so {-2, -1} with state {4, 7} becomes {-2,
    // 7}.
    if (werte[i] == kAusZustand) werte[i] = state.getIndizes().at(i);
  }
  auto interval = std::make_unique<IterationInterval>(werte, werte);
  interval->setText(state.getText());
  return interval;
}

}  // namespace briselrules_35_0
