// Strict text-to-int conversion for the runtime's own text forms (index
// lists, template ranges): the whole text must be a decimal int. Shared by
// the value layer and the engine, so it sits above both.
#pragma once

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace briselrules_35_0::internal {

inline int parseGanzeZahl(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long wert = std::strtol(begin, &end, 10);
  // strtol skips any leading white space and takes a sign "+"; neither
  // belongs to a number text.
  const bool ganz = !text.empty() && end == begin + text.size() &&
                    !std::isspace(static_cast<unsigned char>(text.front())) && text.front() != '+';
  if (!ganz || errno == ERANGE || wert < INT_MIN || wert > INT_MAX) {
    throw std::invalid_argument("Keine ganze Zahl: <" + text + ">");
  }
  return static_cast<int>(wert);
}

}  // namespace briselrules_35_0::internal
