// QuelldatenartBeschreibung: the description record of a source data kind
// of a data take-over, from which the data-kind meta data of such a kind is
// built. Each field feeds one data-kind key (noted beside it).
//
//   QuelldatenartBeschreibung q("10", "Vorjahr", 2014, "", "1.0", "main", true, true, ',',
//                               "3000601[1,1];3000602[1,1]");
//   q.referenzierteQuellfelder.size();   // 2
//
// Thread-safety: built once, then read-only.
// Ownership: owns the identifiers of referenzierteQuellfelder (deleted with
// the record); not copyable.
#pragma once

#include <set>
#include <string>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

struct QuelldatenartBeschreibung {
  // The field instances text: items separated by ";" (see Zielfelder.h).
  QuelldatenartBeschreibung(std::string datenart, std::string langName, int vz, std::string appVersion,
                            std::string version, std::string branchUrsprung, bool vzBasiert,
                            bool encodingUtf8, char dezimaltrenner, const std::string& referenzierteFelder);
  QuelldatenartBeschreibung(const QuelldatenartBeschreibung&) = delete;
  QuelldatenartBeschreibung& operator=(const QuelldatenartBeschreibung&) = delete;
  ~QuelldatenartBeschreibung();

  std::string datenart;                                      // "Datenart"
  std::string langName;                                      // "LangName"
  int vz;                                                    // "VZ" (its decimal text, only when not 0)
  std::string appVersion;                                    // "AppVersion"
  std::string version;                                       // "Version"
  std::string branchUrsprung;                                // "BranchUrsprung"
  bool vzBasiert;                                            // "VZbasiert"
  char dezimaltrenner;                                       // "Dezimaltrenner"
  bool encodingUtf8;                                         // "EncodingUTF8"
  std::set<RtInternalIdentifier*> referenzierteQuellfelder;  // "ZuordnungReferenzierteQuellfelder"
};

}  // namespace briselrules_35_0
