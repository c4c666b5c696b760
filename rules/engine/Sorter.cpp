/*
 * Turns flat data addressed by index lists into a tree of group instances, sorts and renumbers the
 * lists that have sort keys, and flattens the tree into new data. The check in pruefe comes before
 * any of this, and the tree holds its own copies of paths and values, so the input can be deleted
 * before the output exists. Fields and child groups hang below their node and move with it; their
 * full index lists are formed again while writing.
 */
#include "rules/engine/Sorter.h"

#include <algorithm>
#include <stdexcept>

#include "rules/engine/CheckCommand.h"
#include "rules/engine/DatenImpl.h"
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/ILogger.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IValidatorIntern.h"
#include "rules/engine/UldaImpl.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// Recurses depth first; `oben` holds the numbers of the enclosing groups. A node numbered 2 below
// group 1 writes its own text at {1, 2}, its fields at {1, 2, 1} and hands {1, 2} to its children.
void schreibe(IDaten& daten, const DataGroupNode& knoten, const std::vector<int>& oben) {
  std::vector<int> idx = oben;
  idx.push_back(knoten.nummer);
  // A group without text, fields or children leaves no trace in the output.
  if (!knoten.text.empty())
    daten.setWert(RtExternalIdentifier(knoten.pfad, idx, kNichtAngegeben), knoten.text);
  std::vector<int> feldIdx = idx;
  feldIdx.push_back(1);
  for (const auto& feld : knoten.felder)
    daten.setWert(RtExternalIdentifier(feld.first, feldIdx, kNichtAngegeben), feld.second.wert);
  for (const auto& liste : knoten.kinder)
    for (const DataGroupNode& kind : liste.second) schreibe(daten, kind, idx);
}

}  // namespace

// The first key that differs decides. Keys are looked up as the group path plus the key name; a
// key that both nodes lack, or whose field has no format, is passed over.
bool DataGroupNodeComparator::operator()(const DataGroupNode& a, const DataGroupNode& b) const {
  for (const auto& schluessel : *schluessel_) {
    const std::string feldPfad = pfad_ + "/" + schluessel.first;
    const auto fa = a.felder.find(feldPfad);
    const auto fb = b.felder.find(feldPfad);
    const bool hatA = fa != a.felder.end();
    const bool hatB = fb != b.felder.end();
    if (!hatA && !hatB) continue;
    if (!hatA) return false;
    if (!hatB) return true;
    const IFormatDefinition* format = meta_->getFormatDefinition(meta_->getUniqueName(feldPfad));
    if (format == nullptr) continue;
    // Descending swaps the operands. Missing fields were settled above, so they stay last in both
    // directions.
    const int r = schluessel.second == 0 ? format->vergleiche(fa->second.wert, fb->second.wert)
                                         : format->vergleiche(fb->second.wert, fa->second.wert);
    if (r != 0) return r < 0;
  }
  return a.nummer < b.nummer;
}

void LaufSortierPruefung::formalePruefung(const IDaten& daten, IErgebnis& ergebnis,
                                          const ILogger& logger) const {
  ValidatorInternDummy ohneRegeln;
  CheckCommand kommando(&ohneRegeln, &meta_, &logger, &daten);
  kommando.formalePruefung(nullptr, &ergebnis);
}

IDaten* AbstractSorter::sort(IDaten* daten, IErgebnis* ergebnis, const ILogger* logger) {
  if (daten == nullptr) return daten;
  const MetaSortInfo& info = getSortInfo();
  if (!pruefe(info, daten, ergebnis, logger)) return daten;
  DataGroupTree baum = baueGruppenbaum(*daten);
  // Must follow baueGruppenbaum, which still reads the input and may throw while the caller's data
  // has to survive.
  delete daten;
  bearbeiteBaum(baum);
  sortiereGruppen(baum);
  return schreibeGruppenbaum(baum).release();
}

// A field /A/B/F with indices {1, 3, 2} creates or finds group /A number 1, then /A/B number 3,
// and is stored there; the trailing 2 is dropped.
DataGroupTree AbstractSorter::baueGruppenbaum(const IDaten& daten) const {
  DataGroupTree baum;
  const std::unique_ptr<IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next()) {
    const IIdentifier* id = it->getIdentifier();
    if (id == nullptr) continue;
    const std::string& n = id->getName();
    const std::vector<int>& x = id->getIndizes();
    const std::string v = daten.getWert(*id);
    const bool feld = meta_.istFeld(n);
    if (!feld && !meta_.istContainer(n))
      throw std::runtime_error("Entity '" + n + "' was not found in the generated code.");
    // Only instances below a group can be placed in the tree.
    if (x.size() < 2)
      throw std::runtime_error("Fehlerhafter Aufruf: Die Instanz von '" + n +
                               "' hat zu wenige Indizes, um sortiert zu werden.");
    const std::vector<std::string> segmente = split(n.empty() ? n : n.substr(1), '/');
    DataGroupTree* ebene = &baum;
    DataGroupNode* letzter = nullptr;
    std::string pfad;
    for (std::size_t c = 0; c + 1 < x.size(); ++c) {
      if (c >= segmente.size())
        throw std::runtime_error("Fehlerhafter Aufruf: Der Name '" + n + "' hat weniger Ebenen als Indizes.");
      pfad += "/" + segmente[c];
      std::vector<DataGroupNode>& liste = (*ebene)[pfad];
      auto knoten = std::find_if(liste.begin(), liste.end(),
                                 [&](const DataGroupNode& g) { return g.pfad == pfad && g.nummer == x[c]; });
      if (knoten == liste.end()) {
        liste.emplace_back(pfad, x[c]);
        // Appending may reallocate the list, so the iterator is fetched again.
        knoten = std::prev(liste.end());
      }
      letzter = &*knoten;
      ebene = &letzter->kinder;
    }
    // `letzter` is set here, because at least two indices mean the loop ran at least once.
    if (feld) {
      // emplace leaves an existing entry alone, which keeps the first row delivered.
      letzter->felder.emplace(n, DataFieldNode(n, v));
    } else {
      // For a container the last index is its own number, so its node goes into the parent's list.
      DataGroupNode gruppe(n, x.back());
      if (!v.empty()) gruppe.text = v;
      letzter->kinder[n].push_back(std::move(gruppe));
    }
  }
  return baum;
}

void AbstractSorter::sortiereGruppen(DataGroupTree& baum) {
  const MetaSortInfo& info = getSortInfo();
  for (auto& eintrag : baum) {
    const auto schluessel = info.find(eintrag.first);
    if (schluessel != info.end() && !schluessel->second.empty()) {
      // Ties compare the delivered numbers, so renumbering has to wait until the sort is done.
      // Groups 1 and 3 with ascending key values b and a end as a = 1, b = 2. Lists without keys
      // keep their delivered numbers.
      std::stable_sort(eintrag.second.begin(), eintrag.second.end(),
                       DataGroupNodeComparator(eintrag.first, &schluessel->second, &meta_));
      nummeriereGruppen(eintrag.second);
    }
    for (DataGroupNode& knoten : eintrag.second) sortiereGruppen(knoten.kinder);
  }
}

std::unique_ptr<IDaten> AbstractSorter::schreibeGruppenbaum(const DataGroupTree& baum) const {
  auto daten = std::make_unique<DatenImpl>();
  for (const auto& liste : baum)
    for (const DataGroupNode& knoten : liste.second) schreibe(*daten, knoten, {});
  return daten;
}

const MetaSortInfo& StandardSorter::getSortInfo() const { return meta_.getSortInfo(); }

bool StandardSorter::pruefe(const MetaSortInfo& info, IDaten* daten, IErgebnis* ergebnis,
                            const ILogger* logger) {
  // Without a result sink nothing is checked, and the data stays unsorted.
  if (info.empty() || daten == nullptr || ergebnis == nullptr) return false;
  UldaErgebnisImpl gefiltert(ergebnis);
  const UldaLoggerImpl uldaLogger(logger);
  pruefung_->formalePruefung(*daten, gefiltert, uldaLogger);
  return gefiltert.getAnzahlFehler(1) == 0 && gefiltert.getAnzahlFehler(0) == 0;
}

void StandardSorter::nummeriereGruppen(std::vector<DataGroupNode>& gruppen) {
  int nummer = 1;
  for (DataGroupNode& g : gruppen) g.nummer = nummer++;
}

}  // namespace briselrules_35_0
