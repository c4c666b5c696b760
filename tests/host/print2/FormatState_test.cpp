/*
 * Checks how print variables are stored and looked up. A FormatState holds a global store, reached
 * as scope 1, and a stack of frames whose innermost one is scope 2. Reads start in a frame and go
 * outward to the global store, while writes stay in the frame they are made on, so a popped frame
 * takes its values with it. The remaining tests cover the typed map, the names of the field
 * variables, the splitting of lists and the parameters of conditions.
 */
#include "host/print2/FormatState.h"

#include <gtest/gtest.h>

#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/PrintVariables.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo::print2 {
namespace {

using Kind = FormatState::FrameKind;

TEST(FormatState, ScopeOneAlwaysScopeTwoOnlyInsideAFrame) {
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> global, lokal;
  EXPECT_TRUE(state.getVariables(global, 1));
  EXPECT_FALSE(state.getVariables(lokal, 2));
  EXPECT_FALSE(lokal);
  EXPECT_FALSE(state.getVariables(lokal, 3));
  state.pushFrame(Kind::Block);
  EXPECT_TRUE(state.getVariables(lokal, 2));
  state.popFrame();
  EXPECT_EQ(state.getFrameCount(), 0u);
  state.popFrame();  // nothing open: no effect
  // An empty argument takes the global store away, after which scope 1 fails too. Callers
  // therefore have to look at the return value for both scopes.
  state.setGlobalVariables({});
  EXPECT_FALSE(state.getVariables(global, 1));
}

TEST(FormatState, FramesReadThroughToScopeOneAndWriteIntoThemselves) {
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> global;
  state.getVariables(global, 1);
  global->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
  global->setIntVariable("zahl", 7);

  auto block = state.pushFrame(Kind::Block);
  block->setIntVariable("flag", 1);
  auto feld = state.pushFrame(Kind::Feld);
  std::string text;
  int zahl = 0;
  // Neither the field frame nor the block frame holds this name, so the read goes through both of
  // them to the global store.
  EXPECT_TRUE(feld->getStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", text));
  EXPECT_EQ(text, "2");
  EXPECT_TRUE(feld->getIntVariable("flag", zahl));
  EXPECT_EQ(zahl, 1);
  // A typed read of a variable of another type finds nothing and leaves out alone.
  text = "unveraendert";
  EXPECT_FALSE(feld->getStringVariable("zahl", text));
  EXPECT_EQ(text, "unveraendert");
  EXPECT_TRUE(feld->hasVariable("zahl"));
  EXPECT_FALSE(feld->hasVariable("fehlt"));

  feld->setStringVariable("haru.platzDavor", "2");
  feld->setIntVariable("flag", 0);  // shadows the block's flag
  EXPECT_TRUE(feld->getIntVariable("flag", zahl));
  EXPECT_EQ(zahl, 0);
  EXPECT_TRUE(block->getIntVariable("flag", zahl));
  EXPECT_EQ(zahl, 1);
  EXPECT_FALSE(block->hasVariable("haru.platzDavor"));
  EXPECT_FALSE(global->hasVariable("haru.platzDavor"));
  EXPECT_NE(feld->getContextId(), block->getContextId());

  // The block stays open here. The next field is a sibling in the same block and must not inherit
  // what its predecessor set.
  state.popFrame();
  auto naechstes = state.pushFrame(Kind::Feld);
  EXPECT_FALSE(naechstes->hasVariable("haru.platzDavor"));
}

// The overload with the scope first differs from the other one for scope 2: it skips inner field
// frames and stops at the nearest Block or MziBereich, which lets a hook leave values that outlast
// a single field.
TEST(FormatState, SecondAccessorGivesTheInnermostBlockOrMziFrame) {
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> out, global;
  state.getVariables(global, 1);
  auto vordruck = state.pushFrame(Kind::Vordruck);
  ASSERT_TRUE(state.getVariables(2, out));
  EXPECT_EQ(out, vordruck);  // no block yet: the innermost frame
  auto block = state.pushFrame(Kind::Block);
  state.pushFrame(Kind::Feld);
  ASSERT_TRUE(state.getVariables(2, out));
  EXPECT_EQ(out, block);
  state.popFrame();
  // Opened inside the block that is still on the stack, so both kinds are candidates and the
  // nearer one has to win.
  auto mzi = state.pushFrame(Kind::MziBereich);
  state.pushFrame(Kind::Untersachbereich);
  state.pushFrame(Kind::Feld);
  ASSERT_TRUE(state.getVariables(2, out));
  EXPECT_EQ(out, mzi);
  ASSERT_TRUE(state.getVariables(1, out));
  EXPECT_EQ(out, global);
}

TEST(FormatState, ServicesByName) {
  FormatState state;
  BaseIntrusivePtr<BaseObject> dienst(new BaseObject);
  state.registerService("Dienst", dienst);
  EXPECT_EQ(state.getService("Dienst"), dienst);
  // Names are matched with their case.
  EXPECT_FALSE(state.getService("dienst"));
}

TEST(SimplyTypedMap, TypedAccess) {
  SimplyTypedMap m;
  m.setStringVariable("exportModus", "MAPPING");
  m.setIntVariable("n", 3);
  m.setUnsignedVariable("u", 4u);
  std::string s;
  int n = 0;
  unsigned int u = 0;
  EXPECT_TRUE(m.getStringVariable("exportModus", s));
  EXPECT_EQ(s, "MAPPING");
  EXPECT_TRUE(m.getIntVariable("n", n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(m.getUnsignedVariable("u", u));
  EXPECT_EQ(u, 4u);
  EXPECT_FALSE(m.getStringVariable("n", s));
  EXPECT_FALSE(m.getIntVariable("fehlt", n));
  // The failed reads above must not have created an entry, so the count stays at the three that
  // were set.
  EXPECT_EQ(m.getEntries().size(), 3u);
}

// Templates refer to these names as text, for example ${feld.wert}, so a changed spelling would
// leave such references without a value.
TEST(PrintVariables, FieldVariableNamesAsTheTemplatePrintsThem) {
  EXPECT_EQ(getPrintOutput_VAR_FIELD_SBKEY(), "feld.sbkey");
  EXPECT_EQ(getPrintOutput_VAR_FIELD_SB(), "feld.sb");
  EXPECT_EQ(getPrintOutput_VAR_FIELD_VALUE(), "feld.wert");
  EXPECT_EQ(getPrintOutput_VAR_FIELD_KZ(), "feld.kz");
  EXPECT_EQ(getPrintOutput_VAR_FIELD_KZVALUE(), "feld.kzwert");
  EXPECT_NE(getContext_KEY_LETZTER_SB(), getContext_KEY_FELDMITKZ_NUMMER());
  EXPECT_NE(getContext_KEY_FELDMITKZ_NUMMER(), getTAVOPRINT2_CONTEXT_PRINT_MODE());
}

TEST(PrintVariables, SplitString) {
  struct Case {
    std::string text;
    std::vector<std::string> teile;
  };
  // An empty text gives no parts at all, not one empty part. Otherwise empty parts are kept, also
  // at the end: "a,,b," has three separators and gives four parts.
  const Case cases[] = {
      {"", {}},
      {"3000901", {"3000901"}},
      {"3000901,3000902", {"3000901", "3000902"}},
      {"a,,b,", {"a", "", "b", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintUtil_splitStringX(c.text, ","), c.teile) << c.text;
}

class Immer : public formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState&, void*) override { return true; }
};

TEST(FormatConditionalAssignmentPredicate, Parameters) {
  Immer p;
  std::string wert = "alt";
  // A missing parameter leaves the output as it was, so a caller can put its default there first.
  EXPECT_FALSE(p.getParameter("negiert", wert));
  EXPECT_EQ(wert, "alt");
  p.setParameters({{"negiert", "JA"}});
  EXPECT_TRUE(p.getParameter("negiert", wert));
  EXPECT_EQ(wert, "JA");
}

}  // namespace
}  // namespace tavo::print2
