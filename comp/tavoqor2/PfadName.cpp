#include "comp/tavoqor2/PfadName.h"

#include <stdexcept>
#include <vector>

#include <boost/any.hpp>

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

std::string getPfadName(const std::string& feldKey, const rt::IMetaDatenartVZApp* meta) {
  const std::string zumFeld = "Meta-Informationen zum Feld \"" + feldKey + "\"";
  try {
    const rt::IMetaFeld* feld = meta != nullptr ? meta->findeMetaFeld(feldKey) : nullptr;
    if (feld == nullptr) throw std::runtime_error(zumFeld + " koennen nicht geladen werden");
    // No text is the wrong form, as a cast of the empty answer would say.
    const std::string* pfad = feld->findePfadName();
    if (pfad == nullptr) throw boost::bad_any_cast();
    return *pfad;
  } catch (const boost::bad_any_cast& e) {
    throw std::runtime_error(zumFeld + " liegen nicht im richtigen Format vor: " + e.what());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("Es liegen keine entsprechenden " + zumFeld + " vor: " + e.what());
  }
}

}  // namespace qor2
}  // namespace tavo
