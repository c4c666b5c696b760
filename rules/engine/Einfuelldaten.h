// Fill-in engine: from field values of a source data kind and the values
// already in the target data kind, computes the take-over units that fill
// the target (which target instances receive which values), following the
// take-over definitions of the source kind's generated module: values are
// converted by the value transformations, combined from several source
// fields or summed over repetitions.
//
//   ExterneWerte quelle{{&id, "12,5"}}, ziel;
//   boost::any a = ermittleEinfuelldaten(definition, {boost::any(quelle), boost::any(ziel)});
//   ZuordnungsBesitz einheiten = uebernimmBesitz(boost::any_cast<ZuordnungsListe>(a));
//
// Thread-safety: keeps no state; everything is built per call.
// Ownership: the caller owns every unit of the answer (one inner list per
// definition that produced a unit); on failure nothing is handed out and
// every unit built so far is deleted.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/Datenuebernahme.h"

namespace briselrules_35_0 {

// The value type of a data kind's "ZielDatenart".
using MetaZielDatenart = const IMetaDatenartVZApp*;

// "ZuordnungEinfuelldaten": [0] source values, [1] target values, each an
// ExterneWerte held by value. Answers a ZuordnungsListe.
boost::any ermittleEinfuelldaten(const IDatenuebernahmeDefinition& definition,
                                 const std::vector<boost::any>& parameter);

// The sum of the values that are neither empty nor "null", in the field's
// decimal separator and at most 4, at least "Nachkommastellen" decimals.
std::string summiereWerte(const std::vector<std::string>& werte, const IMetaFeld& feld);

// Helpers kept with the engine that no query calls.
bool istZuordnungsSchluessel(const std::string& schluessel);
// The first indices of the values that are neither empty nor "null".
std::set<int> ersteIndizes(const InterneWerte& werte);
// The largest index (at least 1) of each such value.
std::set<int> groessteIndizes(const InterneWerte& werte);
// Appends n to the list under schluessel; the key -1 is ignored.
void fuegeNummerHinzu(std::map<int, std::vector<int>>& liste, int schluessel, int n);

}  // namespace briselrules_35_0
