// Helpers on index vectors (the Usb and indices as ints).
//
//   sliceIndizes({1, 2, 3}, 1, 9);        // {2, 3}
//   parseIndexListe("1,-1,2");            // {1, -1, 2}
//   equalFrom({1, 2, 3}, {9, 2, 3}, 1);   // true
//
// Thread-safety: pure functions. Ownership: results are values.
#pragma once

#include <string>
#include <vector>

namespace briselrules_35_0 {

// Entries [from, min(to, size)); std::invalid_argument when from is negative
// or beyond the vector, or to < from.
std::vector<int> sliceIndizes(const std::vector<int>& source, int from, int to);
// The same entries, but empty instead of an error for inconsistent bounds.
std::vector<int> sliceIndizesClamped(const std::vector<int>& source, int from, int to);
// First position of value, or -1.
int indexOf(const std::vector<int>& source, int value);
// Splits at "," and converts every part; std::invalid_argument for a part
// that is no int.
std::vector<int> parseIndexListe(const std::string& text);
// Same length, position inside both and equal entries from position on.
bool equalFrom(const std::vector<int>& a, const std::vector<int>& b, int position);

}  // namespace briselrules_35_0
