// DruckvorlageInformation: the descriptor of a print template that a
// data-processing service keeps beside the compressed template: its label,
// data kind number, year, file name and inflated size. A data kind without
// template holds the empty record (four empty texts, size 0).
//
//   const DruckvorlageInformation& info = ust::kDruckvorlageInformationUSt2015;
//   std::string text(info.groesse, '\0');  // the inflated template's room
//
// Thread-safety: constant records, read only.
#pragma once

#include <cstdint>
#include <string>

namespace tavo {
namespace qor2 {

struct DruckvorlageInformation {
  std::string label;
  std::string datenart;
  std::string veranlagungszeitraum;
  std::string dateiname;
  std::uint32_t groesse;  // bytes of the inflated template
};

}  // namespace qor2
}  // namespace tavo
