// Data sorter: answers the data kind's "SortedData" with a copy of the data
// in which the instances of repeated groups stand in the order of the data
// kind's sort information ("SortInfo") and are renumbered 1, 2, 3, ...
//
//   StandardSorter sorter(metaValidierung);
//   IDaten* sortiert = sorter.sort(daten, &ergebnis, nullptr);
//   // From here the caller owns sortiert and only sortiert.
//
// Field values are written with last index 1: of a field that holds several
// rows in one group instance only the first row is kept (the sorted data
// serve the group order, not the rows).
//
// Thread-safety: a sorter serves one call on the caller's thread.
// Ownership: the caller owns the answer, and only the answer; free it once.
// When the sorter does not sort (no sort information, or formal errors) the
// answer is the data handed in, unchanged. When it sorts, it deletes the
// input and answers new data (a DatenImpl), which the allocator may place at
// the input's freed address. So an answer that differs from the input's
// address means the input is gone; an equal address means only that one
// object lives there, the input or its sorted copy: whether the data were
// sorted shows in their content, never in the address. When building the
// group tree fails (an unknown name, too few indices), the input is not
// deleted; once the tree is built the input is gone, also if a later step
// throws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/engine/MetaWerte.h"

namespace briselrules_35_0 {

class IDaten;
class IErgebnis;
class ILogger;
class IMetaDataValidierung;

class DataFieldNode {
 public:
  DataFieldNode() = default;
  DataFieldNode(std::string n, std::string w) : name(std::move(n)), wert(std::move(w)) {}
  virtual ~DataFieldNode() = default;
  std::string name;
  std::string wert;
};

class DataGroupNode;
// Path -> group nodes, ordered by path.
using DataGroupTree = std::map<std::string, std::vector<DataGroupNode>>;

class DataGroupNode {
 public:
  DataGroupNode() = default;
  DataGroupNode(std::string p, int n) : pfad(std::move(p)), nummer(n) {}
  DataGroupNode(const DataGroupNode&) = default;
  DataGroupNode& operator=(const DataGroupNode&) = default;
  virtual ~DataGroupNode() = default;

  std::string pfad;
  int nummer = 0;
  std::string text;  // a value delivered for the container itself
  std::map<std::string, DataFieldNode> felder;
  DataGroupTree kinder;
};

using SortSchluessel = std::vector<std::pair<std::string, SortOrder_def::Type>>;

// Orders the group nodes of one container path by its sort keys: order 0
// ascending, any other descending, a node without the field last, ties by
// the delivered number.
class DataGroupNodeComparator {
 public:
  DataGroupNodeComparator(std::string pfad, const SortSchluessel* schluessel,
                          const IMetaDataValidierung* meta)
      : pfad_(std::move(pfad)), schluessel_(schluessel), meta_(meta) {}
  virtual ~DataGroupNodeComparator() = default;
  bool operator()(const DataGroupNode& a, const DataGroupNode& b) const;

 private:
  std::string pfad_;
  const SortSchluessel* schluessel_;
  const IMetaDataValidierung* meta_;
};

// The formal check of every value before sorting, into the given sink.
class ISortierPruefung {
 public:
  virtual ~ISortierPruefung() = default;
  virtual void formalePruefung(const IDaten& daten, IErgebnis& ergebnis, const ILogger& logger) const = 0;
};

// The formal check of a validation run (CheckCommand) over a rule set
// without rules.
class LaufSortierPruefung : public ISortierPruefung {
 public:
  explicit LaufSortierPruefung(const IMetaDataValidierung& meta) : meta_(meta) {}
  void formalePruefung(const IDaten& daten, IErgebnis& ergebnis, const ILogger& logger) const override;

 private:
  const IMetaDataValidierung& meta_;
};

class ISorter {
 public:
  virtual ~ISorter() = default;
  virtual IDaten* sort(IDaten* daten, IErgebnis* ergebnis, const ILogger* logger) = 0;
};

class AbstractSorter : public ISorter {
 public:
  explicit AbstractSorter(const IMetaDataValidierung& meta) : meta_(meta) {}
  // See the ownership note above.
  IDaten* sort(IDaten* daten, IErgebnis* ergebnis, const ILogger* logger) override;
  virtual const MetaSortInfo& getSortInfo() const = 0;
  virtual bool pruefe(const MetaSortInfo& info, IDaten* daten, IErgebnis* ergebnis,
                      const ILogger* logger) = 0;
  // Called once with the whole tree before any list is sorted; does nothing.
  virtual void bearbeiteBaum(DataGroupTree& baum) { (void)baum; }
  virtual void nummeriereGruppen(std::vector<DataGroupNode>& gruppen) = 0;

  // Throws std::runtime_error for a name that is neither field nor container
  // and for an instance without a group to go into.
  DataGroupTree baueGruppenbaum(const IDaten& daten) const;
  void sortiereGruppen(DataGroupTree& baum);
  std::unique_ptr<IDaten> schreibeGruppenbaum(const DataGroupTree& baum) const;

 protected:
  const IMetaDataValidierung& meta_;
};

class StandardSorter : public AbstractSorter {
 public:
  // Without `pruefung` the sorter runs the formal check of a validation
  // run (LaufSortierPruefung); a given one is not owned.
  explicit StandardSorter(const IMetaDataValidierung& meta, const ISortierPruefung* pruefung = nullptr)
      : AbstractSorter(meta),
        laufPruefung_(meta),
        pruefung_(pruefung != nullptr ? pruefung : &laufPruefung_) {}
  const MetaSortInfo& getSortInfo() const override;
  // False for empty sort information or any formal error (category 1 or 0).
  bool pruefe(const MetaSortInfo& info, IDaten* daten, IErgebnis* ergebnis, const ILogger* logger) override;
  // 1, 2, 3, ... in list order.
  void nummeriereGruppen(std::vector<DataGroupNode>& gruppen) override;

 private:
  LaufSortierPruefung laufPruefung_;
  const ISortierPruefung* pruefung_;
};

}  // namespace briselrules_35_0
