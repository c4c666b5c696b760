// The print template "2015_50.xml" of the VAT return 2015 as the plug-in
// stores it, and the template descriptors of the two data kinds.
//
// The stored form is one read-only array: the template's zlib stream, the
// identification text "@(#)DruckVorlage|<stream size>|<inflated size>|2015_50.xml"
// and a zero byte. The whole array is the input length when inflating;
// inflation stops at the end of the stream, so the trailing text is ignored.
//
//   std::string text(kDruckvorlageInformationUSt2015.groesse, '\0');
//   uLongf laenge = text.size();
//   uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, druckvorlage2015_50(),
//              druckvorlage2015_50Laenge());
//
// The array is generated at build time from ust/print/vorlage/2015_50.xml
// (tools/embed_druckvorlage.py). Thread-safety: constants, read only.
#pragma once

#include <cstddef>

#include "comp/tavoqor2/print/DruckvorlageInformation.h"

namespace tavo {
namespace ust {

// The stored template of "USt_2015": pointer and length of the whole array.
const unsigned char* druckvorlage2015_50();
std::size_t druckvorlage2015_50Laenge();

// "USt_2015": label "2.3", data kind "50", year "2015", "2015_50.xml", 202800 bytes.
extern const qor2::DruckvorlageInformation kDruckvorlageInformationUSt2015;
// "UStDueOxu_2015" has no template: the empty record.
extern const qor2::DruckvorlageInformation kDruckvorlageInformationUStDueOxu2015;

}  // namespace ust
}  // namespace tavo
