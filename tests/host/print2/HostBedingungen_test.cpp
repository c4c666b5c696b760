// The engine's own conditions and the replacement of print variables in
// template texts, over a global store and one frame.
#include "host/print2/HostBedingungen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/print2/FormatState.h"
#include "host/print2/PrintException.h"
#include "tests/support/ExpectThrowMsg.h"

namespace {

using namespace tavo::print2;

// Values are stored as text, int and unsigned on purpose, since conditions and replacement must
// turn each of them into text. The k_ entries contain placeholders themselves: one nested, one
// that names itself and one with an escaped placeholder behind a plain one.
struct Stores : ::testing::Test {
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> global;

  Stores() {
    state.getVariables(global, 1);
    global->setStringVariable("export.a", "A");
    global->setStringVariable("leer", "");
    global->setIntVariable("laenge", 401);
    global->setUnsignedVariable("ohneVorzeichen", 5u);
    global->setStringVariable("k_kette", "<${export.a}>");
    global->setStringVariable("k_selbst", "x${k_selbst}");
    global->setStringVariable("k_seite", "${export.a} \\${haru.seite}");
  }
};

TEST_F(Stores, ConditionsAnswerByTheirParameters) {
  struct Case {
    const char* klasse;
    std::map<std::string, std::string> parameter;
    bool imFeld;  // evaluated inside a frame that holds "feld.wert" = "12"
    bool erwartet;
  };
  // Bedingung_variablenWert compares as text, so the int 401 equals "401". A missing variable is
  // not equal even to an empty text, and "negiert" set to "ja" turns that answer into true.
  // Bedingung_istGesetzt treats an empty text like a missing variable. Bedingung_arithmetisch
  // replaces placeholders first and then compares numbers: ${laenge} becomes 401, which is greater
  // than 400 but not greater than 401.
  const Case cases[] = {
      {"Bedingung_istWahr", {}, false, true},
      {"Bedingung_variablenWert", {{"varname", "export.a"}, {"varstringwert", "A"}}, false, true},
      {"Bedingung_variablenWert", {{"varname", "export.a"}, {"varstringwert", "B"}}, false, false},
      {"Bedingung_variablenWert",
       {{"varname", "export.a"}, {"varstringwert", "A"}, {"negiert", "ja"}},
       false,
       false},
      {"Bedingung_variablenWert",
       {{"varname", "export.a"}, {"varstringwert", "A"}, {"negiert", "nein"}},
       false,
       true},
      {"Bedingung_variablenWert", {{"varname", "laenge"}, {"varstringwert", "401"}}, false, true},
      {"Bedingung_variablenWert", {{"varname", "fehlt"}, {"varstringwert", ""}}, false, false},
      {"Bedingung_variablenWert",
       {{"varname", "fehlt"}, {"varstringwert", ""}, {"negiert", "ja"}},
       false,
       true},
      {"Bedingung_variablenWert", {{"varname", "feld.wert"}, {"varstringwert", "12"}}, true, true},
      {"Bedingung_istGesetzt", {{"varname", "export.a"}}, false, true},
      {"Bedingung_istGesetzt", {{"varname", "laenge"}}, false, true},
      {"Bedingung_istGesetzt", {{"varname", "leer"}}, false, false},
      {"Bedingung_istGesetzt", {{"varname", "fehlt"}}, false, false},
      {"Bedingung_istGesetzt", {}, false, false},
      {"Bedingung_istGesetzt", {{"varname", "feld.wert"}}, false, false},
      {"Bedingung_istGesetzt", {{"varname", "feld.wert"}}, true, true},
      {"Bedingung_arithmetisch",
       {{"wert1", "${laenge}"}, {"operation", "groesser"}, {"wert2", "400"}},
       false,
       true},
      {"Bedingung_arithmetisch",
       {{"wert1", "${laenge}"}, {"operation", "groesser"}, {"wert2", "401"}},
       false,
       false},
      {"Bedingung_arithmetisch",
       {{"wert1", "${feld.wert}"}, {"operation", "kleiner"}, {"wert2", "13"}},
       true,
       true},
      {"Bedingung_arithmetisch", {{"wert1", "3"}, {"operation", "gleich"}, {"wert2", "3"}}, false, true},
      {"Bedingung_arithmetisch", {{"wert1", "3"}, {"operation", "ungleich"}, {"wert2", "3"}}, false, false},
      {"Bedingung_arithmetisch",
       {{"wert1", "3"}, {"operation", "groesserGleich"}, {"wert2", "3"}},
       false,
       true},
      {"Bedingung_arithmetisch",
       {{"wert1", "-4"}, {"operation", "kleinerGleich"}, {"wert2", "-5"}},
       false,
       false},
      // No number (unset, text, beyond the range) answers false.
      {"Bedingung_arithmetisch",
       {{"wert1", "${fehlt}"}, {"operation", "kleiner"}, {"wert2", "1"}},
       false,
       false},
      {"Bedingung_arithmetisch", {{"wert1", "12a"}, {"operation", "kleiner"}, {"wert2", "99"}}, false, false},
      {"Bedingung_arithmetisch",
       {{"wert1", "99999999999999999999"}, {"operation", "groesser"}, {"wert2", "1"}},
       false,
       false},
  };
  for (const Case& c : cases) {
    // The map is sorted by key, so the trace shows the value of the alphabetically first
    // parameter, which is the operation for arithmetic cases. The empty check is needed because
    // begin() of an empty map must not be dereferenced.
    SCOPED_TRACE(std::string(c.klasse) + " " + (c.parameter.empty() ? "" : c.parameter.begin()->second));
    auto bedingung = erzeugeHostBedingung(c.klasse);
    ASSERT_TRUE(bedingung);
    bedingung->setParameters(c.parameter);
    if (c.imFeld) {
      // The frame lasts until the end of this block. The condition has to be evaluated before
      // that, and the following case must not see feld.wert any more.
      ScopedFrame frame(state, FormatState::FrameKind::Feld);
      BaseIntrusivePtr<FormatStateVariables> lokal;
      state.getVariables(lokal, 2);
      lokal->setStringVariable("feld.wert", "12");
      EXPECT_EQ(bedingung->evaluate(state, nullptr), c.erwartet);
    } else {
      EXPECT_EQ(bedingung->evaluate(state, nullptr), c.erwartet);
    }
  }
  // An unknown name gives an empty pointer instead of an exception, which leaves the reaction to
  // the caller.
  EXPECT_FALSE(erzeugeHostBedingung("Bedingung_hatUSB"));
}

// Both operands are valid numbers, so the operation alone causes the exception. Operands that are
// no numbers make the condition false instead.
TEST_F(Stores, AnUnknownOperationIsAFaultOfTheTemplate) {
  auto bedingung = erzeugeHostBedingung("Bedingung_arithmetisch");
  bedingung->setParameters({{"wert1", "1"}, {"operation", "plus"}, {"wert2", "2"}});
  EXPECT_THROW_MSG(bedingung->evaluate(state, nullptr), PrintException,
                   "Unbekannte Operation \"plus\" in Bedingung_arithmetisch");
}

TEST_F(Stores, VariablesAreReplacedInTexts) {
  struct Case {
    const char* text;
    const char* erwartet;
  };
  // Values are expanded again after insertion, so ${k_kette} becomes <${export.a}> and then <A>.
  // Using it twice side by side is no recursion and both are replaced. A backslash keeps a
  // placeholder as text and is itself dropped, also inside an inserted value. Each round of
  // ${k_selbst} puts one more x in front, so the x's count the levels followed. Unset names give
  // an empty text, while an unclosed placeholder stays as written.
  const Case cases[] = {
      {"Finanzamt ${export.a}", "Finanzamt A"},
      {"${laenge}/${ohneVorzeichen}", "401/5"},
      {"[${fehlt}]", "[]"},
      {"${k_kette}${k_kette}", "<A><A>"},
      {"${k_seite}", "A ${haru.seite}"},
      {"\\${export.a} ${export.a}", "${export.a} A"},
      // A value naming itself is followed a few levels, then left standing.
      {"${k_selbst}", "xxxxxxxxx${k_selbst}"},
      {"offen ${export.a", "offen ${export.a"},
      {"$ {export.a} $", "$ {export.a} $"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ersetzeVariablen(c.text, state), c.erwartet) << c.text;
}

}  // namespace
