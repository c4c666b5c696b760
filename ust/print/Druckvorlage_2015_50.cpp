/*
 * Defines the two template descriptors; the header's extern declarations give these constants the
 * external linkage that const would otherwise deny them.
 */
#include "ust/print/Druckvorlage_2015_50.h"

namespace tavo {
namespace ust {

const qor2::DruckvorlageInformation kDruckvorlageInformationUSt2015{"2.3", "50", "2015", "2015_50.xml",
                                                                    202800};
const qor2::DruckvorlageInformation kDruckvorlageInformationUStDueOxu2015{"", "", "", "", 0};

}  // namespace ust
}  // namespace tavo
