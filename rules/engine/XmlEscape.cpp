/*
 * Escapes text byte by byte through a lookup table and recognises an XML declaration by plain
 * substring searches, without parsing.
 */
#include "rules/engine/XmlEscape.h"

namespace briselrules_35_0 {

const std::map<char, std::string> XmlEscapeTabelle = {
    {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"},
};

std::string escapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
      case '"':
      case '\'':
      case '<':
      case '>':
        // at() throws for a character missing from the table, so each case label above needs an
        // entry there.
        out += XmlEscapeTabelle.at(c);
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool istXmlDeklarationMitEncoding(const std::string& text) {
  // A text shorter than five characters just compares unequal.
  if (text.compare(0, 5, "<?xml") != 0) return false;
  const std::string::size_type ende = text.find("?>", 5);
  if (ende == std::string::npos) return false;
  const std::string::size_type encoding = text.find("encoding");
  return encoding != std::string::npos && encoding <= ende;
}

}  // namespace briselrules_35_0
