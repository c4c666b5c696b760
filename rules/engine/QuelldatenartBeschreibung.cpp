/*
 * Fills the record of a source data kind and turns its field text into heap identifiers that live
 * as long as the record.
 */
#include "rules/engine/QuelldatenartBeschreibung.h"

#include <utility>

#include "rules/engine/Zielfelder.h"

namespace briselrules_35_0 {

QuelldatenartBeschreibung::QuelldatenartBeschreibung(std::string datenart_, std::string langName_, int vz_,
                                                     std::string appVersion_, std::string version_,
                                                     std::string branchUrsprung_, bool vzBasiert_,
                                                     bool encodingUtf8_, char dezimaltrenner_,
                                                     const std::string& referenzierteFelder)
    : datenart(std::move(datenart_)),
      langName(std::move(langName_)),
      vz(vz_),
      appVersion(std::move(appVersion_)),
      version(std::move(version_)),
      branchUrsprung(std::move(branchUrsprung_)),
      vzBasiert(vzBasiert_),
      dezimaltrenner(dezimaltrenner_),
      encodingUtf8(encodingUtf8_) {
  // The set orders by address, not by content, so equal identifiers from the parser would each
  // keep an entry.
  for (RtInternalIdentifier& feld : parseZielfelder(referenzierteFelder))
    referenzierteQuellfelder.insert(new RtInternalIdentifier(std::move(feld)));
}

QuelldatenartBeschreibung::~QuelldatenartBeschreibung() {
  // The set holds plain pointers and frees nothing itself; an identifier erased from it earlier
  // has to be deleted by whoever erases it.
  for (RtInternalIdentifier* feld : referenzierteQuellfelder) delete feld;
}

}  // namespace briselrules_35_0
