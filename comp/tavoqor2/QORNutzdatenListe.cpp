/*
 * Logs the number of blocks at info level, then each block in list order under a heading counted
 * from 1, leaving the details to its own dump.
 */
#include "comp/tavoqor2/QORNutzdatenListe.h"

#include <string>

#include "comp/tavoqor2/PluginLogger.h"

namespace tavo {
namespace qor2 {

void QORNutzdatenListe::dump() const {
  logPlugin(kLogInfo, "QORNutzdatenListe  Nutzdatenliste mit " + std::to_string(bloecke_.size()) +
                          " Nutzdatensaetzen:");
  for (std::size_t i = 0; i < bloecke_.size(); ++i) {
    logPlugin(kLogDebug, "QORNutzdatenListe  - " + std::to_string(i + 1) + ". Nutzdatensatz:");
    bloecke_[i]->dump();
  }
}

}  // namespace qor2
}  // namespace tavo
