// The reading of date texts (liesDatumsTeile) against a reference that lives
// only here: the pattern turned into a regular expression, matched by PCRE2,
// its groups read one by one. Patterns of fixed width are read by position
// in the library; the answers must be the same for every text, line breaks
// and bytes beyond ASCII in a separator's place included.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/values/DatumUtils.h"
#include "rules/values/Pattern.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

using Teile = std::vector<std::pair<char, int>>;

Teile referenz(const std::string& text, const std::string& muster) {
  const std::string sep = musterTrenner(muster);
  std::string regex = sep.empty() ? muster : replaceAll(muster, sep, "(.)");
  regex = replaceAll(regex, "MM", "([0-1][0-9])");
  regex = replaceAll(regex, "M", "([0-1]?[0-9])");
  regex = replaceAll(regex, "dd", "([0-3][0-9])");
  regex = replaceAll(regex, "d", "([0-3]?[0-9])");
  regex = replaceAll(regex, "yyyy", "([0-9]{4})");
  std::vector<std::pair<std::size_t, char>> pos;
  for (const auto& [stelle, teil] :
       {std::make_pair(muster.find('d'), 'd'), std::make_pair(muster.find('M'), 'M'),
        std::make_pair(muster.find("yyyy"), 'y')})
    if (stelle != std::string::npos) pos.emplace_back(stelle, teil);
  std::sort(pos.begin(), pos.end());
  const Pattern p(regex, false);
  Matcher m(text, p);
  Teile teile;
  if (!m.matches()) return teile;
  for (int g = 1; g < m.groupCount(); ++g) {
    const std::string s = m.group(g);
    const bool ziffern =
        !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (ziffern) {
      int n = 0;
      for (char c : s) n = n > 0xFFFF ? n : n * 10 + (c - '0');
      if (n > 0xFFFF || teile.size() >= pos.size()) return {};
      teile.emplace_back(pos[teile.size()].second, n);
    } else if (s != sep) {
      return {};
    }
  }
  return teile;
}

TEST(DatumLeserTest, ReadsAsTheRegularExpression) {
  const char* const muster[] = {"dd.MM.yyyy", "MM.yyyy",   "ddMMyyyy",    "dd.MM.",      "yyyy-MM-dd",
                                "dd.MM",      "yyyyMMdd",  "MM/yyyy",     "dd..MM.yyyy", "d.M.yyyy",
                                "dd.MM/yyyy", "dd.M.yyyy", "ddd.MM.yyyy", "yy.MM.dd",    "MMyyyy"};
  const std::string alphabet = std::string("0123456789012345678901239.-/a\n\r") + '\x80' + '\xC3';
  std::mt19937 random(2015);
  for (const std::string m : muster) {
    std::vector<std::string> texte = {"05.07.2015",   "31.12.2015", "2015-07-05", "07.2015",
                                      "0507.2015",    "05.07.",     "05.07",      "5.7.2015",
                                      "05\n07\n2015", "05.07\n2015"};
    for (int i = 0; i < 1000; ++i) {
      const std::size_t laenge = m.size() - 1 + random() % 3;
      std::string t;
      for (std::size_t k = 0; k < laenge; ++k) t += alphabet[random() % alphabet.size()];
      texte.push_back(t);
    }
    // Texts shaped by the pattern: mostly digits for its letters and its
    // separator for the rest, with a share of anything else.
    for (int i = 0; i < 3000; ++i) {
      std::string t;
      for (char c : m) {
        const bool buchstabe = c == 'd' || c == 'M' || c == 'y';
        if (random() % 10 == 0)
          t += alphabet[random() % alphabet.size()];
        else
          t += buchstabe ? static_cast<char>('0' + random() % 10) : c;
      }
      if (random() % 10 == 0) t.erase(random() % t.size(), 1);
      texte.push_back(t);
    }
    for (const std::string& text : texte)
      ASSERT_EQ(liesDatumsTeile(text, m), referenz(text, m)) << m << " " << text;
  }
}

}  // namespace
}  // namespace briselrules_35_0
