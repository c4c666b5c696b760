/*
 * Turns a semicolon-separated list into identifiers, cutting each item at its first "[" and
 * leaving the indices to parseIndexListe.
 */
#include "rules/engine/Zielfelder.h"

#include "rules/values/IIdentifier.h"
#include "rules/values/IndexVektor.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {

std::vector<RtInternalIdentifier> parseZielfelder(const std::string& text) {
  std::vector<RtInternalIdentifier> felder;
  if (text.empty()) return felder;
  for (const std::string& eintrag : split(text, ';')) {
    const std::size_t klammer = eintrag.find('[');
    if (klammer == std::string::npos) {
      felder.emplace_back(eintrag, std::vector<int>(), kNichtAngegeben);
      continue;
    }
    // The indices without the closing character.
    std::string indizes = eintrag.substr(klammer + 1);
    // From "3000601[1,-1]" this leaves "1,-1"; the test is needed because pop_back on an empty
    // string is undefined.
    if (!indizes.empty()) indizes.pop_back();
    // "3000602[]" leaves no index text, so it skips the parse.
    felder.emplace_back(eintrag.substr(0, klammer),
                        indizes.empty() ? std::vector<int>() : parseIndexListe(indizes), kNichtAngegeben);
  }
  return felder;
}

}  // namespace briselrules_35_0
