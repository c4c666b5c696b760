// Build-time tool: compresses files with zlib and writes a C++ source that
// carries each stream as a byte array behind a function returning the data
// and setting the inflated and the stored size.
//
//   embed_zlib OUT.cpp HEADER NAMESPACE FUNCTION=FILE...
//
// Each FUNCTION becomes `const char* FUNCTION(int& inflatedSize, int& storedSize)`
// in NAMESPACE (written with "::"), declared by HEADER.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool leseDatei(const std::string& pfad, std::string& inhalt) {
  std::ifstream in(pfad, std::ios::binary);
  if (!in) return false;
  inhalt.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool komprimiere(const std::string& daten, std::vector<unsigned char>& ergebnis) {
  uLongf laenge = compressBound(static_cast<uLong>(daten.size()));
  ergebnis.resize(laenge);
  if (compress2(ergebnis.data(), &laenge, reinterpret_cast<const Bytef*>(daten.data()),
                static_cast<uLong>(daten.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  ergebnis.resize(laenge);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: embed_zlib OUT.cpp HEADER NAMESPACE FUNCTION=FILE...\n";
    return 2;
  }
  const std::string ausgabe = argv[1];
  std::ostringstream quelle;
  quelle << "// Generated at build time by tools/embed_zlib; do not edit.\n"
         << "#include \"" << argv[2] << "\"\n\n"
         << "namespace " << argv[3] << " {\n";
  for (int i = 4; i < argc; ++i) {
    const std::string paar = argv[i];
    const auto gleich = paar.find('=');
    if (gleich == std::string::npos || gleich == 0) {
      std::cerr << "embed_zlib: expected FUNCTION=FILE, got " << paar << "\n";
      return 2;
    }
    const std::string funktion = paar.substr(0, gleich);
    const std::string datei = paar.substr(gleich + 1);
    std::string inhalt;
    std::vector<unsigned char> gepackt;
    if (!leseDatei(datei, inhalt)) {
      std::cerr << "embed_zlib: cannot read " << datei << "\n";
      return 1;
    }
    if (!komprimiere(inhalt, gepackt)) {
      std::cerr << "embed_zlib: cannot compress " << datei << "\n";
      return 1;
    }
    quelle << "\nnamespace {\nconst unsigned char k_" << funktion << "[] = {";
    for (std::size_t b = 0; b < gepackt.size(); ++b) {
      quelle << (b % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(gepackt[b]) << ",";
    }
    quelle << "\n};\n}  // namespace\n\n"
           << "const char* " << funktion << "(int& inflatedSize, int& storedSize) {\n"
           << "  inflatedSize = " << inhalt.size() << ";\n"
           << "  storedSize = " << gepackt.size() << ";\n"
           << "  return reinterpret_cast<const char*>(k_" << funktion << ");\n"
           << "}\n";
  }
  quelle << "\n}  // namespace " << argv[3] << "\n";
  // Written through a temporary so that a failed run leaves no half source.
  const std::string temp = ausgabe + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << quelle.str();
    if (!out) {
      std::cerr << "embed_zlib: cannot write " << temp << "\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), ausgabe.c_str()) != 0) {
    std::cerr << "embed_zlib: cannot write " << ausgabe << "\n";
    return 1;
  }
  return 0;
}
