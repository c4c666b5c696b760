/*
 * Tests regular expressions compiled by Pattern, run by Matcher and shared through
 * getCachedPattern and LazyPattern. A Matcher refers to the caller's subject string, so the tests
 * keep subjects in named variables and some change them between calls. matches() tests the whole
 * subject from position 0, find() continues behind the previous match, and the group methods read
 * the last recorded result. The cache tests compare addresses, because equal text and utf flag
 * must lead to the same compiled object, also when several threads ask at once.
 */
#include "rules/values/Pattern.h"

// pcre2.h refuses to compile without this definition, which must come before the include. The
// value 8 maps generic names such as pcre2_compile to the functions for 8-bit code units.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace briselrules_35_0 {
namespace {

// A pattern that does not compile throws here, before a Matcher exists.
bool fullMatch(const std::string& pattern, bool utf, const std::string& subject) {
  const Pattern compiled(pattern, utf);
  Matcher matcher(subject, compiled);
  return matcher.matches();
}

TEST(PatternTest, MatchesAreAnchoredAtBothEnds) {
  struct Case {
    std::string pattern;
    bool utf;
    std::string subject;
    bool expected;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows: \x84
  // directly before A, or \x80 before b, would be read as one longer escape. Strings with an
  // embedded zero byte are given with their length, since construction from a plain literal would
  // stop at that byte. The zero byte counts as a character, so the pattern a does not match the
  // two bytes a and zero.
  const Case cases[] = {
      {"[0-9]{3}", true, "123", true},
      {"[0-9]{3}", true, "1234", false},
      {"[0-9]{3}", true, "a123", false},
      {"[0-9]{3}", true, "", false},
      // An alternation is anchored as a whole, not per branch.
      {"S|O", true, "S", true},
      {"S|O", true, "O", true},
      {"S|O", true, "SO", false},
      {"S|O", true, "OS", false},
      {"", true, "", true},
      {"", true, "x", false},
      {"[1-9]{1}[0-9]{8}", true, "123456789", true},
      {"[1-9]{1}[0-9]{8}", true, "023456789", false},
      // With UTF one character is one code point, without it one byte.
      {".", true, "\xC3\xA4", true},
      {".", false, "\xC3\xA4", false},
      {"..", false, "\xC3\xA4", true},
      {"[\xC3\xA4\xC3\xB6\xC3\xBC]{2}", true, "\xC3\xB6\xC3\xBC", true},
      {"\\p{Lu}+", true,
       "\xC3\x84"
       "A",
       true},
      {".{5}", true, "\xC3\x84rger", true},
      // An invalid UTF-8 subject is no match, not an error.
      {".", true, "\xC3", false},
      {".*", true,
       "a\x80"
       "b",
       false},
      {".*", false,
       "a\x80"
       "b",
       true},
      {std::string("a\0b", 3), false, std::string("a\0b", 3), true},
      {"a", true, std::string("a\0", 2), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fullMatch(c.pattern, c.utf, c.subject), c.expected)
        << "pattern '" << c.pattern << "' subject '" << c.subject << "' utf " << c.utf;
  }
}

TEST(PatternTest, ExtraOptionsAreAdded) {
  // The third argument is combined with the options Pattern sets itself.
  const Pattern caseless("abc", true, PCRE2_CASELESS);
  const std::string subject = "ABC";
  Matcher matcher(subject, caseless);
  EXPECT_TRUE(matcher.matches());
}

TEST(PatternTest, InvalidPatternThrowsItsText) {
  // In order: an unclosed group, an unclosed class, a range with its limits reversed, a quantifier
  // with nothing to repeat, a duplicate group name, a trailing backslash and an incomplete UTF-8
  // sequence. The last one is an error only because utf is true.
  const std::string cases[] = {"(", "[a-", "a{2,1}", "*", "(?<n>a)(?<n>b)", "\\", "\xC3"};
  for (const std::string& text : cases) {
    try {
      Pattern pattern(text, true);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Pattern " + text + " nicht valide");
    }
  }
  // Invalid UTF-8 is a byte pattern like any other without UTF.
  EXPECT_NO_THROW(Pattern("\xC3", false));
}

TEST(PatternTest, CopiesAreIndependentOfTheOriginal) {
  // Held by pointer so that it can be destroyed before the copies are used. If a copy shared the
  // compiled code without owning it, the matches below would read freed memory.
  auto original = std::make_unique<Pattern>("[A-Z]{2}", true);
  Pattern copy(*original);
  // Already holds a compiled pattern of its own, which the assignment has to replace; x would not
  // match DE.
  Pattern assigned("x", true);
  assigned = *original;
  original.reset();
  const std::string subject = "DE";
  Matcher byCopy(subject, copy);
  Matcher byAssigned(subject, assigned);
  EXPECT_TRUE(byCopy.matches());
  EXPECT_TRUE(byAssigned.matches());
}

TEST(MatcherTest, Groups) {
  const Pattern layout("([0-9]{2})([0-9]{2})0[0-9]{8}", true);
  const std::string subject = "1234056789012";
  Matcher matcher(subject, layout);
  // The group methods do not throw: no match yet, a number past the last group, a negative number
  // and a group that took no part all give an empty string.
  EXPECT_EQ(matcher.group(0), "");  // nothing matched yet
  ASSERT_TRUE(matcher.matches());
  // The count includes group 0, the whole match, so two pairs of parentheses give 3 and group(3)
  // is already out of range.
  EXPECT_EQ(matcher.groupCount(), 3);
  EXPECT_EQ(matcher.group(0), subject);
  EXPECT_EQ(matcher.group(1), "12");
  EXPECT_EQ(matcher.group(2), "34");
  EXPECT_EQ(matcher.group(3), "");
  EXPECT_EQ(matcher.group(99), "");
  EXPECT_EQ(matcher.group(-1), "");

  const Pattern either("(a)|(b)", true);
  const std::string b = "b";
  Matcher other(b, either);
  ASSERT_TRUE(other.matches());
  EXPECT_EQ(other.group(1), "");  // did not take part
  EXPECT_EQ(other.group(2), "b");

  const Pattern utf("(.)(.)", true);
  const std::string umlauts = "\xC3\xA4\xC3\xB6";
  Matcher chars(umlauts, utf);
  ASSERT_TRUE(chars.matches());
  // Groups are cut at byte offsets, but with utf they fall on character borders, so the second
  // group is the two bytes of one character.
  EXPECT_EQ(chars.group(2), "\xC3\xB6");
}

// More groups than a matcher keeps in place, and matchers of patterns with
// few and many groups taking turns on one thread's match data.
TEST(MatcherTest, ManyGroupsAndMatchersTakingTurns) {
  std::string text, subject;
  // Builds 14 groups for the 14 letters a to n. With group 0 that makes 15, group 11 is k and
  // group 14 is n.
  for (int i = 0; i < 14; ++i) {
    text += "([a-z])";
    subject += static_cast<char>('a' + i);
  }
  const Pattern many(text, false);
  const Pattern few("([a-z]+)-([0-9]+)", false);
  const std::string kurz = "abc-42";
  Matcher m1(subject, many);
  Matcher m2(kurz, few);
  // m2 matches first and m1 afterwards, so the thread's match data then holds m1's result. m2's
  // groups below are right only if each matcher has taken its offsets out of the shared data; the
  // second m2.matches() checks the same in the other direction.
  ASSERT_TRUE(m2.matches());
  ASSERT_TRUE(m1.matches());
  EXPECT_EQ(m1.groupCount(), 15);
  EXPECT_EQ(m1.group(14), "n");
  EXPECT_EQ(m1.group(11), "k");
  EXPECT_EQ(m1.group(15), "");
  EXPECT_EQ(m2.group(1), "abc");
  EXPECT_EQ(m2.group(2), "42");
  ASSERT_TRUE(m2.matches());
  EXPECT_EQ(m1.group(14), "n");
  std::size_t von = 0, bis = 0;
  // The range is in bytes with an exclusive end: in abc-42 the digits start at 4 and end before 6.
  // A group that does not exist returns false.
  ASSERT_TRUE(m2.groupRange(2, von, bis));
  EXPECT_EQ(von, 4u);
  EXPECT_EQ(bis, 6u);
  EXPECT_FALSE(m2.groupRange(3, von, bis));
}

// A subject that needs more backtracking stack than the machine code has:
// the interpreter answers, as it did before the machine code.
TEST(MatcherTest, DeepBacktrackingGetsTheInterpretersAnswer) {
  const Pattern p("(a|b)*c", false);
  std::string subject;
  // Each repetition of the group leaves a point to return to, so 20000 letters need a deep stack.
  // The last index, 19999, is odd and appends b, which is why group 1 ends up as b.
  for (int i = 0; i < 20000; ++i) subject += i % 2 == 0 ? 'a' : 'b';
  const std::string treffer = subject + "c";
  Matcher hit(treffer, p);
  EXPECT_TRUE(hit.matches());
  EXPECT_EQ(hit.group(1), "b");
  Matcher miss(subject, p);
  EXPECT_FALSE(miss.matches());
}

// Where the interpreter stops at PCRE2's default match limit but the machine
// code finishes, the machine code's answer is given; where both stop, the
// subject does not match.
TEST(MatcherTest, MachineCodeAnswersWhereTheInterpreterStopsAtItsMatchLimit) {
  // Without a b the first branch fails only after trying the ways to split the letters among the
  // repetitions. Each further letter roughly doubles them, so 26 letters cost about 16 times as
  // much as 22. Only then does a+ get its turn and match.
  const std::string text = "(a+)+b|a+";
  const std::string subject(22, 'a');
  const std::string longer(26, 'a');
  {
    // Establishes the premise with the library itself: PCRE2_NO_JIT forces the interpreter, and
    // the JIT compilation shows whether machine code is available here.
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                     PCRE2_ANCHORED | PCRE2_ENDANCHORED, &errorCode, &errorOffset, nullptr);
    ASSERT_NE(code, nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    const int interpreter = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                                        PCRE2_NO_JIT, data, nullptr);
    const bool jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    // Released before the checks, because ASSERT_EQ and GTEST_SKIP leave the test function at once
    // and would leak both objects.
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    ASSERT_EQ(interpreter, PCRE2_ERROR_MATCHLIMIT);
    if (!jit) GTEST_SKIP() << "no machine code on this system";
  }
  const Pattern p(text, false);
  Matcher finished(subject, p);
  EXPECT_TRUE(finished.matches());
  // The match came from the second branch, so the group of the first one is unset.
  EXPECT_EQ(finished.group(1), "");
  Matcher stopped(longer, p);
  EXPECT_FALSE(stopped.matches());
}

// A search position behind a subject that became shorter finds nothing,
// with and without UTF, ASCII and not.
TEST(MatcherTest, SearchBehindAShortenedSubjectFindsNothing) {
  for (const bool utf : {true, false}) {
    const Pattern p("([0-9\xC3\xA4]+)", utf);
    for (const std::string kurz : {"1", "\xC3\xA4"}) {
      std::string subject = "12345";
      Matcher m(subject, p);
      // Leaves the search position at 5, while the new subjects are only one or two bytes long.
      // matches() still succeeds afterwards because it does not use that position; without utf the
      // class holds the two bytes of the letter separately and the + takes both.
      ASSERT_TRUE(m.find());
      subject = kurz;
      EXPECT_FALSE(m.find()) << utf;
      EXPECT_TRUE(m.matches()) << utf;
    }
  }
}

TEST(MatcherTest, FindMovesThePositionToTheEndOfTheMatch) {
  const Pattern letters("[a-c]+", true);
  const std::string subject = "abc";
  Matcher matcher(subject, letters);
  EXPECT_TRUE(matcher.find());
  EXPECT_EQ(matcher.group(0), "abc");
  EXPECT_FALSE(matcher.find());        // nothing left
  EXPECT_EQ(matcher.group(0), "abc");  // still the last match
  EXPECT_TRUE(matcher.matches());      // starts again at 0
}

TEST(MatcherTest, FindLoopEndsAfterAnEmptyMatch) {
  const Pattern optional("a*", true);
  const std::string subject = "aa";
  Matcher matcher(subject, optional);
  EXPECT_TRUE(matcher.find());
  EXPECT_EQ(matcher.group(0), "aa");
  EXPECT_TRUE(matcher.find());  // the empty rest
  EXPECT_EQ(matcher.group(0), "");
  EXPECT_FALSE(matcher.find());  // not the same empty match again
  // The limit of 10 only ends the loop should find() keep reporting the same empty match; the
  // expected count is 1.
  int found = 0;
  const std::string empty;
  Matcher onEmpty(empty, optional);
  while (onEmpty.find() && found < 10) ++found;
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(onEmpty.matches());
}

TEST(MatcherTest, SubjectMayChangeBetweenSearches) {
  const Pattern digits("([0-9]+)", true);
  std::string subject = "12345";
  Matcher matcher(subject, digits);
  ASSERT_TRUE(matcher.matches());
  // The recorded range 0 to 5 no longer fits into the one-byte subject. group() must notice this
  // and return an empty string instead of reading past the end.
  subject = "1";  // shorter than the recorded match
  EXPECT_EQ(matcher.group(1), "");
  EXPECT_TRUE(matcher.matches());
  EXPECT_EQ(matcher.group(1), "1");
}

// A lazy pattern resolves to the cached Pattern of its text per utf flag;
// copies and assignments keep what was resolved; a bad text throws on every
// use and is never kept.
TEST(PatternCacheTest, LazyPatternResolvesOncePerUtfFlag) {
  // No other test here uses this text, so the cache entries are first created by these calls.
  const LazyPattern lazy("[a-c]+lazy");
  EXPECT_EQ(&lazy.get(true), &getCachedPattern("[a-c]+lazy", true));
  EXPECT_EQ(&lazy.get(false), &getCachedPattern("[a-c]+lazy", false));
  EXPECT_NE(&lazy.get(true), &lazy.get(false));
  const LazyPattern kopie(lazy);
  LazyPattern zugewiesen("x");
  zugewiesen = kopie;
  EXPECT_EQ(zugewiesen.text(), "[a-c]+lazy");
  EXPECT_EQ(&zugewiesen.get(true), &lazy.get(true));
  const LazyPattern schlecht("(lazy");
  for (int i = 0; i < 2; ++i) {
    try {
      schlecht.get(true);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Pattern (lazy nicht valide");
    }
  }
}

TEST(PatternCacheTest, SameTextGivesTheSameCompiledPattern) {
  const Pattern& first = getCachedPattern("cache[0-9]{2}", true);
  const Pattern& again = getCachedPattern("cache[0-9]{2}", true);
  // The same address, not just an equal pattern: callers may hold on to the reference, and a
  // repeated request compiles nothing new.
  EXPECT_EQ(&first, &again);
  const std::string subject = "cache42";
  Matcher matcher(subject, again);
  EXPECT_TRUE(matcher.matches());
}

TEST(PatternCacheTest, UtfSettingIsPartOfTheKey) {
  const Pattern& bytes = getCachedPattern("a.c", false);
  const Pattern& chars = getCachedPattern("a.c", true);
  EXPECT_NE(&bytes, &chars);
  const std::string subject =
      "a\xC3\xA4"
      "c";
  // The subject has four bytes but three characters. The dot covers one byte without utf and falls
  // short, and the whole two-byte letter with utf.
  Matcher byBytes(subject, bytes);
  Matcher byChars(subject, chars);
  EXPECT_FALSE(byBytes.matches());
  EXPECT_TRUE(byChars.matches());
}

TEST(PatternCacheTest, InvalidTextIsNotCachedAndLeavesTheCacheUsableForAnotherThread) {
  // The second attempt must fail with the same message, so the first one may not leave a
  // half-built entry behind.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      getCachedPattern("(cache", true);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Pattern (cache nicht valide");
    }
  }
  // The lock was released: another thread can still use the cache.
  std::thread other([] { getCachedPattern("after[a-z]", true); });
  // If the failed compilation had left the lock held, the thread would block and the test would
  // hang here instead of reporting a failure.
  other.join();
  EXPECT_EQ(&getCachedPattern("after[a-z]", true), &getCachedPattern("after[a-z]", true));
}

TEST(PatternCacheTest, ThreadsCompileAndMatchTheSameColdPatterns) {
  constexpr int kThreads = 8;
  constexpr int kPatterns = 40;
  std::vector<std::string> texts;
  // Number 7, for example, gives cold7-([a-z]+)-[0-9]{3}. No other test uses these texts, so the
  // threads meet an unfilled cache.
  for (int i = 0; i < kPatterns; ++i)
    texts.push_back("cold" + std::to_string(i) + "-([a-z]+)-[0-9]{" + std::to_string(i % 5 + 1) + "}");

  std::mutex startMutex;
  std::condition_variable startSignal;
  bool go = false;
  // Sized in advance: each thread writes only its own row, so the rows need no lock. The failure
  // counter is shared and therefore atomic.
  std::vector<std::vector<const Pattern*>> seen(kThreads, std::vector<const Pattern*>(kPatterns));
  std::atomic<int> failures{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      {
        std::unique_lock<std::mutex> lock(startMutex);
        // The predicate covers a thread that arrives after the signal as well as a spurious
        // wakeup.
        startSignal.wait(lock, [&] { return go; });
      }
      // Every thread walks the patterns from a different place so that first
      // compilations really race.
      for (int k = 0; k < kPatterns; ++k) {
        // Thread t starts at t * 5, so thread 3 begins with pattern 15 and wraps around after 39.
        // Even threads ask with utf, odd ones without.
        const int i = (k + t * 5) % kPatterns;
        const Pattern& pattern = getCachedPattern(texts[i], t % 2 == 0);
        seen[t][i] = &getCachedPattern(texts[i], t % 2 == 0);
        if (&pattern != seen[t][i]) ++failures;
        // For pattern 7 this is cold7-abc-777, exactly three digits; the bad subject has a fourth
        // and must fail.
        const std::string good = "cold" + std::to_string(i) + "-abc-" + std::string(i % 5 + 1, '7');
        const std::string bad = good + "7";
        Matcher hit(good, pattern);
        Matcher miss(bad, pattern);
        if (!hit.matches() || hit.group(1) != "abc" || miss.matches()) ++failures;
      }
    });
  }
  {
    std::lock_guard<std::mutex> lock(startMutex);
    go = true;
  }
  startSignal.notify_all();
  // Joining also makes the rows of seen readable here without a lock.
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(failures.load(), 0);
  // Threads of the same parity used the same utf flag and must have seen the same object; threads
  // 0 and 1 serve as references and must differ from each other.
  for (int t = 2; t < kThreads; ++t) {
    for (int i = 0; i < kPatterns; ++i)
      EXPECT_EQ(seen[t][i], seen[t % 2][i]) << "thread " << t << " pattern " << i;
  }
  for (int i = 0; i < kPatterns; ++i) EXPECT_NE(seen[0][i], seen[1][i]);
}

}  // namespace
}  // namespace briselrules_35_0
