// IPrintParameter: the host object handed to the print operation and passed
// unchanged to every block's print data; it knows the Land-specific printed
// form of a tax number and the names of the tax offices.
//
//   std::string gedruckt;
//   if (parameter->konvertiereSteuernummer(stnr, gedruckt) == 0) use(gedruckt);
//
// Thread-safety: the host's; called on the rendering thread only.
// Ownership: the host's; the plug-in never deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IPrintParameter {
 public:
  virtual ~IPrintParameter() = default;
  // 0 when the tax number could be converted into out.
  virtual int konvertiereSteuernummer(const std::string& steuernummer, std::string& out) const = 0;
  // 0 when the tax office is known: two name lines and three further texts.
  virtual int getFinanzamt(const std::string& nummer, std::string& name1, std::string& name2,
                           std::string& text1, std::string& text2, std::string& text3) const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
