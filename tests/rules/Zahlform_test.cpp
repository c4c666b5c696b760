// Zahlform against the regular expressions it stands for: every text over an
// alphabet of digits, both separators, both signs and a stray letter up to
// six characters, for the digit counts the number formats use.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/values/Pattern.h"
#include "rules/values/Zahlform.h"

namespace briselrules_35_0 {
namespace {

bool passt(const std::string& text, const Pattern& p) {
  Matcher m(text, p);
  return m.matches();
}

std::vector<std::string> alleTexte(const std::string& alphabet, std::size_t maxLaenge) {
  std::vector<std::string> texte{""};
  std::size_t von = 0;
  for (std::size_t laenge = 1; laenge <= maxLaenge; ++laenge) {
    const std::size_t bis = texte.size();
    for (std::size_t i = von; i < bis; ++i)
      for (char c : alphabet) texte.push_back(texte[i] + c);
    von = bis;
  }
  return texte;
}

TEST(ZahlformTest, AnswersAsTheRegularExpressions) {
  const std::vector<std::string> texte = alleTexte("01-+.,x", 6);
  const struct {
    char trenner;
    const char* regex;
  } trenner[] = {{'.', "\\."}, {',', ","}};
  for (const auto& t : trenner) {
    const std::string s = t.regex;
    const Pattern mitPlus("[+][0-9]+(" + s + "[0-9]+)?", false);
    const Pattern gueltig("[-]?[0-9]+(" + s + "[0-9]+)?", false);
    std::vector<Pattern> genau, hoechstens;
    for (int n = 0; n <= 3; ++n) {
      genau.emplace_back("[-]?[0-9]+" + s + "[0-9]{" + std::to_string(n) + "}", false);
      hoechstens.emplace_back("[-]?[0-9]+(" + s + "[0-9]{0," + std::to_string(n) + "})?", false);
    }
    const Pattern zwischen12("[-]?[0-9]+" + s + "[0-9]{1,2}", false);
    const Pattern zwischen23("[-]?[0-9]+" + s + "[0-9]{2,3}", false);
    for (const std::string& text : texte) {
      const Zahlform form(text, t.trenner);
      ASSERT_EQ(form.mitPlus(), passt(text, mitPlus)) << text;
      ASSERT_EQ(form.gueltig(), passt(text, gueltig)) << text;
      for (std::size_t n = 0; n < genau.size(); ++n) {
        ASSERT_EQ(form.genau(n), passt(text, genau[n])) << text << " n=" << n;
        ASSERT_EQ(form.hoechstens(n), passt(text, hoechstens[n])) << text << " m=" << n;
      }
      ASSERT_EQ(form.zwischen(1, 2), passt(text, zwischen12)) << text;
      ASSERT_EQ(form.zwischen(2, 3), passt(text, zwischen23)) << text;
    }
  }
}

// [-]?[0-9]{1,v} on the text before the first separator c; a separator that
// is none of the two the expressions know reads the same.
TEST(ZahlformTest, DigitsBeforeTheSeparatorAnswerAsTheRegularExpression) {
  const std::vector<std::string> texte = alleTexte("09-,;x", 6);
  for (int v = 1; v <= 4; ++v) {
    const Pattern vorkomma("[-]?[0-9]{1," + std::to_string(v) + "}", false);
    for (const char c : {',', '.', ';'}) {
      for (const std::string& text : texte) {
        ASSERT_EQ(vorkommaPasst(text, c, static_cast<std::size_t>(v)),
                  passt(text.substr(0, text.find(c)), vorkomma))
            << text << " v=" << v << " c=" << c;
      }
    }
  }
}

}  // namespace
}  // namespace briselrules_35_0
