/*
 * Builds the matcher tree from the top down, since each child's step list starts with its parent's
 * finished one: "b" below "a" becomes a, b.
 */
#include "util/xml/internal/XmlQueryMatcher.h"

namespace tavo::util::xml {

std::unique_ptr<XmlQueryMatcher> buildMatcher(const XmlQueryNode& node, const XmlQueryMatcher* parent,
                                              bool& earlyStop, std::vector<StepAutomaton*>& automata) {
  auto m = std::make_unique<XmlQueryMatcher>();
  if (parent != nullptr) {
    m->steps = parent->steps;
    std::vector<XmlPathStep> own = parseXmlPath(node.getPath());
    m->steps.insert(m->steps.end(), own.begin(), own.end());
  }
  for (const XmlPathStep& step : m->steps) {
    if (step.kind == XmlPathStep::kDescendant) {
      // The automaton keeps a pointer to these steps, so they must not change or move from here
      // on.
      m->automaton = std::make_unique<StepAutomaton>(m->steps);
      if (m->automaton->usable()) automata.push_back(m->automaton.get());
      break;
    }
  }
  m->name = std::make_shared<const std::string>(node.getPath());
  m->limit = static_cast<std::uint32_t>(node.getLimit());
  // A query without a limit can take values up to the document's end; the root has no steps and
  // does not count.
  if (!m->steps.empty() && m->limit == kNoLimit) earlyStop = false;
  m->children.reserve(node.getChildren().size());
  for (const XmlQueryNode& child : node.getChildren()) {
    m->children.push_back(buildMatcher(child, m.get(), earlyStop, automata));
    m->children.back()->parent = m.get();
    // resolve() adds the slot to a row's first cell, so it must follow child order.
    m->children.back()->slot = m->children.size() - 1;
  }
  m->childKeys.resize(m->children.size());
  return m;
}

}  // namespace tavo::util::xml
