// One run of the driver: the command line in, the result documents on the
// output stream, log lines and the code of each case on the error stream,
// the exit status back.
//
//   int status = fuehreAus({"--nds-out", "out", "fall.xml"}, "/opt/ust/bin/ust2015driver",
//                          std::cout, std::cerr, isatty(2));
//
// The caller initialises and terminates Xerces-C around the call.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tavo {
namespace driver {

constexpr int kStatusOk = 0;
constexpr int kStatusFallAbgebrochen = 1;
constexpr int kStatusAufruf = 2;

// Whether the plug-in's code lets the host go on with the case: 0, errors
// found (610001002), only hints found (610001003).
bool isContinuable(int code);

enum class Form { Jeb, Nds };
// NDS when the text holds a Vordruck element, JEB otherwise: the readers
// give their own error for a text that is neither.
Form erkenneForm(const std::string& text);

// The plug-in installed beside the program: <dir>/../lib/libust2015plugin.so.
std::string standardPluginPfad(const std::string& programmPfad);

int fuehreAus(const std::vector<std::string>& argumente, const std::string& programmPfad, std::ostream& out,
              std::ostream& err, bool terminal);

}  // namespace driver
}  // namespace tavo
