// The files of a run: reading a case file, the paths a case writes to, the
// refusal of a run whose outputs would land on one of its inputs or on each
// other, and writing an output so that it is complete or not there at all.
//
//   std::string text;
//   if (leseFalldatei("fall.xml", text) == Leseergebnis::KeineRegulaereDatei) ...
//   pruefeAusgabepfade(o);                      // throws Aufruffehler
//   schreibeErsetzend("aus/fall.nds.xml", nds);  // false: nothing under that name changed
//
// The functions keep no state; they may be called from any thread.
#pragma once

#include <string>

#include "host/driver/Optionen.h"

namespace tavo {
namespace driver {

enum class Leseergebnis { Gelesen, Unlesbar, KeineRegulaereDatei };

// The whole file into the text. A folder, FIFO, device or socket is refused
// without being opened for reading or waited on.
Leseergebnis leseFalldatei(const std::string& pfad, std::string& text);

// Where a case writes its result document, its NDS and its print trace;
// empty for what the options do not write.
struct Ausgabepfade {
  std::string ergebnis, nds, druck;
};
Ausgabepfade ausgabepfade(const Optionen& o, const std::string& fall);

// Throws Aufruffehler when an output of one case is one of the case files,
// or when two outputs are one file: resolved through links and folders, and
// for files already there by their identity on the device.
void pruefeAusgabepfade(const Optionen& o);

// Writes the text to a new temporary file beside the path and renames it
// there once it is complete. On any failure the temporary file is removed
// and whatever the path held before stays as it was.
bool schreibeErsetzend(const std::string& pfad, const std::string& text);

}  // namespace driver
}  // namespace tavo
