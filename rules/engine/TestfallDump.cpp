// The test-case document of a validation run: what was checked (mode,
// requested fields, conditions, the identifiers of the data) and what the
// run reported, as one line of XML in the debug log.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "rules/engine/CheckCommand.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/engine/XmlEscape.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {

namespace {

// Day and month are padded to two digits and the year to four, so 5 March 2024 gives "05.03.2024".
// The buffer size goes to snprintf, which cuts off rather than writes past it.
std::string datumText(const boost::gregorian::date& d) {
  char puffer[40];
  std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", static_cast<int>(d.day()),
                static_cast<int>(d.month()), static_cast<int>(d.year()));
  return puffer;
}

// The leading space lets calls follow each other directly after a tag name without the caller
// placing separators.
void attribut(std::string& s, const char* name, const std::string& wert) {
  s += ' ';
  s += name;
  s += "=\"";
  s += wert;
  s += '"';
}

}  // namespace

// Writes an identifier as a location path: first the Usb in brackets, then the name's segments
// with their indices. A name without a slash is a single segment. For a name with one, the first
// piece of the split is dropped, so that the piece after a leading slash pairs with index 0.
std::string testfallIdentifier(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  std::vector<std::string> segmente;
  if (name.find('/') == std::string::npos) {
    segmente.push_back(name);
  } else {
    segmente = split(name, '/');
    segmente.erase(segmente.begin());
  }
  const std::vector<int>& ind = identifier.getIndizes();
  // An unset Usb leaves the bracket empty, so the path starts with "/[]" and the marker value does
  // not show up in the text.
  const std::string usb = identifier.getUsb() == kNichtAngegeben ? "" : std::to_string(identifier.getUsb());
  std::string s = "/[" + usb + "]";
  // Two indices on a path of three or more segments belong to its outer ends, and the segments
  // between get no bracket. Segments A, B, C with indices 2 and 3 and Usb 1 give
  // "/[1]/A[2]/B/C[3]".
  if (ind.size() == 2 && segmente.size() > 2) {
    s += "/" + segmente.front() + "[" + std::to_string(ind[0]) + "]";
    for (std::size_t k = 1; k + 1 < segmente.size(); ++k) s += "/" + segmente[k];
    s += "/" + segmente.back() + "[" + std::to_string(ind[1]) + "]";
    return s;
  }
  // Every other form pairs segment k with index k, leaving a missing one empty.
  const std::size_t n = std::max(segmente.size(), ind.size());
  // Segments A, B with the single index 2 give "/A[2]/B[]"; the single segment F with indices 1
  // and 4 gives "/F[1]/[4]".
  for (std::size_t k = 0; k < n; ++k) {
    s += "/";
    if (k < segmente.size()) s += segmente[k];
    s += "[";
    if (k < ind.size()) s += std::to_string(ind[k]);
    s += "]";
  }
  return s;
}

std::string testfallDokument(const std::set<const IIdentifier*>& angefordert,
                             const ApplikationsBedingungen& bedingungen, const IDaten& daten,
                             const ValidierungsModus& modus, const ILogger& logger, bool vollLauf,
                             const std::vector<ErgebnisEintrag>& eintraege) {
  std::string s = "<Testfall";
  attribut(s, "aktiv", "ja");
  attribut(s, "nr", "0");
  attribut(s, "beschreibung", "");
  attribut(s, "methodName", vollLauf ? "checkAll" : "check");
  s += '>';
  // A full run has no selection to record, so the requested fields are written for a partial check
  // alone.
  if (!vollLauf) {
    std::vector<RtExternalIdentifier> felder;
    for (const IIdentifier* id : angefordert) {
      if (id != nullptr) felder.emplace_back(*id);
    }
    // The set is ordered by pointer address, which can differ between runs. Sorting the copied
    // identifiers by value makes the order of the output repeatable.
    std::sort(felder.begin(), felder.end());
    for (const RtExternalIdentifier& id : felder) {
      s += "<Feld";
      attribut(s, "name", testfallIdentifier(id));
      s += "/>";
    }
  }
  for (const auto& bedingung : bedingungen) {
    s += "<ApplBed";
    attribut(s, "appl", bedingung.first);
    s += "/>";
  }
  const DarstellungsInformation& info = modus.darstellungsInformation;
  if (!info.empty()) {
    s += "<DarstellungsInfo";
    for (const auto& eintrag : info.getWerte()) {
      attribut(s, eintrag.first.first.c_str(), eintrag.second);
      // The attribute carries just the first part of the key, so the field name of such an entry
      // appears in this warning and not in the document.
      if (!eintrag.first.second.empty() && logger.isWarnEnabled()) {
        logger.warn(
            "Die DarstellungsInformation '" + eintrag.first.first + "' wurde fuer das Feld '" +
            eintrag.first.second +
            "' definiert. Es wird nicht erwartet, dass eine Darstellungsinformation fuer nur ein Feld "
            "definiert ist.");
      }
    }
    s += " />";
  }
  s += "<Modus";
  attribut(s, "pruefungsart", Pruefungsart::name(modus.pruefungsart));
  attribut(s, "regelart", Regelart::name(modus.regelart));
  attribut(s, "aktuellesDatumFuerTest", datumText(modus.aktuellesDatumFuerTest));
  s += "/><Daten>";
  // The unique_ptr takes over the iterator and frees it even if building the text throws. A null
  // iterator leaves the element empty.
  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  for (; it && it->hasNext(); it->next()) {
    s += "<Feld";
    attribut(s, "name", testfallIdentifier(*it->getIdentifier()));
    s += "/>";
  }
  s += "</Daten><Ergebnis>";
  for (const ErgebnisEintrag& e : eintraege) {
    s += "<Fehler";
    attribut(s, "name", testfallIdentifier(e.identifier));
    attribut(s, "meldungsart", e.istFehler ? "Fehler" : "Hinweis");
    attribut(s, "id", e.fehlerId);
    attribut(s, "regel", e.regelName);
    // Category 1 is printed as a value error, and every other number falls into the second text.
    attribut(s, "kategory", e.kategorie == 1 ? "WERT_FEHLER" : "AUSLASSUNGS_FEHLER");
    attribut(s, "fehlerText", escapeXml(e.text));
    s += "/>";
  }
  s += "</Ergebnis></Testfall>";
  return s;
}

// Exceptions from the logger, the meta model and the building of the document are caught here, so
// that debug output does not abort the validation it describes.
void schreibeTestfall(const IMetaDataValidierung& meta, const std::set<const IIdentifier*>& angefordert,
                      const ApplikationsBedingungen& bedingungen, const IDaten& daten,
                      const ValidierungsModus& modus, const ILogger& logger, bool vollLauf,
                      const std::vector<ErgebnisEintrag>& eintraege) {
  try {
    // Asked first because building the document walks the whole data. A logger that throws on this
    // question is treated as having debug off.
    if (!logger.isDebugEnabled()) return;
  } catch (...) {
    return;
  }
  std::string praefix = "Validierungsergebnis (";
  try {
    // The right-hand side is complete before anything is appended. If one getter throws, the
    // heading therefore stays whole and reads "Validierungsergebnis (): ".
    praefix +=
        meta.getAnwendung() + "_" + meta.getDatenart() + "_" + versionsTeil(meta) + " " + meta.getVersion();
  } catch (...) {
    // The texts of the data kind are only the heading; the document follows.
  }
  praefix += "): ";
  try {
    // The text is finished before the logger sees it, so a failure while building writes no
    // partial document; the handler logs the reason under the same heading.
    logger.debug(praefix +
                 testfallDokument(angefordert, bedingungen, daten, modus, logger, vollLauf, eintraege));
  } catch (const std::exception& e) {
    // The logger itself may have caused the exception, so this second attempt is guarded too and
    // gives up silently.
    try {
      logger.debug(praefix + "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      logger.debug(praefix + "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ");
    } catch (...) {
    }
  }
}

}  // namespace briselrules_35_0
