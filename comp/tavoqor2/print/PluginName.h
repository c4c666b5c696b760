// The plug-in's names as the print shows them, all build settings: the
// plug-in name ("Zalbun_2015"), the data kind it stands for ("USt_2015") and
// the module word that begins the name of every plug-in of the family
// ("Zalbun_").
//
//   "gedruckt mit Tavo-Print 1.2.3/" + getDruckDatenart() + " 5.6.7"
//
// Thread-safety: constants.
#pragma once

#include <string>

namespace tavo {
namespace qor2 {

const std::string& getDruckPluginName();
const std::string& getDruckDatenart();
const std::string& getDruckModulwort();

}  // namespace qor2
}  // namespace tavo
