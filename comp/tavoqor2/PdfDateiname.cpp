/*
 * Builds the file name through a path object of the host: the pattern goes in first, then the
 * ticket when there are several blocks, and the finished path is read back. Failures give an empty
 * text, which callers must test for.
 */
#include "comp/tavoqor2/PdfDateiname.h"

#include <memory>

#include "comp/tavoqor2/PluginLogger.h"
#include "host/HostFactories.h"
#include "util/StringUtil.h"

namespace tavo {
namespace qor2 {
namespace PrintUtils {

namespace iface = plugin2::iface;

namespace {

// The ticket comes from the case data; it must not steer where the file goes.
bool ticketTaugtFuerDateiname(const std::string& ticket) {
  // Any ".." is refused, even inside a word such as "a..b".
  return ticket.find('/') == std::string::npos && ticket.find('\\') == std::string::npos &&
         ticket.find("..") == std::string::npos;
}

}  // namespace

std::string getPdfDateiname(iface::IHostContext* hostContext, const std::string& muster,
                            const std::string& nutzdatenTicket, bool mehrereBloecke) {
  auto factory = iface::getFactory<iface::kFactoryFilePath>();
  if (factory == nullptr) {
    logPlugin(kLogFehler, "Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden");
    return std::string();
  }
  std::unique_ptr<iface::IFilePath> pfad(factory(hostContext));
  if (!pfad) {
    logPlugin(kLogFehler, "Kann Dateipfad-Objekt nicht instanziieren");
    return std::string();
  }
  pfad->setPath(muster);
  // With a single block the pattern is used as it stands, and the ticket is neither checked nor
  // inserted.
  if (mehrereBloecke) {
    if (!ticketTaugtFuerDateiname(nutzdatenTicket)) return std::string();
    const std::string gesetzt = pfad->getPath();
    if (gesetzt.find("%t") != std::string::npos) {
      pfad->setPath(util::replaceAll(gesetzt, "%t", nutzdatenTicket));
    } else {
      // Without "%t" the ticket keeps the blocks' names apart: base name "a" and ticket "T1" give
      // "a_T1", with folder and extension put back.
      std::string verzeichnis, basis, endung;
      pfad->split(verzeichnis, basis, endung);
      pfad->setPath(verzeichnis);
      pfad->setBaseName(basis + "_" + nutzdatenTicket);
      pfad->setExtension(endung);
    }
  }
  return pfad->getPath();
}

}  // namespace PrintUtils
}  // namespace qor2
}  // namespace tavo
