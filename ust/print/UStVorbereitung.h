// UStVorbereitung: the fixation of the VAT return's printout (the template's
// "fixierungsklasse"). It publishes the plug-in's name and version, decides
// the document type (from 2017: "FZD", "KEeU", "KE" or none), exports the
// adviser's participation block under the plain or the ".ende" names and
// the signature date, and runs the generic return fixation for the rest.
//
//   <fixierungsklasse klasse="UStVorbereitung" exportvariablen="export.meta.programmversion,..."/>
//
// Without data-set service nothing happens; without print data or with a
// block of another kind an error line is logged. A Zeitraum that is no
// number (boost::bad_lexical_cast) or shorter than two characters
// (std::out_of_range) and BaseFixation2's PrintException pass to the engine.
// Thread-safety: the rendering thread only. Ownership: the engine's.
#pragma once

#include <list>
#include <string>

#include "host/print2/FormatFixationExternalClass.h"

namespace tavo {
namespace ust {

class UStVorbereitung : public print2::FormatFixationExternalClass {
 public:
  void evaluate(print2::FormatState& state, std::list<std::string> argumente,
                print2::SimplyTypedMap& fixierung, print2::SimplyTypedMap& export_) override;
  void finalize(print2::FormatState& state) override;
};

}  // namespace ust
}  // namespace tavo
