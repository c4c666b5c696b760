/*
 * Exercises the templates by which rules address field instances, from building and parsing them
 * to resolving them into identifiers. A builder or the text parser yields a template with a name,
 * one interval for the Usb and one per index level, and optionally a display text and a semantic
 * template. Resolution then combines it with an iteration state, whose first entry belongs to the
 * Usb and whose further entries belong to the levels in order. A template with single values gives
 * one identifier, and one with a real range can only be iterated. The rest covers value semantics,
 * the small helpers on identifiers and the queries on metadata.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/engine/VectorBuilder.h"
#include "rules/values/IterationCursor.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeMetaIndizes.h"

namespace briselrules_35_0 {
namespace {

using Vec = std::vector<int>;
using Builder = RtIdentifierTemplateBuilder;

// Calls to index() append, so the two calls give two levels of {1, 1} rather than setting one
// level twice.
RtIdentifierTemplate generiert(const std::string& feld) {
  return Builder().name(feld).flag(1).usb(-2).index(1).index(1).baue();
}

TEST(RtIdentifierTemplateBuilder, GeneratedRuleSequence) {
  const RtIdentifierTemplate t = generiert("3003304");
  EXPECT_EQ(t.getName(), "3003304");
  EXPECT_TRUE(t.isFeldname());
  EXPECT_EQ(t.getNamensArt(), 1);
  EXPECT_FALSE(t.isWiederholbar());
  // A single argument to usb() or index() makes an interval with equal ends, here {-2, -2}. That
  // is why the template does not count as repeatable.
  EXPECT_EQ(t.getUsbIntervall(), IndexInterval(-2, -2));
  EXPECT_EQ(t.getIntervalle(), (std::vector<IndexInterval>{{1, 1}, {1, 1}}));
  // A built template carries a semantic template of kind 0 even if none was set, while a
  // default-constructed one returns nullptr. The check is fatal because the next line dereferences
  // the pointer.
  ASSERT_NE(t.getSemanticIndexTemplate(), nullptr);
  EXPECT_EQ(t.getSemanticIndexTemplate()->getArt(), 0);
  // The template holds fixed numbers only, so they go into the identifier as they stand; the -2
  // for the Usb is kept and not looked up in the state.
  const RtInternalIdentifier id = makeInternalIdentifier(t, IterationState({-2, 1, 1}, ""));
  EXPECT_EQ(id.getPath(), "3003304");
  EXPECT_EQ(id.getUsb(), -2);
  EXPECT_EQ(id.getIndizes(), (Vec{1, 1}));
  EXPECT_TRUE(id.getQualifier().isEmpty());

  // The 2 creates no elements: after two add() calls the vector holds two entries, not four.
  VectorBuilder<RtIdentifierTemplate> vb(2);
  vb.add(t).add(generiert("3003305"));
  const std::vector<RtIdentifierTemplate> v = vb.build();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1].getName(), "3003305");
  // A named builder keeps its values; a temporary one hands them over.
  EXPECT_EQ(vb.build().size(), 2u);
  // t is a const object, so the hand-over at the end of the chain may take the builder's elements
  // but not t's name, which is read again below.
  const std::vector<RtIdentifierTemplate> w =
      VectorBuilder<RtIdentifierTemplate>(2).add(t).add(generiert("3003305")).build();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].getName(), t.getName());
  EXPECT_EQ(w[1].getName(), "3003305");
}

TEST(KleinerVektor, CopiesInlineAndOnTheHeapAlike) {
  // Inline, at the inline limit and on the heap, copied into each of them.
  const std::vector<int> groessen{0, 1, 4, 5, 9};
  for (int anzahl : groessen) {
    std::vector<IndexInterval> erwartet;
    // Both ends depend on the position, for example {0, 10} to {4, 14} for five elements, so a
    // lost, shifted or half-copied element shows up in the comparison.
    for (int i = 0; i < anzahl; ++i) erwartet.emplace_back(i, i + 10);
    const IndexIntervalle quelle(erwartet.begin(), erwartet.end());
    EXPECT_EQ(quelle, erwartet) << anzahl;
    // List iterators offer no subtraction and no contiguous memory, so the range constructor has
    // to work by stepping alone.
    const std::list<IndexInterval> liste(erwartet.begin(), erwartet.end());
    EXPECT_EQ(IndexIntervalle(liste.begin(), liste.end()), erwartet) << anzahl;
    IndexIntervalle kopie(quelle);
    EXPECT_EQ(kopie, erwartet) << anzahl;
    // The copy grows while the source is watched. Storage shared between the two would show as a
    // changed source.
    kopie.push_back(IndexInterval(7, 7));
    EXPECT_EQ(quelle, erwartet) << anzahl;
    EXPECT_EQ(kopie.size(), erwartet.size() + 1) << anzahl;
    // Runs the 5 * 5 = 25 pairs of old and new size, so assignment is seen growing, shrinking and
    // keeping the length.
    for (int vorher : groessen) {
      IndexIntervalle ziel;
      // The old contents have equal ends, such as {0, 0} where the source has {0, 10}, so an
      // element left over from before the assignment cannot pass for a new one.
      for (int i = 0; i < vorher; ++i) ziel.emplace_back(-i, -i);
      ziel = quelle;
      EXPECT_EQ(ziel, erwartet) << anzahl << " " << vorher;
      // Appending after the assignment shows that the target took over a consistent length: the
      // new element must land at the back and must not reach the source.
      ziel.push_back(IndexInterval(8, 8));
      EXPECT_EQ(ziel.back(), IndexInterval(8, 8)) << anzahl << " " << vorher;
      EXPECT_EQ(quelle, erwartet) << anzahl << " " << vorher;
    }
    IndexIntervalle selbst(quelle);
    // Self-assignment goes through a reference to the same object. An assignment that gave up its
    // own storage before reading the source would lose the elements here.
    const IndexIntervalle& alias = selbst;
    selbst = alias;
    EXPECT_EQ(selbst, erwartet) << anzahl;
  }
}

// Without flag() a built template reads namensArt 2, whereas a default-constructed one leaves it
// open. A range on the Usb alone, here 1 to 3, already makes a template repeatable, with no index
// level needed.
TEST(RtIdentifierTemplate, DefaultAndFlags) {
  const RtIdentifierTemplate d;
  EXPECT_TRUE(d.isNamensArtOffen());
  EXPECT_EQ(d.getSemanticIndexTemplate(), nullptr);
  EXPECT_EQ(d.getUsbIntervall(), IndexInterval(0, 0));
  EXPECT_EQ(Builder().name("/A/B").baue().getNamensArt(), 2);
  EXPECT_TRUE(Builder().usb(1, 3).baue().isWiederholbar());
  // With no levels even position 0 is out of range, and the access must answer with an exception.
  EXPECT_THROW(d.getIntervall(0), std::out_of_range);
}

TEST(RtIdentifierTemplate, RepeatableTemplateIteratesButDoesNotResolveToOne) {
  const RtIdentifierTemplate t = Builder().name("F").flag(1).usb(-2).index(1, 5).baue();
  EXPECT_TRUE(t.isWiederholbar());
  EXPECT_THROW_MSG(makeInternalIdentifier(t, IterationState({-2, 1}, "")), std::invalid_argument,
                   "Internal error: the method must not be called for repeatable templates!");
  // The Usb contributes one value and the level contributes 1 to 5, so 1 * 5 = 5 instances are
  // expected. count() has to give the number that the cursor reaches by walking.
  const auto interval = makeIterationInterval(t, IterationState({-2, 1}, ""));
  int n = 0;
  for (IterationCursor c(*interval); c.hasNext(); c.next()) ++n;
  EXPECT_EQ(n, 5);
  EXPECT_EQ(interval->count(), 5);
}

TEST(RtIdentifierTemplate, ResolutionTakesStateEntriesAndTextLevel) {
  // Here -1 means "take the state's entry at the same position" and -6 marks a text level.
  const RtIdentifierTemplate t = Builder().name("F").usb(-1).index(-1).index(-6).bezeichnung("Bez").baue();
  const RtInternalIdentifier id = makeInternalIdentifier(t, IterationState({4, 7, -6}, "DE"));
  EXPECT_EQ(id.getUsb(), 4);
  // With the state {4, 7, -6} the Usb takes entry 0, which is 4, and the first level takes entry
  // 1, which is 7. The text level appears as -4 in the identifier, and the state's text "DE"
  // becomes the qualifier.
  EXPECT_EQ(id.getIndizes(), (Vec{7, -4}));
  EXPECT_EQ(id.getText(), "Bez");
  ASSERT_TRUE(id.getQualifier().isName());
  EXPECT_EQ(id.getQualifier().getName(), "DE");
  // A semantic template supplies the qualifier instead.
  const RtIdentifierTemplate q = Builder().name("F").usb(-2).index(-6).semantic("Q").baue();
  EXPECT_EQ(makeInternalIdentifier(q, IterationState({-2, -6}, "DE")).getQualifier().getName(), "Q");
  // A state too short for a -1 is a fault of the call, not a read past the end.
  EXPECT_THROW(makeInternalIdentifier(t, IterationState({4}, "")), std::out_of_range);

  // The two ends of an interval are resolved separately. With the state {1, 6} the Usb -1 to 3
  // becomes 1 to 3, and the level 2 to -1 becomes 2 to 6. getFrom() and getTo() list the Usb first
  // and then the levels.
  const auto interval =
      makeIterationInterval(Builder().name("F").usb(-1, 3).index(2, -1).baue(), IterationState({1, 6}, "T"));
  EXPECT_EQ(interval->getFrom(), (Vec{1, 2}));
  EXPECT_EQ(interval->getTo(), (Vec{3, 6}));
  EXPECT_EQ(interval->getText(), "T");
}

// Kind 0 stands for no qualifier, kind 1 for a nested template that is resolved against the state,
// and kind 2 for a fixed name.
TEST(SemanticIndexTemplate, KindsAndQualifiers) {
  const IterationState s({-2, 3}, "");
  EXPECT_TRUE(SemanticIndexTemplate().bildeIndex(s).isEmpty());
  EXPECT_EQ(SemanticIndexTemplate::fromName("DE").bildeIndex(s).getName(), "DE");
  // The nested template reads the same state as an outer one would: its level -1 takes entry 1 of
  // {-2, 3}, so the qualifier is the identifier /A/Land with index 3.
  const SemanticIndexTemplate nested(Builder().name("/A/Land").usb(-2).index(-1).baue());
  EXPECT_EQ(nested.getArt(), 1);
  const IdentifierQualifier q = nested.bildeIndex(s);
  ASSERT_TRUE(q.isIdentifier());
  EXPECT_EQ(*q.getIdentifier(), RtInternalIdentifier("/A/Land", {3}, -2));

  EXPECT_EQ(SemanticIndexTemplate::fromQualifier(IdentifierQualifier()).getArt(), 0);
  EXPECT_EQ(SemanticIndexTemplate::fromQualifier(IdentifierQualifier("X")).getArt(), 2);
  // Going back from an identifier, single numbers turn into intervals with equal ends: the Usb 5
  // gives {5, 5} and the indices {2, 1} give {2, 2} and {1, 1}. The text becomes the display text.
  const SemanticIndexTemplate ausId = SemanticIndexTemplate::fromQualifier(
      IdentifierQualifier(RtInternalIdentifier("/A/F", {2, 1}, 5, "t", {})));
  ASSERT_EQ(ausId.getArt(), 1);
  EXPECT_EQ(ausId.getTemplate().getName(), "/A/F");
  EXPECT_EQ(ausId.getTemplate().getUsbIntervall(), IndexInterval(5, 5));
  EXPECT_EQ(ausId.getTemplate().getIntervalle(), (std::vector<IndexInterval>{{2, 2}, {1, 1}}));
  EXPECT_EQ(ausId.getTemplate().getBezeichnung(), "t");
  EXPECT_EQ(ausId.getTemplate().getNamensArt(), 2);  // a path

  struct TextCase {
    std::string text;
    int art;
    std::string name;
  };
  // Quotes around a name are dropped, and a lone quote leaves an empty name. Only the text with an
  // "@" is read as a template, giving kind 1.
  const TextCase cases[] = {{"", 2, ""}, {"\"DE\"", 2, "DE"}, {"\"", 2, ""}, {"F@-2@1", 1, ""}};
  for (const TextCase& c : cases) {
    const SemanticIndexTemplate t = SemanticIndexTemplate::fromText(c.text);
    EXPECT_EQ(t.getArt(), c.art) << c.text;
    // The fixed name is read for kind 2 only; for the kind 1 case the name column is not used.
    if (c.art == 2) {
      EXPECT_EQ(t.getQualifier().getName(), c.name) << c.text;
    }
  }
}

TEST(ParseRange, Forms) {
  struct Case {
    std::string text;
    IndexInterval expected;
  };
  // "e" is the spelling of the open value -1. Of three parts the first and the last count, so
  // "1-2-3" reads as 1 to 3.
  const Case cases[] = {{"e", {-1, -1}}, {"-2", {-2, -2}}, {"-4", {-4, -4}}, {"-6", {-6, -6}},
                        {"5", {5, 5}},   {"2-7", {2, 7}},  {"1-2-3", {1, 3}}};
  for (const Case& c : cases) EXPECT_EQ(parseRange(c.text), c.expected) << c.text;
  // The error names the part that is not a whole number.
  struct Falsch {
    const char* text;
    const char* teil;
  };
  // "-1" is split at the dash, which leaves an empty first part, so the message names an empty
  // text; the open value must be written "e". Leading white space and a plus sign are rejected
  // although the standard conversions such as std::stoi accept them.
  const Falsch falsch[] = {{"", ""},       {"x", "x"},     {"-1", ""},     {"-5", ""},     {"2-", ""},
                           {"1-x", "x"},   {"e1", "e1"},   {" 5", " 5"},   {"\t5", "\t5"}, {"\n5", "\n5"},
                           {"\r5", "\r5"}, {"\v5", "\v5"}, {"\f5", "\f5"}, {"+5", "+5"},   {"2-\n7", "\n7"}};
  for (const Falsch& f : falsch) {
    EXPECT_THROW_MSG(parseRange(f.text), std::invalid_argument,
                     std::string("Keine ganze Zahl: <") + f.teil + ">")
        << f.text;
  }
}

TEST(ParseTemplateText, Syntax) {
  // The part after the first "@" is the Usb and the parts after it are the levels, so this text
  // has two levels and not three.
  const RtIdentifierTemplate a = parseTemplateText("3011101@-2@1@1");
  EXPECT_EQ(a.getName(), "3011101");
  EXPECT_EQ(a.getUsbIntervall(), IndexInterval(-2, -2));
  EXPECT_EQ(a.getIntervalle(), (std::vector<IndexInterval>{{1, 1}, {1, 1}}));
  // The text form has no place for the flag, so even a numeric name comes out with namensArt 2,
  // unlike the result of generiert().
  EXPECT_EQ(a.getNamensArt(), 2);
  EXPECT_FALSE(a.isWiederholbar());

  // Blanks before the name and before the arrow are dropped. The display text runs from "->" to
  // "#", and what follows the "#" is read as the semantic template, here a quoted name.
  const RtIdentifierTemplate b = parseTemplateText("  /A/B@e@2-7 ->Zeile 3#\"DE\"");
  EXPECT_EQ(b.getName(), "/A/B");
  EXPECT_EQ(b.getUsbIntervall(), IndexInterval(-1, -1));
  EXPECT_EQ(b.getIntervalle(), std::vector<IndexInterval>{IndexInterval(2, 7)});
  EXPECT_EQ(b.getBezeichnung(), "Zeile 3");
  ASSERT_NE(b.getSemanticIndexTemplate(), nullptr);
  EXPECT_EQ(b.getSemanticIndexTemplate()->getArt(), 2);
  EXPECT_EQ(b.getSemanticIndexTemplate()->getQualifier().getName(), "DE");
  EXPECT_TRUE(b.isWiederholbar());

  // The part after "#" contains an "@", so it becomes a nested template. Its "e" takes entry 1 of
  // the state {-2, 4}, giving index 4, and the resulting identifier replaces the state's text "x"
  // as the qualifier.
  const RtIdentifierTemplate c = parseTemplateText("F@-2@-6#/A/Land@-2@e");
  ASSERT_EQ(c.getSemanticIndexTemplate()->getArt(), 1);
  EXPECT_EQ(c.getSemanticIndexTemplate()->getTemplate().getName(), "/A/Land");
  const RtInternalIdentifier id = makeInternalIdentifier(c, IterationState({-2, 4}, "x"));
  ASSERT_TRUE(id.getQualifier().isIdentifier());
  EXPECT_EQ(*id.getQualifier().getIdentifier(), RtInternalIdentifier("/A/Land", {4}, -2));

  struct Falsch {
    const char* text;
    const char* meldung;
  };
  // A text without any "@" has no Usb and is refused as a whole. Where the "@" is there but a part
  // is empty or no number, the error of parseRange() comes through instead.
  const Falsch falsch[] = {
      {"3011101", "Ungueltiger Schablonentext: <3011101>"},
      {"F->x@1", "Ungueltiger Schablonentext: <F->x@1>"},  // the "@" belongs to the display text
      {"", "Ungueltiger Schablonentext: <>"},
      {"F@", "Keine ganze Zahl: <>"},
      {"F@x", "Keine ganze Zahl: <x>"},
      {"F@1@", "Keine ganze Zahl: <>"},
  };
  for (const Falsch& f : falsch) {
    EXPECT_THROW_MSG(parseTemplateText(f.text), std::invalid_argument, f.meldung) << f.text;
  }
}

TEST(ParseTemplateText, NestingIsBounded) {
  std::string text = "F@-2@1";
  // Ten rounds put ten templates in front of the innermost one, so the text has eleven templates
  // and a nesting depth of 10, which must still be accepted.
  for (int i = 0; i < 10; ++i) text = "F@-2@1#" + text;
  const RtIdentifierTemplate t = parseTemplateText(text);
  const RtIdentifierTemplate* innen = &t;
  int tiefe = 0;
  // The loop ends at kind 0, which the innermost template reports. It needs no null check because
  // a parsed template has a semantic template object.
  while (innen->getSemanticIndexTemplate()->getArt() == 1) {
    innen = &innen->getSemanticIndexTemplate()->getTemplate();
    ++tiefe;
  }
  EXPECT_EQ(tiefe, 10);
  // A parser that descends once per "#" would use up the stack on this input, so it has to stop at
  // a limit with an exception.
  EXPECT_THROW_MSG(parseTemplateText(std::string(100000, '#')), std::invalid_argument,
                   "Schablonentext zu tief verschachtelt");
}

TEST(RtIdentifierTemplate, OrderCopyAndSwap) {
  // b, c, d and e differ from a in one property each, so every comparison below depends on that
  // property alone.
  const RtIdentifierTemplate a = Builder().name("A").usb(-2).index(1).baue();
  const RtIdentifierTemplate b = Builder().name("A").usb(-2).index(2).baue();
  const RtIdentifierTemplate c = Builder().name("A").usb(-2).index(1).semantic("Q").baue();
  const RtIdentifierTemplate d = Builder().name("A").usb(-2).index(1).bezeichnung("x").baue();
  const RtIdentifierTemplate e = Builder().name("A").flag(1).usb(-2).index(1).baue();
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a < c);  // kind 0 before kind 2
  EXPECT_TRUE(a < d);
  EXPECT_TRUE(e < a);  // namensArt 1 before 2
  EXPECT_TRUE(RtIdentifierTemplate() < a);
  EXPECT_FALSE(a < a);
  // The set sees a twice. Two templates of which neither is less than the other count as one, so
  // six entries leave five.
  const std::set<RtIdentifierTemplate> s{a, b, c, d, e, a};
  EXPECT_EQ(s.size(), 5u);

  RtIdentifierTemplate copy = c;
  // The copy must have its own semantic template object, which is why the addresses are compared
  // and not only the contents.
  ASSERT_NE(copy.getSemanticIndexTemplate(), c.getSemanticIndexTemplate());
  EXPECT_EQ(copy.getSemanticIndexTemplate()->getQualifier().getName(), "Q");
  copy = b;
  EXPECT_EQ(copy.getIntervall(0), IndexInterval(2, 2));
  // x starts as {1, 1} and copy holds {2, 2} after the assignment from b, so both sides of the
  // swap can be told apart.
  RtIdentifierTemplate x = a;
  x.swap(copy);
  EXPECT_EQ(x.getIntervall(0), IndexInterval(2, 2));
  EXPECT_EQ(copy.getIntervall(0), IndexInterval(1, 1));
}

TEST(RtIdentifierTemplate, ManyLevelsAndSemanticTemplatesSurviveCopyMoveAndSwap) {
  // Up to seven levels, past what a template keeps without the heap.
  for (int ebenen = 0; ebenen <= 7; ++ebenen) {
    Builder b;
    b.name("F").flag(1).usb(-2);
    std::vector<IndexInterval> erwartet;
    for (int i = 0; i < ebenen; ++i) {
      // Level i holds i + 1, except the sixth, which spans 6 to 9. The template is therefore
      // repeatable from six levels on, which shows that the higher levels are also examined.
      b.index(i + 1, i == 5 ? 9 : i + 1);
      erwartet.emplace_back(i + 1, i == 5 ? 9 : i + 1);
    }
    const RtIdentifierTemplate t = b.baue();
    EXPECT_EQ(t.getIntervalle(), erwartet) << ebenen;
    EXPECT_EQ(t.isWiederholbar(), ebenen >= 6) << ebenen;
    const RtIdentifierTemplate kopie = t;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(kopie.getIntervalle(), erwartet) << ebenen;
    RtIdentifierTemplate bewegt = RtIdentifierTemplate(kopie);
    EXPECT_EQ(bewegt.getIntervalle(), erwartet) << ebenen;
    // The partner has one level and a fixed name while the other has up to seven levels and kind
    // 0, so the swap must exchange different lengths and different kinds.
    RtIdentifierTemplate anderes = Builder().name("G").usb(-2).index(3).semantic("Q").baue();
    anderes.swap(bewegt);
    EXPECT_EQ(anderes.getIntervalle(), erwartet) << ebenen;
    EXPECT_EQ(bewegt.getIntervalle(), (std::vector<IndexInterval>{{3, 3}})) << ebenen;
    EXPECT_EQ(bewegt.getSemanticIndexTemplate()->getQualifier().getName(), "Q") << ebenen;
    EXPECT_EQ(anderes.getSemanticIndexTemplate()->getArt(), 0) << ebenen;
    // Neither is less than the other, which is how the ordering expresses that the copy equals its
    // source.
    EXPECT_FALSE(t < kopie) << ebenen;
    EXPECT_FALSE(kopie < t) << ebenen;
    // With zero levels the subtraction would wrap around to a huge position, and back() on an
    // empty vector is undefined.
    if (ebenen > 0) {
      EXPECT_EQ(t.getIntervall(static_cast<std::size_t>(ebenen) - 1), erwartet.back());
    }
    EXPECT_THROW(t.getIntervall(static_cast<std::size_t>(ebenen)), std::out_of_range) << ebenen;
  }
  // A copy owns its semantic template: it outlives the original.
  auto original = std::make_unique<RtIdentifierTemplate>(
      Builder().name("A").usb(-2).index(1).semantic(Builder().name("B").usb(-2).index(2).baue()).baue());
  const RtIdentifierTemplate kopie = *original;
  original.reset();
  ASSERT_NE(kopie.getSemanticIndexTemplate(), nullptr);
  EXPECT_EQ(kopie.getSemanticIndexTemplate()->getArt(), 1);
  EXPECT_EQ(kopie.getSemanticIndexTemplate()->getTemplate().getName(), "B");
  // Templates without one all read kind 0 and order alike.
  const RtIdentifierTemplate x = generiert("3003304");
  // Passing an empty semantic template explicitly must not make a difference in the order compared
  // with never calling semantic().
  const RtIdentifierTemplate y =
      Builder().name("3003304").flag(1).usb(-2).index(1).index(1).semantic(SemanticIndexTemplate()).baue();
  EXPECT_FALSE(x < y);
  EXPECT_FALSE(y < x);
  EXPECT_EQ(y.getSemanticIndexTemplate()->getArt(), 0);
  // A template moved from is default-constructed.
  RtIdentifierTemplate quelle = generiert("3003305");
  // The new object takes over the contents. The source must then look as if default-constructed,
  // with no semantic template and no levels.
  const RtIdentifierTemplate ziel = std::move(quelle);
  EXPECT_EQ(ziel.getName(), "3003305");
  EXPECT_EQ(quelle.getSemanticIndexTemplate(), nullptr);  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(quelle.getIntervalle().empty());            // NOLINT(bugprone-use-after-move)
}

TEST(RtIdentifierTemplateBuilder, LadeAndOpenIndices) {
  const RtIdentifierTemplate vorlage =
      Builder().name("F").flag(1).usb(3).index(-1).index(2).bezeichnung("B").semantic("Q").baue();
  // lade() takes over name, flag, Usb, levels and display text but leaves the "R" set earlier.
  // setzeOffeneIndizes(9) then finds the loaded levels -1 and 2 and replaces only the open one,
  // giving 9 and 2.
  const RtIdentifierTemplate t = Builder().semantic("R").lade(vorlage).setzeOffeneIndizes(9).baue();
  EXPECT_EQ(t.getName(), "F");
  EXPECT_TRUE(t.isFeldname());
  EXPECT_EQ(t.getUsbIntervall(), IndexInterval(3, 3));
  EXPECT_EQ(t.getIntervalle(), (std::vector<IndexInterval>{{9, 9}, {2, 2}}));
  EXPECT_EQ(t.getBezeichnung(), "B");
  EXPECT_EQ(t.getSemanticIndexTemplate()->getQualifier().getName(), "R");  // not taken over
  // An interval that is open at one end is replaced as a whole: -1 to 4 becomes 2 to 2, not 2 to
  // 4. The Usb keeps its -1 because only index levels are filled in.
  const RtIdentifierTemplate u = Builder().usb(-1).index(-1, 4).setzeOffeneIndizes(2).baue();
  EXPECT_EQ(u.getUsbIntervall(), IndexInterval(-1, -1));
  EXPECT_EQ(u.getIntervall(0), IndexInterval(2, 2));
}

TEST(IdentifierHelpers, VectorsAndPaths) {
  const RtInternalIdentifier id("/A/B", {3, 4, 5}, 2);
  std::vector<int> v{9};
  // The values are appended behind what the vector already holds, the Usb first: {9} becomes {9,
  // 2, 3, 4, 5}.
  fuegeIdentifierIndizesAn(id, v);
  EXPECT_EQ(v, (Vec{9, 2, 3, 4, 5}));
  // The last level is left out, so {3, 4, 5} with Usb 2 gives {2, 3, 4}. Without any level the Usb
  // alone remains.
  EXPECT_EQ(usbUndElternIndizes(id), (Vec{2, 3, 4}));
  EXPECT_EQ(usbUndElternIndizes(RtInternalIdentifier("F", {}, 2)), Vec{2});
  EXPECT_EQ(letzterIndex(id), 5);
  EXPECT_THROW_MSG(letzterIndex(RtInternalIdentifier("F", {}, 2)), std::out_of_range,
                   "Identifier ohne Indizes: F");
  EXPECT_TRUE(istPfad(id));
  EXPECT_FALSE(istPfad(RtInternalIdentifier("3003304", {1}, -2)));
  // An empty name is no path; the check has to cope with a name that has no first character.
  EXPECT_FALSE(istPfad(RtInternalIdentifier("", {1}, -2)));
  // A name that is no path gives a template marked as a field name, and its indices become
  // intervals with equal ends.
  const RtIdentifierTemplate t = templateAusIdentifier(RtInternalIdentifier("3003304", {1, 2}, -2));
  EXPECT_TRUE(t.isFeldname());
  EXPECT_EQ(t.getIntervalle(), (std::vector<IndexInterval>{{1, 1}, {2, 2}}));
}

// Stands in for a field's metadata and answers a single key, "TransientField", with the value
// given at construction. Other keys get an empty value, which is held as a member because
// getWert() returns a reference that must outlive the call.
class FeldMitWerten : public IMetaFeld {
 public:
  explicit FeldMitWerten(boost::any transient) : transient_(std::move(transient)) {}
  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& s) const override {
    return s == "TransientField" ? transient_ : leer_;
  }
  const std::string& getSbKzText(const std::vector<int>&, const std::string&) const override { return name_; }
  boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override { return {}; }
  const std::string& getSbKz(const std::vector<int>&, const std::string&) const override { return name_; }
  std::string convert(const std::string& w, const DarstellungsInformation*, bool,
                      const IDefdatenSteuernummer*) const override {
    return w;
  }

 private:
  boost::any transient_;
  boost::any leer_;
  std::set<std::string> schluessel_;
  std::string name_ = "F";
};

TEST(MetaHelpers, OneLineQueries) {
  // The two numbers are the highest indices of two levels. Levels count from 0, so level 1 answers
  // 20 and level 2 is already out of range.
  ust_test::FakeMetaIndizes meta({1, 20});
  meta.maxUsb["U/A/F"] = 4;
  meta.maxUsb["G"] = 7;
  EXPECT_EQ(anzahlEbenen(meta, "F"), 2u);
  EXPECT_EQ(maxIndex(meta, "F", 1), 20);
  EXPECT_THROW(maxIndex(meta, "F", 2), std::out_of_range);
  EXPECT_EQ(usbPosition(meta, "/A/F"), 4);  // a path goes through the unique name
  EXPECT_EQ(usbPosition(meta, "G"), 7);
  // A name without a recorded Usb maximum gives -2, not 0.
  EXPECT_EQ(usbPosition(meta, "H"), -2);
  EXPECT_EQ(uebersetzeName(meta, "F"), "/P/F");
  EXPECT_FALSE(hatUsbSchluesselfelder(meta));
  meta.usbIndexFelder = {"/A/Usb"};
  EXPECT_TRUE(hatUsbSchluesselfelder(meta));
  EXPECT_TRUE(istFeldname(meta, "F"));
  EXPECT_FALSE(istFeldname(meta, "Container"));
  EXPECT_EQ(versionsTeil(meta), "2015");
  meta.vzBasiert = false;
  EXPECT_EQ(versionsTeil(meta), "1.2");
  // Only the name is translated, from "F" to "/P/F"; the indices and the Usb pass through
  // unchanged.
  const RtInternalIdentifier id = intern(RtExternalIdentifier("F", {1, 2}, 3), meta);
  EXPECT_EQ(id, RtInternalIdentifier("/P/F", {1, 2}, 3));
  // Only a stored flag that is true counts. A false flag and a value that was never set both read
  // as not transient, and the latter must not raise a cast error.
  EXPECT_TRUE(istTransient(FeldMitWerten(MetaFlag(true))));
  EXPECT_FALSE(istTransient(FeldMitWerten(MetaFlag(false))));
  EXPECT_FALSE(istTransient(FeldMitWerten(boost::any())));
}

TEST(ParseRange, ColdStartFromSeveralThreads) {
  std::vector<std::thread> threads;
  // The vector gets its full size before the first thread starts. The threads then write to
  // separate elements, so no lock is needed and nothing is moved under them.
  std::vector<IndexInterval> got(8);
  for (std::size_t i = 0; i < got.size(); ++i) {
    // i is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&got, i] { got[i] = parseRange(i % 2 ? "-6" : "-2"); });
  }
  // The results may only be read after the join, and a thread object destroyed without one would
  // end the program.
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].from, i % 2 ? -6 : -2);
}

}  // namespace
}  // namespace briselrules_35_0
