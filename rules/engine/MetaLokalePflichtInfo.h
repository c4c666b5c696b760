// MetaLokalePflichtInfo: one local mandatory-field rule of a data kind: when
// every field of list A exists at some position of the open (-1) indices,
// the fields of list B are mandatory at that position.
//
//   MetaLokalePflichtInfo info(&meta, {parseIdentifierPattern("F[-1,1]")},
//                              {parseIdentifierPattern("G[-1,1]")}, "1-5", "");
//   std::set<RtInternalIdentifier> pflicht;
//   info.sammle(vorhandene, -2, pflicht);
//
// Thread-safety: read-only after construction.
// Ownership: the meta data is not owned and must outlive the object.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/values/IndexInterval.h"
#include "rules/values/IterationInterval.h"
#include "rules/values/RtIdentifierPattern.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IMetaDataValidierung;

class MetaLokalePflichtInfo {
 public:
  // Range texts: "a-b", or "" for no bound; anything else raises
  // std::invalid_argument.
  MetaLokalePflichtInfo(const IMetaDataValidierung* meta, std::vector<RtIdentifierPattern> listA,
                        std::vector<RtIdentifierPattern> listB, const std::string& ersterBereich,
                        const std::string& letzterBereich);

  // Inserts into `ergebnis` the instances of list B at every position where
  // all of list A exist among `vorhandene`.
  void sammle(const std::set<RtInternalIdentifier>& vorhandene, int usb,
              std::set<RtInternalIdentifier>& ergebnis) const;

  // The positions to try: per open position the smallest and largest index
  // of the existing identifiers that pass the range tests.
  IterationInterval intervall(const std::set<RtInternalIdentifier>& vorhandene) const;

  const std::vector<RtIdentifierPattern>& getListA() const { return listA_; }
  const std::vector<RtIdentifierPattern>& getListB() const { return listB_; }
  const IndexInterval& getErsterBereich() const { return ersterBereich_; }
  const IndexInterval& getLetzterBereich() const { return letzterBereich_; }
  const std::set<int>& getOffeneEbenen() const { return offeneEbenen_; }

 private:
  bool imBereich(const RtInternalIdentifier& id, std::size_t position) const;

  std::vector<RtIdentifierPattern> listA_;
  std::vector<RtIdentifierPattern> listB_;
  IndexInterval ersterBereich_;
  IndexInterval letzterBereich_;
  std::set<int> offeneEbenen_;
  const IMetaDataValidierung* meta_;
};

}  // namespace briselrules_35_0
