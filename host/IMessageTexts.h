// IMessageTexts: the host's texts of the check rules, by rule number. The
// plug-in holds none of these texts itself.
//
// Ownership: the host keeps the object.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IMessageTexts {
 public:
  virtual ~IMessageTexts() = default;
  virtual std::string getText(int regelNummer) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
