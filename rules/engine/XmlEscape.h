// XML helpers of the test-case dump: escaping of the five XML special
// characters, and the test for a declaration that names its encoding.
//
//   escapeXml("a<b & \"c\"");   // "a&lt;b &amp; &quot;c&quot;"
//   istXmlDeklarationMitEncoding("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");  // true
//
// Thread-safety: pure functions over a table built once and only read.
// Ownership: results are values.
#pragma once

#include <map>
#include <string>

namespace briselrules_35_0 {

// The five characters and their entities: ampersand, double quote,
// apostrophe, less-than and greater-than sign. Built when the library is
// loaded, only read afterwards.
extern const std::map<char, std::string> XmlEscapeTabelle;

// Every character of the table replaced by its entity; all other bytes (also
// of multi-byte UTF-8 sequences) copied unchanged.
std::string escapeXml(const std::string& text);

// Begins with "<?xml", has a "?>" at or after position 5, and "encoding"
// begins at or before that "?>".
bool istXmlDeklarationMitEncoding(const std::string& text);

}  // namespace briselrules_35_0
